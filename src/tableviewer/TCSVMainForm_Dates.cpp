// The "Dates" page: Julian day numbers of two dates, the days between them and the day of
// the year, linked to a month calendar's range.

#include <QDate>
#include <QDateEdit>

#include <cstdlib>

#include "foundation/Conversions.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TDateTimePicker.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TMonthCalendar.h"
#include "platform/forms/TPageControl.h"
#include "tableviewer/TCSVMainForm.h"

namespace {

// The calendar's longest range, in days.
constexpr int kMaxCalendarRange = 3100;
// The calendar's Tag while its click sets the pickers.
constexpr int kSyncing = 1;
// The framework's day 0.
const QDate kDayZero(1899, 12, 30);

// Gives an invalid QDate when the date cannot be decoded, instead of a made-up day.
QDate ToQDate(TDateTime date) {
    int year = 0, month = 0, day = 0;
    return DecodeDate(date, year, month, day) ? QDate(year, month, day) : QDate();
}

TDateTime FromQDate(const QDate& date) {
    return EncodeDate(date.year(), date.month(), date.day());
}

}  // namespace

// Builds the calendar, the link check box, two date pickers and four result edits. All three date
// controls start at today, and the result edits are filled directly. The change handlers are
// attached only afterwards, so setting the start dates never runs them.
void TCSVMainForm::BuildDatesPage() {
    TTabSheet* page = TabSheet1;
    MonthCalendar1 = Place<TMonthCalendar>(this, page, "MonthCalendar1", 8, 8, 320, 220);
    MonthCalendar1->SetMultiSelect(true);
    MonthCalendar1->SetMaxSelectRange(kMaxCalendarRange);
    MonthCalendar1->SetWeekNumbers(true);
    CheckBoxDateLink = Place<TCheckBox>(this, page, "CheckBoxDateLink", 340, 8, 80, 20);
    CheckBoxDateLink->SetCaption("link");
    CheckBoxDateLink->SetChecked(true);
    auto label = [&](const std::string& name, const std::string& caption, int left, int top) {
        Place<TLabel>(this, page, name, left, top, 120, 16)->SetCaption(caption);
    };
    DateTimePicker1 = Place<TDateTimePicker>(this, page, "DateTimePicker1", 340, 40, 130, 24);
    label("LabelJulian1", "Julian", 480, 44);
    EditJulian1 = Place<TEdit>(this, page, "EditJulian1", 530, 40, 100, 24);
    DateTimePicker2 = Place<TDateTimePicker>(this, page, "DateTimePicker2", 340, 72, 130, 24);
    label("LabelJulian2", "Julian", 480, 76);
    EditJulian2 = Place<TEdit>(this, page, "EditJulian2", 530, 72, 100, 24);
    label("LabelDayCount", "Day Count", 340, 112);
    EditDayCount = Place<TEdit>(this, page, "EditDayCount", 460, 108, 100, 24);
    label("LabelDayInYear", "Julian Day in Year", 340, 144);
    EditDayInYear = Place<TEdit>(this, page, "EditDayInYear", 460, 140, 100, 24);
    EditJulian1->SetHint("Double click to set the date from the Julian day");
    EditJulian1->SetShowHint(true);

    // The whole span the dates can take, not the widgets' defaults.
    for (TDateTimePicker* picker : {DateTimePicker1, DateTimePicker2})
        picker->Editor()->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    const TDateTime today = FromQDate(QDate::currentDate());
    MonthCalendar1->SetDate(today);
    DateTimePicker1->SetDate(today);
    DateTimePicker2->SetDate(today);
    UpdateJulianFields();

    MonthCalendar1->OnClick = [this](TObject* s) { MonthCalendarClick(s); };
    DateTimePicker1->OnChange = [this](TObject* s) { DateTimePicker1Change(s); };
    DateTimePicker2->OnChange = [this](TObject* s) { DateTimePicker2Change(s); };
    EditJulian1->OnDblClick = [this](TObject* s) { EditJulian1DblClick(s); };
}

// The day count is the absolute difference, so picker order does not matter: Julian days 100 and
// 90 give 10. The day in the year is taken from the first picker only.
void TCSVMainForm::UpdateJulianFields() {
    const QDate first = ToQDate(DateTimePicker1->Date());
    const QDate second = ToQDate(DateTimePicker2->Date());
    const int j1 = DateToJulianDay(first);
    const int j2 = DateToJulianDay(second);
    EditJulian1->SetText(std::to_string(j1));
    EditJulian2->SetText(std::to_string(j2));
    EditDayCount->SetText(std::to_string(std::abs(j1 - j2)));
    EditDayInYear->SetText(std::to_string(DateDayOfYear(first)));
}

// With link on, the first picker takes the calendar's range start and the second its range end.
// Tag is kSyncing in between so the pickers' change handlers leave the calendar alone and do not
// reset the range being copied. Tag returns to 0 before the fields are refreshed.
void TCSVMainForm::MonthCalendarClick(TObject* Sender) {
    if (!CheckBoxDateLink->Checked())
        return;
    MonthCalendar1->SetTag(kSyncing);
    DateTimePicker1->SetDate(MonthCalendar1->Date());
    DateTimePicker2->SetDate(MonthCalendar1->EndDate());
    MonthCalendar1->SetTag(0);
    UpdateJulianFields();
}

// Moving the first picker moves the calendar's date only when linked and not already syncing from
// the calendar.
void TCSVMainForm::DateTimePicker1Change(TObject* Sender) {
    if (MonthCalendar1->Tag() != kSyncing && CheckBoxDateLink->Checked())
        MonthCalendar1->SetDate(DateTimePicker1->Date());
    UpdateJulianFields();
}

// The second picker stretches the calendar's range from its current start to the picked date,
// within kMaxCalendarRange days.
void TCSVMainForm::DateTimePicker2Change(TObject* Sender) {
    if (MonthCalendar1->Tag() != kSyncing && CheckBoxDateLink->Checked())
        MonthCalendar1->SetDateRange(MonthCalendar1->Date(), DateTimePicker2->Date());
    UpdateJulianFields();
}

void TCSVMainForm::EditJulian1DblClick(TObject* Sender) {
    // Text that is not a number is read as day 1. An invalid date shows a message and leaves the
    // picker unchanged.
    const int day = TextToIntDef(EditJulian1->Text(), 1);
    const QDate date = JulianDayToDate(day);
    if (!date.isValid()) {
        Ui().ShowMessage("No date for Julian day " + std::to_string(day));
        return;
    }
    DateTimePicker1->SetDate(FromQDate(date));
}
