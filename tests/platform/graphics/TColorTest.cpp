#include <gtest/gtest.h>

#include "platform/graphics/QtColor.h"

// Blue in the high byte of the program's colours, red in the high byte of Qt's: a swap
// slipping in either direction shows here.
TEST(TColor, QtConversionsKeepChannelsApart) {
    EXPECT_EQ(ToQColor(clBlue), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(0xFBF399), QColor(0x99, 0xF3, 0xFB));
    EXPECT_EQ(ToQRgb(clRed), qRgb(255, 0, 0));
    EXPECT_EQ(FromQRgb(qRgba(1, 2, 3, 0x80)), ColorFromRgb(1, 2, 3));
    EXPECT_EQ(ColorFromRgb(0x112, 0x34, 0x56), 0x563412u);
    EXPECT_EQ(GetRValue(0x00785634), 0x34);
    EXPECT_EQ(GetGValue(0x00785634), 0x56);
    EXPECT_EQ(GetBValue(0x00785634), 0x78);
}
