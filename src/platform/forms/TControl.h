#pragma once

#include <QPalette>
#include <string>

#include "platform/core/TRect.h"
#include "platform/forms/Cursors.h"
#include "platform/forms/Events.h"
#include "platform/forms/TComponent.h"
#include "platform/graphics/TAlign.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"

class QObject;
class QWidget;
class TForm;
class TPopupMenu;
class TWinControl;
class ControlBridge;

// Size limits of a control; 0 means no limit.
struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
    bool operator==(const TSizeConstraints&) const = default;
};

// A visible control: a C++ object that owns its Qt widget (the widget never owns the
// control). Position and size are in the parent's client coordinates; a control without
// a parent keeps its widget hidden.
//
// Which changes fire which event:
// - OnResize: every real change of Width or Height, by code (SetBounds and friends, Align,
//   Constraints) or by the window system; after the children were aligned; also while the
//   control is hidden.
// - OnMouseDown / OnMouseMove / OnMouseUp: the user's mouse, in client coordinates; Shift
//   holds the modifier keys and the buttons held (ssLeft, ...). A pressed button captures
//   the mouse: moves and the release arrive even outside the control, with coordinates
//   outside its client area. Moves arrive without a button held too.
// - OnClick: a left press and release inside the control (buttons and other controls with
//   their own notion of a click say so in their header); Click() from code as the user.
// - OnDblClick: a double click, followed by OnMouseDown with ssDouble; the release that
//   ends a double click gives no OnClick.
// - OnMouseWheel, then OnMouseWheelDown/Up: the wheel over the control, one call per notch
//   (+-120; finer steps are added up until they make a notch); unhandled, the form's
//   OnMouseWheel runs; still unhandled, the control scrolls as Qt does.
// - OnContextPopup: a request for the context menu (right click or the menu key); unless
//   it sets Handled, the control's PopupMenu (if any) opens at the mouse.
// - Setters never fire events, except through OnResize as said above.
// Every handler runs in the handler guard (HandlerGuard.h).
class TControl : public TComponent {
  public:
    ~TControl() override;

    // The widget that shows this control. Owned by the control.
    virtual QWidget* Widget() const { return m_widget; }
    // The widget whose top-left is the origin of client coordinates and which holds the
    // widgets of child controls: Widget() unless a control says otherwise.
    virtual QWidget* ClientWidget() const { return Widget(); }
    // The control that shows `widget` or, failing that, the nearest one that contains it.
    static TControl* FromWidget(const QWidget* widget);

    TWinControl* Parent() const { return m_parent; }
    // Appends the control to the end of the new parent's list (nullptr: no parent).
    virtual void SetParent(TWinControl* parent);

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLeft(int left) { SetBounds(left, m_top, m_width, m_height); }
    void SetTop(int top) { SetBounds(m_left, top, m_width, m_height); }
    void SetWidth(int width) { SetBounds(m_left, m_top, width, m_height); }
    void SetHeight(int height) { SetBounds(m_left, m_top, m_width, height); }
    // Width and height are held to the Constraints.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return TRect{m_left, m_top, m_left + m_width, m_top + m_height}; }
    // The area children and drawing use, in client coordinates: (0, 0) at its top-left.
    virtual int ClientWidth() const { return m_width; }
    virtual int ClientHeight() const { return m_height; }
    void SetClientWidth(int width) { SetWidth(m_width + width - ClientWidth()); }
    void SetClientHeight(int height) { SetHeight(m_height + height - ClientHeight()); }
    TRect ClientRect() const { return TRect{0, 0, ClientWidth(), ClientHeight()}; }
    TPoint ClientToScreen(const TPoint& point) const;
    TPoint ScreenToClient(const TPoint& point) const;

