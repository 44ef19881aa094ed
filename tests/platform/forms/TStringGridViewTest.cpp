#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QToolTip>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "FormsTestSupport.h"
#include "ScriptedUi.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TStringGridView.h"
#include "platform/graphics/QtColor.h"

namespace {

// A shown form holding a grid view over a 30 x 200 grid of texts "c,r"; columns 60 wide,
// rows 20 high, one fixed row and column.
class GridViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form = MakeForm<TForm>(nullptr);
        form->SetBounds(0, 0, 500, 300);
        view = new TStringGridView(form);
        view->SetParent(form);
        view->SetAlign(alClient);
        grid().SetColCount(30);
        grid().SetRowCount(200);
        grid().SetDefaultColWidth(60);
        grid().SetDefaultRowHeight(20);
        for (int r = 0; r < grid().RowCount(); ++r)
            for (int c = 0; c < grid().ColCount(); ++c)
                grid().SetCell(c, r, std::to_string(c) + "," + std::to_string(r));
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    }
    void TearDown() override { delete form; }

    TStringGrid& grid() { return *view->Grid(); }
    QWidget* viewport() { return view->ClientWidget(); }
    // The middle of a cell in client coordinates.
    QPoint Centre(int col, int row) {
        const TRect r = grid().CellRect(col, row);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    void Press(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        SendMouse(viewport(), QEvent::MouseButtonPress, p.x(), p.y(), Qt::LeftButton,
                  Qt::LeftButton, modifiers);
    }
    void DragTo(QPoint p) {
        SendMouse(viewport(), QEvent::MouseMove, p.x(), p.y(), Qt::NoButton, Qt::LeftButton);
    }
    void Release(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        SendMouse(viewport(), QEvent::MouseButtonRelease, p.x(), p.y(), Qt::LeftButton,
                  Qt::NoButton, modifiers);
    }
    void Click(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Press(p, modifiers);
        Release(p, modifiers);
    }
    QImage Render() {
        QImage image(viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        viewport()->render(&image);
        return image;
    }

    TForm* form = nullptr;
    TStringGridView* view = nullptr;
};

TEST_F(GridViewTest, ModelKnowsTheClientAreaAndClicksLandOnItsCells) {
    EXPECT_EQ(grid().ClientWidth(), viewport()->width());
    EXPECT_EQ(grid().ClientHeight(), viewport()->height());
    EXPECT_EQ(view->ClientWidth(), viewport()->width());
    int col = -1;
    int row = -1;
    const QPoint p = Centre(3, 4);
    grid().MouseToCell(p.x(), p.y(), col, row);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 4);
    Click(p);
    EXPECT_EQ(grid().Col(), 3);
    EXPECT_EQ(grid().Row(), 4);
    // A client area that grows shows more rows.
    const int before = grid().VisibleRowCount();
    form->SetHeight(form->Height() + 100);
    EXPECT_EQ(grid().ClientHeight(), viewport()->height());
    EXPECT_GE(grid().VisibleRowCount(), before + 100 / 21);
}

TEST_F(GridViewTest, SelectCellSeesTheOldCellAndMayRefuseTheClick) {
    EventLog log;
    grid().OnSelectCell = [&](TObject*, int col, int row, bool& canSelect) {
        log.push_back("select " + std::to_string(grid().Col()) + "," +
                      std::to_string(grid().Row()) + " -> " + std::to_string(col) + "," +
                      std::to_string(row));
        canSelect = col != 5;
    };
    grid().OnClick = [&](TObject*) { log.push_back("click"); };
    grid().OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        log.push_back("down");
    };
    Click(Centre(2, 3));
    Click(Centre(5, 3));
    EXPECT_EQ(grid().Col(), 2);
    EXPECT_EQ(log, (EventLog{"select 1,1 -> 2,3", "down", "click", "select 2,3 -> 5,3", "down",
                             "click"}));
}

