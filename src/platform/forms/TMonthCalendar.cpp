/*
 * Wraps a Qt calendar widget as a month calendar whose selection is a day range, m_first..m_last,
 * held as whole day counts from 1899-12-30. Every change of the range goes through Choose. Choose
 * clears the old highlight, stores both ends, paints the new range and moves the widget's own
 * selected date to the first day. A user's click reaches ClickDay through the widget's clicked
 * signal, together with the Shift state recorded in MouseDown, and only that path calls Click.
 */
#include "platform/forms/TMonthCalendar.h"

#include <QCalendarWidget>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <algorithm>
#include <stdexcept>

#include "platform/forms/HandlerGuard.h"

namespace {
// The framework's calendar size before one is set.
constexpr int kDefaultCalendarWidth = 225;
constexpr int kDefaultCalendarHeight = 160;
// Day 0 of the framework's count.
const QDate kEpoch(1899, 12, 30);

// Adds the day count to the epoch, so 2 gives 1900-01-01.
QDate ToQDate(TDateTime date) {
    return kEpoch.addDays(static_cast<qint64>(date));
}

// The inverse of ToQDate, so 1900-01-01 gives 2.
TDateTime FromQDate(const QDate& date) {
    return static_cast<TDateTime>(kEpoch.daysTo(date));
}

// Throws when DecodeDate refuses the value; otherwise the value goes through DateOf before any
// range arithmetic sees it.
TDateTime CheckedDay(TDateTime date) {
    int year = 0;
    int month = 0;
    int day = 0;
    if (!DecodeDate(date, year, month, day))
        throw std::runtime_error("Invalid date");
    return DateOf(date);
}
}  // namespace

TMonthCalendar::TMonthCalendar(TComponent* owner)
    : TWinControl(owner, new QCalendarWidget),
      m_calendar(static_cast<QCalendarWidget*>(Widget())),
      m_first(FromQDate(QDate::currentDate())),
      m_last(m_first) {
    SetClickOnMouseUp(false);  // OnClick is a click on a day
    // Opens the widget to years 1..9999, the range CheckedDay accepts.
    m_calendar->setMinimumDate(QDate(1, 1, 1));
    m_calendar->setMaximumDate(QDate(9999, 12, 31));
    m_calendar->setSelectedDate(ToQDate(m_first));
    // clicked is emitted after the release, so the Shift state is taken from the press that
    // MouseDown saved.
    QObject::connect(m_calendar, &QCalendarWidget::clicked, EventContext(),
                     [this](QDate day) { ClickDay(FromQDate(day), m_shiftAtPress); });
    SetBounds(0, 0, kDefaultCalendarWidth, kDefaultCalendarHeight);
}

void TMonthCalendar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Saved for the clicked handler, which carries no modifier state.
    m_shiftAtPress = shift.Contains(ssShift);
    TWinControl::MouseDown(button, shift, x, y);
}

void TMonthCalendar::SetDate(TDateTime date) {
    date = CheckedDay(date);
    Choose(date, date);
}

void TMonthCalendar::SetDateRange(TDateTime first, TDateTime last) {
    first = CheckedDay(first);
    last = CheckedDay(last);
    if (last < first)
        std::swap(first, last);
    // The range is cut from the first day. With first 100, last 200 and MaxSelectRange 31, the
    // range is 100..130.
    Choose(first, std::min(last, first + (m_maxSelectRange - 1)));
}

void TMonthCalendar::SetMaxSelectRange(int days) {
    // Any value below 1 becomes 1. A current range longer than the new limit is shortened from its
    // first day, and no event fires.
    m_maxSelectRange = std::max(1, days);
    if (m_last - m_first + 1 > m_maxSelectRange)
        Choose(m_first, m_first + (m_maxSelectRange - 1));
}

void TMonthCalendar::SetWeekNumbers(bool show) {
    m_calendar->setVerticalHeaderFormat(show ? QCalendarWidget::ISOWeekNumbers
                                             : QCalendarWidget::NoVerticalHeader);
}

void TMonthCalendar::ClickDay(TDateTime day, bool shift) {
    day = CheckedDay(day);
    if (!m_multiSelect || !shift) {
        Choose(day, day);
    } else if (day >= m_first) {
        // With first 100, a Shift+click on 150 and a limit of 31 gives 100..130.
        Choose(m_first, std::min(day, m_first + (m_maxSelectRange - 1)));
    } else {
        // Shift+click before the first day: the range runs from there to the first day.
        Choose(day, std::min(m_first, day + (m_maxSelectRange - 1)));
    }
    Click();
}

void TMonthCalendar::Choose(TDateTime first, TDateTime last) {
    // Highlight(false) must run while m_first and m_last still hold the old range; otherwise the
    // old days keep their background.
    Highlight(false);
    m_first = first;
    m_last = last;
    Highlight(true);
    // The widget's own signals stay quiet while its selected date follows the first day.
    const QSignalBlocker blocker(m_calendar);
    m_calendar->setSelectedDate(ToQDate(first));
}

void TMonthCalendar::Highlight(bool on) {
    // A single day gets no text format; the widget's own selected date already marks it.
    if (m_last <= m_first)
        return;
    // A default format, used when clearing, removes the background again.
    QTextCharFormat format;
    if (on)
        format.setBackground(m_calendar->palette().brush(QPalette::Highlight));
    for (TDateTime d = m_first; d <= m_last; ++d)
        m_calendar->setDateTextFormat(ToQDate(d), format);
}
