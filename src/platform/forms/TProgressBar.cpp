#include "platform/forms/TProgressBar.h"

#include <QProgressBar>
#include <algorithm>

namespace {
// The framework's progress bar size before one is set.
constexpr int kDefaultProgressWidth = 150;
constexpr int kDefaultProgressHeight = 17;
constexpr int kFullPercent = 100;
}  // namespace

TProgressBar::TProgressBar(TComponent* owner)
    : TWinControl(owner, new QProgressBar), m_bar(static_cast<QProgressBar*>(Widget())) {
    m_bar->setTextVisible(false);
    SetTabStop(false);
    ShowPercent(false);
    SetBounds(0, 0, kDefaultProgressWidth, kDefaultProgressHeight);
}

int TProgressBar::Percent() const {
    if (m_max <= m_min)
        return 0;
    return static_cast<int>((static_cast<long long>(m_position) - m_min) * kFullPercent /
                            (static_cast<long long>(m_max) - m_min));
}

void TProgressBar::SetRange(int minimum, int maximum) {
    const int before = Percent();
    m_min = minimum;
    m_max = std::max(minimum, maximum);
    m_position = std::clamp(m_position, m_min, m_max);
    ShowPercent(Percent() != before);
}

void TProgressBar::SetPosition(int position) {
    const int before = Percent();
    m_position = std::clamp(position, m_min, m_max);
    ShowPercent(Percent() != before);
}

void TProgressBar::ShowPercent(bool paintNow) {
    // Qt's bar holds ints but computes in them too: a range of whole percentages keeps
    // any Min..Max safe.
    m_bar->setRange(0, kFullPercent);
    m_bar->setValue(Percent());
    if (paintNow && m_bar->isVisible())
        Repaint();
}
