/*
 * Ties a control to its Qt widget and turns that widget's mouse, wheel and context-menu events
 * into the framework's events. A ControlBridge event filter on the widget and its inner widgets
 * hands each event to HandleWidgetEvent. That method maps positions to client coordinates, tracks
 * left-button clicks and double clicks, gathers wheel deltas into whole notches and opens the
 * popup menu. Bounds, visibility, constraints, font, colour and hint live in the control's fields
 * and are pushed to the widget; aligned controls ask their parent to realign. Each step that runs
 * a handler checks Alive() afterwards, because the handler may have deleted the control.
 */
#include "platform/forms/TControl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/QtText.h"
#include "platform/forms/HandlerGuard.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/SystemColors.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TWinControl.h"
#include "platform/forms/ToolTipText.h"
#include "platform/graphics/QtColor.h"

namespace {

// The widget property that leads from a widget back to its control.
constexpr const char* kControlProperty = "tarvex.control";
// One notch of a mouse wheel, in the eighths of a degree Qt and the framework count.
constexpr int kWheelNotch = 120;

// The keyboard modifiers come first, then one flag for each mouse button held at this moment.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    unsigned keys = ShiftFromQt(modifiers).Keys();
    if (buttons & Qt::LeftButton)
        keys |= ssLeft;
    if (buttons & Qt::RightButton)
        keys |= ssRight;
    if (buttons & Qt::MiddleButton)
        keys |= ssMiddle;
    return TShiftState(keys);
}

// Any button other than left, right and middle gives false, and the callers then let the event
// pass untouched.
bool ButtonOf(Qt::MouseButton qt, TMouseButton& button) {
    switch (qt) {
        case Qt::LeftButton:
            button = mbLeft;
            return true;
        case Qt::RightButton:
            button = mbRight;
            return true;
        case Qt::MiddleButton:
            button = mbMiddle;
            return true;
        default:
            return false;
    }
}

// A limit of zero means no limit. For example, value 300 with min 50 and max 200 gives 200. Value
// -10 with no limits gives 0, because the result is never negative.
int Constrained(int value, int minimum, int maximum) {
    if (maximum > 0 && value > maximum)
        value = maximum;
    if (minimum > 0 && value < minimum)
        value = minimum;
    return std::max(value, 0);
}

}  // namespace

// Carries the events of a control's widgets to the control. It dies with the control, so
// widget signals connected with it as their context end with the control too.
class ControlBridge : public QObject {
  public:
    explicit ControlBridge(TControl* control) : m_control(control) {}
    // Returning false lets Qt deliver the event to the widget as usual; HandleWidgetEvent decides
    // whether to consume it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_control || !watched->isWidgetType())
            return false;
        return m_control->HandleWidgetEvent(static_cast<QWidget*>(watched), event);
    }

  private:
    TControl* m_control;
};

TControl::TControl(TComponent* owner, QWidget* widget)
    : TComponent(owner), m_widget(widget), m_bridge(new ControlBridge(this)) {
    // This property is how FromWidget finds the control from any widget inside it.
    m_widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    m_widget->setAttribute(Qt::WA_NoMousePropagation);
    // The widget stays hidden until SetParent gives it a parent; a widget with no parent would
    // show as a window of its own.
    m_widget->hide();
    const QRect geometry = m_widget->geometry();
    m_width = geometry.width();
    m_height = geometry.height();
    // Only the inner widgets that exist now are watched here; widgets created later must be passed
    // to WatchInput by their own control.
    WatchInput(m_widget);
    for (QWidget* inner : m_widget->findChildren<QWidget*>())
        WatchInput(inner);
}

TControl::~TControl() {
    BeginDestroy();
    if (m_parent)
        m_parent->RemoveControl(this);
    delete m_bridge;  // ends the connections made with it as their context
    m_bridge = nullptr;
    // Clearing the property keeps FromWidget from returning this deleted control for a widget that
    // lives on until deleteLater runs.
    m_widget->setProperty(kControlProperty, QVariant());
    if (GuardedDepth() > 0) {
        // Qt may still be delivering the event whose handler deleted this control.
        m_widget->hide();
        m_widget->deleteLater();
    } else {
        delete m_widget;
    }
}

TControl* TControl::FromWidget(const QWidget* widget) {
    // The walk climbs through parent widgets, so an event in an inner widget finds the nearest
    // control that encloses it.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kControlProperty);
        if (v.isValid())
            return static_cast<TControl*>(v.value<void*>());
    }
    return nullptr;
}

QObject* TControl::EventContext() const {
    return m_bridge;
}

