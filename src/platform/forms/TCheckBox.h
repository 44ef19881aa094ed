#pragma once

#include <string>

#include "platform/forms/TWinControl.h"

class QCheckBox;

// A check box. "&" in the caption marks an accelerator; "&&" shows one "&".
//
// Which changes fire which event:
// - OnClick: the user toggling the box (mouse, Space), after Checked changed; and
//   SetChecked from code when the value really changes (setting the value it has fires
//   nothing); Click() from code fires OnClick without toggling.
class TCheckBox : public TWinControl {
  public:
    explicit TCheckBox(TComponent* owner);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);

  private:
    void UserToggled(bool checked);

    QCheckBox* m_box;
    std::string m_caption;
    bool m_checked = false;
};
