#pragma once

#include <QLineEdit>
#include <QPointer>
#include <string>

#include "platform/forms/TStrings.h"
#include "platform/forms/TWinControl.h"

class QComboBox;

enum TComboBoxStyle { csDropDown, csDropDownList };

// A drop-down list; with csDropDown (the default) its text can also be typed.
// ItemIndex -1 means no item is chosen: a drop-down list then shows nothing, an editable
// combo keeps its Text. Text comes back in the encoding of the text it was given.
//
// Which changes fire which event:
// - OnChange: the user choosing an item from the list, or typing in an editable combo.
//   Nothing from code: SetItemIndex, SetText, Items and Style change silently (callers
//   run their handler themselves).
// - OnKeyDown / OnKeyPress: the user's keys (TWinControl); OnClick, OnDblClick as TControl.
class TComboBox : public TWinControl {
  public:
    explicit TComboBox(TComponent* owner);

    TStrings* Items() { return &m_items; }
    const TStrings* Items() const { return &m_items; }
    int ItemIndex() const;
    // Outside the items: -1.
    void SetItemIndex(int index);
    // The chosen item's text, or for an editable combo what its box holds.
    std::string Text() const;
    // In a drop-down list only an item's text chooses that item; other texts choose none.
    void SetText(const std::string& text);
    TComboBoxStyle Style() const { return m_style; }
    void SetStyle(TComboBoxStyle style);
    void Clear();

    TNotifyEvent OnChange;

    QComboBox* Combo() const { return m_combo; }

  protected:
    QPalette::ColorRole ColorRole() const override;

  private:
    void ItemsChanged(TStrings::Change change, int index);
    void UserChose();
    void UserTyped();

    QComboBox* m_combo;
    TStrings m_items;
    TComboBoxStyle m_style = csDropDown;
    std::string m_text;   // an editable combo's text
    std::string m_given;  // its encoding is the one typed text comes back in
    QPointer<QLineEdit> m_connectedEdit;
};
