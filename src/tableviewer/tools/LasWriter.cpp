#include "tableviewer/tools/LasWriter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/LasHeader.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"

namespace {

constexpr std::string_view kEol = "\r\n";
// Curve mnemonic fields are padded to this width before the colon.
constexpr std::size_t kCurveFieldWidth = 25;
// The general format's significant digits for floats widened to double.
constexpr int kGeneralDigits = 15;
// Decimal digits a 32-bit float always holds (FLT_DIG).
constexpr int kFloatDigits = 6;
// Depth steps equal within this fraction of the first step make a regular STEP.
constexpr double kStepTolerance = 1e-6;
// Dashes of the comment line between the curve lines and the data section.
constexpr std::size_t kRuleWidth = 60;

std::string RuleLine() {
    return "#" + std::string(kRuleWidth, '-');
}

// The mnemonic of a column without a name, before its number from 1.
constexpr std::string_view kUnnamedCurve = "COL";
std::string UnnamedCurve(std::size_t column) {
    return std::string(kUnnamedCurve) + std::to_string(column + 1);
}

constexpr std::string_view kWrapLine = " WRAP.   NO  : ONE LINE PER DEPTH STEP";
// A DLM line that declares neither commas nor tabs: the data are then written separated by
// blanks, whatever it said ("BLANK", a misspelling).
constexpr std::string_view kDelimiterLine = " DLM .   SPACE : DATA DELIMITER";

// The mnemonic of a header line: the text before its first dot, trimmed; empty without a dot.
std::string_view Mnemonic(std::string_view line) {
    const std::size_t dot = line.find('.');
    if (dot == std::string_view::npos)
        return {};
    return Trim(line.substr(0, dot));
}

// The index of the header line opening the curve section, the first that begins with "~C" as
// the reader takes it (LAS 3.0's "~Core_..." sections may follow); -1 when there is none.
int CurveSectionLine(const FileGrid& table) {
    if (!table.isLas || !table.headerLines)
        return -1;
    for (int i = 0; i < table.headerLines->Count(); ++i)
        if (IsLasSection((*table.headerLines)[i], "~C"))
            return i;
    return -1;
}

// The curve lines of the loaded header's curve section, each with the column name it read as.
struct FileCurve {
    std::string name;
    std::string_view line;
    bool written = false;
};

std::vector<FileCurve> FileCurves(const FileGrid& table, int curveLine) {
    std::vector<FileCurve> curves;
    if (curveLine < 0)
        return curves;
    const TStringList& header = *table.headerLines;
    for (int i = curveLine + 1; i < header.Count() && !IsLasSectionLine(header[i]); ++i) {
        const std::string_view line = header[i];
        if (IsLasCurveLine(line))
            curves.push_back(FileCurve{LasCurveName(line), line});
    }
    return curves;
}

// The unit the loaded header's curve section gives `name`; empty when it gives none.
std::string CurveUnit(const std::vector<FileCurve>& curves, std::string_view name) {
    for (const FileCurve& curve : curves)
        if (curve.name == name)
            return std::string(SplitLasCurveLine(curve.line).unit);
    return {};
}

// The sections between the curve section and the data (parameters, remarks, LAS 3.0's further
// parameter, definition and data sections), as read and in their order: the table holds none
// of them.
void AppendKeptSections(const FileGrid& table, int curveLine, std::string& out) {
    if (curveLine < 0)
        return;
    const TStringList& header = *table.headerLines;
    // The header's last line opens the data section, which the writer makes itself.
    const int end = header.Count() - 1;
    const std::string rule = RuleLine();
    bool keep = false;
    for (int i = curveLine + 1; i < end; ++i) {
        const std::string_view line = header[i];
        keep = keep || IsLasSectionLine(line);
        // The writer puts its own rule above the data: a file that has one there already
        // (one saved here, for one) would gain a rule with every save.
        if (keep && !(i == end - 1 && line == rule)) {
            out += line;
            out += kEol;
        }
    }
}

// The name on one line: each run of line breaks in it becomes one blank. A quoted header cell
// may hold one, and in a curve line or the "~A" line it would end the line inside the name,
// its rest read as a data line.
std::string OneLineName(std::string_view name) {
    std::string line;
    line.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '\r' && name[i] != '\n') {
            line.push_back(name[i]);
        } else if (i == 0 || (name[i - 1] != '\r' && name[i - 1] != '\n')) {
            line.push_back(' ');
        }
    }
    return line;
}

