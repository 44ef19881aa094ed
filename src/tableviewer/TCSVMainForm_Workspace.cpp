// The Workspace page: the table paths of a loaded MapInfo workspace checked on disk, fixed by
// find/replace lists, saved as a fixed workspace with a script that copies its tables.

#include <filesystem>

#include "foundation/AFile.h"
#include "foundation/CommonDefs.h"
#include "foundation/StringGridHelpers.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/CellDrawing.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/LoadedFileGuard.h"
#include "tableviewer/tools/WorkspaceCheck.h"

namespace {

// Verdict colours of the check grid (red in the low byte).
constexpr TColor kMissingColour = 0x0000FF;
constexpr TColor kFoundColour = 0x00FF00;
// Cell text in the check grid is drawn this many pixels right of and below the cell's top-left
// corner.
constexpr int kTextInset = 2;
// The check grid's columns fit their texts up to this many pixels.
constexpr int kWidestColumn = 400;
// The columns of the stored and of the fixed text: plain white, no verdict.
constexpr int kEntryColumn = 0;
// ButtonFixWorClick pairs each row's column-0 text with its column-8 text as one replacement. The
// draw handler leaves these two columns white, so only the verdict columns turn red or green.
constexpr int kFixedColumn = 8;
// The file name that both list dialogs offer first, whether loading or saving.
constexpr const char* kListFile = "ReplaceStrings_List.csv";
// The find/replace columns are at least this wide, room for a folder typed in; longer
// texts widen them and the list scrolls.
constexpr int kListColumnWidth = 240;
// The first lines of the save failures; a second line gives the file and the reason.
constexpr const char* kWorkspaceSaveFailed = "Unable To Save Workspace!";
constexpr const char* kScriptSaveFailed = "Unable To Save copy Workspace batch file!";

// Reads the Tag of the control that raised an event. A sender that is not a TComponent, or a null
// one (dynamic_cast of null yields null), counts as tag 0, which ButtonWORClick treats as the
// plain check.
int TagOf(TObject* sender) {
    const auto* component = dynamic_cast<TComponent*>(sender);
    return component ? static_cast<int>(component->Tag()) : 0;
}

// The default pairs end at the first empty one.
int DefaultPairCount() {
    // Stops at the end of the table or at the first pair whose "from" text is empty. For example,
    // if entry 3 is empty the count is 3, and only entries 0 to 2 are used.
    int count = 0;
    while (count < DirSubstitutionCount && *DirSubstitutions[count][0])
        ++count;
    return count;
}

// Puts a find/replace grid back to two editable columns under a header row. With defaults there is
// one row per default pair (three pairs give four grid rows). Without them there is a single blank
// row, so the list has somewhere to type.
void ResetList(TStringGrid* grid, bool withDefaults) {
    grid->SetColCount(2);
    grid->SetRowCount(withDefaults ? 1 + DefaultPairCount() : 2);
    grid->SetFixedRows(1);
    // Both columns take typing: a fixed "From String" column would leave an empty list
    // fillable only by loading one.
    grid->SetFixedCols(0);
    grid->SetCell(0, 0, "From String");
    grid->SetCell(1, 0, "To String");
    if (withDefaults)
        for (int i = 0; i < DefaultPairCount(); ++i) {
            grid->SetCell(0, i + 1, DirSubstitutions[i][0]);
            grid->SetCell(1, i + 1, DirSubstitutions[i][1]);
        }
}

// Save dialogs offer only CSV and ask before overwriting. Open dialogs also accept .stn and any
// other file. Both start in the given folder with the default list name.
FileDialogOptions ListDialog(bool save, const std::string& folder) {
    FileDialogOptions options;
    options.defaultExt = "csv";
    options.fileName = kListFile;
    options.folder = folder;
    options.filter = save ? "Comma Separated Values (*.csv)|*.csv"
                          : "Comma Separated Values (*.csv)|*.csv|Station File (*.stn)|*.stn|"
                            "All Files (*.*)|*.*";
    options.overwritePrompt = save;
    return options;
}

// Lines joined with CR LF, as workspaces are stored.
std::string WorkspaceText(TMemo* memo) {
    std::string text;
    TStrings* lines = memo->Lines();
    // Every line gets CR LF, the last one included. Lines "a" and "b" give "a\r\nb\r\n", and an
    // empty memo gives an empty string.
    for (int i = 0; i < lines->Count(); ++i)
        text += lines->Strings(i) + "\r\n";
    return text;
}

}  // namespace

