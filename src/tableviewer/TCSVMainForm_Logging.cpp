// Re-loading a file that grows (logging files), saving over the loaded file, and stepping to
// the next or previous file of the folder.

#include <sys/stat.h>
#include <QApplication>

#include <filesystem>
#include <system_error>

#include "foundation/Shell.h"
#include "foundation/StringGridHelpers.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/core/UiServices.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TStringGridView.h"
#include "platform/forms/TTimer.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/OwnFormatSave.h"

namespace {

constexpr std::int64_t kNanosPerSecond = 1000000000;
constexpr const char* kOverwriteNeedsLogging =
    "Nothing was saved: \"Save (overwrite current file)\" writes over the file only while "
    "\"Logging File - auto re-load\" is ticked too (Options menu).";
constexpr const char* kReloadHeldByEdits =
    "The file changed, but it is not re-loaded: the table has edits that are not saved.";

struct FileState {
    std::int64_t size = -1;
    std::int64_t timeNs = 0;
};

// Size and modification time to the nanosecond: a date stamp in 2-second steps misses
// lines appended within the same two seconds.
FileState StateOf(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return {};
    return {
        static_cast<std::int64_t>(info.st_size),
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNanosPerSecond + info.st_mtim.tv_nsec};
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

void TCSVMainForm::RememberFileState() {
    const FileState state = StateOf(TableFilePath());
    m_loadedSize = state.size;
    m_loadedTimeNs = state.timeNs;
}

void TCSVMainForm::MenuLoggingFileAutoReloadClick(TObject* Sender) {
    Timer1->SetEnabled(MenuLoggingFileAutoReload->Checked());
    Saveoverwritecurrentfile1->SetEnabled(MenuLoggingFileAutoReload->Checked() &&
                                          MenuAllowEditing->Checked());
}

void TCSVMainForm::MenuAllowEditingClick(TObject* Sender) {
    TStringGrid* grid = StringGrid->Grid();
    const TGridOptions options = grid->Options();
    grid->SetOptions(MenuAllowEditing->Checked() ? options | goEditing : options & ~goEditing);
    Saveoverwritecurrentfile1->SetEnabled(MenuAllowEditing->Checked());
}

void TCSVMainForm::Timer1Timer(TObject* Sender) {
    // Ticks go on while a box is open: a re-load then would prompt again, or replace the
    // table under a load that waits for an answer.
    if (m_busy || QApplication::activeModalWidget() || !Table)
        return;
    const FileState state = StateOf(TableFilePath());
    if (state.size == m_loadedSize && state.timeNs == m_loadedTimeNs)
        return;
    // A re-load would drop the user's edits; it waits until they are saved.
    if (TableEditsUnsaved()) {
        StatusBar1->SetSimpleText(kReloadHeldByEdits);
        StatusBar1->Refresh();
        return;
    }
    m_loadedSize = state.size;
    m_loadedTimeNs = state.timeNs;
    const bool running = Timer1->Enabled();
    Timer1->SetEnabled(false);
    ButtonReloadClick(this);
    TStringGrid* grid = StringGrid->Grid();
    grid->SetTopRow(grid->RowCount() - grid->VisibleRowCount());
    // Not reported here: a logged file changes every few seconds, and a box for each change
    // would stack up. The page stays empty, and showing it again reports the failure.
    if (PageControl1->ActivePage() == TabSheetText)
        (void)LoadTextPage(true);
    Timer1->SetEnabled(running && MenuLoggingFileAutoReload->Checked());
}

bool TCSVMainForm::CopyToBackup(const std::string& path) {
    const std::string backup = path + ".bak";
    // Copied under a temporary name: an earlier backup stays whole until the new one is.
    // The backup's name is the program's, so a link planted there is replaced, not followed.
    std::string error;
    if (!CopyFileAtomic(path, backup, error, NameOrigin::Program)) {
        Ui().ShowMessage("Unable to save backup file: " + backup + "\n" + error);
        return false;
    }
    return true;
}

bool TCSVMainForm::SaveGridReported(TStringGridView* grid, const std::string& path, int firstRow) {
    std::string error;
    if (SaveGridCsv(GridOf(grid), path, &error, firstRow))
        return true;
    Ui().ShowMessage("Error Saving File: " + path + "\n" + error);
    return false;
}

void TCSVMainForm::Saveoverwritecurrentfile1Click(TObject* Sender) {
    if (!Table || !MenuAllowEditing->Checked())
        return;
    // The item is enabled by "Allow Editing" alone: a click that writes nothing says why.
    if (!MenuLoggingFileAutoReload->Checked()) {
        Ui().ShowMessage(kOverwriteNeedsLogging);
        return;
    }
    // The file is written in the format it was read from: a log written as CSV over its LAS
    // file no longer reads as a log, and only the backup would keep it.
    std::string refusal;
    const OwnFormat format = OwnFileFormat(*Table, refusal);
    if (format == OwnFormat::None) {
        Ui().ShowMessage(refusal);
        return;
    }
    if (format != OwnFormat::Delimited && !TableShowsGrid())
        return;
    for (const std::string& file : OwnFormatFiles(*Table, format))
        if (FileExists(file) && !CopyToBackup(file))
            return;
    const std::string path = Table->filePath;
    if (format == OwnFormat::Delimited) {
        // Names taken from a .nam beside the file stand in no line of it, and a reload puts
        // them above its lines again.
        if (SaveGridReported(StringGrid, path, Table->FileLineOfRow(0) < 0 ? 1 : 0)) {
            RememberFileState();
            TableEditsSaved();
        }
        return;
    }
    if (Status saved = SaveOwnFormat(*Table, format); !saved) {
        Ui().ShowMessage("Error Saving File: " + path + "\n" + saved.message());
        return;
    }
    RememberFileState();
    TableEditsSaved();
}

void TCSVMainForm::NextFileinDirectorysameext1Click(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item || !Table)
        return;
    const std::string folder = Table->folder;
    std::unique_ptr<TStringList> listed = ListFiles(folder, "*" + Table->extension, false);
    if (!listed)
        return;
    std::vector<std::string> names;
    for (int i = 0; i < listed->Count(); ++i) {
        if (!IsFolder(folder + (*listed)[i]))
            names.push_back((*listed)[i]);
    }
    int index = -1;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        if (names[static_cast<std::size_t>(i)] == Table->fileName) {
            index = i;
            break;
        }
    }
    for (int i = 0; index < 0 && i < static_cast<int>(names.size()); ++i) {
        if (SameText(names[static_cast<std::size_t>(i)], Table->fileName))
            index = i;
    }
    if (index < 0)
        return;
    const int count = static_cast<int>(names.size());
    if (item->Tag() != 0) {
        --index;
        if (index < 0) {
            index = count - 1;
            Ui().Beep();
        }
    } else {
        ++index;
        if (index >= count) {
            index = 0;
            Ui().Beep();
        }
    }
    LoadFile(folder + names[static_cast<std::size_t>(index)], false);
}
