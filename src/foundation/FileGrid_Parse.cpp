#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>

#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/Helpers.h"
#include "foundation/LasHeader.h"
#include "foundation/PrintfC.h"
#include "foundation/StringGridHelpers_Parallel.h"
#include "foundation/TEMHeader.h"
#include "foundation/Workers.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/core/UiServices.h"
#include "platform/core/Utf8.h"

namespace {

// What marks a name row as a comment line in files from scientific scripts ("# x, y, z").
constexpr std::string_view kNameRowMark = "# ";
// How many lines the TEM header search looks at.
constexpr int kTemHeaderSearchLines = 10;
// Lines shorter than this are no TEM records.
constexpr std::size_t kTemMinLineLength = 5;
// How long the note that a LAS file's later data sections were left out stays up.
constexpr std::uint32_t kLasNoticeMilliseconds = 5000;
// The columns a definition file may make in all, repeat counts expanded, so that a corrupt
// count cannot make millions of columns. Any definition may make this many (real arrays,
// spectra and layered models, stay far below it); beside a larger data file, as many as
// that file has bytes, since every value of a record takes one at the least; and never more
// than the ceiling, which still costs a few hundred megabytes of names.
constexpr std::int64_t kDefinitionColumnsAnyData = 100000;
constexpr std::int64_t kMaxDefinitionColumns = 1000000;

// The ~VERSION section's "WRAP. YES": a depth step runs over several lines.
bool IsWrappedLas(const TStringList& header) {
    return StartsWithIgnoreCase(LasHeaderValue(header, "WRAP"), "YES");
}

// A section that holds data: "~A..." (LAS 2.0, and LAS 3.0's log data) or a LAS 3.0
// "~Xxx_Data" section.
bool IsLasDataSection(std::string_view line) {
    if (IsLasSection(line, "~A"))
        return true;
    std::string_view name = LasSectionText(line).substr(1);
    name = name.substr(0, name.find_first_of(" \t|"));
    return EndsWithIgnoreCase(name, "DATA");
}

// Joins the data lines of a wrapped LAS file (from line 2, below the name and unit rows) so
// that each depth step is one line of `curves` values, and so one row. A blank line ends a
// step early, and a step the file leaves short stays short. `split` gives a line's values,
// and `joint` goes between joined lines.
template <typename Split>
void JoinWrappedRecords(TableLines& lines, std::size_t curves, char joint, Split&& split) {
    constexpr int kFirstDataLine = 2;
    std::vector<char> drop(static_cast<std::size_t>(lines.Count()), 0);
    std::vector<std::string> cells;
    auto valueCount = [&cells, &split](std::string_view line) {
        cells.clear();
        split(line, cells);
        return cells.size();
    };
    int k = kFirstDataLine;
    while (k < lines.Count()) {
        std::size_t have = valueCount(lines[k]);
        int next = k + 1;
        if (have > 0 && have < curves) {
            std::string step(lines[k]);
            for (; next < lines.Count() && have < curves; ++next) {
                const std::size_t more = valueCount(lines[next]);
                if (more == 0)
                    break;
                step.push_back(joint);
                step.append(lines[next]);
                have += more;
                drop[static_cast<std::size_t>(next)] = 1;
            }
            lines.SetString(k, step);
        }
        k = next;
    }
    lines.DeleteMarked(drop);
}

// The quoted cell that opens at line[at]: the text up to its closing quote, two quotes inside
// standing for one, or up to the end of the line. `at` moves past the closing quote.
std::string ReadQuotedCell(std::string_view line, std::size_t& at) {
    const std::size_t n = line.size();
    std::size_t i = at + 1;
    const std::size_t begin = i;
    bool doubled = false;
    while (i < n && !(line[i] == '"' && (i + 1 >= n || line[i + 1] != '"'))) {
        doubled = doubled || line[i] == '"';
        i += line[i] == '"' ? 2 : 1;
    }
    i = std::min(i, n);
    const std::string_view inside = line.substr(begin, i - begin);
    at = i < n ? i + 1 : n;
    return doubled ? UndoubleQuotes(inside, '"') : std::string(inside);
}

// The cells of a line split at a declared delimiter. Blanks around a value belong to no value,
// and a value may be quoted ("Sand, fine"): a quote that opens a cell after the delimiter and
// any blanks runs to its closing quote, two quotes inside standing for one, or to the end of
// the line. An empty or blank line gives no cells, a delimiter at the end a last empty one.
// `quoted`, when given, receives for each cell whether it opened with a quote.
void SplitDeclaredDelimited(std::string_view line, char delimiter, std::vector<std::string>& cells,
                            std::vector<char>* quoted = nullptr) {
    const auto isBlank = [delimiter](char c) { return c != delimiter && IsDelimitedBlank(c); };
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n && isBlank(line[i]))
        ++i;
    if (i == n)
        return;
    for (;;) {
        while (i < n && isBlank(line[i]))
            ++i;
        std::string cell;
        const bool opensQuoted = i < n && line[i] == '"';
        if (quoted)
            quoted->push_back(opensQuoted);
        if (opensQuoted)
            cell = ReadQuotedCell(line, i);
        // Text up to the delimiter (after a quoted part, whatever stands behind its quote).
        const std::size_t end = std::min(line.find(delimiter, i), n);
        cell.append(Trim(line.substr(i, end - i)));
        cells.push_back(std::move(cell));
        if (end == n)
            return;
        i = end + 1;
    }
}

