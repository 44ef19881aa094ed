#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <span>

#include "foundation/AFile.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/Helpers.h"
#include "foundation/StringGridHelpers_Parallel.h"
#include "foundation/TEMHeader.h"
#include "foundation/TableTextChecks.h"
#include "foundation/Workers.h"
#include "platform/core/FileSystem.h"
#include "platform/core/LargePages.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"
#include "platform/core/UiServices.h"

namespace {

constexpr int kReadErrorMilliseconds = 5000;
// Statistics of large tables are filled by every hardware thread, each taking at least this
// many cells; small tables stay on the calling thread.
constexpr std::size_t kCellsPerWorker = 250000;
// The values of one batch of columns read for their statistics: 64 MB, some 8 million
// numbers, about a fifth of a 20-column table of 2 million rows. Enough that every thread
// has plenty to read, small beside the table itself.
constexpr std::size_t kStatsBatchBytes = std::size_t{64} << 20;
// Lines a worker looks at for open quotes, at the least.
constexpr std::size_t kLinesPerWorker = 65536;
// A quoted cell may hold line breaks (RFC 4180). A quote still open after this many lines is
// taken for a stray quote character, and its lines stay lines as they always were.
constexpr int kMaxLinesPerRecord = 20;

// The fields of a record: its cells as the delimiters part them. The comma-text rule also
// parts cells at blanks, but a header cell "Depth (m)" is still one field, so the width of a
// record and the pieces of a record cut by a quoted line break are both counted this way.
// With `quote` 0 the quotes are text, as if none of them opened a cell.
int RecordFields(std::string_view line, char delimiter, bool strict, char quote) {
    int fields = 0;
    std::size_t lastEnd = 0;
    ScanDelimited(line, delimiter, quote, strict, [&](std::size_t begin, std::size_t end, bool) {
        if (fields == 0 ||
            line.substr(lastEnd, begin - lastEnd).find(delimiter) != std::string_view::npos)
            ++fields;
        lastEnd = end;
    });
    return fields;
}

// The fields of a line if none of its quotes opened a cell.
int PiecesIgnoringQuotes(std::string_view line, char delimiter, bool strict) {
    return RecordFields(line, delimiter, strict, '\0');
}

// Whether a quote opening a cell of `line` is still open at its end.
bool LeavesQuoteOpen(std::string_view line, char delimiter, bool strict) {
    return ScanDelimited(line, delimiter, '"', strict, [](auto, auto, bool) {});
}

// Where a line that starts inside a quoted cell ends that cell: its first quote not doubled
// (two stand for one inside a cell); npos when the cell goes on past the line.
std::size_t CellEndingQuote(std::string_view line) {
    for (std::size_t q = line.find('"'); q != std::string_view::npos; q = line.find('"', q + 2)) {
        if (q + 1 == line.size() || line[q + 1] != '"')
            return q;
    }
    return std::string_view::npos;
}

// Whether `line`, the last of a quoted cell that runs over lines, ends the cell inside its
// text: the quote ending it is neither at a cell's start (where a ditto mark or a new quoted
// cell stands) nor followed by more of the cell. Such a line reads as a cell's tail, however
// many delimiters it holds.
bool EndsQuotedCell(std::string_view line, char delimiter, bool strict) {
    const auto parts = [&](std::size_t at) {
        return line[at] == delimiter || (!strict && IsDelimitedBlank(line[at]));
    };
    const std::size_t q = CellEndingQuote(line);
    return q != std::string_view::npos && q > 0 && !parts(q - 1) &&
           (q + 1 == line.size() || parts(q + 1));
}

// How a line carries a quoted cell across its end, read from its own text alone: whether a
// quote opening a cell is left open when the line starts outside any cell, and whether, when
// it starts inside one (a break in a quoted cell above), it ends inside one.
constexpr unsigned char kOpensCell = 1;
constexpr unsigned char kStaysInCell = 2;

unsigned char QuoteTravel(std::string_view line, char delimiter, bool strict) {
    if (line.find('"') == std::string_view::npos)
        return kStaysInCell;
    const unsigned char opens = LeavesQuoteOpen(line, delimiter, strict) ? kOpensCell : 0;
    // After the quote that ends a cell, reading goes on as after any quoted cell.
    const std::size_t q = CellEndingQuote(line);
    const bool staysInCell =
        q == std::string_view::npos || LeavesQuoteOpen(line.substr(q + 1), delimiter, strict);
    return opens | (staysInCell ? kStaysInCell : 0);
}

// How many lines after line `first`, whose quote stays open, its record takes in: up to the
// one that closes the quoted cell, whatever delimiters the cell holds; 0 when the quote opens
// nothing. The lines taken in must not each be a whole record by itself, or a ditto mark or
// a stray quote would swallow the records below it; they are not when one of them has
// another number of fields, when all the lines together still make only one record's fields
// (a break in the first column), or when the last ends the cell inside its text. A record of
// data keeps the records' width; the names at the top of the file may have another.
int LinesJoinedTo(const TableLines& lines, const std::vector<unsigned char>& travel, int first,
                  char delimiter, bool strict, int recordFields, bool names) {
    const int end = std::min(lines.Count(), first + kMaxLinesPerRecord);
    int last = first + 1;
    while (last < end && (travel[static_cast<std::size_t>(last)] & kStaysInCell) != 0)
        ++last;
    if (last >= end)
        return 0;
    int pieces = PiecesIgnoringQuotes(lines[first], delimiter, strict);
    bool someLineIsNoRecord = EndsQuotedCell(lines[last], delimiter, strict);
    for (int k = first + 1; k <= last; ++k) {
        const int own = PiecesIgnoringQuotes(lines[k], delimiter, strict);
        pieces += std::max(own - 1, 0);
        someLineIsNoRecord = someLineIsNoRecord || own != recordFields;
    }
    if (names)
        return someLineIsNoRecord ? last - first : 0;
    if (!someLineIsNoRecord && pieces > recordFields)
        return 0;
    std::string record(lines[first]);
    for (int k = first + 1; k <= last; ++k)
        record.append(1, '\n').append(lines[k]);
    return RecordFields(record, delimiter, strict, '"') == recordFields ? last - first : 0;
}

// Whether `line`, standing outside any quoted cell, may measure a record's width: it holds no
// quote or, in a table that quotes every cell, opens with one and closes all it opens (the
// tail of a cut cell never opens with one).
bool MeasuresRecord(std::string_view line, char delimiter, bool strict) {
    const auto closesAll = [&] {
        return !ScanDelimited(line, delimiter, '"', strict, [](auto, auto, bool) {});
    };
    return line.find('"') == std::string_view::npos || (line.starts_with('"') && closesAll());
}

// The first line that no quote can have cut or joined, from which a record's width is read;
// -1 without one. The quotes are followed from the top, so that a line inside a quoted cell
// (the "Severity" of a header cell "Dogleg\nSeverity\n(deg/100ft)") is never taken for a
// record, however many cells of a record hold line breaks. A quote still open after
// kMaxLinesPerRecord lines is a stray quote, and the lines after it are lines again.
int FirstWholeLine(const TableLines& lines, char delimiter, bool strict) {
    const int n = lines.Count();
    for (int i = 0; i < n; ++i) {
        const std::string_view line = lines[i];
        if (MeasuresRecord(line, delimiter, strict))
            return i;
        std::string record(line);
        const auto open = [&] {
            return ScanDelimited(record, delimiter, '"', strict, [](auto, auto, bool) {});
        };
        if (!open())
            continue;
        for (int j = i + 1; j < n && j - i < kMaxLinesPerRecord; ++j) {
            record.push_back('\n');
            record.append(lines[j]);
            if (!open()) {
                i = j;
                break;
            }
        }
    }
    return -1;
}

// The first `maxLines` lines of a file, read in small pieces so that a header look at a
// large file does not read all of it, and at most kMaxHeaderOnlyBytes of them.
// `cut` says whether the file goes on after them.
bool ReadHeadText(const std::string& path, int maxLines, std::string& text, bool& cut,
                  std::string& error) {
    constexpr std::size_t kPiece = 64 * 1024;
    text.clear();
    cut = false;
    if (!IsReadableFile(path, error))
        return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = std::string("Cannot open file \"") + path + "\": " + std::strerror(errno);
        return false;
    }
    std::size_t breaks = 0;
    for (;;) {
        const std::size_t used = text.size();
        text.resize(used + kPiece);
        const std::size_t got = std::fread(text.data() + used, 1, kPiece, f);
        text.resize(used + got);
        // A CR LF is one break, and a CR alone (old Mac files) is one too. UTF-16 text is
        // counted by its units, so that the NUL half of each does not split a CR LF.
        const bool little = std::string_view(text).starts_with(kUtf16LeBom);
        const bool big = std::string_view(text).starts_with(kUtf16BeBom);
        const std::size_t step = little || big ? 2 : 1;
        const auto at = [&](std::size_t i) -> unsigned {
            if (step == 1)
                return static_cast<unsigned char>(text[i]);
            const auto a = static_cast<unsigned char>(text[i]);
            const auto b = static_cast<unsigned char>(text[i + 1]);
            return little ? a | (b << 8) : (a << 8) | b;
        };
        // Pieces are of an even size, so units start at even offsets, after the mark.
        for (std::size_t i = std::max(used, step == 1 ? 0 : kUtf16LeBom.size());
             i + step <= text.size(); i += step) {
            const unsigned c = at(i);
            breaks += c == '\n' || (c == '\r' && (i + step >= text.size() || at(i + step) != '\n'));
        }
        // One break more than needed, so a CR LF split between pieces is seen whole.
        if (got < kPiece || breaks > static_cast<std::size_t>(maxLines) + 1)
            break;
        if (text.size() >= FileGrid::kMaxHeaderOnlyBytes) {
            cut = std::fgetc(f) != EOF;
            break;
        }
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = std::string("Cannot read file \"") + path + "\"";
        text.clear();
        return false;
    }
    return true;
}

