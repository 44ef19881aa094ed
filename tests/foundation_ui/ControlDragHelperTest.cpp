/*
 * Tests ControlDragHelper, which moves a control with the mouse and resizes it around the mouse
 * point. Most tests call MouseDown, MouseMove, MouseUp and Zoom directly with points in the
 * control's own coordinates. The Attach tests instead send Qt mouse events to the control's
 * widget. A press records the start point. Each move then shifts the control by the offset from
 * that point, so the pressed point stays under the mouse. A release can pull the control back
 * inside its parent. Each Dragged gives a test its own parent, control and helper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FormsTestSupport.h"
#include "foundation_ui/ControlDragHelper.h"
#include "platform/forms/TImageView.h"
#include "platform/graphics/TImage.h"

namespace {

// A 400 x 300 parent holding a 100 x 50 control at (50, 60).
struct Dragged {
    // Declared first, so the parent is built before the control that is placed in it, and
    // destroyed after the helper that points at that control.
    TestBox parent{nullptr};
    TestBox* control;
    ControlDragHelper drag;
    Dragged() {
        parent.SetBounds(0, 0, 400, 300);
        // The control's rectangle starts as {50, 60, 150, 110}, and the expected rectangles in the
        // tests below are counted from it.
        control = new TestBox(&parent, &parent);
        control->SetBounds(50, 60, 100, 50);
        drag.Control = control;
    }
};

}  // namespace

TEST(ControlDragHelper, StartsIdleWithPositionsAtZero) {
    ControlDragHelper drag;
    EXPECT_TRUE(drag.RequireCtrl);
    EXPECT_TRUE(drag.KeepInside);
    EXPECT_EQ(drag.Control, nullptr);
    EXPECT_FALSE(drag.Dragging);
    EXPECT_EQ(drag.LastX, 0);
    EXPECT_EQ(drag.LastY, 0);
    EXPECT_EQ(drag.StartX, 0);
    EXPECT_EQ(drag.StartY, 0);
    // With no Control set, Zoom must return without touching anything.
    drag.Zoom(2.0f);                                           // no control: nothing
    EXPECT_TRUE(drag.MouseUp(nullptr, mbLeft, ssCtrl, 0, 0));  // no drag ended
}

TEST(ControlDragHelper, RequireCtrlIgnoresAPlainDrag) {
    Dragged d;
    // RequireCtrl is on and no Ctrl is held, so the press starts no drag and MouseDown returns
    // true.
    EXPECT_TRUE(d.drag.MouseDown(nullptr, mbLeft, 0, 10, 10));
    EXPECT_FALSE(d.drag.Dragging);
    d.drag.MouseMove(nullptr, ssLeft, 40, 30);
    EXPECT_EQ(d.drag.LastX, 40);  // the position is kept whatever happens
    EXPECT_EQ(d.drag.LastY, 30);
    EXPECT_EQ(d.control->BoundsRect(), (TRect{50, 60, 150, 110}));
    EXPECT_TRUE(d.drag.MouseUp(nullptr, mbLeft, 0, 40, 30));

    // With Ctrl the same drag moves the control so that the point pressed stays under the
    // mouse: a move reported at the pressed point again moves nothing further.
    EXPECT_FALSE(d.drag.MouseDown(nullptr, mbRight, ssCtrl, 10, 10));
    // The offset from (10, 10) is (30, 20), so the control moves from (50, 60) to (80, 80).
    d.drag.MouseMove(nullptr, ssCtrl, 40, 30);
    EXPECT_EQ(d.control->BoundsRect(), (TRect{80, 80, 180, 130}));
    // The control has moved with the mouse, so the old (40, 30) is now (10, 10) inside it, and the
    // offset from the press is zero.
    d.drag.MouseMove(nullptr, ssCtrl, 10, 10);
    EXPECT_EQ(d.control->BoundsRect(), (TRect{80, 80, 180, 130}));
    // Ctrl let go during the drag: the moves stop.
    d.drag.MouseMove(nullptr, 0, 60, 60);
    EXPECT_EQ(d.control->BoundsRect(), (TRect{80, 80, 180, 130}));
}

TEST(ControlDragHelper, ReleasePutsTheControlBackInside) {
    struct Case {
        const char* name;
        bool keepInside;
        TRect start;
        TPoint moveTo;  // from a press at (10, 10)
        TRect expected;
        bool result;
    };
    // Each press is at (10, 10). For "out past the right and bottom", the move adds (390, 290),
    // giving (440, 350). The right edge 540 is past 400, so left becomes 300, and the bottom edge
    // 400 is past 300, so top becomes 250. A control wider than its parent is lined up on the
    // right edge (left -100), not on the left edge.
    const Case cases[] = {
        {"half out past the left edge",
         true,
         {50, 60, 150, 110},
         {-90, 10},
         {0, 60, 100, 110},
         false},
        {"out past the top", true, {50, 60, 150, 110}, {10, -100}, {50, 0, 150, 50}, false},
        {"out past the right and bottom",
         true,
         {50, 60, 150, 110},
         {400, 300},
         {300, 250, 400, 300},
         false},
        {"wider than the parent", true, {0, 0, 500, 50}, {20, 10}, {-100, 0, 400, 50}, false},
        {"inside already", true, {50, 60, 150, 110}, {20, 20}, {60, 70, 160, 120}, false},
        {"not kept inside", false, {50, 60, 150, 110}, {-90, 10}, {-50, 60, 50, 110}, true},
    };
    for (const Case& c : cases) {
        Dragged d;
        d.control->SetBounds(c.start.Left, c.start.Top, c.start.Width(), c.start.Height());
        d.drag.RequireCtrl = false;
        d.drag.KeepInside = c.keepInside;
        ASSERT_FALSE(d.drag.MouseDown(nullptr, mbLeft, ssLeft, 10, 10)) << c.name;
        d.drag.MouseMove(nullptr, ssLeft, c.moveTo.x, c.moveTo.y);
        // With KeepInside on, MouseUp returns false after a drag. Without it, MouseUp returns
        // true.
        EXPECT_EQ(d.drag.MouseUp(nullptr, mbLeft, 0, c.moveTo.x, c.moveTo.y), c.result) << c.name;
        EXPECT_EQ(d.control->BoundsRect(), c.expected) << c.name;
        EXPECT_FALSE(d.drag.Dragging) << c.name;
    }
}

TEST(ControlDragHelper, ZoomKeepsThePointUnderTheMouse) {
    Dragged d;
    // Truncation: 1.2 then 0.8 does not come back.
    d.control->SetBounds(0, 0, 100, 100);
    d.drag.Zoom(1.2f);
    EXPECT_EQ(d.control->Width(), 120);
    // Sizes are whole pixels: 120 × 0.8 gives 96, not the 100 the control started at.
    d.drag.Zoom(0.8f);
    EXPECT_EQ(d.control->Width(), 96);
    EXPECT_EQ(d.control->Height(), 96);

    // 200 wide at left 10, mouse at x = 50: doubled, the anchor moves to 100.
    d.control->SetBounds(10, 20, 200, 100);
    d.drag.MouseMove(nullptr, 0, 50, 30);
    // The point at x = 50 inside the control becomes x = 100 after doubling. Left is 10 + 50 − 100
    // = −40, and top is 20 + 30 − 60 = −10. The size becomes 400 × 200, and LastX and LastY follow
    // the point to (100, 60).
    d.drag.Zoom(2.0f);
    EXPECT_EQ(d.control->BoundsRect(), (TRect{-40, -10, 360, 190}));
    EXPECT_EQ(d.drag.LastX, 100);
    EXPECT_EQ(d.drag.LastY, 60);
}

TEST(ControlDragHelper, ZoomWithoutASizeOrAUsableFactorDoesNothing) {
    Dragged d;
    d.drag.MouseMove(nullptr, 0, 5, 5);
    // One rectangle has no width and the other has no height. Zoom leaves both alone and does not
    // move LastX.
    for (const TRect bounds : {TRect{10, 10, 10, 60}, TRect{10, 10, 60, 10}}) {
        d.control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        d.drag.Zoom(2.0f);
        EXPECT_EQ(d.control->BoundsRect(), bounds);
        EXPECT_EQ(d.drag.LastX, 5);
    }
    d.control->SetBounds(10, 10, 50, 50);
    // Zero, negative, NaN, infinite and very large factors all leave the 50 × 50 control as it
    // was.
    for (float factor : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(), 1e30f}) {
        d.drag.Zoom(factor);
        EXPECT_EQ(d.control->BoundsRect(), (TRect{10, 10, 60, 60})) << factor;
    }
}

TEST(ControlDragHelper, PositionsAreHeldToSixteenBits) {
    Dragged d;
    // Positions are clamped into the signed 16-bit range, −32768 to 32767.
    d.drag.MouseMove(nullptr, 0, 40000, -40000);
    EXPECT_EQ(d.drag.LastX, 32767);
    EXPECT_EQ(d.drag.LastY, -32768);
    d.drag.MouseDown(nullptr, mbLeft, ssCtrl, -70000, 70000);
    EXPECT_EQ(d.drag.StartX, -32768);
    EXPECT_EQ(d.drag.StartY, 32767);
}

TEST(ControlDragHelper, ZoomStretchesAnImageViewsPicture) {
    TestBox parent(nullptr);
    auto* view = new TImageView(&parent);
    view->SetParent(&parent);
    TImage* image = view->Image();
    // Only the image's size is set here: zooming the view scales its picture, 40 × 30 by 1.5 to 60
    // × 45, and turns Stretch on.
    image->SetBounds(0, 0, 40, 30);
    ControlDragHelper drag;
    drag.Control = view;
    drag.Zoom(1.5f);
    EXPECT_TRUE(image->Stretch);
    EXPECT_EQ(image->Width, 60);
    EXPECT_EQ(image->Height, 45);
}

TEST(ControlDragHelper, AttachedImageViewFollowsARealMouseDrag) {
    TestBox parent(nullptr);
    parent.SetBounds(0, 0, 400, 300);
    auto* view = new TImageView(&parent);
    view->SetParent(&parent);
    TImage* image = view->Image();
    image->SetBounds(50, 60, 100, 80);
    int oldHandler = 0;
    image->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++oldHandler; };

    ControlDragHelper drag;
    // With both flags false, a plain left press with no Ctrl starts a drag.
    drag.Attach(view, false, false);
    EXPECT_EQ(drag.Control, view);
    QWidget* w = view->Widget();
    SendMouse(w, QEvent::MouseButtonPress, 10, 10, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(drag.Dragging);
    // The offset (20, 15) moves the view from (50, 60) to (70, 75). It keeps the image's 100 × 80
    // size, and the image and the Qt widget follow it.
    SendMouse(w, QEvent::MouseMove, 30, 25, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(view->BoundsRect(), (TRect{70, 75, 170, 155}));
    EXPECT_EQ(image->Left, 70);
    EXPECT_EQ(image->Top, 75);
    EXPECT_EQ(w->pos(), QPoint(70, 75));
    // The mouse stayed on the pressed point of the moved view.
    SendMouse(w, QEvent::MouseMove, 10, 10, Qt::NoButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, 10, 10, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(view->BoundsRect(), (TRect{70, 75, 170, 155}));
    EXPECT_FALSE(drag.Dragging);
    // Attach replaced the image's OnMouseDown, so the handler set earlier is never called.
    EXPECT_EQ(oldHandler, 0);
    EXPECT_EQ(drag.LastX, 10);
}

TEST(ControlDragHelper, AttachTakesAPlainControlsMouseEvents) {
    Dragged d;
    d.control->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { FAIL(); };
    // Attach clears a Dragging flag that was left on.
    d.drag.Dragging = true;
    d.drag.Attach(d.control, true, true);
    EXPECT_FALSE(d.drag.Dragging);
    QWidget* w = d.control->Widget();
    SendMouse(w, QEvent::MouseButtonPress, 10, 10, Qt::LeftButton, Qt::LeftButton,
              Qt::ControlModifier);
    // With Ctrl held, the offset of −110 would take left to −60. Keeping the control inside brings
    // it back to 0.
    SendMouse(w, QEvent::MouseMove, -100, 10, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    SendMouse(w, QEvent::MouseButtonRelease, -100, 10, Qt::LeftButton, Qt::NoButton,
              Qt::ControlModifier);
    EXPECT_EQ(d.control->Left(), 0);
}
