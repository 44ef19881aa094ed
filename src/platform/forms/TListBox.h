#pragma once

#include <vector>

#include <string>

#include "platform/forms/TStrings.h"
#include "platform/forms/TWinControl.h"

class QListWidget;

// A list of texts. ItemIndex is the focused item (-1 none), which with MultiSelect need
// not be selected; Selected(i) is each item's own state. With Columns above 0 the items
// flow top to bottom into that many columns of equal width, widened to the longest item
// (the list then scrolls sideways).
//
// Which changes fire which event:
// - OnClick: the user choosing items (a click on an item, the arrow keys moving the focus).
//   Only the left button chooses: a right or middle press fires OnMouseDown and leaves the
//   focus and the selection as they were.
// - OnDblClick, OnKeyDown and the mouse events as TControl and TWinControl.
// - Nothing from code: Items, ItemIndex, Selected, MultiSelect and Columns change silently.
class TListBox : public TWinControl {
  public:
    explicit TListBox(TComponent* owner);

    TStrings* Items() { return &m_items; }
    const TStrings* Items() const { return &m_items; }
    int Count() const { return m_items.Count(); }
    void Clear() { m_items.Clear(); }
    int ItemIndex() const;
    // Focuses item `index` (-1 or outside: none); without MultiSelect it is the selection.
    void SetItemIndex(int index);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    void ClearSelection();
    void SelectAll();
    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool multiSelect);
    int Columns() const { return m_columns; }
    void SetColumns(int columns);
    // The item at (x, y) in client coordinates; -1 when none (with `existing`) or the
    // index one past the last when `existing` is false and the point is below the items.
    int ItemAtPos(const TPoint& point, bool existing) const;
    // The topmost item shown.
    int TopIndex() const;
    void SetTopIndex(int index);

    QListWidget* List() const { return m_list; }

  protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    void BoundsSizeChanged() override;
    // The user chose items: fires OnClick; the file list adds OnChange before it.
    virtual void UserSelected();
    // Runs `change` with the widget's signals treated as code changes.
    template <class F>
    void ByCode(F&& change) {
        ++m_codeDepth;
        change();
        --m_codeDepth;
    }

  private:
    void ItemsChanged(TStrings::Change change, int index);
    // A choice the keys made: the focus moved or the selection changed with no button
    // held. A range key (Shift+End) moves the focus before it extends the selection, so
    // both are heard, and a choice already reported is not reported again.
    void KeyChoice();
    std::vector<int> ChoiceNow() const;
    void ApplyColumns();

    QListWidget* m_list;
    TStrings m_items;
    bool m_multiSelect = false;
    int m_columns = 0;
    int m_widestItem = 0;  // the longest item's text width in pixels
    int m_codeDepth = 0;
    bool m_pressed = false;         // a mouse press on the list is waiting for its release
    std::vector<int> m_lastChoice;  // the focused row, then the selected rows
};