// Builds the page: inner pages 1, 2 and 3 of PageControl2 hold the fixed workspace, the plain list
// and the relative-path list. Both check buttons go to ButtonWORClick, which tells them apart by
// tag.
void TCSVMainForm::BuildWorkspacePage() {
    TTabSheet* fixed = PageControl2->Pages(1);
    TTabSheet* strings = PageControl2->Pages(2);
    TTabSheet* relative = PageControl2->Pages(3);
    // The two check buttons in a bar above the inner pages, which take the rest.
    auto* checks = Place<TPanel>(this, TabSheetWorkspace, "PanelWorkspaceChecks", 0, 0, 800, 34);
    checks->SetAlign(alTop);
    checks->SetBevelOuter(bvNone);
    ButtonWOR->SetParent(checks);
    // Tag 0 selects the plain check against the From/To list. Button2's tag 1 selects the relative
    // check, which also saves.
    ButtonWOR->SetTag(0);
    Button2 = Place<TButton>(this, checks, "Button2", 130, 4, 130, 25);
    Button2->SetCaption("Test Relative Paths");
    Button2->SetTag(1);
    Button2->OnClick = [this](TObject* s) { ButtonWORClick(s); };
    PageControl2->SetAlign(alClient);

    TStringGrid* wor = StringGridWOR->Grid();
    TFont font;
    font.Name = "Courier New";
    wor->SetFont(font);
    // With default drawing off, StringGridWORDrawCell paints every cell, verdict colours included.
    wor->DefaultDrawing = false;
    wor->SetShowHint(true);
    wor->SetColCount(kWorkspaceGridColumns);
    wor->SetRowCount(2);
    wor->SetFixedRows(1);
    wor->SetFixedCols(0);
    wor->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
        StringGridWORDrawCell(s, c, r, rect, st);
    };
    wor->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        StringGridWORMouseMove(s, sh, x, y);
    };
    auto* bar = Place<TPanel>(this, fixed, "PanelFixedWor", 0, 0, 800, 34);
    bar->SetAlign(alTop);
    bar->SetBevelOuter(bvNone);
    ButtonFixWor = Place<TButton>(this, bar, "ButtonFixWor", 4, 4, 110, 25);
    ButtonFixWor->SetCaption("FIX WORKSPACE");
    ButtonSaveWorkSpace = Place<TButton>(this, bar, "ButtonSaveWorkSpace", 120, 4, 110, 25);
    ButtonSaveWorkSpace->SetCaption("Save Workspace");
    ButtonCreateBatchCopy = Place<TButton>(this, bar, "ButtonCreateBatchCopy", 236, 4, 150, 25);
    ButtonCreateBatchCopy->SetCaption("Create Batch for Copy");
    EditFolderName = Place<TEdit>(this, bar, "EditFolderName", 392, 5, 400, 24);
    // The script memo is aligned right and the fixed-workspace memo fills what is left. Every
    // check rewrites the script memo, and FIX WORKSPACE rewrites the fixed memo.
    MemoCopyWORBatch = Place<TMemo>(this, fixed, "MemoCopyWORBatch", 400, 34, 600, 400);
    MemoCopyWORBatch->SetAlign(alRight);
    MemoFixedWor = Place<TMemo>(this, fixed, "MemoFixedWor", 0, 34, 400, 400);
    MemoFixedWor->SetAlign(alClient);
    for (TMemo* memo : {MemoFixedWor, MemoCopyWORBatch}) {
        memo->SetFont(font);
        memo->SetScrollBars(ssBoth);
        memo->SetWordWrap(false);
    }
    ButtonFixWor->OnClick = [this](TObject* s) { ButtonFixWorClick(s); };
    ButtonSaveWorkSpace->OnClick = [this](TObject* s) { ButtonSaveWorkSpaceClick(s); };
    ButtonCreateBatchCopy->OnClick = [this](TObject* s) { ButtonCreateBatchCopyClick(s); };

    // The two lists, each with its buttons above it.
    struct ListPage {
        TTabSheet* sheet;
        TStringGridView* view;
        const char* suffix;
        int tag;
    };
    // Both list pages are built the same way. Tag 0 is the plain list, which starts with the
    // default pairs; tag 1 is the relative list, which starts with one blank row. The tag also
    // picks each page's three handlers.
    for (const ListPage& page : {ListPage{strings, StringGridFromTo, "FromTo", 0},
                                 ListPage{relative, StringGridFrToRelativePaths, "FrToRel", 1}}) {
        auto* buttons =
            Place<TPanel>(this, page.sheet, std::string("PanelList") + page.suffix, 0, 0, 800, 34);
        buttons->SetAlign(alTop);
        buttons->SetBevelOuter(bvNone);
        page.view->SetParent(page.sheet);
        page.view->SetAlign(alClient);
        const std::string suffix = page.suffix;
        auto* load = Place<TButton>(this, buttons, "ButtonLoad" + suffix + "List", 4, 4, 90, 25);
        load->SetCaption("Load List");
        load->SetTag(page.tag);
        auto* save = Place<TButton>(this, buttons, "ButtonSave" + suffix + "List", 100, 4, 90, 25);
        save->SetCaption("Save List");
        auto* add = Place<TButton>(this, buttons, "ButtonAddRow" + suffix, 196, 4, 90, 25);
        add->SetCaption("Add Row +");
        TStringGrid* grid = page.view->Grid();
        // goEditing lets pairs be typed straight into the cells.
        grid->SetOptions(grid->Options() | goEditing);
        ResetList(grid, page.tag == 0);
        FitGridColumns(grid, kListColumnWidth, 0);
        if (page.tag == 0) {
            load->OnClick = [this](TObject* s) { ButtonLoadFromToListClick(s); };
            save->OnClick = [this](TObject* s) { ButtonSaveFromToListClick(s); };
            add->OnClick = [this](TObject* s) { ButtonAddRowClick(s); };
        } else {
            load->OnClick = [this](TObject* s) { ButtonLoadFrToRelListClick(s); };
            save->OnClick = [this](TObject* s) { ButtonSaveFrToRelListClick(s); };
            add->OnClick = [this](TObject* s) { Button5Click(s); };
        }
    }

    // Opens the nearest existing folder of the check-grid cell under the last recorded mouse point
    // (see FindDirectory1Click).
    FindDirectory1 =
        AddMenuItem(this, PopupMenuWorkspace->Items(), "FindDirectory1", "Find Directory");
    FindDirectory1->OnClick = [this](TObject* s) { FindDirectory1Click(s); };
    // The relative list gets its own popup, repeating its three buttons plus a column refit with
    // no width limits.
    PopupMenuRelativePaths = new TPopupMenu(this);
    PopupMenuRelativePaths->SetName("PopupMenuRelativePaths");
    TMenuItem* items = PopupMenuRelativePaths->Items();
    AddMenuItem(this, items, "RelativeAddRow1", "Add Row")->OnClick = [this](TObject* s) {
        Button5Click(s);
    };
    AddMenuItem(this, items, "RelativeLoadList1", "Load List", scNone, 1)->OnClick =
        [this](TObject* s) { ButtonLoadFrToRelListClick(s); };
    AddMenuItem(this, items, "RelativeSaveList1", "Save List")->OnClick = [this](TObject* s) {
        ButtonSaveFrToRelListClick(s);
    };
    AddMenuItem(this, items, "RelativeResizeAllColumns1", "Resize All Columns")->OnClick =
        [this](TObject*) { FitGridColumns(StringGridFrToRelativePaths->Grid(), 0, 0); };
    StringGridFrToRelativePaths->SetPopupMenu(PopupMenuRelativePaths);
}

