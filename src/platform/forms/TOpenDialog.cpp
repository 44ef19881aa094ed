/*
 * Builds dialog options from the public fields, asks Ui() to show an open or save dialog, and on
 * OK hands the chosen paths to Accepted. Accepted adds the default extension, stores the paths,
 * sets FileName to the first one and, with ChangeCurrentFolder, moves the process's current
 * folder. The save variant forces one file and passes OverwritePrompt on.
 */
#include "platform/forms/TOpenDialog.h"

#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"

namespace {
FileDialogOptions OptionsOf(const TOpenDialog& dialog, const std::string& defaultExt) {
    FileDialogOptions options;
    options.title = dialog.Title;
    options.folder = dialog.InitialDir;
    options.fileName = dialog.FileName;
    options.filter = dialog.Filter;
    // Zero or a negative index selects the first filter pair.
    options.filterIndex = dialog.FilterIndex > 0 ? dialog.FilterIndex : 1;
    options.defaultExt = defaultExt;
    options.multiSelect = dialog.MultiSelect;
    return options;
}

std::string WithoutDot(const std::string& ext) {
    // ".txt" and "txt" both give "txt".
    return !ext.empty() && ext[0] == '.' ? ext.substr(1) : ext;
}
}  // namespace

std::string TOpenDialog::WithDefaultExt(const std::string& path) const {
    const std::string ext = WithoutDot(DefaultExt);
    const std::string name = FileNameOfPath(path);
    // Any dot in the name counts as an extension. With DefaultExt ".txt", "docs/report" becomes
    // "docs/report.txt", while "docs/my.report" stays as it is.
    if (ext.empty() || name.empty() || name.find('.') != std::string::npos)
        return path;
    return path + "." + ext;
}

void TOpenDialog::Accepted(std::vector<std::string> files) {
    for (std::string& file : files)
        file = WithDefaultExt(file);
    m_files = std::move(files);
    FileName = m_files.empty() ? std::string() : m_files.front();
    if (ChangeCurrentFolder && !FileName.empty()) {
        const std::string folder = FolderOfPath(FileName);
        if (!folder.empty())
            SetCurrentFolder(folder);
    }
}

bool TOpenDialog::Execute() {
    std::vector<std::string> files;
    // Cancel, or an OK with no paths, returns false and leaves FileName and Files as they were.
    if (!Ui().OpenFileDialog(OptionsOf(*this, WithoutDot(DefaultExt)), files) || files.empty())
        return false;
    Accepted(std::move(files));
    return true;
}

bool TSaveDialog::Execute() {
    FileDialogOptions options = OptionsOf(*this, WithoutDot(DefaultExt));
    // A save dialog never returns several files, whatever MultiSelect says.
    options.multiSelect = false;
    options.overwritePrompt = OverwritePrompt;
    std::string file;
    if (!Ui().SaveFileDialog(options, file) || file.empty())
        return false;
    Accepted({file});
    return true;
}
