// The pages, dialogs and menu items of the table tools, built after the design's own pages.

#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TOpenDialog.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/ToolFiles.h"

// Creates the open and save dialogs used by the table tools, builds each tool page, and then adds
// the tools' menu items and wires them to their handlers. The other methods support the tools.
// LoadedInputFiles lists the loaded table's file and its definition file, and AskToolOutputPath
// uses that list to reject a chosen output path that is one of those files. FirstDataFileLine
// turns the 1-based first-data spin value into a file line. FillMemo and MemoLinesText copy lines
// into and out of a memo.
void TCSVMainForm::BuildTableToolPages() {
    OpenDialogFromTo = new TOpenDialog(this);
    OpenDialogFromTo->SetName("OpenDialogFromTo");
    OpenDialogFromTo->DefaultExt = "csv";
    // The open dialog offers CSV and station files plus all files; the save dialog offers only
    // CSV.
    OpenDialogFromTo->Filter =
        "Comma Separated Values (*.csv)|*.csv|Station File (*.stn)|*.stn|All Files (*.*)|*.*";
    OpenDialogFromTo->ChangeCurrentFolder = true;
    SaveDialogFromTo = new TSaveDialog(this);
    SaveDialogFromTo->SetName("SaveDialogFromTo");
    SaveDialogFromTo->DefaultExt = "csv";
    SaveDialogFromTo->Filter = "Comma Separated Values (*.csv)|*.csv";
    SaveDialogFromTo->ChangeCurrentFolder = true;

    BuildUpdatePage();
    BuildRangesPage();
    BuildCompositingPage();
    BuildBlockShreddingPage();
    BuildTestingPage();
    BuildDatesPage();
    BuildTableToolMenus();
}

void TCSVMainForm::BuildTableToolMenus() {
    // Turns a member function pointer into an OnClick lambda that captures both the form and the
    // handler, so each item below needs one line to wire.
    auto on = [this](TMenuItem* item, void (TCSVMainForm::*handler)(TObject*)) {
        item->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    };
    // An empty name with "-" as caption adds a separator between the menu groups.
    AddMenuItem(this, ToolsMenu, "", "-");
    SplitFileByLineField1 = AddMenuItem(this, ToolsMenu, "SplitFileByLineField1",
                                        "Split File By Line Field", scNone, 0);
    SplitFileByLineFieldDontSave1 =
        AddMenuItem(this, ToolsMenu, "SplitFileByLineFieldDontSave1",
                    "Split File By Line Field - Dont Save Line Field", scNone, 1);
    Saveonly100recordsperline1 = AddMenuItem(this, ToolsMenu, "Saveonly100recordsperline1",
                                             "Save only 100 records per line");
    on(SplitFileByLineField1, &TCSVMainForm::SplitFileByLineField1Click);
    // Both split items run the same handler; they differ only in the last argument given to
    // AddMenuItem, 0 and 1.
    on(SplitFileByLineFieldDontSave1, &TCSVMainForm::SplitFileByLineField1Click);
    on(Saveonly100recordsperline1, &TCSVMainForm::Saveonly100recordsperline1Click);
    AddMenuItem(this, ToolsMenu, "", "-");
    AddCoordinates1 = AddMenuItem(this, ToolsMenu, "AddCoordinates1", "Add Coordinates");
    AddSample1 = AddMenuItem(this, ToolsMenu, "AddSample1", "Add Sample");
    Samplegridvalues1 = AddMenuItem(this, ToolsMenu, "Samplegridvalues1", "Sample grid values...");
    AddRecordIndexField1 =
        AddMenuItem(this, ToolsMenu, "AddRecordIndexField1", "Add Record Index Field");
    LastNonEmptyCell1 = AddMenuItem(this, ToolsMenu, "LastNonEmptyCell1", "Last Non Empty Cell");
    on(AddCoordinates1, &TCSVMainForm::AddCoordinates1Click);
    on(AddSample1, &TCSVMainForm::AddSample1Click);
    on(Samplegridvalues1, &TCSVMainForm::Samplegridvalues1Click);
    on(AddRecordIndexField1, &TCSVMainForm::AddRecordIndexField1Click);
    on(LastNonEmptyCell1, &TCSVMainForm::LastNonEmptyCell1Click);

    AddMenuItem(this, ToolsMenu, "", "-");
    MenuSaveGDF = AddMenuItem(this, ToolsMenu, "MenuSaveGDF", "Save GDF format");
    // These two items go under DFNtools1 and the tab header item under MapInfoMenu; the rest go
    // under ToolsMenu.
    MenuDFNfiledShow = AddMenuItem(this, DFNtools1, "MenuDFNfiledShow", "DFN filedList");
    Savenamfile1 = AddMenuItem(this, DFNtools1, "Savenamfile1", "Save .nam file");
    MenuTryDFNLoad = AddMenuItem(this, ToolsMenu, "MenuTryDFNLoad", "Try DFN Load");
    MenuSaveMapInfoTabHeader =
        AddMenuItem(this, MapInfoMenu, "MenuSaveMapInfoTabHeader", "Save MapInfo Tab Header");
    // The tab header item starts disabled.
    MenuSaveMapInfoTabHeader->SetEnabled(false);
    Savei3files1 = AddMenuItem(this, ToolsMenu, "Savei3files1", "Save .i3 files");
    on(MenuSaveGDF, &TCSVMainForm::MenuSaveGDFClick);
    on(MenuDFNfiledShow, &TCSVMainForm::MenuDFNfiledShowClick);
    on(Savenamfile1, &TCSVMainForm::Savenamfile1Click);
    on(MenuTryDFNLoad, &TCSVMainForm::MenuTryDFNLoadClick);
    on(MenuSaveMapInfoTabHeader, &TCSVMainForm::MenuSaveMapInfoTabHeaderClick);
    on(Savei3files1, &TCSVMainForm::Savei3files1Click);

    SavetoFileFixedWidth1 = new TMenuItem(this);
    SavetoFileFixedWidth1->SetName("SavetoFileFixedWidth1");
    SavetoFileFixedWidth1->SetCaption("Save to File Fixed Width...");
    // This item is inserted directly after the overwrite-save item in the File menu, not appended
    // to the end.
    FileMenu->Insert(FileMenu->IndexOf(Saveoverwritecurrentfile1) + 1, SavetoFileFixedWidth1);
    ContoLogRes1 = AddMenuItem(this, ToolsMenu, "ContoLogRes1", "Con to Log Res");
    MakeLinefrompointsepdistance1 = AddMenuItem(this, ToolsMenu, "MakeLinefrompointsepdistance1",
                                                "Make Line Fields From Point Separation...");
    on(SavetoFileFixedWidth1, &TCSVMainForm::SavetoFileFixedWidth1Click);
    on(ContoLogRes1, &TCSVMainForm::ContoLogRes1Click);
    on(MakeLinefrompointsepdistance1, &TCSVMainForm::MakeLinefrompointsepdistance1Click);
    FixTorvelGravitycsvFile1 =
        AddMenuItem(this, ToolsMenu, "FixTorvelGravitycsvFile1", "Fix Torvel Gravity .csv File");
    on(FixTorvelGravitycsvFile1, &TCSVMainForm::FixTorvelGravitycsvFile1Click);
    Excel1 = AddMenuItem(this, ToolsMenu, "Excel1", "Excel (for small files)");
    on(Excel1, &TCSVMainForm::Excel1Click);
}