// The start of `text` that holds its first `count` lines: what a header look shows.
std::string_view LeadingLines(std::string_view text, int count) {
    std::size_t end = 0;
    int taken = 0;
    ForEachLine(text, [&](std::string_view line) {
        if (taken++ < count)
            end = static_cast<std::size_t>(line.data() + line.size() - text.data());
    });
    return text.substr(0, end);
}

// The start of a UTF-16 file cut at a character's end, so that a head read in pieces
// decodes: without the half unit or the lone first half of a pair its last read ended in.
std::string_view WholeUtf16Characters(std::string_view head) {
    constexpr std::size_t kUnitBytes = 2;
    constexpr unsigned kHighFirst = 0xD800;
    constexpr unsigned kLowFirst = 0xDC00;
    const bool little = head.starts_with(kUtf16LeBom);
    if (!little && !head.starts_with(kUtf16BeBom))
        return head;
    head.remove_suffix(head.size() % kUnitBytes);
    if (head.size() >= 2 * kUnitBytes) {
        const auto a = static_cast<unsigned char>(head[head.size() - 2]);
        const auto b = static_cast<unsigned char>(head[head.size() - 1]);
        const unsigned last = little ? a | (b << 8) : (a << 8) | b;
        if (last >= kHighFirst && last < kLowFirst)
            head.remove_suffix(kUnitBytes);
    }
    return head;
}

