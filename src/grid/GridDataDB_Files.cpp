// Reading and writing grid files: the .grd file (a 512-byte header and float32 cells),
// the XYZ listing.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "foundation/Conversions.h"
#include "grid/BinaryFile.h"
#include "grid/CellRange.h"
#include "grid/GridDataDB.h"
#include "grid/ValueRange.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MemoryInfo.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"
#include "platform/core/UiServices.h"

namespace {

// The .grd layout: the header fields in the first 168 bytes, zeros up to the cells at 512.
constexpr int kGrdHeaderBytes = 168;
constexpr std::int64_t kGrdCellsOffset = 512;
constexpr int kGrdMinOffset = 160;
constexpr int kGrdMaxOffset = 164;
constexpr int kGrdDoublesOffset = 20;
constexpr int kGrdExtraOffset = 52;
// Cell layouts that hold float32 cells: element size 4 with data type 2 (floating point),
// and element size 1, which grids written from .ers files have always carried.
constexpr int kFloatElementSize = 4;
constexpr int kFloatDataType = 2;
constexpr int kLegacyElementSize = 1;
// Data types of the layout: signed and unsigned integers, floating point.
constexpr int kSignedDataType = 0;
constexpr int kUnsignedDataType = 1;
// Element sizes are the bytes of one cell (1, 2, 4 or 8); this much is added to mark
// compressed cells.
constexpr int kCompressedElementSize = 1024;
constexpr int kValidElementSizes[] = {1, 2, 4, 8};
// Row orders: the first stored row is the southern one, or the northern one. Grids written
// from .ers grids by earlier versions carry 0: they load, without a georeference.
constexpr int kSouthFirst = 1;
constexpr int kNorthFirst = -2;
constexpr int kNoGeoreference = 0;
// Column by column, as other programs write this layout: rows would come out crossed.
constexpr int kColumnsFirst = -1;

bool IsValidElementSize(int size) {
    return std::find(std::begin(kValidElementSizes), std::end(kValidElementSizes), size) !=
           std::end(kValidElementSizes);
}

// Files of other formats that are often named .grd, known by their first bytes (each
// format's own signature): the other format, or "" for none of them.
std::string ForeignFormat(const std::uint8_t* bytes, std::int64_t size) {
    struct Signature {
        std::string_view magic;
        const char* format;
    };
    static constexpr Signature kSignatures[] = {
        {std::string_view("CDF\x01", 4), "a netCDF file"},
        {std::string_view("CDF\x02", 4), "a netCDF file (64-bit offsets)"},
        {std::string_view("CDF\x05", 4), "a netCDF file (64-bit data)"},
        {std::string_view("\x89HDF\r\n\x1a\n", 8), "a netCDF-4 (HDF5) file"},
        {"DSBB", "a Surfer binary grid"},
        {"DSRB", "a Surfer 7 grid"},
        {"DSAA", "a Surfer text grid"},
    };
    const std::string_view head(reinterpret_cast<const char*>(bytes),
                                static_cast<std::size_t>(size));
    for (const Signature& s : kSignatures)
        if (head.substr(0, s.magic.size()) == s.magic)
            return s.format;
    return "";
}

// A header of text bytes only (printable characters, blanks, tabs and line breaks): an
// ASCII grid or a raster header written as text. A binary header always holds a zero byte
// in its counts.
bool IsTextHeader(const std::uint8_t* bytes, std::int64_t size) {
    return size > 0 && std::all_of(bytes, bytes + size, [](std::uint8_t b) {
               return b >= ' ' || b == '\t' || b == '\r' || b == '\n';
           });
}

// The first line of a text header, shortened, to show the user what the file holds.
std::string FirstTextLine(const std::uint8_t* bytes, std::int64_t size) {
    constexpr std::size_t kShownCharacters = 40;
    std::string_view text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    text = text.substr(0, text.find_first_of("\r\n"));
    std::string line(text.substr(0, kShownCharacters));
    if (text.size() > kShownCharacters)
        line += "...";
    return line;
}

// Why a .grd header cannot be read as float32 cells, or "" when it can.
std::string GrdLayoutProblem(const GridHeader& h) {
    const int size = h.cellStorage;
    if (size > kCompressedElementSize && IsValidElementSize(size - kCompressedElementSize))
        return "its cells are compressed (element size " + std::to_string(size) +
               "), which this program does not read.";
    if (!IsValidElementSize(size))
        return "its element size " + std::to_string(size) +
               " is no valid value (1, 2, 4 or 8 bytes a cell): it is no grid of this layout, "
               "or its header is damaged.";
    if (size == kLegacyElementSize || (size == kFloatElementSize && h.dataType == kFloatDataType))
        return "";
    if (h.dataType != kSignedDataType && h.dataType != kUnsignedDataType &&
        h.dataType != kFloatDataType)
        return "its data type " + std::to_string(h.dataType) +
               " is no valid value (0, 1 or 2): it is no grid of this layout, or its header is "
               "damaged.";
    if (size == kFloatElementSize)
        return "its cells are 4-byte integers (data type " + std::to_string(h.dataType) +
               "); only 4-byte floating-point cells are read.";
    return "its cells are " + std::to_string(size) +
           "-byte values; only 4-byte floating-point cells are read.";
}

// Why the rows cannot be placed, or "" when they can.
std::string RowOrderProblem(const GridHeader& h) {
    if (h.StorageType == kSouthFirst || h.StorageType == kNorthFirst ||
        h.StorageType == kNoGeoreference)
        return "";
    if (h.StorageType == kColumnsFirst)
        return "its cells are stored column by column (storage type -1), which this program "
               "does not read.";
    return "its storage type " + std::to_string(h.StorageType) +
           " gives no row order this program knows (1: southern row first, -2: northern row "
           "first).";
}

GridHeader DecodeGrdHeader(const std::uint8_t* bytes) {
    GridHeader h;
    h.cellStorage = LoadLittleEndian<std::int32_t>(bytes);
    h.dataType = LoadLittleEndian<std::int32_t>(bytes + 4);
    h.cellsPerLine = LoadLittleEndian<std::int32_t>(bytes + 8);
    h.NoLines = LoadLittleEndian<std::int32_t>(bytes + 12);
    h.StorageType = LoadLittleEndian<std::int32_t>(bytes + 16);
    h.xCellSize = LoadLittleEndian<double>(bytes + kGrdDoublesOffset);
    h.yCellSize = LoadLittleEndian<double>(bytes + kGrdDoublesOffset + 8);
    h.XOrigin = LoadLittleEndian<double>(bytes + kGrdDoublesOffset + 16);
    h.YOrigin = LoadLittleEndian<double>(bytes + kGrdDoublesOffset + 24);
    std::memcpy(h.ExtraBlock.data(), bytes + kGrdExtraOffset, GridHeader::ExtraBlockSize);
    h.ReadMinVal = LoadLittleEndian<float>(bytes + kGrdMinOffset);
    h.ReadMaxVal = LoadLittleEndian<float>(bytes + kGrdMaxOffset);
    return h;
}

void EncodeGrdHeader(const GridHeader& h, std::uint8_t* bytes) {
    std::memset(bytes, 0, kGrdCellsOffset);
    const std::int32_t integers[5] = {kFloatElementSize, kFloatDataType, h.cellsPerLine, h.NoLines,
                                      h.StorageType};
    std::memcpy(bytes, integers, sizeof integers);
    const double doubles[4] = {h.xCellSize, h.yCellSize, h.XOrigin, h.YOrigin};
    std::memcpy(bytes + kGrdDoublesOffset, doubles, sizeof doubles);
    std::memcpy(bytes + kGrdExtraOffset, h.ExtraBlock.data(), GridHeader::ExtraBlockSize);
    std::memcpy(bytes + kGrdMinOffset, &h.ReadMinVal, sizeof h.ReadMinVal);
    std::memcpy(bytes + kGrdMaxOffset, &h.ReadMaxVal, sizeof h.ReadMaxVal);
}

// XYZ coordinates get enough decimals to resolve a tenth of a cell, and never fewer than
// the one decimal metre grids have always been written with.
constexpr int kMinCoordinateDecimals = 1;
constexpr int kMaxCoordinateDecimals = 10;
constexpr double kCoordinateResolution = 10.0;  // parts of a cell the coordinates resolve
constexpr int kEastWidth = 6;
constexpr int kNorthWidth = 7;
constexpr int kValueDecimals = 3;
// Lines are handed to the file in blocks of about this many bytes; the block's store is
// reserved with room for the line that takes it past that size.
constexpr std::size_t kXyzBlockBytes = 1 << 20;
constexpr std::size_t kXyzLineRoom = 256;

// A cell value as the listing's three decimals give it, or, where those would read back as
// another float (363.55478 as 363.555), as the shortest fixed text that reads back as the
// cell, padded to three decimals.
void AppendCellValue(std::string& out, float value) {
    const std::size_t start = out.size();
    AppendFixedText(out, value, 0, kValueDecimals);
    float read = 0;
    const char* text = out.data() + start;
    const char* end = out.data() + out.size();
    if (std::from_chars(text, end, read).ptr == end && read == value)
        return;
    out.resize(start);
    char buffer[kXyzLineRoom];
    const auto shortest =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    const std::string_view digits(buffer, static_cast<std::size_t>(shortest.ptr - buffer));
    out += digits;
    const std::size_t point = digits.find('.');
    const std::size_t decimals = point == std::string_view::npos ? 0 : digits.size() - point - 1;
    if (point == std::string_view::npos)
        out += '.';
    if (decimals < static_cast<std::size_t>(kValueDecimals))
        out.append(static_cast<std::size_t>(kValueDecimals) - decimals, '0');
}

int CoordinateDecimals(const GridHeader& h) {
    const double step = std::min(std::fabs(h.xCellSize), std::fabs(h.yCellSize));
    if (!(step > 0) || !std::isfinite(step))
        return kMinCoordinateDecimals;
    const double needed = std::ceil(-std::log10(step / kCoordinateResolution));
    return static_cast<int>(
        std::clamp(needed, double{kMinCoordinateDecimals}, double{kMaxCoordinateDecimals}));
}

}  // namespace

