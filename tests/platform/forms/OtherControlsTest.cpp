// Page controls, status bars, progress bars, timers, date pickers, month calendars and the
// file dialogs.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QEventLoop>
#include <QPainter>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "FormsTestSupport.h"
#include "ScriptedUi.h"
#include "ShownForm.h"
#include "TestEnvironment.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TDateTimePicker.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TMonthCalendar.h"
#include "platform/forms/TOpenDialog.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TProgressBar.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TTimer.h"
#include "platform/graphics/TColor.h"

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;
    // Only counts, returning false so every event still reaches the widget.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Code changes, made by SetActivePage, SetActivePageIndex and deleting a sheet, fire no OnChange.
// Deleting sheet 1 shifts sheet 2 to index 1 and leaves two pages, so Pages(2) throws.
TEST(PageControl, OnChangeForTheUsersTabOnlyAndSheetsSizedWhileHidden) {
    ShownForm shown;
    auto* pages = new TPageControl(shown.form.get());
    pages->SetParent(shown.form.get());
    pages->SetBounds(0, 0, 300, 200);
    pages->OnChange = [&](TObject*) {
        shown.log.push_back("change " + std::to_string(pages->ActivePageIndex()));
    };
    TTabSheet* sheets[3];
    for (int i = 0; i < 3; ++i) {
        sheets[i] = new TTabSheet(shown.form.get());
        sheets[i]->SetCaption("Page " + std::to_string(i));
        // Each sheet joins the control through SetPageControl, in the order the sheets are
        // created.
        sheets[i]->SetPageControl(pages);
    }
    pages->SetActivePage(sheets[2]);
    pages->SetActivePageIndex(0);
    delete sheets[1];
    EXPECT_TRUE(shown.log.empty());
    ASSERT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->Pages(1), sheets[2]);
    EXPECT_EQ(sheets[2]->PageIndex(), 1);
    EXPECT_THROW(pages->Pages(2), std::out_of_range);

    // A page that never showed has the page area as its client size, as the shown one.
    EXPECT_FALSE(sheets[2]->Showing());
    // In a control of 300 by 200 the page area is wider than 250 and taller than 120. Sheet 2 gets
    // the same client width as sheet 0, and after widening to 400 both follow, above 350.
    EXPECT_GT(sheets[2]->ClientWidth(), 250);
    EXPECT_GT(sheets[2]->ClientHeight(), 120);
    EXPECT_EQ(sheets[2]->ClientWidth(), sheets[0]->ClientWidth());
    pages->SetWidth(400);
    EXPECT_EQ(sheets[2]->ClientWidth(), sheets[0]->ClientWidth());
    EXPECT_GT(sheets[2]->ClientWidth(), 350);

    QTabBar* bar = pages->Tabs()->tabBar();
    // Clicking tab 1, now sheet 2, fires OnChange once, and ActivePageIndex already reads 1 inside
    // the handler.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    EXPECT_EQ(shown.log, (EventLog{"change 1"}));
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
}

// Fixing the tabs' width leaves every control on the pages, and the tabs, in the form's
// font: a list's names kept their size, so its width fitted to them still holds.
TEST(PageControl, ATabWidthKeepsTheFormsFontOnThePagesAndTabs) {
    ShownForm shown;
    TFont font;
    font.Name = "Courier New";
    constexpr int kPoints = 13;
    font.SetSize(kPoints);
    // A 13-point Courier New font set on the form, so a font reset by SetTabWidth would show as a
    // change on the label or the tab bar.
    shown.form->SetFont(font);
    auto* pages = new TPageControl(shown.form.get());
    pages->SetParent(shown.form.get());
    pages->SetBounds(0, 0, 300, 200);
    auto* sheet = new TTabSheet(shown.form.get());
    sheet->SetCaption("Files");
    sheet->SetPageControl(pages);
    auto* label = new TLabel(shown.form.get());
    label->SetParent(sheet);
    label->SetCaption("Magnetics_TMI.grd");
    const QFont before = label->Widget()->font();
    ASSERT_EQ(before, shown.form->Widget()->font());
    // Both a fixed width and 0 must leave the label and the tab bar on the form's font.
    for (int width : {120, 0}) {
        SCOPED_TRACE(width);
        pages->SetTabWidth(width);
        EXPECT_EQ(label->Widget()->font(), before);
        EXPECT_EQ(pages->Tabs()->tabBar()->font(), before);
    }
    pages->SetTabWidth(120);
    // The fixed width then gives the tab rectangle exactly 120 pixels.
    EXPECT_EQ(pages->Tabs()->tabBar()->tabRect(0).width(), 120);
}