// Collects column 2 of each parsed row whose column 1 matches "table" under SameText. With no
// table loaded the list is empty, and the check then sees no entries.
std::vector<std::string> TCSVMainForm::WorkspaceEntries() const {
    std::vector<std::string> entries;
    if (!Table)
        return entries;
    for (int r = 0; r < Table->rowCount; ++r)
        if (SameText(Table->GetCell(1, r), "table"))
            entries.push_back(Table->GetCell(2, r));
    return entries;
}

// Proposes CurrentFile with "_FIXED_.wor" appended, in the workspace's folder; "a.wor" gives
// "a.wor_FIXED_.wor". Returns false when the dialog is cancelled. On acceptance, EditFolderName
// shows options.folder as it stands after the dialog.
bool TCSVMainForm::AskWorkspaceSave(std::string& path) {
    AFile workspace(CurrentFile, "");
    FileDialogOptions options;
    options.defaultExt = "wor";
    options.filter = "Workspace (*.wor)|*.wor";
    options.overwritePrompt = true;
    options.folder = workspace.Folder;
    options.fileName = CurrentFile + "_FIXED_.wor";
    if (!Ui().SaveFileDialog(options, path))
        return false;
    EditFolderName->SetText(options.folder);
    return true;
}

// Runs only for a .wor file while TableShowsGrid holds. The plain check uses the From/To list and
// the current folder as destination. The relative check first asks where to save, then uses that
// folder and the relative list. Afterwards it builds the fixed text, saves it and writes the copy
// script beside it.
void TCSVMainForm::ButtonWORClick(TObject* Sender) {
    AFile workspace(CurrentFile, "");
    if (!workspace.HasExt(".wor") || !TableShowsGrid())
        return;
    const bool relativeCheck = TagOf(Sender) == 1;
    TStringGrid* list =
        relativeCheck ? StringGridFrToRelativePaths->Grid() : StringGridFromTo->Grid();
    std::string savePath;
    if (relativeCheck && !AskWorkspaceSave(savePath))
        return;
    std::string dest = relativeCheck ? AFile(savePath, "").Folder : CurrentFolder();
    // Trailing slashes are stripped but a lone "/" is kept: "/data/out//" becomes "/data/out".
    while (dest.size() > 1 && dest.back() == '/')
        dest.pop_back();

    const WorkspaceCheckResult check =
        CheckWorkspace(WorkspaceEntries(), workspace.Folder, list, relativeCheck, dest);
    TStringGrid* grid = StringGridWOR->Grid();
    grid->SetColCount(kWorkspaceGridColumns);
    // Keeps at least one body row under the fixed header: no result rows give 2 grid rows, and 5
    // give 6.
    grid->SetRowCount(1 + std::max<int>(1, static_cast<int>(check.rows.size())));
    grid->SetFixedRows(1);
    // Blanking matters when the check returns no rows, so the single body row shows empty rather
    // than old text.
    for (int r = 1; r < grid->RowCount(); ++r)
        for (int c = 0; c < kWorkspaceGridColumns; ++c)
            grid->SetCell(c, r, "");
    TStringList header;
    // The header text must name at least kWorkspaceGridColumns columns, since it is indexed once
    // per column.
    header.SetCommaText(kWorkspaceGridHeader);
    for (int c = 0; c < kWorkspaceGridColumns; ++c)
        grid->SetCell(c, 0, header[c]);
    for (std::size_t r = 0; r < check.rows.size(); ++r)
        for (int c = 0; c < kWorkspaceGridColumns; ++c)
            grid->SetCell(c, static_cast<int>(r) + 1, check.rows[r][static_cast<std::size_t>(c)]);
    FitGridColumns(grid, 0, kWidestColumn);
    // Script lines are joined with LF only, unlike the CR LF of the saved workspace.
    std::string script;
    for (const std::string& line : check.script)
        script += line + "\n";
    MemoCopyWORBatch->SetText(script);
    // With no status from the check, the status bar keeps its previous text.
    if (!check.status.empty())
        StatusBar1->SetSimpleText(check.status);
    if (!relativeCheck)
        return;

    // The fix reads the grid just filled. If ButtonFixWorClick returns early, the save below
    // writes whatever MemoFixedWor already holds.
    ButtonFixWorClick(Sender);
    std::string error;
    // A refusal from RefuseLoadedFile skips the write, and its message is shown instead.
    Status saved = RefuseLoadedFile(CurrentFile, savePath);
    if (saved && !WriteWholeFileAtomic(savePath, WorkspaceText(MemoFixedWor), error))
        saved = Status::Fail(std::string(kWorkspaceSaveFailed) + "\n" + error);
    if (!saved)
        Ui().ShowMessage(saved.message());
    // The script is written even when the workspace save failed. Its name appends "_copy.sh" to
    // the workspace path, such as "a_FIXED_.wor_copy.sh".
    const std::string scriptPath = savePath + "_copy.sh";
    std::error_code denied;
    if (!WriteWholeFileAtomic(scriptPath, script, error, NameOrigin::Program)) {
        Ui().ShowMessage(std::string(kScriptSaveFailed) + "\n" + error);
    } else if (std::filesystem::permissions(scriptPath, std::filesystem::perms::owner_exec,
                                            std::filesystem::perm_options::add, denied),
               denied) {
        Ui().ShowMessage(std::string(kScriptSaveFailed) + "\nCannot make \"" + scriptPath +
                         "\" executable: " + denied.message());
    }
}

