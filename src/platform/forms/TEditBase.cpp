/*
 * Keeps the box's text as a std::string (m_text) beside a QLineEdit and fires OnChange whenever
 * that text really changes. Code goes through SetText, which writes the widget with its signals
 * blocked and fires OnChange itself. The user's edits come through textEdited to UserEdited, which
 * reads the widget back.
 */
#include "platform/forms/TEditBase.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/core/QtText.h"
#include "platform/forms/HandlerGuard.h"

namespace {
// The framework's edit size before one is set.
constexpr int kDefaultEditWidth = 121;
constexpr int kDefaultEditHeight = 21;
}  // namespace

TEditBase::TEditBase(TComponent* owner)
    : TWinControl(owner, new QLineEdit), m_edit(static_cast<QLineEdit*>(Widget())) {
    // `textEdited` comes from the user only; SetText fires for code itself.
    QObject::connect(m_edit, &QLineEdit::textEdited, EventContext(), [this] { UserEdited(); });
    SetBounds(0, 0, kDefaultEditWidth, kDefaultEditHeight);
}

void TEditBase::SetText(const std::string& text) {
    // Stored even when the text is unchanged, so the next user edit converts in this latest text's
    // encoding.
    m_given = text;
    if (text == m_text)
        return;
    m_text = text;
    {
        const QSignalBlocker blocker(m_edit);
        m_edit->setText(ToQString(text));
    }
    FireEvent(OnChange, this);
}

void TEditBase::UserEdited() {
    // The second argument is true when the last text given by code was not valid UTF-8.
    std::string text = FromQString(m_edit->text(), !IsValidUtf8(m_given));
    if (text == m_text)
        return;
    m_text = std::move(text);
    FireEvent(OnChange, this);
}

void TEditBase::SetTextHint(const std::string& hint) {
    m_textHint = hint;
    m_edit->setPlaceholderText(ToQString(hint));
}

void TEditBase::SetReadOnly(bool readOnly) {
    m_edit->setReadOnly(readOnly);
}

void TEditBase::SelectAll() {
    m_edit->selectAll();
}

int TEditBase::SelStart() const {
    return m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
}

void TEditBase::SetSelStart(int start) {
    m_edit->setCursorPosition(start);
}

int TEditBase::SelLength() const {
    return m_edit->hasSelectedText() ? static_cast<int>(m_edit->selectedText().size()) : 0;
}

void TEditBase::SetSelLength(int length) {
    // Starts at SelStart(): the selection's start, or the cursor when nothing is selected.
    m_edit->setSelection(SelStart(), length);
}
