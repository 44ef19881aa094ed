/*
 * Drives a QTimer from Enabled and Interval, restarting it on each change, and turns each timeout
 * into the OnTimer event; a timeout that comes while the handler is still running is skipped.
 */
#include "platform/forms/TTimer.h"

#include <QTimer>

#include "platform/forms/HandlerGuard.h"

TTimer::TTimer(TComponent* owner) : TComponent(owner), m_timer(std::make_unique<QTimer>()) {
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { Tick(); });
    Restart();
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
    m_enabled = enabled;
    Restart();
}

void TTimer::SetInterval(int milliseconds) {
    m_interval = milliseconds;
    Restart();
}

void TTimer::Restart() {
    m_timer->stop();
    // An interval of zero or less leaves the timer stopped even when enabled.
    if (m_enabled && m_interval > 0)
        m_timer->start(m_interval);
}

void TTimer::Tick() {
    if (m_running)
        return;  // the handler is still busy with an earlier tick
    // The handler may destroy this timer, so m_running is only touched again while Alive's pointer
    // still lives.
    const std::weak_ptr<const bool> alive = Alive();
    m_running = true;
    FireEvent(OnTimer, this);
    if (!alive.expired())
        m_running = false;
}