// The cells of a line under the strict rule at a delimiter of several bytes (one character
// of UTF-8), exactly as the one-byte rule would take them: a cell that opens with a quote
// runs to its closing quote, two quotes standing for one; a delimiter at the end adds one
// more, empty, cell.
void SplitAtText(std::string_view line, std::string_view delimiter,
                 std::vector<std::string>& cells) {
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n) {
        if (line[i] == '"') {
            cells.push_back(ReadQuotedCell(line, i));
        } else {
            const std::size_t end = std::min(line.find(delimiter, i), n);
            cells.emplace_back(line.substr(i, end - i));
            i = end;
        }
        if (line.substr(i).starts_with(delimiter)) {
            i += delimiter.size();
            if (i == n)
                cells.emplace_back();
        }
    }
}

// What ends a definition's format and each of its attributes.
constexpr std::string_view kAttributeEnds = ":,;";

// One field of a definition line: "NAME:FORMAT:attributes", the format led by an optional
// repeat count ("30E15.6" is 30 columns of E15.6).
struct DefinitionField {
    std::string name;
    std::string format;
    std::int64_t count = 1;
    std::string nullText;  // empty when the field declares no null
};

// A repeat count's digits; a count too large for 64 bits is as good as endless.
std::int64_t RepeatCount(std::string_view digits) {
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 1;
    std::int64_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return std::numeric_limits<std::int64_t>::max();
    return result.ec == std::errc() && value > 0 ? value : 1;
}

// The field that follows a definition's record type. The record-type pseudo-field ("RT:A4;"
// at the start of a record) is no column, and "END DEFN" ends the definitions. Without a
// second ':' or a ',' the format runs to the end of the line: published files end many
// definitions at the format ("GRAV:F10.2"), and their fields need its width.
std::optional<DefinitionField> ReadDefinitionField(std::string_view rest) {
    rest.remove_prefix(RecordTypeFieldLength(rest));
    if (StartsWithIgnoreCase(Trim(rest), "END DEFN"))
        return std::nullopt;
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;  // a definition without a name
    DefinitionField field;
    // Published files often set blanks around the name and the format.
    field.name = std::string(Trim(rest.substr(0, colon)));
    // The format ends at the next ':' or at a ',' (our own save writes "Name:A4,NAME=Name")
    // or ';' (";END DEFN" after the last field), else at the end of the line.
    const std::string_view afterName = rest.substr(colon + 1);
    const std::size_t formatEnd = afterName.find_first_of(kAttributeEnds);
    field.format = std::string(Trim(afterName.substr(0, formatEnd)));
    if (formatEnd != std::string_view::npos)
        field.nullText =
            GdfDeclaredNull(afterName.substr(formatEnd + 1), afterName[formatEnd] == ':');
    if (!field.format.empty()) {
        const std::string cleaned = CleanNumberText(field.format, false);
        const std::size_t blank = cleaned.find(' ');
        if (cleaned.size() == field.format.size() && blank != std::string::npos) {
            field.count = RepeatCount(std::string_view(cleaned).substr(0, blank));
            field.format = field.format.substr(blank);
        }
    }
    return field;
}

// Lines of a table that one thread judges for the comma rule before another is worth its
// start.
constexpr std::size_t kCommaRuleLinesPerWorker = 65536;

// The cells of a line split at commas alone: its commas and one, unless a quote may hold
// some of them. A blank line makes no cells.
std::size_t CommaCells(std::string_view line) {
    if (line.empty())
        return 0;
    if (line.find('"') != std::string_view::npos)
        return TableRows::CountSplitCells(line, ',', true);
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
}