// The cells of the widest of `lines` under the rule. A line of n bytes makes at most n + 1
// cells, so only lines of at least `limit` bytes can make more than `limit`; only those
// are counted.
std::size_t WidestLine(const TableLines& lines, int count, char delimiter, bool strict,
                       std::size_t limit) {
    std::size_t widest = 0;
    for (int i = 0; i < count; ++i)
        if (const std::string_view line = lines[i]; line.size() >= limit)
            widest = std::max(widest, TableRows::CountSplitCells(line, delimiter, strict));
    return widest;
}

}  // namespace

FileGrid::FileGrid()
    : rawLines(std::make_unique<TableLines>()),
      headerLines(std::make_unique<TStringList>()),
      lasLaterLines(std::make_unique<TStringList>()),
      columnNames(std::make_unique<TStringList>()),
      columnFormats(std::make_unique<TStringList>(true)),
      tem(std::make_unique<TEMHeader>()) {}

FileGrid::FileGrid(const std::string& path) : FileGrid() {
    LoadFile(path);
}

FileGrid::~FileGrid() = default;

void FileGrid::LoadFile(const std::string& path) {
    ResetForLoad(path);
    std::string readError;
    if (PathExists(path) && !IsReadableFile(path, readError)) {
        // Checked before anything opens it: a pipe or device would block the program, and a
        // folder of the name would read as an empty table.
        ShowTimedMessage("Exception: " + readError + std::string(kCrLf) + path,
                         "Problem Reading File", kReadErrorMilliseconds);
    } else if (FileExists(path)) {
        file = AFile(path, "");
        isDefinition = SameText(extension, ".dfn") || SameText(extension, ".nam");
        if (!headerOnly) {
            isLas = SameText(extension, ".las");
            isTem = SameText(extension, ".tem");
        }
        ReadFileText(path);
        CheckReadLines();
    }
    Parse();
}