void TControl::WatchInput(QWidget* widget) {
    if (!widget)
        return;
    // With mouse tracking on, Qt also sends moves while no button is held, so OnMouseMove fires on
    // hover too.
    widget->setMouseTracking(true);
    // The watched widget answers for its own mouse events; passing them on would make the
    // control see each of them twice.
    widget->setAttribute(Qt::WA_NoMousePropagation);
    widget->installEventFilter(m_bridge);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == m_parent)
        return;
    if (m_parent)
        m_parent->RemoveControl(this);
    // Qt hides a widget when it changes parent, so visibility is restored after the new parent
    // takes the control. The geometry is applied again in the new parent's client widget.
    m_widget->setParent(parent ? parent->ClientWidget() : nullptr);
    ApplyBounds();
    if (parent) {
        parent->InsertControl(this);
        m_widget->setVisible(m_visible);
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Constraints are applied before the no-change test, so the test compares the size that will
    // actually be kept.
    width = Constrained(width, m_constraints.MinWidth, m_constraints.MaxWidth);
    height = Constrained(height, m_constraints.MinHeight, m_constraints.MaxHeight);
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    // Nested calls, such as those made from Realign, report BoundsSizeChanged only once, from the
    // outermost call, and only if the net size changed. For example, if an outer call widens 100
    // to 120 and a realign inside sets it back to 100, nothing is reported.
    const bool outermost = m_boundsDepth == 0;
    if (outermost) {
        m_entryWidth = m_width;
        m_entryHeight = m_height;
    }
    ++m_boundsDepth;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    ApplyBounds();
    // An aligned control's place is the parent's to decide; it keeps the new size on the
    // free side.
    if (Align() != alNone && m_parent && !m_parent->Aligning())
        m_parent->Realign();
    --m_boundsDepth;
    if (outermost && (m_width != m_entryWidth || m_height != m_entryHeight))
        BoundsSizeChanged();
}

// Takes bounds the widget already has, such as a form resized by the user. Nothing is pushed back
// to the widget and no realign runs; only a size change is reported.
void TControl::BoundsChangedByWidget(int left, int top, int width, int height) {
    const bool sized = width != m_width || height != m_height;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    if (sized)
        BoundsSizeChanged();
}

void TControl::ApplyBounds() {
    m_widget->setGeometry(m_left, m_top, m_width, m_height);
}

TPoint TControl::ClientToScreen(const TPoint& point) const {
    const QPoint p = ClientWidget()->mapToGlobal(QPoint(point.x, point.y));
    return TPoint{p.x(), p.y()};
}

TPoint TControl::ScreenToClient(const TPoint& point) const {
    const QPoint p = ClientWidget()->mapFromGlobal(QPoint(point.x, point.y));
    return TPoint{p.x(), p.y()};
}

void TControl::SetVisible(bool visible) {
    if (visible == m_visible)
        return;
    m_visible = visible;
    // A widget without a parent would become a window of its own.
    if (m_widget->parentWidget())
        m_widget->setVisible(visible);
    // A hidden aligned control gives up its space, so the parent lays out its controls again.
    if (m_parent && Align() != alNone)
        m_parent->Realign();
}

// Qt reports a widget as visible only while its ancestors are shown, so this can be false while
// Visible is true.
bool TControl::Showing() const {
    return m_widget->isVisible();
}

void TControl::SetEnabled(bool enabled) {
    m_enabled = enabled;
    m_widget->setEnabled(enabled);
}

void TControl::SetAlign(TAlign align) {
    if (align == m_align)
        return;
    m_align = align;
    RealignParent();
}

void TControl::RealignParent() {
    if (m_parent)
        m_parent->Realign();
}

void TControl::SetConstraints(const TSizeConstraints& constraints) {
    m_constraints = constraints;
    // The window system holds a form to them too while the user resizes it.
    m_widget->setMinimumSize(constraints.MinWidth, constraints.MinHeight);
    // A maximum of 0 becomes QWIDGETSIZE_MAX, which means no limit. The SetBounds call below then
    // clamps the current size to the new limits.
    m_widget->setMaximumSize(constraints.MaxWidth > 0 ? constraints.MaxWidth : QWIDGETSIZE_MAX,
                             constraints.MaxHeight > 0 ? constraints.MaxHeight : QWIDGETSIZE_MAX);
    SetBounds(m_left, m_top, m_width, m_height);
    if (m_parent && Align() != alNone)
        m_parent->Realign();
}

void TControl::SetHint(const std::string& hint) {
    m_hint = hint;
    ApplyHint();
}

void TControl::SetShowHint(bool show) {
    m_showHint = show;
    ApplyHint();
}

void TControl::ApplyHint() {
    // The hint becomes the tooltip only while ShowHint is set; otherwise the tooltip is cleared.
    m_widget->setToolTip(ShowHint() ? ToolTipText(Hint()) : QString());
}