TEST_F(GridViewTest, RangeSelectionByDragAndShift) {
    Press(Centre(2, 2));
    DragTo(Centre(3, 4));
    DragTo(Centre(4, 5));
    Release(Centre(4, 5));
    EXPECT_EQ(grid().Selection(), (TGridRect{2, 2, 4, 5}));
    Click(Centre(1, 1), Qt::ShiftModifier);
    EXPECT_EQ(grid().Selection(), (TGridRect{1, 1, 2, 2}));
    Click(Centre(3, 3));
    EXPECT_EQ(grid().Selection(), (TGridRect{3, 3, 3, 3}));
    // Without range selection a drag only moves the current cell.
    grid().SetOptions(grid().Options() & ~goRangeSelect);
    Press(Centre(2, 2));
    DragTo(Centre(4, 4));
    Release(Centre(4, 4));
    EXPECT_EQ(grid().Selection(), (TGridRect{4, 4, 4, 4}));
}

TEST_F(GridViewTest, DraggingAFixedRowCellMovesTheColumnInTheModel) {
    grid().SetColWidth(2, 90);
    const QPoint from = Centre(2, 0);
    const QPoint to = Centre(4, 0);
    // Without the option nothing moves.
    Press(from);
    DragTo(to);
    Release(to);
    EXPECT_EQ(grid().Cell(2, 7), "2,7");
    grid().SetOptions(grid().Options() | goColMoving);
    Press(from);
    DragTo(to);
    Release(to);
    EXPECT_EQ(grid().Cell(4, 7), "2,7");
    EXPECT_EQ(grid().Cell(2, 7), "3,7");
    EXPECT_EQ(grid().ColWidths(4), 90);
    EXPECT_EQ(grid().ColWidths(2), 60);
}

TEST_F(GridViewTest, DraggingAColumnEdgeInTheFixedRowsSizesIt) {
    grid().SetOptions(grid().Options() | goColSizing);
    const TRect cell = grid().CellRect(2, 0);
    const QPoint edge(cell.Right, cell.Top + 5);
    Press(edge);
    DragTo(edge + QPoint(25, 0));
    Release(edge + QPoint(25, 0));
    EXPECT_EQ(grid().ColWidths(2), 85);
    EXPECT_EQ(grid().Cell(2, 5), "2,5");  // sizing is no move
    // Below the fixed rows an edge is just a cell.
    const QPoint lower(grid().CellRect(3, 3).Right, Centre(3, 3).y());
    Press(lower);
    DragTo(lower + QPoint(20, 0));
    Release(lower + QPoint(20, 0));
    EXPECT_EQ(grid().ColWidths(3), 60);
}

TEST_F(GridViewTest, EditingSwitchedOnAtRunTime) {
    EventLog log;
    grid().OnSetEditText = [&](TObject*, int col, int row, const std::string& value) {
        log.push_back("set " + std::to_string(col) + "," + std::to_string(row) + " " + value +
                      " cell " + grid().Cell(col, row));
    };
    grid().OnKeyPress = [&](TObject*, char16_t& key) {
        log.push_back("press " + std::to_string(static_cast<int>(key)));
    };
    Click(Centre(2, 3));
    QWidget* area = view->Widget();
    QTest::keyClick(area, Qt::Key_F2);
    EXPECT_EQ(view->Editor(), nullptr);  // not editable yet
    QTest::keyClick(area, Qt::Key_X);
    EXPECT_EQ(view->Editor(), nullptr);
    log.clear();

    grid().SetOptions(grid().Options() | goEditing);
    // F2 opens the editor on the cell's text; Enter commits and still reaches OnKeyPress.
    QTest::keyClick(area, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(view->Editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "2,3");
    EXPECT_TRUE(grid().EditorMode());
    QTest::keyClicks(editor, "!");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(view->Editor(), nullptr);
    EXPECT_FALSE(grid().EditorMode());
    EXPECT_EQ(grid().Cell(2, 3), "2,3!");
    EXPECT_EQ(log, (EventLog{"press 33", "set 2,3 2,3! cell 2,3!", "press 13"}));
    log.clear();

    // A typed character opens the editor with that character; Esc restores the text.
    QTest::keyClick(area, Qt::Key_Q);
    editor = qobject_cast<QLineEdit*>(view->Editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "q");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(view->Editor(), nullptr);
    EXPECT_EQ(grid().Cell(2, 3), "2,3!");
    EXPECT_EQ(log, (EventLog{"press 113", "press 27"}));

    // EditorMode by code opens it with all its text selected.
    grid().SetEditorMode(true);
    editor = qobject_cast<QLineEdit*>(view->Editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), "2,3!");
    grid().SetEditorMode(false);
    EXPECT_EQ(view->Editor(), nullptr);
}