void FileGrid::ResetForLoad(const std::string& path) {
    filePath = path;
    SplitPath(path, folder, fileName, baseName, extension);
    rawLines = std::make_unique<TableLines>();
    columnNames = std::make_unique<TStringList>();
    columnFormats = std::make_unique<TStringList>(true);
    headerLines = std::make_unique<TStringList>();
    lasLaterLines = std::make_unique<TStringList>();
    tem = std::make_unique<TEMHeader>();
    isLas = false;
    isTem = false;
    isDefinition = false;
    hasDefinition = false;
    definitionLines.clear();
    columnCount = 0;
    rowCount = 0;
    m_lasNull = kLasNull;
    m_lasDelimiter = LasDelimiter::Undeclared;
    m_lasCurves = 0;
    m_lasWrapped = false;
    m_namesInserted = false;
    m_undecodable = false;
    m_commaAlone = false;
    m_cutLine = -1;
}

void FileGrid::ReadFileText(const std::string& path) {
    const std::string refusal =
        (isLas ? "The LAS file \"" : "The file \"") + filePath + "\" cannot be read: ";
    std::string head;
    FileBuffer buffer;
    std::string error;
    // A header look reads the first lines only, in small pieces, so that a look at a
    // large file does not read all of it.
    bool cut = false;
    const bool read = headerOnly ? ReadHeadText(path, kHeaderOnlyLines, head, cut, error)
                                 : ReadWholeFile(path, buffer, error);
    if (!read) {
        ShowTimedMessage("Exception: " + error + std::string(kCrLf) + path, "Problem Reading File",
                         kReadErrorMilliseconds);
    }
    const std::string_view bytes =
        headerOnly ? WholeUtf16Characters(head) : std::string_view(buffer.data.get(), buffer.size);
    // Spreadsheets save "Unicode Text" as UTF-16, and so do some logging programs.
    std::string decoded;
    std::string problem;
    const Utf16Decoding decoding = DecodeUtf16Text(bytes, decoded, problem);
    const std::string_view text = decoding == Utf16Decoding::Decoded ? decoded : bytes;
    if (decoding == Utf16Decoding::Undecodable) {
        m_undecodable = true;
        Ui().ShowMessage(refusal + problem);
    } else if (const std::string notText =
                   NotTableText(headerOnly ? LeadingLines(text, kHeaderOnlyLines) : text);
               !notText.empty()) {
        m_undecodable = true;
        Ui().ShowMessage(refusal + notText);
    } else if (headerOnly) {
        // A header look keeps each line's own text, so that any delimiter splits it.
        int taken = 0;
        ForEachLine(StripUtf8Bom(text), [&](std::string_view line) {
            if (taken++ < kHeaderOnlyLines)
                rawLines->Add(line);
        });
        if (rawLines->Empty())
            rawLines->Add("");
        if (cut && taken <= kHeaderOnlyLines && !text.ends_with('\n') && !text.ends_with('\r'))
            m_cutLine = rawLines->Count() - 1;
    } else if (!FitsInMemory(StripUtf8Bom(text))) {
        m_undecodable = true;
    } else if (decoding == Utf16Decoding::Decoded) {
        rawLines->AdoptFileText(std::move(decoded));
    } else {
        rawLines->AdoptFileText(std::move(buffer));
    }
}

void FileGrid::CheckReadLines() {
    if (!isLas && !m_undecodable)
        RefuseTooWide(false);
    if (!isLas && !isTem && !isDefinition && !m_undecodable)
        JoinQuotedLineBreaks();
    if (!m_undecodable) {
        AttachDefinition();
        if (m_namesInserted)
            RefuseTooWide(true);
    }
    // A refused file is no TEM table, whatever its name.
    if (m_undecodable)
        isTem = false;
}

bool FileGrid::FitsInMemory(std::string_view text) const {
    // Each line's entry and a row of one cell, and the one number per row the statistics
    // hold: the least a table of these lines takes beside its text.
    const std::string refusal = TableMemoryRefusal(
        filePath, text, TableLines::kBytesPerLine + TableRows::LeastBytesPerRow() + sizeof(double));
    if (refusal.empty())
        return true;
    Ui().ShowMessage(refusal);
    return false;
}

void FileGrid::RefuseTooWide(bool namesOnly) {
    char delimiter = ',';
    bool strict = false;
    LineRule(namesOnly ? 0 : 1, delimiter, strict);
    const int count = namesOnly ? std::min(rawLines->Count(), 1) : rawLines->Count();
    const std::size_t widest = WidestLine(*rawLines, count, delimiter, strict, kMaxColumns);
    if (widest <= kMaxColumns)
        return;
    // The names a definition puts in are whole, whatever the look read of the data.
    if (namesOnly || m_cutLine < 0 || m_cutLine >= count) {
        RefuseWidth(widest);
        return;
    }
    // Of a line read only in part, the cells seen are all its own but the last: that one
    // may be cut, or be the empty cell after a delimiter its line end then takes back.
    const std::size_t seen = TableRows::CountSplitCells((*rawLines)[m_cutLine], delimiter, strict);
    const std::size_t whole = WidestLine(*rawLines, m_cutLine, delimiter, strict, kMaxColumns);
    if (whole > seen - 1)
        RefuseWidth(whole);
    else
        RefuseWidth(seen - 2, true);
}

