#include "foundation/MyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <deque>
#include <exception>
#include <numeric>
#include <span>
#include <utility>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/Helpers.h"
#include "foundation/TableLines.h"
#include "foundation/TableRows.h"
#include "foundation/TableTextChecks.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextLines.h"

namespace {

ReadStreamOpener g_readStreamOpener = nullptr;

constexpr std::size_t ReadChunk = 64 * 1024;

void PrintOpenFailure(std::string_view prefix, const std::string& path) {
    std::fputs(std::string(prefix).append(path).c_str(), stdout);
    std::fflush(stdout);
}

// Opening a pipe could block the program until another program opens its other end:
// reading takes regular files only, and writing opens without waiting for a reader.
// A name the program made (`followLinks` false) is refused where it is a link, or a file
// that also goes by another name: the text would land in whatever file that is;
// `refusedLink` then tells the caller so.
std::FILE* OpenStream(const std::string& path, const char* mode, bool reading, bool followLinks,
                      bool& refusedLink) {
    if (reading) {
        std::string error;
        if (!IsReadableFile(path, error))
            return nullptr;
        return g_readStreamOpener ? g_readStreamOpener(path) : std::fopen(path.c_str(), mode);
    }
    const int endFlag = mode[0] == 'a' ? O_APPEND : O_TRUNC;
    const int linkFlag = followLinks ? 0 : O_NOFOLLOW;
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | endFlag | linkFlag,
               kNewFileMode);
    if (fd < 0) {
        refusedLink = !followLinks && errno == ELOOP;
        return nullptr;
    }
    struct stat info {};
    if (!followLinks && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink > 1)) {
        refusedLink = info.st_nlink > 1;
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, mode);
    if (!file)
        ::close(fd);
    return file;
}

}  // namespace

void SetReadStreamOpenerForTests(ReadStreamOpener opener) {
    g_readStreamOpener = opener;
}

MyFile::MyFile(std::string name) : Path(std::move(name)) {}

MyFile::~MyFile() {
    Close();
}

bool MyFile::Open(const char* mode, bool reading, bool followLinks) {
    if (IsOpen())
        Close();
    m_refusedLink = false;
    try {
        LineNumber = 0;
        LineEnd.clear();
        FirstLineEnd = kCrLf;
        Fields = std::make_unique<TStringList>();
        PrevFields = std::make_unique<TStringList>();
        m_reading = reading;
        m_atStart = true;
        m_atEnd = false;
        m_readFailed = false;
        m_pos = m_end = 0;
        m_lastWrittenCr = false;
        if (reading)
            m_buffer.resize(ReadChunk);
        // Binary mode: the line-break translation is done here, the same on every platform.
        // A folder would open for reading here, unlike on Windows, and read as empty.
        if (!FolderExists(Path))
            Stream.reset(OpenStream(Path, mode, reading, followLinks, m_refusedLink));
        if (!Stream) {
            PrintOpenFailure("Error 2 opening input file: ", Path);
            return false;
        }
        return true;
    } catch (const std::exception&) {
        Stream.reset();
        PrintOpenFailure("Error 1 opening file: ", Path);
        return false;
    }
}

bool MyFile::OpenRead() {
    return Open("rb", true, true);
}

bool MyFile::OpenWrite(bool append, NameOrigin origin) {
    return Open(append ? "ab" : "wb", false, origin == NameOrigin::User);
}

bool MyFile::Close() {
    if (!IsOpen())
        return true;
    std::FILE* file = Stream.release();
    const bool failed = std::ferror(file) != 0;
    const bool closed = std::fclose(file) == 0;
    CurrentLine.reset();
    Fields.reset();
    PrevFields.reset();
    m_buffer = {};
    m_pos = m_end = 0;
    return closed && !failed;
}

bool MyFile::FinishReading() {
    const bool failed = m_readFailed;
    return Close() && !failed;
}

bool MyFile::Refill() {
    if (m_atEnd || !m_reading)
        return false;
    const std::size_t count = std::fread(m_buffer.data(), 1, m_buffer.size(), Stream.get());
    m_pos = 0;
    m_end = count;
    if (std::ferror(Stream.get()))
        m_readFailed = true;
    if (count == 0) {
        m_atEnd = true;
        return false;
    }
    if (m_atStart) {
        m_atStart = false;
        if (std::string_view(m_buffer.data(), m_end).starts_with(kUtf8Bom))
            m_pos = kUtf8Bom.size();
    }
    return true;
}

