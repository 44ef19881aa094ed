#pragma once

#include <QDate>

#include "platform/forms/DateTime.h"
#include "platform/forms/TWinControl.h"

class QCalendarWidget;

// A month calendar. With MultiSelect a click chooses the first day of a range and a
// Shift+click its last day (a day before the first makes that one the first); a range holds
// at most MaxSelectRange days, counted from the first day towards the clicked one. Without
// MultiSelect every click chooses one day. Date is the first day, EndDate the last.
//
// Which changes fire which event:
// - OnClick: the user's click on a day, after Date and EndDate changed.
// - Nothing from code: SetDate (one day), SetDateRange, MaxSelectRange.
// - SetDate with a day outside years 1..9999 throws std::runtime_error("Invalid date").
class TMonthCalendar : public TWinControl {
  public:
    explicit TMonthCalendar(TComponent* owner);

    TDateTime Date() const { return m_first; }
    // Chooses the one day.
    void SetDate(TDateTime date);
    TDateTime EndDate() const { return m_last; }
    // Chooses first..last (swapped when reversed), cut to MaxSelectRange days.
    void SetDateRange(TDateTime first, TDateTime last);
    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool multiSelect) { m_multiSelect = multiSelect; }
    void SetMaxSelectRange(int days);
    void SetWeekNumbers(bool show);

    // As the user's click on `day`, with Shift held or not.
    void ClickDay(TDateTime day, bool shift);

    QCalendarWidget* Calendar() const { return m_calendar; }

  protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

  private:
    void Choose(TDateTime first, TDateTime last);
    void Highlight(bool on);

    QCalendarWidget* m_calendar;
    TDateTime m_first;
    TDateTime m_last;
    bool m_multiSelect = false;
    int m_maxSelectRange = 31;
    bool m_shiftAtPress = false;
};
