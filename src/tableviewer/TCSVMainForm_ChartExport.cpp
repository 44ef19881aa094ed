// Charts saved as pictures: the XY chart as a PNG with a MapInfo raster table that places it
// on the map, its colour bar, and the line chart under a name made from its columns.

#include "foundation/AFile.h"
#include "foundation/Helpers.h"
#include "grid/ImageSideFiles.h"
#include "mapinfo/TabGrid.h"
#include "mapinfo_ui/TProjectionChooser.h"
#include "platform/chart/TChart.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ChartClipboard.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TRadioGroup.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/ChartExport.h"
#include "tableviewer/tools/LinePlot.h"

namespace {

// SaveXYChartRegistered shows this when ChartCornersOf gives no corners, and by then the PNG has
// already been written.
const char* const kLogAxisMessage =
    "The chart has a logarithmic axis: the picture was saved without a raster table.";
constexpr int kFileCharsStart = 3;

// Swaps the extension for the given one, or appends it when there is none. Only a dot after the
// last '/' counts: "/d/pic.png" gives "/d/pic.tab", while "/d.v/pic" gives "/d.v/pic.tab". A
// backslash is not treated as a separator.
std::string WithExtension(const std::string& path, const std::string& extension) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + extension;
}

}  // namespace

void TCSVMainForm::ReportSaveFailure(const std::string& path, const Status& failure) {
    Ui().MessageBox(failure.message(), std::string(kImageSaveFailedCaption) + path, MsgButtons::Ok,
                    MsgIcon::Error);
}

// On success the saved path goes to the status bar and true is returned. On failure the message
// box names the path and false is returned, so callers can stop without reporting again.
bool TCSVMainForm::SaveChartReported(const TChart& chart, const std::string& path,
                                     NameOrigin origin) {
    if (const Status saved = SaveChartPicture(chart, path, TableFilePath(), origin); !saved) {
        ReportSaveFailure(path, saved);
        return false;
    }
    StatusBar1->SetSimpleText(path);
    return true;
}

// The colour bar is saved as well once a PNG path is accepted, even when the XY chart's own save
// or raster table stopped early.
void TCSVMainForm::LabelXYPlotLabelDblClick(TObject* Sender) {
    FileDialogOptions options;
    options.defaultExt = "png";
    options.filter = "PNG Image File|*.png";
    options.overwritePrompt = true;
    if (Table)
        options.folder = Table->folder;
    std::string png;
    if (!Ui().SaveFileDialog(options, png))
        return;
    SaveXYChartRegistered(png);
    ButtonSaveColourBarClick(Sender);
}

// The steps run in a fixed order: picture, then projection, then corners. Cancelling the
// projection chooser or having no corners leaves the PNG on disk without a .tab beside it.
void TCSVMainForm::SaveXYChartRegistered(const std::string& png) {
    const TChart& chart = *Chart1->Chart();
    if (!SaveChartReported(chart, png))
        return;
    TProjectionChooser chooser(this);
    if (chooser.ShowModal() != mrOk)
        return;
    ChartCorners corners;
    if (!ChartCornersOf(chart, corners)) {
        Ui().MessageBox(kLogAxisMessage, "Save Chart", MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // The .tab sits beside the picture, so "/d/map.png" gives "/d/map.tab". Its text names the
    // picture by file name only, not by full path.
    const std::string tab = WithExtension(png, ".tab");
    if (const Status written = WriteSideFileCrLf(
            tab, ChartRasterTabText(FileNameOfPath(png), corners, chooser.GetCoordSys()),
            TableFilePath(), SiblingOrigin(png, tab));
        !written)
        ReportSaveFailure(tab, written);
}

// Needs a loaded table and a chosen colour column. Both names come from the same base, folder +
// baseName + "_CBar_" + column part, and are cleaned separately with the same start. The .tab is
// written even when the picture save failed.
void TCSVMainForm::ButtonSaveColourBarClick(TObject* Sender) {
    const int column = ComboBoxColourBy->ItemIndex();
    if (!Table || column < 0)
        return;
    const std::string base =
        Table->folder + Table->baseName + "_CBar_" + ChartNamePart(ComboBoxColourBy->Text());
    const std::string png = ReplaceBadFileChars(base + ".png", kFileCharsStart);
    const std::string tab = ReplaceBadFileChars(base + ".tab", kFileCharsStart);
    SaveChartReported(*ChartColourBar->Chart(), png, NameOrigin::Program);
    if (const Status written = WriteSideFileCrLf(tab, ColourBarRasterTabText(FileNameOfPath(png)),
                                                 TableFilePath(), NameOrigin::Program);
        !written)
        ReportSaveFailure(tab, written);
}

// Returns an empty path when no table is loaded, which SaveLinePlotPicture treats as nothing to
// save.
std::string TCSVMainForm::LinePlotPicturePath() const {
    if (!Table)
        return std::string();
    LineChartNameParts parts;
    parts.folder = Table->folder;
    parts.baseName = Table->baseName;
    const int x = ComboBoxX2->ItemIndex();
    // The X name is used only when its index also lies within the grid's column count.
    if (x >= 0 && x < StringGrid->Grid()->ColCount())
        parts.xName = ComboBoxX2->Text();
    // Y names are taken from both lists, first-axis list first, each in list order.
    for (const TListBox* list : {ListBoxY, ListBoxYSecondAxis}) {
        for (int i = 0; i < list->Count(); ++i) {
            if (list->Selected(i))
                parts.yNames.push_back(list->Items()->Strings(i));
        }
    }
    // Only the first selected individual value counts, and only in filter mode with a filter
    // column chosen.
    if (RadioGroupMultiLine->ItemIndex() == lgFilter && ComboBoxFilterLinePlot->ItemIndex() >= 0) {
        for (int i = 0; i < ListBoxIndividual->Count(); ++i) {
            if (ListBoxIndividual->Selected(i)) {
                parts.filterColumn = ComboBoxFilterLinePlot->Text();
                parts.filterValue = ListBoxIndividual->Items()->Strings(i);
                break;
            }
        }
    }
    const int format = RadioGroupImageFormat->ItemIndex();
    // Any index other than BMP or JPG, including -1 for no choice, gives PNG.
    parts.format = format == cfBmp ? cfBmp : format == cfJpg ? cfJpg : cfPng;
    return LineChartPicturePath(parts);
}

void TCSVMainForm::SaveLinePlotPicture() {
    const std::string path = LinePlotPicturePath();
    if (!path.empty())
        SaveChartReported(*Chart2->Chart(), path, NameOrigin::Program);
}

void TCSVMainForm::ButtonSaveChartImageClick(TObject* Sender) {
    SaveLinePlotPicture();
}

// Starting at the selected second-axis item, plots each item alone and saves one picture per item,
// through to the end of the list. The selected index must be a table column. The list is left with
// only the last item selected.
void TCSVMainForm::Button13Click(TObject* Sender) {
    const int first = ListBoxYSecondAxis->ItemIndex();
    if (!Table || !Table->IsColumn(first))
        return;
    TBusyCursor busy;
    for (int k = first; k < ListBoxYSecondAxis->Count(); ++k) {
        ListBoxYSecondAxis->ClearSelection();
        ListBoxYSecondAxis->SetSelected(k, true);
        ButtonGoLineClick(Sender);
        // The chart is repainted before saving so the picture shows the plot just made for item k.
        Chart2->Chart()->Repaint();
        SaveLinePlotPicture();
    }
}

void TCSVMainForm::Button8Click(TObject* Sender) {
    CopyChartToClipboard(*Chart2->Chart());
}
