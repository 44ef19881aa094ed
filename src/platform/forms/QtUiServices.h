#pragma once

#include <string>
#include <vector>

#include "platform/core/UiServices.h"

// The UiServices of the running program: Qt message boxes and dialogs, the desktop's
// programs for documents, folders and URLs, the user's terminal and editor. Boxes are
// parented to the active window so that they stay above it.
class QtUiServices : public UiServices {
  public:
    void ShowMessage(const std::string& text) override;
    MsgResult MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                         MsgIcon icon) override;
    MsgResult TimedMessage(const std::string& text, const std::string& caption, MsgButtons buttons,
                           MsgIcon icon, int milliseconds) override;
    MsgResult TimedMessageFor(const TObject* window, const std::string& text,
                              const std::string& caption, MsgButtons buttons, MsgIcon icon,
                              int milliseconds) override;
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
    void OpenDocumentThen(const std::string& path, const std::string& workingFolder,
                          OpenedDocument done) override;
    void RunModal(TForm& form, const std::string& caption) override;
    void ShowPopupMenu(TPopupMenu& menu, int x, int y) override;
    void Quit() override;
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;
    std::vector<std::string> ClipboardFiles() override;
    void ClearClipboard() override;
    void SetClipboardPicture(const std::string& png, const std::string& svg) override;
};

// The dialogs' filter text "Grids (*.grd)|*.grd|All files|*.*" as Qt's name filters, one
// per description/pattern pair: "Grids (*.grd *.GRD)", "All files (*)". Patterns are
// separated by ';' in the filter text; each gets its upper-case twin, because file names
// on this system are case-sensitive and the files come from systems where they are not.
std::vector<std::string> QtNameFilters(const std::string& filter);
