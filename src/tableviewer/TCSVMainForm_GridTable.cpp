// The table follows the grid: tools and the user edit StringGrid, and every save, export,
// statistic and chart reads Table, taken from the grid first.

#include "mapinfo/TabGrid.h"
#include "platform/core/UiServices.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/OwnFormatSave.h"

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
    if (Status taken = TakeGridCells(*Table, *StringGrid->Grid()); !taken)
        return taken;
    GridAheadOfTable = false;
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
}
