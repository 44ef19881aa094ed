#include "tableviewer/tools/LasWriter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/LasCurveNames.h"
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
constexpr std::string_view kWrapLine = " WRAP.   NO  : ONE LINE PER DEPTH STEP";
// The data are written separated by blanks, whatever delimiter the loaded file declared.
constexpr std::string_view kDelimiterLine = " DLM .   SPACE : DATA DELIMITER";

// The mnemonic of a header line: the text before its first dot, trimmed; empty without a dot.
std::string_view Mnemonic(std::string_view line) {
    const std::size_t dot = line.find('.');
    if (dot == std::string_view::npos)
        return {};
    return Trim(line.substr(0, dot));
}

bool IsSectionLine(std::string_view line, char letter) {
    const std::size_t start = line.find_first_not_of(" \t");
    return start != std::string_view::npos && start + 1 < line.size() && line[start] == '~' &&
           (line[start + 1] == letter || line[start + 1] == letter - 'A' + 'a');
}

// The index of the last header line opening the curve section; -1 when there is none.
int CurveSectionLine(const FileGrid& table) {
    if (!table.isLas || !table.headerLines)
        return -1;
    int found = -1;
    for (int i = 0; i < table.headerLines->Count(); ++i)
        if (IsSectionLine((*table.headerLines)[i], 'C'))
            found = i;
    return found;
}

bool IsSectionStart(std::string_view line) {
    return Trim(line).starts_with('~');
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
    for (int i = curveLine + 1; i < header.Count() && !IsSectionStart(header[i]); ++i) {
        const std::string_view line = header[i];
        // The lines the reader took for curves: a mnemonic before a dot.
        const std::string_view mnemonic = SplitLasCurveLine(line).mnemonic;
        if (!line.starts_with('#') && !mnemonic.empty() &&
            mnemonic.find(':') == std::string_view::npos)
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

// The parameter and other-information sections that follow the curve section, as read.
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
        if (IsSectionStart(line))
            keep = IsSectionLine(line, 'P') || IsSectionLine(line, 'O');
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

std::string LasText(const FileGrid& table) {
    const std::string nullText = TableNullText(table);
    const int curveLine = CurveSectionLine(table);
    std::vector<FileCurve> fileCurves = FileCurves(table, curveLine);
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(table.columnCount));
    for (int c = 0; c < table.columnCount; ++c)
        names.push_back(OneLineName(table.GetCell(c, table.headerRow)));

    std::string out;
    if (curveLine >= 0) {
        for (int i = 0; i <= curveLine; ++i) {
            const std::string_view line = (*table.headerLines)[i];
            out += SameText(Mnemonic(line), "WRAP")  ? kWrapLine
                   : SameText(Mnemonic(line), "DLM") ? kDelimiterLine
                                                     : line;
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
            out += own->line;
            out += kEol;
            continue;
        }
        std::string field = CurveField(fileCurves, name);
        // A reader takes a line without a mnemonic for no curve, and the column's values
        // would be lost with it: a column without a name is named by its number.
        if (field.starts_with('.'))
            field.insert(0, std::string(kUnnamedCurve) + std::to_string(column + 1));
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
    for (const std::string& name : names)
        out += name + "    ";
    out += kEol;

    for (int r = table.firstDataRow; r < table.rowCount; ++r) {
        for (int c = 0; c < table.columnCount; ++c) {
            const std::string cell = table.GetCell(c, r);
            out += "  ";
            out += IsNumberText(cell) ? cell : nullText;
        }
        out += kEol;
    }
    return out;
}

Status SaveLas(const FileGrid& table, const std::string& path) {
    std::string error;
    if (!WriteWholeFileAtomic(path, LasText(table), error))
        return Status::Fail(error);
    return Status::Ok();
}
