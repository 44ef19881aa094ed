#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/NameOrigin.h"
#include "platform/core/Status.h"

class TChart;

// The picture formats of the line chart's "Output Image Format", in its order.
enum ChartImageFormat { cfBmp, cfJpg, cfPng };

// A table value (a column name, a filter value) made part of a picture's file name: the
// characters of BadNameChars replaced as the documented names have them, then cleaned as
// every file-name part made from data is, so that a line break or a backslash in a value
// cannot make another name or folder.
std::string ChartNamePart(std::string_view value);

// What names a saved line chart: the table's folder (ending in '/') and base name, the X
// column's name (empty: against the series index), the plotted Y and secondary columns,
// and with "Filter" grouping the filter column and the chosen value (both empty: none).
struct LineChartNameParts {
    std::string folder;
    std::string baseName;
    std::string xName;
    std::vector<std::string> yNames;
    std::string filterColumn;
    std::string filterValue;
    ChartImageFormat format = cfPng;
};

// The picture's path: folder + base + "_CHART_" + X name (or "Series") + the Y names joined by
// "_" (each cleaned of bad name characters) + "_Filt_<column>_onVal_<value>" when filtered +
// the format's extension, with bad file characters cleaned in the file name; "" when no Y
// column is plotted.
std::string LineChartPicturePath(const LineChartNameParts& parts);

// The chart drawn at its view size and written as PNG, JPEG or BMP by the path's
// extension; a path equal to `refused` (the loaded table's file) is not written. A failure's
// message is "Unable to save image!" with a second line naming the file and the reason.
// `origin` says whose name `path` is (see NameOrigin).
Status SaveChartPicture(const TChart& chart, const std::string& path, const std::string& refused,
                        NameOrigin origin = NameOrigin::User);

// Where the chart's axis corners fall in its picture: the bottom axis's minimum and maximum
// and their pixel columns, the left axis's and their pixel rows, truncated.
struct ChartCorners {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int columnOfXMin = 0, columnOfXMax = 0, rowOfYMin = 0, rowOfYMax = 0;
};
// False when an axis is logarithmic: such a picture has no linear registration.
bool ChartCornersOf(const TChart& chart, ChartCorners& corners);

// The MapInfo raster table of a saved chart picture (lines separated by '\n'; written with
// CR LF): the four corners as control points, each world corner with its own pixel.
std::string ChartRasterTabText(const std::string& pictureName, const ChartCorners& corners,
                               const std::string& coordSys);
// The raster table of a saved colour bar: three unit control points in a non-earth system.
std::string ColourBarRasterTabText(const std::string& pictureName);
// Text with '\n' line ends written atomically with CR LF; a path equal to `refused` fails.
// Failures read as those of SaveChartPicture.
Status WriteSideFileCrLf(const std::string& path, const std::string& text,
                         const std::string& refused, NameOrigin origin = NameOrigin::User);
