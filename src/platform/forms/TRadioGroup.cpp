/*
 * Shows a captioned group box with a grid layout and an exclusive button group that holds one
 * radio button per item. Any change to Items calls Rebuild, which recreates every button with its
 * item index as its id. A user's click arrives through idClicked in UserChose, and code uses
 * SetItemIndex; both call Click only when the index changes.
 */
#include "platform/forms/TRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/core/QtText.h"

namespace {
// The framework's radio group size before one is set.
constexpr int kDefaultRadioGroupWidth = 185;
constexpr int kDefaultRadioGroupHeight = 105;
}  // namespace

TRadioGroup::TRadioGroup(TComponent* owner)
    : TWinControl(owner, new QGroupBox),
      m_group(static_cast<QGroupBox*>(Widget())),
      m_layout(new QGridLayout(m_group)),
      m_buttons(new QButtonGroup(m_group)),
      m_items([this](TStrings::Change, int) { Rebuild(); }) {
    SetClickOnMouseUp(false);  // a click on the frame chooses nothing
    m_buttons->setExclusive(true);
    // The id is the item index given to addButton in Rebuild.
    QObject::connect(m_buttons, &QButtonGroup::idClicked, EventContext(),
                     [this](int id) { UserChose(id); });
    SetBounds(0, 0, kDefaultRadioGroupWidth, kDefaultRadioGroupHeight);
}

TRadioGroup::~TRadioGroup() = default;

void TRadioGroup::SetCaption(const std::string& caption) {
    m_caption = caption;
    m_group->setTitle(ToQString(caption));
}

QRadioButton* TRadioGroup::Button(int index) const {
    return qobject_cast<QRadioButton*>(m_buttons->button(index));
}

void TRadioGroup::SetColumns(int columns) {
    m_columns = std::max(1, columns);
    Rebuild();
}

void TRadioGroup::Rebuild() {
    // Each button leaves the group before it is deleted.
    for (QAbstractButton* button : m_buttons->buttons()) {
        m_buttons->removeButton(button);
        delete button;
    }
    const int count = m_items.Count();
    // Rows round up. With 7 items and 3 columns there are 3 rows, and item i sits at row i % 3,
    // column i / 3, so item 6 starts the third column.
    const int rows = (count + m_columns - 1) / m_columns;
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(ToQString(m_items[i]), m_group);
        WatchInput(button);
        m_buttons->addButton(button, i);
        m_layout->addWidget(button, i % std::max(rows, 1), i / std::max(rows, 1));
        button->show();
    }
    m_layout->activate();
    // An index whose item is gone drops to -1 without a Click.
    if (m_itemIndex >= count)
        m_itemIndex = -1;
    // With index -1 the group has no such button, and nothing is checked.
    if (QAbstractButton* chosen = m_buttons->button(m_itemIndex))
        chosen->setChecked(true);
}

void TRadioGroup::SetItemIndex(int index) {
    // Any index outside the items becomes -1.
    if (index < 0 || index >= m_items.Count())
        index = -1;
    // Setting the current index again fires no Click.
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    if (QAbstractButton* chosen = m_buttons->button(index)) {
        chosen->setChecked(true);
    } else if (QAbstractButton* current = m_buttons->checkedButton()) {
        // An exclusive group keeps one button checked; let go of it to show none.
        m_buttons->setExclusive(false);
        current->setChecked(false);
        m_buttons->setExclusive(true);
    }
    // Fires for code changes too, including a change to -1.
    Click();
}

void TRadioGroup::UserChose(int index) {
    // A click on the button already chosen fires nothing.
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    Click();
}
