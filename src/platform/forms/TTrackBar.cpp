/*
 * Wraps a horizontal QSlider whose value mirrors m_position, the value Position reports. Changes
 * from code update the slider with its signals blocked and fire OnChange themselves. Changes from
 * the user arrive through valueChanged, so each real change fires OnChange once.
 */
#include "platform/forms/TTrackBar.h"

#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

#include "platform/forms/HandlerGuard.h"

namespace {
// The framework's track bar size before one is set.
constexpr int kDefaultTrackBarWidth = 150;
constexpr int kDefaultTrackBarHeight = 45;
}  // namespace

TTrackBar::TTrackBar(TComponent* owner)
    : TWinControl(owner, new QSlider(Qt::Horizontal)), m_slider(static_cast<QSlider*>(Widget())) {
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    m_slider->setPageStep(1);
    ApplyRange();
    // The slider's valueChanged reaches ValueChanged only while its signals are not blocked, which
    // is the case for user input; ApplyRange and SetPosition block it.
    QObject::connect(m_slider, &QSlider::valueChanged, EventContext(),
                     [this](int value) { ValueChanged(value); });
    SetBounds(0, 0, kDefaultTrackBarWidth, kDefaultTrackBarHeight);
}

void TTrackBar::ApplyRange() {
    const QSignalBlocker blocker(m_slider);
    // A Max below Min collapses the range to Min alone, so Min 10 and Max 5 give 10..10. The
    // blocker keeps the slider's own clamping of its value from reaching ValueChanged.
    m_slider->setRange(m_min, std::max(m_min, m_max));
    m_slider->setValue(m_position);
}

void TTrackBar::SetPosition(int position) {
    position = std::clamp(position, m_min, std::max(m_min, m_max));
    if (position == m_position)
        return;
    m_position = position;
    {
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(position);
    }
    FireEvent(OnChange, this);
}

void TTrackBar::ValueChanged(int value) {
    if (value == m_position)
        return;
    m_position = value;
    FireEvent(OnChange, this);
}

void TTrackBar::SetMin(int min) {
    m_min = min;
    ApplyRange();
    // Clamps the position again once the range has moved. With Position 8, SetMax(5) makes it 5
    // and fires OnChange once; a position that is still in range fires nothing.
    SetPosition(m_position);
}

void TTrackBar::SetMax(int max) {
    m_max = max;
    ApplyRange();
    SetPosition(m_position);
}

int TTrackBar::Frequency() const {
    return m_slider->tickInterval();
}

void TTrackBar::SetFrequency(int frequency) {
    m_slider->setTickInterval(frequency);
}
