/*
 * Lets the user drag a splitter to resize the aligned control it is docked against. A left-button
 * press finds that neighbour, asks to be told if it is destroyed, and records the press point and
 * the neighbour's starting size. Each move with the left button held sets the neighbour's width or
 * height to the start size plus the distance dragged, clamped between its minimum and the room the
 * other aligned controls leave. Release ends the drag and fires OnMoved only if some move changed
 * the size. Notification forgets a neighbour destroyed mid-drag.
 */
#include "platform/forms/TSplitter.h"

#include <QWidget>
#include <algorithm>

#include "platform/forms/HandlerGuard.h"
#include "platform/forms/TWinControl.h"

namespace {
// The framework's splitter: 3 pixels wide, as tall as its parent lets it be.
constexpr int kDefaultThickness = 3;
constexpr int kDefaultLength = 100;
}  // namespace

// Starts left-aligned, so Horizontal() holds and a drag resizes widths, matching the horizontal
// split cursor; kDefaultLength only applies until alignment sizes the splitter.
TSplitter::TSplitter(TComponent* owner) : TControl(owner, new QWidget) {
    SetAlign(alLeft);
    SetBounds(0, 0, kDefaultThickness, kDefaultLength);
    SetClickOnMouseUp(false);
    SetCursor(crHSplit);
}

// The neighbour is a visible control with the same alignment whose facing edge is flush with the
// splitter. For alLeft, a panel at Left 0 with Width 120 is found for a splitter at Left 120. The
// first match in the parent's control order wins; there is none without a parent or for other
// alignments.
TControl* TSplitter::FindNeighbour() const {
    TWinControl* parent = Parent();
    if (!parent)
        return nullptr;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align())
            continue;
        switch (Align()) {
            case alLeft:
                if (c->Left() + c->Width() == Left())
                    return c;
                break;
            case alRight:
                if (c->Left() == Left() + Width())
                    return c;
                break;
            case alTop:
                if (c->Top() + c->Height() == Top())
                    return c;
                break;
            case alBottom:
                if (c->Top() == Top() + Height())
                    return c;
                break;
            default:
                break;
        }
    }
    return nullptr;
}

int TSplitter::MaxNeighbourSize() const {
    // Everything on this axis that is not the neighbour keeps its room; what is left,
    // less MinSize for the other side, may go to the neighbour.
    const TWinControl* parent = Parent();
    const TRect area = parent->AlignRect();
    // Starts from the whole align area along the drag axis, then subtracts every other visible
    // control aligned on that axis, the splitter itself included. Example: area 500 wide, splitter
    // 3, another left panel 100, leaving 397; less MinSize 30, the neighbour may grow to 367.
    int room = Horizontal() ? area.Width() : area.Height();
    for (int i = 0; i < parent->ControlCount(); ++i) {
        const TControl* c = parent->Controls(i);
        if (c == m_neighbour || !c->Visible())
            continue;
        if (Horizontal() && (c->Align() == alLeft || c->Align() == alRight))
            room -= c->Width();
        else if (!Horizontal() && (c->Align() == alTop || c->Align() == alBottom))
            room -= c->Height();
    }
    return room - m_minSize;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    EndDrag();
    // Any earlier drag is ended first, so its free notification is dropped before a new neighbour
    // is chosen.
    m_neighbour = FindNeighbour();
    if (m_neighbour)
        FreeNotification(m_neighbour);
    // Kept in screen coordinates because the splitter itself moves with the neighbour's edge as it
    // resizes, so client coordinates would drift during the drag.
    m_start = ClientToScreen(TPoint{x, y});
    m_startSize = m_neighbour ? (Horizontal() ? m_neighbour->Width() : m_neighbour->Height()) : 0;
    m_moved = false;
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
    TControl::MouseMove(shift, x, y);
    SetCursor(Horizontal() ? crHSplit : crVSplit);
    if (!m_neighbour || !shift.Contains(ssLeft))
        return;
    const TPoint at = ClientToScreen(TPoint{x, y});
    int delta = Horizontal() ? at.x - m_start.x : at.y - m_start.y;
    // For right and bottom splitters the neighbour lies past the splitter, so dragging toward it
    // shrinks it.
    if (Align() == alRight || Align() == alBottom)
        delta = -delta;
    const TSizeConstraints& limits = m_neighbour->Constraints();
    // The larger of MinSize and the neighbour's own minimum constraint.
    const int minimum = std::max(m_minSize, Horizontal() ? limits.MinWidth : limits.MinHeight);
    int maximum = MaxNeighbourSize();
    const int limit = Horizontal() ? limits.MaxWidth : limits.MaxHeight;
    // A maximum constraint of 0 means no limit.
    if (limit > 0)
        maximum = std::min(maximum, limit);
    // The maximum is applied first and the minimum last, so the minimum wins when there is less
    // room than it. Example: start 120, dragged 300, maximum 367 gives 367.
    const int size = std::max(std::min(m_startSize + delta, maximum), minimum);
    const int before = Horizontal() ? m_neighbour->Width() : m_neighbour->Height();
    // A size clamped to the current one neither resizes nor sets m_moved, so a drag that changes
    // nothing fires no OnMoved.
    if (size == before)
        return;
    if (Horizontal())
        m_neighbour->SetWidth(size);
    else
        m_neighbour->SetHeight(size);
    m_moved = true;
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Taken before the base handler, which may run user handlers that destroy the splitter; once
    // it has expired no member may be touched.
    const std::weak_ptr<const bool> alive = Alive();
    TControl::MouseUp(button, shift, x, y);
    if (alive.expired() || button != mbLeft)
        return;
    // Read before EndDrag clears it.
    const bool moved = m_moved;
    EndDrag();
    if (moved)
        FireEvent(OnMoved, this);
}

void TSplitter::EndDrag() {
    if (m_neighbour)
        RemoveFreeNotification(m_neighbour);
    m_neighbour = nullptr;
    m_moved = false;
}

void TSplitter::Notification(TComponent* component) {
    TControl::Notification(component);
    // The destroyed neighbour is dropped without RemoveFreeNotification; later moves of the same
    // drag then do nothing.
    if (component == m_neighbour) {
        m_neighbour = nullptr;
        m_moved = false;
    }
}
