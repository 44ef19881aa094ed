// The "LAS Plots" page: well logs against depth, side by side or in one chart, their depth
// axes zoomed and scrolled together; the LAS writer and the formulas that add velocity,
// reflectance and eU3O8 columns. The plot is PlotLasLogs, the writer SaveLas, the formulas
// those of LogFormulas and GammaFormula.

#include "foundation/Conversions.h"
#include "mapinfo/TabGrid.h"
#include "platform/chart/TChart.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TGroupBox.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TOpenDialog.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TRadioGroup.h"
#include "platform/forms/TScrollBox.h"
#include "platform/forms/TStringGridView.h"
#include "platform/forms/TUpDown.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/LasPlots.h"
#include "tableviewer/tools/LasWriter.h"
#include "tableviewer/tools/LogFormulas.h"
#include "tableviewer/tools/ToolFiles.h"

namespace {

constexpr int kBarHeight = 112;
constexpr int kLogListColumns = 6;
// LAS files first, so that the folder's logs show and can be chosen to be replaced.
constexpr const char* kLasSaveFilter =
    "LAS files (*.las)|*.las|CSV format (*.csv)|*.csv|"
    "GDF format (*.dat)|*.dat|All Files (*.*)|*.*";
// Item "3" of "Slowness column:" means column 2 (counting from 0), item "2" column 1.
constexpr int kSlownessItemThird = 1;
constexpr int kSlownessColumnThird = 2;
constexpr int kSlownessColumnSecond = 1;
// The half width the reflectance takes when its edit holds no number.
constexpr float kDefaultHalfWidth = 2.5f;
constexpr int kHalfWidthDecimals = 1;
// Without roles the reflectance reads velocity from column 3 and density from column 2.
constexpr int kDefaultVelocityColumn = 3;
constexpr int kDefaultDensityColumn = 2;

LasPlotOptions OptionsFromPage(const TCSVMainForm& form) {
    LasPlotOptions o;
    // Item 0 is the depth, never a log.
    for (int i = 1; i < form.ListBoxLASLogs->Count(); ++i)
        if (form.ListBoxLASLogs->Selected(i))
            o.logs.push_back(LasLog{i, form.ListBoxLASLogs->Items()->Strings(i)});
    o.depthColumn = form.ComboBoxLASY->ItemIndex();
    o.filterWidth = TextToIntDef(form.EditFilterWidth->Text(), 0);
    o.oneChart = form.CheckBoxOneLASChart->Checked();
    o.log10 = form.CheckBoxLAS_Log10->Checked();
    o.rainbow = form.CheckBoxCLUTRainBow->Checked();
    return o;
}

// PanelLASPlots as wide as the charts need, at least the scroll box's width (so that the
// box scrolls sideways only when they need more), and as tall as the box's client area
// below any scroll bar. The charts are aligned left, so they take the panel's height.
void FitPanel(TCSVMainForm& form, int chartsWidth) {
    TPanel* panel = form.PanelLASPlots;
    // The width first: a horizontal bar that comes with it takes its height from the box.
    panel->SetBounds(0, 0, std::max(form.ScrollBoxLASPlots->Width(), chartsWidth), panel->Height());
    panel->SetHeight(form.ScrollBoxLASPlots->ClientHeight());
}

// The panel fitted to the plot the options ask for; the options take the room it has. The
// panel is never taller than the box's client area, so the box needs no upright bar and its
// full width is the room the charts share.
void FitPanelForPlot(TCSVMainForm& form, LasPlotOptions& o) {
    o.panelWidth = form.ScrollBoxLASPlots->Width();
    const int logs = static_cast<int>(o.logs.size());
    FitPanel(form, o.oneChart || logs == 0 ? 0 : LasChartWidth(o) * logs);
    o.panelHeight = form.PanelLASPlots->ClientHeight();
}

}  // namespace

