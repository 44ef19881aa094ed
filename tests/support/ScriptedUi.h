#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/UiServices.h"

// A UiServices that answers from a script. Each test says which interactions it expects
// (by kind and a piece of their text); anything else fails the test at once and gets a
// negative answer, so a test never blocks on a dialog. Every interaction is recorded.

enum class UiKind {
    Message,     // ShowMessage
    MessageBox,  // captioned box with buttons
    TimedMessage,
    InputQuery,
    OpenFile,
    SaveFile,
    SelectFolder,
    Exception,
    Beep,
    OpenDocument,
    OpenUrl,
    Reveal,
    StartProgram,
    Terminal,
    Editor,
    SetClipboard,
    GetClipboard,
    Modal,  // RunModal: text is the form's caption
    Popup,  // ShowPopupMenu: args are x and y
    Quit,
    ClearClipboard,
    SetClipboardPicture,
};

const char* UiKindName(UiKind kind);

struct UiInteraction {
    UiKind kind;
    std::string text;     // message text, prompt, path, URL or program
    std::string caption;  // caption or title where there is one
    std::vector<std::string> args;
};

struct UiAnswer {
    MsgResult result = MsgResult::Ok;  // boxes
    bool accept = true;                // input queries, dialogs, outside programs
    std::string text;                  // input queries, save dialog, folder, clipboard
    std::vector<std::string> files;    // open dialog
    // What the user does in a modal form (set values, click a button, set ModalResult) or
    // in a popup menu (click an item). Nothing: the form is closed / the menu dismissed.
    std::function<void(TForm&)> form;
    std::function<void(TPopupMenu&)> popup;
    // Runs while the interaction is up, before it is answered: what the user sees behind a
    // message or dialog.
    std::function<void()> whileShown;

    static UiAnswer Button(MsgResult r) {
        UiAnswer a;
        a.result = r;
        return a;
    }
    static UiAnswer Text(std::string t) {
        UiAnswer a;
        a.text = std::move(t);
        return a;
    }
    static UiAnswer Files(std::vector<std::string> f) {
        UiAnswer a;
        a.files = std::move(f);
        return a;
    }
    static UiAnswer Form(std::function<void(TForm&)> f) {
        UiAnswer a;
        a.form = std::move(f);
        return a;
    }
    static UiAnswer Popup(std::function<void(TPopupMenu&)> p) {
        UiAnswer a;
        a.popup = std::move(p);
        return a;
    }
    static UiAnswer Refuse() {
        UiAnswer a;
        a.result = MsgResult::Cancel;
        a.accept = false;
        return a;
    }
};

class ScriptedUi : public UiServices {
  public:
    // One expected interaction of `kind` whose text contains `textPart` ("" matches any).
    ScriptedUi& Expect(UiKind kind, std::string textPart = "", UiAnswer answer = {});
    // Any number of interactions of `kind` with text containing `textPart`.
    ScriptedUi& Allow(UiKind kind, std::string textPart = "", UiAnswer answer = {});

    const std::vector<UiInteraction>& Log() const { return m_log; }
    // Texts of the interactions of one kind, in order.
    std::vector<std::string> Texts(UiKind kind) const;
    // Fails the current test when expectations were not met; then forgets the script.
    void VerifyAndReset();

    void ShowMessage(const std::string& text) override;
    MsgResult MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                         MsgIcon icon) override;
    MsgResult TimedMessage(const std::string& text, const std::string& caption, MsgButtons buttons,
                           MsgIcon icon, int milliseconds) override;
    bool InputQuery(const std::string& caption, const std::string& prompt,
                    std::string& value) override;
    bool OpenFileDialog(const FileDialogOptions& options, std::vector<std::string>& files) override;
    bool SaveFileDialog(const FileDialogOptions& options, std::string& file) override;
    bool SelectFolderDialog(const std::string& title, std::string& folder) override;
    void ShowException(const std::string& message) override;
    void Beep() override;
    bool OpenDocument(const std::string& path, const std::string& workingFolder) override;
    bool OpenUrl(const std::string& url) override;
    bool RevealInFileManager(const std::string& path) override;
    bool StartProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& workingFolder) override;
    bool OpenTerminal(const std::string& folder) override;
    bool OpenInEditor(const std::string& path) override;
    void RunModal(TForm& form, const std::string& caption) override;
    void ShowPopupMenu(TPopupMenu& menu, int x, int y) override;
    void Quit() override;
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;
    std::vector<std::string> ClipboardFiles() override;
    void ClearClipboard() override;
    void SetClipboardPicture(const std::string& png, const std::string& svg) override;

    // The clipboard as state the test sets and reads: a file list put there by another
    // program, and the last picture the program put there (PNG bytes, SVG text).
    void PutClipboardFiles(std::vector<std::string> files) { m_clipboardFiles = std::move(files); }
    const std::string& ClipboardPng() const { return m_clipboardPng; }
    const std::string& ClipboardSvg() const { return m_clipboardSvg; }

  private:
    struct Rule {
        UiKind kind;
        std::string textPart;
        UiAnswer answer;
        bool repeat;
        bool used = false;
    };
    // Records the interaction and returns the answer of the first matching rule; with no
    // rule it fails the test and returns a refusal.
    UiAnswer Answer(UiInteraction interaction);

    std::vector<Rule> m_rules;
    std::vector<UiInteraction> m_log;
    std::string m_clipboard;
    std::vector<std::string> m_clipboardFiles;
    std::string m_clipboardPng;
    std::string m_clipboardSvg;
};

// The instance the test main installed.
ScriptedUi& TestUi();