// Whether the default rule could split a line otherwise than its commas do: only blanks and
// control characters part cells beside them.
bool HoldsBlankOrControl(std::string_view line) {
    return std::any_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' ' && c != '\0'; });
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The text after a data record's type, "RT=DATA;" in any spacing; nothing for other lines.
std::optional<std::string_view> AfterDataRecordType(std::string_view line) {
    auto skipBlanks = [&line](std::size_t at) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        return at;
    };
    for (std::size_t at = FindIgnoreCase(line, "RT"); at != std::string_view::npos;
         at = FindIgnoreCase(line, "RT", at + 1)) {
        // "RT" ends a word: "PORT=DATA" is no record type.
        if (at > 0 && (IsAsciiLetter(line[at - 1]) || (line[at - 1] >= '0' && line[at - 1] <= '9')))
            continue;
        std::size_t k = skipBlanks(at + 2);
        if (k >= line.size() || line[k] != '=')
            continue;
        k = skipBlanks(k + 1);
        if (!StartsWithIgnoreCase(line.substr(k), "DATA"))
            continue;
        k = skipBlanks(k + 4);
        if (k < line.size() && line[k] == ';')
            return line.substr(k + 1);
    }
    return std::nullopt;
}

}  // namespace

std::string GdfDeclaredNull(std::string_view attributes, bool afterColon) {
    std::size_t at = 0;
    for (bool first = afterColon; at <= attributes.size(); first = false) {
        const std::size_t end =
            std::min(attributes.find_first_of(kAttributeEnds, at), attributes.size());
        const std::string_view part = Trim(attributes.substr(at, end - at));
        at = end + 1;
        std::string_view value;
        if (StartsWithIgnoreCase(part, "NULL")) {
            const std::string_view rest = Trim(part.substr(4));
            if (rest.starts_with('='))
                value = Trim(rest.substr(1));
        } else if (first) {
            value = part;
        }
        if (!value.empty() && !std::isnan(TextToDouble(value, kNoNumber)))
            return std::string(value);
    }
    return "";
}

std::size_t RecordTypeFieldLength(std::string_view text) {
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos)
        return 0;
    const std::string_view first = text.substr(0, semicolon);
    const std::size_t colon = first.find(':');
    if (colon == std::string_view::npos || !SameText(Trim(first.substr(0, colon)), "RT"))
        return 0;
    const std::string_view format = Trim(first.substr(colon + 1));
    return format.size() > 1 && UpperCaseChar(format[0]) == 'A' && IsIntegerText(format.substr(1))
               ? semicolon + 1
               : 0;
}

std::string GdfColumnName(const std::string& field, std::int64_t count, int k) {
    if (count >= 100)
        return PrintfC("%s_%03d", field.c_str(), k);
    if (count >= 10)
        return PrintfC("%s_%02d", field.c_str(), k);
    if (count >= 2)
        return PrintfC("%s_%d", field.c_str(), k);
    return field;
}

void FileGrid::Parse() {
    ClearRows();
    headerRow = 0;
    firstDataRow = 1;
    cellNull = kCellNull;
    rowCount = rawLines->Count();
    ResetStats();
    if (isLas) {
        ParseLas();
    } else {
        m_commaAlone = CommaAloneKeepsColumns();
        SplitRawLines();
        if (m_commaAlone)
            DropNameRowMark();
    }
    if (isDefinition)
        ParseDefinitions();
    if (SameText(extension, ".nam"))
        ParseNames();
    if (isTem)
        ParseTem();
}

void FileGrid::LineRule(int index, char& delimiter, bool& strict) const {
    delimiter = ',';
    strict = false;
    if (isLas && index >= kLasFirstDataRow) {
        const SplitRule rule =
            LasLineRule(index < rawLines->Count() ? (*rawLines)[index] : std::string_view());
        delimiter = rule.delimiter;
        strict = rule.strict;
        return;
    }
    // TEM tables, and a name row of our own making, are comma text.
    if (isLas || isTem || (index == 0 && m_namesInserted))
        return;
    if (tabDelimited) {
        delimiter = '\t';
        strict = true;
    } else if (strictComma) {
        strict = true;
    } else if (customDelimited && !customDelimiter.empty()) {
        delimiter = customDelimiter[0];
        strict = true;
    } else if (m_commaAlone) {
        strict = true;
    }
}