void GridDataDB::ReportFileError(const std::string& text) {
    Ui().MessageBox(text, FileErrorCaption, MsgButtons::OkCancel, MsgIcon::Error);
}

void GridDataDB::ReportReadError(const std::string& path, const std::string& reason) {
    ReportFileError(std::string(FileOperationMessage) + "\n" + path + ": " + reason);
}

void GridDataDB::ReportWriteError(const std::string& reason) {
    WriteError = reason;
    ReportFileError(std::string(FileOperationMessage) + "\n" + reason);
}

bool GridDataDB::ReadGrid(const std::string& name) {
    FileName = name;
    // A missing file reads as not loaded without a word; a folder or a pipe of the name is
    // refused by its reader, which says so.
    if (!PathExists(name))
        return false;
    // Everything the cells gave is taken afresh: what an operation changed in memory (a
    // clip, a difference) goes, and a file that no longer reads leaves no stale cells.
    m_reusableCells = CellsLoaded && Cells ? CellCount() : 0;
    CellsLoaded = false;
    m_drawnLevels.reset();
    CalcValid = false;
    Zoom = 1;
    if (SameText(Extension, ".grd"))
        ReadGrd();
    else if (SameText(Extension, ".ers"))
        ReadErs();
    m_reusableCells = 0;
    if (!CellsLoaded)
        Cells.reset();
    return CellsLoaded;
}

