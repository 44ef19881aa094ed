/*
 * Connects the program to the desktop through Ui(). A command line is split into a program and its
 * arguments and started without a shell. Documents, URLs, folders, editors and terminals are
 * handed to Ui(), and most failures are reported with ShowMessage. Paths are made absolute, or
 * stripped of trailing separators, before the file manager gets them. The version text is built
 * from GetProgramVersion.
 */
#include "foundation/Shell.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Process.h"
#include "platform/core/UiServices.h"
#include "platform/core/Version.h"

namespace {

// An empty command gives false with no message. A command that splits into no words, or that
// StartProgram refuses, is reported with its whole text.
bool StartCommand(const std::string& command) {
    if (command.empty())
        return false;
    const std::vector<std::string> arguments = SplitCommandLine(command);
    const bool started =
        !arguments.empty() &&
        Ui().StartProgram(arguments.front(),
                          std::vector<std::string>(arguments.begin() + 1, arguments.end()), "");
    if (!started)
        Ui().ShowMessage("Unable to run '" + command + "'");
    return started;
}

std::string Absolute(const std::string& path) {
    // A relative path is put after CurrentFolder() with no separator added between them.
    return IsAbsolutePath(path) ? path : CurrentFolder() + path;
}

// A folder named for the file manager: no trailing separator except for the root.
std::string WithoutTrailingSeparator(std::string folder) {
    // The size test keeps a one-character root such as "/". For example, "data//" becomes "data".
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

void Reveal(const std::string& path) {
    const std::string target = Absolute(path);
    if (!Ui().RevealInFileManager(target))
        Ui().ShowMessage("Unable to run 'file manager \"" + target + "\"'");
}

bool UsableFile(const AFile& file) {
    return !file.Path.empty() && FileExists(file.Path);
}

}  // namespace

std::unique_ptr<TStringList> ListFiles(const std::string& folder, const std::string& mask,
                                       bool fullPath) {
    auto list = std::make_unique<TStringList>();
    // A file opened by a bare name has no folder text: it lies in the current folder, and
    // its neighbours keep the bare form.
    const std::string prefix = folder.empty() ? std::string() : WithTrailingSeparator(folder);
    // An empty folder is listed as ".", while the prefix stays empty, so full paths come out as
    // bare names.
    for (const std::string& name : ListFolder(folder.empty() ? "." : prefix, mask))
        list->Add(fullPath ? prefix + name : name);
    return list;
}

std::string ExistingFileFolder(const std::string& path) {
    if (!FileExists(path))
        return {};
    std::string folder, fileName, baseName, ext;
    SplitPath(path, folder, fileName, baseName, ext);
    return folder;
}

// `show` is not used here; RunDetached and RunProcess start the command the same way.
bool RunDetached(const std::string& command, bool show) {
    return StartCommand(command);
}

bool RunProcess(const std::string& command, bool show) {
    return StartCommand(command);
}

bool OpenWithShell(const std::string& text) {
    if (text.empty())
        return false;
    // Any text containing "://" is taken as a URL. Anything else is opened as a document with no
    // working folder.
    if (text.find("://") != std::string::npos)
        return Ui().OpenUrl(text);
    return Ui().OpenDocument(text, "");
}

void ShowInExplorer(const AFile& file) {
    if (file.Path.empty())
        return;
    Ui().SetClipboardText(file.FileName);
    if (file.FolderFound && !file.ResolvedPath.empty()) {
        Reveal(file.ResolvedPath);
        return;
    }
    // Walk up the file's own path, not the folder Resolve put in its place.
    std::string folder, fileName, baseName, ext;
    SplitPath(file.Path, folder, fileName, baseName, ext);
    // Each step strips the trailing separators and splits again, which moves to the parent folder.
    // A folder that stripping leaves unchanged ends the loop, which would otherwise repeat
    // forever.
    while (!folder.empty() && !FolderExists(folder)) {
        const std::string parent = WithoutTrailingSeparator(folder);
        if (parent == folder)
            break;  // the root
        SplitPath(parent, folder, fileName, baseName, ext);
    }
    // A relative path that found nothing on the way up starts from the current folder.
    Reveal(WithoutTrailingSeparator(folder.empty() ? CurrentFolder() : folder));
}

void OpenDocument(const AFile& file) {
    if (!UsableFile(file))
        return;
    if (!Ui().OpenDocument(file.Path, file.Folder))
        Ui().ShowMessage("Unable to open file: " + file.Path);
}

void OpenInEditor(const AFile& file) {
    if (!UsableFile(file))
        return;
    if (!Ui().OpenInEditor(file.Path)) {
        // Both messages are shown: first the editor command that was tried, then the file.
        Ui().ShowMessage("Unable to run '" + JoinCommandLine(EditorCommand(file.Path)) + "'");
        Ui().ShowMessage("Unable to open file: " + file.Path);
    }
}

void OpenCommandPrompt(const AFile& file) {
    if (!UsableFile(file))
        return;
    if (!Ui().OpenTerminal(file.Folder))
        Ui().ShowMessage("Unable to start command prompt! " + file.Folder);
}

std::string GetVersionText(const std::string& prefix, int parts) {
    const ProgramVersion v = GetProgramVersion();
    std::string text = prefix + std::to_string(v.major);
    // Only 1, 2 or 3 stop early; any other value, 0 or a negative one included, gives all four
    // parts.
    if (parts == 1)
        return text;
    text += "." + std::to_string(v.minor);
    if (parts == 2)
        return text;
    text += "." + std::to_string(v.release);
    if (parts == 3)
        return text;
    return text + "." + std::to_string(v.build);
}
