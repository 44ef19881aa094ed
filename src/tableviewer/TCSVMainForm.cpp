// The viewer's window and start: constructors, the command line, creation, show, close,
// drops, and the functions that make viewers.

#include "tableviewer/TCSVMainForm.h"

#include <QTimer>

#include "foundation/AFile.h"
#include "foundation/ColourHelpers.h"
#include "foundation/CommonDefs.h"
#include "foundation/Registry.h"
#include "foundation/Shell.h"
#include "mapinfo/POLYGON.h"
#include "mapinfo/TabGrid.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/forms/Application.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TableViewerLinks.h"

namespace {

// "/header" counts only as a word of its own, so that a path through a folder such as
// /data/headers/ does not switch header-only loading on.
bool HasHeaderWord(const std::string& text) {
    // Lower-casing first lets "/HEADER" match as well; for example "a.csv /header" finds the word
    // at 6, after a blank and at the text's end, while in "/data/headers/x" the "s" that follows
    // rejects it.
    const std::string lower = LowerCase(text);
    const std::string word = "/header";
    // Each search starts one past the last hit, so every occurrence is tried until one stands as a
    // word of its own.
    for (std::size_t at = lower.find(word); at != std::string::npos;
         at = lower.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        const bool startOk = at == 0 || lower[at - 1] == ' ';
        const bool endOk = end == lower.size() || lower[end] == ' ';
        if (startOk && endOk)
            return true;
    }
    return false;
}

bool IsExistingFile(const std::string& path) {
    // The empty check comes first, so an empty command line is never passed to FileExists.
    return !path.empty() && FileExists(path);
}

}  // namespace

TCSVMainForm::TCSVMainForm(TComponent* owner, const std::string& argument) : TForm(owner) {
    // BuildForm makes every component before InitForm uses them, in each of the three
    // constructors.
    BuildForm();
    InitForm(true, argument);
}

TCSVMainForm::TCSVMainForm(TComponent* owner, bool useCommandLine) : TForm(owner) {
    BuildForm();
    InitForm(useCommandLine, "");
}

TCSVMainForm::TCSVMainForm(TComponent* owner) : TForm(owner) {
    BuildForm();
    InitForm(true, "");
}

TCSVMainForm::~TCSVMainForm() {
    BeginDestroy();
}

std::string TCSVMainForm::VersionCaption() {
    return "Colvane: " + GetVersionText("v", 4);
}

TStringGrid* TCSVMainForm::GridOf(const TStringGridView* view) {
    return view ? view->Grid() : nullptr;
}

std::string TCSVMainForm::TableFilePath() const {
    return Table ? Table->filePath : std::string();
}

// Resets the per-table state and fills both comparison combos with the same operators, first one
// chosen; RedrawMapOnResize stays false while the command line is handled, so no map is drawn
// mid-load.
void TCSVMainForm::InitForm(bool useCommandLine, const std::string& argument) {
    DistinctColumn = -1;
    DistinctValues.reset();
    ActiveChart = nullptr;
    CommandColumn = -1;
    Chart1->Chart()->LeftAxis.SetAutomatic(true);
    Chart1->Chart()->BottomAxis.SetAutomatic(true);
    LoadOptionSettings();
    for (TComboBox* combo : {ComboBoxUPDOperator1, ComboBoxUPDOperator2}) {
        combo->Clear();
        for (const char* op : ComparisonOperators)
            combo->Items()->Add(op);
        combo->SetItemIndex(0);
    }
    SetAcceptFiles(true);
    // The copy separator follows the Tab-on-copy menu's check, else the comma entry.
    CopySeparator = CopySeparators[TabSeparatoronCopy1->Checked() ? CopyTab : CopyComma];
    RedrawMapOnResize = false;
    CreateMapImage();
    Series1->Clear();
    PlottedRows.clear();
    PageControl1->SetActivePage(TabSheetCSVData);
    PageControl2->SetActivePageIndex(0);
    RecordRow = -1;
    if (!useCommandLine) {
        RedrawMapOnResize = true;
        return;
    }
    // A non-empty argument replaces the process's command line entirely.
    ProcessCommandLine(argument.empty() ? CommandLineText() : argument);
    XYWindowChartTag = -1;
}

std::string CommandLineText() {
    if (!Application)
        return {};
    // No arguments give an empty text; several are joined, so "a.csv" and "/header" become "a.csv
    // /header".
    const int count = Application->ParamCount();
    if (count == 1)
        return Application->ParamStr(1);
    std::string text;
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            text += ' ';
        text += Application->ParamStr(i);
    }
    return text;
}

void TCSVMainForm::ProcessCommandLine(const std::string& text) {
    // The whole text is tried as a file first, so "a.csv /header" is not a file and only checks
    // header-only loading without loading anything.
    if (IsExistingFile(text)) {
        LoadFile(text, false);
    } else if (HasHeaderWord(text)) {
        MenuLoadHeaderOnly->SetChecked(true);
    } else if (SameText(text, "/clipboard")) {
        // The window is shown before the clipboard is read.
        Show();
        LoadFromClipboard();
    } else if (SameText(text, "/last")) {
        // The recent-file menu is built first because FirstRecentItem, whose hint holds the path,
        // only exists once it is.
        BuildRecentFileMenu();
        if (FirstRecentItem)
            LoadFile(FirstRecentItem->Hint(), false);
    }
    // Rebuilt in every case; auto-plot on resize then follows its menu option, and the columns are
    // fitted to every row.
    BuildRecentFileMenu();
    RedrawMapOnResize = MenuAutoPlotOnLoad->Checked();
    AutoSizeColumns(StringGrid);
}

