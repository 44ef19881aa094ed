#pragma once

#include "platform/forms/TControl.h"

// A bar the user drags to resize the aligned control beside it (the neighbour: the control
// the splitter is docked against, e.g. the right-aligned panel to the right of a
// right-aligned splitter). The neighbour keeps at least MinSize and its Constraints, and
// the room on the other side keeps at least MinSize as well.
//
// Which changes fire which event:
// - OnMoved: once after a drag that changed the neighbour's size, after the release.
// - The neighbour's OnResize during the drag, as it is resized. Setters fire nothing.
class TSplitter : public TControl {
  public:
    explicit TSplitter(TComponent* owner);

    void SetMinSize(int minSize) { m_minSize = minSize; }

    TNotifyEvent OnMoved;

  protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Notification(TComponent* component) override;

  private:
    bool Horizontal() const { return Align() == alLeft || Align() == alRight; }
    TControl* FindNeighbour() const;
    int MaxNeighbourSize() const;
    void EndDrag();

    // The framework's default for the room left on either side.
    static constexpr int kDefaultMinSize = 30;
    int m_minSize = kDefaultMinSize;
    TControl* m_neighbour = nullptr;
    TPoint m_start;
    int m_startSize = 0;
    bool m_moved = false;
};
