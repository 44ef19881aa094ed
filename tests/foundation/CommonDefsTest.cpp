/*
 * Pins constant texts and numbers from CommonDefs whose exact characters matter, so that a small
 * slip in any of them fails a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/CommonDefs.h"

namespace {

TEST(CommonDefs, TextsThatAreEasyToGetWrong) {
    // The type names carry their own trailing blank, so a size can be appended directly, giving
    // "Char 10"; "Integer" has none.
    EXPECT_EQ(std::string(FieldTypeNames[1]) + "10", "Char 10");
    EXPECT_EQ(std::string(FieldTypeNames[4]) + "(8,2)", "Decimal (8,2)");
    EXPECT_EQ(std::string(FieldTypeNames[2]), "Integer");
    EXPECT_EQ(std::string(BadFileChars), "//:*?<>|");
    EXPECT_EQ(std::string(BadNameChars), "//:*?<> |.!@#$%^&*()-+");
    EXPECT_EQ(std::string(StatsKeywords[0]), "sum");
    EXPECT_EQ(std::string(StatsKeywords[13]), "precision");
    EXPECT_EQ(std::string(StatsKeywords[17]), "type");
    // ProductTable is indexed by a row and then by the named column constants.
    EXPECT_EQ(std::string(ProductTable[ProductIndex][ProductIdColumn]), "TarvexV2");
    EXPECT_EQ(std::string(ProductTable[ProductIndex][ProductTitleColumn]), "Tarvex v2");
    EXPECT_EQ(std::string(ProductTable[ProductIndex][ProductShortNameColumn]), "Tarvex");
    EXPECT_EQ(std::string(ProductTable[ProductIndex][ProductDescriptionColumn]),
              "For vewing and trimming grid files");
    EXPECT_EQ(std::string(CopySeparators[0]), "\t");
    EXPECT_EQ(NullValue, -99999.0f);
    EXPECT_EQ(Pi, 3.14159265358979);
    // Pi is the 15-digit literal, which differs from the nearest double to π.
    EXPECT_NE(Pi, 3.141592653589793);
}

}  // namespace