void GridDataDB::ReadGrd() {
    BinaryFile file(FileName);
    if (!file.IsOpen()) {
        ReportReadError(FileName, file.Error());
        return;
    }
    std::uint8_t bytes[kGrdHeaderBytes];
    const std::int64_t headBytes = std::min<std::int64_t>(file.Size(), kGrdHeaderBytes);
    if (!file.ReadAt(0, bytes, headBytes)) {
        ReportReadError(FileName, file.Error());
        return;
    }
    const std::string cannotRead = "Cannot read the grid " + FileName + ": ";
    // Told apart first: read as this layout their headers give nonsense counts and sizes.
    const std::string foreign = ForeignFormat(bytes, headBytes);
    if (!foreign.empty()) {
        ReportFileError(cannotRead + "it is " + foreign + ", not a grid of the .grd layout " +
                        "this program reads.");
        return;
    }
    if (IsTextHeader(bytes, headBytes)) {
        ReportFileError(cannotRead + "it is a text grid, not a grid of the .grd layout this " +
                        "program reads (its first line reads \"" + FirstTextLine(bytes, headBytes) +
                        "\").");
        return;
    }
    if (headBytes < kGrdHeaderBytes) {
        ReportFileError(FileName + " is too short to hold a grid header.");
        return;
    }
    const GridHeader header = DecodeGrdHeader(bytes);
    const std::string layoutProblem = GrdLayoutProblem(header);
    if (!layoutProblem.empty()) {
        ReportFileError(cannotRead + layoutProblem);
        return;
    }
    if (header.cellsPerLine <= 0 || header.NoLines <= 0) {
        ReportFileError(cannotRead + "its header gives " + std::to_string(header.cellsPerLine) +
                        " cells per line and " + std::to_string(header.NoLines) + " lines.");
        return;
    }
    // Unsigned: two positive int32 counts times 4 bytes, plus the header, always fit 64 bits.
    const std::uint64_t promised =
        std::uint64_t(header.cellsPerLine) * std::uint64_t(header.NoLines) * sizeof(float) +
        kGrdCellsOffset;
    // Bytes after the last cell (padding some writers add) are left unread; a file that
    // ends before it lacks cells.
    if (static_cast<std::uint64_t>(file.Size()) < promised) {
        ReportFileError(cannotRead + "its header promises " + std::to_string(promised) +
                        " bytes, the file holds " + std::to_string(file.Size()) + ".");
        return;
    }
    for (const std::string& problem : {RowOrderProblem(header), GeoreferenceProblem(header)})
        if (!problem.empty()) {
            ReportFileError(cannotRead + problem);
            return;
        }
    Header = header;
    if (!AllocateCells())
        return;
    CellRange range;
    if (!ReadCellsAndRange(file, kGrdCellsOffset, Cells.get(), CellCount(), false, NullVal,
                           range)) {
        Cells.reset();
        ReportReadError(FileName, file.Error());
        return;
    }
    const int longest = std::max(Header.cellsPerLine, Header.NoLines);
    if (longest < SmallGridCells)
        Zoom = SmallGridZoom;
    else if (longest < MediumGridCells)
        Zoom = MediumGridZoom;
    FinishRead(range, HeaderRange::KeptWhenUsable);
}

