// One window with each control of the forms layer, for looking at them and for the X
// smoke test. Colour markers at fixed places let a screenshot be checked:
//   client (8..39, 8..39) red, (48..79, 8..39) lime, (88..119, 8..39) blue.
// The window opens at the screen's top-left corner, 1000 x 720.

#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/forms/Application.h"
#include "platform/forms/QtUiServices.h"
#include "platform/forms/TBitBtn.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TDateTimePicker.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TGroupBox.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TMonthCalendar.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TProgressBar.h"
#include "platform/forms/TRadioGroup.h"
#include "platform/forms/TStaticText.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TStringGridView.h"
#include "platform/forms/TTimer.h"
#include "platform/forms/TTrackBar.h"
#include "platform/forms/TUpDown.h"
#include "platform/graphics/TColor.h"

namespace {

constexpr int kFormWidth = 1000;
constexpr int kFormHeight = 720;
// Markers are 32 pixels wide on a 40 pixel step from x = 8: the third (i = 2) starts at 8 + 80 =
// 88 and ends at 88 + 31 = 119, as the header states.
constexpr int kMarkerSize = 32;
constexpr TColor kLime = 0x00FF00;
constexpr TColor kBlue = 0xFF0000;
constexpr int kGridColumns = 20;
// The status bar text "Rows: 100000" is a separate literal, so it has to be edited by hand if this
// count changes.
constexpr int kGridRows = 100000;

class GalleryForm : public TForm {
  public:
    // Every control is created between DisableAlign and EnableAlign, so the form applies alignment
    // once, after all of its children exist.
    explicit GalleryForm(TComponent* owner) : TForm(owner) {
        SetCaption("Forms gallery");
        SetBounds(0, 0, kFormWidth, kFormHeight);
        DisableAlign();
        Markers();
        FirstColumn();
        SecondColumn();
        ThirdColumn();
        Bars();
        EnableAlign();
    }

  private:
    // The form is always the owner, while the parent can be another container, such as a tab
    // sheet, a group box or the status bar. The control is returned so the caller can finish
    // setting it up.
    template <class T>
    T* Place(TWinControl* parent, int left, int top, int width, int height) {
        auto* control = new T(this);
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        return control;
    }

    void Markers() {
        const TColor colours[] = {clRed, kLime, kBlue};
        for (int i = 0; i < 3; ++i) {
            auto* marker = Place<TPanel>(this, 8 + 40 * i, 8, kMarkerSize, kMarkerSize);
            marker->SetBevelOuter(bvNone);
            marker->SetColor(colours[i]);
        }
    }

    void FirstColumn() {
        auto* label = Place<TLabel>(this, 8, 50, 200, 16);
        // The doubled && and the single & test how captions handle ampersands.
        label->SetCaption("A label && its &accelerator");
        auto* link = Place<TLabel>(this, 8, 70, 200, 16);
        link->SetCaption("A link label");
        link->SetCursor(crHandPoint);
        auto* statik = Place<TStaticText>(this, 8, 90, 200, 20);
        statik->SetCaption("Sunken static text");
        statik->SetBorderStyle(sbsSunken);
        Place<TButton>(this, 8, 116, 95, 25)->SetCaption("&Button");
        Place<TBitBtn>(this, 113, 116, 95, 25)->SetCaption("Bit button");
        auto* check = Place<TCheckBox>(this, 8, 148, 200, 20);
        check->SetCaption("B && W");
        check->SetChecked(true);
        auto* radio = Place<TRadioGroup>(this, 8, 172, 200, 90);
        radio->SetCaption("Radio group");
        radio->Items()->SetCommaText("First,Second,Third");
        radio->SetItemIndex(1);
        auto* edit = Place<TEdit>(this, 8, 270, 200, 22);
        edit->SetTextHint("A text hint");
        auto* labeled = Place<TLabeledEdit>(this, 8, 316, 200, 22);
        labeled->EditLabel()->SetCaption("Labelled edit");
        labeled->SetText("12.5");
        auto* width = Place<TEdit>(this, 8, 346, 60, 22);
        // The up-down is not placed with explicit bounds; it is tied to the edit beside it. Min
        // and Max are set before Position, so 5 already lies within the range 1..99.
        auto* updown = new TUpDown(this);
        updown->SetMin(1);
        updown->SetMax(99);
        updown->SetAssociate(width);
        updown->SetPosition(5);
        auto* spin = Place<TCSpinEdit>(this, 100, 346, 108, 22);
        spin->SetMinValue(0);
        spin->SetMaxValue(256);
        spin->SetValue(100);
        auto* track = Place<TTrackBar>(this, 8, 376, 200, 40);
        track->SetMin(1);
        track->SetMax(100);
        track->SetPosition(40);
        auto* picker = Place<TDateTimePicker>(this, 8, 424, 200, 22);
        picker->SetDate(EncodeDate(2024, 3, 5));
    }

