#pragma once

#include <string>

#include "platform/forms/TControl.h"

class QLabel;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A text on a form. "&" marks an accelerator and is not shown; "&&" shows one "&".
// With AutoSize (the default) the label takes the size of its caption in its font.
//
// Which changes fire which event: those of TControl (OnClick, OnDblClick, the mouse
// events from the user; Click() from code); setters fire nothing.
class TLabel : public TControl {
  public:
    explicit TLabel(TComponent* owner);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    void SetWordWrap(bool wordWrap);

    void SetFont(const TFont& font) override;

  private:
    void FitToCaption();

    QLabel* m_label;
    std::string m_caption;
    TAlignment m_alignment = taLeftJustify;
    bool m_autoSize = true;
    bool m_wordWrap = false;
};

// The caption as Qt's plain labels show it: accelerator marks taken out, "&&" as "&".
std::string CaptionWithoutAccelerator(const std::string& caption);
