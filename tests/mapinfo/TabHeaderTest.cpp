/*
 * Checks TabHeaderLines, which turns field descriptions {name, type code, width, decimals} into
 * the lines of a MapInfo .tab header: seven fixed lines up to the Fields count, then one line per
 * field. The flag changes the spacing inside Decimal, and a Time or DateTime field raises the
 * version from 300 to 900.
 */
#include <gtest/gtest.h>

#include "mapinfo/TabHeader.h"

namespace {

TEST(TabHeader, FieldLinesByteExactWithCrLf) {
    // Type codes as used here: 1 Char, 5 Float, 4 Decimal and 2 Integer.
    const std::vector<TabHeaderField> fields = {
        {"Line", 1, 20, 0}, {"Length_km", 5, 0, 0}, {"Value", 4, 12, 3}, {"Count", 2, 0, 0}};
    EXPECT_EQ(TabHeaderLines(fields, true).Text(),
              "!table\r\n!version 300\r\n!charset Neutral\r\n\r\nDefinition Table\r\n"
              "  Type NATIVE Charset \"Neutral\"\r\n  Fields 4\r\n"
              "    Line Char (20) ;\r\n"
              "    Length_km Float ;\r\n"
              "    Value Decimal (12, 3) ;\r\n"
              "    Count Integer ;\r\n");
    // The point writer's Decimal suffix has no blank after the comma.
    EXPECT_EQ(TabHeaderLines({{"Value", 4, 12, 3}}, false)[7], "    Value Decimal (12,3) ;");
}

TEST(TabHeader, NoFieldsAndTimeFields) {
    const TStringList empty = TabHeaderLines({}, true);
    ASSERT_EQ(empty.Count(), 7);
    EXPECT_EQ(empty[6], "  Fields 0");
    // The library writes tables with times as version 900; the header must agree.
    for (int type : {8, 9}) {
        const TStringList lines = TabHeaderLines({{"When", type, 0, 0}}, true);
        EXPECT_EQ(lines[1], "!version 900");
        EXPECT_EQ(lines[7], type == 8 ? "    When Time ;" : "    When DateTime ;");
    }
    EXPECT_EQ(TabHeaderLines({{"Day", 6, 0, 0}}, true)[1], "!version 300");
}

}  // namespace
