#pragma once

#include "platform/forms/TWinControl.h"

class QScrollArea;
class ScrollAreaWidget;
class ScrollContentWidget;

// A container that scrolls its children. The client area is the part in view: aligned
// children share it. Children placed beyond it (their right or bottom edge past it) make
// the scrolled area that much larger, and a scroll bar appears for each direction that no
// longer fits; the client area then loses the bar's width.
//
// Which changes fire which event: those of TControl and TWinControl; scrolling fires
// nothing, and a scroll bar coming or going realigns the aligned children.
class TScrollBox : public TWinControl {
  public:
    explicit TScrollBox(TComponent* owner);
    ~TScrollBox() override;

    QWidget* ClientWidget() const override;
    int ClientWidth() const override;
    int ClientHeight() const override;

    // The scrolled area: the client area grown to the children's right and bottom edges.
    int RangeWidth() const;
    int RangeHeight() const;
    bool VertScrollBarVisible() const;
    bool HorzScrollBarVisible() const;
    // How far the area is scrolled down, from 0 to RangeHeight - ClientHeight.
    int VertPosition() const;
    void SetVertPosition(int position);

  protected:
    void BoundsSizeChanged() override;

  private:
    friend class ScrollAreaWidget;
    friend class ScrollContentWidget;
    struct Bars {
        bool vertical = false;
        bool horizontal = false;
    };
    // Which bars the children need at the box's present size.
    Bars NeededBars() const;
    // The right and bottom edges of the visible children.
    struct Extent {
        int right = 0;
        int bottom = 0;
    };
    Extent ChildrenExtent() const;
    int BarExtent() const;
    // Puts the bars and the scrolled area in line with the children, and realigns when
    // the client area changed.
    void Relayout();

    ScrollAreaWidget* m_area;
    ScrollContentWidget* m_content;
    int m_clientWidth = -1;
    int m_clientHeight = -1;
    bool m_relayingOut = false;
};
