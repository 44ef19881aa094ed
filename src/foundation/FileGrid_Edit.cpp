#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>

#include "foundation/AFile.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/PrintfC.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"
#include "platform/core/UiServices.h"

namespace {

constexpr int kStatsGridRows = StatsCalculator::StatNumbers + 1;  // the name row, the statistics
// Defaults of a MapInfo type made from an ASEG-GDF format without the numbers.
constexpr int kDefaultStringWidth = 20;
constexpr int kDefaultDecimalWidth = 10;
constexpr int kDefaultDecimals = 4;

std::string IntOr(std::string_view text, int defaultValue) {
    return std::to_string(IsIntegerText(text) ? TextToIntDef(text, defaultValue) : defaultValue);
}

}  // namespace

void FileGrid::SetCell(int column, int row, const std::string& text) {
    if (!IsRow(row))
        return;
    rows.SetCell(row, column, text);
}

void FileGrid::PutCell(int column, int row, const std::string& text) {
    PutCells(column, row, {text});
}

void FileGrid::PutCells(int firstColumn, int row, std::initializer_list<std::string_view> texts) {
    PutCells(firstColumn, row, std::vector<std::string_view>(texts));
}

void FileGrid::PutCells(int firstColumn, int row, const std::vector<std::string_view>& texts) {
    if (!IsRow(row) || row >= rows.Count())
        return;
    const bool hasLine = row < rawLines->Count();
    char delimiter = ',';
    bool strict = false;
    std::string_view wideDelimiter;
    std::string line;
    bool appended = false;
    int column = firstColumn;
    for (const std::string_view text : texts) {
        const int cells = rows.CellCount(row);
        if (column >= 0 && column < cells) {
            rows.SetCell(row, column, text);
        } else if (column == cells) {
            rows.AppendCell(row, text);
            if (hasLine) {
                // The raw line must split back into the row it holds, or the next parse
                // (which the column joins run right after adding cells) shifts or merges
                // columns: the line's own delimiter, and quotes where its rule needs them.
                if (!appended) {
                    LineRule(row, delimiter, strict);
                    wideDelimiter = MultiByteDelimiter(row);
                    line = (*rawLines)[row];
                    appended = true;
                }
                if (cells > 0) {
                    if (wideDelimiter.empty())
                        line.push_back(delimiter);
                    else
                        line.append(wideDelimiter);
                    if (NeedsQuoting(text, delimiter, '"', strict))
                        AppendQuoted(line, text, '"');
                    else
                        line.append(text);
                } else {
                    line.append(JoinDelimited({std::string(text)}, delimiter, '"', strict));
                }
            }
        } else {
            break;  // past the row's end: this cell and every later one are left out
        }
        ++column;
    }
    // One rewrite of the raw line for all the cells of the call.
    if (appended)
        rawLines->SetString(row, line);
}

Status FileGrid::FixedWidthRecord(int row, const std::vector<int>& widths,
                                  std::string& line) const {
    line.clear();
    if (widths.empty() || !IsRow(row) || row >= rows.Count())
        return Status::Fail("The table has no fixed-width records.");
    const int cells = rows.CellCount(row);
    if (cells > static_cast<int>(widths.size()))
        return Status::Fail("Column " + GetCell(static_cast<int>(widths.size()), headerRow) +
                            " has no field in the table's definition: nothing was written.");
    const TStringList& formats = *columnFormats;
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
        const std::string_view text = c < cells ? Trim(rows.Cell(row, c)) : std::string_view();
        const int width = widths[static_cast<std::size_t>(c)];
        // The blank before each value parts it from the field before, as a GDF save writes it,
        // so that readers that split the record at blanks find the same cells; a value that
        // fills its whole field, as the file read may hold it, is read by the widths.
        if (static_cast<int>(text.size()) > width ||
            text.find_first_of("\r\n") != std::string_view::npos)
            return Status::Fail("Value " + std::string(text) + " of column " +
                                GetCell(c, headerRow) + " does not fit format " + formats[c] +
                                ": nothing was written.");
        const auto pad = static_cast<std::size_t>(width) - text.size();
        const bool textField =
            !formats[c].empty() && (formats[c][0] == 'A' || formats[c][0] == 'a');
        if (textField && pad > 0) {
            line.push_back(' ');
            line.append(text);
            line.append(pad - 1, ' ');
        } else if (textField) {
            line.append(text);
        } else {
            line.append(pad, ' ');
            line.append(text);
        }
    }
    return Status::Ok();
}

