#pragma once

#include <string>

#include "platform/forms/TStrings.h"
#include "platform/forms/TWinControl.h"

class QPlainTextEdit;

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A text box of many lines. Lines follow the string list's file rules: any line break is
// read, every line is written followed by CR LF, and a failed load or save comes back as
// a Status. Text edited by the user comes back in the encoding of the text the memo was
// given (a Windows-1252 file stays Windows-1252).
//
// Which changes fire which event:
// - OnKeyDown, then OnKeyPress: the user's keys, before the text changes; Key 0 swallows.
// - OnChange: every real change of the text, by the user or by code (SetText, the Lines'
//   changes, LoadFromFile); setting the text it has fires nothing.
// - OnClick, OnDblClick and the mouse events as TControl.
class TMemo : public TWinControl {
  public:
    explicit TMemo(TComponent* owner);

    TStrings* Lines();
    // The lines each followed by CR LF (as the string list joins them).
    std::string Text();
    void SetText(const std::string& text);
    void Clear() { SetText(""); }
    void SetReadOnly(bool readOnly);
    void SetWordWrap(bool wordWrap);
    void SetScrollBars(TScrollStyle style);
    // Character positions in the text as shown, line breaks counted as one character.
    int SelStart() const;
    // The position after the last character shown, in the same count: the text's byte count
    // differs for CR LF breaks and characters of several bytes.
    int TextLength() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    void SelectAll();
    // Shows the caret's line.
    void ScrollToCaret();

    TNotifyEvent OnChange;

    QPlainTextEdit* Editor() const { return m_editor; }

  protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }

  private:
    void LinesChanged(TStrings::Change change, int index);
    void ShowLines();
    void UserEdited();
    void TakeUserEdits();

    QPlainTextEdit* m_editor;
    TStrings m_lines;
    // Whether texts given so far were all UTF-8: edits come back in that encoding.
    bool m_givenUtf8 = true;
    bool m_userEdits = false;  // the widget holds edits the lines have not taken yet
};
