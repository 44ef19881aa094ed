// The ER Mapper raster: a text header of keys (.ers) with the cells in a raw file beside
// it, named by the header's DataFile key or like the header without its extension. Rows run
// from north to south; with several bands they are interleaved by line, and the first band
// is read.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "grid/BinaryFile.h"
#include "grid/ErsDataFile.h"
#include "grid/GridDataDB.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"

namespace {

// Header values sit two cells after their key ("Key = value").
constexpr int kValueColumn = 2;
// The cells are staged through a buffer of about this size when they need converting.
constexpr std::int64_t kStagingBytes = std::int64_t{16} << 20;
constexpr double kMinutesPerDegree = 60.0;
constexpr double kSecondsPerDegree = 3600.0;
// The cell size of a header that gives none: one unit, so that the grid is measured in cells.
constexpr double kErsDefaultCellSize = 1.0;

enum class CellKind { Float32, Float64, Int8, UInt8, Int16, UInt16, Int32, UInt32 };

struct CellTypeName {
    const char* name;
    CellKind kind;
    int bytes;
};

constexpr CellTypeName kCellTypes[] = {
    {"IEEE4ByteReal", CellKind::Float32, 4},    {"IEEE8ByteReal", CellKind::Float64, 8},
    {"Signed8BitInteger", CellKind::Int8, 1},   {"Unsigned8BitInteger", CellKind::UInt8, 1},
    {"Signed16BitInteger", CellKind::Int16, 2}, {"Unsigned16BitInteger", CellKind::UInt16, 2},
    {"Signed32BitInteger", CellKind::Int32, 4}, {"Unsigned32BitInteger", CellKind::UInt32, 4},
};

// The value of the first row whose first cell contains `key`, or "" when there is none.
bool HeaderValue(const FileGrid& header, const char* key, std::string& value) {
    int column = -1;
    int row = -1;
    return header.FindCell(key, value, column, row, false, 0, -1, kValueColumn, 0, 0, false);
}

// Data files in formats of their own, which an .ers header may name instead of raw cells.
struct ForeignDataFile {
    const char* extension;
    const char* format;
};
constexpr ForeignDataFile kForeignDataFiles[] = {
    {".ecw", "an ECW-compressed file"},
    {".jp2", "a JPEG 2000 file"},
    {".j2k", "a JPEG 2000 file"},
};

// A whole decimal integer, blanks allowed around it.
bool ParseInteger(const std::string& text, int& value) {
    constexpr int kNotANumber = std::numeric_limits<int>::min();
    value = TextToIntDef(text, kNotANumber);
    return value != kNotANumber;
}

// Degrees as a decimal number or as degrees:minutes:seconds. The degrees' sign is the
// value's sign, and the later parts add to the degrees' magnitude each with its own sign, as
// GDAL's ER Mapper reader takes them: "-33:30:00" is -33.5, and a projected grid written in
// this form, "605679:1098691:-65921460", lies at 605679.
bool ParseDegrees(const std::string& text, double& degrees) {
    if (text.find(':') == std::string::npos) {
        degrees = TextToDouble(text, std::numeric_limits<double>::quiet_NaN());
        return std::isfinite(degrees);
    }
    const TStringList parts = SplitText(text, ':');
    const double scale[3] = {1.0, kMinutesPerDegree, kSecondsPerDegree};
    double total = 0;
    bool negative = false;
    for (int i = 0; i < parts.Count() && i < 3; ++i) {
        const double part = TextToDouble(parts[i], std::numeric_limits<double>::quiet_NaN());
        if (!std::isfinite(part))
            return false;
        if (i == 0) {
            // signbit, so that "-0:30:00" lies west or south of zero too.
            negative = std::signbit(part);
            total = std::fabs(part);
        } else {
            total += part / scale[i];
        }
    }
    degrees = negative ? -total : total;
    return std::isfinite(degrees);
}

template <class T>
float ConvertCell(const std::uint8_t* bytes, bool swap) {
    std::uint8_t copy[sizeof(T)];
    std::memcpy(copy, bytes, sizeof(T));
    if (swap)
        std::reverse(copy, copy + sizeof(T));
    T value;
    std::memcpy(&value, copy, sizeof(T));
    if constexpr (std::is_floating_point_v<T>) {
        // Values a float cannot hold are no data rather than infinities.
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
            return GridDataDB::NoCellValue;
    }
    return static_cast<float>(value);
}

void ConvertCells(CellKind kind, const std::uint8_t* in, float* out, std::int64_t count,
                  bool swap) {
    for (std::int64_t i = 0; i < count; ++i) {
        switch (kind) {
            case CellKind::Float32:
                out[i] = ConvertCell<float>(in + 4 * i, swap);
                break;
            case CellKind::Float64:
                out[i] = ConvertCell<double>(in + 8 * i, swap);
                break;
            case CellKind::Int8:
                out[i] = ConvertCell<std::int8_t>(in + i, swap);
                break;
            case CellKind::UInt8:
                out[i] = ConvertCell<std::uint8_t>(in + i, swap);
                break;
            case CellKind::Int16:
                out[i] = ConvertCell<std::int16_t>(in + 2 * i, swap);
                break;
            case CellKind::UInt16:
                out[i] = ConvertCell<std::uint16_t>(in + 2 * i, swap);
                break;
            case CellKind::Int32:
                out[i] = ConvertCell<std::int32_t>(in + 4 * i, swap);
                break;
            case CellKind::UInt32:
                out[i] = ConvertCell<std::uint32_t>(in + 4 * i, swap);
                break;
        }
    }
}

}  // namespace