Status FileGrid::LinesFitFieldWidths() const {
    const std::vector<int> widths = FieldWidths();
    if (widths.empty())
        return Status::Ok();
    const std::size_t recordLength = std::accumulate(widths.begin(), widths.end(), std::size_t{0});
    std::string record;
    const int last = std::min({rowCount, rows.Count(), rawLines->Count()});
    for (int r = std::max<int>(firstDataRow, 0); r < last; ++r) {
        if ((*rawLines)[r].size() == recordLength)
            continue;
        if (Status fits = FixedWidthRecord(r, widths, record); !fits)
            return fits;
    }
    return Status::Ok();
}

Status FileGrid::RewriteLine(int row) {
    if (!IsRow(row) || row >= rows.Count() || row >= rawLines->Count())
        return Status::Ok();
    Status status = Status::Ok();
    if (const std::vector<int> widths =
            hasDefinition && row >= firstDataRow ? FieldWidths() : std::vector<int>();
        !widths.empty()) {
        std::string record;
        status = FixedWidthRecord(row, widths, record);
        if (status) {
            rawLines->SetString(row, record);
            return status;
        }
    }
    char delimiter = ',';
    bool strict = false;
    LineRule(row, delimiter, strict);
    const std::string_view wideDelimiter = MultiByteDelimiter(row);
    // The loose rule parts cells at blanks and tabs as at commas: a line of several cells and
    // no comma keeps the separator it had (a line of one cell takes the comma), so an edited record
    // reads as its neighbours do to any reader of the file (a blank-separated header parsed word by
    // word, say).
    if (!strict && delimiter == ',' && wideDelimiter.empty() && !isLas && !isTem) {
        const std::string_view old = (*rawLines)[row];
        if (old.find(',') == std::string_view::npos &&
            TableRows::CountSplitCells(old, ',', false) > 1)
            delimiter = old.find('\t') != std::string_view::npos ? '\t' : ' ';
    }
    std::string line;
    for (int c = 0; c < rows.CellCount(row); ++c) {
        if (c > 0 && wideDelimiter.empty())
            line.push_back(delimiter);
        else if (c > 0)
            line.append(wideDelimiter);
        const std::string_view text = rows.Cell(row, c);
        // A line break ends the record unless quoted; the loose rule parts at a comma whatever
        // separator the line keeps, and takes a run of blanks or tabs for one, so an empty cell
        // between them goes in quotes.
        if (NeedsQuoting(text, delimiter, '"', strict) ||
            text.find_first_of(strict ? "\r\n" : ",\r\n") != std::string_view::npos ||
            (!strict && delimiter != ',' && text.empty()))
            AppendQuoted(line, text, '"');
        else
            line.append(text);
    }
    rawLines->SetString(row, line);
    return status;
}

void FileGrid::DeleteRow(int row) {
    if (!IsRow(row))
        return;
    if (row == 0)
        m_namesInserted = false;
    rawLines->Delete(row);
    rows.Delete(row);
    --rowCount;
}

bool FileGrid::RemoveSequentialDuplicates(int keyColumn, int secondColumn) {
    if (!IsColumn(keyColumn) || !IsColumn(secondColumn))
        return false;
    std::string previousKey = GetCell(keyColumn, firstDataRow);
    std::string previousSecond = GetCell(secondColumn, firstDataRow);
    // Marked first and removed in one pass; the comparisons see the rows as they would
    // stand after each single deletion, since a deleted row only updates the second value.
    std::vector<char> drop(static_cast<std::size_t>(rowCount), 0);
    for (int r = std::max<int>(firstDataRow, 0) + 1; r < rowCount; ++r) {
        std::string key = GetCell(keyColumn, r);
        std::string second = GetCell(secondColumn, r);
        if (!SameText(key, previousKey)) {
            previousKey = std::move(key);
        } else if (SameText(second, previousSecond)) {
            drop[r] = 1;
        }
        previousSecond = std::move(second);
    }
    const auto dropped = static_cast<int>(std::count(drop.begin(), drop.end(), 1));
    if (dropped > 0) {
        rows.DeleteMarked(drop);
        drop.resize(static_cast<std::size_t>(rawLines->Count()), 0);
        rawLines->DeleteMarked(drop);
        rowCount -= dropped;
    }
    return true;
}