void FileGrid::RefuseWidth(std::size_t widest, bool moreThan) {
    m_undecodable = true;
    rawLines->Clear();
    m_namesInserted = false;
    hasDefinition = false;
    Ui().ShowMessage(TooWideRefusal(filePath, widest, kMaxColumns, moreThan));
}

void FileGrid::JoinQuotedLineBreaks() {
    char delimiter = ',';
    bool strict = false;
    LineRule(1, delimiter, strict);
    // The join counts cells at a one-byte delimiter; a separator of several bytes leaves
    // every line a row.
    if (!MultiByteDelimiter(1).empty())
        return;
    TableLines& lines = *rawLines;
    const int n = lines.Count();
    const int measured = FirstWholeLine(lines, delimiter, strict);
    const int recordFields =
        measured < 0 ? -1 : RecordFields(lines[measured], delimiter, strict, '"');
    if (recordFields < 1)
        return;
    // The names are the file's first line of text.
    int namesLine = 0;
    while (namesLine < n && lines[namesLine].empty())
        ++namesLine;
    // How each line carries quotes, and then where each record that opens a quoted cell
    // ends, is found for all lines at once, on every thread: both depend on the lines' own
    // text alone, and the joining below never changes a line it has still to look at.
    const std::size_t count = static_cast<std::size_t>(n);
    const std::size_t workers = WorkersFor(count, kLinesPerWorker);
    std::vector<unsigned char> travel(count, 0);
    grid_parallel::ForEachBlock(count, workers, [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            travel[i] = QuoteTravel(lines[static_cast<int>(i)], delimiter, strict);
    });
    std::vector<unsigned char> joined(count, 0);
    static_assert(kMaxLinesPerRecord <= std::numeric_limits<unsigned char>::max());
    grid_parallel::ForEachBlock(count, workers, [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const int line = static_cast<int>(i);
            if ((travel[i] & kOpensCell) != 0)
                joined[i] = static_cast<unsigned char>(LinesJoinedTo(
                    lines, travel, line, delimiter, strict, recordFields, line == namesLine));
        }
    });
    std::vector<char> drop;
    for (int i = 0; i < n; ++i) {
        const int taken = joined[static_cast<std::size_t>(i)];
        if (taken == 0)
            continue;
        std::string record(lines[i]);
        for (int k = i + 1; k <= i + taken; ++k)
            record.append(lines.BreakAfter(k - 1)).append(lines[k]);
        lines.SetString(i, record);
        drop.resize(static_cast<std::size_t>(n), 0);
        std::fill(drop.begin() + i + 1, drop.begin() + i + taken + 1, 1);
        i += taken;
    }
    if (!drop.empty())
        lines.DeleteMarked(drop);
}

void FileGrid::AttachDefinition() {
    if (!SameText(extension, ".dat") || isDefinition)
        return;
    const std::string dfnPath = FindSibling(folder + baseName + ".dfn");
    if (!dfnPath.empty()) {
        FileGrid definition(dfnPath);
        if (definition.columnNames->Count() > 0) {
            hasDefinition = true;
            PutDefinitionNames(definition.columnNames->CommaText());
            definitionLines.clear();
            for (int i = 0; i < definition.rawLines->Count(); ++i)
                definitionLines.push_back(definition.rawLines->Strings(i));
            TStringList& formats = *definition.columnFormats;
            for (int i = 0; i < formats.Count(); ++i)
                columnFormats->AddObject(formats[i], formats.TakeObject(i));
        }
        // A definition without names leaves the data unnamed; no name file is tried.
        return;
    }
    const std::string namPath = FindSibling(folder + baseName + ".nam");
    if (!namPath.empty()) {
        FileGrid names(namPath);
        if (names.columnNames->Count() > 0) {
            hasDefinition = true;
            PutDefinitionNames(names.columnNames->CommaText());
        }
    }
}