void TCSVMainForm::FillRoleColours() {
    ColourX = RoleColours[RoleX];
    ColourY = RoleColours[RoleY];
    ColourLine = RoleColours[RoleLine];
    ColourLink = RoleColours[RoleLink];
    ColourColourBy = RoleColours[RoleColourBy];
    ColourCommand = RoleColours[RoleCommand];
    // The label row is silver brought to luminance 190 rather than a role's base colour.
    ColourLabelRow = ColourWithLuminance(clSilver, 190);
}

void TCSVMainForm::FormCreate(TObject* Sender) {
    for (TComboBox* combo : {ComboBoxX, ComboBoxX2})
        combo->SetColor(ColourX);
    ComboBoxY->SetColor(ColourY);
    for (TComboBox* combo : {ComboBoxLine, ComboBoxFilterLinePlot, ComboBoxFilterMultiXY})
        combo->SetColor(ColourLine);
    ComboBoxLinkCol->SetColor(ColourLink);
    ComboBoxColourBy->SetColor(ColourColourBy);

    TStringGrid* fromTo = GridOf(StringGridFromTo);
    fromTo->SetColCount(2);
    fromTo->SetRowCount(2);
    fromTo->SetFixedRows(1);
    fromTo->SetCell(0, 0, "From String");
    fromTo->SetCell(1, 0, "To String");
    int row = 1;
    // Rows are filled from row 1 until the first pair whose "from" text is empty, the grid growing
    // one row at a time; three pairs end with four rows, header included.
    for (const auto& pair : DirSubstitutions) {
        if (std::string(pair[0]).empty())
            break;
        if (row >= fromTo->RowCount())
            fromTo->SetRowCount(row + 1);
        fromTo->SetCell(0, row, pair[0]);
        fromTo->SetCell(1, row, pair[1]);
        ++row;
    }

    TStringGrid* blocks = GridOf(StringGridBlockMap);
    blocks->SetColCount(4);
    blocks->SetRowCount(2);
    blocks->SetFixedRows(1);
    // The names are quoted because they contain blanks, which would otherwise split them into
    // separate cells.
    blocks->Rows[0].SetCommaText(
        "\"Block String\",\"To Col String 1\",\"To Col String 2\",\"To Col String 3\"");
    row = 1;
    for (const char* entry : BlockMapDefaults) {
        if (std::string(entry).empty())
            break;
        if (row >= blocks->RowCount())
            blocks->SetRowCount(row + 1);
        blocks->Rows[row].SetCommaText(entry);
        ++row;
    }

    // A caption of fewer than 12 characters counts as the design caption and is replaced by the
    // version caption.
    if (static_cast<int>(Caption().size()) < kShortCaption)
        SetCaption(VersionCaption());
    SetGammaCalibration(RegReadString("GammaCal", kSection));
}

void TCSVMainForm::FormShow(TObject* Sender) {
    if (ViewerLinks().checkVersion) {
        // The version check answers later; the weak pointer lets the callback do nothing once this
        // form is destroyed.
        std::weak_ptr<const bool> alive = Alive();
        ViewerLinks().checkVersion(this, [this, alive](bool current) {
            if (alive.expired())
                return;
            MenuAbout->SetCaption(current ? "About" : "About --> New Version Available");
        });
    } else {
        MenuAbout->SetCaption("About");
    }
    RedrawMapOnResize = true;
    // OnShow comes before the window is on screen, where no map is drawn: a table loaded from
    // the command line is drawn on the next turn of the event loop, once the window shows.
    std::weak_ptr<const bool> alive = Alive();
    QTimer::singleShot(0, EventContext(), [this, alive] {
        if (!alive.expired())
            FormResize(this);
    });
}

void TCSVMainForm::FormClose(TObject* Sender, TCloseAction& Action) {
    // Stops map redraws first so that resizes during closing draw nothing, then stores the gamma
    // calibration and frees the table and the plot window, nulling its pointer.
    RedrawMapOnResize = false;
    RegWriteString("GammaCal", GetGammaCalibration(), kSection);
    Table.reset();
    delete XYPlotWindow;
    XYPlotWindow = nullptr;
}

void TCSVMainForm::Exit1Click(TObject* Sender) {
    Close();
}

void TCSVMainForm::MenuAboutClick(TObject* Sender) {
    if (ViewerLinks().showAbout)
        ViewerLinks().showAbout(this);
}

void TCSVMainForm::WMDropFiles(const std::vector<std::string>& files) {
    // Only the first dropped file is loaded; the rest are ignored.
    if (!files.empty())
        LoadFile(files.front(), false);
}

TCSVMainForm* StartTableViewer() {
    // Without an application object the form is made with no owner; both paths use the constructor
    // that reads the command line.
    TCSVMainForm* form =
        Application ? Application->CreateForm<TCSVMainForm>() : MakeForm<TCSVMainForm>(nullptr);
    form->Show();
    return form;
}

TCSVMainForm* CreateTableViewer(TComponent* owner, const std::string& argument) {
    // An empty argument falls back to the process's command line inside InitForm.
    TCSVMainForm* form = MakeForm<TCSVMainForm>(owner, argument);
    form->Show();
    return form;
}