bool MyFile::ReadRawLine(std::string& line) {
    line.clear();
    LineEnd.clear();
    for (;;) {
        if (m_pos == m_end && !Refill())
            return !line.empty() && !m_readFailed;  // a last line without a line break
        const char* begin = m_buffer.data() + m_pos;
        const char* end = m_buffer.data() + m_end;
        const char* p = begin;
        while (p < end && *p != '\n' && *p != '\r')
            ++p;
        line.append(begin, p);
        m_pos += static_cast<std::size_t>(p - begin);
        if (p == end)
            continue;
        const char brk = *p;
        ++m_pos;
        LineEnd.assign(1, brk);
        if (brk == '\r' && (m_pos < m_end || Refill()) && m_buffer[m_pos] == '\n') {
            ++m_pos;
            LineEnd.push_back('\n');
        }
        if (LineNumber == 1)
            FirstLineEnd = LineEnd;
        line.push_back('\n');
        return true;
    }
}

bool MyFile::ReadLine(bool split) {
    if (!IsOpen())
        return false;
    ++LineNumber;
    // The line and the fields reuse the memory of the line before: files of millions of
    // lines are read this way.
    if (!CurrentLine)
        CurrentLine.emplace();
    if (!ReadRawLine(*CurrentLine)) {
        CurrentLine.reset();
        return false;
    }
    if (split && Fields) {
        std::swap(Fields, PrevFields);
        Fields->Clear();
        // Split with the line feed in place: a comma right before it is then not the last
        // character and adds no empty field, while a last line without a break that ends
        // in a comma does. A strict rule would keep the line feed in the last field.
        std::string_view text = *CurrentLine;
        if (Split.strict && !text.empty() && text.back() == '\n')
            text.remove_suffix(1);
        constexpr char kQuote = '"';
        ScanDelimited(text, Split.delimiter, kQuote, Split.strict,
                      [&](std::size_t begin, std::size_t end, bool doubled) {
                          const std::string_view cell = text.substr(begin, end - begin);
                          Fields->Add(doubled ? UndoubleQuotes(cell, kQuote) : std::string(cell));
                      });
        // Only a quoted field left open can have run into the line feed.
        if (Fields->Count() > 0) {
            std::string& last = (*Fields)[Fields->Count() - 1];
            if (!last.empty() && last.back() == '\n')
                last.pop_back();
        }
    }
    return true;
}

std::string MyFile::Field(int index) const {
    if (!IsOpen() || !Fields)
        return "";
    if (index == -1)
        return Fields->Text();
    if (index < 0 || index >= Fields->Count())
        return "";
    return (*Fields)[index];
}

float MyFile::FieldAsFloat(int index, float defaultValue) const {
    if (!IsOpen() || !Fields || index < 0 || index >= Fields->Count())
        return defaultValue;
    return TextToFloatDef((*Fields)[index], defaultValue);
}

double MyFile::FieldAsDouble(int index, double defaultValue) const {
    if (!IsOpen() || !Fields || index < 0 || index >= Fields->Count())
        return defaultValue;
    return TextToDouble((*Fields)[index], defaultValue);
}

float MyFile::PrevFieldAsFloat(int index, float defaultValue) const {
    if (!IsOpen() || !PrevFields || index < 0 || index >= PrevFields->Count())
        return defaultValue;
    return TextToFloatDef((*PrevFields)[index], defaultValue);
}

std::string MyFile::LineText() const {
    if (!IsOpen())
        return "";
    std::string text = CurrentLine.value_or(std::string());
    if (text.find('\n') == std::string::npos)
        text.push_back('\n');
    return text;
}

std::string MyFile::LineWithoutField(int index) const {
    if (!IsOpen() || !Fields)
        return "";
    std::string out;
    if (index >= 0 && index < Fields->Count()) {
        bool first = true;
        for (int i = 0; i < Fields->Count(); ++i) {
            if (i == index)
                continue;
            if (!first)
                out.push_back(',');
            out.append((*Fields)[i]);
            first = false;
        }
    } else {
        out = CurrentLine.value_or(std::string());
    }
    const std::size_t lf = out.find('\n');
    if (lf != std::string::npos)
        out.erase(lf);
    return out;
}

bool MyFile::WriteBytes(std::string_view bytes) {
    if (bytes.empty())
        return true;
    return std::fwrite(bytes.data(), 1, bytes.size(), Stream.get()) == bytes.size();
}

