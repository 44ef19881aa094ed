/*
 * Converts calendar dates to and from day counts from 30 December 1899 with QDate arithmetic, and
 * refuses years outside 1..9999 in both directions.
 */
#include "platform/forms/DateTime.h"

#include <QDate>
#include <cmath>
#include <stdexcept>

namespace {
// Day 0 of the framework's count.
const QDate kEpoch(1899, 12, 30);
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
}  // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
    if (year < kFirstYear || year > kLastYear || !QDate::isValid(year, month, day))
        return false;
    // daysTo counts whole days, so 1 January 1900 gives 2 and 29 December 1899 gives -1.
    date = static_cast<TDateTime>(kEpoch.daysTo(QDate(year, month, day)));
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date))
        throw std::runtime_error("Invalid date");
    return date;
}

bool DecodeDate(TDateTime date, int& year, int& month, int& day) {
    // The bounds are computed once, on the first call; they are valid dates, so EncodeDate does
    // not throw here.
    static const TDateTime first = EncodeDate(kFirstYear, 1, 1);
    static const TDateTime last = EncodeDate(kLastYear, 12, 31);
    // floor rather than truncation, so -0.5 (noon of 29 December 1899) falls on day -1, not day 0.
    if (!std::isfinite(date) || std::floor(date) < first || std::floor(date) > last)
        return false;
    const QDate d = kEpoch.addDays(static_cast<qint64>(std::floor(date)));
    year = d.year();
    month = d.month();
    day = d.day();
    return true;
}

TDateTime DateOf(TDateTime date) {
    return std::floor(date);
}
