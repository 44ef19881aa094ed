#include "platform/forms/TComboBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/core/QtText.h"
#include "platform/forms/HandlerGuard.h"

namespace {
// The framework's combo size before one is set.
constexpr int kDefaultComboWidth = 145;
constexpr int kDefaultComboHeight = 21;
}  // namespace

TComboBox::TComboBox(TComponent* owner)
    : TWinControl(owner, new QComboBox),
      m_combo(static_cast<QComboBox*>(Widget())),
      m_items([this](TStrings::Change change, int index) { ItemsChanged(change, index); }) {
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    // `activated` comes from the user's choice only, unlike `currentIndexChanged`.
    QObject::connect(m_combo, &QComboBox::activated, EventContext(), [this] { UserChose(); });
    SetStyle(csDropDown);
    SetBounds(0, 0, kDefaultComboWidth, kDefaultComboHeight);
}

QPalette::ColorRole TComboBox::ColorRole() const {
    return m_style == csDropDown ? QPalette::Base : QPalette::Button;
}

void TComboBox::SetStyle(TComboBoxStyle style) {
    const int index = ItemIndex();
    m_style = style;
    const QSignalBlocker blocker(m_combo);
    m_combo->setEditable(style == csDropDown);
    // Typed text stays as typed; Qt's inline completion would change it behind the user.
    if (style == csDropDown)
        m_combo->setCompleter(nullptr);
    if (QLineEdit* edit = m_combo->lineEdit()) {
        if (edit != m_connectedEdit) {  // Qt makes a new line edit each time
            m_connectedEdit = edit;
            WatchInput(edit);
            QObject::connect(edit, &QLineEdit::textEdited, EventContext(), [this] { UserTyped(); });
        }
        edit->setText(index >= 0 ? m_combo->itemText(index) : ToQString(m_text));
    }
    SetColor(Color());  // the role painted changes with the style
}

int TComboBox::ItemIndex() const {
    return m_combo->currentIndex();
}

void TComboBox::SetItemIndex(int index) {
    if (index < 0 || index >= m_items.Count())
        index = -1;
    const QSignalBlocker blocker(m_combo);
    m_combo->setCurrentIndex(index);
    if (index >= 0) {
        m_text = m_items[index];
        m_given = m_text;
    } else if (QLineEdit* edit = m_combo->lineEdit()) {
        edit->setText(ToQString(m_text));  // an editable combo keeps its text
    }
}

std::string TComboBox::Text() const {
    const int index = ItemIndex();
    if (index >= 0 && m_style == csDropDownList)
        return m_items[index];
    if (m_style == csDropDownList)
        return "";
    return m_text;
}

void TComboBox::SetText(const std::string& text) {
    const QSignalBlocker blocker(m_combo);
    const int match = m_items.IndexOf(text);
    if (m_style == csDropDownList) {
        m_combo->setCurrentIndex(match);
        return;
    }
    m_text = text;
    m_given = text;
    // Qt would pick the first item matching the text; the index follows the exact item.
    m_combo->setCurrentIndex(match >= 0 && m_items[match] == text ? match : -1);
    m_combo->lineEdit()->setText(ToQString(text));
}

void TComboBox::Clear() {
    m_items.Clear();
    SetText("");
}

void TComboBox::ItemsChanged(TStrings::Change change, int index) {
    const QSignalBlocker blocker(m_combo);
    switch (change) {
        case TStrings::Change::Inserted:
            m_combo->insertItem(index, ToQString(m_items[index]));
            break;
        case TStrings::Change::Deleted:
            m_combo->removeItem(index);
            break;
        case TStrings::Change::Text:
            m_combo->setItemText(index, ToQString(m_items[index]));
            break;
        case TStrings::Change::Reset: {
            m_combo->clear();
            QStringList texts;
            for (const TStringList::Item& item : m_items.List())
                texts << ToQString(item.text);
            m_combo->addItems(texts);
            m_combo->setCurrentIndex(-1);
            break;
        }
    }
    // Items never choose themselves: Qt picks the first one added to an empty combo.
    if (change == TStrings::Change::Inserted && m_items.Count() == 1)
        m_combo->setCurrentIndex(-1);
    if (QLineEdit* edit = m_combo->lineEdit())
        if (m_combo->currentIndex() < 0)
            edit->setText(ToQString(m_text));
}

void TComboBox::UserChose() {
    const int index = ItemIndex();
    if (index >= 0) {
        m_text = m_items[index];
        m_given = m_text;
    }
    FireEvent(OnChange, this);
}

void TComboBox::UserTyped() {
    m_text = FromQString(m_combo->lineEdit()->text(), !IsValidUtf8(m_given));
    // Typing leaves the list's choice unless the text is an item's.
    const int match = m_items.IndexOf(m_text);
    {
        const QSignalBlocker blocker(m_combo);
        if (m_combo->currentIndex() != match) {
            const int cursor = m_combo->lineEdit()->cursorPosition();
            m_combo->setCurrentIndex(match >= 0 && m_items[match] == m_text ? match : -1);
            m_combo->lineEdit()->setText(ToQString(m_text));
            m_combo->lineEdit()->setCursorPosition(cursor);
        }
    }
    FireEvent(OnChange, this);
}
