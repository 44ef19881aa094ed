// The ER Mapper raster: a text header of keys (.ers) with the cells in a raw file beside
// it, named by the header's DataFile key or like the header without its extension. Rows run
// from north to south; with several bands they are interleaved by line, and the first band
// is read.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/StringGridHelpers_Parallel.h"
#include "foundation/Workers.h"
#include "grid/BinaryFile.h"
#include "grid/CellRange.h"
#include "grid/ErsDataFile.h"
#include "grid/GridDataDB.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"

namespace {

// Header values sit two cells after their key ("Key = value").
constexpr int kValueColumn = 2;
// The cells are staged through a buffer of about this size per thread when they need
// converting; below kCellsPerConvertingWorker cells a grid is converted on one thread.
constexpr std::int64_t kStagingBytes = std::int64_t{4} << 20;
constexpr std::size_t kCellsPerConvertingWorker = std::size_t{1} << 21;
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
        expected = FolderOfPath(headerPath) + name;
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

namespace {

// How the header lays the cells out in the data file.
struct ErsLayout {
    int columns = 0;
    int rows = 0;
    int offset = 0;
    int bands = 1;
    const CellTypeName* cellType = &kCellTypes[0];
    bool swap = false;
};

// The layout the header gives; empty, or why the grid cannot be read.
std::string ReadErsLayout(const FileGrid& header, ErsLayout& layout) {
    std::string text;
    if (!HeaderValue(header, "NrOfCellsPerLine", text) || !ParseInteger(text, layout.columns) ||
        !HeaderValue(header, "NrOfLines", text) || !ParseInteger(text, layout.rows))
        return "its header has no whole NrOfCellsPerLine and NrOfLines.";
    if (layout.columns <= 0 || layout.rows <= 0)
        return "its header gives " + std::to_string(layout.columns) + " cells per line and " +
               std::to_string(layout.rows) + " lines.";
    if (HeaderValue(header, "HeaderOffset", text) &&
        (!ParseInteger(text, layout.offset) || layout.offset < 0))
        return "its HeaderOffset \"" + text + "\" is no byte offset.";
    if (HeaderValue(header, "CellType", text)) {
        const auto found =
            std::find_if(std::begin(kCellTypes), std::end(kCellTypes),
                         [&](const CellTypeName& t) { return SameText(t.name, text); });
        if (found == std::end(kCellTypes))
            return "its cell type " + text + " is not read by this program.";
        layout.cellType = found;
    }
    if (HeaderValue(header, "NrOfBands", text) &&
        (!ParseInteger(text, layout.bands) || layout.bands < 1))
        return "its NrOfBands \"" + text + "\" is no band count.";
    layout.swap = HeaderValue(header, "ByteOrder", text) && SameText(text, "MSBFirst");
    return {};
}

// Where the header puts the grid: its registration point and cell, and its cell sizes.
struct ErsPlacement {
    double east = 0;
    double north = 0;
    double dx = kErsDefaultCellSize;
    double dy = kErsDefaultCellSize;
    double registrationX = 0;
    double registrationY = 0;
};

// The placement the header gives; empty, or why the grid cannot be read.
std::string ReadErsPlacement(const FileGrid& header, ErsPlacement& placement) {
    std::string text;
    // Where the registration point lies: projected coordinates, else geographic ones.
    if (HeaderValue(header, "Eastings", text)) {
        placement.east = TextToDouble(text, 0);
    } else if (HeaderValue(header, "Longitude", text) && !ParseDegrees(text, placement.east)) {
        placement.east = 0;
    }
    if (HeaderValue(header, "Northings", text)) {
        placement.north = TextToDouble(text, 0);
    } else if (HeaderValue(header, "Latitude", text) && !ParseDegrees(text, placement.north)) {
        placement.north = 0;
    }
    // A header without a CellInfo block measures its grid in cells, as the format's own
    // software reads it: cells of one unit, from the registration point (0, 0 without a
    // RegistrationCoord block). A size that is no positive number is refused here; one that
    // carries the grid beyond any coordinate is refused once the origin is known.
    double* const cellSizes[2] = {&placement.dx, &placement.dy};
    const char* const sizeKeys[2] = {"Xdimension", "Ydimension"};
    for (int axis = 0; axis < 2; ++axis) {
        if (!HeaderValue(header, sizeKeys[axis], text))
            continue;
        *cellSizes[axis] = TextToDouble(text, std::numeric_limits<double>::quiet_NaN());
        if (!(*cellSizes[axis] > 0) || !std::isfinite(*cellSizes[axis]))
            return std::string("its ") + sizeKeys[axis] + " \"" + text +
                   "\" is no positive, finite cell size.";
    }
    placement.registrationX =
        HeaderValue(header, "RegistrationCellX", text) ? TextToDouble(text, 0) : 0;
    placement.registrationY =
        HeaderValue(header, "RegistrationCellY", text) ? TextToDouble(text, 0) : 0;
    return {};
}

// Whether the data file holds every byte the layout promises; empty, or why not.
std::string CheckErsDataSize(const BinaryFile& data, const std::string& dataPath,
                             const ErsLayout& layout) {
    const std::int64_t rowBytes = std::int64_t{layout.columns} * layout.cellType->bytes;
    // Counts from the header can promise more bytes than 64 bits count; no file holds that.
    std::int64_t needed = 0;
    if (__builtin_mul_overflow(rowBytes, std::int64_t{layout.bands}, &needed) ||
        __builtin_mul_overflow(needed, std::int64_t{layout.rows}, &needed) ||
        __builtin_add_overflow(needed, std::int64_t{layout.offset}, &needed))
        return "its header promises more data than any file holds.";
    if (data.Size() < needed)
        return "its data file " + dataPath + " holds " + std::to_string(data.Size()) +
               " bytes where the header promises " + std::to_string(needed) + ".";
    return {};
}

// The grid header of the layout and placement read.
GridHeader ErsGridHeader(const ErsLayout& layout, const ErsPlacement& placement, int dataType) {
    GridHeader read;
    read.cellStorage = 1;  // what grids read from .ers files have always carried
    read.dataType = dataType;
    read.cellsPerLine = layout.columns;
    read.NoLines = layout.rows;
    read.StorageType = -2;
    read.xCellSize = placement.dx;
    read.yCellSize = -placement.dy;
    // The registration coordinates are the north-west corner of the registration cell;
    // the origin is the centre of the first (north-west) cell.
    read.XOrigin = placement.east - placement.registrationX * placement.dx + placement.dx * 0.5;
    read.YOrigin = placement.north + placement.registrationY * placement.dy - placement.dy * 0.5;
    return read;
}

// Reads the cells of the first band into `cells` (the layout's rows times columns), as
// floats in the machine's byte order, and their range; false when the data file fails.
bool ReadErsCells(BinaryFile& data, const ErsLayout& layout, float* cells, std::int64_t cellCount,
                  float null, CellRange& range) {
    const std::int64_t rowBytes = std::int64_t{layout.columns} * layout.cellType->bytes;
    const std::int64_t rows = layout.rows;
    const std::int64_t bands = layout.bands;
    if (layout.cellType->kind == CellKind::Float32 && bands == 1)
        return ReadCellsAndRange(data, layout.offset, cells, cellCount, layout.swap, null, range);
    // Chunks of rows staged and converted by the hardware threads in turn, each thread
    // through a staging buffer of its own.
    const std::int64_t rowsPerChunk =
        bands == 1 ? std::max<std::int64_t>(1, kStagingBytes / rowBytes) : 1;
    const std::int64_t chunks = (rows + rowsPerChunk - 1) / rowsPerChunk;
    const std::size_t workers =
        std::min(WorkersFor(static_cast<std::size_t>(cellCount), kCellsPerConvertingWorker),
                 static_cast<std::size_t>(chunks));
    std::atomic<std::int64_t> next = 0;
    std::atomic<bool> failed = false;
    grid_parallel::ForEachBlock(workers, workers, [&](std::size_t, std::size_t) {
        std::vector<std::uint8_t> staging;
        for (std::int64_t k = next++; k < chunks && !failed; k = next++) {
            const std::int64_t r = k * rowsPerChunk;
            const std::int64_t chunkRows = std::min(rowsPerChunk, rows - r);
            staging.resize(static_cast<std::size_t>(chunkRows * rowBytes));
            if (!data.ReadAt(layout.offset + r * bands * rowBytes, staging.data(),
                             chunkRows * rowBytes)) {
                failed = true;
                return;
            }
            ConvertCells(layout.cellType->kind, staging.data(), cells + r * layout.columns,
                         chunkRows * layout.columns, layout.swap);
        }
    });
    if (failed)
        return false;
    range = ScanCellRange(cells, cellCount, null);
    return true;
}

}  // namespace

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
    ErsLayout layout;
    ErsPlacement placement;
    problem = ReadErsLayout(header, layout);
    if (problem.empty())
        problem = ReadErsPlacement(header, placement);
    if (!problem.empty()) {
        ReportFileError(cannotRead + problem);
        return;
    }
    std::string text;
    NullVal = HeaderValue(header, "NullCellValue", text) ? TextToFloatDef(text, NoCellValue)
                                                         : NoCellValue;

    BinaryFile data(dataPath);
    if (!data.IsOpen()) {
        ReportReadError(dataPath, data.Error());
        return;
    }
    if (const std::string shortData = CheckErsDataSize(data, dataPath, layout);
        !shortData.empty()) {
        ReportFileError(cannotRead + shortData);
        return;
    }
    const GridHeader read = ErsGridHeader(layout, placement, Header.dataType);
    if (const std::string placed = GeoreferenceProblem(read); !placed.empty()) {
        ReportFileError(cannotRead + placed);
        return;
    }
    Header = read;
    HeaderOffset = layout.offset;
    if (!AllocateCells())
        return;
    CellRange range;
    if (!ReadErsCells(data, layout, Cells.get(), CellCount(), NullVal, range)) {
        Cells.reset();
        ReportReadError(dataPath, data.Error());
        return;
    }
    FinishRead(range, HeaderRange::WrittenFromCells);
}