TEST_F(GridViewTest, AnOpenEditorShowsWhatCodeWritesIntoItsCell) {
    EventLog log;
    grid().OnSetEditText = [&](TObject*, int col, int row, const std::string& value) {
        log.push_back("set " + std::to_string(col) + "," + std::to_string(row) + " " + value);
    };
    grid().SetOptions(grid().Options() | goEditing);
    Click(Centre(2, 3));
    grid().SetEditorMode(true);
    auto* editor = qobject_cast<QLineEdit*>(view->Editor());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "typed");

    // Another cell changing leaves the typing alone; the edited cell's change replaces it.
    grid().SetCell(2, 4, "below");
    EXPECT_EQ(editor->text().toStdString(), "typed");
    grid().SetCell(2, 3, "undone");
    EXPECT_EQ(view->Editor(), editor);
    EXPECT_EQ(editor->text().toStdString(), "undone");
    EXPECT_EQ(editor->selectedText().toStdString(), "undone");
    // So is a whole row written at once, and a change while the cell is scrolled away.
    grid().SetRowCells(3, std::vector<std::string>{"a", "b", "row"});
    EXPECT_EQ(editor->text().toStdString(), "row");
    grid().SetTopRow(100);
    grid().SetCell(2, 3, "far");
    EXPECT_EQ(editor->text().toStdString(), "far");
    grid().SetTopRow(1);

    // Enter now writes nothing: the editor holds what the cell holds.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid().Cell(2, 3), "far");
    EXPECT_TRUE(log.empty());

    // Code moving the current cell ends the edit there, as a move by key does.
    grid().SetEditorMode(true);
    editor = qobject_cast<QLineEdit*>(view->Editor());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "moved");
    grid().SetRow(5);
    EXPECT_EQ(view->Editor(), nullptr);
    EXPECT_EQ(grid().Cell(2, 3), "moved");
    EXPECT_EQ(log, (EventLog{"set 2,3 moved"}));
    log.clear();

    // The edited row going away closes the editor without writing anywhere.
    grid().SetEditorMode(true);
    QTest::keyClicks(view->Editor(), "lost");
    ASSERT_NE(view->Editor(), nullptr);
    grid().SetRowCount(3);
    EXPECT_EQ(view->Editor(), nullptr);
    EXPECT_FALSE(grid().EditorMode());
    EXPECT_TRUE(log.empty());
}

TEST_F(GridViewTest, OwnerDrawingReachesVisibleCellsOnlyAndStaysInsideEach) {
    std::set<std::pair<int, int>> drawn;
    int draws = 0;
    grid().OnDrawCell = [&](TObject* sender, int col, int row, TRect rect, TGridDrawState state) {
        EXPECT_EQ(sender, &grid());
        EXPECT_EQ(rect, (TRect{rect.Left, rect.Top, rect.Left + grid().ColWidths(col),
                               rect.Top + grid().DefaultRowHeight()}));
        EXPECT_EQ((state & gdFixed) != 0, col == 0 || row == 0);
        drawn.insert({col, row});
        ++draws;
        if (col == 2 && row == 3) {
            // Far beyond the cell: only the cell may show it.
            TCanvas& canvas = *grid().Canvas();
            canvas.Brush.Color = clRed;
            canvas.FillRect(
                TRect{rect.Left - 40, rect.Top - 40, rect.Right + 40, rect.Bottom + 40});
        }
    };
    grid().SetTopRow(50);
    const QImage image = Render();
    std::set<std::pair<int, int>> visible;
    for (int r = 0; r < grid().RowCount(); ++r)
        for (int c = 0; c < grid().ColCount(); ++c)
            if (grid().CellRect(c, r).Width() > 0)
                visible.insert({c, r});
    EXPECT_EQ(drawn, visible);
    EXPECT_EQ(draws, static_cast<int>(visible.size()));
    EXPECT_TRUE(drawn.count({0, 0}));  // fixed row and column kept when scrolled
    EXPECT_TRUE(drawn.count({3, 50}));
    EXPECT_FALSE(drawn.count({3, 49}));

    // Cell (2, 3) is scrolled away; bring it in and probe around it.
    drawn.clear();
    grid().SetTopRow(1);
    const QImage second = Render();
    const TRect cell = grid().CellRect(2, 3);
    EXPECT_EQ(FromQRgb(second.pixel(cell.Left + 1, cell.Top + 1)), clRed);
    EXPECT_EQ(FromQRgb(second.pixel(cell.Right - 1, cell.Bottom - 1)), clRed);
    for (const QPoint outside :
         {QPoint(cell.Left - 2, cell.Top + 5), QPoint(cell.Right + 2, cell.Top + 5),
          QPoint(cell.Left + 5, cell.Top - 2), QPoint(cell.Left + 5, cell.Bottom + 2)})
        EXPECT_NE(FromQRgb(second.pixel(outside)), clRed) << outside.x() << "," << outside.y();
}