// OnDrawPanel runs only for the owner-drawn middle panel. The handler fills far beyond its
// rectangle, yet the grab shows red only inside the panel: at x 60, not at 20 or 200.
TEST(StatusBar, OwnerDrawnPanelsPaintClippedOnEveryPaintAndSimpleTextShows) {
    ShownForm shown;
    auto* bar = new TStatusBar(shown.form.get());
    bar->SetParent(shown.form.get());
    bar->SetAlign(alNone);
    bar->SetBounds(0, 0, 300, 20);
    bar->Panels()->Add()->SetText("first");
    TStatusPanel* drawn = bar->Panels()->Add();
    drawn->SetWidth(100);
    drawn->SetStyle(psOwnerDraw);
    bar->Panels()->Add()->SetText("last");
    std::vector<TRect> rects;
    bar->OnDrawPanel = [&](TStatusBar* sender, TStatusPanel* panel, const TRect& rect) {
        rects.push_back(rect);
        EXPECT_EQ(panel, drawn);
        // Paint far beyond the panel: only the panel's pixels may change.
        sender->Canvas()->Brush.Color = clRed;
        sender->Canvas()->FillRect(TRect{-1000, -1000, 3000, 3000});
    };
    QApplication::processEvents();  // the window is on screen
    // Drawing done while showing is dropped, so the counts below come only from Refresh.
    rects.clear();
    bar->Refresh();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].Left, 50);
    EXPECT_EQ(rects[0].Width(), 98);  // a gap of 2 to the next panel
    bar->Refresh();
    EXPECT_EQ(rects.size(), 2u);  // Refresh paints at once, every time

    const QImage image = bar->Widget()->grab().toImage();
    EXPECT_EQ(image.pixelColor(60, 10), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(20, 10), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(200, 10), QColor(Qt::red));

    // SimpleText is set while the panels are still in use and reads back. Once
    // SetSimplePanel(true) is set, Refresh no longer calls OnDrawPanel.
    bar->SetSimpleText("selection: 12 rows");
    EXPECT_EQ(bar->SimpleText(), "selection: 12 rows");  // readable while not shown
    bar->SetSimplePanel(true);
    rects.clear();
    bar->Refresh();
    EXPECT_TRUE(rects.empty());  // a simple bar draws no panels
}

// A status bar takes a child control: ControlCount counts it, its widget's parent is the bar's
// widget, and it shows with the form.
TEST(StatusBar, HoldsAChildControl) {
    ShownForm shown;
    auto* bar = new TStatusBar(shown.form.get());
    bar->SetParent(shown.form.get());
    auto* progress = new TProgressBar(shown.form.get());
    progress->SetParent(bar);
    progress->SetBounds(50, 2, 85, 15);
    EXPECT_EQ(bar->ControlCount(), 1);
    EXPECT_TRUE(progress->Showing());
    EXPECT_EQ(progress->Widget()->parentWidget(), bar->Widget());
}