bool FileGrid::ReplaceText(const std::string& oldText, const std::string& newText) {
    std::string joined = rawLines->Text();
    const std::size_t replaced = ReplaceAllIgnoreCase(joined, oldText, newText);
    rawLines->SetText(joined);
    Parse();
    return replaced > 0;
}

bool FileGrid::WriteLines(const std::string& path, const std::string& text, NameOrigin origin) {
    std::string error;
    if (WriteWholeFileAtomic(path, text, error, origin))
        return true;
    Ui().ShowMessage(error);
    return false;
}

bool FileGrid::SaveAsCsv(const std::string& path, const std::string& filter, bool dropNullRows,
                         NameOrigin origin) {
    std::vector<int> columns;
    if (!filter.empty()) {
        // The filter is a text that names the wanted columns in any layout.
        for (int c = 0; c < columnCount; ++c) {
            const std::string header = GetCell(c, headerRow);
            if (!header.empty() && filter.find(header) != std::string::npos)
                columns.push_back(c);
        }
    }
    std::string out;
    std::vector<std::string> cells;
    for (int r = 0; r < rowCount && r < rows.Count(); ++r) {
        cells.clear();
        if (filter.empty()) {
            cells = rows[r].Cells();
        } else {
            bool hasNull = false;
            for (int c : columns) {
                cells.push_back(GetCell(c, r));
                hasNull = hasNull || (dropNullRows && IsNull(c, r));
            }
            if (hasNull && r != headerRow)
                continue;
        }
        // Quoted by the loose rule, so that cells with blanks read back as one cell.
        const std::string line = JoinDelimited(cells, ',', '"', false);
        // An empty line reads back as no row at all: a table's row without text keeps its
        // place as one empty quoted cell (a filter choosing no columns writes empty lines).
        out += line.empty() && filter.empty() ? std::string("\"\"") : line;
        out += kCrLf;
    }
    if (path.empty())
        return WriteLines(filePath + ".csv", out, NameOrigin::Program);
    return WriteLines(path, out, origin);
}

bool FileGrid::SaveLines(const std::string& path, NameOrigin origin) {
    return WriteLines(path, rawLines->Text(), origin);
}

