// The "TESTING" page: IP receiver header summaries and rewrite, the northing fix and the
// formatted save of IP data, and the bit-test memo. Also the gravity survey file fixer.

#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/FixedWidth.h"
#include "tableviewer/tools/Gravity.h"
#include "tableviewer/tools/IpHeaders.h"
#include "tableviewer/tools/ToolFiles.h"

namespace {
// What the header rewrite button applies: the survey's northing offset, the Tx easting and
// the dipole spacing in metres.
constexpr int kArrayNorthingOffset = 6700000;
// Passed as text, while the offset and the spacing are numbers.
constexpr const char* kArrayEasting = "555800";
constexpr int kArrayDipoleSpacing = 200;
// The field width of the formatted save.
constexpr int kFormattedWidth = 11;
}  // namespace

void TCSVMainForm::BuildTestingPage() {
    Memo1->SetText("DECODE .bin^ file - Double Click to load");
    Memo1->SetScrollBars(ssBoth);
    Memo1->SetWordWrap(false);
    // The sheet is owned by the form and joins PageControl4 through SetPageControl, after the
    // pages already there.
    auto* sheet = new TTabSheet(this);
    sheet->SetName("TabSheetIPTools");
    sheet->SetCaption("IP Tools");
    sheet->SetPageControl(PageControl4);
    auto* bar = Place<TPanel>(this, sheet, "PanelIPTools", 0, 0, 800, 36);
    bar->SetAlign(alTop);
    bar->SetBevelOuter(bvNone);
    Button12 = Place<TButton>(this, bar, "Button12", 4, 4, 200, 25);
    Button12->SetCaption("Fix Array Header (Dipole-Pole)");
    Button14 = Place<TButton>(this, bar, "Button14", 210, 4, 220, 25);
    Button14->SetCaption("IP DAT Fix Northings + 6700000");
    Button15 = Place<TButton>(this, bar, "Button15", 436, 4, 120, 25);
    Button15->SetCaption("Save Formatted");
    Memo3 = Place<TMemo>(this, sheet, "Memo3", 0, 36, 800, 400);
    Memo3->SetAlign(alClient);
    Memo3->SetText("Double Click for bit tests");
    Button12->OnClick = [this](TObject* s) { Button12Click(s); };
    Button14->OnClick = [this](TObject* s) { Button14Click(s); };
    Button15->OnClick = [this](TObject* s) { Button15Click(s); };
    Memo3->OnDblClick = [this](TObject* s) { Memo3DblClick(s); };
}

// The table is refreshed from the grid first, so its summary includes grid edits; a failed take is
// not reported here.
void TCSVMainForm::Memo1DblClick(TObject* Sender) {
    RefreshTableFromGrid();
    Memo1->Clear();
    std::vector<std::string> lines;
    // The summary from the file grid's header comes first, then the loaded table's summary when
    // there is one; both land in one memo, which is cleared first.
    for (bool headerOnly : {true, false}) {
        if (headerOnly || Table) {
            const std::string text =
                headerOnly ? BinHeaderSummary(FileGrid(), true) : BinHeaderSummary(*Table, false);
            for (const std::string& line : SplitLines(text))
                lines.push_back(line);
        }
    }
    FillMemo(Memo1, lines);
}

void TCSVMainForm::Button12Click(TObject* Sender) {
    // The header is rewritten from the lines the grid shows, a station typed there included.
    if (!Table || !TableShowsGrid())
        return;
    // The rewrite works on the table after TableShowsGrid has taken the grid into it; a refused
    // take has already shown its message.
    const Status status =
        Table->FixArrayHeader(kArrayNorthingOffset, kArrayEasting, kArrayDipoleSpacing);
    // Only a failure is reported; a successful rewrite shows nothing.
    if (!status)
        Ui().ShowMessage(status.message());
}

void TCSVMainForm::Button14Click(TObject* Sender) {
    // Works on the grid's cells directly, not on the table; the label row spin is 1-based, so a
    // value of 1 gives row index 0.
    FixNorthings(*StringGrid->Grid(), CSpinEditLabels->Value() - 1);
    // Repaints the grid so the changed northings show.
    StringGrid->Grid()->Invalidate();
}

void TCSVMainForm::Button15Click(TObject* Sender) {
    if (!Table)
        return;
    // Written beside the table's file, e.g. folder "d", base "survey" gives
    // "d/survey_coord_fixed.dat" (with the folder's own separator).
    const std::string path =
        WithTrailingSeparator(Table->folder) + Table->baseName + "_coord_fixed.dat";
    const int labelRow = CSpinEditLabels->Value() - 1;
    std::string text;
    // Lines of the table's file above the label row are kept as they are; the grid from the label
    // row on is written in fields 11 characters wide.
    if (Status made = FixedWidthText(TableFileLinesAbove(labelRow), *StringGrid->Grid(), labelRow,
                                     kFormattedWidth, text);
        !made) {
        Ui().ShowMessage(made.message());
        return;
    }
    if (Status written = WriteToolFile(path, text, LoadedInputFiles(), NameOrigin::Program);
        !written)
        Ui().ShowMessage(written.message());
}

// Adds the bit-test lines each time without clearing, so repeated double-clicks stack copies.
void TCSVMainForm::Memo3DblClick(TObject* Sender) {
    for (const std::string& line : BitTestLines())
        Memo3->Lines()->Add(line);
}

void TCSVMainForm::FixTorvelGravitycsvFile1Click(TObject* Sender) {
    if (!Table || Table->filePath.empty())
        return;
    // The suffix is appended after the whole path, extension included: "g.csv" becomes
    // "g.csv_DecimalLatLong.csv".
    FixGravityFile(Table->filePath, Table->filePath + "_DecimalLatLong.csv", NameOrigin::Program);
}