TEST_F(GridViewTest, FixedRowsStayWhenScrolled) {
    grid().SetTopRow(120);
    int col = -1;
    int row = -1;
    grid().MouseToCell(Centre(2, 0).x(), 5, col, row);
    EXPECT_EQ(row, 0);
    grid().MouseToCell(Centre(2, 0).x(), grid().CellRect(2, 120).Top + 5, col, row);
    EXPECT_EQ(row, 120);
    // Fixed cells paint in the fixed colour, the scrolled ones in the window colour.
    const QImage image = Render();
    const TRect fixed = grid().CellRect(2, 0);
    const TRect scrolled = grid().CellRect(2, 120);
    const TColor fixedColour = FromQRgb(image.pixel(fixed.Right - 2, fixed.Bottom - 2));
    const TColor cellColour = FromQRgb(image.pixel(scrolled.Right - 2, scrolled.Bottom - 2));
    EXPECT_NE(fixedColour, cellColour);
    EXPECT_EQ(cellColour, clWhite);
    // The wheel scrolls by rows unless the grid's handler takes it.
    bool take = false;
    grid().OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& handled) { handled = take; };
    const int top = grid().TopRow();
    QWheelEvent wheel(QPointF(50, 50), viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport(), &wheel);
    EXPECT_GT(grid().TopRow(), top);
    take = true;
    const int after = grid().TopRow();
    QCoreApplication::sendEvent(viewport(), &wheel);
    EXPECT_EQ(grid().TopRow(), after);
}

TEST_F(GridViewTest, FixedRowErrorFromAHandlerIsShownAndTheGridStays) {
    TestUi().Expect(UiKind::Exception, "Fixed row count must be less than row count");
    grid().OnClick = [&](TObject*) { grid().SetFixedRows(grid().RowCount()); };
    Click(Centre(2, 3));
    TestUi().VerifyAndReset();
    EXPECT_EQ(grid().FixedRows(), 1);
    EXPECT_EQ(grid().Row(), 3);
}

TEST_F(GridViewTest, AHintChangedUnderTheRestingMouseShowsAtOnce) {
    grid().SetShowHint(true);
    grid().OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
        int col = -1;
        int row = -1;
        grid().MouseToCell(x, y, col, row);
        grid().SetHint(grid().Cell(col, row) + " (Col: " + std::to_string(col + 1) + ")");
    };
    const QPoint p = Centre(2, 3);
    SendMouse(viewport(), QEvent::MouseMove, p.x(), p.y(), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(QToolTip::text(), "2,3 (Col: 3)");
    grid().SetHint("changed by code");
    EXPECT_EQ(QToolTip::text(), "changed by code");
}