namespace {

constexpr int kNoInteger = static_cast<int>(NullValue);
// Decimals the fast fixed-point path prints as printf does; more go through printf itself.
constexpr int kMaxFastDecimals = 60;
// Integers below 2^53 are exact in a double (its 53-bit significand); from there on, a value
// written from the double may differ from the digits of the cell.
constexpr std::string_view kExactDoubleLimit = "9007199254740992";
// More digits than the largest double's integer (309) has.
constexpr long kMaxIntegerDigits = 400;

// How a column's cells are written as GDF data, fixed by its statistics: the column's printf
// format ("%<w>d", "%<w>.<d>f", "%<w>.<d>E" or " %-<w>s") and its null, with the null read as
// a number once for the whole save.
struct GdfColumnFormat {
    std::string format;
    std::string code;  // the .dfn format, for messages
    std::string nullText;
    int kind = 0;
    bool exponent = false;
    int fieldWidth = 0;  // the characters of one cell
    int decimals = 0;
    double nullDouble = 0;
    std::optional<double> declaredNull;  // the null the column's definition declares
    // A value may fill the whole field, as in the data a definition was read with: fields
    // are cut at their widths. Fields of the program's own sizing keep a parting blank.
    bool fullWidth = false;
};

GdfColumnFormat GdfFormatOf(const FileGrid& table, int columnIndex, StatsCalculator& calculator) {
    GdfColumnFormat column;
    column.format = calculator.PrintfFormat();
    column.code = calculator.FormatCode();
    column.nullText = calculator.NullText();
    column.kind = calculator.GetKind();
    column.declaredNull = table.DeclaredNull(columnIndex);
    column.exponent = calculator.ExponentFormat();
    column.fieldWidth = calculator.FieldWidth();
    column.decimals = calculator.GetDecimals();
    column.nullDouble = TextToDouble(column.nullText, kNoNumber);
    return column;
}

// The writing of a column in a field its definition gives ("I5", "F10.3", "E15.6", "A8"),
// the field's null written for a cell without a value (blanks where it declares none);
// nullopt for a format this writer has no rule for.
std::optional<GdfColumnFormat> GdfFormatOfField(const FileGrid::GdfField& field) {
    const std::string_view code = Trim(field.format);
    if (code.size() < 2)
        return std::nullopt;
    const std::string_view size = code.substr(1);
    const std::size_t dot = size.find('.');
    const std::string_view digits = size.substr(0, dot);
    int width = 0;
    int decimals = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), width).ptr !=
            digits.data() + digits.size() ||
        width < 1)
        return std::nullopt;
    if (dot != std::string_view::npos) {
        const std::string_view after = size.substr(dot + 1);
        if (std::from_chars(after.data(), after.data() + after.size(), decimals).ptr !=
                after.data() + after.size() ||
            decimals < 0 || decimals >= width)
            return std::nullopt;
    }
    GdfColumnFormat column;
    column.code = std::string(code);
    column.fieldWidth = width;
    column.decimals = decimals;
    const std::string w = std::to_string(width);
    const std::string d = std::to_string(decimals);
    switch (UpperCaseChar(code[0])) {
        case 'I':
            column.kind = 0;
            column.format = "%" + w + "d";
            break;
        case 'F':
            column.kind = 1;
            column.format = "%" + w + "." + d + "f";
            break;
        case 'E':
            column.kind = 1;
            column.exponent = true;
            column.format = "%" + w + "." + d + "E";
            break;
        case 'A':
            column.kind = 2;
            column.format = " %-" + std::to_string(width - 1) + "s";
            break;
        default:
            return std::nullopt;
    }
    if (column.kind != 2)
        column.nullText = std::string(Trim(field.nullText));
    column.nullDouble = TextToDouble(column.nullText, kNoNumber);
    if (!std::isnan(column.nullDouble))
        column.declaredNull = column.nullDouble;
    column.fullWidth = true;
    return column;
}

// The statistics a column is written by. A column of numbers whose texts carry leading zeros
// (sample identifiers "007", dates "01082007") goes out as text: a number field would drop
// the zeros.
StatsCalculator GdfColumnStats(const FileGrid& table, int column) {
    StatsCalculator stats = *table.stats[static_cast<std::size_t>(column)];
    if (stats.TextColumn())
        return stats;
    const int last = std::min(table.rowCount, table.rows.Count());
    for (int r = std::max<int>(table.firstDataRow, 0); r < last; ++r) {
        if (HasLeadingZero(Trim(table.rows.Cell(r, column)))) {
            stats.WriteAsText();
            break;
        }
    }
    return stats;
}

// A cell the table holds no value in: empty, the table's or the column's null in any written
// form, or "NaN" as numeric programs write a missing value.
bool GdfNullCell(const FileGrid& table, const GdfColumnFormat& column, std::string_view cell) {
    const std::string_view text = Trim(cell);
    return text.empty() || table.IsNullText(text, column.declaredNull);
}

