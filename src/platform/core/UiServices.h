#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm;
class TObject;
class TPopupMenu;

// Every message, dialog and outside program the program uses goes through this one seam.
// Library code calls Ui(); the application installs the Qt implementation, the tests a
// scripted one that answers from a script and fails the test on anything unexpected.

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgResult { None, Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct FileDialogOptions {
    std::string title;
    std::string folder;           // initial folder ("" = current)
    std::string fileName;         // initial file name
    std::string filter;           // "Grids (*.grd)|*.grd|All files (*.*)|*.*"
    int filterIndex = 1;          // 1-based, as the filter's pairs are counted
    std::string defaultExt;       // without the dot
    bool multiSelect = false;     // open only
    bool overwritePrompt = true;  // save only
};

class UiServices {
  public:
    virtual ~UiServices() = default;

    // A plain modal box with an OK button and the application's title.
    virtual void ShowMessage(const std::string& text) = 0;
    // A captioned box with buttons and an icon; returns the button pressed.
    virtual MsgResult MessageBox(const std::string& text, const std::string& caption,
                                 MsgButtons buttons, MsgIcon icon) = 0;
    // A box that closes itself after `milliseconds`; returns the button pressed, or
    // MsgResult::None when it timed out.
    virtual MsgResult TimedMessage(const std::string& text, const std::string& caption,
                                   MsgButtons buttons, MsgIcon icon, int milliseconds) = 0;
    // As TimedMessage, the box belonging to the window of `window` (a form or a control
    // on one); null or anything else: the application.
    virtual MsgResult TimedMessageFor(const TObject* window, const std::string& text,
                                      const std::string& caption, MsgButtons buttons, MsgIcon icon,
                                      int milliseconds) {
        return TimedMessage(text, caption, buttons, icon, milliseconds);
    }
    // Asks for a text: true with `value` changed on OK, false (value unchanged) on Cancel.
    virtual bool InputQuery(const std::string& caption, const std::string& prompt,
                            std::string& value) = 0;
    // Open/save dialogs: true with the chosen paths, false on Cancel.
    virtual bool OpenFileDialog(const FileDialogOptions& options,
                                std::vector<std::string>& files) = 0;
    virtual bool SaveFileDialog(const FileDialogOptions& options, std::string& file) = 0;
    virtual bool SelectFolderDialog(const std::string& title, std::string& folder) = 0;
    // The application's dialog for an exception that escaped an event handler.
    virtual void ShowException(const std::string& message) = 0;
    virtual void Beep() = 0;

    // Outside programs; never block the caller. False when it could not be started.
    virtual bool OpenDocument(const std::string& path, const std::string& workingFolder) = 0;
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual bool RevealInFileManager(const std::string& path) = 0;
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& args,
                              const std::string& workingFolder) = 0;
    virtual bool OpenTerminal(const std::string& folder) = 0;
    virtual bool OpenInEditor(const std::string& path) = 0;
    // Opens a document as OpenDocument does, and later, on the UI thread, gives `done` the
    // opener's exit status (-1 when it could not be started), so that a caller can say where
    // a document is when no program showed it. Here: OpenDocument, answered at once.
    using OpenedDocument = std::function<void(int exitStatus)>;
    virtual void OpenDocumentThen(const std::string& path, const std::string& workingFolder,
                                  OpenedDocument done);

    // Runs the modal loop of `form`, which TForm::ShowModal has shown, until the form ends
    // it (a ModalResult, closing); `caption` names it for scripts and logs.
    virtual void RunModal(TForm& form, const std::string& caption) = 0;
    // Opens `menu` at screen position x, y and returns when it closed; the item chosen
    // runs its Click.
    virtual void ShowPopupMenu(TPopupMenu& menu, int x, int y) = 0;
    // Ends the program: the event loop returns, whatever windows are open.
    virtual void Quit() = 0;

    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string ClipboardText() = 0;
    // The local files on the clipboard (a copied file list), in order; empty when none.
    virtual std::vector<std::string> ClipboardFiles() = 0;
    virtual void ClearClipboard() = 0;
    // A picture for other programs: PNG bytes and the same drawing as SVG text.
    virtual void SetClipboardPicture(const std::string& png, const std::string& svg) = 0;

    // Cancel gives `defaultValue`.
    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultValue);
};

// The installed services. The owner (main() or the test main) keeps the object alive for
// the whole run and installs it before any library code runs.
UiServices& Ui();
void InstallUiServices(UiServices* services);
