// Julian day numbers both ways, over every day the date fields can show.

#include <gtest/gtest.h>

#include <QDate>

#include "foundation/Conversions.h"

TEST(JulianDays, KnownDays) {
    const struct {
        QDate date;
        int julian;
        int dayOfYear;
    } cases[] = {
        {QDate(2000, 1, 1), 2451545, 1},
        {QDate(2013, 5, 20), 2456433, 140},
        {QDate(1582, 10, 15), 2299161, 278},  // the year lost ten days
        {QDate(1582, 10, 4), 2299160, 277},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateToJulianDay(c.date), c.julian) << c.date.toString().toStdString();
        EXPECT_EQ(DateDayOfYear(c.date), c.dayOfYear) << c.date.toString().toStdString();
        EXPECT_EQ(JulianDayToDate(c.julian), c.date) << c.julian;
    }
    EXPECT_FALSE(JulianDayToDate(1).isValid());
    EXPECT_FALSE(JulianDayToDate(1721423).isValid());
    EXPECT_FALSE(JulianDayToDate(5373485).isValid());
}

TEST(JulianDays, EveryDayReturnsToItself) {
    constexpr int kFirst = 1721424;  // 0001-01-01
    constexpr int kLast = 5373484;   // 9999-12-31
    int refused = 0;
    for (int j = kFirst; j <= kLast; ++j) {
        const QDate date = JulianDayToDate(j);
        if (!date.isValid()) {
            ++refused;
            continue;
        }
        ASSERT_EQ(DateToJulianDay(date), j) << j;
    }
    // The 29 Februaries of 100, 200, 300, 500, ... 1500: Julian leap days no QDate holds.
    EXPECT_EQ(refused, 12);
}

TEST(JulianDays, EveryDateReturnsToItself) {
    int moved = 0;
    for (QDate date(1, 1, 1); date <= QDate(9999, 12, 31); date = date.addDays(1)) {
        const QDate back = JulianDayToDate(DateToJulianDay(date));
        if (back != date) {
            // Only the ten days the calendar reform skipped.
            ASSERT_GE(date, QDate(1582, 10, 5));
            ASSERT_LE(date, QDate(1582, 10, 14));
            ++moved;
        }
    }
    EXPECT_EQ(moved, 10);
}
