/*
 * A modal form that edits one chart through a copy of its settings: the constructor reads the
 * chart into m_original, and Build lays out six tabs (Chart, four axis pages, Series) whose
 * controls start from that copy. Series edits are written to m_seriesValues as they happen, while
 * every other value stays in its control until Values collects them all over m_original. Execute
 * shows the form and, only on mrOk, Apply writes the collected settings to the chart in one call.
 */
#include "platform/forms/TChartEditor.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/chart/TChart.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"

namespace {

const char* const kCaption = "Edit Chart";
// Wide enough for all six tabs side by side.
constexpr int kClientWidth = 470;
constexpr int kClientHeight = 380;
// The page layout: a column of labels, a column of controls, one row every kRowStep.
constexpr int kMargin = 8;
constexpr int kLabelWidth = 80;
// 8 + 80 + 8 = 96: controls start right of the label column.
constexpr int kControlLeft = kMargin + kLabelWidth + kMargin;
constexpr int kControlWidth = 220;
constexpr int kRowHeight = 23;
constexpr int kRowStep = 28;
// Lines of the title box: titles may have several.
constexpr int kTitleLines = 3;
// 3 * 18 + 8 = 62 pixels for three lines.
constexpr int kTitleHeight = kTitleLines * 18 + 8;
constexpr int kSeriesListHeight = 200;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
// 25 + 2 * 8 = 41 pixels, a margin above and below the buttons.
constexpr int kButtonPanelHeight = kButtonHeight + 2 * kMargin;

struct AxisPage {
    TAxisPosition position;
    const char* name;
};
// The tab order of the axis pages; each position cast to int indexes both m_axes and the settings'
// Axes.
constexpr AxisPage kAxisPages[] = {{TAxisPosition::Left, "Left Axis"},
                                   {TAxisPosition::Right, "Right Axis"},
                                   {TAxisPosition::Top, "Top Axis"},
                                   {TAxisPosition::Bottom, "Bottom Axis"}};

// Numbers as the program writes them everywhere (shortest round trip, "C" rules).
std::string NumberText(double value) {
    // 64 characters hold any double in its shortest form.
    char buffer[64];
    // to_chars without a format gives the shortest text that reads back to the same double,
    // independent of the locale.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The number in `text` (blanks around it allowed), or `fallback` when it does not read as a
// finite number.
double ReadNumber(std::string_view text, double fallback) {
    // Empty or all-blank text keeps the fallback.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return fallback;
    // Trims the blanks on both ends: " 2.5\t" becomes "2.5".
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // from_chars takes no leading '+', so one is dropped here; "+" alone is left empty and fails
    // below.
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // A partial read ("12abc"), a value out of range ("1e999"), and "inf" or "nan", which
    // from_chars reads but isfinite rejects, all keep the fallback.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return fallback;
    return value;
}

// The title box's lines as one caption, lines parted by "\n" as chart titles are.
std::string JoinLines(const TStrings& lines) {
    std::string text;
    // Lines "A" and "B" join to "A\nB"; no lines give an empty caption.
    for (int i = 0; i < lines.Count(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

TCheckBox* AddCheckBox(TComponent* owner, TWinControl* page, int row, const char* caption,
                       bool checked) {
    // Row r sits at 8 + r * 28 pixels, so row 7 starts at 204.
    auto* box = Place<TCheckBox>(owner, page, kControlLeft, kMargin + row * kRowStep, kControlWidth,
                                 kRowHeight);
    box->SetCaption(caption);
    box->SetChecked(checked);
    return box;
}

void AddLabel(TComponent* owner, TWinControl* page, int top, const char* caption) {
    // The label sits 3 pixels below the row top of its control.
    auto* label = Place<TLabel>(owner, page, kMargin, top + 3, kLabelWidth, kRowHeight);
    label->SetCaption(caption);
}

TEdit* AddEdit(TComponent* owner, TWinControl* page, int row, const char* label,
               const std::string& text) {
    const int top = kMargin + row * kRowStep;
    AddLabel(owner, page, top, label);
    auto* edit = Place<TEdit>(owner, page, kControlLeft, top, kControlWidth, kRowHeight);
    edit->SetText(text);
    return edit;
}

}  // namespace

// A null chart leaves m_original at its defaults, so the editor starts from those and Apply writes
// nowhere.
TChartEditor::TChartEditor(TComponent* owner, TChart* chart) : TForm(owner) {
    m_chart.Show(chart);
    if (chart)
        m_original = ReadChartSettings(*chart);
    // The series are copied so that edits on the Series page never touch m_original; they reach
    // the chart only through Values.
    m_seriesValues = m_original.Series;
    SetCaption(kCaption);
    SetBorderStyle(bsDialog);
    SetPosition(poOwnerFormCenter);
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);
    Build();
}

TTabSheet* TChartEditor::AddPage(const char* caption) {
    auto* page = new TTabSheet(this);
    page->SetCaption(caption);
    page->SetPageControl(m_pages);
    return page;
}

void TChartEditor::Build() {
    // The buttons first: the pages take what the bottom-aligned panel leaves.
    auto* buttons = new TPanel(this);
    buttons->SetParent(this);
    buttons->SetBevelOuter(bvNone);
    buttons->SetHeight(kButtonPanelHeight);
    buttons->SetAlign(alBottom);
    // Enter answers OK wherever the focus is but in the title box (a new line there), Esc
    // answers Cancel: the form's Default and Cancel buttons.
    m_cancel = Place<TButton>(this, buttons, kClientWidth - kMargin - kButtonWidth, kMargin,
                              kButtonWidth, kButtonHeight);
    m_cancel->SetCaption("Cancel");
    m_cancel->SetCancel(true);
    m_cancel->SetModalResult(mrCancel);
    m_ok = Place<TButton>(this, buttons, m_cancel->Left() - kMargin - kButtonWidth, kMargin,
                          kButtonWidth, kButtonHeight);
    m_ok->SetCaption("OK");
    m_ok->SetDefault(true);
    m_ok->SetModalResult(mrOk);

    // alClient takes what the bottom panel leaves.
    m_pages = new TPageControl(this);
    m_pages->SetParent(this);
    m_pages->SetAlign(alClient);

    TTabSheet* chartPage = AddPage("Chart");
    AddLabel(this, chartPage, kMargin, "Title:");
    m_title = Place<TMemo>(this, chartPage, kControlLeft, kMargin, kControlWidth, kTitleHeight);
    m_title->SetText(m_original.Title);
    // 8 + 62 + 8 = 78, one margin below the title box.
    const int boxesTop = kMargin + kTitleHeight + kMargin;
    m_titleVisible =
        Place<TCheckBox>(this, chartPage, kControlLeft, boxesTop, kControlWidth, kRowHeight);
    m_titleVisible->SetCaption("Title visible");
    m_titleVisible->SetChecked(m_original.TitleVisible);
    m_legendVisible = Place<TCheckBox>(this, chartPage, kControlLeft, boxesTop + kRowStep,
                                       kControlWidth, kRowHeight);
    m_legendVisible->SetCaption("Legend visible");
    m_legendVisible->SetChecked(m_original.LegendVisible);

    // Tabs come in the order they are added: Chart, the four axes as kAxisPages lists them, then
    // Series.
    for (const AxisPage& page : kAxisPages)
        BuildAxisPage(page.position, page.name);
    BuildSeriesPage();
    m_pages->SetActivePageIndex(0);
}

void TChartEditor::BuildAxisPage(TAxisPosition position, const char* caption) {
    TTabSheet* page = AddPage(caption);
    // The same index picks the axis's starting values and the slot that keeps its controls for
    // Values.
    const ChartAxisSettings& axis = m_original.Axes[static_cast<int>(position)];
    AxisControls& controls = m_axes[static_cast<int>(position)];
    controls.Visible = AddCheckBox(this, page, 0, "Visible", axis.Visible);
    controls.Title = AddEdit(this, page, 1, "Title:", axis.Title);
    controls.Automatic = AddCheckBox(this, page, 2, "Automatic", axis.Automatic);
    // The numbers appear in the same shortest text NumberText gives, so an untouched edit reads
    // back to the same value.
    controls.Minimum = AddEdit(this, page, 3, "Minimum:", NumberText(axis.Minimum));
    controls.Maximum = AddEdit(this, page, 4, "Maximum:", NumberText(axis.Maximum));
    controls.Logarithmic = AddCheckBox(this, page, 5, "Logarithmic", axis.Logarithmic);
    controls.Inverted = AddCheckBox(this, page, 6, "Inverted", axis.Inverted);
    controls.Increment = AddEdit(this, page, 7, "Increment:", NumberText(axis.Increment));
}

void TChartEditor::BuildSeriesPage() {
    TTabSheet* page = AddPage("Series");
    // 8 + 80 + 220 = 308 pixels wide, the labels' and controls' columns together.
    m_seriesList = Place<TListBox>(this, page, kMargin, kMargin,
                                   kMargin + kLabelWidth + kControlWidth, kSeriesListHeight);
    for (const ChartSeriesSettings& series : m_seriesValues)
        m_seriesList->Items()->Add(series.Title);
    // (8 + 200) / 28 + 1 = 8, so the title row starts at 8 + 8 * 28 = 232, below the list's bottom
    // at 208.
    const int row = (kMargin + kSeriesListHeight) / kRowStep + 1;
    m_seriesTitle = AddEdit(this, page, row, "Title:", "");
    m_seriesActive = AddCheckBox(this, page, row + 1, "Active", false);

    // The edit and the box write the values of the series shown; the list follows its title.
    m_seriesTitle->OnChange = [this](TObject*) {
        // While ShowSeries fills the edit, or with no series chosen, the change is not an edit and
        // writes nothing.
        if (m_shownSeries < 0)
            return;
        const std::string title = m_seriesTitle->Text();
        m_seriesValues[static_cast<std::size_t>(m_shownSeries)].Title = title;
        // The list item is renamed as the user types, so the list always shows the edited titles.
        m_seriesList->Items()->SetString(m_shownSeries, title);
    };
    m_seriesActive->OnClick = [this](TObject*) {
        if (m_shownSeries >= 0)
            m_seriesValues[static_cast<std::size_t>(m_shownSeries)].Active =
                m_seriesActive->Checked();
    };
    m_seriesList->OnClick = [this](TObject*) { ShowSeries(m_seriesList->ItemIndex()); };
    // The first series is chosen when there is one; with none the index is -1 and the controls
    // below are disabled.
    m_seriesList->SetItemIndex(m_seriesValues.empty() ? -1 : 0);
    ShowSeries(m_seriesList->ItemIndex());
}

void TChartEditor::ShowSeries(int index) {
    // Any index outside the series, including -1, shows an empty, inactive, disabled pair.
    const bool any = index >= 0 && index < static_cast<int>(m_seriesValues.size());
    // Filling the controls is no edit of the series.
    m_shownSeries = -1;
    const ChartSeriesSettings shown =
        any ? m_seriesValues[static_cast<std::size_t>(index)] : ChartSeriesSettings{"", false};
    m_seriesTitle->SetText(shown.Title);
    m_seriesActive->SetChecked(shown.Active);
    m_seriesTitle->SetEnabled(any);
    m_seriesActive->SetEnabled(any);
    // Set last, so that only the user's later changes write into the series.
    m_shownSeries = any ? index : -1;
}

ChartSettings TChartEditor::Values() const {
    // Starting from m_original keeps every setting these pages do not show.
    ChartSettings values = m_original;
    values.Title = JoinLines(*m_title->Lines());
    values.TitleVisible = m_titleVisible->Checked();
    values.LegendVisible = m_legendVisible->Checked();
    for (int side = 0; side < 4; ++side) {
        const AxisControls& controls = m_axes[side];
        ChartAxisSettings& axis = values.Axes[side];
        axis.Visible = controls.Visible->Checked();
        axis.Title = controls.Title->Text();
        axis.Automatic = controls.Automatic->Checked();
        // An unreadable entry keeps the value from m_original, the one the chart had when the
        // editor was made.
        axis.Minimum = ReadNumber(controls.Minimum->Text(), axis.Minimum);
        axis.Maximum = ReadNumber(controls.Maximum->Text(), axis.Maximum);
        axis.Logarithmic = controls.Logarithmic->Checked();
        axis.Inverted = controls.Inverted->Checked();
        axis.Increment = ReadNumber(controls.Increment->Text(), axis.Increment);
    }
    // The series values already hold every edit made on the Series page.
    values.Series = m_seriesValues;
    return values;
}

void TChartEditor::Apply() {
    // Without a chart in the link, Apply does nothing.
    if (TChart* chart = m_chart.Get())
        ApplyChartSettings(*chart, Values());
}

int TChartEditor::Execute() {
    const int result = ShowModal();
    // Any other result, Cancel or closing the form included, leaves the chart as it was.
    if (result == mrOk)
        Apply();
    return result;
}
