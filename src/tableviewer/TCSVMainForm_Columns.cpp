// Column and join tools: coordinates and samples joined by a key column, grid values under
// each point, the pivot, a listing of paths, a record index and the last non-empty cell.

#include "foundation/Conversions.h"
#include "grid/GridDataDB.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/UiServices.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TOpenDialog.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/ColumnTools.h"
#include "tableviewer/tools/ToolFiles.h"

namespace {
// The open dialog's filters for a station file and for any file.
constexpr int kStationFilter = 2;
constexpr int kAnyFileFilter = 3;
// Decimals of sampled grid values when the option holds no number.
constexpr int kDefaultSampleDecimals = 2;
}  // namespace

void TCSVMainForm::JoinColumns(bool coordinates) {
    if (!Table)
        return;
    if (!TableShowsGrid())
        return;
    const int link = ComboBoxLinkCol->ItemIndex();
    if (link < 0 || link >= Table->columnCount)
        return;
    OpenDialogFromTo->FilterIndex = coordinates ? kStationFilter : kAnyFileFilter;
    OpenDialogFromTo->InitialDir = Table->folder;
    OpenDialogFromTo->FileName.clear();
    if (OpenDialogFromTo->Execute()) {
        TBusyCursor cursor;
        if (coordinates)
            Table->AddCoordinates(link, OpenDialogFromTo->FileName);
        else
            Table->AddSample(link, OpenDialogFromTo->FileName);
        // The joined columns are the table's from now on: a grid without them would read
        // as columns the user deleted.
        ShowTableInGrid();
    }
    // The joined table is offered for saving even when no file was joined.
    std::string path;
    if (AskToolOutputPath(Table->filePath + (coordinates ? "_COORDS.csv" : "_AddSample.csv"), path))
        Table->SaveAsCsv(path, "", false);
}

void TCSVMainForm::AddCoordinates1Click(TObject* Sender) {
    JoinColumns(true);
}

void TCSVMainForm::AddSample1Click(TObject* Sender) {
    JoinColumns(false);
}

void TCSVMainForm::PivotTable1Click(TObject* Sender) {
    TStringGrid* grid = GridOf(GetActiveGrid());
    if (!grid)
        return;
    TBusyCursor cursor;
    PivotGrid(*grid);
    grid->Invalidate();
    ShowSelectionStats();
}

void TCSVMainForm::SplitFiletoDrivePathNameExt1Click(TObject* Sender) {
    TStringGrid* grid = GridOf(GetActiveGrid());
    if (!grid)
        return;
    const TGridRect selection = grid->Selection();
    std::vector<std::string> paths;
    for (int r = selection.Top; r <= selection.Bottom; ++r) {
        for (int c = selection.Left; c <= selection.Right; ++c)
            paths.push_back(grid->Cell(c, r));
    }
    Ui().SetClipboardText(PathListingText(paths));
    grid->SetSelection(selection);
    grid->Invalidate();
    ShowSelectionStats();
    auto* listing = MakeForm<TCSVMainForm>(Owner(), std::string("/clipboard"));
    listing->Show();
    listing->ComboBoxLinkCol->SetItemIndex(0);
    listing->PageControl1->SetActivePage(listing->TabSheetCSVData);
}

void TCSVMainForm::AddRecordIndexField1Click(TObject* Sender) {
    TBusyCursor cursor;
    // The grid shows the table's rows in place: its first record stands at the table's first
    // data row, below a LAS log's units.
    const bool table = Table && GridShows != GridContent::FieldList;
    AddRecordIndexColumn(*StringGrid->Grid(), table ? Table->firstDataRow : 1);
    StringGrid->Grid()->Invalidate();
}

void TCSVMainForm::Samplegridvalues1Click(TObject* Sender) {
    if (!Table) {
        StatusBar1->SetSimpleText("No Loaded file - Nothing done");
        return;
    }
    GridSampleOptions options;
    options.xColumn = ComboBoxX->ItemIndex();
    options.yColumn = ComboBoxY->ItemIndex();
    if (!Table->IsColumn(options.xColumn) || !Table->IsColumn(options.yColumn) ||
        options.xColumn >= StringGrid->Grid()->ColCount() ||
        options.yColumn >= StringGrid->Grid()->ColCount()) {
        StatusBar1->SetSimpleText("Incorrect X and Y Index set!");
        return;
    }
    TOpenDialog dialog(nullptr);
    dialog.DefaultExt = "grd";
    dialog.Filter = "Geosoft Grid file (*.grd)|*.grd";
    dialog.InitialDir = Table->folder;
    if (!dialog.Execute()) {
        StatusBar1->SetSimpleText("No grid selected - Nothing done!");
        return;
    }
    TBusyCursor cursor;
    GridDataDB source(dialog.FileName, true);
    if (!source.CellsLoaded) {
        StatusBar1->SetSimpleText("Problem with grid file - Nothing done!");
        return;
    }
    std::string folder, fileName, baseName, ext;
    SplitPath(dialog.FileName, folder, fileName, baseName, ext);
    options.name = baseName.empty() ? fileName : baseName;
    options.decimals =
        TextToIntDef(LabeledEditGridSampleNoDecPlaces->Text(), kDefaultSampleDecimals);
    options.nameRow = std::max(CSpinEditLabels->Value() - 1, 0);
    options.firstRow = CSpinEditFirstData->Value() - 1;
    SampleGridColumn(*StringGrid->Grid(), source, options);
    StringGrid->Grid()->Invalidate();
    StatusBar1->SetSimpleText("Completed grid sample - save file to keep changes");
}

void TCSVMainForm::LastNonEmptyCell1Click(TObject* Sender) {
    if (!Table)
        return;
    const std::string path = Table->filePath + "fixed.txt";
    TBusyCursor cursor;
    const Status status =
        WriteToolFile(path, LastNonEmptyCellText(*Table), LoadedInputFiles(), NameOrigin::Program);
    Ui().ShowMessage(status ? "Completed Fix, Save To File: " + path : status.message());
}