void TCSVMainForm::BuildLASPlotsPage() {
    TabSheetLASPlots = AddPage("TabSheetLASPlots", "LAS Plots");
    auto* bar = Place<TPanel>(this, TabSheetLASPlots, "PanelLASTop", 0, 0, 1200, kBarHeight);
    bar->SetAlign(alTop);
    bar->SetBevelOuter(bvNone);

    Place<TLabel>(this, bar, "LabelLASY", 4, 8, 16, 16)->SetCaption("Y:");
    ComboBoxLASY = Place<TComboBox>(this, bar, "ComboBoxLASY", 22, 4, 126, 22);
    ComboBoxLASY->SetStyle(csDropDownList);
    ButtonGO_LASPlots = Place<TButton>(this, bar, "ButtonGO_LASPlots", 4, 30, 75, 25);
    ButtonGO_LASPlots->SetCaption("Refresh");
    CheckBoxOneLASChart = Place<TCheckBox>(this, bar, "CheckBoxOneLASChart", 84, 33, 80, 20);
    CheckBoxOneLASChart->SetCaption("One Chart");
    Place<TLabel>(this, bar, "LabelFilterWidth", 4, 64, 36, 16)->SetCaption("Filter:");
    EditFilterWidth = Place<TEdit>(this, bar, "EditFilterWidth", 42, 60, 40, 24);
    EditFilterWidth->SetText("1");
    UpDown1 = Place<TUpDown>(this, bar, "UpDown1", 82, 60, 17, 24);
    UpDown1->SetMin(1);
    UpDown1->SetAssociate(EditFilterWidth);
    CheckBoxLAS_Log10 = Place<TCheckBox>(this, bar, "CheckBoxLAS_Log10", 104, 62, 60, 20);
    CheckBoxLAS_Log10->SetCaption("Log10");

    ListBoxLASLogs = Place<TListBox>(this, bar, "ListBoxLASLogs", 170, 4, 420, kBarHeight - 8);
    ListBoxLASLogs->SetMultiSelect(true);
    ListBoxLASLogs->SetColumns(kLogListColumns);

    Button4 = Place<TButton>(this, bar, "Button4", 600, 4, 100, 25);
    Button4->SetCaption("Save LAS...");
    Button3 = Place<TButton>(this, bar, "Button3", 710, 4, 150, 25);
    Button3->SetCaption("Calculate Reflectance");
    Button3->SetHint("Assumes col 1 is slowness, col 2 is density");
    Button3->SetShowHint(true);
    Place<TLabel>(this, bar, "LabelHalfWidth", 710, 38, 110, 16)->SetCaption("Refl. ½ Width (m):");
    EditHalfWidth = Place<TEdit>(this, bar, "EditHalfWidth", 820, 34, 40, 24);
    EditHalfWidth->SetText("5.0");
    RadioGroupSlownessCol = Place<TRadioGroup>(this, bar, "RadioGroupSlownessCol", 870, 0, 130, 56);
    RadioGroupSlownessCol->SetCaption("Slowness column:");
    RadioGroupSlownessCol->Items()->SetCommaText("2,3");
    RadioGroupSlownessCol->SetColumns(2);
    RadioGroupSlownessCol->SetItemIndex(kSlownessItemThird);
    CheckBoxSlownessinFeet =
        Place<TCheckBox>(this, bar, "CheckBoxSlownessinFeet", 870, 62, 130, 20);
    CheckBoxSlownessinFeet->SetCaption("Slowness in µs/ft");
    CheckBoxSlownessinFeet->SetHint("Check this if Slowwness is in units of µs/ft");
    CheckBoxSlownessinFeet->SetShowHint(true);

    GroupBoxLASeU3O8 = Place<TGroupBox>(this, bar, "GroupBoxLASeU3O8", 1010, 0, 180, 84);
    GroupBoxLASeU3O8->SetCaption("eU3O8");
    Place<TLabel>(this, GroupBoxLASeU3O8, "LabelLASGammaCPS", 8, 22, 70, 16)
        ->SetCaption("Gamma CPS:");
    ComboBoxGammaCPS = Place<TComboBox>(this, GroupBoxLASeU3O8, "ComboBoxGammaCPS", 80, 18, 92, 22);
    ComboBoxGammaCPS->SetStyle(csDropDownList);
    ButtonAddeU3O8 = Place<TButton>(this, GroupBoxLASeU3O8, "ButtonAddeU3O8", 8, 50, 100, 25);
    ButtonAddeU3O8->SetCaption("Add eU3O8");

    ScrollBoxLASPlots =
        Place<TScrollBox>(this, TabSheetLASPlots, "ScrollBoxLASPlots", 0, kBarHeight, 1200, 500);
    ScrollBoxLASPlots->SetAlign(alClient);
    PanelLASPlots = Place<TPanel>(this, ScrollBoxLASPlots, "PanelLASPlots", 0, 0, 1200, 500);
    PanelLASPlots->SetBevelOuter(bvNone);
    // The charts keep their widths until the next plot; the panel follows the box.
    ScrollBoxLASPlots->OnResize = [this](TObject*) {
        int chartsWidth = 0;
        for (const TChartView* view : LASCharts)
            chartsWidth += view->Width();
        FitPanel(*this, chartsWidth);
    };
    PanelLASPlots->SetColor(clWhite);

    // "Formula Log" stands before "MapInfo" on the menu bar.
    auto item = [this](const std::string& name, const std::string& caption) {
        auto* made = new TMenuItem(this);
        made->SetName(name);
        made->SetCaption(caption);
        return made;
    };
    FormulaLog1 = item("FormulaLog1", "Formula Log");
    MainMenu1->Items()->Insert(MainMenu1->Items()->IndexOf(MapInfoMenu), FormulaLog1);
    Formula_Slowness_to_Velocity =
        item("Formula_Slowness_to_Velocity", "Slowness (µs/m) to Velocity (m/s)");
    FormulaLog1->Add(Formula_Slowness_to_Velocity);
    // Hidden, yet its shortcut runs the formula from anywhere in the window.
    Reflectance1 = item("Reflectance1", "Reflectance ");
    Reflectance1->SetShortCut(ShortCut('R', ssCtrl));
    Reflectance1->SetVisible(false);
    FormulaLog1->Add(Reflectance1);

    auto plot = [this](TObject* s) { ButtonGO_LASPlotsClick(s); };
    ButtonGO_LASPlots->OnClick = plot;
    ListBoxLASLogs->OnClick = plot;
    CheckBoxOneLASChart->OnClick = plot;
    CheckBoxLAS_Log10->OnClick = plot;
    EditFilterWidth->OnChange = plot;
    ComboBoxLASY->OnChange = plot;
    Button4->OnClick = [this](TObject* s) { Button4Click(s); };
    Formula_Slowness_to_Velocity->OnClick = [this](TObject* s) {
        Formula_Slowness_to_VelocityClick(s);
    };
    Reflectance1->OnClick = [this](TObject* s) { Reflectance1Click(s); };
    Button3->OnClick = [this](TObject* s) { Reflectance1Click(s); };
    ButtonAddeU3O8->OnClick = [this](TObject* s) { ButtonAddeU3O8Click(s); };
}