void FileGrid::PutDefinitionNames(const std::string& commaText) {
    // Only a row that was inserted is replaced: with it deleted, line 0 is a record.
    if (m_namesInserted && rawLines->Count() > 0)
        rawLines->SetString(0, commaText);
    else
        rawLines->Insert(0, commaText);
    m_namesInserted = true;
}

void FileGrid::ClearRows() {
    rows.Clear();
    columnCount = 0;
    rowCount = 0;
}

void FileGrid::ClearLists() {
    rawLines->Clear();
    m_namesInserted = false;
    columnNames->Clear();
    columnFormats->Clear();
    definitionLines.clear();
}

void FileGrid::LoadFromGrid(TStringGrid& grid) {
    ClearRows();
    ResetStats();
    headerRow = 0;
    firstDataRow = 1;
    cellNull = kCellNull;
    rowCount = grid.RowCount();
    columnCount = grid.ColCount();
    for (int r = 0; r < grid.RowCount(); ++r) {
        std::vector<std::string> cells;
        cells.reserve(static_cast<std::size_t>(grid.ColCount()));
        for (int c = 0; c < grid.ColCount(); ++c)
            cells.emplace_back(grid.CellView(c, r));
        // The raw line is the row as comma text, so a later parse or save gives the same
        // cells back.
        rawLines->Add(JoinDelimited(cells, ',', '"', false));
        rows.AddCells(cells, false);
    }
}

void FileGrid::ToStringGrid(TStringGrid& grid) {
    // The grid shows the rows as they are now, sharing their cells; a later change of the
    // table reaches it only through another call.
    std::vector<int> columns(static_cast<std::size_t>(std::max(columnCount, 0)));
    std::iota(columns.begin(), columns.end(), 0);
    grid.ShareRowsInOrder(rows.Snapshot(), rowCount, columns);
    // Each row carries where it stands in the table, so that rows the grid sorts or deletes
    // can be matched to theirs (and their raw lines) again.
    for (int r = 0; r < grid.RowCount(); ++r)
        grid.SetRowObject(r, r + 1);
}

std::string FileGrid::GetCell(int column, int row) const {
    if (!IsRow(row) || row >= rows.Count())
        return "";
    return std::string(rows.Cell(row, column));
}

double FileGrid::CellAsFloat(int column, int row) const {
    if (!IsRow(row) || row >= rows.Count())
        return NullValue;
    const double value = TextToDouble(rows.Cell(row, column), NullValue);
    return std::fabs(value) <= std::numeric_limits<float>::max() ? value : NullValue;
}

int FileGrid::CellAsInt(int column, int row, int defaultValue) const {
    if (!IsRow(row) || row >= rows.Count())
        return defaultValue;
    return TextToIntDef(rows.Cell(row, column), defaultValue);
}

double FileGrid::GetCellDouble(int column, int row) const {
    if (!IsRow(row) || row >= rows.Count())
        return NullValue;
    return TextToDouble(rows.Cell(row, column), NullValue);
}

bool FileGrid::IsNull(int column, int row) const {
    if (IsFloatNull(CellAsFloat(column, row), cellNull))
        return true;
    return IsRow(row) && row < rows.Count() &&
           IsDeclaredNullText(rows.Cell(row, column), DeclaredNull(column));
}