void GridDataDB::FinishRead(const CellRange& range, HeaderRange headerRange) {
    CellsLoaded = true;
    CalcMinVal = range.low;
    CalcMaxVal = range.high;
    CalcValid = true;
    CalcMinMax();
    if (headerRange == HeaderRange::WrittenFromCells) {
        Header.ReadMinVal = CalcMinVal;
        Header.ReadMaxVal = CalcMaxVal;
    } else if (IsUsableRange(Header.ReadMinVal, Header.ReadMaxVal)) {
        CalcMinVal = Header.ReadMinVal;
        CalcMaxVal = Header.ReadMaxVal;
    }
    SizeImageForRead();
    CalcRanges();
}

void GridDataDB::SizeImageForRead() {
    if (!Image)
        return;
    Image->Width = Header.cellsPerLine * Zoom;
    Image->Height = Header.NoLines * Zoom;
    Image->Align = alNone;
    Image->ShowHint = true;
    Image->Hint = FileName;
}

GridDataDB::SaveResult GridDataDB::SaveGrid(const std::string& name, bool check, bool force,
                                            const OverwritePolicy& mayOverwrite,
                                            NameOrigin origin) {
    std::string path = name;
    if (check && !EndsWithIgnoreCase(path, ".grd"))
        path += ".grd";
    if (!CellsLoaded)
        return {SaveResult::NotLoaded};
    if (check && !force) {
        if (SameText(path, FileName)) {
            Ui().ShowMessage(OwnFileMessage);
            return {SaveResult::OwnFile};
        }
        if (FileExists(path) && !(mayOverwrite && mayOverwrite(path)))
            return {SaveResult::Declined};
    }
    // The .grd reader knows no null but NoCellValue: a grid's own null (an .ers
    // NullCellValue such as -99999) would read back as data, painted and ranged.
    const float* cells = Cells.get();
    const std::int64_t count = CellCount();
    std::unique_ptr<float[]> nullsMarked;
    if (IsValidValue(NullVal, NoCellValue) &&
        std::find(cells, cells + count, NullVal) != cells + count) {
        if (MemoryCanHold(count * sizeof(float)))
            nullsMarked.reset(new (std::nothrow) float[count]);
        if (!nullsMarked) {
            ReportNoMemory("cells", count * std::int64_t{sizeof(float)});
            return {SaveResult::NoMemory};
        }
        std::replace_copy(cells, cells + count, nullsMarked.get(), NullVal, NoCellValue);
        cells = nullsMarked.get();
    }
    Header.ReadMinVal = CalcMinVal;
    Header.ReadMaxVal = CalcMaxVal;
    std::uint8_t header[kGrdCellsOffset];
    EncodeGrdHeader(Header, header);
    WriteError.clear();
    const bool written =
        WriteFileAtomic(path,
                        {std::string_view(reinterpret_cast<const char*>(header), sizeof header),
                         std::string_view(reinterpret_cast<const char*>(cells),
                                          static_cast<std::size_t>(count) * sizeof(float))},
                        WriteError, origin);
    return {written ? SaveResult::Written : SaveResult::WriteFailed};
}

