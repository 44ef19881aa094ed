#pragma once

#include <memory>

#include "platform/forms/Events.h"
#include "platform/forms/TComponent.h"

class QTimer;

// Runs OnTimer every Interval milliseconds on the UI thread while Enabled (and Interval
// is above 0).
//
// Which changes fire which event:
// - OnTimer: each tick, never re-entered: a tick that comes while the handler still runs
//   (the handler opened a modal box, or processes events) is dropped, not queued.
// - Setters fire nothing; Enabled or Interval changed restarts the count.
class TTimer : public TComponent {
  public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    int Interval() const { return m_interval; }
    void SetInterval(int milliseconds);

    TNotifyEvent OnTimer;

  private:
    void Restart();
    void Tick();

    std::unique_ptr<QTimer> m_timer;
    bool m_enabled = true;
    int m_interval = 1000;
    bool m_running = false;
};