TFont TControl::Font() const {
    // With ParentFont set, the parent's font is read on every call, so changes to the parent show
    // through. SetFont ends that link.
    if (m_parentFont && m_parent)
        return m_parent->Font();
    return m_font;
}

void TControl::SetFont(const TFont& font) {
    m_font = font;
    m_parentFont = false;
    m_widget->setFont(ToQFont(font));
    QPalette palette = m_widget->palette();
    const QColor text = ToQColor(font.Color);
    // The font's colour is set on all three text roles, so plain, edit and button text all use it.
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    m_widget->setPalette(palette);
}

void TControl::SetColor(TColor color) {
    m_color = color;
    QPalette palette = m_widget->palette();
    // ColorRole is virtual (a drop-down combo paints Base, for example). Without
    // autoFillBackground the palette colour would not be painted.
    palette.setColor(ColorRole(), ControlColor(color));
    m_widget->setPalette(palette);
    m_widget->setAutoFillBackground(true);
}

void TControl::SetCursor(TCursor cursor) {
    if (cursor == crDefault)
        m_widget->unsetCursor();
    else
        m_widget->setCursor(ToQtCursor(cursor));
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    if (m_popupMenu)
        RemoveFreeNotification(m_popupMenu);
    m_popupMenu = menu;
    // The free notification clears m_popupMenu through Notification when the menu is deleted.
    if (menu)
        FreeNotification(menu);
}

void TControl::Notification(TComponent* component) {
    if (m_popupMenu && component == m_popupMenu)
        m_popupMenu = nullptr;
}

void TControl::BringToFront() {
    if (m_parent)
        m_parent->MoveToFront(this);
    m_widget->raise();
}

void TControl::Repaint() {
    m_widget->repaint();
}

void TControl::Invalidate() {
    m_widget->update();
}