// The digits of the integer a number text stands for exactly, without sign or leading
// zeros ("1.2345678901234567E+16" and "12345678901234567.0" both give "12345678901234567");
// empty when the text stands for no integer.
std::string IntegerDigits(std::string_view text) {
    if (text.starts_with('-') || text.starts_with('+'))
        text.remove_prefix(1);
    const std::size_t e = text.find_first_of("Ee");
    int exponent = 0;
    if (e != std::string_view::npos) {
        const bool plus = e + 1 < text.size() && text[e + 1] == '+';
        const std::string_view power = text.substr(e + 1 + (plus ? 1 : 0));
        if (std::from_chars(power.data(), power.data() + power.size(), exponent).ec != std::errc())
            return "";
        text = text.substr(0, e);
    }
    const std::size_t dot = text.find('.');
    std::string digits(text.substr(0, dot));
    if (dot != std::string_view::npos)
        digits.append(text.substr(dot + 1));
    // The point stands after `whole` digits once the exponent has moved it.
    const long whole = static_cast<long>(std::min(dot, text.size())) + exponent;
    if (whole < 0 || whole > kMaxIntegerDigits)
        return "";
    if (static_cast<std::size_t>(whole) < digits.size()) {
        if (digits.find_first_not_of('0', static_cast<std::size_t>(whole)) != std::string::npos)
            return "";
        digits.resize(static_cast<std::size_t>(whole));
    } else {
        digits.append(static_cast<std::size_t>(whole) - digits.size(), '0');
    }
    const std::size_t significant = digits.find_first_not_of('0');
    return significant == std::string::npos ? "0" : digits.substr(significant);
}

// An integer text beyond the integers a double holds exactly, in any form a number column
// takes ("9007199254740993", "+12345678901234567", "12345678901234567.0"): printed from the
// double, its last digits would be the double's rounding.
bool IsLongInteger(std::string_view text) {
    const std::string digits = IntegerDigits(Trim(text));
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return digits.size() > kExactDoubleLimit.size() ||
           (digits.size() == kExactDoubleLimit.size() && digits >= kExactDoubleLimit);
}

// A long integer as a number field writes it: its sign and digits as the cell has them, then
// the column's decimals as zeros.
std::string LongIntegerText(std::string_view text, int decimals) {
    text = Trim(text);
    std::string exact = (text.starts_with('-') ? "-" : "") + IntegerDigits(text);
    if (decimals > 0)
        exact += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return exact;
}

// A cell of a plain decimal (a sign, digits, a point and at most `decimals` of them, no
// exponent) as a field of `decimals` decimals writes it: its own digits, zeros after them,
// a '+' dropped. Printed from the double, the 17th digit of 8034.7167069868723 came out as
// 9: the same double, not the same text. Empty for any other text.
std::string ExactDecimalText(std::string_view text, int decimals) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const std::size_t digitsFrom = !text.empty() && text.front() == '-' ? 1 : 0;
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(
        digitsFrom, point == std::string_view::npos ? std::string_view::npos : point - digitsFrom);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto allDigits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if ((whole.empty() && fraction.empty()) || !allDigits(whole) || !allDigits(fraction) ||
        fraction.size() > static_cast<std::size_t>(decimals) ||
        (decimals == 0 && point != std::string_view::npos))
        return {};
    std::string exact(text);
    if (decimals > 0 && point == std::string_view::npos)
        exact.push_back('.');
    exact.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return exact;
}

void AppendPadded(std::string& out, std::string_view text, int width, bool left) {
    const std::size_t pad = text.size() < static_cast<std::size_t>(width)
                                ? static_cast<std::size_t>(width) - text.size()
                                : 0;
    if (!left)
        out.append(pad, ' ');
    out.append(text);
    if (left)
        out.append(pad, ' ');
}