// "MNEM.UNIT" of a column; a name without a dot takes the loaded header's unit.
std::string CurveField(const std::vector<FileCurve>& curves, const std::string& name) {
    return LasCurveField(
        name, name.find('.') == std::string::npos ? CurveUnit(curves, name) : std::string());
}

bool IsNumberText(std::string_view text) {
    return !std::isnan(TextToDouble(text, std::nan("")));
}

// The delimiter the loaded header declares (the first "DLM" line, as the reader takes it)
// when it is a comma or a tab: the data sections kept as read are written with it, so the
// data the writer makes must be too. Blanks otherwise.
LasDelimiter DeclaredDelimiter(const FileGrid& table) {
    if (!table.isLas || !table.headerLines)
        return LasDelimiter::Blank;
    const LasDelimiter declared = DeclaredLasDelimiter(*table.headerLines);
    return declared == LasDelimiter::Undeclared ? LasDelimiter::Blank : declared;
}

// A cell as one value of a data line: its text as it stands in the table. A text the reader
// would part (a blank or a tab; a comma, unless it is a decimal comma in a log parted by
// blanks, where a header without a "DLM" line leaves the reader to guess commas) or whose
// quote it would take for an opening one goes in double quotes, its own quotes doubled, as
// LAS 3.0 writes strings. An empty cell is written
// as the null: left out, it would move every later value of its line one curve to the left.
std::string DataValue(std::string_view cell, LasDelimiter delimiter, const std::string& nullText) {
    if (cell.empty())
        return nullText;
    // A line break would end the data line inside the value.
    const std::string text = OneLineName(cell);
    const bool quoted =
        std::any_of(text.begin(), text.end(),
                    [](char c) { return c == '"' || static_cast<unsigned char>(c) <= ' '; }) ||
        (text.find(',') != std::string::npos &&
         (delimiter != LasDelimiter::Blank || !IsDecimalCommaNumber(text)));
    if (!quoted)
        return text;
    std::string out = "\"";
    for (const char c : text) {
        out.push_back(c);
        if (c == '"')
            out.push_back('"');
    }
    out.push_back('"');
    return out;
}

// Version and well sections for a table that brings no LAS header of its own.
void AppendMinimalHeader(const FileGrid& table, const std::string& nullText,
                         const std::string& unit, std::string& out) {
    const int first = table.firstDataRow;
    const int last = table.rowCount - 1;
    const std::string start = last >= first ? table.GetCell(0, first) : std::string();
    const std::string stop = last >= first ? table.GetCell(0, last) : std::string();
    double step = 0;
    if (last > first) {
        const double firstStep = table.GetCellDouble(0, first + 1) - table.GetCellDouble(0, first);
        bool regular = IsNumberText(table.GetCell(0, first));
        for (int r = first + 1; r <= last && regular; ++r) {
            const std::string prior = table.GetCell(0, r - 1);
            const std::string here = table.GetCell(0, r);
            regular = IsNumberText(here) && IsNumberText(prior) &&
                      std::fabs(table.GetCellDouble(0, r) - table.GetCellDouble(0, r - 1) -
                                firstStep) <= kStepTolerance * std::fabs(firstStep);
        }
        if (regular)
            step = firstStep;
    }
    out += "~VERSION INFORMATION";
    out += kEol;
    out += " VERS.   2.0 : CWLS LOG ASCII STANDARD -VERSION 2.0";
    out += kEol;
    out += kWrapLine;
    out += kEol;
    out += "~WELL INFORMATION";
    out += kEol;
    out += " STRT." + unit + " " + start + " : START DEPTH";
    out += kEol;
    out += " STOP." + unit + " " + stop + " : STOP DEPTH";
    out += kEol;
    out += " STEP." + unit + " " + GeneralFloatText(step, kGeneralDigits) + " : STEP";
    out += kEol;
    out += " NULL. " + nullText + " : NULL VALUE";
    out += kEol;
    out += "~CURVE INFORMATION";
    out += kEol;
}

}  // namespace

std::string TableNullText(const FileGrid& table) {
    // The null is held as a 32-bit float: widened to double, -99999.99 would be written
    // -99999.9921875. The fewest digits that read back as the same float are written.
    for (int digits = kFloatDigits; digits < kGeneralDigits; ++digits) {
        std::string text = GeneralFloatText(table.cellNull, digits);
        if (TextToFloatDef(text, 0) == table.cellNull)
            return text;
    }
    return GeneralFloatText(table.cellNull, kGeneralDigits);
}

