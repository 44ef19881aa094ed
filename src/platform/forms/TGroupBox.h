#pragma once

#include <string>

#include "platform/forms/TWinControl.h"

// A framed container with a caption. Children are placed relative to the box's top-left;
// aligned children share the area inside the frame, below the caption.
//
// Which changes fire which event: those of TControl and TWinControl (OnDblClick on a
// double click anywhere on the box that no child takes); setters fire nothing.
class TGroupBox : public TWinControl {
  public:
    explicit TGroupBox(TComponent* owner);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    TRect AlignRect() const override;

  private:
    std::string m_caption;
};
