#pragma once

#include <string>

#include "platform/forms/TWinControl.h"

class QLabel;

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

// A text in a window of its own, with an optional border.
//
// Which changes fire which event: those of TControl and TWinControl; setters fire
// nothing.
class TStaticText : public TWinControl {
  public:
    explicit TStaticText(TComponent* owner);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    TStaticBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TStaticBorderStyle style);

  private:
    QLabel* m_label;
    std::string m_caption;
    TStaticBorderStyle m_borderStyle = sbsNone;
};
