#include "platform/forms/TDateTimePicker.h"

#include <QDateEdit>
#include <QSignalBlocker>
#include <cmath>
#include <stdexcept>

#include "platform/forms/HandlerGuard.h"

namespace {
// The framework's picker size before one is set.
constexpr int kDefaultPickerWidth = 186;
constexpr int kDefaultPickerHeight = 21;
// Day 0 of the framework's count.
const QDate kEpoch(1899, 12, 30);
}  // namespace

TDateTimePicker::TDateTimePicker(TComponent* owner)
    : TWinControl(owner, new QDateEdit),
      m_edit(static_cast<QDateEdit*>(Widget())),
      m_date(static_cast<TDateTime>(kEpoch.daysTo(QDate::currentDate()))) {
    m_edit->setCalendarPopup(true);
    // Qt's date box reaches back to year 100 at most; earlier dates are held but shown
    // at that bound.
    m_edit->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    ShowDate();
    QObject::connect(m_edit, &QDateEdit::dateChanged, EventContext(), [this] { UserChanged(); });
    SetBounds(0, 0, kDefaultPickerWidth, kDefaultPickerHeight);
}

void TDateTimePicker::SetDate(TDateTime date) {
    int year = 0;
    int month = 0;
    int day = 0;
    if (!DecodeDate(date, year, month, day))
        throw std::runtime_error("Invalid date");
    date = DateOf(date);
    if (date == m_date)
        return;
    m_date = date;
    ShowDate();
    FireEvent(OnChange, this);
}

void TDateTimePicker::ShowDate() {
    const QSignalBlocker blocker(m_edit);
    m_edit->setDate(kEpoch.addDays(static_cast<qint64>(m_date)));
}

void TDateTimePicker::UserChanged() {
    const auto date = static_cast<TDateTime>(kEpoch.daysTo(m_edit->date()));
    if (date == m_date)
        return;
    m_date = date;
    FireEvent(OnChange, this);
}
