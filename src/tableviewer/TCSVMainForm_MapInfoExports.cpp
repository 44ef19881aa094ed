// MapInfo tables written from the viewer's table: flight paths, lines, points and hole
// identifiers; and where the menus and pages of these tools are built.

#include <functional>

#include "foundation/FileGrid.h"
#include "foundation/StatsCalculator.h"
#include "foundation/StringGridHelpers.h"
#include "mapinfo/TabGrid.h"
#include "mapinfo_jobs/MakeTab.h"
#include "mapinfo_ui/ProjectionListQuestions.h"
#include "mapinfo_ui/TProjectionChooser.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TStringGridView.h"
#include "platform/forms/TTrackBar.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/FlightPaths.h"
#include "tableviewer/tools/LoadedFileGuard.h"
#include "tableviewer/tools/MapInfoFields.h"
#include "tableviewer/tools/PointTables.h"
#include "tableviewer/tools/VectorTable.h"

namespace {

// A link column's field when the column has no statistics yet.
constexpr int kUnknownLinkWidth = 254;

// The table's folder and base name with `suffix` proposed; false on Cancel.
bool AskTabOutput(const TabGrid* table, const std::string& suffix, std::string& output) {
    FileDialogOptions options;
    options.title = "Save MapInfo Table";
    options.filter = "MapInfo Table (*.tab)|*.tab";
    options.defaultExt = "tab";
    options.overwritePrompt = true;
    // With no table the dialog opens with no folder or file name proposed.
    if (table) {
        options.folder = table->folder;
        options.fileName = table->baseName + suffix;
    }
    // True with `output` set to the chosen path; false when the dialog is cancelled.
    return Ui().SaveFileDialog(options, output);
}

// True for a table with no columns; stops at the first column without statistics.
bool AllColumnsHaveStats(const FileGrid& table) {
    for (int c = 0; c < table.columnCount; ++c)
        if (!table.HasStats(c))
            return false;
    return true;
}

// Writes a table unless it would replace the loaded file; the outcome's message.
Status WriteTable(const std::string& loaded, const std::string& output,
                  const std::function<Status()>& write) {
    // The write runs only when the output is not the loaded file, and the busy cursor covers just
    // the write; the result is either the refusal or the write's own status.
    Status status = RefuseLoadedFileAsTable(loaded, output);
    if (status) {
        TBusyCursor busy;
        status = write();
    }
    return status;
}

void Report(const Status& status) {
    // One message for either outcome: "Completed OK" or the status's text.
    Ui().ShowMessage(status ? "Completed OK" : status.message());
}

// The role columns and colour options of the flight-path exports.
FlightPathOptions FlightOptionsOf(TCSVMainForm& form) {
    // Each column is the combo's item index, -1 when nothing is chosen; the callers check the ones
    // they need.
    FlightPathOptions options;
    options.xColumn = form.ComboBoxX->ItemIndex();
    options.yColumn = form.ComboBoxY->ItemIndex();
    options.lineColumn = form.ComboBoxLine->ItemIndex();
    options.linkColumn = form.ComboBoxLinkCol->ItemIndex();
    options.colourColumn = form.ComboBoxColourBy->ItemIndex();
    // A line number in the file, unlike the grid row SaveFlightPath puts here when it reads from
    // the grid.
    options.firstDataLine = form.FirstDataFileLine();
    options.rainbow = form.CheckBoxCLUTRainBow->Checked();
    options.invertColour = form.CheckBoxInvertColour->Checked();
    if (form.Table)
        options.declaredNulls = form.Table->DeclaredNulls();
    // The colour range comes from the colour column's statistics only when a table exists, a
    // colour column is chosen and statistics are returned; otherwise the options keep their own
    // defaults.
    if (form.Table && options.colourColumn >= 0) {
        if (StatsCalculator* stats = form.Table->ColumnStats(options.colourColumn)) {
            options.colourMin = stats->GetMin();
            options.colourMax = stats->GetMax();
        }
    }
    return options;
}

// The role columns of the point exports.
PointTableOptions PointOptionsOf(TCSVMainForm& form) {
    PointTableOptions options;
    options.xColumn = form.ComboBoxX->ItemIndex();
    options.yColumn = form.ComboBoxY->ItemIndex();
    options.linkColumn = form.ComboBoxLinkCol->ItemIndex();
    // The points are read from the grid, whose rows are the table's.
    options.firstDataLine = form.CSpinEditFirstData->Value() - 1;
    if (form.Table)
        options.declaredNulls = form.Table->DeclaredNulls();
    if (options.linkColumn >= 0) {
        // The link field is text, 254 wide until the column's statistics give its width; it takes
        // its name from the combo's entry.
        options.linkField = MakeField("", kFieldChar, kUnknownLinkWidth);
        options.linkField.SetName(form.ComboBoxLinkCol->Items()->Strings(options.linkColumn));
        if (form.Table && form.Table->HasStats(options.linkColumn))
            options.linkField.width = form.Table->ColumnStats(options.linkColumn)->GetWidth();
    }
    return options;
}

}  // namespace