bool FileGrid::CommaAloneKeepsColumns() const {
    // TEM, LAS and definition files have rules of their own; a chosen delimiter is obeyed.
    if (isLas || isTem || isDefinition || tabDelimited || strictComma ||
        (customDelimited && !customDelimiter.empty()))
        return false;
    const TableLines& lines = *rawLines;
    const int n = lines.Count();
    // The names: a row taken from a definition (comma text of our own making), else the
    // first non-blank line from the label row on; the lines above it take no part.
    int first = m_namesInserted ? 0 : std::clamp(labelRow, 0, std::max(n - 1, 0));
    while (first < n && Trim(lines[first]).empty())
        ++first;
    if (first >= n)
        return false;
    const std::size_t names = CommaCells(lines[first]);
    if (names < 2)
        return false;
    // Every line is looked at, since a blank in a cell may come late in a file, but by its
    // commas alone; only lines as wide as the names are split the default way, until one
    // of them splits otherwise. A row of fewer cells (a short record) takes no part. Each
    // line is judged on its own, so blocks of lines are judged on several threads: on a
    // large table this look is a pass over all its text.
    const auto from = static_cast<std::size_t>(m_namesInserted ? first + 1 : first);
    const std::size_t count = static_cast<std::size_t>(n) - std::min<std::size_t>(from, n);
    std::atomic<bool> wider = false;
    std::atomic<bool> blanksPart = false;
    grid_parallel::ForEachBlock(
        count, WorkersFor(count, kCommaRuleLinesPerWorker),
        [&](std::size_t begin, std::size_t end) {
            for (std::size_t k = begin; k < end && !wider.load(std::memory_order_relaxed); ++k) {
                const std::string_view line = lines[static_cast<int>(from + k)];
                const std::size_t atCommas = CommaCells(line);
                if (atCommas > names) {
                    wider = true;
                    return;
                }
                if (atCommas == names && !blanksPart.load(std::memory_order_relaxed) &&
                    HoldsBlankOrControl(line) &&
                    TableRows::CountSplitCells(line, ',', false) != atCommas)
                    blanksPart = true;
            }
        });
    return !wider && blanksPart;
}

void FileGrid::DropNameRowMark() {
    if (m_namesInserted || rows.Count() == 0 || !rows.Cell(0, 0).starts_with(kNameRowMark))
        return;
    const std::string name(rows.Cell(0, 0).substr(kNameRowMark.size()));
    rows.SetCell(0, 0, name.substr(std::min(name.find_first_not_of(" \t"), name.size())));
}

SplitRule FileGrid::LasLineRule(std::string_view line) const {
    switch (m_lasDelimiter) {
        case LasDelimiter::Comma:
            return {',', true};
        case LasDelimiter::Tab:
            return {'\t', true};
        case LasDelimiter::Blank:
            return {' ', false};
        case LasDelimiter::Undeclared:
            break;
    }
    // Without a declaration the values are separated by blanks, so that a value written with
    // a decimal comma stays one cell; exports without a "DLM" line write comma text. A value
    // holds one decimal comma at most, between two digits, and then no decimal point, so a
    // comma of any other kind marks comma text. So do blank-parted values that all hold such
    // commas: that is a line of decimal commas. A line of one value with one such comma
    // ("1670,5") is comma text when the curves need more values than the line gives, except
    // in a wrapped log, whose lines hold a few values each (its depth line just one). Quoted
    // text is no value's digits.
    if (line.find(',') == std::string_view::npos)
        return {' ', false};
    bool commas = false;
    bool separating = false;
    int values = 0;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    ScanDelimited(line, ' ', '"', false, [&](std::size_t begin, std::size_t end, bool) {
        ++values;
        if (begin > 0 && line[begin - 1] == '"')
            return;
        const std::string_view value = line.substr(begin, end - begin);
        const std::size_t count =
            static_cast<std::size_t>(std::count(value.begin(), value.end(), ','));
        if (count == 0)
            return;
        commas = true;
        const std::size_t k = value.find(',');
        separating =
            separating || count > 1 || value.find('.') != std::string_view::npos ||
            !(k > 0 && k + 1 < value.size() && isDigit(value[k - 1]) && isDigit(value[k + 1]));
    });
    if (!commas)
        return {' ', false};
    if (separating || (values == 1 && !m_lasWrapped && values < m_lasCurves))
        return {',', false};
    return {' ', false};
}

void FileGrid::SplitLasLine(std::string_view line, std::vector<std::string>& cells) const {
    const SplitRule rule = LasLineRule(line);
    if (rule.strict)
        SplitDeclaredDelimited(line, rule.delimiter, cells);
    else
        SplitDelimited(line, rule.delimiter, '"', false, cells);
}

