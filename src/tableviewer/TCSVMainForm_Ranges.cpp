// The "Ranges" page: range classes of one column, shown beside the table's own columns.

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/StatsFieldText.h"
#include "foundation/StringGridHelpers.h"
#include "foundation_ui/ControlFit.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/RangeClasses.h"

namespace {
// The design's column width of the results grid.
constexpr int kRangesColumnWidth = 120;
// The bar's limit edits: where the first stands, their design width, and the space between
// neighbouring controls of the bar.
constexpr int kLimitLeft = 334;
// Design width of the Min and Max edits; FitRangeLimitEdits passes it to FittedTextWidth along
// with the texts to fit.
constexpr int kLimitWidth = 80;
constexpr int kControlGap = 8;
}  // namespace

// Builds the range bar and the results grid. ComboBoxRangeField already exists and is only moved
// into the bar. The limit edits and buttons are all placed at kLimitLeft, and FitRangeLimitEdits
// then spreads them out from left to right.
void TCSVMainForm::BuildRangesPage() {
    TTabSheet* page = TabSheetRanges;
    auto* bar = Place<TPanel>(this, page, "PanelRanges", 0, 0, 800, 64);
    bar->SetAlign(alTop);
    bar->SetBevelOuter(bvNone);
    Place<TLabel>(this, bar, "LabelRangeField", 8, 26, 80, 16)->SetCaption("Range Field:");
    ComboBoxRangeField->SetParent(bar);
    ComboBoxRangeField->SetBounds(88, 22, 140, 22);
    Button17 = Place<TButton>(this, bar, "Button17", 236, 20, 90, 25);
    Button17->SetCaption("Get Min Max");
    auto edit = [&](const std::string& name, const std::string& caption) {
        auto* e = Place<TLabeledEdit>(this, bar, name, kLimitLeft, 22, kLimitWidth, 22);
        e->EditLabel()->SetCaption(caption);
        return e;
    };
    LERangeMin = edit("LERangeMin", "Min");
    LERangeMax = edit("LERangeMax", "Max");
    LERangeInc = edit("LERangeInc", "Increment");
    Button18 = Place<TButton>(this, bar, "Button18", kLimitLeft, 20, 190, 25);
    Button18->SetCaption("Generate Range Fields Values");
    Button19 = Place<TButton>(this, bar, "Button19", kLimitLeft, 20, 170, 25);
    Button19->SetCaption("Copy Results to Clipboard");
    Button20 = Place<TButton>(this, bar, "Button20", kLimitLeft, 20, 170, 25);
    Button20->SetCaption("Open results in New Window");
    // With no value yet to fit, the width comes from the edits' current texts and the design
    // width.
    FitRangeLimitEdits("");
    StringGridRanges = Place<TStringGridView>(this, page, "StringGridRanges", 0, 64, 800, 400);
    StringGridRanges->SetAlign(alClient);
    StringGridRanges->Grid()->SetDefaultColWidth(kRangesColumnWidth);
    StringGridRanges->Grid()->SetFixedCols(0);
    Button17->OnClick = [this](TObject* s) { Button17Click(s); };
    Button18->OnClick = [this](TObject* s) { Button18Click(s); };
    Button19->OnClick = [this](TObject* s) { Button19Click(s); };
    Button20->OnClick = [this](TObject* s) { Button20Click(s); };
}

void TCSVMainForm::Button17Click(TObject* Sender) {
    // When no table is loaded yet, one is built from the grid so its column statistics can be
    // read.
    if (!Table) {
        Table = std::make_unique<TabGrid>();
        Table->LoadFromGrid(*StringGrid->Grid());
    }
    RefreshTableFromGrid();
    const int column = ComboBoxRangeField->ItemIndex();
    // No statistics for the chosen column means the limit edits are left unchanged.
    StatsCalculator* stats = Table->ColumnStats(column);
    if (!stats)
        return;
    LERangeMin->SetText(stats->StatText(StatsCalculator::StatMin));
    LERangeMax->SetText(stats->StatText(StatsCalculator::StatMax));
    // The edits are refitted to the widest value text the statistics give, so the new limits show
    // in full.
    FitRangeLimitEdits(WidestValueText(*stats));
}