// With a range of 0 to 1000 the bar shows percent, so position 1000 is value 100. A step that
// changes the whole percent paints at once, about 100 times from 0 to 100, while steps within a
// percent do not. Position 5000 is clamped to 1000, so neither the value nor the paint count
// changes.
TEST(ProgressBar, PaintsAtOnceWhenItsPercentageChangesInABusyLoop) {
    ShownForm shown;
    TProgressBar progress(nullptr);
    progress.SetParent(shown.form.get());
    QApplication::processEvents();
    PaintCounter counter(progress.Bar());
    // The bar is driven through its ProgressSink interface.
    ProgressSink& sink = progress;
    sink.SetRange(0, 1000);
    // A busy loop on the UI thread: no events are processed between the steps.
    for (int row = 0; row <= 1000; ++row)
        sink.SetPosition(row);
    EXPECT_EQ(progress.Position(), 1000);
    EXPECT_EQ(progress.Bar()->value(), 100);
    // Once per whole percent (a paint still pending from showing may join), not per step.
    EXPECT_GE(counter.paints, 100);
    EXPECT_LE(counter.paints, 101);
    const int paints = counter.paints;
    progress.SetPosition(5000);
    EXPECT_EQ(progress.Position(), 1000);
    EXPECT_EQ(counter.paints, paints);
}

// The interval is 5 ms. The first call runs a nested loop for 60 ms, while several ticks fall due.
// deepest staying 1 shows none of them re-entered the handler, and entered reaching 2 shows ticks
// run again after it returns, within the outer 150 ms.
TEST(Timer, NeverReentersItsHandlerFromANestedEventLoop) {
    TTimer timer(nullptr);
    timer.SetInterval(5);
    int entered = 0;
    int depth = 0;
    int deepest = 0;
    timer.OnTimer = [&](TObject*) {
        ++entered;
        ++depth;
        deepest = std::max(deepest, depth);
        if (entered == 1) {
            // As a modal box opened by the handler: ticks come while it is open.
            QEventLoop loop;
            QTimer::singleShot(60, &loop, &QEventLoop::quit);
            loop.exec();
        }
        --depth;
    };
    QEventLoop outer;
    QTimer::singleShot(150, &outer, &QEventLoop::quit);
    outer.exec();
    EXPECT_EQ(deepest, 1);
    EXPECT_GE(entered, 2);  // ticks after the handler returned run again

    // Once disabled, 30 ms of waiting, six intervals, adds no call.
    timer.SetEnabled(false);
    const int before = entered;
    QTest::qWait(30);
    EXPECT_EQ(entered, before);
}

// The handler deletes its own timer through sender during a tick. The check is that this returns
// normally and ran becomes true within a second.
TEST(Timer, AHandlerMayDeleteItsTimer) {
    auto* timer = new TTimer(nullptr);
    timer->SetInterval(1);
    bool ran = false;
    timer->OnTimer = [&](TObject* sender) {
        ran = true;
        delete static_cast<TTimer*>(sender);
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 1000));
}

// SetDate keeps only the date part, dropping the 0.75 of a day, and fires OnChange for code
// changes too. Setting the same date again fires nothing, so the log holds one entry.
TEST(DateTimePicker, RangeOfYearsAndOnChangeForCodeChanges) {
    ShownForm shown;
    TDateTimePicker picker(nullptr);
    picker.SetParent(shown.form.get());
    picker.OnChange = [&](TObject*) { shown.log.push_back("change"); };
    picker.SetDate(EncodeDate(2020, 2, 29) + 0.75);
    EXPECT_EQ(picker.Date(), EncodeDate(2020, 2, 29));  // the date part only
    EXPECT_EQ(picker.Editor()->date(), QDate(2020, 2, 29));
    picker.SetDate(EncodeDate(2020, 2, 29));
    EXPECT_EQ(shown.log.size(), 1u);

    // One day before 1 January 0001, one day after 31 December 9999, NaN and a huge value each
    // throw "Invalid date" and leave the date unchanged.
    const TDateTime bad[] = {EncodeDate(1, 1, 1) - 1, EncodeDate(9999, 12, 31) + 1,
                             std::numeric_limits<double>::quiet_NaN(), 1e12};
    for (const TDateTime date : bad) {
        SCOPED_TRACE(date);
        try {
            picker.SetDate(date);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid date");
        }
        EXPECT_EQ(picker.Date(), EncodeDate(2020, 2, 29));
    }
    // The two limit dates themselves are accepted, each a change, giving three log entries.
    picker.SetDate(EncodeDate(1, 1, 1));
    picker.SetDate(EncodeDate(9999, 12, 31));
    EXPECT_EQ(shown.log.size(), 3u);
    // EncodeDate itself rejects 29 February in a year that is not a leap year.
    EXPECT_THROW(EncodeDate(2021, 2, 29), std::runtime_error);

    // The user's change.
    picker.Editor()->setDate(QDate(2001, 5, 6));
    EXPECT_EQ(picker.Date(), EncodeDate(2001, 5, 6));
    EXPECT_EQ(shown.log.size(), 4u);
}

