/*
 * Reads a table cell, trimmed, as a date with an optional time of day and gives days since
 * kDayZero, the time as the fraction. CellToDateTime tries a fixed sequence of layouts, and the
 * first that parses wins: the system locale's short date, then that date with a short or long
 * time, then ISO dates, then day-first dates. TryFormats turns each date-time match into days
 * through DaysOf. `days` is written only on success.
 */
#include "foundation/DateCells.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

#include "foundation/Conversions.h"

namespace {

// Day 0 of the framework's date count.
const QDate kDayZero(1899, 12, 30);
constexpr double kSecondsPerDay = 86400.0;

// Whole days plus the time's share of a day: 18:00 is 64800000 ms, / 1000 / 86400 = 0.75.
double DaysOf(const QDateTime& when) {
    return static_cast<double>(kDayZero.daysTo(when.date())) +
           when.time().msecsSinceStartOfDay() / 1000.0 / kSecondsPerDay;
}

// Stops at the first format giving a valid QDateTime, so the list order decides which layout a
// text is read by.
bool TryFormats(const QString& text, const QStringList& formats, double& days) {
    for (const QString& format : formats) {
        const QDateTime when = QDateTime::fromString(text, format);
        if (when.isValid()) {
            days = DaysOf(when);
            return true;
        }
    }
    return false;
}

}  // namespace

bool CellToDateTime(std::string_view text, double& days) {
    const QString cell = QString::fromUtf8(Trim(text).data(), static_cast<int>(Trim(text).size()));
    if (cell.isEmpty())
        return false;
    const QLocale locale = QLocale::system();
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    const QString longTime = locale.timeFormat(QLocale::LongFormat);
    // A date-only layout tried first: a cell carrying a time fails it and falls through to the
    // date-time forms.
    const QDate date = locale.toDate(cell, shortDate);
    if (date.isValid()) {
        days = static_cast<double>(kDayZero.daysTo(date));
        return true;
    }
    if (TryFormats(cell, {shortDate + " " + shortTime, shortDate + " " + longTime}, days))
        return true;
    const QDate iso = QDate::fromString(cell, "yyyy-MM-dd");
    if (iso.isValid()) {
        days = static_cast<double>(kDayZero.daysTo(iso));
        return true;
    }
    if (TryFormats(
            cell,
            {"yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm", "yyyy-MM-ddTHH:mm:ss"},
            days))
        return true;
    // Reached only when the locale and ISO forms fail, so a text such as "03/04/2020" takes the
    // locale's reading when the locale accepts it.
    const QDate dayFirst = QDate::fromString(cell, "dd/MM/yyyy");
    if (dayFirst.isValid()) {
        days = static_cast<double>(kDayZero.daysTo(dayFirst));
        return true;
    }
    return TryFormats(cell, {"dd/MM/yyyy HH:mm", "dd/MM/yyyy HH:mm:ss"}, days);
}