void TCSVMainForm::FreeLASCharts() {
    for (TChartView* view : LASCharts) {
        if (ActiveChart == view->Chart())
            ActiveChart = nullptr;
        delete view;
    }
    LASCharts.clear();
}

void TCSVMainForm::ButtonGO_LASPlotsClick(TObject* Sender) {
    if (!Table) {
        Table = std::make_unique<TabGrid>();
        Table->LoadFromGrid(*StringGrid->Grid());
    }
    RefreshTableFromGrid();
    if (PageControl1->ActivePage() != TabSheetLASPlots || ComboBoxLASY->ItemIndex() < 0)
        return;
    TBusyCursor busy;
    FreeLASCharts();
    LasPlotOptions options = OptionsFromPage(*this);
    FitPanelForPlot(*this, options);
    std::vector<std::unique_ptr<TChart>> charts = PlotLasLogs(*Table, options);
    int left = 0;
    for (std::unique_ptr<TChart>& chart : charts) {
        auto* view = new TChartView(this);
        view->SetName("LASChart" + std::to_string(LASCharts.size() + 1));
        view->SetParent(PanelLASPlots);
        view->SetBounds(left, 0, chart->Width, PanelLASPlots->ClientHeight());
        view->SetAlign(alLeft);
        left += chart->Width;
        view->SetChart(std::move(chart));
        CarryChartMenu(view);
        if (!options.oneChart) {
            TChart* model = view->Chart();
            auto share = [this](TObject* s) { LASChartScroll(s); };
            model->OnScroll = share;
            model->OnZoom = share;
            model->OnUndoZoom = share;
        }
        LASCharts.push_back(view);
    }
}

