/*
 * Tests FieldType: SetFormat reads a format's width and decimals and leaves the type at 0, and
 * SetName turns blanks and brackets into underscores and cuts names to 31 characters.
 */
#include <gtest/gtest.h>

#include "foundation/FieldType.h"

namespace {

TEST(FieldType, FormatsGiveWidthAndDecimals) {
    struct Case {
        const char* format;
        int width;
        int decimals;
    };
    // A format without a width gives -1, a width without decimals gives 0 decimals, and the format
    // letter's case does not matter.
    const Case cases[] = {{"F12.1", 12, 1}, {"I10", 10, 0}, {"E15.6", 15, 6}, {"F8", 8, 0},
                          {"A4", 4, 0},     {"X", -1, 0},   {"", -1, 0},      {"f10.3", 10, 3}};
    for (const Case& c : cases) {
        FieldType field;
        field.SetFormat(c.format);
        EXPECT_EQ(field.format, c.format);
        EXPECT_EQ(field.width, c.width) << c.format;
        EXPECT_EQ(field.precision, c.decimals) << c.format;
        EXPECT_EQ(field.type, 0);
    }
}

TEST(FieldType, NamesAreCleanedAndCut) {
    FieldType field;
    field.SetName("Depth (m)");
    EXPECT_EQ(field.name, "Depth__m_");
    EXPECT_EQ(field.GetName(), "Depth__m_");
    field.SetName(std::string(40, 'a'));
    EXPECT_EQ(field.name.size(), 31u);

    // A default FieldType starts with zero width, precision and type.
    FieldType fresh;
    EXPECT_EQ(fresh.width, 0);
    EXPECT_EQ(fresh.precision, 0);
    EXPECT_EQ(fresh.type, 0);
}

}  // namespace