// A plain ClickDay sets both ends to the day. A shift-click keeps the last plainly clicked day as
// one end, takes the clicked day as the other, orders them, and cuts the span to MaxSelectRange
// days, so 10 days runs from first to first + 9. Each click fires OnClick, five in all.
TEST(MonthCalendar, ClickChoosesTheFirstDayShiftClickTheLastWithinMaxSelectRange) {
    ShownForm shown;
    TMonthCalendar calendar(nullptr);
    calendar.SetParent(shown.form.get());
    calendar.SetMultiSelect(true);
    calendar.SetMaxSelectRange(10);
    calendar.OnClick = [&](TObject*) { shown.log.push_back("click"); };
    const TDateTime first = EncodeDate(2024, 3, 5);
    struct Step {
        const char* name;
        TDateTime day;
        bool shift;
        TDateTime from;
        TDateTime to;
    };
    const Step steps[] = {
        {"click", first, false, first, first},
        {"shift+click later", first + 4, true, first, first + 4},
        {"shift+click beyond the range", first + 40, true, first, first + 9},
        {"shift+click before the first day", first - 3, true, first - 3, first},
        {"plain click starts again", first + 1, false, first + 1, first + 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        calendar.ClickDay(s.day, s.shift);
        EXPECT_EQ(calendar.Date(), s.from);
        EXPECT_EQ(calendar.EndDate(), s.to);
    }
    EXPECT_EQ(shown.log.size(), 5u);

    // Code changes fire nothing and keep to the range too.
    shown.log.clear();
    calendar.SetDate(first);
    // The reversed range, first + 20 back to first, is put in order and cut to first to first + 9.
    // A value far out of range throws, and none of these calls fires OnClick.
    calendar.SetDateRange(first + 20, first);
    EXPECT_EQ(calendar.Date(), first);
    EXPECT_EQ(calendar.EndDate(), first + 9);
    EXPECT_THROW(calendar.SetDate(-700000), std::runtime_error);
    EXPECT_TRUE(shown.log.empty());
}

// A real shift-click on the calendar's own view must reach the same range logic: with 13 March as
// the anchor, clicking 20 March gives 13 to 20.
TEST(MonthCalendar, RealShiftClickOnTheCalendarPicksTheLastDay) {
    ShownForm shown;
    TMonthCalendar calendar(nullptr);
    calendar.SetParent(shown.form.get());
    calendar.SetBounds(0, 0, 300, 220);
    calendar.SetMultiSelect(true);
    calendar.SetDate(EncodeDate(2024, 3, 13));
    calendar.Calendar()->setCurrentPage(2024, 3);
    QApplication::processEvents();
    // Looks up the calendar's inner table view by the object name Qt gives it, and stops the test
    // if it is not found.
    auto* view = calendar.Calendar()->findChild<QWidget*>("qt_calendar_calendarview");
    ASSERT_NE(view, nullptr);
    auto* table = static_cast<QAbstractItemView*>(view);
    // Find the cell of 20 March in the view's model.
    QModelIndex cell;
    for (int r = 0; r < table->model()->rowCount() && !cell.isValid(); ++r)
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            const QModelIndex i = table->model()->index(r, c);
            // The r > 2 check keeps the match to the lower rows of the grid, where 20 March lies
            // in the view of March 2024.
            if (r > 2 && i.data().toInt() == 20) {
                cell = i;
                break;
            }
        }
    ASSERT_TRUE(cell.isValid());
    const QPoint at = table->visualRect(cell).center();
    // The press reports LeftButton among the held buttons and the release reports none, both with
    // Shift held.
    SendMouse(table->viewport(), QEvent::MouseButtonPress, at.x(), at.y(), Qt::LeftButton,
              Qt::LeftButton, Qt::ShiftModifier);
    SendMouse(table->viewport(), QEvent::MouseButtonRelease, at.x(), at.y(), Qt::LeftButton,
              Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(calendar.Date(), EncodeDate(2024, 3, 13));
    EXPECT_EQ(calendar.EndDate(), EncodeDate(2024, 3, 20));
}

// The scripted services, also keeping the options each dialog was asked with.
class DialogOptionsUi : public ScriptedUi {
  public:
    // The options of each open dialog, in call order, recorded before the scripted answer is
    // given.
    std::vector<FileDialogOptions> asked;
    bool OpenFileDialog(const FileDialogOptions& o, std::vector<std::string>& files) override {
        asked.push_back(o);
        return ScriptedUi::OpenFileDialog(o, files);
    }
};

// FilterIndex 0 reaches the dialog as 1, while 1 and 3 pass as they are, and the filter string
// passes unchanged. The shared test UI is installed again before the asserts, so an ASSERT that
// returns early cannot leave the local ui installed after it is gone.
TEST(FileDialogs, FilterIndexCountsFromOneWithZeroMeaningTheFirst) {
    DialogOptionsUi ui;
    InstallUiServices(&ui);
    ui.Allow(UiKind::OpenFile, "", UiAnswer::Refuse());
    TOpenDialog open(nullptr);
    open.Filter = "Grids (*.grd)|*.grd|Tables (*.tab)|*.tab|All (*.*)|*.*";
    for (const int index : {0, 1, 3}) {
        open.FilterIndex = index;
        open.Execute();
    }
    InstallUiServices(&TestUi());
    ASSERT_EQ(ui.asked.size(), 3u);
    EXPECT_EQ(ui.asked[0].filterIndex, 1);
    EXPECT_EQ(ui.asked[1].filterIndex, 1);
    EXPECT_EQ(ui.asked[2].filterIndex, 3);
    EXPECT_EQ(ui.asked[2].filter, open.Filter);
}

// DefaultExt is appended when the typed name has no extension, whether or not it starts with a
// dot. A typed extension is kept, and an empty default adds nothing. Saving leaves the current
// folder where it was.
TEST(FileDialogs, FilterIndexDefaultExtAndCurrentFolder) {
    // Creates the data folder and x.csv for the open dialog below.
    WriteTestFile("data/x.csv", "1");
    const std::string folder = TestFolder();
    const std::string chosen = folder + "data/table";
    struct Case {
        const char* name;
        std::string typed;
        std::string defaultExt;
        std::string expected;
    };
    const Case cases[] = {
        {"no extension typed", chosen, ".csv", chosen + ".csv"},
        {"extension typed", chosen + ".txt", "csv", chosen + ".txt"},
        {"no default", chosen, "", chosen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestUi().Expect(UiKind::SaveFile, "Save Table", UiAnswer::Text(c.typed));
        TSaveDialog save(nullptr);
        save.Title = "Save Table";
        save.DefaultExt = c.defaultExt;
        save.FilterIndex = 0;
        ASSERT_TRUE(save.Execute());
        EXPECT_EQ(save.FileName, c.expected);
        EXPECT_EQ(WithTrailingSeparator(CurrentFolder()), folder);  // off by default
        TestUi().VerifyAndReset();
    }

    TestUi().Expect(UiKind::OpenFile, "Open", UiAnswer::Files({folder + "data/x.csv"}));
    TOpenDialog open(nullptr);
    open.Title = "Open";
    open.ChangeCurrentFolder = true;
    ASSERT_TRUE(open.Execute());
    // With ChangeCurrentFolder set, opening a file moves the current folder to that file's folder.
    EXPECT_EQ(WithTrailingSeparator(CurrentFolder()), folder + "data/");
    TestUi().VerifyAndReset();

    TestUi().Expect(UiKind::OpenFile, "Open", UiAnswer::Refuse());
    open.FileName = "kept";
    // A refused dialog returns false and keeps the FileName set beforehand.
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName, "kept");
    TestUi().VerifyAndReset();
}

}  // namespace
