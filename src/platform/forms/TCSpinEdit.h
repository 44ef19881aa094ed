#pragma once

#include "platform/forms/TWinControl.h"

class QSpinBox;

// A number box with up and down buttons. Values are held to MinValue..MaxValue (300 in a
// box of 0..256 becomes 256); MinValue = MaxValue = 0 means no limits.
//
// Which changes fire which event:
// - OnChange: every real change of Value, by the user (typing, the buttons, the keys) or
//   by SetValue from code, synchronously; a handler that sets Value again runs nested
//   inside itself. Setting the value it has, or one the limits clamp to it, fires nothing.
// - OnKeyDown / OnKeyPress as TWinControl.
class TCSpinEdit : public TWinControl {
  public:
    explicit TCSpinEdit(TComponent* owner);

    int Value() const { return m_value; }
    void SetValue(int value);
    void SetMinValue(int value);
    void SetMaxValue(int value);
    int Increment() const;
    void SetIncrement(int increment);

    TNotifyEvent OnChange;

    QSpinBox* SpinBox() const { return m_spin; }

  protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }

  private:
    int Clamp(int value) const;
    void ApplyRange();
    void ValueChanged(int value);

    QSpinBox* m_spin;
    int m_value = 0;
    int m_min = 0;
    int m_max = 0;
};
