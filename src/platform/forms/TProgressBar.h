#pragma once

#include "platform/core/ProgressSink.h"
#include "platform/forms/TWinControl.h"

class QProgressBar;

// A progress bar, and the progress sink long operations report to. Position is held to
// Min..Max. When a change moves the bar's whole percentage, the bar paints at once, so
// progress shows while a long operation keeps the UI thread busy.
//
// Which changes fire which event: those of TControl and TWinControl; setters fire nothing.
class TProgressBar : public TWinControl, public ProgressSink {
  public:
    explicit TProgressBar(TComponent* owner);

    int Min() const { return m_min; }
    void SetMin(int min) { SetRange(min, m_max); }
    int Max() const { return m_max; }
    void SetMax(int max) { SetRange(m_min, max); }
    int Position() const { return m_position; }

    void SetRange(int minimum, int maximum) override;
    void SetPosition(int position) override;

    QProgressBar* Bar() const { return m_bar; }

  private:
    int Percent() const;
    void ShowPercent(bool paintNow);

    QProgressBar* m_bar;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
};