void TControl::Click() {
    FireEvent(OnClick, this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    FireEvent(OnMouseDown, this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    FireEvent(OnMouseMove, this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    FireEvent(OnMouseUp, this, button, shift, x, y);
}

void TControl::DblClick() {
    FireEvent(OnDblClick, this);
}

void TControl::Resize() {
    FireEvent(OnResize, this);
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, const TPoint& mousePos) {
    // OnMouseWheel runs first. Only when it leaves the event unhandled and the control still
    // exists does OnMouseWheelDown (negative delta) or OnMouseWheelUp run. Deletion counts as
    // handled, so callers stop.
    const std::weak_ptr<const bool> alive = Alive();
    bool handled = false;
    FireEvent(OnMouseWheel, this, shift, wheelDelta, mousePos, handled);
    if (handled || alive.expired())
        return true;
    FireEvent(wheelDelta < 0 ? OnMouseWheelDown : OnMouseWheelUp, this, shift, mousePos, handled);
    return handled || alive.expired();
}

bool TControl::DoContextPopup(const TPoint& mousePos) {
    const std::weak_ptr<const bool> alive = Alive();
    bool handled = false;
    FireEvent(OnContextPopup, this, mousePos, handled);
    // A control deleted by its handler reports the event as taken, so nothing goes on to touch it.
    if (alive.expired())
        return true;
    if (handled)
        return true;
    if (!m_popupMenu)
        return false;
    TPoint at = mousePos;
    // (-1,-1) marks a menu asked for from the keyboard; the menu then opens at the mouse cursor.
    // Other positions are client coordinates and are converted to screen coordinates. With no menu
    // the method returns false, so the event passes on.
    if (at.x == -1 && at.y == -1) {
        const QPoint cursor = QCursor::pos();
        at = TPoint{cursor.x(), cursor.y()};
    } else {
        at = ClientToScreen(at);
    }
    m_popupMenu->Popup(at.x, at.y);
    return true;
}

bool TControl::RouteWheel(TShiftState shift, int delta, const TPoint& screenPos) {
    // Deltas are gathered until they make whole notches of 120. For example, deltas of 40, 40 and
    // 40 fire one notch on the third. A delta of 200 fires one notch and keeps 80, and a following
    // -30 resets the total to 0 and then holds -30.
    if ((m_wheelAccumulator < 0 && delta > 0) || (m_wheelAccumulator > 0 && delta < 0))
        m_wheelAccumulator = 0;  // a turn the other way starts afresh
    m_wheelAccumulator += delta;
    bool handled = false;
    const std::weak_ptr<const bool> alive = Alive();
    while (std::abs(m_wheelAccumulator) >= kWheelNotch) {
        const int notch = m_wheelAccumulator > 0 ? kWheelNotch : -kWheelNotch;
        m_wheelAccumulator -= notch;
        // The form is looked up again for each notch, after the handlers of the previous notch
        // have run. A notch the control leaves unhandled goes to its form.
        TForm* form = GetParentForm(this);
        const std::weak_ptr<const bool> formAlive =
            form ? form->Alive() : std::weak_ptr<const bool>();
        bool taken = DoMouseWheel(shift, notch, screenPos);
        if (alive.expired())
            return true;
        if (!taken && form && static_cast<TControl*>(form) != this && !formAlive.expired())
            taken = static_cast<TControl*>(form)->DoMouseWheel(shift, notch, screenPos);
        if (alive.expired())
            return true;
        handled = handled || taken;
    }
    return handled;
}

TPoint TControl::ToClient(const QWidget* source, double x, double y) const {
    const QWidget* origin = ClientWidget();
    // Positions are floored rather than truncated, so -0.5 becomes -1 and not 0.
    QPoint p(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    if (source == origin)
        return TPoint{p.x(), p.y()};
    // An inner widget maps straight into the client widget. Any other widget goes through screen
    // coordinates.
    if (origin->isAncestorOf(source))
        p = source->mapTo(origin, p);
    else
        p = origin->mapFromGlobal(source->mapToGlobal(p));
    return TPoint{p.x(), p.y()};
}

bool TControl::HandleWidgetEvent(QWidget* receiver, QEvent* event) {
    const std::weak_ptr<const bool> alive = Alive();
    // Mouse events always return false, so the widget keeps its own behaviour. Only wheel and
    // context-menu events can be consumed.
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(event);
            TMouseButton button;
            if (!ButtonOf(me->button(), button))
                return false;
            const TPoint p = ToClient(receiver, me->position().x(), me->position().y());
            TShiftState shift = ShiftOf(me->modifiers(), me->buttons());
            if (event->type() == QEvent::MouseButtonDblClick) {
                // A double click drops any pending click, so its second release never fires Click.
                // A left double click fires DblClick, then MouseDown with ssDouble.
                m_clickPending = false;
                m_afterDoubleClick = true;
                if (button == mbLeft) {
                    DblClick();
                    if (alive.expired())
                        return false;
                }
                shift = TShiftState(shift.Keys() | ssDouble);
            } else {
                // Only a left press arms a click, and any other press disarms it. For example,
                // left press, right press, then left release gives no click.
                m_clickPending = button == mbLeft;
                m_afterDoubleClick = false;
            }
            MouseDown(button, shift, p.x, p.y);
            return false;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            const TPoint p = ToClient(receiver, me->position().x(), me->position().y());
            MouseMove(ShiftOf(me->modifiers(), me->buttons()), p.x, p.y);
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            TMouseButton button;
            if (!ButtonOf(me->button(), button))
                return false;
            const TPoint p = ToClient(receiver, me->position().x(), me->position().y());
            // A click needs a left release after an armed press, with click-on-release turned on,
            // landing inside the client rectangle. Releasing after dragging outside the control
            // gives no click.
            const bool click = button == mbLeft && m_clickPending && m_clickOnMouseUp &&
                               ClientRect().Contains(p.x, p.y);
            if (button == mbLeft)
                m_clickPending = false;
            // MouseUp runs before Click. Click is skipped if a MouseUp handler deleted the
            // control.
            MouseUp(button, ShiftOf(me->modifiers(), me->buttons()), p.x, p.y);
            if (click && !alive.expired())
                Click();
            return false;
        }
        case QEvent::Wheel: {
            auto* we = static_cast<QWheelEvent*>(event);
            // Only the vertical angle is used. An event with no vertical part passes on
            // unconsumed.
            const int delta = we->angleDelta().y();
            if (delta == 0)
                return false;
            const QPoint global = we->globalPosition().toPoint();
            return RouteWheel(ShiftOf(we->modifiers(), we->buttons()), delta,
                              TPoint{global.x(), global.y()});
        }
        case QEvent::ContextMenu: {
            auto* ce = static_cast<QContextMenuEvent*>(event);
            TPoint p{-1, -1};
            // A menu asked for from the keyboard keeps (-1,-1), so DoContextPopup opens it at the
            // mouse cursor.
            if (ce->reason() != QContextMenuEvent::Keyboard)
                p = ToClient(receiver, ce->pos().x(), ce->pos().y());
            return DoContextPopup(p);
        }
        default:
            return false;
    }
}

TForm* GetParentForm(const TControl* control) {
    const TControl* c = control;
    // The climb goes to the topmost parent. The result is null when that top control is not a
    // TForm, such as a control not yet placed on a form.
    while (c && c->Parent())
        c = c->Parent();
    return const_cast<TForm*>(dynamic_cast<const TForm*>(c));
}
