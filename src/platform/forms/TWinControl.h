#pragma once

#include <cstdint>
#include <vector>

#include "platform/forms/TControl.h"

// A control that holds other controls. Its children are kept in creation/parenting
// order: SetParent appends and BringToFront moves to the end;
// deleting a child takes it out of the list, and deleting the parent deletes the children
// still in it (whoever owns them).
//
// Align: after any change of the client size, of a child's Align, Visible, size or order,
// the aligned children are placed top, bottom, left, right, then client, each group by its
// position (top by Top, bottom by bottom edge from below, left by Left, right by right edge
// from the right) and then list order; hidden children take no room; a child's
// Constraints hold (it may then leave a gap or overlap).
//
// Which changes fire which event (besides TControl's):
// - OnKeyDown / OnKeyPress / OnKeyUp: keys the user types while the control (or an inner
//   widget of it) has the focus, after menu shortcuts and the form's KeyPreview handlers;
//   Key 0 swallows the key. Never from code.
// - OnEnter / OnExit: the focus comes into / leaves the control; also when SetFocus moves it.
class TWinControl : public TControl {
  public:
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(m_controls.size()); }
    // Children in list order; throws std::out_of_range outside.
    TControl* Controls(int index) const;

    // Places the aligned children again.
    void Realign();
    // Nested: alignment waits until the last EnableAlign.
    void DisableAlign() { ++m_alignDisabled; }
    void EnableAlign();
    bool Aligning() const { return m_aligning; }
    // The area aligned children share, in client coordinates.
    virtual TRect AlignRect() const { return ClientRect(); }

    bool Focused() const;
    bool CanFocus() const;
    virtual void SetFocus();
    void SetTabStop(bool tabStop);

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // Fire the key events (guarded); used by the layer's key dispatch. KeyDown and
    // KeyPress return false when the key was swallowed (set to 0).
    virtual bool KeyDown(std::uint16_t& key, TShiftState shift);
    virtual bool KeyPress(char16_t& key);
    virtual void KeyUp(std::uint16_t& key, TShiftState shift);

  protected:
    TWinControl(TComponent* owner, QWidget* widget);

    // Places the aligned children inside `rect`, shrinking it as they take room.
    virtual void AlignControls(TRect& rect);
    void BoundsSizeChanged() override;

  private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void MoveToFront(TControl* control);

    std::vector<TControl*> m_controls;
    bool m_aligning = false;
    int m_alignDisabled = 0;
    bool m_alignPending = false;
};