bool MyFile::Write(std::string_view text) {
    if (!IsOpen() || m_reading)
        return false;
    if (text.empty())
        return false;
    bool ok = true;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n')
            continue;
        const bool afterCr = i > 0 ? text[i - 1] == '\r' : m_lastWrittenCr;
        if (afterCr)
            continue;
        ok = WriteBytes(text.substr(start, i - start)) && ok;
        ok = WriteBytes(kCrLf) && ok;
        start = i + 1;
    }
    ok = WriteBytes(text.substr(start)) && ok;
    m_lastWrittenCr = text.back() == '\r';
    return ok;
}

bool MyFile::WriteAsIs(std::string_view bytes) {
    if (!IsOpen() || m_reading || bytes.empty())
        return false;
    m_lastWrittenCr = bytes.back() == '\r';
    return WriteBytes(bytes);
}

bool MyFile::WriteLine(std::string_view text) {
    if (!IsOpen() || m_reading)
        return false;
    const bool wroteText = Write(text);
    const bool wroteBreak = Write("\n");
    return wroteText || wroteBreak;
}

bool MyFile::WriteLog(std::string_view message) {
    if (!IsOpen())
        return false;
    return Write(TimeStampLine(message));
}

namespace {

// Lines of comma text becoming rows a grid shows without copying them: each cell is a piece
// of its line (a cell with doubled quotes is the only one that needs a text of its own), and
// the lines stay in `pool`, which the rows keep alive.
class GridLineFill {
  public:
    explicit GridLineFill(const std::shared_ptr<TextPool>& pool) { m_rows.KeepAlive(pool); }

    // `line` still ends in its break character when it had one: split with it in place, a
    // comma right before the break adds no empty field, as ReadLine splits.
    void Add(std::string_view line, bool broken) {
        constexpr char kQuote = '"';
        m_cells.clear();
        m_undoubled.clear();
        ScanDelimited(line, ',', kQuote, false,
                      [&](std::size_t begin, std::size_t end, bool doubled) {
                          const std::string_view cell = line.substr(begin, end - begin);
                          if (doubled) {
                              m_undoubled.push_back(UndoubleQuotes(cell, kQuote));
                              m_cells.emplace_back(m_undoubled.back());
                          } else {
                              m_cells.push_back(cell);
                          }
                      });
        // Only a quoted field left open can have run into the break.
        if (broken && !m_cells.empty() && !m_cells.back().empty() &&
            m_cells.back().back() == line.back())
            m_cells.back().remove_suffix(1);
        m_rows.AddPieces(line, m_cells, false);
    }

    // Add for each of `lines`, split on every thread; a line ending in its break
    // character was broken there.
    void AddLines(std::span<const std::string_view> lines) {
        m_rows.AddSplitLinesWithBreaks(lines, ',', false);
    }

    // The grid shows the rows, at least one row and one column.
    void Finish(TStringGrid& grid) {
        const int count = m_rows.Count();
        if (count == 0) {
            grid.SetColCount(1);
            grid.SetRowCount(1);
            return;
        }
        const std::shared_ptr<const GridRowSource> source = m_rows.Snapshot();
        std::vector<int> columns(static_cast<std::size_t>(std::max(source->ColumnCount(), 1)));
        std::iota(columns.begin(), columns.end(), 0);
        grid.ShareRowsInOrder(source, count, columns);
    }

    int Rows() const { return m_rows.Count(); }

  private:
    TableRows m_rows;
    std::vector<std::string_view> m_cells;
    std::deque<std::string> m_undoubled;
};

}  // namespace

namespace {

// Each line of a direct load holds its view and a row of at least one cell until the rows
// are made.
std::uint64_t DirectLoadBytesPerLine() {
    return sizeof(std::string_view) + TableRows::LeastBytesPerRow();
}

// The most cells a line split by the direct load's rule makes, counted only for lines long
// enough to make more than `limit`.
std::size_t WidestDirectLine(std::span<const std::string_view> lines, std::size_t limit) {
    std::size_t widest = 0;
    for (const std::string_view line : lines)
        if (line.size() >= limit)
            widest = std::max(widest, TableRows::CountSplitCells(line, ',', false));
    return widest;
}

}  // namespace

