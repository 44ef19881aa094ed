#include "platform/forms/TCSpinEdit.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <limits>

#include "platform/forms/HandlerGuard.h"

namespace {
// The framework's spin edit size before one is set.
constexpr int kDefaultSpinWidth = 121;
constexpr int kDefaultSpinHeight = 22;
}  // namespace

TCSpinEdit::TCSpinEdit(TComponent* owner)
    : TWinControl(owner, new QSpinBox), m_spin(static_cast<QSpinBox*>(Widget())) {
    ApplyRange();
    // The user's changes arrive here; SetValue blocks the signal and fires for code itself,
    // so both paths fire once per change and a nested SetValue nests its OnChange.
    QObject::connect(m_spin, &QSpinBox::valueChanged, EventContext(),
                     [this](int value) { ValueChanged(value); });
    SetBounds(0, 0, kDefaultSpinWidth, kDefaultSpinHeight);
}

int TCSpinEdit::Clamp(int value) const {
    if (m_min == 0 && m_max == 0)
        return value;
    return std::clamp(value, m_min, std::max(m_min, m_max));
}

void TCSpinEdit::ApplyRange() {
    const QSignalBlocker blocker(m_spin);
    if (m_min == 0 && m_max == 0)
        m_spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    else
        m_spin->setRange(m_min, std::max(m_min, m_max));
}

void TCSpinEdit::SetValue(int value) {
    value = Clamp(value);
    if (value == m_value)
        return;
    m_value = value;
    {
        const QSignalBlocker blocker(m_spin);
        m_spin->setValue(value);
    }
    FireEvent(OnChange, this);
}

void TCSpinEdit::ValueChanged(int value) {
    if (value == m_value)
        return;
    m_value = value;
    FireEvent(OnChange, this);
}

void TCSpinEdit::SetMinValue(int value) {
    m_min = value;
    ApplyRange();
    SetValue(m_value);
}

void TCSpinEdit::SetMaxValue(int value) {
    m_max = value;
    ApplyRange();
    SetValue(m_value);
}

int TCSpinEdit::Increment() const {
    return m_spin->singleStep();
}

void TCSpinEdit::SetIncrement(int increment) {
    m_spin->setSingleStep(increment);
}
