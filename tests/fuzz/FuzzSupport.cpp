/*
 * Gives every fuzz entry point a shared harness. StartFuzzProcess, run once through
 * LLVMFuzzerInitialize, makes a private temporary root, an offscreen Qt GUI application and a
 * RecordingUi that logs each message and declines every dialog. InputFolder and FuzzCheck
 * dereference that UI's pointer, so they need the start first. Each InputFolder clears the log,
 * gives one input a fresh working folder with its own settings and cache folders, and deletes that
 * folder when it goes out of scope. SplitParts cuts one input into several files at
 * kPartSeparator.
 */
#include "FuzzSupport.h"

#include <QGuiApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Stays null until StartFuzzProcess finishes; a non-null value also tells StartFuzzProcess that it
// has already run.
RecordingUi* g_ui = nullptr;
fs::path g_root;
// The folder the process started in: libFuzzer names its corpus and artifacts relative to it.
fs::path g_startFolder;

// Runs at exit; it leaves the root first, because the working folder may still lie inside it.
// Errors are ignored.
void RemoveRoot() {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(ec), ec);
    fs::remove_all(g_root, ec);
}

}  // namespace

// The returned views point into data. For example, "A", separator, "B", separator gives {"A", "B",
// ""}. An input without a separator is one part, and an empty input gives one empty part.
std::vector<std::string_view> SplitParts(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = all.find(kPartSeparator, start);
        if (at == std::string_view::npos) {
            parts.push_back(all.substr(start));
            return parts;
        }
        parts.push_back(all.substr(start, at - start));
        start = at + kPartSeparator.size();
    }
}

void RecordingUi::ShowMessage(const std::string& text) {
    messages.push_back({"", text});
}

// Answers as a user who declines: Ok when it is the only button, No to yes/no questions, Abort to
// abort/retry/ignore, and Cancel otherwise.
MsgResult RecordingUi::MessageBox(const std::string& text, const std::string& caption,
                                  MsgButtons buttons, MsgIcon) {
    messages.push_back({caption, text});
    switch (buttons) {
        case MsgButtons::Ok:
            return MsgResult::Ok;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgResult::No;
        case MsgButtons::AbortRetryIgnore:
            return MsgResult::Abort;
        default:
            return MsgResult::Cancel;
    }
}

// The timeout is ignored, so the answer comes at once and matches MessageBox.
MsgResult RecordingUi::TimedMessage(const std::string& text, const std::string& caption,
                                    MsgButtons buttons, MsgIcon icon, int) {
    return MessageBox(text, caption, buttons, icon);
}

// Returns false and leaves the text untouched, as if the user cancelled.
bool RecordingUi::InputQuery(const std::string& caption, const std::string& prompt, std::string&) {
    messages.push_back({caption, prompt});
    return false;
}

// Every dialog reports a cancel, so no path is ever chosen.
bool RecordingUi::OpenFileDialog(const FileDialogOptions&, std::vector<std::string>&) {
    return false;
}

bool RecordingUi::SaveFileDialog(const FileDialogOptions&, std::string&) {
    return false;
}

bool RecordingUi::SelectFolderDialog(const std::string&, std::string&) {
    return false;
}

void RecordingUi::ShowException(const std::string& message) {
    messages.push_back({"Exception", message});
}

// Requests to open or launch anything are refused, and none is carried out.
bool RecordingUi::OpenDocument(const std::string&, const std::string&) {
    return false;
}

bool RecordingUi::OpenUrl(const std::string&) {
    return false;
}

bool RecordingUi::RevealInFileManager(const std::string&) {
    return false;
}

bool RecordingUi::StartProgram(const std::string&, const std::vector<std::string>&,
                               const std::string&) {
    return false;
}

bool RecordingUi::OpenTerminal(const std::string&) {
    return false;
}

bool RecordingUi::OpenInEditor(const std::string&) {
    return false;
}

