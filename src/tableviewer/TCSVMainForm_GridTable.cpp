// The table follows the grid: tools and the user edit StringGrid, and every save, export,
// statistic and chart reads Table, taken from the grid first.

#include <QTimer>
#include <string_view>

#include "foundation/MyFile.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/TextCase.h"
#include "platform/core/UiServices.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/GridTake.h"
#include "tableviewer/tools/ShownLines.h"
#include "tableviewer/tools/ToolFiles.h"

namespace {

// How the status bar's selection figures start (ShowSelectionStats): a tool's own report
// there is not replaced by them.
constexpr std::string_view kSelectionFiguresStart = "Mean: ";
constexpr const char* kDiscardEditsQuestion =
    "The table has edits that are not saved. Discard them?";
constexpr const char* kPreviewEditRefused =
    "Nothing was written: the table holds only the first lines of its file, and it has edits. "
    "This tool reads the whole file, which does not hold them. Load the whole file (or save "
    "the table and open the saved file), then run the tool again.";
constexpr const char* kDirectLoadEditRefused =
    "Nothing was written: the grid shows the file read straight into it, and it has edits, "
    "which are no part of the table. Reload the file as a table, make the edits there and "
    "run the command again.";
constexpr const char* kMapInfoLinesRefused =
    "Nothing was written: a MapInfo table has no lines of text for this tool to read. Save "
    "the table to a CSV file (File > Save to File...), open that file and run the tool on it.";

}  // namespace

void TCSVMainForm::FollowGridEdits() {
    auto pending = std::make_shared<bool>(false);
    StringGrid->Grid()->AddChangeHook([this, pending](TStringGrid& grid, unsigned changes) {
        if ((changes & gcDestroyed) != 0 || grid.EditCount() == SelectionStatsAtEdit || *pending)
            return;
        // Worked out once the edit's event is over, and not at all when a load came between.
        *pending = true;
        std::weak_ptr<const bool> alive = Alive();
        QTimer::singleShot(0, EventContext(), [this, alive, pending] {
            *pending = false;
            if (alive.expired())
                return;
            const std::uint64_t now = StringGrid->Grid()->EditCount();
            if (now == SelectionStatsAtEdit)
                return;
            SelectionStatsAtEdit = now;
            if (StatusBar1->SimpleText().starts_with(kSelectionFiguresStart))
                ShowSelectionStats();
        });
    });
}

Status TCSVMainForm::TakeGridIntoTable() {
    TStringGrid& grid = *StringGrid->Grid();
    // A file read straight into the grid is no table: what is typed into it would reach no
    // save, and a save that said it was done would lose it.
    if (Table && GridShows == GridContent::DirectLoad && grid.EditCount() != DirectLoadAtEdit)
        return Status::Fail(kDirectLoadEditRefused);
    // The field list or a file read straight into the grid is no edit of the table.
    if (!Table || !GridShowsTable() || grid.EditCount() == TableTakenAtEdit)
        return Status::Ok();
    bool tookEdits = false;
    if (Status taken = TakeGridCells(*Table, grid, &tookEdits); !taken)
        return taken;
    TableTakenAtEdit = grid.EditCount();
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
    GridNowShows(Table->headerOnly ? GridContent::Preview : GridContent::Table);
    TableTakenAtEdit = StringGrid->Grid()->EditCount();
    // Shown again after a tool changed the table.
    TableOffItsFile = true;
}

void TCSVMainForm::GridNowShows(GridContent content) {
    // The field list holds no cell of the table: whether the table held edits not saved is
    // what it was when the list took its place.
    if (content == GridContent::FieldList && GridShows != GridContent::FieldList)
        EditsUnsavedBehindGrid = TableEditsUnsaved();
    GridShows = content;
}

void TCSVMainForm::TableEditsSaved() {
    TableSavedAtEdit = StringGrid->Grid()->EditCount();
    EditsUnsavedBehindGrid = false;
}

bool TCSVMainForm::TableEditsUnsaved() const {
    if (!Table)
        return false;
    if (GridShows == GridContent::FieldList)
        return EditsUnsavedBehindGrid;
    return StringGrid->Grid()->EditCount() != TableSavedAtEdit;
}

bool TCSVMainForm::EditsMayBeDropped() {
    if (!TableEditsUnsaved())
        return true;
    return Ui().MessageBox(kDiscardEditsQuestion, "Edits not saved", MsgButtons::YesNo,
                           MsgIcon::Question) == MsgResult::Yes;
}

void TCSVMainForm::FormCloseQuery(TObject* Sender, bool& CanClose) {
    CanClose = EditsMayBeDropped();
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
    // Read by the MapInfo reader (a vector table, or a raster one it placed): its rows are
    // features, not lines of its file. Tab-separated text of that name is a table of lines.
    if ((SameText(Table->extension, ".tab") || SameText(Table->extension, ".mif")) &&
        (Table->isVector || Table->loaded)) {
        Ui().ShowMessage(kMapInfoLinesRefused);
        return false;
    }
    if (!TableShowsGrid())
        return false;
    // A preview's tools read its whole file, which holds no edit made to the preview.
    if (Table->headerOnly) {
        if (!TableOffItsFile)
            return true;
        Ui().ShowMessage(kPreviewEditRefused);
        return false;
    }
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