// Reloads the text page, stopping with a message if that fails or silently if RefuseCutMemo
// objects. It then pairs column 0 with column 8 for every body row, and FixWorkspaceText applies
// those pairs to the raw workspace text.
void TCSVMainForm::ButtonFixWorClick(TObject* Sender) {
    if (const Status read = LoadTextPage(false); !read) {
        Ui().ShowMessage(read.message());
        return;
    }
    if (RefuseCutMemo())
        return;
    std::vector<std::pair<std::string, std::string>> fixes;
    TStringGrid* grid = StringGridWOR->Grid();
    for (int r = 1; r < grid->RowCount(); ++r)
        fixes.emplace_back(grid->Cell(kEntryColumn, r), grid->Cell(kFixedColumn, r));
    MemoFixedWor->SetText(FixWorkspaceText(Memo->Text(), fixes));
}

// Saves MemoFixedWor as it stands, so an unfixed page saves an empty file. This uses the same
// refusal check and error message as the relative check.
void TCSVMainForm::ButtonSaveWorkSpaceClick(TObject* Sender) {
    if (!Table)
        return;
    std::string path;
    if (!AskWorkspaceSave(path))
        return;
    Status saved = RefuseLoadedFile(CurrentFile, path);
    std::string error;
    if (saved && !WriteWholeFileAtomic(path, WorkspaceText(MemoFixedWor), error))
        saved = Status::Fail(std::string(kWorkspaceSaveFailed) + "\n" + error);
    if (!saved)
        Ui().ShowMessage(saved.message());
}

