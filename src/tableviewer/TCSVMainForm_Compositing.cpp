// The "Compositing" page: intervals of constant value down each hole.

#include "foundation/StringGridHelpers.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TOpenDialog.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/Compositing.h"
#include "tableviewer/tools/ToolFiles.h"

namespace {
// The design's column width of the intervals grid.
constexpr int kIntervalColumnWidth = 100;
}  // namespace

// Builds a top bar of three labelled column choosers, a case check box and a Go button. The
// interval grid fills the rest of the page below. The three combo boxes already exist and are only
// reparented and placed here.
void TCSVMainForm::BuildCompositingPage() {
    TTabSheet* page = TabSheetComposoting;
    auto* bar = Place<TPanel>(this, page, "PanelCompositing", 0, 0, 800, 56);
    bar->SetAlign(alTop);
    bar->SetBevelOuter(bvNone);
    // Each label is placed 4 pixels from the bar's top at the same left as the combo box it heads;
    // the combo boxes sit at 22.
    auto label = [&](const std::string& name, const std::string& caption, int left) {
        Place<TLabel>(this, bar, name, left, 4, 140, 16)->SetCaption(caption);
    };
    label("LabelDepth", "Depth:", 8);
    label("LabelCompositing", "Compositing Field", 156);
    label("LabelHoleID", "Hole ID:", 304);
    ComboBoxDepth->SetParent(bar);
    ComboBoxDepth->SetBounds(8, 22, 140, 22);
    ComboBoxCompositing->SetParent(bar);
    ComboBoxCompositing->SetBounds(156, 22, 140, 22);
    ComboBoxHoleID->SetParent(bar);
    ComboBoxHoleID->SetBounds(304, 22, 140, 22);
    CheckBoxCaseSensitive = Place<TCheckBox>(this, bar, "CheckBoxCaseSensitive", 452, 24, 110, 20);
    CheckBoxCaseSensitive->SetCaption("Case Sensitive");
    ButtonGoCompositing = Place<TButton>(this, bar, "ButtonGoCompositing", 570, 20, 60, 25);
    ButtonGoCompositing->SetCaption("Go");
    // The bounds are set before alClient, and alClient then stretches the grid over the space
    // under the bar.
    StringGridDepthFromTo->SetBounds(0, 56, 800, 400);
    StringGridDepthFromTo->SetAlign(alClient);
    StringGridDepthFromTo->Grid()->SetDefaultColWidth(kIntervalColumnWidth);
    StringGridDepthFromTo->Grid()->SetFixedCols(0);
    StringGridDepthFromTo->Grid()->DefaultDrawing = false;

    PopupMenuDepthFromTo = new TPopupMenu(this);
    PopupMenuDepthFromTo->SetName("PopupMenuDepthFromTo");
    SaveToFileDepthFromTo1 =
        AddMenuItem(this, PopupMenuDepthFromTo->Items(), "SaveToFileDepthFromTo1", "Save To File");
    StringGridDepthFromTo->SetPopupMenu(PopupMenuDepthFromTo);

    ButtonGoCompositing->OnClick = [this](TObject* s) { ButtonGoCompositingClick(s); };
    ComboBoxCompositing->OnChange = [this](TObject* s) { ComboBoxCompositingChange(s); };
    SaveToFileDepthFromTo1->OnClick = [this](TObject* s) { SaveToFileDepthFromTo1Click(s); };
}

// Column choices are passed as combo indices, with -1 when none is chosen. The first data row is
// the spin value minus one, so 1 means row 0. MakeCompositing reads the main grid and writes the
// interval grid; on failure its message is shown and the interval grid is not repainted.
void TCSVMainForm::ButtonGoCompositingClick(TObject* Sender) {
    CompositingOptions options;
    options.depthColumn = ComboBoxDepth->ItemIndex();
    options.valueColumn = ComboBoxCompositing->ItemIndex();
    options.holeColumn = ComboBoxHoleID->ItemIndex();
    options.caseSensitive = CheckBoxCaseSensitive->Checked();
    options.firstRow = CSpinEditFirstData->Value() - 1;
    TBusyCursor cursor;
    const Status status =
        MakeCompositing(*StringGrid->Grid(), options, *StringGridDepthFromTo->Grid());
    if (!status) {
        Ui().ShowMessage(status.message());
        return;
    }
    StringGridDepthFromTo->Grid()->Invalidate();
}

void TCSVMainForm::ComboBoxCompositingChange(TObject* Sender) {
    // A change of compositing field reruns the line plot; it does not rerun the compositing.
    ButtonGoLineClick(Sender);
}

void TCSVMainForm::SaveToFileDepthFromTo1Click(TObject* Sender) {
    std::string path;
    // No path is suggested, and a cancelled dialog saves nothing. A failed save shows its path and
    // error.
    if (!AskToolOutputPath("", path))
        return;
    if (std::string error; !SaveGridCsv(StringGridDepthFromTo->Grid(), path, &error))
        Ui().ShowMessage(SaveErrorText(path, error));
}
