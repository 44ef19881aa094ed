/*
 * Keeps a string list and a QPlainTextEdit in step both ways. Code changes to the lines reach the
 * widget through LinesChanged, with the widget's signals blocked. User typing only sets a flag,
 * and TakeUserEdits reads the widget's text back into the lines the next time Lines, Text or
 * SetText is called. OnChange fires on both paths.
 */
#include "platform/forms/TMemo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/core/QtText.h"
#include "platform/forms/HandlerGuard.h"

namespace {
// The framework's memo size before one is set.
constexpr int kDefaultMemoWidth = 185;
constexpr int kDefaultMemoHeight = 89;

// False as soon as one line is not valid UTF-8; an empty list counts as all UTF-8.
bool AllUtf8(const TStringList& lines) {
    for (const TStringList::Item& item : lines)
        if (!IsValidUtf8(item.text))
            return false;
    return true;
}
}  // namespace

TMemo::TMemo(TComponent* owner)
    : TWinControl(owner, new QPlainTextEdit),
      m_editor(static_cast<QPlainTextEdit*>(Widget())),
      m_lines([this](TStrings::Change change, int index) { LinesChanged(change, index); }) {
    QObject::connect(m_editor, &QPlainTextEdit::textChanged, EventContext(),
                     [this] { UserEdited(); });
    WatchInput(m_editor->viewport());
    SetBounds(0, 0, kDefaultMemoWidth, kDefaultMemoHeight);
}

TStrings* TMemo::Lines() {
    // Pending user edits are read first, so the caller sees and changes the text as shown, not a
    // stale list.
    TakeUserEdits();
    return &m_lines;
}

std::string TMemo::Text() {
    TakeUserEdits();
    return m_lines.Text();
}

void TMemo::SetText(const std::string& text) {
    TakeUserEdits();
    TStringList lines;
    lines.SetText(text);
    // Compared line by line after splitting, so setting text equal to the current lines changes
    // nothing and fires no OnChange.
    bool same = lines.Count() == m_lines.Count();
    for (int i = 0; same && i < lines.Count(); ++i)
        same = lines[i] == m_lines[i];
    if (!same)
        m_lines.Assign(lines);
}

void TMemo::LinesChanged(TStrings::Change change, int index) {
    m_givenUtf8 = AllUtf8(m_lines.List());
    // Without the blocker, textChanged would run UserEdited, flag the code's own write as a user
    // edit and fire OnChange a second time.
    const QSignalBlocker blocker(m_editor);
    const int count = m_lines.Count();
    // Only an insert at the end of a list that already had lines appends: with count 5, index 4
    // appends, while index 2 or a first line redraws everything.
    if (change == TStrings::Change::Inserted && index == count - 1 && count > 1) {
        // Log lines are added one by one: append instead of showing everything again.
        m_editor->appendPlainText(ToQString(m_lines[index]));
    } else {
        ShowLines();
    }
    FireEvent(OnChange, this);
}

void TMemo::ShowLines() {
    QString shown;
    const int count = m_lines.Count();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            shown += QLatin1Char('\n');
        shown += ToQString(m_lines[i]);
    }
    m_editor->setPlainText(shown);
}

void TMemo::UserEdited() {
    m_userEdits = true;
    FireEvent(OnChange, this);
}

void TMemo::TakeUserEdits() {
    if (!m_userEdits)
        return;
    m_userEdits = false;
    TStringList lines;
    // Each text block is one shown line and holds no line break, so the list gets one item per
    // line.
    for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next())
        lines.Add(FromQString(block.text(), !m_givenUtf8));
    // An empty memo has one empty block but no lines.
    if (lines.Count() == 1 && lines[0].empty())
        lines.Clear();
    m_lines.ReplaceQuietly(lines);
}

void TMemo::SetReadOnly(bool readOnly) {
    m_editor->setReadOnly(readOnly);
}

void TMemo::SetWordWrap(bool wordWrap) {
    m_editor->setLineWrapMode(wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetScrollBars(TScrollStyle style) {
    const bool horizontal = style == ssHorizontal || style == ssBoth;
    const bool vertical = style == ssVertical || style == ssBoth;
    m_editor->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded
                                                      : Qt::ScrollBarAlwaysOff);
    m_editor->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

int TMemo::SelStart() const {
    return m_editor->textCursor().selectionStart();
}

void TMemo::SetSelStart(int start) {
    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(start);
    m_editor->setTextCursor(cursor);
}

int TMemo::TextLength() const {
    // The document counts a last paragraph separator that no cursor can stand after.
    return m_editor->document()->characterCount() - 1;
}

int TMemo::SelLength() const {
    const QTextCursor cursor = m_editor->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

// Re-anchors at the current selection start, so the new selection always runs forward from it,
// whatever direction the old one ran.
void TMemo::SetSelLength(int length) {
    QTextCursor cursor = m_editor->textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
}

void TMemo::SelectAll() {
    m_editor->selectAll();
}

void TMemo::ScrollToCaret() {
    m_editor->ensureCursorVisible();
}
