#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/UiServices.h"

// What every fuzz entry point shares: a headless start, a UiServices that records and
// declines, a fresh folder per input, the container that carries several files in one
// input, and a check that stops the run where the program broke a promise.

// Several files in one input: the parts in a fixed order, separated by this line. A part
// that is not there is a file that does not exist; an empty part is an empty file.
inline constexpr std::string_view kPartSeparator = "\n--tarvex-part--\n";

std::vector<std::string_view> SplitParts(const std::uint8_t* data, std::size_t size);

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Records every message and answers "no": Cancel, No or a refused dialog, and never starts
// an outside program.
class RecordingUi : public UiServices {
  public:
    struct Record {
        std::string caption;
        std::string text;
    };

    std::vector<Record> messages;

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
    void Beep() override {}
    bool OpenDocument(const std::string& path, const std::string& workingFolder) override;
    bool OpenUrl(const std::string& url) override;
    bool RevealInFileManager(const std::string& path) override;
    bool StartProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& workingFolder) override;
    bool OpenTerminal(const std::string& folder) override;
    bool OpenInEditor(const std::string& path) override;
    // A modal form or a popup menu is recorded and left without a choice.
    void RunModal(TForm& form, const std::string& caption) override;
    void ShowPopupMenu(TPopupMenu& menu, int x, int y) override;
    void Quit() override;
    void SetClipboardText(const std::string& text) override { m_clipboard = text; }
    std::string ClipboardText() override { return m_clipboard; }
    std::vector<std::string> ClipboardFiles() override { return {}; }
    void ClearClipboard() override { m_clipboard.clear(); }
    void SetClipboardPicture(const std::string&, const std::string&) override {
        m_clipboard.clear();
    }

  private:
    std::string m_clipboard;
};

// libFuzzer calls this once before the first input (RegressionMain does the same); it
// calls StartFuzzProcess.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

// Once per process: the offscreen Qt platform, the C numeric locale, settings and caches in
// a private folder, and the recording UiServices.
void StartFuzzProcess();

// The recording UiServices, its messages cleared at the start of every input.
RecordingUi& FuzzUi();

// A fresh, empty folder for one input (with a trailing '/'), removed with everything in it
// when the object goes. It is the current folder while it lives; then the process's first
// current folder is again.
class InputFolder {
  public:
    InputFolder();
    ~InputFolder();
    InputFolder(const InputFolder&) = delete;
    InputFolder& operator=(const InputFolder&) = delete;

    const std::string& path() const { return m_path; }
    // Writes `bytes` under `name` in the folder; returns the full path.
    std::string Write(const std::string& name, std::string_view bytes) const;
    // Writes part i of `parts` under names[i]; parts past the input's end are not written.
    void WriteParts(const std::vector<std::string_view>& parts,
                    const std::vector<std::string>& names) const;

  private:
    std::string m_path;
};

// Stops the run (abort, which libFuzzer records as a crash with its input) when a promise
// of the program does not hold. `what` says which.
void FuzzCheck(bool condition, const char* what);

// Whether a message whose caption or text holds `part` was shown for this input.
bool FuzzMessageShown(std::string_view part);