void FileGrid::SplitLasValues(std::string_view line, const SplitRule& rule,
                              std::vector<std::string>& cells) const {
    const std::size_t first = cells.size();
    std::vector<char> quoted;
    if (rule.strict) {
        SplitDeclaredDelimited(line, rule.delimiter, cells, &quoted);
    } else {
        ScanDelimited(line, rule.delimiter, '"', false,
                      [&](std::size_t begin, std::size_t end, bool doubled) {
                          const std::string_view text = line.substr(begin, end - begin);
                          cells.push_back(doubled ? UndoubleQuotes(text, '"') : std::string(text));
                          quoted.push_back(begin > 0 && line[begin - 1] == '"');
                      });
    }
    // Where commas part no values, an unquoted comma between digits is a decimal comma; a
    // quoted value is text, as written.
    if (rule.delimiter == ',')
        return;
    for (std::size_t k = 0; k < quoted.size(); ++k) {
        std::string& cell = cells[first + k];
        if (!quoted[k] && IsDecimalCommaNumber(cell))
            cell = DecimalPointText(cell);
    }
}

std::string_view FileGrid::MultiByteDelimiter(int index) const {
    char delimiter = ',';
    bool strict = false;
    LineRule(index, delimiter, strict);
    if (!customDelimited || customDelimiter.empty() || delimiter != customDelimiter[0])
        return {};
    // The first character, whole: a separator typed as "¦" or "§" is two bytes of UTF-8, and
    // its first byte alone would cut the characters that share it.
    const Utf8Decoded first = DecodeUtf8Character(customDelimiter);
    if (first.start != Utf8Start::Character || first.length == 1)
        return {};
    return std::string_view(customDelimiter).substr(0, first.length);
}

SplitRule FileGrid::DataSplitRule() const {
    SplitRule rule;
    // Line 1: a name row of our own making is comma text whatever the data lines use.
    LineRule(isLas ? kLasFirstDataRow : 1, rule.delimiter, rule.strict);
    return rule;
}

void FileGrid::SplitRawLines() {
    char delimiter = ',';
    bool strict = false;
    // Any line past a name row follows the delimiter settings.
    LineRule(1, delimiter, strict);
    const TableLines& lines = *rawLines;
    int count = lines.Count();
    // An empty last line stays a raw line but makes no row.
    if (count > 0 && lines[count - 1].empty())
        --count;
    rows.KeepAlive(rawLines->Pool());
    int first = 0;
    if (count > 0 && m_namesInserted) {
        columnCount = std::max(columnCount, rows.AddSplit(lines[0], ',', false));
        first = 1;
    }
    if (const std::string_view wide = MultiByteDelimiter(1); !wide.empty()) {
        std::vector<std::string> cells;
        for (int i = first; i < count; ++i) {
            cells.clear();
            SplitAtText(lines[i], wide, cells);
            rows.AddCells(cells, true);
            columnCount = std::max(columnCount, static_cast<int>(cells.size()));
        }
    } else if (const std::vector<int> widths = FieldWidths(); !widths.empty()) {
        // A record exactly as long as the definition's fields is cut by their widths, as the
        // format defines it: a text field may hold blanks or be empty, and a wide number may
        // touch its neighbour. Any other line splits by the delimiter rule.
        const std::size_t recordLength =
            std::accumulate(widths.begin(), widths.end(), std::size_t{0},
                            [](std::size_t sum, int width) { return sum + width; });
        std::vector<std::string_view> cells;
        int run = first;  // the first line of the run still to split by the rule
        const auto splitRun = [&](int end) {
            if (end > run)
                columnCount = std::max(
                    columnCount, rows.AddSplitLines(lines, run, end - run, delimiter, strict));
        };
        for (int i = first; i < count; ++i) {
            const std::string_view line = lines[i];
            if (line.size() != recordLength)
                continue;
            splitRun(i);
            run = i + 1;
            cells.clear();
            std::size_t at = 0;
            for (const int width : widths) {
                cells.push_back(Trim(line.substr(at, static_cast<std::size_t>(width))));
                at += static_cast<std::size_t>(width);
            }
            // Kept loose, so that a cell with blanks is quoted when the row is joined again.
            rows.AddPieces(line, cells, false);
            columnCount = std::max(columnCount, static_cast<int>(cells.size()));
        }
        splitRun(count);
    } else {
        columnCount = std::max(columnCount,
                               rows.AddSplitLines(lines, first, count - first, delimiter, strict));
    }
    rowCount = rows.Count();
}

