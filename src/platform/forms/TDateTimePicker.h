#pragma once

#include "platform/forms/DateTime.h"
#include "platform/forms/TWinControl.h"

class QDateEdit;

// A date box with a drop-down calendar. Date holds the date part only.
//
// Which changes fire which event:
// - OnChange: every real change of Date, by the user or by SetDate from code,
//   synchronously; a handler that sets Date again runs nested. Setting the date it has
//   fires nothing.
// - SetDate with a day outside years 1..9999 (or not a number) throws
//   std::runtime_error("Invalid date") and keeps the date.
class TDateTimePicker : public TWinControl {
  public:
    explicit TDateTimePicker(TComponent* owner);

    TDateTime Date() const { return m_date; }
    void SetDate(TDateTime date);

    TNotifyEvent OnChange;

    QDateEdit* Editor() const { return m_edit; }

  protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }

  private:
    void ShowDate();
    void UserChanged();

    QDateEdit* m_edit;
    TDateTime m_date;
};