// The script is made by every check; this button has nothing left to do.
void TCSVMainForm::ButtonCreateBatchCopyClick(TObject* Sender) {}

// Cancelling does nothing; a message appears only when the CSV write fails. The dialog starts in
// the user's config folder.
void TCSVMainForm::SaveList(TStringGridView* view) {
    std::string path;
    if (Ui().SaveFileDialog(ListDialog(true, UserConfigFolder()), path) &&
        !SaveGridCsv(view->Grid(), path))
        Ui().ShowMessage("Unable to save " + path);
}

// Only the first chosen file is loaded, and the columns are refitted only when the load succeeds.
void TCSVMainForm::LoadList(TStringGridView* view) {
    std::vector<std::string> files;
    if (Ui().OpenFileDialog(ListDialog(false, UserConfigFolder()), files) && !files.empty() &&
        LoadFileToGrid(view->Grid(), files.front()))
        FitGridColumns(view->Grid(), kListColumnWidth, 0);
}

void TCSVMainForm::ButtonSaveFromToListClick(TObject* Sender) {
    SaveList(StringGridFromTo);
}

void TCSVMainForm::ButtonLoadFromToListClick(TObject* Sender) {
    LoadList(StringGridFromTo);
}

// Appends one blank row at the bottom of the plain list. Button5Click does the same for the
// relative list.
void TCSVMainForm::ButtonAddRowClick(TObject* Sender) {
    TStringGrid* grid = StringGridFromTo->Grid();
    grid->SetRowCount(grid->RowCount() + 1);
}