namespace {

// A header line that names the null value sets it; others leave it.
void ReadLasNull(std::string_view line, float& null) {
    if (FindIgnoreCase(line, "NULL") != std::string_view::npos)
        null = TextToFloatDef(Trim(LasValueText(line)), null);
}

// The index of the first line from `from` that opens `section` (the count when none does),
// the null read from the lines passed.
int SkipToLasSection(const TableLines& lines, int from, std::string_view section, float& null) {
    const int n = lines.Count();
    int i = from;
    while (i < n && !IsLasSection(lines[i], section)) {
        ReadLasNull(lines[i], null);
        ++i;
    }
    return i;
}

// Why a file without a ~CURVE section cannot be read.
std::string NoCurveSectionReason(const TableLines& lines) {
    // NUL bytes are no LAS text; most likely UTF-16 written without its mark. LAS 3.0
    // names the curve section of its log data ~Log_Definition.
    const int n = lines.Count();
    bool hasNul = false;
    bool las3Curves = false;
    for (int k = 0; k < n && !hasNul; ++k) {
        hasNul = lines[k].find('\0') != std::string_view::npos;
        las3Curves = las3Curves || IsLasSection(lines[k], "~Log_Definition");
    }
    return hasNul       ? "its text holds NUL bytes, so it cannot be decoded "
                          "(UTF-16 without a byte-order mark?)."
           : las3Curves ? "its curve section is a LAS 3.0 ~Log_Definition "
                          "section, which is not read."
                        : "it has no ~CURVE section.";
}

// The curve lines of the section opened at line `section`.
std::size_t CountLasCurves(const TableLines& lines, int section) {
    std::size_t curves = 0;
    for (int k = section + 1; k < lines.Count() && !IsLasSectionLine(lines[k]); ++k)
        curves += IsLasCurveLine(lines[k]);
    return curves;
}

// The names and units of a LAS file's curves, in order.
struct LasCurveRows {
    std::vector<std::string> names;
    std::vector<std::string> units;
};

// The curves of the section opened at line `section`, the null read on the way; returns
// the index of the line that ends the section.
int ReadLasCurves(const TableLines& lines, int section, std::size_t curves, float& null,
                  LasCurveRows& rows) {
    rows.names.reserve(curves);
    rows.units.reserve(curves);
    const int n = lines.Count();
    int i = section + 1;
    for (; i < n && !IsLasSectionLine(lines[i]); ++i) {
        const std::string_view line = lines[i];
        ReadLasNull(line, null);
        if (!IsLasCurveLine(line))
            continue;
        rows.names.push_back(LasCurveName(line));
        rows.units.emplace_back(SplitLasCurveLine(line).unit);
    }
    return i;
}

// The data end at the next section. What follows (parameters, LAS 3.0's further
// definition and data sections) is no row of this table.
int LasDataEnd(const TableLines& lines, int dataSection) {
    int end = dataSection + 1;
    while (end < lines.Count() && !IsLasSectionLine(lines[end]))
        ++end;
    return end;
}

// Whether the data lines between the section at `dataSection` and `end` hold any value.
bool LasDataHoldsValues(const TableLines& lines, int dataSection, int end) {
    bool holdsValues = false;
    for (int k = dataSection + 1; k < end && !holdsValues; ++k)
        holdsValues = !Trim(lines[k]).empty() && !lines[k].starts_with('#');
    return holdsValues;
}

// Tells the user, when a data section follows line `end`, that it and those after it
// were left out.
void NoteLaterLasData(const TableLines& lines, int end, const std::string& path) {
    const int n = lines.Count();
    int laterData = end;
    while (laterData < n &&
           !(IsLasSectionLine(lines[laterData]) && IsLasDataSection(lines[laterData])))
        ++laterData;
    if (laterData < n)
        ShowTimedMessage("Only the first data section of \"" + path +
                             "\" was read; the data sections after it (from line " +
                             std::to_string(laterData + 1) + ", \"" +
                             std::string(Trim(lines[laterData])) + "\") were left out.",
                         "LAS File", kLasNoticeMilliseconds);
}

// A blank line holds no depth step (LAS allows none among its data), though logs
// often end with one: it makes no row.
void DropBlankLasLines(TableLines& lines) {
    std::vector<char> blank(static_cast<std::size_t>(lines.Count()), 0);
    for (int k = FileGrid::kLasFirstDataRow; k < lines.Count(); ++k)
        blank[static_cast<std::size_t>(k)] = Trim(lines[k]).empty();
    lines.DeleteMarked(blank);
}

}  // namespace