Status MyFile::LoadIntoGrid(TStringGrid& grid) {
    if (!IsOpen())
        return Status::Ok();
    auto pool = std::make_shared<TextPool>();
    GridLineFill fill(pool);
    FileBuffer whole;
    std::string error;
    const bool fromStart = m_reading && m_atStart && !m_atEnd;
    // Refused before the file is read: its bytes and its rows must fit together, and reading
    // a file of line breaks first used up the room its rows then needed.
    if (fromStart)
        if (const std::string refusal = FileMemoryRefusal(Path, DirectLoadBytesPerLine());
            !refusal.empty())
            return Status::Fail(refusal);
    const bool wholeFile = fromStart && ReadWholeFile(Path, whole, error);
    std::string_view data;
    std::vector<std::string_view> lines;
    if (wholeFile) {
        // Nothing read yet: the rest is the whole file, read at once and kept as the rows'
        // text.
        const std::size_t size = whole.size;
        data = StripUtf8Bom(pool->Keep(std::move(whole.data), size));
        // UTF-16 text is kept as UTF-8, as the table keeps it.
        std::string decoded;
        if (DecodeUtf16Text(data, decoded, error) == Utf16Decoding::Decoded)
            data = pool->Keep(std::move(decoded));
        // Refused as a table load refuses it, before the grid lets go of what it shows.
        if (const std::string notText = NotTableText(data); !notText.empty())
            return Status::Fail("The file \"" + Path + "\" cannot be read: " + notText);
        if (const std::string refusal = TableMemoryRefusal(Path, data, DirectLoadBytesPerLine());
            !refusal.empty())
            return Status::Fail(refusal);
        const char* const dataEnd = data.data() + data.size();
        SplitLinesInPieces(data, kLinePieceBytes, lines);
        // Each line with its break character, as ReadLine splits it.
        for (std::string_view& line : lines) {
            if (line.data() + line.size() < dataEnd)
                line = std::string_view(line.data(), line.size() + 1);
        }
        if (const std::size_t widest = WidestDirectLine(lines, FileGrid::kMaxColumns);
            widest > FileGrid::kMaxColumns)
            return Status::Fail(TooWideRefusal(Path, widest, FileGrid::kMaxColumns));
    }
    grid.BeginUpdate();
    grid.SetColCount(1);
    grid.SetRowCount(1);
    // Cells of an earlier content must not survive a file with fewer lines.
    grid.ClearCells();
    if (wholeFile) {
        fill.AddLines(lines);
        m_atStart = false;
        m_atEnd = true;
        m_pos = m_end = 0;
    } else {
        // Each line keeps its place in the file: rows of the lines read before stay empty.
        for (int r = 0; r < LineNumber; ++r)
            fill.Add({}, false);
        std::string line;
        while (ReadRawLine(line))
            fill.Add(pool->Keep(line), line.back() == '\n');
    }
    fill.Finish(grid);
    // As reading line by line leaves it: every line counted plus the read that met the end.
    LineNumber = fill.Rows() + 1;
    CurrentLine.reset();
    if (Fields)
        Fields->Clear();
    if (PrevFields)
        PrevFields->Clear();
    grid.EndUpdate();
    return Status::Ok();
}

namespace {

// The (x, y) fields of a line when both are numbers, (0, 0) included.
bool FieldsNumbers(const TStringList* fields, int xIndex, int yIndex, double& x, double& y) {
    auto number = [fields](int index, double& value) {
        if (!fields || index < 0 || index >= fields->Count())
            return false;
        value = TextToDouble((*fields)[index], NullValue);
        return value != NullValue;
    };
    return number(xIndex, x) && number(yIndex, y);
}

// The (x, y) fields of a line when they make a position fix (see MyFile::PositionFix).
bool FieldsPosition(const TStringList* fields, int xIndex, int yIndex, double& x, double& y) {
    return FieldsNumbers(fields, xIndex, yIndex, x, y) && !(x == 0.0 && y == 0.0);
}

}  // namespace

bool MyFile::PositionFix(int xIndex, int yIndex, double& x, double& y) const {
    return IsOpen() && FieldsPosition(Fields.get(), xIndex, yIndex, x, y);
}

bool MyFile::PositionNumbers(int xIndex, int yIndex, double& x, double& y) const {
    return IsOpen() && FieldsNumbers(Fields.get(), xIndex, yIndex, x, y);
}

float MyFile::StepDistance(int xIndex, int yIndex) const {
    if (LineNumber <= 1 || !IsOpen())
        return 0.0f;
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    if (!FieldsPosition(PrevFields.get(), xIndex, yIndex, x0, y0) ||
        !PositionFix(xIndex, yIndex, x1, y1))
        return 0.0f;
    return static_cast<float>(std::hypot(x1 - x0, y1 - y0));
}