// Only the caption is recorded; the form is never shown.
void RecordingUi::RunModal(TForm&, const std::string& caption) {
    messages.push_back({"Modal", caption});
}

void RecordingUi::ShowPopupMenu(TPopupMenu&, int, int) {
    messages.push_back({"Popup", ""});
}

void RecordingUi::Quit() {
    messages.push_back({"Quit", ""});
}

void StartFuzzProcess() {
    if (g_ui)
        return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::unsetenv("TARVEX_UPDATE_URL");
    std::error_code ec;
    std::string rootTemplate = (fs::temp_directory_path(ec) / "tarvex-fuzz-XXXXXX").string();
    // mkdtemp replaces the Xs in place with a unique name. Without a root nothing else can run, so
    // the process aborts.
    if (!::mkdtemp(rootTemplate.data())) {
        std::perror("tarvex fuzz: no temporary folder");
        std::abort();
    }
    g_root = rootTemplate;
    // Recorded before any InputFolder moves the working folder.
    g_startFolder = fs::current_path(ec);
    const fs::path runtime = g_root / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    std::atexit(RemoveRoot);

    // Pictures, fonts and text drawing need a GUI application; it lives for the process.
    static int argc = 1;
    static char name[] = "tarvex-fuzz";
    static char* argv[] = {name, nullptr};
    // The static application is never deleted and lives until the process ends.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    // QGuiApplication takes LC_ALL from the environment; numbers must never depend on it.
    std::setlocale(LC_NUMERIC, "C");

    static RecordingUi ui;
    g_ui = &ui;
    // From here on, the program's dialogs and messages reach the recording UI.
    InstallUiServices(&ui);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzProcess();
    return 0;
}

RecordingUi& FuzzUi() {
    return *g_ui;
}

// Clearing the log makes a failed check report only this input's messages. Moving to the root
// first keeps the process out of the folder being removed.
InputFolder::InputFolder() {
    g_ui->messages.clear();
    const fs::path folder = g_root / "input";
    std::error_code ec;
    fs::current_path(g_root, ec);
    fs::remove_all(folder, ec);
    // Settings and caches of this input only: a reader that writes settings starts afresh.
    const fs::path settings = folder / ".settings";
    fs::create_directories(settings / "cache");
    ::setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (settings / "cache").c_str(), 1);
    fs::current_path(folder);
    // The trailing slash lets callers append a file name directly.
    m_path = folder.string() + "/";
}

// Returning to the start folder keeps libFuzzer's relative corpus and artifact paths valid.
InputFolder::~InputFolder() {
    std::error_code ec;
    fs::current_path(g_startFolder, ec);
    // A reader may have left a folder without write permission; take it back first.
    for (auto it = fs::recursive_directory_iterator(m_path, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

// The name is relative to the input folder, and an existing file is truncated. Write failures are
// not checked, and the path is returned either way.
std::string InputFolder::Write(const std::string& name, std::string_view bytes) const {
    const std::string path = m_path + name;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Parts and names are paired by index, and any surplus on either side is skipped. One part with
// two names writes only the first file.
void InputFolder::WriteParts(const std::vector<std::string_view>& parts,
                             const std::vector<std::string>& names) const {
    for (std::size_t i = 0; i < names.size() && i < parts.size(); ++i)
        Write(names[i], parts[i]);
}

// Aborting makes libFuzzer keep this input as a crash. The recorded messages are printed first to
// show what led to it.
void FuzzCheck(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "tarvex fuzz: broken promise: %s\n", what);
    for (const RecordingUi::Record& m : g_ui->messages)
        std::fprintf(stderr, "  message [%s] %s\n", m.caption.c_str(), m.text.c_str());
    std::abort();
}

// True if the text appears in any recorded caption or message text.
bool FuzzMessageShown(std::string_view part) {
    for (const RecordingUi::Record& m : g_ui->messages)
        if (m.caption.find(part) != std::string::npos || m.text.find(part) != std::string::npos)
            return true;
    return false;
}