void TCSVMainForm::ButtonSaveFrToRelListClick(TObject* Sender) {
    SaveList(StringGridFrToRelativePaths);
}

void TCSVMainForm::ButtonLoadFrToRelListClick(TObject* Sender) {
    LoadList(StringGridFrToRelativePaths);
}

void TCSVMainForm::Button5Click(TObject* Sender) {
    TStringGrid* grid = StringGridFrToRelativePaths->Grid();
    grid->SetRowCount(grid->RowCount() + 1);
}

// The header row and the entry and fixed columns stay white. Other cells are red when empty and
// green when filled, and selection overrides both. TextRect paints the brush colour behind the
// text.
void TCSVMainForm::StringGridWORDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect,
                                         TGridDrawState State) {
    CellDrawing cell(Sender);
    if (!cell.grid)
        return;
    const std::string text = cell.grid->Cell(ACol, ARow);
    TColor background = clWhite;
    if (ARow != 0 && ACol != kEntryColumn && ACol != kFixedColumn)
        background = text.empty() ? kMissingColour : kFoundColour;
    if (State & gdSelected)
        background = kSelectedColour;
    cell.canvas->Brush.Color = background;
    cell.canvas->Brush.Style = bsSolid;
    cell.canvas->TextRect(Rect, Rect.Left + kTextInset, Rect.Top + kTextInset, text);
    if (State & gdFocused)
        cell.canvas->DrawFocusRect(Rect);
}

// Remembers the point for the popup's Find Directory. The hint is cleared first, so off-cell areas
// show no stale text before the cell under the mouse supplies its own.
void TCSVMainForm::StringGridWORMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
    WorkspaceMousePoint = {X, Y};
    TStringGrid* grid = StringGridWOR->Grid();
    int col = -1;
    int row = -1;
    grid->SetHint("");
    grid->MouseToCell(X, Y, col, row);
    if (col >= 0 && row >= 0 && col < grid->ColCount() && row < grid->RowCount())
        grid->SetHint(grid->Cell(col, row));
}

// Uses the last point recorded by the mouse-move handler, as the popup's own click lands on the
// menu. No nearest existing folder means nothing is opened.
void TCSVMainForm::FindDirectory1Click(TObject* Sender) {
    TStringGrid* grid = StringGridWOR->Grid();
    int col = -1;
    int row = -1;
    grid->MouseToCell(WorkspaceMousePoint.x, WorkspaceMousePoint.y, col, row);
    if (col < 0 || row < 0 || col >= grid->ColCount() || row >= grid->RowCount())
        return;
    const std::string folder = NearestExistingFolder(grid->Cell(col, row));
    if (!folder.empty())
        Ui().OpenDocument(folder, folder);
}
