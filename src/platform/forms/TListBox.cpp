#include "platform/forms/TListBox.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "platform/core/QtText.h"

namespace {
// The framework's list box size before one is set.
constexpr int kDefaultListWidth = 121;
constexpr int kDefaultListHeight = 97;
// Room beside an item's text in a column: the item's own margins on both sides.
constexpr int kColumnTextMargin = 8;

// The framework's list boxes choose items with the left button only. Qt's item views select
// with any button, so a right or middle press (a context menu, a command on the items chosen)
// would first change what it acts on. The control has seen the event by then (its
// OnMouseDown fires from the event filter); the view never sees it.
class LeftButtonList : public QListWidget {
  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            QListWidget::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            QListWidget::mouseDoubleClickEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            QListWidget::mouseReleaseEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // A drag with another button must not sweep a selection either.
        if (event->buttons() == Qt::NoButton || (event->buttons() & Qt::LeftButton))
            QListWidget::mouseMoveEvent(event);
    }
};

}  // namespace

TListBox::TListBox(TComponent* owner)
    : TWinControl(owner, new LeftButtonList),
      m_list(static_cast<QListWidget*>(Widget())),
      m_items([this](TStrings::Change change, int index) { ItemsChanged(change, index); }) {
    SetClickOnMouseUp(false);  // OnClick is the user's choice of items
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    WatchInput(m_list->viewport());
    // A click chooses on release; keys move the focus with no button held.
    QObject::connect(m_list, &QListWidget::clicked, EventContext(), [this] {
        if (m_codeDepth == 0) {
            m_lastChoice = ChoiceNow();
            UserSelected();
        }
    });
    QObject::connect(m_list, &QListWidget::currentRowChanged, EventContext(),
                     [this] { KeyChoice(); });
    QObject::connect(m_list, &QListWidget::itemSelectionChanged, EventContext(),
                     [this] { KeyChoice(); });
    SetBounds(0, 0, kDefaultListWidth, kDefaultListHeight);
}

void TListBox::UserSelected() {
    Click();
}

std::vector<int> TListBox::ChoiceNow() const {
    std::vector<int> choice{m_list->currentRow()};
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            choice.push_back(i);
    return choice;
}

void TListBox::KeyChoice() {
    if (m_codeDepth != 0 || QApplication::mouseButtons() != Qt::NoButton)
        return;
    std::vector<int> choice = ChoiceNow();
    if (choice == m_lastChoice)
        return;
    m_lastChoice = std::move(choice);
    UserSelected();
}

void TListBox::ItemsChanged(TStrings::Change change, int index) {
    ByCode([&] {
        switch (change) {
            case TStrings::Change::Inserted:
                m_list->insertItem(index, ToQString(m_items[index]));
                break;
            case TStrings::Change::Deleted:
                delete m_list->takeItem(index);
                break;
            case TStrings::Change::Text:
                m_list->item(index)->setText(ToQString(m_items[index]));
                break;
            case TStrings::Change::Reset: {
                m_list->clear();
                QStringList texts;
                for (const TStringList::Item& item : m_items.List())
                    texts << ToQString(item.text);
                m_list->addItems(texts);
                break;
            }
        }
    });
    // Only a new or changed item can widen the widest; a removal asks all again.
    const QFontMetrics metrics = m_list->fontMetrics();
    const int before = m_widestItem;
    if (change == TStrings::Change::Inserted || change == TStrings::Change::Text) {
        m_widestItem =
            std::max(m_widestItem, metrics.horizontalAdvance(m_list->item(index)->text()));
    } else {
        m_widestItem = 0;
        for (int i = 0; i < m_list->count(); ++i)
            m_widestItem =
                std::max(m_widestItem, metrics.horizontalAdvance(m_list->item(i)->text()));
    }
    if (m_columns > 0 && m_widestItem != before)
        ApplyColumns();
}

int TListBox::ItemIndex() const {
    return m_list->currentRow();
}

void TListBox::SetItemIndex(int index) {
    if (index < 0 || index >= m_items.Count())
        index = -1;
    ByCode([&] {
        if (m_multiSelect)
            m_list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        else
            m_list->setCurrentRow(index);
        if (index < 0)
            m_list->setCurrentItem(nullptr);
        if (index < 0 && !m_multiSelect)
            m_list->clearSelection();
    });
}

bool TListBox::Selected(int index) const {
    const QListWidgetItem* item = m_list->item(index);
    if (!item)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return item->isSelected();
}

void TListBox::SetSelected(int index, bool selected) {
    QListWidgetItem* item = m_list->item(index);
    if (!item)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    ByCode([&] {
        if (!m_multiSelect && selected)
            m_list->setCurrentRow(index);
        else
            item->setSelected(selected);
    });
}

int TListBox::SelCount() const {
    return static_cast<int>(m_list->selectedItems().size());
}

void TListBox::ClearSelection() {
    ByCode([&] { m_list->clearSelection(); });
}

void TListBox::SelectAll() {
    ByCode([&] { m_list->selectAll(); });
}

void TListBox::SetMultiSelect(bool multiSelect) {
    if (multiSelect == m_multiSelect)
        return;
    m_multiSelect = multiSelect;
    ByCode([&] {
        const int focused = m_list->currentRow();
        m_list->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
        if (!multiSelect) {
            // One selection again: the focused item's.
            m_list->clearSelection();
            if (focused >= 0)
                m_list->setCurrentRow(focused);
        }
    });
}

void TListBox::SetColumns(int columns) {
    m_columns = std::max(0, columns);
    ApplyColumns();
}

void TListBox::BoundsSizeChanged() {
    ApplyColumns();
    TWinControl::BoundsSizeChanged();
}

void TListBox::ApplyColumns() {
    if (m_columns == 0) {
        m_list->setFlow(QListView::TopToBottom);
        m_list->setWrapping(false);
        m_list->setGridSize(QSize());
        return;
    }
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    // Columns share the width, but each is as wide as the longest item, so that names show
    // whole and the list scrolls sideways instead.
    const int frame = 2 * m_list->frameWidth();
    const int width =
        std::max({1, (ClientWidth() - frame) / m_columns, m_widestItem + kColumnTextMargin});
    m_list->setGridSize(QSize(width, m_list->fontMetrics().height() + 2));
}

int TListBox::ItemAtPos(const TPoint& point, bool existing) const {
    const QPoint p = m_list->viewport()->mapFrom(m_list, QPoint(point.x, point.y));
    const QModelIndex index = m_list->indexAt(p);
    if (index.isValid())
        return index.row();
    return existing ? -1 : m_items.Count();
}

int TListBox::TopIndex() const {
    const QModelIndex index = m_list->indexAt(QPoint(1, 1));
    return index.isValid() ? index.row() : 0;
}

void TListBox::SetTopIndex(int index) {
    if (QListWidgetItem* item = m_list->item(index))
        m_list->scrollToItem(item, QAbstractItemView::PositionAtTop);
}
