#pragma once

#include <string>

#include "platform/forms/TWinControl.h"

class QLineEdit;

// What TEdit and TLabeledEdit share: a one-line text box. Text comes back in the encoding
// of the text it was given (a Windows-1252 text stays Windows-1252 after an edit).
//
// Which changes fire which event:
// - OnKeyDown, then OnKeyPress: the user's keys, before the text changes; setting Key to
//   0 swallows the key (TWinControl). Never from code.
// - OnChange: every real change of the text, by the user (typing, pasting, cutting,
//   undo) or by SetText from code; setting the text it has fires nothing.
// - OnClick, OnDblClick and the mouse events as TControl.
class TEditBase : public TWinControl {
  public:
    std::string Text() const { return m_text; }
    void SetText(const std::string& text);
    // Shown greyed while the text is empty; part of the settings' defaults.
    const std::string& TextHint() const { return m_textHint; }
    void SetTextHint(const std::string& hint);
    void SetReadOnly(bool readOnly);
    void SelectAll();
    // Character positions in the text as shown.
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    void Clear() { SetText(""); }

    TNotifyEvent OnChange;

  protected:
    explicit TEditBase(TComponent* owner);
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }

  private:
    void UserEdited();

    QLineEdit* m_edit;
    std::string m_text;
    // The last text given by code: its encoding is the one edits come back in.
    std::string m_given;
    std::string m_textHint;
};