std::vector<std::string> TCSVMainForm::LoadedInputFiles() const {
    std::vector<std::string> files;
    // With no table there are no input files, so no output path is refused for that reason.
    if (!Table)
        return files;
    files.push_back(Table->filePath);
    if (Table->hasDefinition) {
        // The names come from the .dfn whenever there is one; a .nam beside it was not read
        // and may be written.
        const std::string stem = WithTrailingSeparator(Table->folder) + Table->baseName;
        // A .nam file is listed only when no .dfn file is found, and a name is added only when a
        // file was found.
        std::string definition = FindSibling(stem + ".dfn");
        if (definition.empty())
            definition = FindSibling(stem + ".nam");
        if (!definition.empty())
            files.push_back(definition);
    }
    return files;
}

int TCSVMainForm::FirstDataFileLine() const {
    // The spin edit counts from 1 and rows from 0; for example, a value of 3 gives row 2. Without
    // a table that row is returned as the line.
    const int row = CSpinEditFirstData->Value() - 1;
    return Table ? Table->FileLineOfRow(row) : row;
}

int TCSVMainForm::FileLinesAboveData() const {
    // Clamps a negative line to 0; for example, a spin value of 0 with no table gives -1, and the
    // result becomes 0.
    return std::max(FirstDataFileLine(), 0);
}

void TCSVMainForm::FillMemo(TMemo* memo, const std::vector<std::string>& lines) {
    TStrings* target = memo->Lines();
    // The clear and the adds are bracketed, so the memo redraws once; its old lines are replaced,
    // not appended to.
    target->BeginUpdate();
    target->Clear();
    for (const std::string& line : lines)
        target->Add(line);
    target->EndUpdate();
}

std::string TCSVMainForm::MemoLinesText(TMemo* memo) {
    std::string text;
    const TStrings* lines = memo->Lines();
    for (int i = 0; i < lines->Count(); ++i) {
        text += (*lines)[i];
        // Every line ends in CRLF, the last one included; an empty memo gives an empty string.
        text += "\r\n";
    }
    return text;
}

bool TCSVMainForm::AskToolOutputPath(const std::string& proposal, std::string& path) {
    // The dialog opens in the table's folder, or in no set folder when no table is loaded.
    SaveDialogFromTo->InitialDir = Table ? Table->folder : std::string();
    SaveDialogFromTo->FileName = proposal;
    if (!SaveDialogFromTo->Execute())
        return false;
    // The path is written before the check, so after a refusal it holds the rejected name; callers
    // must rely on the return value.
    path = SaveDialogFromTo->FileName;
    // A path that is one of the loaded input files is refused with the status message, so a tool
    // never writes over what it is reading.
    if (Status refused = RefuseInputFile(path, LoadedInputFiles()); !refused) {
        Ui().ShowMessage(refused.message());
        return false;
    }
    return true;
}