// Appends the cell as the column's printf format writes it, without going through printf
// where that is slow: a save formats every cell of the table. A cell without a value
// (`null`) goes out as the column's null, an empty field in a text column. False when the
// field is wider than its width less the parting blank, or the cell is no value of its
// column's kind (a text in a number column, a decimal in an integer one).
bool AppendGdfCell(std::string& out, const GdfColumnFormat& column, std::string_view cell,
                   bool null) {
    const std::size_t start = out.size();
    const auto fits = [&] {
        return out.size() - start == static_cast<std::size_t>(column.fieldWidth) &&
               (column.fullWidth || out[start] == ' ');
    };
    switch (column.kind) {
        case 0: {
            // An integer goes out as its own digits, however many: beyond 32 bits it was
            // taken for no integer, and a kept I20 field became a decimal one.
            const std::string exact = null ? std::string() : ExactDecimalText(Trim(cell), 0);
            AppendPadded(out, null || exact.empty() ? std::string_view(column.nullText) : exact,
                         column.fieldWidth, false);
            return fits() && (null || !exact.empty());
        }
        case 1: {
            // The null goes out as its own text, which the field was sized for: printed from
            // the double, -99999.9999999999999 rounds to -100000.0000000000000, a digit wider.
            if (null) {
                AppendPadded(out, column.nullText, column.fieldWidth, false);
                return fits();
            }
            const std::string_view text = Trim(cell);
            const double value = TextToDouble(text, kNoNumber);
            if (std::isnan(value)) {
                AppendPadded(out, column.nullText, column.fieldWidth, false);
                return false;
            }
            if (const std::string exact =
                    column.exponent ? std::string() : ExactDecimalText(text, column.decimals);
                !exact.empty()) {
                AppendPadded(out, exact, column.fieldWidth, false);
            } else if (!column.exponent && IsLongInteger(text)) {
                AppendPadded(out, LongIntegerText(text, column.decimals), column.fieldWidth, false);
            } else if (!column.exponent && column.decimals <= kMaxFastDecimals) {
                AppendFixedText(out, value, column.fieldWidth, column.decimals);
            } else {
                out += PrintfC(column.format.c_str(), value);
            }
            return fits();
        }
        default: {
            // %s stops at a NUL; the blanks around a text are no part of it.
            const std::string_view text =
                null ? std::string_view() : Trim(cell.substr(0, cell.find('\0')));
            if (!column.fullWidth || text.size() < static_cast<std::size_t>(column.fieldWidth))
                out.push_back(' ');
            AppendPadded(out, text, column.fieldWidth - static_cast<int>(out.size() - start), true);
            return fits() && text.find_first_of("\r\n") == std::string_view::npos;
        }
    }
}

// True when the written field, read back as the table's reader takes it (cut at its width,
// trimmed), gives the cell again: a null for a cell without a value, the same text in a text
// column, the same number (every digit of a long integer) in a number column.
bool ReadsBackAsCell(std::string_view field, const GdfColumnFormat& column, std::string_view cell,
                     bool null) {
    const std::string_view back = Trim(field);
    const double number = TextToDouble(back, kNoNumber);
    const bool backNull = back.empty() || IsTableNullText(back, FileGrid::kCellNull) ||
                          (column.kind != 2 && number == column.nullDouble);
    if (null || backNull)
        return null && backNull;
    const std::string_view text = Trim(cell);
    if (column.kind == 2)
        return back == text;
    if (number != TextToDouble(text, kNoNumber))
        return false;
    return !IsLongInteger(text) || IntegerDigits(back) == IntegerDigits(text);
}

}  // namespace

std::string FileGrid::GetFormattedCell(int column, int row) {
    CalculateStats(-1);
    if (!IsColumn(column) || column >= static_cast<int>(stats.size()))
        return "";
    std::string text;
    StatsCalculator written = GdfColumnStats(*this, column);
    const std::string cell = GetCell(column, row);
    const GdfColumnFormat format = GdfFormatOf(*this, column, written);
    AppendGdfCell(text, format, cell, GdfNullCell(*this, format, cell));
    return text;
}

Status FileGrid::GdfData(std::string& out) {
    return GdfData(out, {});
}

bool FileGrid::GdfFieldHolds(int column, const GdfField& field) {
    const std::optional<GdfColumnFormat> format = GdfFormatOfField(field);
    if (!format || !IsColumn(column))
        return false;
    std::string written;
    const int stored = rows.Count();
    for (int r = std::max<int>(firstDataRow, 0); r < rowCount; ++r) {
        const std::string_view cell = r < stored ? rows.Cell(r, column) : std::string_view();
        const bool null = GdfNullCell(*this, *format, cell);
        written.clear();
        if (!AppendGdfCell(written, *format, cell, null) ||
            !ReadsBackAsCell(written, *format, cell, null))
            return false;
    }
    return true;
}