void TCSVMainForm::LASChartScroll(TObject* Sender) {
    const auto* source = dynamic_cast<const TChart*>(Sender);
    if (!source)
        return;
    const double minimum = source->LeftAxis.Minimum();
    const double maximum = source->LeftAxis.Maximum();
    for (TChartView* view : LASCharts)
        if (TChart* chart = view->Chart())
            chart->LeftAxis.SetMinMax(minimum, maximum);
}

void TCSVMainForm::ShowFileSaveFailure(const std::string& path, const std::string& reason) {
    // The caption alone is not seen without a window manager: the text names the file too.
    Ui().MessageBox("Unable to save file!\n" + (reason.empty() ? "\"" + path + "\"" : reason),
                    "File Error - Filename: " + path, MsgButtons::Ok, MsgIcon::Error);
}

void TCSVMainForm::Button4Click(TObject* Sender) {
    if (!Table)
        return;
    if (!TableShowsGrid())
        return;
    // No proposed name: a path left from another save would open the dialog elsewhere.
    SaveDialog1->InitialDir = Table->folder;
    SaveDialog1->FileName.clear();
    SaveDialog1->Filter = kLasSaveFilter;
    SaveDialog1->DefaultExt.clear();
    SaveDialog1->OverwritePrompt = true;
    if (!SaveDialog1->Execute())
        return;
    const std::string path = SaveDialog1->FileName;
    if (Status refused = RefuseInputFile(path, LoadedInputFiles()); !refused) {
        Ui().ShowMessage(refused.message());
        return;
    }
    if (Status saved = SaveLas(*Table, path); !saved) {
        ShowFileSaveFailure(path, saved.message());
        return;
    }
    TableEditsSaved();
    Ui().ShowMessage("Output complete");
}

void TCSVMainForm::ShowFormulaColumn() {
    // Relabelling refills the log list, which drops its selection; the charts then showed
    // logs the list no longer marked. The new column comes last, so every chosen log keeps
    // its item, and the charts are drawn again from the new table.
    std::vector<int> chosen;
    for (int i = 0; i < ListBoxLASLogs->Count(); ++i)
        if (ListBoxLASLogs->Selected(i))
            chosen.push_back(i);
    ShowTableInGrid();
    Table->statsMade = false;
    LabelFieldsAndAutoPlot(true);
    for (int i : chosen)
        if (i < ListBoxLASLogs->Count())
            ListBoxLASLogs->SetSelected(i, true);
    ComboBoxLASY->SetItemIndex(0);
    ButtonGO_LASPlotsClick(this);
}

void TCSVMainForm::Formula_Slowness_to_VelocityClick(TObject* Sender) {
    if (!Table)
        return;
    RefreshTableFromGrid();
    if (ComboBoxLine->ItemIndex() < 0)
        ComboBoxLine->SetItemIndex(RadioGroupSlownessCol->ItemIndex() == kSlownessItemThird
                                       ? kSlownessColumnThird
                                       : kSlownessColumnSecond);
    if (AddVelocityColumn(*Table, ComboBoxLine->ItemIndex(), CheckBoxSlownessinFeet->Checked()))
        ShowFormulaColumn();
}

void TCSVMainForm::Reflectance1Click(TObject* Sender) {
    Formula_Slowness_to_VelocityClick(Sender);
    if (!Table || !TableShowsGrid())
        return;
    ReflectanceOptions options;
    options.halfWidth = TextToFloatDef(EditHalfWidth->Text(), kDefaultHalfWidth);
    options.label = FloatToTextFmt(options.halfWidth, 0, kHalfWidthDecimals);
    options.xColumn = ComboBoxX->ItemIndex();
    options.yColumn = ComboBoxY->ItemIndex();
    if (options.xColumn < 0 && options.yColumn < 0) {
        options.xColumn = kDefaultVelocityColumn;
        options.yColumn = kDefaultDensityColumn;
    }
    TBusyCursor busy;
    if (AddReflectanceColumn(*Table, options))
        ShowFormulaColumn();
}