// With a table loaded the grid must show it; with none, the file path reads CurrentFile itself and
// the grid path reads the grid as shown.
void TCSVMainForm::SaveFlightPath(bool fromGrid) {
    if (Table && !TableShowsGrid())
        return;
    FlightPathOptions options = FlightOptionsOf(*this);
    // A flight path needs all three of Line, X and Y; the link and colour columns are optional.
    if (options.lineColumn < 0 || options.xColumn < 0 || options.yColumn < 0) {
        Ui().ShowMessage("Error! make sure the Line, X and Y are selected correctly!");
        return;
    }
    std::string output;
    // Cancelling either the file dialog or the projection chooser ends silently.
    if (!AskTabOutput(Table.get(), "_FlightPath.tab", output) ||
        !ChooseProjection(this, options.coordSys))
        return;
    const SplitRule rule = Table ? Table->DataSplitRule() : SplitRule{};
    // The grid keeps the name row a definition gave; the file has no line for it.
    if (fromGrid)
        options.firstDataLine = CSpinEditFirstData->Value() - 1;
    // The scratch folder sits beside the output and is declared before the write, so the
    // shown-lines file made in it is still in scope when the lambda runs.
    PrivateFolder scratch(output);
    std::string lines = CurrentFile;
    // From the file with a table loaded, the job reads the lines the table shows, written into the
    // scratch folder, instead of CurrentFile; a failure there ends the save.
    if (!fromGrid && Table && !ShownLinesFile(scratch, lines))
        return;
    // The refusal check compares the output with CurrentFile, not with the scratch file the job
    // reads.
    Report(WriteTable(CurrentFile, output, [&] {
        return fromGrid ? SaveFlightPathFromGrid(*StringGrid->Grid(), options, output)
                        : SaveFlightPathFromFile(lines, rule, options, output);
    }));
}

void TCSVMainForm::MenuSaveFlightPathClick(TObject* Sender) {
    SaveFlightPath(false);
}

void TCSVMainForm::SaveFlightPathFromTableGrid1Click(TObject* Sender) {
    SaveFlightPath(true);
}

// Shared by the "Lines / Points" and "Points ALL Cols" items; only a sender with Tag 1 selects all
// columns and drops the line column, and a sender that is not a component counts as Tag 0.
void TCSVMainForm::SaveMapInfoLinesPoints1Click(TObject* Sender) {
    if (!Table || !TableShowsGrid())
        return;
    const bool allColumns =
        dynamic_cast<TComponent*>(Sender) && dynamic_cast<TComponent*>(Sender)->Tag() == 1;
    std::string output;
    std::string clause;
    // Both items propose the "_FlightPath.tab" suffix.
    if (!AskTabOutput(Table.get(), "_FlightPath.tab", output) || !ChooseProjection(this, clause))
        return;
    // The refusal is checked before the grid is written out, so a refused output leaves no scratch
    // file.
    if (Status refused = RefuseLoadedFileAsTable(CurrentFile, output); !refused) {
        Ui().ShowMessage(refused.message());
        return;
    }
    TBusyCursor busy;
    // The job reads its records from a file: it is given the grid's rows, as the grid shows
    // them, in a folder of its own beside the output.
    PrivateFolder scratch(output);
    const std::string rows = scratch.Path() + "grid.csv";
    // An empty scratch path means the folder could not be made; a message from SaveGridCsv is
    // preferred over the folder's reason.
    if (std::string error;
        scratch.Path().empty() || !SaveGridCsv(StringGrid->Grid(), rows, &error)) {
        Ui().ShowMessage("Unable to save file!\n" + (error.empty() ? scratch.Reason() : error));
        return;
    }
    MakeTab job;
    job.InputFile = rows;
    job.OutputFile = output;
    job.XColumn = ComboBoxX->ItemIndex();
    job.YColumn = ComboBoxY->ItemIndex();
    job.LineColumn = allColumns ? -1 : ComboBoxLine->ItemIndex();
    job.LinkColumn = ComboBoxLinkCol->ItemIndex();
    job.ColourColumn = ComboBoxColourBy->ItemIndex();
    job.InvertColours = CheckBoxInvertColour->Checked();
    // The labels spin is 1-based; HeaderRow gets the row even when it lies outside the table (spin
    // 0 gives -1), but names are copied only for a row that exists.
    const int labelRow = CSpinEditLabels->Value() - 1;
    job.HeaderRow = labelRow;
    if (labelRow >= 0 && labelRow < Table->rows.Count())
        job.ColumnNames = Table->rows[labelRow].Cells();
    job.DeclaredNulls = Table->DeclaredNulls();
    job.FirstDataRow = CSpinEditFirstData->Value() - 1;
    job.SymbolWidth = static_cast<float>(TrackBarX->Position());
    job.AllColumns = allColumns;
    job.ProjectionDefinition = clause;
    job.AskProjectionFile = AskProjectionFile;
    // ColourStats then holds exactly two values, the colour column's minimum then its maximum;
    // without statistics it is left as the job set it.
    if (job.ColourColumn >= 0) {
        if (StatsCalculator* stats = Table->ColumnStats(job.ColourColumn)) {
            job.ColourStats.Clear();
            job.ColourStats.Add(stats->GetMin(), false);
            job.ColourStats.Add(stats->GetMax(), false);
        }
    }
    job.Run();
    // The job's log is shown whatever the outcome.
    Ui().ShowMessage(job.Log->Text());
}