    void SecondColumn() {
        auto* combo = Place<TComboBox>(this, 224, 8, 220, 22);
        // The quotes keep "Colour Look-up Table" as one item despite its spaces, so the combo gets
        // three items.
        combo->Items()->SetCommaText("Rainbow,Grey,\"Colour Look-up Table\"");
        combo->SetItemIndex(0);
        auto* list = Place<TListBox>(this, 224, 40, 220, 120);
        for (int i = 1; i <= 24; ++i)
            list->Items()->Add("Item " + std::to_string(i));
        list->SetColumns(2);
        list->SetMultiSelect(true);
        // The indices count from zero: 2 and 5 select "Item 3" and "Item 6".
        list->SetSelected(2, true);
        list->SetSelected(5, true);
        auto* files = Place<TFileListBox>(this, 224, 168, 220, 120);
        files->SetMask("*");
        auto* memo = Place<TMemo>(this, 224, 296, 220, 150);
        memo->SetWordWrap(false);
        memo->SetScrollBars(ssBoth);
        // With word wrap off and both scroll bars on, the long third line needs horizontal
        // scrolling.
        memo->Lines()->SetText("Line one\nLine two\nA rather long third line that needs scrolling");
    }

    void ThirdColumn() {
        auto* pages = Place<TPageControl>(this, 460, 8, 520, 260);
        const char* captions[] = {"Calendar", "Group", "Empty"};
        TTabSheet* sheets[3];
        for (int i = 0; i < 3; ++i) {
            // The tab sheets are owned by the form and joined to the page control through
            // SetPageControl; the third sheet is left empty.
            sheets[i] = new TTabSheet(this);
            sheets[i]->SetCaption(captions[i]);
            sheets[i]->SetPageControl(pages);
        }
        auto* calendar = Place<TMonthCalendar>(sheets[0], 4, 4, 300, 200);
        calendar->SetMultiSelect(true);
        calendar->SetWeekNumbers(true);
        // Multi-select lets the calendar show the five days from 5 to 9 March as one range.
        calendar->SetDateRange(EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 9));
        auto* group = Place<TGroupBox>(sheets[1], 8, 8, 240, 120);
        group->SetCaption("Group box");
        Place<TCheckBox>(group, 12, 24, 200, 20)->SetCaption("Inside a group");
        pages->SetActivePageIndex(0);
        // A string grid over a generated table of 100,000 rows and 20 columns (plus the
        // header row). The chart view joins it below once it exists.
        auto* view = Place<TStringGridView>(this, 460, 280, 520, 380);
        TStringGrid* grid = view->Grid();
        grid->SetColCount(kGridColumns);
        // The extra row is the fixed header row (row 0), and there are no fixed columns.
        grid->SetRowCount(kGridRows + 1);
        grid->SetFixedRows(1);
        grid->SetFixedCols(0);
        // For r = 1, c = 0, the cell is "6700007.037"; the largest value, at r = 100000, c = 19,
        // is "7400019.019". That is 11 characters, well within 32.
        char cell[32];
        // The fill makes about two million SetCell calls inside the constructor, so the window
        // only appears once they finish.
        for (int c = 0; c < kGridColumns; ++c) {
            grid->SetCell(c, 0, "Column " + std::to_string(c + 1));
            for (int r = 1; r <= kGridRows; ++r) {
                std::snprintf(cell, sizeof cell, "%d.%03d", 6700000 + r * 7 + c,
                              (r * 37 + c) % 1000);
                grid->SetCell(c, r, cell);
            }
        }
    }

    void Bars() {
        auto* status = new TStatusBar(this);
        status->SetParent(this);
        const char* texts[] = {"Ready", "", "Rows: 100000"};
        // Panel widths are 120, 200 and 200 pixels; the middle panel has no text because the
        // progress bar covers it.
        const int widths[] = {120, 200, 200};
        for (int i = 0; i < 3; ++i) {
            TStatusPanel* panel = status->Panels()->Add();
            panel->SetText(texts[i]);
            panel->SetWidth(widths[i]);
        }
        // Only panel 1 is owner-drawn. Its draw handler moves the progress bar into the panel's
        // rectangle, 15 pixels narrower, so the 10 by 10 bounds given when it is placed are
        // replaced.
        status->Panels()->Items(1)->SetStyle(psOwnerDraw);
        auto* progress = Place<TProgressBar>(status, 0, 0, 10, 10);
        progress->SetPosition(60);
        status->OnDrawPanel = [progress](TStatusBar*, TStatusPanel*, const TRect& rect) {
            progress->SetBounds(rect.Left, rect.Top, rect.Width() - 15, rect.Height());
        };
        auto* timer = new TTimer(this);
        timer->SetInterval(500);
        // Every 500 ms the bar grows by 5 and drops back to 0 once it reaches 100. Starting from
        // 60, it takes eight ticks (4 s) to reach 100.
        timer->OnTimer = [progress](TObject*) {
            progress->SetPosition(progress->Position() >= 100 ? 0 : progress->Position() + 5);
        };
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The QApplication and the Qt UI services are set up before any form exists. The services
    // object stays alive until Run returns, and Run's result becomes the exit code.
    QApplication qt(argc, argv);
    QtUiServices services;
    InstallUiServices(&services);
    TApplication application;
    application.SetProcessArguments(argc, argv);
    application.SetTitle("Forms gallery");
    application.CreateForm<GalleryForm>();
    return application.Run();
}