std::string FileGrid::GdfWidenedFormat(int column, const std::string& nullText) {
    CalculateStats(-1);
    if (!IsColumn(column) || column >= static_cast<int>(stats.size()))
        return "";
    StatsCalculator written = GdfColumnStats(*this, column);
    const std::string code = written.FormatCode();
    const std::optional<GdfColumnFormat> format = GdfFormatOfField({code, nullText});
    // One blank parts the null from the field before it.
    const int needed = static_cast<int>(Trim(nullText).size()) + 1;
    if (!format || format->kind == 2 || format->fieldWidth >= needed)
        return code;
    return code.substr(0, 1) + std::to_string(needed) +
           (code.find('.') == std::string::npos ? "" : "." + std::to_string(format->decimals));
}

Status FileGrid::GdfData(std::string& out, const std::vector<GdfField>& fields) {
    // The statistics and each column's format are worked out once for the whole save: a
    // wide table has as many columns as cells in a row, so doing it per cell is quadratic.
    CalculateStats(-1);
    const int formatted = std::min(columnCount, static_cast<int>(stats.size()));
    std::vector<GdfColumnFormat> formats;
    formats.reserve(static_cast<std::size_t>(std::max(formatted, 0)));
    for (int c = 0; c < formatted; ++c) {
        const auto k = static_cast<std::size_t>(c);
        if (k < fields.size() && !fields[k].format.empty()) {
            if (std::optional<GdfColumnFormat> given = GdfFormatOfField(fields[k])) {
                formats.push_back(std::move(*given));
                continue;
            }
        }
        StatsCalculator written = GdfColumnStats(*this, c);
        formats.push_back(GdfFormatOf(*this, c, written));
    }
    // From the first data row, so a LAS table's unit row is not written as a record.
    const int first = std::max<int>(firstDataRow, 0);
    std::size_t recordSize = kCrLf.size();
    for (const GdfColumnFormat& column : formats)
        recordSize += static_cast<std::size_t>(column.fieldWidth);
    out.clear();
    out.reserve(recordSize * static_cast<std::size_t>(std::max(rowCount - first, 0)));
    const int stored = rows.Count();
    for (int r = first; r < rowCount; ++r) {
        for (int c = 0; c < formatted; ++c) {
            const std::string_view cell = r < stored ? rows.Cell(r, c) : std::string_view();
            const GdfColumnFormat& format = formats[static_cast<std::size_t>(c)];
            const bool null = GdfNullCell(*this, format, cell);
            const std::size_t start = out.size();
            // Each field is read back as the reader cuts it and compared with the cell, so
            // that nothing is written that would not load as the table holds it.
            if (!AppendGdfCell(out, format, cell, null) ||
                !ReadsBackAsCell(std::string_view(out).substr(start), format, cell, null)) {
                return Status::Fail("Value " + std::string(cell) + " of column " +
                                    GetCell(c, headerRow) + " does not fit format " + format.code +
                                    ": nothing was saved.");
            }
        }
        out += kCrLf;
    }
    return Status::Ok();
}

bool FileGrid::SaveGdfData(const std::string& path) {
    if (path.empty())
        return false;
    std::string out;
    if (Status made = GdfData(out); !made) {
        Ui().ShowMessage(made.message());
        return false;
    }
    return WriteLines(path, out);
}

std::string FileGrid::GdfDefinitionLine(int column) {
    CalculateStats(-1);
    if (!IsColumn(column) || column >= static_cast<int>(stats.size()))
        return "";
    return GdfColumnStats(*this, column).DfnDefinition(column + 1, GetCell(column, headerRow), "");
}

namespace {

// The name of the data file a definition table describes, as it is spelled on disk
// (grav_out.DAT): names are case sensitive here, and a reader must find it by that name.
std::string DataFileBeside(const std::string& folder, const std::string& baseName) {
    const std::string found = FindSibling(folder + baseName + ".dat");
    if (found.empty())
        return baseName + ".dat";
    return found.substr(found.find_last_of('/') + 1);
}

}  // namespace

