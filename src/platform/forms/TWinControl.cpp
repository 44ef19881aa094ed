/*
 * Keeps a container control's child list, lays out its aligned children, and routes focus and key
 * events. InsertControl, RemoveControl and MoveToFront are reached from TControl and are where the
 * list changes; each calls Realign when the affected child is aligned. Realign is gated by a
 * nesting counter and a re-entry flag. Calls made while alignment is disabled or the control is
 * destroying only mark a pass as pending, which EnableAlign carries out when the count returns to
 * zero.
 */
#include "platform/forms/TWinControl.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/forms/HandlerGuard.h"

TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {}

TWinControl::~TWinControl() {
    BeginDestroy();
    // Alignment is held off while the children go, so a removal does not lay out the rest. The
    // loop below ends because deleting a child takes it out of m_controls.
    DisableAlign();
    // Children go with their parent, last first, whoever owns them.
    while (!m_controls.empty())
        delete m_controls.back();
}

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount())
        throw std::out_of_range("Control index out of bounds (" + std::to_string(index) + ")");
    return m_controls[static_cast<std::size_t>(index)];
}

void TWinControl::InsertControl(TControl* control) {
    // Only an aligned child starts a layout; an unaligned one keeps its bounds.
    m_controls.push_back(control);
    control->m_parent = this;
    if (control->Align() != alNone)
        Realign();
}

void TWinControl::RemoveControl(TControl* control) {
    // A control that is not a child is ignored. During destruction the realign is skipped, because
    // the remaining children are deleted too.
    const auto it = std::find(m_controls.begin(), m_controls.end(), control);
    if (it == m_controls.end())
        return;
    m_controls.erase(it);
    control->m_parent = nullptr;
    if (control->Align() != alNone && !Destroying())
        Realign();
}

void TWinControl::MoveToFront(TControl* control) {
    // Moves the child to the end of the list, which makes it last among aligned children with
    // equal keys.
    const auto it = std::find(m_controls.begin(), m_controls.end(), control);
    if (it == m_controls.end())
        return;
    m_controls.erase(it);
    m_controls.push_back(control);
    if (control->Align() != alNone)
        Realign();
}

void TWinControl::EnableAlign() {
    // Extra EnableAlign calls made with the count already at zero do nothing. A layout runs when
    // the count reaches zero and a Realign was asked for in between.
    if (m_alignDisabled > 0 && --m_alignDisabled == 0 && m_alignPending)
        Realign();
}

void TWinControl::Realign() {
    if (m_alignDisabled > 0 || Destroying()) {
        m_alignPending = true;
        return;
    }
    // A Realign reached while a pass is already running, for example through a child's SetBounds,
    // returns without marking anything pending.
    if (m_aligning)
        return;
    m_alignPending = false;
    m_aligning = true;
    TRect rect = AlignRect();
    AlignControls(rect);
    m_aligning = false;
}

namespace {

// Where a child stands in its alignment group: smaller goes first.
int AlignKey(const TControl* c) {
    switch (c->Align()) {
        case alTop:
            return c->Top();
        case alBottom:
            // Bottom children are ordered by their bottom edge, largest first. Bottom edges 300
            // and 250 give keys -300 and -250, so the lower child is placed against the parent's
            // bottom edge.
            return -(c->Top() + c->Height());
        case alLeft:
            return c->Left();
        case alRight:
            return -(c->Left() + c->Width());
        default:
            return 0;
    }
}

}  // namespace

void TWinControl::AlignControls(TRect& rect) {
    // Each group is stable-sorted on AlignKey, so ties keep list order. Every alClient child gets
    // the whole remaining rect, so several of them overlap.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> group;
        for (TControl* c : m_controls)
            if (c->Align() == align && c->Visible())
                group.push_back(c);
        std::stable_sort(group.begin(), group.end(), [](const TControl* a, const TControl* b) {
            return AlignKey(a) < AlignKey(b);
        });
        for (TControl* c : group) {
            // Once the rect is used up, its width or height is taken as 0 rather than negative.
            const int width = std::max(rect.Width(), 0);
            const int height = std::max(rect.Height(), 0);
            switch (align) {
                case alTop:
                    c->SetBounds(rect.Left, rect.Top, width, c->Height());
                    // The rect shrinks by the height the child actually took after its
                    // Constraints, and never past its other side. In a 100-pixel-high rect, top
                    // children of 30 and 80 land at 0 and 30, the second overhanging; Top stops at
                    // 100 and leaves any client child 0 high.
                    rect.Top = std::min(rect.Top + c->Height(), rect.Bottom);
                    break;
                case alBottom:
                    c->SetBounds(rect.Left, rect.Bottom - c->Height(), width, c->Height());
                    rect.Bottom = std::max(rect.Bottom - c->Height(), rect.Top);
                    break;
                case alLeft:
                    c->SetBounds(rect.Left, rect.Top, c->Width(), height);
                    rect.Left = std::min(rect.Left + c->Width(), rect.Right);
                    break;
                case alRight:
                    c->SetBounds(rect.Right - c->Width(), rect.Top, c->Width(), height);
                    rect.Right = std::max(rect.Right - c->Width(), rect.Left);
                    break;
                default:
                    c->SetBounds(rect.Left, rect.Top, width, height);
                    break;
            }
        }
    }
}

void TWinControl::BoundsSizeChanged() {
    // Children are placed before the base class handling runs.
    Realign();
    TControl::BoundsSizeChanged();
}

bool TWinControl::Focused() const {
    // True when TControl::FromWidget gives this control for the application's focus widget; with
    // no focus widget the answer is false.
    const QWidget* focus = QApplication::focusWidget();
    return focus && TControl::FromWidget(focus) == this;
}

bool TWinControl::CanFocus() const {
    // Walks from this control up through its parents; one hidden or disabled link anywhere gives
    // false.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

void TWinControl::SetFocus() {
    QWidget* w = Widget();
    // A focus proxy, when set, receives the focus in place of the widget.
    if (QWidget* proxy = w->focusProxy())
        w = proxy;
    if (w->focusPolicy() == Qt::NoFocus) {
        // Containers take the focus for their first child that accepts it.
        w = w->nextInFocusChain();
    }
    w->setFocus(Qt::OtherFocusReason);
}

void TWinControl::SetTabStop(bool tabStop) {
    // A widget that takes no focus is left as it is. Otherwise only the TabFocus bit changes, so
    // click focus stays as it was.
    QWidget* w = Widget();
    const Qt::FocusPolicy policy = w->focusPolicy();
    if (policy == Qt::NoFocus)
        return;
    w->setFocusPolicy(tabStop ? static_cast<Qt::FocusPolicy>(policy | Qt::TabFocus)
                              : static_cast<Qt::FocusPolicy>(policy & ~Qt::TabFocus));
}

bool TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
    // A handler swallows the key by setting it to 0. The caller then gets false, and gets the key
    // back as the handler left it.
    FireEvent(OnKeyDown, this, key, shift);
    return key != 0;
}

bool TWinControl::KeyPress(char16_t& key) {
    FireEvent(OnKeyPress, this, key);
    return key != 0;
}

void TWinControl::KeyUp(std::uint16_t& key, TShiftState shift) {
    // KeyUp reports nothing back, though the handler may still change the key.
    FireEvent(OnKeyUp, this, key, shift);
}