void FileGrid::ParseLas() {
    if (m_undecodable) {
        rowCount = 0;
        return;
    }
    if (headerLines->Count() == 0) {
        if (!MoveLasHeaderOut())
            return;
    } else {
        // The header moved out on the first parse; the table is its name and unit rows and
        // the data, split again the same way.
        cellNull = m_lasNull;
    }
    SplitLasRows();
    // The curves fix the column count, whatever the data rows hold.
    columnCount = rows.Count() > 0 ? rows.CellCount(0) : 0;
    rowCount = rawLines->Count();
    headerRow = 0;
    firstDataRow = kLasFirstDataRow;
    CalculateStats(-1);
}

bool FileGrid::MoveLasHeaderOut() {
    TableLines& lines = *rawLines;
    cellNull = kLasNull;
    const int n = lines.Count();
    // LAS 2.0 allows the section to be named by its first letter only.
    const int curveSection = SkipToLasSection(lines, 0, "~C", cellNull);
    if (curveSection == n) {
        rowCount = 0;
        Ui().ShowMessage("The LAS file \"" + filePath +
                         "\" cannot be read: " + NoCurveSectionReason(lines));
        return false;
    }
    // The curves make the columns: too many are refused before any name is kept, as any
    // table too wide is.
    const std::size_t curves = CountLasCurves(lines, curveSection);
    if (curves > kMaxColumns) {
        RefuseWidth(curves);
        rowCount = 0;
        return false;
    }
    LasCurveRows curveRows;
    const int curvesEnd = ReadLasCurves(lines, curveSection, curves, cellNull, curveRows);
    const int i = SkipToLasSection(lines, curvesEnd, "~A", cellNull);
    if (i == n) {
        rowCount = 0;
        Ui().ShowMessage("The LAS file \"" + filePath +
                         "\" cannot be read: it has no ~A (data) section.");
        return false;
    }
    const int end = LasDataEnd(lines, i);
    // Values without curves to name them: which curve each belongs to is not known (real
    // logs put a stray section heading above their curve lines), so none is guessed.
    if (curveRows.names.empty() && LasDataHoldsValues(lines, i, end)) {
        rowCount = 0;
        Ui().ShowMessage("The LAS file \"" + filePath +
                         "\" cannot be read: its ~CURVE section defines no curve, while its "
                         "data section holds values.");
        return false;
    }
    NoteLaterLasData(lines, end, filePath);
    for (int k = end; k < n; ++k)
        lasLaterLines->Add(std::string(lines[k]));
    lines.DeleteRange(end, n - end);

    // Quoted where they hold a comma, a quote or a blank, so that each is one cell again.
    const std::string namesText = JoinDelimited(curveRows.names, ',', '"', false);
    for (int k = 0; k <= i; ++k)
        headerLines->Add(std::string(lines[k]));
    lines.DeleteRange(0, i + 1);
    // The data's comment lines go before the name row goes in: a first curve named "#..."
    // would take the name row with them, and every row below would move up one.
    lines.RemoveIf([](std::string_view line) { return line.starts_with('#'); });
    lines.Insert(0, namesText);
    lines.Insert(1, JoinDelimited(curveRows.units, ',', '"', false));
    ReadLasLayout(curveRows.names.size());
    DropBlankLasLines(lines);
    m_lasNull = cellNull;
    return true;
}

void FileGrid::ReadLasLayout(std::size_t curves) {
    m_lasDelimiter = DeclaredLasDelimiter(*headerLines);
    m_lasCurves = static_cast<int>(curves);
    m_lasWrapped = IsWrappedLas(*headerLines);
    if (m_lasWrapped) {
        const char joint = m_lasDelimiter == LasDelimiter::Comma ? ','
                           : m_lasDelimiter == LasDelimiter::Tab ? '\t'
                                                                 : ' ';
        JoinWrappedRecords(*rawLines, curves, joint,
                           [this](std::string_view line, std::vector<std::string>& cells) {
                               SplitLasLine(line, cells);
                           });
    }
}