bool FileGrid::SaveTabDefinition() {
    const int names = columnNames->Count();
    if (names < 1 || names != columnFormats->Count())
        return false;
    TStringList lines;
    lines.Add("!table");
    lines.Add("!version 300");
    lines.Add("!charset WindowsLatin1");
    lines.Add(" ");
    lines.Add("Definition Table");
    lines.Add("  File \"" + DataFileBeside(folder, baseName) + "\"");
    lines.Add("  Type ASCII Delimiter 32 Charset \"WindowsLatin1\"");
    lines.Add("  Fields " + std::to_string(names));
    for (int i = 0; i < names; ++i)
        lines.Add("    " + (*columnNames)[i] + "  " + GdfTypeToTabType((*columnFormats)[i]) + ";");
    return WriteLines(folder + baseName + extension + "_.tab", lines.Text(), NameOrigin::Program);
}

std::string GdfTypeToTabType(const std::string& format) {
    if (format.empty())
        return format;
    const std::string_view rest = std::string_view(format).substr(1);
    switch (UpperCaseChar(format[0])) {
        case 'A':
            return "    String (" + IntOr(rest, kDefaultStringWidth) + ")";
        case 'F': {
            const std::size_t dot = rest.find('.');
            if (dot == std::string_view::npos) {
                return "    Decimal (" + std::to_string(kDefaultDecimalWidth) + ", " +
                       std::to_string(kDefaultDecimals) + ")";
            }
            return "    Decimal (" + IntOr(rest.substr(0, dot), kDefaultDecimalWidth) + ", " +
                   IntOr(rest.substr(dot + 1), kDefaultDecimals) + ")";
        }
        case 'I':
            return "    Integer";
        case 'E':
            // Exponent-form numbers span magnitudes no fixed decimal field holds.
            return "    Float";
        default:
            return format;
    }
}

void FileGrid::StatsToGrid(TStringGrid& grid) {
    CalculateMedians(-1);
    grid.SetColCount(columnCount + 1);
    grid.SetRowCount(kStatsGridRows);
    const int nameRow = headerRow < 0 ? 0 : headerRow;
    std::vector<std::string> header{"stats"};
    if (nameRow < rows.Count()) {
        for (std::string& cell : rows[nameRow].Cells())
            header.push_back(std::move(cell));
    }
    grid.Rows[0].Assign(header);
    // Whole rows at once: cell by cell, a column the header leaves empty is stored after
    // all the others, and every cell set after it then shifts the rest of its row.
    std::vector<std::string> cells;
    for (int i = 1; i <= StatsCalculator::StatNumbers; ++i) {
        cells.clear();
        cells.push_back(StatsKeywords[i - 1]);
        for (int c = 0; c < columnCount; ++c)
            cells.push_back(stats[c]->StatText(i - 1));
        grid.SetRowCells(i, cells);
    }
}

void FileGrid::ColumnStatsToGrid(TStringGrid& grid, int column) {
    if (!IsColumn(column))
        return;
    CalculateMedians(column);
    if (column >= static_cast<int>(stats.size()))
        return;
    const int nameRow = headerRow < 0 ? 0 : headerRow;
    StatisticsToGrid(grid, *stats[column], GetCell(column, nameRow));
}

void StatisticsToGrid(TStringGrid& grid, StatsCalculator& stats, const std::string& name) {
    grid.SetColCount(2);
    grid.SetRowCount(kStatsGridRows);
    grid.Rows[0].Assign(std::vector<std::string>{"stats", name});
    for (int i = 1; i <= StatsCalculator::StatNumbers; ++i) {
        grid.SetCell(0, i, StatsKeywords[i - 1]);
        grid.SetCell(1, i, stats.StatText(i - 1));
    }
}

void FileGrid::GetFieldType(FieldType& field, int column) {
    CalculateStats(-1);
    // By the rule the GDF writer keeps leading zeros with: a number field would drop them.
    if (IsColumn(column) && column < static_cast<int>(stats.size()))
        field = GdfColumnStats(*this, column).GetFieldType();
}

void FileGrid::RefreshFolder() {
    if (!FileExists(filePath))
        return;
    std::string fileNameNow;
    std::string baseNameNow;
    std::string extensionNow;
    SplitPath(filePath, folder, fileNameNow, baseNameNow, extensionNow);
}
