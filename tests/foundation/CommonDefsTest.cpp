#include <gtest/gtest.h>

#include <string>

#include "foundation/CommonDefs.h"
#include "platform/core/TextCase.h"

namespace {

TEST(CommonDefs, DirSubstitutionsEndAtTheFirstEmptyPair) {
    int used = 0;
    while (used < DirSubstitutionCount && std::string(DirSubstitutions[used][0]).size() > 0)
        ++used;
    EXPECT_EQ(used, 41);
    EXPECT_EQ(std::string(DirSubstitutions[41][1]), "");
    // Rows 12 and 13 (1-based) are the same and both stay.
    EXPECT_EQ(std::string(DirSubstitutions[11][0]), "\\Frome_Basin\\");
    EXPECT_EQ(std::string(DirSubstitutions[12][0]), DirSubstitutions[11][0]);
    EXPECT_EQ(std::string(DirSubstitutions[28][0]), "\\_Locations\\Aust ");
    EXPECT_EQ(std::string(DirSubstitutions[40][1]), "G:\\");
}

TEST(CommonDefs, BlockMapDefaultsEndAtTheEmptyText) {
    int used = 0;
    int tx1 = 0;
    while (std::string(BlockMapDefaults[used]).size() > 0) {
        if (std::string(BlockMapDefaults[used]).starts_with("\"Tx1:\","))
            ++tx1;
        ++used;
    }
    EXPECT_EQ(used, 5);
    EXPECT_EQ(tx1, 2);
}

TEST(CommonDefs, TextsThatAreEasyToGetWrong) {
    EXPECT_EQ(std::string(FieldTypeNames[1]) + "10", "Char 10");
    EXPECT_EQ(std::string(FieldTypeNames[4]) + "(8,2)", "Decimal (8,2)");
    EXPECT_EQ(std::string(FieldTypeNames[2]), "Integer");
    EXPECT_EQ(std::string(BadFileChars), "//:*?<>|");
    EXPECT_EQ(std::string(BadNameChars), "//:*?<> |.!@#$%^&*()-+");
    EXPECT_EQ(std::string(StatsKeywords[0]), "sum");
    EXPECT_EQ(std::string(StatsKeywords[13]), "precision");
    EXPECT_EQ(std::string(StatsKeywords[17]), "type");
    EXPECT_EQ(std::string(ProductTable[ProductIndex][ProductIdColumn]), "TarvexV2");
    EXPECT_EQ(std::string(ProductTable[ProductIndex][ProductTitleColumn]), "Tarvex v2");
    EXPECT_EQ(std::string(ProductTable[ProductIndex][ProductShortNameColumn]), "Tarvex");
    EXPECT_EQ(std::string(ProductTable[ProductIndex][ProductDescriptionColumn]),
              "For vewing and trimming grid files");
    EXPECT_EQ(std::string(CopySeparators[0]), "\t");
    EXPECT_EQ(NullValue, -99999.0f);
    EXPECT_EQ(Pi, 3.14159265358979);
    EXPECT_NE(Pi, 3.141592653589793);
}

TEST(CommonDefs, LutNamesAreFoundIgnoringCase) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(LutNames.size()) && found < 0; ++i)
        if (SameText(LutNames[i], "LUGREY"))
            found = i;
    EXPECT_EQ(found, 4);
}

}  // namespace