// Needs a loaded table shown in the grid and both X and Y; the link column is optional.
void TCSVMainForm::MenuSaveMITabpointsClick(TObject* Sender) {
    if (!Table || !TableShowsGrid())
        return;
    PointTableOptions options = PointOptionsOf(*this);
    if (options.xColumn < 0 || options.yColumn < 0) {
        Ui().ShowMessage("Error! make sure the X and Y are selected correctly!");
        return;
    }
    std::string output;
    if (!AskTabOutput(Table.get(), "_POINTS.tab", output) ||
        !ChooseProjection(this, options.coordSys))
        return;
    Report(WriteTable(CurrentFile, output,
                      [&] { return SavePointTable(*StringGrid->Grid(), options, output); }));
}

void TCSVMainForm::SaveMITabALLPoints1Click(TObject* Sender) {
    if (Table && !TableShowsGrid())
        return;
    PointTableOptions options = PointOptionsOf(*this);
    // The first check lets a missing table through; this one then rejects it with the X and Y
    // message.
    if (!Table || options.xColumn < 0 || options.yColumn < 0) {
        Ui().ShowMessage("Error! make sure the X and Y are selected correctly!");
        return;
    }
    const bool noPrompts = CheckBoxNoPromptsMIPoints->Checked();
    // The question is asked only when prompts are on and some column still lacks statistics; any
    // answer but Yes ends the save.
    if (!noPrompts && !AllColumnsHaveStats(*Table) &&
        Ui().MessageBox("Calculate stats and continue?", "CONFIRM SAVE", MsgButtons::YesNo,
                        MsgIcon::Question) != MsgResult::Yes)
        return;
    // Fields are built from the label row (spin minus 1) before the output is chosen.
    std::vector<FieldType> fields = ColumnFields(*Table, CSpinEditLabels->Value() - 1);
    std::string output;
    if (noPrompts) {
        // With no prompts the name is fixed in the table's folder and no overwrite question is
        // asked, unlike the dialog, which sets overwritePrompt.
        output = Table->folder + Table->baseName + "_POINTS_ALL.tab";
        options.outputOrigin = NameOrigin::Program;
        // The clause the chooser would open with: its restored choice.
        ProjectionList list;
        list.LoadProjections(AskProjectionFile);
        options.coordSys = list.CoordSys;
    } else if (!AskTabOutput(Table.get(), "_POINTS_ALL.tab", output) ||
               !ChooseProjection(this, options.coordSys)) {
        return;
    }
    const Status status = WriteTable(CurrentFile, output, [&] {
        return SavePointTableAllColumns(*StringGrid->Grid(), fields, options, output);
    });
    // With no prompts a success stays silent; a failure is always reported.
    if (!status || !noPrompts)
        Report(status);
}

// Hole IDs are read from the lines the table shows, written to a scratch folder beside the output;
// no projection is asked for.
void TCSVMainForm::ExtractHoleIDs1Click(TObject* Sender) {
    if (!Table)
        return;
    std::string output;
    if (!AskTabOutput(Table.get(), "_HoleIDs.tab", output))
        return;
    PrivateFolder scratch(output);
    std::string paths;
    if (!ShownLinesFile(scratch, paths))
        return;
    Report(WriteTable(CurrentFile, output, [&] { return SaveHoleIdTable(paths, output); }));
}

