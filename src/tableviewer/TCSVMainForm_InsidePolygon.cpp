// Records inside the regions of a MapInfo table, from the loaded table or straight from its
// file.

#include "foundation/FileGrid.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/UiServices.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/InsidePolygon.h"
#include "tableviewer/tools/LoadedFileGuard.h"

namespace {

// The polygon table, then the output; false when either dialog is cancelled.
bool AskPolygonAndOutput(std::string& polygons, std::string& output) {
    FileDialogOptions open;
    open.title = "Open Tab file";
    open.filter = "*.tab|*.tab";
    std::vector<std::string> files;
    // Gives up when the open dialog is cancelled or returns no file; when several files come back,
    // only the first is used as the polygon table.
    if (!Ui().OpenFileDialog(open, files) || files.empty())
        return false;
    polygons = files.front();
    FileDialogOptions save;
    save.title = "Save To...";
    save.overwritePrompt = true;
    // The save dialog's answer is the result, so cancelling it stops the whole command before any
    // file is read.
    return Ui().SaveFileDialog(save, output);
}

}  // namespace

// With fromFile false the records come from the table's rows (grid edits taken first); with
// fromFile true they are read again from the lines of CurrentFile.
void TCSVMainForm::SaveInsidePolygon(bool fromFile) {
    const int xColumn = ComboBoxX->ItemIndex();
    const int yColumn = ComboBoxY->ItemIndex();
    const int columns = StringGrid->Grid()->ColCount();
    // Both chosen coordinate columns must exist in the grid; otherwise the command does nothing
    // and shows no message.
    if (xColumn < 0 || yColumn < 0 || xColumn >= columns || yColumn >= columns)
        return;
    // With no table loaded, one is built from the grid's cells so the table path has rows to read;
    // it stays as the form's table afterwards.
    if (!Table && !fromFile) {
        Table = std::make_unique<TabGrid>();
        Table->LoadFromGrid(*StringGrid->Grid());
    }
    if (!fromFile && !TableShowsGrid())
        return;
    std::string polygons, output;
    if (!AskPolygonAndOutput(polygons, output))
        return;
    // Checks the chosen output against CurrentFile; a failing status skips all the work and goes
    // straight to the final message.
    Status status = RefuseLoadedFile(CurrentFile, output);
    if (status) {
        TBusyCursor busy;
        std::vector<PolygonIndex> regions;
        status = LoadPolygonRegions(polygons, regions);
        // The file is read again by its lines, the loaded table by its rows.
        const int firstData = fromFile ? FirstDataFileLine() : CSpinEditFirstData->Value() - 1;
        const InsidePolygonOptions options{xColumn, yColumn, firstData};
        // From a file with no table loaded, a default SplitRule is used to split its lines.
        if (status && fromFile)
            status =
                SaveInsidePolygonFromFile(CurrentFile, Table ? Table->DataSplitRule() : SplitRule{},
                                          regions, options, output);
        else if (status)
            status = SaveInsidePolygonFromTable(*Table, regions, options, output);
    }
    // Every path past the dialogs ends here with one message: success, or the first status that
    // failed.
    Ui().ShowMessage(status ? "Completed OK" : status.message());
}

void TCSVMainForm::MenuSaveInsidePolygonClick(TObject* Sender) {
    SaveInsidePolygon(false);
}

void TCSVMainForm::SaveInsidepolygonfromASCII1Click(TObject* Sender) {
    SaveInsidePolygon(true);
}
