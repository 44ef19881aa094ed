#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "mapinfo/TabGrid.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"

// A viewer that records the calls it makes into the pages other tools fill in. Calls made
// inside the constructor do not reach these overrides: construct, then load.
class RecordingViewer : public TCSVMainForm {
  public:
    using TCSVMainForm::TCSVMainForm;
    std::vector<std::string> calls;

    void ButtonGoClick(TObject*) override { calls.push_back("ButtonGoClick"); }
    void ButtonGoLineClick(TObject*) override { calls.push_back("ButtonGoLineClick"); }
    void ButtonGO_LASPlotsClick(TObject*) override { calls.push_back("ButtonGO_LASPlotsClick"); }
    void ButtonGOTEMClick(TObject*) override { calls.push_back("ButtonGOTEMClick"); }
    void RadioGroupMultiLineClick(TObject*) override {
        calls.push_back("RadioGroupMultiLineClick");
    }
    void SelectMultiXYItems(const std::string& name) override {
        calls.push_back("SelectMultiXYItems " + name);
    }
    void ButtonWORClick(TObject*) override { calls.push_back("ButtonWORClick"); }
    void Memo1DblClick(TObject*) override { calls.push_back("Memo1DblClick"); }

    bool Called(const std::string& name) const {
        for (const std::string& call : calls) {
            if (call == name)
                return true;
        }
        return false;
    }
};

// An empty viewer (no command line), deleted at the end of the test.
template <class T = RecordingViewer>
std::unique_ptr<T> MakeViewer() {
    return std::unique_ptr<T>(MakeForm<T>(nullptr, false));
}

inline TStringGrid& GridOf(TCSVMainForm& viewer) {
    return *viewer.StringGrid->Grid();
}

// The grid's cells of one row, joined by "|".
inline std::string RowText(const TStringGrid& grid, int row) {
    std::string text;
    for (int c = 0; c < grid.ColCount(); ++c) {
        if (c > 0)
            text += "|";
        text += grid.Cell(c, row);
    }
    return text;
}

// The figure after "<name>: " in the status bar's selection statistics.
inline std::string StatusFigure(const std::string& status, const std::string& name) {
    const std::size_t start = status.find(name + ": ");
    if (start == std::string::npos)
        return "?";
    const std::size_t from = start + name.size() + 2;
    return std::string(Trim(status.substr(from, status.find(',', from) - from)));
}

// The grid's cells of one column, joined by "|".
inline std::string ColumnOf(const TStringGrid& grid, int column) {
    std::string text;
    for (int r = 0; r < grid.RowCount(); ++r) {
        if (r > 0)
            text += "|";
        text += grid.Cell(column, r);
    }
    return text;
}

// The picture one cell makes through a draw handler of the viewer, drawn at (0, 0) on a
// surface of the cell's size.
using DrawHandler = void (TCSVMainForm::*)(TObject*, int, int, TRect, TGridDrawState);
inline QImage DrawnCell(TCSVMainForm& viewer, DrawHandler handler, TStringGrid& grid, int col,
                        int row, int width, int height, TGridDrawState state = 0) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        TCanvas canvas(&image);
        grid.SetPaintCanvas(&canvas);
        (viewer.*handler)(&grid, col, row, TRect{0, 0, width, height}, state);
        grid.SetPaintCanvas(nullptr);
        canvas.Flush();
    }
    return image;
}

// A pixel of a picture as the framework's colour (0x00BBGGRR).
inline TColor PixelAt(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return static_cast<TColor>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

// A statistics grid paints the rows of min, max and mean in their tints: light blue, light
// red and light green. `drawRow` gives the picture of a value cell of the row.
inline void ExpectStatisticsTints(const TStringGrid& stats,
                                  const std::function<QImage(int row)>& drawRow) {
    const std::pair<const char*, TColor> tints[] = {
        {"min", 0xFBF399}, {"max", 0x9F9FFF}, {"mean", 0xAEFF93}};
    for (const auto& [keyword, colour] : tints) {
        SCOPED_TRACE(keyword);
        int row = -1;
        for (int r = 0; r < stats.RowCount(); ++r) {
            if (stats.Cell(0, r) == keyword)
                row = r;
        }
        ASSERT_GE(row, 0);
        EXPECT_EQ(PixelAt(drawRow(row), 1, 18), colour);
    }
}
