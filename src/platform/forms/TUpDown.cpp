/*
 * Builds a column of two auto-repeating arrow buttons that step a number. The number is kept in
 * m_position, or read from an associated edit's text when there is one. Each press goes through
 * Step, which reads the current Position, moves it by Increment, clamps it, writes it back and
 * then fires OnClick. The edit is watched through free notification, so the pointer is cleared
 * when the edit is deleted first.
 */
#include "platform/forms/TUpDown.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <string>

#include "platform/forms/HandlerGuard.h"
#include "platform/forms/TEditBase.h"

namespace {
// The framework's up-down size before one is set.
constexpr int kDefaultUpDownWidth = 17;
constexpr int kDefaultUpDownHeight = 21;

// Accepts an optional run of leading blanks, then a decimal integer that fills the rest. "  42"
// gives 42, while "", "42 ", "4x" or a number outside int's range fail.
bool ParseInt(const std::string& text, int& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && *first == ' ')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}
}  // namespace

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner, new QWidget) {
    auto* layout = new QVBoxLayout(Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QToolButton(Widget());
    auto* down = new QToolButton(Widget());
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    // Auto-repeat makes a held button emit clicked again and again, so each repeat is one more
    // Step.
    for (QToolButton* button : {up, down}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setAutoRepeat(true);
        layout->addWidget(button);
    }
    SetClickOnMouseUp(false);  // OnClick says which arrow
    // The up arrow steps by +Increment (btNext), the down arrow by -Increment (btPrev).
    QObject::connect(up, &QToolButton::clicked, EventContext(), [this] { Step(btNext); });
    QObject::connect(down, &QToolButton::clicked, EventContext(), [this] { Step(btPrev); });
    SetTabStop(false);
    SetBounds(0, 0, kDefaultUpDownWidth, kDefaultUpDownHeight);
}

TUpDown::~TUpDown() {
    // Stops watching the edit so that the edit does not notify this deleted control.
    BeginDestroy();
    if (m_associate)
        m_associate->RemoveFreeNotification(this);
}

// Min and Max may be set in either order: Min 10 with Max 0 still clamps to 0..10.
int TUpDown::Clamp(int value) const {
    return std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
}

void TUpDown::SetAssociate(TEditBase* edit) {
    // Unregisters from the previous edit before taking the new one; a null edit only detaches. The
    // arrows join the edit's parent and sit against its right edge at its top, with the edit's
    // height and their own width. The edit's text is then rewritten from the stored position.
    if (m_associate)
        m_associate->RemoveFreeNotification(this);
    m_associate = edit;
    if (!edit)
        return;
    edit->FreeNotification(this);
    SetParent(edit->Parent());
    SetBounds(edit->Left() + edit->Width(), edit->Top(), Width(), edit->Height());
    SetPosition(m_position);
}

void TUpDown::Notification(TComponent* component) {
    // Clearing the pointer keeps Position and SetPosition from touching the deleted edit.
    if (component == m_associate)
        m_associate = nullptr;
    TWinControl::Notification(component);
}

int TUpDown::Position() const {
    // With an edit, the stored value is ignored. Text "150" with Max 100 reads as 100, and text
    // that does not parse reads as the lower of Min and Max.
    if (!m_associate)
        return m_position;
    int value = 0;
    return ParseInt(m_associate->Text(), value) ? Clamp(value) : std::min(m_min, m_max);
}

void TUpDown::SetPosition(int position) {
    m_position = Clamp(position);
    if (m_associate)
        m_associate->SetText(std::to_string(m_position));
}

void TUpDown::Step(TUDBtnType button) {
    // Reads Position before stepping, so an edit's typed text is the base: text "abc" with Min 0
    // steps up to 1. OnClick fires even when clamping left the value as it was.
    const int before = Position();
    SetPosition(button == btNext ? before + m_increment : before - m_increment);
    FireEvent(OnClick, this, button);
}
