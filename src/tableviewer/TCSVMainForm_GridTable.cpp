// The table follows the grid: tools and the user edit StringGrid, and every save, export,
// statistic and chart reads Table, taken from the grid first.

#include "foundation/MyFile.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/UiServices.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/OwnFormatSave.h"
#include "tableviewer/tools/ShownLines.h"
#include "tableviewer/tools/ToolFiles.h"

void TCSVMainForm::WatchGridEdits() {
    StringGrid->Grid()->AddChangeHook([this](TStringGrid&, unsigned changes) {
        // A repaint request counts too: telling it from an edit would cost more than the
        // comparison a take makes.
        if ((changes & gcDestroyed) == 0 && (changes & (gcCells | gcLayout)) != 0)
            GridAheadOfTable = true;
    });
}

Status TCSVMainForm::TakeGridIntoTable() {
    if (!Table || !GridAheadOfTable)
        return Status::Ok();
    bool tookEdits = false;
    if (Status taken = TakeGridCells(*Table, *StringGrid->Grid(), &tookEdits); !taken)
        return taken;
    GridAheadOfTable = false;
    TableOffItsFile = TableOffItsFile || tookEdits;
    return Status::Ok();
}

bool TCSVMainForm::TableShowsGrid() {
    if (Status taken = TakeGridIntoTable(); !taken) {
        Ui().ShowMessage(taken.message());
        return false;
    }
    return true;
}

void TCSVMainForm::RefreshTableFromGrid() {
    // A failed take is told by the save that needs the table; a page shows what it has.
    [[maybe_unused]] const Status taken = TakeGridIntoTable();
}

void TCSVMainForm::ShowTableInGrid() {
    Table->ToStringGrid(*StringGrid->Grid());
    GridAheadOfTable = false;
    // Shown again after a tool changed the table.
    TableOffItsFile = true;
}

namespace {

// The line break of the file's first line, as the file has it.
std::string FirstLineEndOf(const std::string& path) {
    MyFile file(path);
    if (file.OpenRead())
        file.ReadLine(false);
    return file.FirstLineEnd;
}

}  // namespace

bool TCSVMainForm::ShownLinesFile(const PrivateFolder& scratch, std::string& path) {
    path = Table->filePath;
    if (!TableShowsGrid())
        return false;
    // A well log's header stands apart from its lines, so its file is always put together.
    if (!TableOffItsFile && !Table->isLas)
        return true;
    if (scratch.Path().empty()) {
        Ui().ShowMessage("Unable to save file!\n" + scratch.Reason());
        return false;
    }
    std::string text;
    if (Status made = ShownLinesText(*Table, FirstLineEndOf(Table->filePath), text); !made) {
        Ui().ShowMessage(made.message());
        return false;
    }
    path = scratch.Path() + Table->fileName;
    if (Status written = WriteToolFile(path, text, LoadedInputFiles()); !written) {
        Ui().ShowMessage(written.message());
        return false;
    }
    return true;
}
