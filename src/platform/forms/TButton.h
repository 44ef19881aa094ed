#pragma once

#include <string>

#include "platform/forms/TWinControl.h"

class QPushButton;

// A push button.
//
// Which changes fire which event:
// - OnClick: the user's click (mouse, Space, Enter while focused; Enter anywhere on the form
//   for the Default button, Esc for the Cancel button), or Click() from code as the user.
//   Afterwards a non-zero ModalResult becomes the form's ModalResult, which ends a modal
//   form. Setting properties fires nothing.
class TButton : public TWinControl {
  public:
    explicit TButton(TComponent* owner);

    // "&" marks the accelerator; "&&" is one "&".
    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    // The button Enter presses anywhere on its form / the one Esc presses.
    bool Default() const { return m_default; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool cancel) { m_cancel = cancel; }
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result) { m_modalResult = result; }

    void Click() override;

  protected:
    QPushButton* Button() const { return m_button; }

  private:
    QPushButton* m_button;
    std::string m_caption;
    bool m_default = false;
    bool m_cancel = false;
    int m_modalResult = 0;
};