    // The control's own flag; Showing() says whether it is on screen with all its parents.
    bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Showing() const;
    bool Enabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled);

    // Align, Hint and ShowHint are virtual so that a view whose model holds them reads and
    // writes the model's, keeping no copy of its own.
    virtual TAlign Align() const { return m_align; }
    virtual void SetAlign(TAlign align);
    const TSizeConstraints& Constraints() const { return m_constraints; }
    void SetConstraints(const TSizeConstraints& constraints);

    // Hint is data of its own (value names, paths); it shows as a tool tip while ShowHint.
    virtual const std::string& Hint() const { return m_hint; }
    virtual void SetHint(const std::string& hint);
    virtual bool ShowHint() const { return m_showHint; }
    virtual void SetShowHint(bool show);

    // The parent's font until a font is set.
    TFont Font() const;
    virtual void SetFont(const TFont& font);
    // clBtnFace until set; system colours follow the palette (SystemColors.h).
    TColor Color() const { return m_color; }
    virtual void SetColor(TColor color);
    void SetCursor(TCursor cursor);
    // Not owned; cleared when the menu is deleted.
    TPopupMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(TPopupMenu* menu);

    // To the end of the parent's list and on top of its siblings / to the start and below.
    void BringToFront();
    // Repaint and Refresh paint at once; Invalidate asks for a paint later.
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void Invalidate();

    // As the user's click: fires OnClick (guarded).
    virtual void Click();

    // Connect widget signals with this as their context: they end with the control.
    QObject* EventContext() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TContextPopupEvent OnContextPopup;

  protected:
    // `widget` becomes the control's; it must have no parent.
    TControl(TComponent* owner, QWidget* widget);

    // Fire the events; subclasses call them from their own input handling or override
    // them to act on the input first.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void DblClick();
    virtual void Resize();
    // Width or height changed (once per change, after nested alignment settled).
    virtual void BoundsSizeChanged() { Resize(); }
    // One wheel notch (+-120) at `mousePos` (screen); true when a handler took it.
    virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, const TPoint& mousePos);
    // A context menu request at `mousePos` (client; -1, -1 from the keyboard); true when
    // a handler or the popup menu took it.
    virtual bool DoContextPopup(const TPoint& mousePos);

    // Also take mouse input from `widget`, an inner widget of this control that handles
    // the mouse itself (an edit inside a composite, a scroll area's viewport). Inner
    // widgets that exist when the control is made are watched already.
    void WatchInput(QWidget* widget);
    // Whether a left press and release inside make OnClick (on by default; off for
    // controls whose widget says when it was clicked).
    void SetClickOnMouseUp(bool on) { m_clickOnMouseUp = on; }
    // Moves the widget to the control's bounds; forms place their frame instead.
    virtual void ApplyBounds();
    // The window system changed the widget's geometry: take it over and fire as for code.
    void BoundsChangedByWidget(int left, int top, int width, int height);
    // The palette role SetColor paints (Window; Base for text widgets).
    virtual QPalette::ColorRole ColorRole() const { return QPalette::Window; }
    void Notification(TComponent* component) override;
    // The parent places its aligned controls again (after Align changed).
    void RealignParent();
    // The Visible flag alone, for controls that show themselves (forms start hidden).
    void SetVisibleState(bool visible) { m_visible = visible; }

  private:
    friend class ControlBridge;
    friend class TWinControl;
    bool HandleWidgetEvent(QWidget* receiver, class QEvent* event);
    TPoint ToClient(const QWidget* source, double x, double y) const;
    bool RouteWheel(TShiftState shift, int delta, const TPoint& screenPos);
    // The widget's tool tip follows Hint() and ShowHint().
    void ApplyHint();

    QWidget* m_widget = nullptr;
    ControlBridge* m_bridge = nullptr;
    TWinControl* m_parent = nullptr;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_visible = true;
    bool m_enabled = true;
    TAlign m_align = alNone;
    TSizeConstraints m_constraints;
    std::string m_hint;
    bool m_showHint = false;
    TFont m_font;
    bool m_parentFont = true;
    TColor m_color = 0xFF00000F;  // clBtnFace
    TPopupMenu* m_popupMenu = nullptr;
    bool m_clickPending = false;
    bool m_clickOnMouseUp = true;
    bool m_afterDoubleClick = false;
    int m_wheelAccumulator = 0;
    int m_boundsDepth = 0;
    int m_entryWidth = 0;
    int m_entryHeight = 0;
};

// The form a control sits on (walking up the parents), or null.
TForm* GetParentForm(const TControl* control);
