/*
 * Tests for the control layer of the forms library, each building controls in code and checking
 * the results through their public calls and the Qt widgets behind them. Ownership and parenting
 * are separate links: owners free what they own, parents free their children, and either deletion
 * removes the control from the other's lists. Alignment is checked as a docking pass over the
 * parent's area, held back with DisableAlign while controls are added and run again on resizes and
 * visibility changes. Mouse, click and splitter checks drive real Qt events through SendMouse. The
 * guard tests check that handler exceptions, and handlers deleting their own sender, leave the
 * program running.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTextDocument>
#include <stdexcept>
#include <string>

#include "FormsTestSupport.h"
#include "ScriptedUi.h"
#include "platform/forms/TGroupBox.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TSplitter.h"

namespace {

// Owner and parent differ for b, so the two counts separate the lists: the owner owns a, b and c
// (3 components) but is the parent of only a and c (2 controls).
TEST(Component, OwnerDeletesOwnedAndDeletedOnesLeaveTheirLists) {
    auto* owner = new TestBox(nullptr);
    auto* a = new TestBox(owner, owner);
    auto* b = new TestBox(owner, a);  // owned by `owner`, parented to `a`
    auto* c = new TestBox(owner, owner);
    EXPECT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->ControlCount(), 2);
    QPointer<QWidget> bWidget = b->Widget();

    // Deleting c removes it from both of the owner's lists at once.
    delete c;
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->ControlCount(), 1);

    // A parent deletes its children whoever owns them; they leave their owner's list.
    delete a;
    // Both counts reach zero because deleting a also deleted b, its child, and b left the owner's
    // component list as it went.
    EXPECT_EQ(owner->ComponentCount(), 0);
    EXPECT_EQ(owner->ControlCount(), 0);
    // The guarded pointer confirms that b's Qt widget went as well, not just the wrapper.
    EXPECT_TRUE(bWidget.isNull());
    delete owner;
}

// The control must drop its link when the menu is deleted elsewhere, or PopupMenu would return a
// dangling pointer.
TEST(Component, PopupMenuLinkIsClearedWhenTheMenuGoes) {
    TestBox box(nullptr);
    auto* menu = new TPopupMenu(nullptr);
    box.SetPopupMenu(menu);
    delete menu;
    EXPECT_EQ(box.PopupMenu(), nullptr);
}

// Hints show cells and file names: a tip whose text looks like markup shows that text as it
// stands, and any other tip is handed to Qt unchanged.
TEST(Control, TipsShowTagsAsText) {
    // The plain hint is passed through as it is; the two markup-like hints must come back
    // unchanged when the tooltip is rendered as rich text, so they must reach Qt escaped.
    auto* box = new TestBox(nullptr);
    box->SetShowHint(true);
    box->SetHint("depth (m)");
    EXPECT_EQ(box->Widget()->toolTip(), "depth (m)");
    // The second hint also checks that the run of spaces and the newline survive the rendering.
    for (const std::string hint : {"<b>BOLD report.csv", "<img src=z>  x\nline 2"}) {
        SCOPED_TRACE(hint);
        box->SetHint(hint);
        QTextDocument shown;
        // Rendering the tooltip as HTML and reading back its plain text gives what the user would
        // see.
        shown.setHtml(box->Widget()->toolTip());
        EXPECT_EQ(shown.toPlainText().toStdString(), hint);
    }
    delete box;
}

// c starts under other and moves to parent, so other's list ends empty and parent's list is a, b,
// c before BringToFront.
TEST(Control, ChildOrderFollowsParentingAndBringToFront) {
    TestBox parent(nullptr);
    TestBox other(nullptr);
    auto* a = new TestBox(&parent, &parent);
    auto* b = new TestBox(&parent, &parent);
    auto* c = new TestBox(&parent, &other);
    c->SetParent(&parent);  // re-parenting appends
    ASSERT_EQ(parent.ControlCount(), 3);
    EXPECT_EQ(other.ControlCount(), 0);
    // BringToFront moves a to the end of the list, the top of the stacking order, giving b, c, a.
    a->BringToFront();
    EXPECT_EQ(parent.Controls(0), b);
    EXPECT_EQ(parent.Controls(1), c);
    EXPECT_EQ(parent.Controls(2), a);
    // Re-parenting also moves the Qt widget into the parent's client widget, not just the list
    // entry.
    EXPECT_EQ(c->Widget()->parentWidget(), parent.ClientWidget());
    // Controls checks its index: 3 is past the last of three children and throws
    // std::out_of_range.
    EXPECT_THROW(parent.Controls(3), std::out_of_range);
}

// One expected result per docked control, compared after the alignment pass.
struct AlignCase {
    const char* name;
    TAlign align;
    TRect bounds;  // as placed in a 200 x 100 parent after the rest
};

TEST(Control, AlignDocksTopBottomLeftRightClientByPositionThenOrder) {
    TestBox parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    parent.DisableAlign();  // as a form builds its controls: placed once all are there
    // Each control is placed before its Align is set, so the docking pass sees the position it was
    // created with; only top2's top of 50 differs from the rest.
    auto make = [&](TAlign align, int left, int top, int w, int h) {
        auto* c = new TestBox(&parent, &parent);
        c->SetBounds(left, top, w, h);
        c->SetAlign(align);
        return c;
    };
    // Created out of position order: the lower top-aligned one is made first.
    TestBox* top2 = make(alTop, 0, 50, 10, 20);
    TestBox* top1 = make(alTop, 0, 0, 10, 10);
    TestBox* client = make(alClient, 0, 0, 5, 5);
    TestBox* right = make(alRight, 0, 0, 30, 10);
    TestBox* bottom = make(alBottom, 0, 0, 10, 15);
    TestBox* left = make(alLeft, 0, 0, 25, 10);
    TestBox* hidden = make(alLeft, 0, 0, 40, 10);
    hidden->Hide();  // takes no room
    // EnableAlign runs the single docking pass over all seven children.
    parent.EnableAlign();

    // Worked through the 200 x 100 parent, TRect read as left, top, right, bottom: top1 (height
    // 10) takes rows 0 to 10 and top2 (height 20) rows 10 to 30; bottom (height 15) takes 85 to
    // 100; left (width 25) and right (width 30) share the band 30 to 85 at 0 to 25 and 170 to 200;
    // client fills what is left, 25 to 170.
    const AlignCase expected[] = {
        {"top1", alTop, {0, 0, 200, 10}},        {"top2", alTop, {0, 10, 200, 30}},
        {"bottom", alBottom, {0, 85, 200, 100}}, {"left", alLeft, {0, 30, 25, 85}},
        {"right", alRight, {170, 30, 200, 85}},  {"client", alClient, {25, 30, 170, 85}},
    };
    // Listed in the same order as expected, so each row is checked against its own control.
    const TestBox* controls[] = {top1, top2, bottom, left, right, client};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(controls[i]->Align(), expected[i].align);
        EXPECT_EQ(controls[i]->BoundsRect(), expected[i].bounds);
    }

    // A constraint holds inside the docking; the parent's resize re-docks everything.
    left->SetConstraints(TSizeConstraints{0, 0, 0, 40});
    parent.SetBounds(0, 0, 300, 200);
    // Bottom keeps its height of 15 at the new bottom edge: 200 - 15 = 185.
    EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 185, 300, 200}));
    EXPECT_EQ(left->BoundsRect(), (TRect{0, 30, 25, 70}));
    // The client is not held to left's cap: it spans 25 to 270 (300 minus right's 30) by 30 to
    // 185.
    EXPECT_EQ(client->BoundsRect(), (TRect{25, 30, 270, 185}));

    // Showing the hidden control runs the docking again: it goes after left, which started at the
    // same position and was made earlier, taking 25 to 65 at its width of 40 and pushing the
    // client's left edge to 65.
    hidden->Show();
    EXPECT_EQ(hidden->BoundsRect(), (TRect{25, 30, 65, 185}));
    EXPECT_EQ(client->Left(), 65);
}

// The first SetBounds changes the size, so the client child is docked and gets its OnResize before
// the parent's handler runs, which already sees the child at width 50.
TEST(Control, OnResizeOnlyForRealSizeChangesAfterChildrenAreAligned) {
    TestBox parent(nullptr);
    auto* child = new TestBox(&parent, &parent);
    child->SetAlign(alClient);
    EventLog log;
    parent.OnResize = [&](TObject*) { log.push_back("parent " + std::to_string(child->Width())); };
    child->OnResize = [&](TObject*) { log.push_back("child"); };
    parent.SetBounds(0, 0, 50, 40);
    parent.SetBounds(5, 5, 50, 40);  // a move only
    // Setting the same bounds again changes nothing and fires no event.
    parent.SetBounds(5, 5, 50, 40);
    // One entry each: the move and the repeat produced none.
    EXPECT_EQ(log, (EventLog{"child", "parent 50"}));
}

TEST(Control, MouseEventsInClientCoordinatesWithCaptureAndButtonsHeld) {
    TestBox form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* box = new TestBox(&form, &form);
    // The box sits at 100,50 inside the form; its events arrive in the box's own coordinates.
    box->SetBounds(100, 50, 40, 30);
    form.Widget()->show();
    EventLog log;
    // Turns the shift state into letters in a fixed order so the log shows which modifiers and
    // held buttons each event carried.
    auto shiftText = [](TShiftState s) {
        std::string t;
        if (s.Contains(ssShift))
            t += "S";
        if (s.Contains(ssCtrl))
            t += "C";
        if (s.Contains(ssLeft))
            t += "L";
        if (s.Contains(ssRight))
            t += "R";
        if (s.Contains(ssDouble))
            t += "D";
        return t;
    };
    box->OnMouseDown = [&](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        EXPECT_EQ(s, box);
        // The button logs as a number: left is 0 and right is 1 in the expected results.
        log.push_back("down" + std::to_string(b) + shiftText(sh) + " " + std::to_string(x) + "," +
                      std::to_string(y));
    };
    box->OnMouseMove = [&](TObject*, TShiftState sh, int x, int y) {
        log.push_back("move" + shiftText(sh) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    box->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState sh, int x, int y) {
        log.push_back("up" + std::to_string(b) + shiftText(sh) + " " + std::to_string(x) + "," +
                      std::to_string(y));
    };
    box->OnClick = [&](TObject*) { log.push_back("click"); };
    box->OnDblClick = [&](TObject*) { log.push_back("dblclick"); };

    QWidget* w = box->Widget();
    // Shift and the left button come through as SL: the pressed button counts as held.
    SendMouse(w, QEvent::MouseButtonPress, 5, 6, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    // The captured mouse moves and is released outside: coordinates go outside too.
    SendMouse(w, QEvent::MouseMove, -20, 45, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    // The release at -20,45 is outside the 40 x 30 box, so no OnClick follows the up, and the up
    // carries no held buttons since none remain.
    SendMouse(w, QEvent::MouseButtonRelease, -20, 45, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(log, (EventLog{"down0SL 5,6", "moveCL -20,45", "up0 -20,45"}));  // no click

    log.clear();
    // A press and release inside the box give down, up and then click, in that order.
    SendMouse(w, QEvent::MouseButtonPress, 1, 1, Qt::LeftButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, 1, 1, Qt::LeftButton, Qt::NoButton);
    // The double-click event gives OnDblClick first and then a mouse-down with ssDouble set (the D
    // in down0LD); the release after it gives no second click.
    SendMouse(w, QEvent::MouseButtonDblClick, 1, 1, Qt::LeftButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, 1, 1, Qt::LeftButton, Qt::NoButton);
    // The right button logs as 1 and is held as R.
    SendMouse(w, QEvent::MouseButtonPress, 2, 3, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(log, (EventLog{"down0L 1,1", "up0 1,1", "click", "dblclick", "down0LD 1,1", "up0 1,1",
                             "down1R 2,3"}));
}

// Both throws are caught around the handler: the std::exception text becomes the dialog text, and
// a thrown int, which has no message, gives an empty text.
TEST(Guard, HandlerExceptionsGoToTheExceptionDialogAndTheWindowStays) {
    TestBox box(nullptr);
    box.OnClick = [](TObject*) { throw std::runtime_error("Invalid file name - x.grd"); };
    // Each expectation is queued before the Click that should meet it.
    TestUi().Expect(UiKind::Exception, "Invalid file name - x.grd");
    box.Click();
    box.OnClick = [](TObject*) { throw 42; };
    TestUi().Expect(UiKind::Exception, "");
    box.Click();
    // The scripted UI saw both dialogs in order, so the second Click still ran after the first
    // throw.
    EXPECT_EQ(TestUi().Texts(UiKind::Exception),
              (std::vector<std::string>{"Invalid file name - x.grd", ""}));
}

// The mouse-up handler deletes the box while its press and release are still being handled, so the
// click that would follow must not run.
TEST(Guard, AHandlerMayDeleteItsOwnSender) {
    TestBox form(nullptr);
    form.SetBounds(0, 0, 100, 100);
    form.Widget()->show();
    auto* box = new TestBox(&form, &form);
    box->SetBounds(0, 0, 50, 50);
    QPointer<QWidget> widget = box->Widget();
    bool after = false;
    box->OnMouseUp = [&](TObject* sender, TMouseButton, TShiftState, int, int) {
        delete static_cast<TestBox*>(sender);
    };
    box->OnClick = [&](TObject*) { after = true; };  // must not run on a deleted control
    SendMouse(widget, QEvent::MouseButtonPress, 5, 5, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, 5, 5, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(after);
    // The deleted box left the form's control list at once.
    EXPECT_EQ(form.ControlCount(), 0);
    // The widget itself goes once Qt has finished with the event.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
}

}  // namespace

namespace {

TEST(Control, SplitterResizesItsNeighbourWithinMinSizeAndConstraints) {
    TestBox parent(nullptr);
    parent.SetBounds(0, 0, 400, 200);
    parent.DisableAlign();
    auto* client = new TestBox(&parent, &parent);
    client->SetAlign(alClient);
    auto* panelRight = new TPanel(&parent);
    panelRight->SetParent(&parent);
    panelRight->SetBounds(215, 0, 185, 200);
    // The first value is the panel's minimum width of 185, which every drag step must keep.
    panelRight->SetConstraints(TSizeConstraints{185, 0, 0, 0});
    panelRight->SetAlign(alRight);
    auto* splitter = new TSplitter(&parent);
    splitter->SetParent(&parent);
    splitter->SetBounds(210, 0, 5, 200);
    splitter->SetAlign(alRight);
    parent.EnableAlign();
    // Laid out in the 400 x 200 parent: the panel is 185 wide at the right edge (215 to 400), the
    // splitter's 5 pixels sit just left of it (210 to 215), and the client gets 0 to 210.
    ASSERT_EQ(panelRight->BoundsRect(), (TRect{215, 0, 400, 200}));
    ASSERT_EQ(splitter->BoundsRect(), (TRect{210, 0, 215, 200}));
    ASSERT_EQ(client->BoundsRect(), (TRect{0, 0, 210, 200}));
    // Counts OnMoved calls, which come only when the drag ends.
    int moved = 0;
    splitter->OnMoved = [&](TObject*) { ++moved; };

    QWidget* w = splitter->Widget();
    // The start is kept as a screen point because the splitter widget moves during the drag, so a
    // fixed local point would no longer be the same mouse position.
    const QPoint start = w->mapToGlobal(QPoint(2, 50));
    // The mouse at a screen position; the splitter moves under it while dragged.
    auto at = [&](QEvent::Type type, int screenDx, Qt::MouseButton button,
                  Qt::MouseButtons buttons) {
        // Mapped back to the splitter's current local coordinates before every event.
        const QPoint local = w->mapFromGlobal(start + QPoint(screenDx, 0));
        SendMouse(w, type, local.x(), local.y(), button, buttons);
    };
    struct Step {
        const char* name;
        int dx;
        int panelWidth;
    };
    // Worked from the panel's 185: dx -50 gives 235; dx +100 would give 135 and is held at 185; dx
    // -1000 stops where the client is still 30 wide, since 400 - 5 - 365 = 30.
    const Step steps[] = {
        {"50 to the left widens the panel", -50, 235},
        {"right of the start: held at the panel's minimum width", 100, 185},
        {"far left: the client keeps MinSize", -1000, 365},
    };
    at(QEvent::MouseButtonPress, 0, Qt::LeftButton, Qt::LeftButton);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        at(QEvent::MouseMove, s.dx, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(panelRight->Width(), s.panelWidth);
        // Each step keeps the chain closed: panel on the right edge, splitter against the panel,
        // client up to the splitter.
        EXPECT_EQ(panelRight->Left() + panelRight->Width(), 400);
        EXPECT_EQ(splitter->Left() + splitter->Width(), panelRight->Left());
        EXPECT_EQ(client->Width(), splitter->Left());
    }
    // No OnMoved while still dragging.
    EXPECT_EQ(moved, 0);
    // The release at the far left fires OnMoved once and keeps the last position, with the client
    // at 30.
    at(QEvent::MouseButtonRelease, -1000, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(client->Width(), 30);
}

// The group box's AlignRect is the area inside its frame, below the caption, and an alClient child
// fills exactly that area instead of the whole box.
TEST(Control, GroupBoxDocksItsChildrenInsideTheFrame) {
    TGroupBox box(nullptr);
    box.SetCaption("Filter");
    box.SetBounds(0, 0, 200, 100);
    auto* inner = new TestBox(&box, &box);
    inner->SetAlign(alClient);
    const TRect area = box.AlignRect();
    EXPECT_GT(area.Top, 0);  // below the caption
    EXPECT_EQ(inner->BoundsRect(), area);
}

}  // namespace
