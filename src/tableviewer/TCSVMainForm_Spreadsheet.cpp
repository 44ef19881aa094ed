// The spreadsheet export of the table and the external program started on a cell.

#include <filesystem>
#include <system_error>

#include "foundation/Conversions.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Process.h"
#include "platform/core/UiServices.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/SpreadsheetExport.h"

namespace {

// xdg-open's exit statuses for "no program for this kind of file" and "the program could not
// open it"; -1 is an opener that could not be started at all.
constexpr int kOpenerNoProgram = 3;
constexpr int kOpenerFailed = 4;

bool OpenerFoundNoProgram(int status) {
    return status < 0 || status == kOpenerNoProgram || status == kOpenerFailed;
}

}  // namespace

void TCSVMainForm::Excel1Click(TObject* Sender) {
    if (!Table)
        return;
    if (!TableShowsGrid())
        return;
    TBusyCursor cursor;
    ShowPage(TabSheetCSVData);
    CopySelection1Click(CopyAll1);
    if (Status fits = CheckSheetSize(*Table); !fits) {
        Ui().ShowMessage(fits.message());
        return;
    }
    const std::string folder = SpreadsheetExportFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string base = Table->baseName.empty() ? Table->fileName : Table->baseName;
    const std::string path = NextExportPath(folder, base.empty() ? "table" : base);
    const Status status = ExportSpreadsheet(*Table, path, SheetNameFor(Table->fileName));
    if (!status) {
        Ui().ShowException(status.message());
        return;
    }
    // The workbook sits in a cache folder the user never chose: its place is the only way to
    // it when no program shows it, which only the opener's exit status tells.
    StatusBar1->SetSimpleText("Spreadsheet written to: " + path);
    Ui().OpenDocumentThen(path, folder, [path](int status) {
        if (OpenerFoundNoProgram(status))
            Ui().ShowMessage("No program could open the spreadsheet. It was written to:\n" + path);
    });
}

void TCSVMainForm::ExecProgram11Click(TObject* Sender) {
    TStringGrid* grid = GridOf(GetActiveGrid());
    if (!grid)
        return;
    const TGridRect selection = grid->Selection();
    // A cell is data: it must not reach the program as an option or a command.
    const std::string argument =
        NotAnOption(std::string(Trim(grid->CellView(selection.Left, selection.Top))));
    const std::string program = LabeledEditExecProgram1->Text();
    if (!FileExists(program))
        return;
    // The program whole and the cell as one argument: never through a shell.
    if (!Ui().StartProgram(program, {argument}, ""))
        Ui().ShowMessage("Unable to run '" + program + " " + argument + "'");
}