void TCSVMainForm::BuildMapInfoTools() {
    BuildWorkspacePage();
    Build3DPage();
    BuildVectorsPage();
    // Binds a member handler to a menu item through a lambda that captures the form.
    auto on = [this](TMenuItem* item, void (TCSVMainForm::*handler)(TObject*)) {
        item->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    };
    MenuSaveInsidePolygon =
        AddMenuItem(this, ToolsMenu, "MenuSaveInsidePolygon", "Save Inside Polygon..");
    on(MenuSaveInsidePolygon, &TCSVMainForm::MenuSaveInsidePolygonClick);
    SaveInsidepolygonfromASCII1 = AddMenuItem(this, ToolsMenu, "SaveInsidepolygonfromASCII1",
                                              "Save inside polygon from ASCII");
    on(SaveInsidepolygonfromASCII1, &TCSVMainForm::SaveInsidepolygonfromASCII1Click);
    ExtractHoleIDs1 = AddMenuItem(this, ToolsMenu, "ExtractHoleIDs1", "Extract Hole ID's");
    on(ExtractHoleIDs1, &TCSVMainForm::ExtractHoleIDs1Click);
    AddLatLong1 = AddMenuItem(this, ToolsMenu, "AddLatLong1", "Add Lat/Long...");
    on(AddLatLong1, &TCSVMainForm::AddLatLong1Click);

    MenuSaveFlightPath =
        AddMenuItem(this, MapInfoMenu, "MenuSaveFlightPath", "Save Flight Path From ASCII...");
    on(MenuSaveFlightPath, &TCSVMainForm::MenuSaveFlightPathClick);
    SaveFlightPathFromTableGrid1 = AddMenuItem(this, MapInfoMenu, "SaveFlightPathFromTableGrid1",
                                               "Save Flight Path From Table Grid...");
    on(SaveFlightPathFromTableGrid1, &TCSVMainForm::SaveFlightPathFromTableGrid1Click);
    SaveMapInfoLinesPoints1 = AddMenuItem(this, MapInfoMenu, "SaveMapInfoLinesPoints1",
                                          "Save MapInfo Lines / Points", scNone, 0);
    on(SaveMapInfoLinesPoints1, &TCSVMainForm::SaveMapInfoLinesPoints1Click);
    // This item shares SaveMapInfoLinesPoints1Click with the one above, which tells them apart by
    // Tag() == 1; this one passes 1 where the previous passed 0.
    SaveMapInfoPointsALLCols1 = AddMenuItem(this, MapInfoMenu, "SaveMapInfoPointsALLCols1",
                                            "Save MapInfo  Points ALL Cols", scNone, 1);
    on(SaveMapInfoPointsALLCols1, &TCSVMainForm::SaveMapInfoLinesPoints1Click);
    MenuSaveMITabpoints =
        AddMenuItem(this, MapInfoMenu, "MenuSaveMITabpoints", "Save MI Tab Points...");
    on(MenuSaveMITabpoints, &TCSVMainForm::MenuSaveMITabpointsClick);
    SaveMITabALLPoints1 = AddMenuItem(this, MapInfoMenu, "SaveMITabALLPoints1",
                                      "Save MI Tab Points (All Columns)...");
    on(SaveMITabALLPoints1, &TCSVMainForm::SaveMITabALLPoints1Click);
    MIImageSaveKML1 = AddMenuItem(this, MapInfoMenu, "MIImageSaveKML1", "MI Image - Save KML");
    on(MIImageSaveKML1, &TCSVMainForm::MIImageSaveKML1Click);
}