// The grid reads keys from its own widgets and through the form's key dispatch; each key
// must reach the grid's handlers and moves exactly once, after the menu shortcuts and the
// form's KeyPreview handlers, which can take it first.
TEST_F(GridViewTest, KeysPassTheFormsDispatchOnceInItsOrder) {
    EventLog log;
    auto* menu = new TMainMenu(form);
    auto* popup = new TPopupMenu(form);
    const std::pair<TMenuItem*, std::pair<const char*, TShortCut>> items[] = {
        {menu->Items(), {"Reload", ShortCut(VK_F1 + 4, 0)}},
        {menu->Items(), {"Exit", ShortCut(VK_ESCAPE, 0)}},
        {popup->Items(), {"Copy", ShortCut('C', ssCtrl)}},
    };
    for (const auto& [parent, item] : items) {
        auto* made = new TMenuItem(form);
        made->SetCaption(item.first);
        made->SetShortCut(item.second);
        made->OnClick = [&log, name = std::string(item.first)](TObject*) { log.push_back(name); };
        parent->Add(made);
    }
    form->SetMenu(menu);
    view->SetPopupMenu(popup);
    bool swallowByForm = false;
    bool swallowByGrid = false;
    form->SetKeyPreview(true);
    form->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) {
        log.push_back("form " + std::to_string(key));
        if (swallowByForm)
            key = 0;
    };
    grid().OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) {
        log.push_back("grid " + std::to_string(key));
        if (swallowByGrid)
            key = 0;
    };
    grid().OnKeyPress = [&](TObject*, char16_t& key) {
        log.push_back("press " + std::to_string(static_cast<int>(key)));
    };
    Click(Centre(2, 3));
    QWidget* area = view->Widget();
    // Keys go where the window system sends them: the open editor, else the grid.
    auto step = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        log.clear();
        QTest::keyClick(view->Editor() ? view->Editor() : area, key, modifiers);
        return log;
    };

    // Shortcuts first: neither the form nor the grid sees them.
    EXPECT_EQ(step(Qt::Key_F5), (EventLog{"Reload"}));
    // Ctrl itself is a key of its own (17), which the form and the grid see.
    EXPECT_EQ(step(Qt::Key_C, Qt::ControlModifier), (EventLog{"form 17", "grid 17", "Copy"}));
    EXPECT_EQ(step(Qt::Key_Escape), (EventLog{"Exit"}));

    EXPECT_EQ(step(Qt::Key_Down), (EventLog{"form 40", "grid 40"}));
    EXPECT_EQ(grid().Row(), 4);

    // Key 0 from the form's preview or the grid's own handler stops the key; the next key
    // is handled as usual, once.
    swallowByForm = true;
    EXPECT_EQ(step(Qt::Key_Down), (EventLog{"form 40"}));
    swallowByForm = false;
    swallowByGrid = true;
    EXPECT_EQ(step(Qt::Key_Down), (EventLog{"form 40", "grid 40"}));
    EXPECT_EQ(grid().Row(), 4);
    swallowByGrid = false;
    EXPECT_EQ(step(Qt::Key_Down), (EventLog{"form 40", "grid 40"}));
    EXPECT_EQ(grid().Row(), 5);

    // A typed character opens the editor holding it once; the open editor takes Esc from
    // the menu, and Esc still reaches OnKeyPress.
    grid().SetOptions(grid().Options() | goEditing);
    EXPECT_EQ(step(Qt::Key_Q), (EventLog{"form 81", "grid 81", "press 113"}));
    auto* editor = qobject_cast<QLineEdit*>(view->Editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "q");
    EXPECT_EQ(step(Qt::Key_W), (EventLog{"form 87", "grid 87", "press 119"}));
    EXPECT_EQ(editor->text(), "qw");
    EXPECT_EQ(step(Qt::Key_Escape), (EventLog{"form 27", "grid 27", "press 27"}));
    EXPECT_EQ(view->Editor(), nullptr);
    EXPECT_EQ(grid().Cell(2, 5), "2,5");
    EXPECT_EQ(step(Qt::Key_Escape), (EventLog{"Exit"}));
}

TEST(GridViewModel, AViewOfADeletedGridStaysSafe) {
    auto grid = std::make_unique<TStringGrid>();
    grid->SetRowCount(10);
    TStringGridView view(nullptr, grid.get());
    view.SetBounds(0, 0, 200, 100);
    EXPECT_EQ(view.Grid(), grid.get());
    grid.reset();
    EXPECT_EQ(view.Grid(), nullptr);
    QImage image(200, 100, QImage::Format_RGB32);
    view.Widget()->render(&image);
    SendMouse(view.ClientWidget(), QEvent::MouseButtonPress, 10, 10, Qt::LeftButton,
              Qt::LeftButton);
    QTest::keyClick(view.Widget(), Qt::Key_Down);

    // A view with its own grid deletes it; the grid's end reaches no view that is gone.
    auto own = std::make_unique<TStringGridView>(nullptr);
    own->Grid()->SetCell(1, 1, "x");
    own.reset();
}

}  // namespace