std::string ErsDataPath(const FileGrid& header, const std::string& headerPath,
                        std::string& problem) {
    std::string named;
    int column = -1;
    int row = -1;
    std::string expected;
    if (header.FindCell("DataFile", named, column, row, true, 0, -1, kValueColumn, 0, 0, false)) {
        // The name's folders are dropped, so a header cannot send the reader elsewhere.
        const std::size_t cut = named.find_last_of("/\\");
        const std::string name = cut == std::string::npos ? named : named.substr(cut + 1);
        if (name.empty() || name.find_first_not_of('.') == std::string::npos) {
            problem = "its DataFile \"" + named + "\" names no file.";
            return {};
        }
        const std::size_t slash = headerPath.rfind('/');
        expected =
            (slash == std::string::npos ? std::string() : headerPath.substr(0, slash + 1)) + name;
        for (const ForeignDataFile& foreign : kForeignDataFiles) {
            if (EndsWithIgnoreCase(name, foreign.extension)) {
                problem = "its cells are in " + expected + ", " + foreign.format +
                          ", which this program does not read.";
                return {};
            }
        }
    } else if (headerPath.size() > 4) {
        expected = headerPath.substr(0, headerPath.size() - 4);
    }
    const std::string found = expected.empty() ? std::string() : FindSibling(expected);
    if (found.empty())
        problem = "its data file " + expected + " is missing.";
    return found;
}