// Puts a page control on the output-tools sheet with one vectors sheet; the four column combos
// already exist and are only re-parented and placed here.
void TCSVMainForm::BuildVectorsPage() {
    PageControlOutputTools =
        Place<TPageControl>(this, TabSheetOutputTools, "PageControlOutputTools", 0, 0, 800, 500);
    PageControlOutputTools->SetAlign(alClient);
    TabSheetSaveMIVectors = new TTabSheet(this);
    TabSheetSaveMIVectors->SetName("TabSheetSaveMIVectors");
    TabSheetSaveMIVectors->SetCaption("Save MI Vectors");
    TabSheetSaveMIVectors->SetPageControl(PageControlOutputTools);
    const struct {
        TComboBox* combo;
        const char* label;
        int left;
        int top;
    } combos[] = {{ComboBoxPX1, "X1", 30, 8},
                  {ComboBoxPY1, "Y1", 30, 36},
                  {ComboBoxPX2, "X2", 220, 8},
                  {ComboBoxPY2, "Y2", 220, 36}};
    for (const auto& c : combos) {
        // Each label sits 24 pixels left of its combo and 4 lower: the X1 combo at (30, 8) gets
        // its label at (6, 12).
        Place<TLabel>(this, TabSheetSaveMIVectors, std::string("Label") + c.label, c.left - 24,
                      c.top + 4, 22, 16)
            ->SetCaption(c.label);
        c.combo->SetParent(TabSheetSaveMIVectors);
        c.combo->SetBounds(c.left, c.top, 160, 22);
    }
    // Only the first-point combos have change handlers; each fills its second-point partner.
    ComboBoxPX1->OnChange = [this](TObject* s) { ComboBoxPX1Change(s); };
    ComboBoxPY1->OnChange = [this](TObject* s) { ComboBoxPY1Change(s); };
    CheckBoxSaveAllFields =
        Place<TCheckBox>(this, TabSheetSaveMIVectors, "CheckBoxSaveAllFields", 8, 68, 200, 20);
    CheckBoxSaveAllFields->SetCaption("Save All data fields");
    Button7 = Place<TButton>(this, TabSheetSaveMIVectors, "Button7", 220, 66, 160, 25);
    Button7->SetCaption("Save to Map Info Table");
    Button7->OnClick = [this](TObject* s) { Button7Click(s); };
    MemoMIOutput = Place<TMemo>(this, TabSheetSaveMIVectors, "MemoMIOutput", 8, 100, 600, 300);
    MemoMIOutput->SetScrollBars(ssBoth);
}

// The second point's X is taken from the same column as the first.
void TCSVMainForm::ComboBoxPX1Change(TObject* Sender) {
    ComboBoxPX2->SetItemIndex(ComboBoxPX1->ItemIndex());
}

// The second point's Y is the column after the first's: with 5 items, index 3 gives 4, index 4
// gives -1 (cleared), and no choice (-1) gives 0.
void TCSVMainForm::ComboBoxPY1Change(TObject* Sender) {
    const int next = ComboBoxPY1->ItemIndex() + 1;
    ComboBoxPY2->SetItemIndex(next < ComboBoxPY2->Items()->Count() ? next : -1);
}

void TCSVMainForm::Button7Click(TObject* Sender) {
    VectorOptions options{ComboBoxPX1->ItemIndex(),        ComboBoxPY1->ItemIndex(),
                          ComboBoxPX2->ItemIndex(),        ComboBoxPY2->ItemIndex(),
                          CSpinEditFirstData->Value() - 1, ""};
    // All four columns are required, so a last-column Y1, which clears Y2, stops here.
    if (options.x1Column < 0 || options.y1Column < 0 || options.x2Column < 0 ||
        options.y2Column < 0) {
        Ui().ShowMessage("Error! make sure the X and Y are selected correctly!");
        return;
    }
    std::string output;
    // With no table the dialog proposes no folder or name.
    if (!AskTabOutput(Table.get(), "_MapInfo.tab", output) ||
        !ChooseProjection(this, options.coordSys))
        return;
    TStrings* log = MemoMIOutput->Lines();
    log->Add("Save File: " + output);
    log->Add("Projection : " + options.coordSys);
    std::vector<FieldType> fields;
    if (CheckBoxSaveAllFields->Checked()) {
        // Ticking "Save All data fields" with no table loads one from the grid, and it stays on
        // the form after this save.
        if (!Table) {
            Table = std::make_unique<TabGrid>();
            Table->LoadFromGrid(*StringGrid->Grid());
        }
        // Returning here leaves the first log lines in the memo with no outcome written.
        if (!TableShowsGrid())
            return;
        log->Add("Adding all field data");
        log->Add("Calculating statistics");
        fields = ColumnFields(*Table, CSpinEditLabels->Value() - 1);
        log->Add("Calculating statistics - completed");
    }
    log->Add("Storing vector data");
    log->Add("Saving MI table");
    // Without "Save All data fields" the field list stays empty.
    const Status status = WriteTable(CurrentFile, output, [&] {
        return SaveVectorTable(*StringGrid->Grid(), fields, options, output);
    });
    if (!status) {
        log->Add(status.message());
        Ui().ShowMessage(status.message());
        return;
    }
    log->Add("Saving MI table - Completed OK");
    // Two blank lines part this run's log from the next.
    log->Add("");
    log->Add("");
    Ui().ShowMessage("Saving MI table - Completed OK");
}
