#pragma once

#include "platform/forms/TWinControl.h"

class QSlider;

// A slider. Position is held to Min..Max.
//
// Which changes fire which event:
// - OnChange: every real change of Position, by the user (dragging, clicking, keys, the
//   wheel) or by SetPosition/SetMin/SetMax from code, synchronously; a handler that sets
//   Position again runs nested. Setting the position it has fires nothing.
class TTrackBar : public TWinControl {
  public:
    explicit TTrackBar(TComponent* owner);

    int Position() const { return m_position; }
    void SetPosition(int position);
    int Min() const { return m_min; }
    void SetMin(int min);
    int Max() const { return m_max; }
    void SetMax(int max);
    int Frequency() const;
    void SetFrequency(int frequency);

    TNotifyEvent OnChange;

    QSlider* Slider() const { return m_slider; }

  private:
    void ValueChanged(int value);
    void ApplyRange();

    QSlider* m_slider;
    int m_position = 0;
    int m_min = 0;
    int m_max = 10;
};