void GridDataDB::ReadErs() {
    const std::string cannotRead = "Cannot read the grid " + FileName + ": ";
    // The header is read as a table only once it is known to be a file that can be read:
    // the table reader has its own words for what it cannot read.
    if (const BinaryFile probe(FileName); !probe.IsOpen()) {
        ReportReadError(FileName, probe.Error());
        return;
    }
    FileGrid header(FileName);
    std::string problem;
    const std::string dataPath = ErsDataPath(header, FileName, problem);
    if (dataPath.empty()) {
        ReportFileError(cannotRead + problem);
        return;
    }
    std::string text;
    int columns = 0;
    int rows = 0;
    if (!HeaderValue(header, "NrOfCellsPerLine", text) || !ParseInteger(text, columns) ||
        !HeaderValue(header, "NrOfLines", text) || !ParseInteger(text, rows)) {
        ReportFileError(cannotRead + "its header has no whole NrOfCellsPerLine and NrOfLines.");
        return;
    }
    if (columns <= 0 || rows <= 0) {
        ReportFileError(cannotRead + "its header gives " + std::to_string(columns) +
                        " cells per line and " + std::to_string(rows) + " lines.");
        return;
    }
    int offset = 0;
    if (HeaderValue(header, "HeaderOffset", text) && (!ParseInteger(text, offset) || offset < 0)) {
        ReportFileError(cannotRead + "its HeaderOffset \"" + text + "\" is no byte offset.");
        return;
    }
    const CellTypeName* cellType = &kCellTypes[0];
    if (HeaderValue(header, "CellType", text)) {
        const auto found =
            std::find_if(std::begin(kCellTypes), std::end(kCellTypes),
                         [&](const CellTypeName& t) { return SameText(t.name, text); });
        if (found == std::end(kCellTypes)) {
            ReportFileError(cannotRead + "its cell type " + text + " is not read by this program.");
            return;
        }
        cellType = found;
    }
    int bands = 1;
    if (HeaderValue(header, "NrOfBands", text) && (!ParseInteger(text, bands) || bands < 1)) {
        ReportFileError(cannotRead + "its NrOfBands \"" + text + "\" is no band count.");
        return;
    }
    const bool swap = HeaderValue(header, "ByteOrder", text) && SameText(text, "MSBFirst");

    // Where the registration point lies: projected coordinates, else geographic ones.
    double east = 0;
    double north = 0;
    if (HeaderValue(header, "Eastings", text)) {
        east = TextToDouble(text, 0);
    } else if (HeaderValue(header, "Longitude", text) && !ParseDegrees(text, east)) {
        east = 0;
    }
    if (HeaderValue(header, "Northings", text)) {
        north = TextToDouble(text, 0);
    } else if (HeaderValue(header, "Latitude", text) && !ParseDegrees(text, north)) {
        north = 0;
    }
    // A header without a CellInfo block measures its grid in cells, as the format's own
    // software reads it: cells of one unit, from the registration point (0, 0 without a
    // RegistrationCoord block). A size that is no positive number is refused here; one that
    // carries the grid beyond any coordinate is refused once the origin is known.
    double cellSizes[2] = {kErsDefaultCellSize, kErsDefaultCellSize};
    const char* const sizeKeys[2] = {"Xdimension", "Ydimension"};
    for (int axis = 0; axis < 2; ++axis) {
        if (!HeaderValue(header, sizeKeys[axis], text))
            continue;
        cellSizes[axis] = TextToDouble(text, std::numeric_limits<double>::quiet_NaN());
        if (!(cellSizes[axis] > 0) || !std::isfinite(cellSizes[axis])) {
            ReportFileError(cannotRead + "its " + sizeKeys[axis] + " \"" + text +
                            "\" is no positive, finite cell size.");
            return;
        }
    }
    const double dx = cellSizes[0];
    const double dy = cellSizes[1];
    const double registrationX =
        HeaderValue(header, "RegistrationCellX", text) ? TextToDouble(text, 0) : 0;
    const double registrationY =
        HeaderValue(header, "RegistrationCellY", text) ? TextToDouble(text, 0) : 0;
    NullVal = HeaderValue(header, "NullCellValue", text) ? TextToFloatDef(text, NoCellValue)
                                                         : NoCellValue;

    BinaryFile data(dataPath);
    const std::int64_t rowBytes = std::int64_t{columns} * cellType->bytes;
    if (!data.IsOpen()) {
        ReportReadError(dataPath, data.Error());
        return;
    }
    // Counts from the header can promise more bytes than 64 bits count; no file holds that.
    std::int64_t needed = 0;
    if (__builtin_mul_overflow(rowBytes, std::int64_t{bands}, &needed) ||
        __builtin_mul_overflow(needed, std::int64_t{rows}, &needed) ||
        __builtin_add_overflow(needed, std::int64_t{offset}, &needed)) {
        ReportFileError(cannotRead + "its header promises more data than any file holds.");
        return;
    }
    if (data.Size() < needed) {
        ReportFileError(cannotRead + "its data file " + dataPath + " holds " +
                        std::to_string(data.Size()) + " bytes where the header promises " +
                        std::to_string(needed) + ".");
        return;
    }

    GridHeader read;
    read.cellStorage = 1;  // what grids read from .ers files have always carried
    read.dataType = Header.dataType;
    read.cellsPerLine = columns;
    read.NoLines = rows;
    read.StorageType = -2;
    read.xCellSize = dx;
    read.yCellSize = -dy;
    // The registration coordinates are the north-west corner of the registration cell;
    // the origin is the centre of the first (north-west) cell.
    read.XOrigin = east - registrationX * dx + dx * 0.5;
    read.YOrigin = north + registrationY * dy - dy * 0.5;
    const std::string placement = GeoreferenceProblem(read);
    if (!placement.empty()) {
        ReportFileError(cannotRead + placement);
        return;
    }
    Header = read;
    HeaderOffset = offset;
    if (!AllocateCells())
        return;

    bool ok = true;
    if (cellType->kind == CellKind::Float32 && bands == 1) {
        ok = data.ReadAt(offset, Cells.get(), rowBytes * rows);
        if (ok && swap)
            SwapByteOrder(Cells.get(), CellCount(), sizeof(float));
    } else {
        const std::int64_t rowsPerChunk =
            bands == 1 ? std::max<std::int64_t>(1, kStagingBytes / rowBytes) : 1;
        std::vector<std::uint8_t> staging;
        for (std::int64_t r = 0; r < rows && ok; r += rowsPerChunk) {
            const std::int64_t chunkRows = std::min(rowsPerChunk, rows - r);
            staging.resize(static_cast<std::size_t>(chunkRows * rowBytes));
            ok = data.ReadAt(offset + r * bands * rowBytes, staging.data(), chunkRows * rowBytes);
            if (ok)
                ConvertCells(cellType->kind, staging.data(), Cells.get() + r * columns,
                             chunkRows * columns, swap);
        }
    }
    if (!ok) {
        Cells.reset();
        ReportReadError(dataPath, data.Error());
        return;
    }
    CellsLoaded = true;
    CalcValid = false;
    CalcMinMax();
    Header.ReadMinVal = CalcMinVal;
    Header.ReadMaxVal = CalcMaxVal;
    SizeImageForRead();
    CalcRanges();
}