bool GridDataDB::SaveXYZ(const std::string& name) {
    std::string path = name.empty() ? FileName : name;
    if (!EndsWithIgnoreCase(path, ".xyz"))
        path += ".xyz";
    if (!CellsLoaded)
        return false;
    if (SameText(path, FileName)) {
        Ui().ShowMessage(OwnFileMessage);
        return false;
    }
    AtomicFile file(path, name.empty() ? NameOrigin::Program : NameOrigin::User);
    if (!file.Open()) {
        ReportWriteError(file.Error());
        return false;
    }
    // The name is a cell of the header: a blank, comma, quote or line break in it must not
    // split the header into more columns or lines.
    file.Write(JoinDelimited({"East", "North", FileRef.BaseName}, ',', '"', false) +
               std::string(kCrLf));
    const int decimals = CoordinateDecimals(Header);
    std::string block;
    block.reserve(kXyzBlockBytes + kXyzLineRoom);
    bool ok = true;  // a failed write is kept by the file; the loop only stops early
    for (int row = 0; row < Header.NoLines && ok; ++row) {
        const double north = RowNorth(row);
        for (int column = 0; column < Header.cellsPerLine; ++column) {
            const float v = Value(column, row);
            if (!IsValidCell(v))
                continue;
            AppendFixedText(block, ColumnEast(column), kEastWidth, decimals);
            block += ',';
            AppendFixedText(block, north, kNorthWidth, decimals);
            block += ',';
            AppendCellValue(block, v);
            block += kCrLf;
            if (block.size() >= kXyzBlockBytes) {
                ok = file.Write(block);
                block.clear();
            }
        }
    }
    file.Write(block);
    if (!file.Commit()) {
        ReportWriteError(file.Error());
        return false;
    }
    return true;
}
