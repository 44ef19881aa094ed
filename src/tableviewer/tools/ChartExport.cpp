/*
 * Names, writes and registers saved chart pictures. LineChartPicturePath builds the picture's path
 * from the table and column names, SaveChartPicture writes the picture, and ChartCornersOf reads
 * the axis ends and their pixels from the chart. ChartRasterTabText turns those corners into a
 * MapInfo raster table, and WriteSideFileCrLf writes that table. Both SaveChartPicture and
 * WriteSideFileCrLf refuse a path equal to the loaded table's file, and both report failures in
 * the same wrapped form.
 */
#include "tableviewer/tools/ChartExport.h"

#include <cmath>

#include "foundation/Helpers.h"
#include "foundation/PrintfC.h"
#include "grid/ImageSideFiles.h"
#include "platform/chart/TChart.h"
#include "platform/core/TextLines.h"
#include "platform/core/Truncation.h"

namespace {

// Indexed by ChartImageFormat, so the order must stay cfBmp, cfJpg, cfPng, and any new format
// needs its extension at the same index.
const char* const kExtensions[] = {".bmp", ".jpg", ".png"};
// ReplaceBadFileChars from this character on keeps a drive's colon (and only ever touches
// the file-name part here).
constexpr int kFileCharsStart = 3;

// Under the "C" rules and of any length: an axis may reach far beyond a fixed buffer.
std::string Fmt(const char* format, double a, double b, int c, int d) {
    return PrintfC(format, a, b, c, d);
}

// The axis's pixel for a value, truncated to an int as the corners record it.
int PixelOf(const TChartAxis& axis, double value) {
    return TruncateToInt(axis.ValueToPixel(value));
}

}  // namespace

std::string ChartNamePart(std::string_view value) {
    return CleanFileNamePart(ReplaceBadNameChars(value));
}

std::string LineChartPicturePath(const LineChartNameParts& p) {
    // The Y part is built first; with Y names "Fe" and "Cu" it reads "Fe_Cu".
    std::string yPart;
    for (const std::string& name : p.yNames) {
        if (!yPart.empty())
            yPart += "_";
        yPart += ChartNamePart(name);
    }
    // No Y column gives an empty path, which SaveChartPicture turns down with "No file name was
    // given.".
    if (p.yNames.empty())
        return std::string();
    if (!p.filterColumn.empty())
        yPart +=
            "_Filt_" + ChartNamePart(p.filterColumn) + "_onVal_" + ChartNamePart(p.filterValue);
    // For example, folder "d/", base "t", X "Depth" and Y "Fe" give "d/t_CHART_DepthFe": the Y
    // part follows the X name with no separator.
    const std::string base = p.folder + p.baseName + "_CHART_" +
                             (p.xName.empty() ? std::string("Series") : ChartNamePart(p.xName)) +
                             yPart;
    // Bad file characters are replaced only from kFileCharsStart on, so a drive's colon near the
    // start survives.
    return ReplaceBadFileChars(base + kExtensions[p.format], kFileCharsStart);
}

Status SaveChartPicture(const TChart& chart, const std::string& path, const std::string& refused,
                        NameOrigin origin) {
    if (path.empty())
        return Status::Fail(ImageSaveFailedText("No file name was given."));
    // The comparison is of the two texts as given.
    if (path == refused)
        return Status::Fail(ImageSaveFailedText("Can't overwrite the loaded file: " + path));
    const Status saved = chart.SaveToImageFile(path, origin);
    // A failed save keeps its reason and gains the "Unable to save image!" wording through
    // ImageSaveFailedText.
    return saved ? saved : Status::Fail(ImageSaveFailedText(saved.message()));
}

bool ChartCornersOf(const TChart& chart, ChartCorners& c) {
    const TChartAxis& bottom = chart.BottomAxis;
    const TChartAxis& left = chart.LeftAxis;
    // Returns before touching `c`, so a logarithmic chart leaves the caller's corners as they
    // were.
    if (bottom.Logarithmic || left.Logarithmic)
        return false;
    c.xMin = bottom.Minimum();
    c.xMax = bottom.Maximum();
    c.yMin = left.Minimum();
    c.yMax = left.Maximum();
    // Columns come from the bottom axis and rows from the left, so each world corner pairs with
    // the pixel of the same axis ends.
    c.columnOfXMin = PixelOf(bottom, c.xMin);
    c.columnOfXMax = PixelOf(bottom, c.xMax);
    c.rowOfYMin = PixelOf(left, c.yMin);
    c.rowOfYMax = PixelOf(left, c.yMax);
    return true;
}

std::string ChartRasterTabText(const std::string& pictureName, const ChartCorners& c,
                               const std::string& coordSys) {
    std::string text = "!table\n!version 300\n!charset WindowsLatin1\n\nDefinition Table\n";
    text += "  File \"" + pictureName + "\"\n  Type \"RASTER\"\n";
    // Six decimals, as the MapInfo exports write world points: with one, the corners of a
    // chart in degrees fall on the same point and the picture cannot be placed.
    text += Fmt("  (%f,%f) (%d,%d) Label \"Pt 1\",\n", c.xMin, c.yMax, c.columnOfXMin, c.rowOfYMax);
    text +=
        Fmt("  (%f,%f) (%d,%d)  Label \"Pt 2\",\n", c.xMax, c.yMax, c.columnOfXMax, c.rowOfYMax);
    text +=
        Fmt("  (%f,%f) (%d,%d)  Label \"Pt 3\",\n", c.xMax, c.yMin, c.columnOfXMax, c.rowOfYMin);
    text += Fmt("  (%f,%f) (%d,%d)  Label \"Pt 4\"\n", c.xMin, c.yMin, c.columnOfXMin, c.rowOfYMin);
    // The coordinate system line is inserted exactly as the caller passes it, then the units and
    // the two raster style lines.
    text += coordSys + "\n  Units \"m\"\n  RasterStyle 4 1\n  RasterStyle 7 16777215";
    return text;
}

std::string ColourBarRasterTabText(const std::string& pictureName) {
    // The colour bar's three control points map the unit square onto itself, with the pixel row
    // flipped against the world Y.
    return "!table\n!version 300\n!charset WindowsLatin1\n\nDefinition Table\n  File \"" +
           pictureName +
           "\"\n  Type \"RASTER\"\n  (0,1) (0,0) Label \"Pt 1\",\n  (1,1) (1,0) Label \"Pt "
           "2\",\n  (0,0) (0,1) Label \"Pt 3\"\n  CoordSys NonEarth Units \"m\"\n  Units \"m\"";
}

Status WriteSideFileCrLf(const std::string& path, const std::string& text,
                         const std::string& refused, NameOrigin origin) {
    if (path == refused)
        return Status::Fail(ImageSaveFailedText("Can't overwrite the loaded file: " + path));
    std::string error;
    // CrLfLines converts the '\n' ends before the atomic write; on failure `error` carries the
    // reason into the message.
    if (!WriteWholeFileAtomic(path, CrLfLines(text), error, origin))
        return Status::Fail(ImageSaveFailedText(error));
    return Status::Ok();
}