void TCSVMainForm::FitRangeLimitEdits(const std::string& widest) {
    // A limit longer than its edit shows only its last digits, which read as another number.
    const int width =
        FittedTextWidth(*LERangeMin, {widest, LERangeMin->Text(), LERangeMax->Text()}, kLimitWidth);
    // Only Min and Max take the fitted width; the others keep their own. Each control starts 8
    // pixels after the last one ends. With a width of 80, Min is at 334, Max at 422, Increment at
    // 510, Button18 at 598, and then Button19 at 796.
    int left = kLimitLeft;
    for (TControl* control : std::initializer_list<TControl*>{LERangeMin, LERangeMax, LERangeInc,
                                                              Button18, Button19, Button20}) {
        const int controlWidth =
            control == LERangeMin || control == LERangeMax ? width : control->Width();
        control->SetBounds(left, control->Top(), controlWidth, control->Height());
        left += controlWidth + kControlGap;
    }
}

void TCSVMainForm::Button18Click(TObject* Sender) {
    // With no table, the options carry no columns and row 0 as the first row. MakeRangeClasses
    // receives the limits as the raw edit texts.
    RangeClassOptions options;
    options.hasTable = Table != nullptr;
    options.tableColumns = Table ? Table->columnCount : 0;
    options.firstRow = Table ? Table->firstDataRow : 0;
    options.column = ComboBoxRangeField->ItemIndex();
    options.minText = LERangeMin->Text();
    options.maxText = LERangeMax->Text();
    options.incText = LERangeInc->Text();
    TBusyCursor cursor;
    const Status status = MakeRangeClasses(*StringGrid->Grid(), options, *StringGridRanges->Grid());
    // A failed status is shown as a message, and the results grid is not repainted.
    if (!status) {
        Ui().ShowMessage(status.message());
        return;
    }
    StringGridRanges->Grid()->Invalidate();
}

void TCSVMainForm::Button19Click(TObject* Sender) {
    TBusyCursor cursor;
    // The menu's comma option picks comma-separated output; otherwise cells are tab-separated.
    const std::string separator =
        CopySeparators[CommaSeparatoronCopy1->Checked() ? CopyComma : CopyTab];
    const TStringGrid& grid = *StringGridRanges->Grid();
    std::string text;
    // Rows are joined with CRLF and no newline follows the last row. Each cell is trimmed before
    // it is joined.
    for (int r = 0; r < grid.RowCount(); ++r) {
        if (r > 0)
            text += "\r\n";
        for (int c = 0; c < grid.ColCount(); ++c) {
            if (c > 0)
                text += separator;
            text += Trim(grid.CellView(c, r));
        }
    }
    Ui().SetClipboardText(text);
}

void TCSVMainForm::Button20Click(TObject* Sender) {
    TStringGrid* results = StringGridRanges->Grid();
    auto* viewer = MakeForm<TCSVMainForm>(Owner(), false);
    // The sort runs on this window's own results grid, by its last column, so the order here
    // changes too before the copy is taken.
    SortGrid(results, results->ColCount() - 1, false, true);
    if (!CopyGrid(results, viewer->StringGrid->Grid()))
        return;
    // The widths came with the cells from a grid of another font.
    viewer->AutoSizeColumns(viewer->StringGrid);
    viewer->LabelFieldsAndAutoPlot(true);
    // The window shows no file, so the labelling's caption ends in " - " and nothing: like the
    // clipboard's window, it names what it holds instead, the ranges of this window's table.
    viewer->SetCaption(VersionCaption() + " - RANGES" +
                       (CurrentFile.empty() ? "" : " - " + CurrentFile));
    // The new window's table is built from the copied cells, not from this window's table.
    viewer->Table = std::make_unique<TabGrid>();
    viewer->Table->LoadFromGrid(*viewer->StringGrid->Grid());
    // The window's table is made, not edited: closing it asks nothing.
    viewer->TableTakenAtEdit = viewer->StringGrid->Grid()->EditCount();
    viewer->TableEditsSaved();
    viewer->Show();
}