std::string_view OneLineStepHeaderLine(std::string_view line) {
    return SameText(Mnemonic(line), "WRAP") ? kWrapLine : line;
}

std::string LasText(const FileGrid& table) {
    const std::string nullText = TableNullText(table);
    const int curveLine = CurveSectionLine(table);
    std::vector<FileCurve> fileCurves = FileCurves(table, curveLine);
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(table.columnCount));
    for (int c = 0; c < table.columnCount; ++c)
        names.push_back(OneLineName(table.GetCell(c, table.headerRow)));

    const LasDelimiter delimiter = DeclaredDelimiter(table);
    std::string out;
    if (curveLine >= 0) {
        for (int i = 0; i <= curveLine; ++i) {
            const std::string_view line = (*table.headerLines)[i];
            const bool blanks = delimiter == LasDelimiter::Blank;
            out += SameText(Mnemonic(line), "DLM") && blanks ? kDelimiterLine
                                                             : OneLineStepHeaderLine(line);
            out += kEol;
        }
    } else {
        std::string unit;
        if (!names.empty()) {
            const std::string field = CurveField(fileCurves, names[0]);
            unit = field.substr(field.find('.') + 1);
        }
        AppendMinimalHeader(table, nullText, unit, out);
    }

    for (std::size_t column = 0; column < names.size(); ++column) {
        const std::string& name = names[column];
        // A curve read from the file keeps its own line: its unit, API code and description.
        const auto own =
            std::find_if(fileCurves.begin(), fileCurves.end(),
                         [&](const FileCurve& c) { return !c.written && c.name == name; });
        if (own != fileCurves.end()) {
            own->written = true;
            // A line without a mnemonic gets the unnamed column's one before its dot, and
            // keeps its unit and description.
            const std::size_t dot = own->line.find('.');
            if (name.empty() && dot != std::string_view::npos &&
                Trim(own->line.substr(0, dot)).empty()) {
                const std::size_t lead = own->line.find_first_not_of(" \t");
                out += own->line.substr(0, std::min(lead, dot));
                out += UnnamedCurve(column);
                out += own->line.substr(dot);
            } else {
                out += own->line;
            }
            out += kEol;
            continue;
        }
        std::string field = CurveField(fileCurves, name);
        // A reader takes a line without a mnemonic for no curve, and the column's values
        // would be lost with it: a column without a name is named by its number.
        if (field.starts_with('.'))
            field.insert(0, UnnamedCurve(column));
        if (field.size() < kCurveFieldWidth)
            field.resize(kCurveFieldWidth, ' ');
        else
            field += ' ';
        out += field + ":" + name;
        out += kEol;
    }
    AppendKeptSections(table, curveLine, out);
    out += RuleLine();
    out += kEol;
    out += "~A ";
    for (std::size_t column = 0; column < names.size(); ++column)
        out += (names[column].empty() ? UnnamedCurve(column) : names[column]) + "    ";
    out += kEol;

    const std::string_view between = delimiter == LasDelimiter::Comma ? ", "
                                     : delimiter == LasDelimiter::Tab ? "\t"
                                                                      : "  ";
    // A cell equal to its column's declared null (a GDF table's) is a null of the log too.
    const std::vector<std::optional<double>> declaredNulls = table.DeclaredNulls();
    for (int r = table.firstDataRow; r < table.rowCount; ++r) {
        // Two blanks lead the line, so that no value makes it a comment or a section line.
        out += "  ";
        for (int c = 0; c < table.columnCount; ++c) {
            if (c > 0)
                out += between;
            const std::string cell = table.GetCell(c, r);
            const std::optional<double>& declared = declaredNulls[static_cast<std::size_t>(c)];
            // FileGrid::IsNullText, with the declared null read above rather than per cell.
            const bool isNull = declared && (IsTableNullText(cell, table.cellNull) ||
                                             IsDeclaredNullText(cell, declared));
            out += isNull ? nullText : DataValue(cell, delimiter, nullText);
        }
        out += kEol;
    }
    if (table.isLas && table.lasLaterLines) {
        for (int i = 0; i < table.lasLaterLines->Count(); ++i) {
            out += (*table.lasLaterLines)[i];
            out += kEol;
        }
    }
    return out;
}

Status SaveLas(const FileGrid& table, const std::string& path) {
    std::string error;
    if (!WriteWholeFileAtomic(path, LasText(table), error))
        return Status::Fail(error);
    return Status::Ok();
}
