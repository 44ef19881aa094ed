#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/TStrings.h"
#include "platform/forms/TWinControl.h"

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QRadioButton;

// A captioned group of radio buttons, one per item, laid out in Columns columns (items
// flow top to bottom, then into the next column). ItemIndex -1 means none is chosen.
//
// Which changes fire which event:
// - OnClick: the user choosing another button; and SetItemIndex from code when the index
//   really changes (to -1 too). Changing Items fires nothing (the index drops to -1 when
//   its item goes).
class TRadioGroup : public TWinControl {
  public:
    explicit TRadioGroup(TComponent* owner);
    ~TRadioGroup() override;

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    TStrings* Items() { return &m_items; }
    const TStrings* Items() const { return &m_items; }
    int ItemIndex() const { return m_itemIndex; }
    // Outside the items: -1.
    void SetItemIndex(int index);
    int Columns() const { return m_columns; }
    void SetColumns(int columns);

    // The button of item `index`, for tests and the gallery.
    QRadioButton* Button(int index) const;

  private:
    void Rebuild();
    void UserChose(int index);

    QGroupBox* m_group;
    QGridLayout* m_layout;
    QButtonGroup* m_buttons;
    std::string m_caption;
    TStrings m_items;
    int m_itemIndex = -1;
    int m_columns = 1;
};
