#pragma once

#include <string>

#include "platform/forms/TWinControl.h"

class PanelWidget;

enum TBevelCut { bvNone, bvLowered, bvRaised };

// A container with an optional centred caption and a bevel (raised by default).
//
// Which changes fire which event: those of TControl and TWinControl (OnResize also when
// its parent's alignment resizes it); setters fire nothing.
class TPanel : public TWinControl {
  public:
    explicit TPanel(TComponent* owner);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    void SetBevelOuter(TBevelCut bevel);

  private:
    friend class PanelWidget;
    std::string m_caption;
};