std::optional<double> FileGrid::DeclaredNull(int column) const {
    // A definition file's own formats describe its definitions, not columns of its table.
    if (isDefinition || !hasDefinition || column < 0 || column >= columnFormats->Count())
        return std::nullopt;
    const auto* field = dynamic_cast<const FieldType*>(columnFormats->Objects(column));
    if (!field || field->nullText.empty())
        return std::nullopt;
    const double value = TextToDouble(field->nullText, kNoNumber);
    return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

std::vector<std::optional<double>> FileGrid::DeclaredNulls() const {
    std::vector<std::optional<double>> nulls;
    nulls.reserve(static_cast<std::size_t>(std::max(columnCount, 0)));
    for (int c = 0; c < columnCount; ++c)
        nulls.push_back(DeclaredNull(c));
    return nulls;
}

bool FileGrid::IsNullText(int column, std::string_view text) const {
    return IsNullText(text, DeclaredNull(column));
}

bool FileGrid::IsNullText(std::string_view text, const std::optional<double>& declared) const {
    return IsTableNullText(text, cellNull) || IsDeclaredNullText(text, declared);
}

std::vector<int> FileGrid::FieldWidths() const {
    std::vector<int> widths;
    if (isDefinition || !hasDefinition || !m_namesInserted)
        return widths;
    const TStringList& formats = *columnFormats;
    widths.reserve(static_cast<std::size_t>(formats.Count()));
    for (int i = 0; i < formats.Count(); ++i) {
        const auto* field = dynamic_cast<const FieldType*>(formats.Objects(i));
        if (!field || field->width <= 0)
            return {};
        widths.push_back(field->width);
    }
    return widths;
}

std::string FileGrid::GetLine(int index) const {
    if (index < 0 || index >= rawLines->Count())
        return "";
    return rawLines->Strings(index);
}

namespace {

// The values, counts and formats of the `pending` columns from rows first..last-1, each
// column's values in memory taken from `spares` where there is some.
void FillColumnStats(FileGrid& table, const std::vector<int>& pending, int first, int last,
                     std::vector<std::vector<double>>& spares) {
    const std::size_t rowTotal = static_cast<std::size_t>(std::max(last - first, 0));
    auto& stats = table.stats;
    const TableRows& rows = table.rows;
    // The numbers the texts give, kept here and handed to each column once all are read, in
    // the memory the last batch gave back where there is some.
    std::vector<std::vector<double>> numbers(pending.size());
    for (std::size_t k = 0; k < pending.size(); ++k) {
        const int c = pending[k];
        if (k < spares.size()) {
            numbers[k].swap(spares[k]);
            numbers[k].clear();
        }
        stats[c]->Clear();
        // A number equal to the declared null is one null more; it still shapes the column's
        // format, as the table's own null does.
        stats[c]->SetDeclaredNull(table.DeclaredNull(c));
    }
    const std::size_t workers = WorkersFor(rowTotal * pending.size(), kCellsPerWorker);
    if (workers == 1) {
        for (std::vector<double>& column : numbers)
            column.reserve(rowTotal);
        for (int r = first; r < last; ++r) {
            for (std::size_t k = 0; k < pending.size(); ++k) {
                double value = 0;
                if (stats[pending[k]]->TakeText(rows.Cell(r, pending[k]), value))
                    numbers[k].push_back(value);
            }
        }
        for (std::size_t k = 0; k < pending.size(); ++k)
            stats[pending[k]]->AddTaken(std::move(numbers[k]));
    } else {
        // Each worker takes a block of neighbouring rows, so that the table is read once
        // whatever the number of columns. Its counts go to calculators of its own, its values
        // straight into each column's numbers from the block's first row on; the blocks are
        // then joined in row order, so the results are those of a single pass.
        const auto rowOf = [&](std::size_t w) { return rowTotal * w / workers; };
        const auto forEachColumn = [&](auto&& work) {
            grid_parallel::ForEachBlock(pending.size(), std::min(workers, pending.size()),
                                        [&](std::size_t from, std::size_t to) {
                                            for (std::size_t k = from; k < to; ++k)
                                                work(*stats[pending[k]], k);
                                        });
        };
        // Sized on the workers, on large pages: fresh memory is slow to come by.
        for (std::vector<double>& column : numbers)
            PreferLargePagesFor(column);
        forEachColumn([&](StatsCalculator&, std::size_t k) { numbers[k].resize(rowTotal); });
        std::vector<std::vector<StatsCalculator>> blocks(workers);
        std::vector<std::vector<std::size_t>> kept(workers,
                                                   std::vector<std::size_t>(pending.size(), 0));
        for (std::vector<StatsCalculator>& block : blocks) {
            block.reserve(pending.size());
            for (int c : pending)
                block.push_back(stats[c]->EmptyCopy());
        }
        grid_parallel::ForEachBlock(workers, workers, [&](std::size_t from, std::size_t to) {
            for (std::size_t w = from; w < to; ++w) {
                // Where each column's next value goes, kept here rather than in memory the
                // other workers write beside.
                std::vector<double*> next(pending.size());
                for (std::size_t k = 0; k < pending.size(); ++k)
                    next[k] = numbers[k].data() + rowOf(w);
                std::vector<StatsCalculator>& block = blocks[w];
                for (std::size_t r = rowOf(w); r < rowOf(w + 1); ++r) {
                    const int row = first + static_cast<int>(r);
                    for (std::size_t k = 0; k < pending.size(); ++k) {
                        double value = 0;
                        if (block[k].TakeText(rows.Cell(row, pending[k]), value))
                            *next[k]++ = value;
                    }
                }
                for (std::size_t k = 0; k < pending.size(); ++k)
                    kept[w][k] = static_cast<std::size_t>(next[k] - (numbers[k].data() + rowOf(w)));
            }
        });
        forEachColumn([&](StatsCalculator& column, std::size_t k) {
            std::size_t end = 0;
            for (std::size_t w = 0; w < workers; ++w) {
                std::memmove(numbers[k].data() + end, numbers[k].data() + rowOf(w),
                             kept[w][k] * sizeof(double));
                end += kept[w][k];
                column.AddCounts(blocks[w][k]);
            }
            numbers[k].resize(end);
            column.AddTaken(std::move(numbers[k]));
        });
    }
}

// The codes of the numbers of the `pending` columns that are columns of codes (see
// StatsCalculator), read again from their rows: the fill leaves them out, so that a column of
// numbers, by far the most common, costs nothing more.
void AddNumberCodes(FileGrid& table, const std::vector<int>& pending, int first, int last) {
    for (int c : pending) {
        StatsCalculator& column = *table.stats[c];
        if (!column.NeedsNumberCodes())
            continue;
        for (int r = first; r < last; ++r)
            column.AddNumberCode(table.rows.Cell(r, c));
    }
}

// Figures and medians of the `pending` columns, their values' memory then left in `spares`
// for the next batch (fresh memory is slow to come by); columns in parallel, each median on
// the threads left over.
void SettleColumnStats(FileGrid& table, const std::vector<int>& pending,
                       std::vector<std::vector<double>>& spares) {
    if (pending.empty())
        return;
    spares.resize(std::max(spares.size(), pending.size()));
    std::size_t cells = 0;
    for (int c : pending)
        cells += table.stats[c]->GetValues().size();
    const std::size_t workers =
        std::min<std::size_t>({pending.size(), HardwareThreads(), cells / kCellsPerWorker + 1});
    const std::size_t medianWorkers = std::max<std::size_t>(1, HardwareThreads() / workers);
    std::atomic<std::size_t> next = 0;
    grid_parallel::ForEachBlock(workers, workers, [&](std::size_t, std::size_t) {
        for (std::size_t k = next++; k < pending.size(); k = next++)
            table.stats[pending[k]]->SettleFigures(medianWorkers, &spares[k]);
    });
}

}  // namespace

void FileGrid::ResetStats() {
    stats.clear();
    statsMade = false;
}

bool FileGrid::CalculateStats(int column) {
    // A tool that adds a column sets columnCount itself: calculators for fewer columns are
    // stale, and reading them by the new count would run past their end.
    if (!statsMade || stats.size() != static_cast<std::size_t>(std::max(columnCount, 0))) {
        stats.clear();
        stats.reserve(static_cast<std::size_t>(columnCount));
        for (int c = 0; c < columnCount; ++c) {
            auto calculator = std::make_unique<StatsCalculator>(-1.0f);
            calculator->SetOwnNull(cellNull);
            calculator->SetName(GetCell(c, headerRow));
            stats.push_back(std::move(calculator));
        }
        statsMade = true;
    }
    std::vector<int> pending;
    for (int c = 0; c < static_cast<int>(stats.size()); ++c) {
        if ((!IsColumn(column) || c == column) && !stats[c]->IsComputed())
            pending.push_back(c);
    }
    if (pending.empty())
        return statsMade;
    const int first = std::max<int>(firstDataRow, 0);
    const int last = std::min(rowCount, rows.Count());
    const std::size_t rowTotal = static_cast<std::size_t>(std::max(last - first, 0));
    // Columns are read a batch at a time, and each batch's values are given back once its
    // figures and medians are known: the statistics of a large table never hold a copy of
    // all its numbers beside its text.
    const std::size_t perBatch = std::max<std::size_t>(
        1, kStatsBatchBytes / std::max<std::size_t>(rowTotal * sizeof(double), 1));
    std::vector<std::vector<double>> spares;
    for (std::size_t from = 0; from < pending.size(); from += perBatch) {
        const std::vector<int> batch(pending.begin() + static_cast<std::ptrdiff_t>(from),
                                     pending.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                           from + perBatch, pending.size())));
        FillColumnStats(*this, batch, first, last, spares);
        AddNumberCodes(*this, batch, first, last);
        SettleColumnStats(*this, batch, spares);
    }
    return statsMade;
}

void FileGrid::CalculateMedians(int column) {
    // The medians are found with the other figures.
    CalculateStats(column);
}

StatsCalculator* FileGrid::ColumnStats(int column) {
    CalculateStats(column);
    if (!IsColumn(column) || column >= static_cast<int>(stats.size()))
        return nullptr;
    return stats[column].get();
}

bool FileGrid::HasStats(int column) const {
    return IsColumn(column) && statsMade && column < static_cast<int>(stats.size()) &&
           stats[column]->IsComputed();
}