void FileGrid::SplitLasRows() {
    const TableLines& lines = *rawLines;
    rows.Reserve(static_cast<std::size_t>(lines.Count()), 0);
    rows.KeepAlive(lines.Pool());
    std::vector<std::string> cells;
    for (int k = 0; k < lines.Count(); ++k) {
        if (k < kLasFirstDataRow) {
            const int count = rows.AddSplit(lines[k], ',', false);
            // Columns a tool added to the name row count as curves from now on.
            if (k == 0)
                m_lasCurves = count;
            continue;
        }
        const SplitRule rule = LasLineRule(lines[k]);
        // Only a line that may hold decimal commas needs its cells made on their own.
        if (!rule.strict &&
            (rule.delimiter == ',' || lines[k].find(',') == std::string_view::npos)) {
            rows.AddSplit(lines[k], rule.delimiter, false);
            continue;
        }
        cells.clear();
        SplitLasValues(lines[k], rule, cells);
        rows.AddCells(cells, rule.strict);
    }
}

void FileGrid::ParseDefinitions() {
    // A parse rebuilds the definitions, so a second parse does not repeat them.
    columnNames->Clear();
    columnFormats->Clear();
    const TableLines& lines = *rawLines;
    std::vector<DefinitionField> fields;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::size_t marker = lines[i].find("RT=;");
        if (marker == std::string_view::npos)
            continue;
        if (auto field = ReadDefinitionField(lines[i].substr(marker + 4)))
            fields.push_back(std::move(*field));
    }
    // Files that give their data records a type ("RT=DATA") name no "RT=;" record; their
    // data records name the columns then. Comment records never do.
    if (fields.empty()) {
        for (int i = 0; i < lines.Count(); ++i) {
            if (const auto rest = AfterDataRecordType(lines[i])) {
                if (auto field = ReadDefinitionField(*rest))
                    fields.push_back(std::move(*field));
            }
        }
    }

    const std::string dataPath = FindSibling(folder + baseName + ".dat");
    const std::int64_t dataBytes = dataPath.empty() ? 0 : FileSize64(dataPath);
    const std::int64_t allowed =
        std::min(kMaxDefinitionColumns, std::max(kDefinitionColumnsAnyData, dataBytes));
    std::int64_t total = 0;
    for (const DefinitionField& field : fields) {
        total = field.count > allowed - total ? allowed + 1 : total + field.count;
        if (total > allowed) {
            const bool dataBound = allowed == dataBytes && allowed > kDefinitionColumnsAnyData;
            Ui().ShowMessage("The definition file \"" + filePath +
                             "\" cannot be used: its definitions make more columns than " +
                             (dataBound
                                  ? "its data file \"" + dataPath + "\" can hold (" +
                                        std::to_string(dataBytes) + " bytes)."
                                  : "the " + std::to_string(allowed) + " a definition may make."));
            return;
        }
    }

    for (const DefinitionField& field : fields) {
        const int count = static_cast<int>(field.count);
        for (int k = 1; k <= count; ++k) {
            const std::string columnName = GdfColumnName(field.name, count, k);
            auto type = std::make_unique<FieldType>();
            type->SetName(columnName);
            type->SetFormat(field.format);
            type->nullText = field.nullText;
            columnNames->Add(columnName);
            columnFormats->AddObject(field.format, std::move(type));
        }
    }
}

void FileGrid::ParseNames() {
    const TableLines& lines = *rawLines;
    for (int i = 0; i < lines.Count(); ++i)
        columnNames->Add(std::string(lines[i]));
}

void FileGrid::ParseTem() {
    TableLines& lines = *rawLines;
    lines.RemoveIf([](std::string_view line) {
        return line.starts_with('/') || line.size() < kTemMinLineLength;
    });
    ClearRows();
    headerRow = 0;
    firstDataRow = 1;
    rows.KeepAlive(lines.Pool());
    const int searchLines = std::min(kTemHeaderSearchLines, lines.Count());
    for (int i = 0; i < searchLines; ++i)
        columnCount = std::max(columnCount, rows.AddSplit(lines[i], ',', false));
    rowCount = rows.Count();

    isTem = tem->Parse(*this);

    lines.DeleteRange(0, std::max<int>(headerRow, 0));
    headerRow = 0;
    ClearRows();
    rows.KeepAlive(lines.Pool());
    rows.Reserve(static_cast<std::size_t>(lines.Count()), 0);
    for (int i = 0; i < lines.Count(); ++i)
        columnCount = std::max(columnCount, rows.AddSplit(lines[i], ',', false));
    firstDataRow = 1;
    rowCount = lines.Count();
    // The component ranges are taken over the final rows, not the few header-search rows.
    if (isTem)
        tem->RefreshComponents(*this);
}
