/*
 * Turns a FileGrid table into GDF output and its companion texts: per-column definition lines, a
 * paired .dfn and data file, a grid of field positions, a names list, and an import archive built
 * from .dfn lines. SaveGdf works in a fixed order: it takes the kept definition, refuses any
 * target that is an input, builds the records, then writes both files in one step. ApplyDefinition
 * moves a definition table's names and formats onto another table and reparses it. I3FileText
 * reads definition lines back from their fixed text start as colon-separated parts.
 */
#include "tableviewer/tools/GdfTools.h"

#include <algorithm>

#include "foundation/AFile.h"
#include "foundation/Conversions.h"
#include "foundation/FieldType.h"
#include "foundation/FileGrid.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"
#include "platform/core/WriteTogether.h"
#include "tableviewer/tools/GdfKeptDefinition.h"
#include "tableviewer/tools/ToolFiles.h"

namespace {
// Definition lines hold their "name:format:..." text from this 1-based character on
// ("DEFN n ST=RECD,RT=;" and its padding).
constexpr std::size_t kDefinitionTextStart = 20;
// Only the keyword's length is used: the null value is cut from just after it, while the prefix
// test spells the keyword out.
constexpr std::string_view kNullKeyword = "NULL=";
}  // namespace

std::vector<std::string> GdfDefinitionLines(FileGrid& table) {
    std::vector<std::string> lines;
    for (int c = 0; c < table.columnCount; ++c)
        lines.push_back(table.GdfDefinitionLine(c));
    return lines;
}

Status SaveGdf(FileGrid& table, const std::string& dataPath, const std::vector<std::string>& inputs,
               std::vector<std::string>& definition) {
    std::string folder, fileName, baseName, ext;
    SplitPath(dataPath, folder, fileName, baseName, ext);
    // When the split yields no base name, the whole file name is used, so the .dfn never gets an
    // empty stem.
    const std::string dfnPath = folder + (baseName.empty() ? fileName : baseName) + ".dfn";
    // A table read with a definition keeps it, so that its fields' nulls, units and long
    // names and its comment records survive a save.
    std::vector<FileGrid::GdfField> fields;
    // This runs before the input check, so `definition` is filled even when the save is then
    // refused.
    definition = KeptGdfDefinition(table, fields);
    for (const std::string* path : {&dfnPath, &dataPath}) {
        if (Status refused = RefuseInputFile(*path, inputs); !refused)
            return refused;
    }
    std::string records;
    // A field with an empty format leaves that column to its statistics; a failure here returns
    // before either file is touched.
    if (Status made = table.GdfData(records, fields); !made)
        return made;
    std::string dfnText;
    for (const std::string& line : definition) {
        dfnText += line;
        dfnText += kCrLf;
    }
    std::string error;
    // Only the .dfn is given an origin, derived from the data path; the data file takes the
    // writer's default.
    if (!WriteFilesTogether(
            {{dfnPath, dfnText, SiblingOrigin(dataPath, dfnPath)}, {dataPath, records}}, error))
        return Status::Fail(error);
    return Status::Ok();
}

void DfnFieldListToGrid(const FileGrid& table, TStringGrid& grid) {
    const TStringList& formats = *table.columnFormats;
    grid.SetFixedRows(0);
    grid.SetColCount(8);
    grid.SetRowCount(formats.Count() + 1);
    grid.SetRowCells(0, std::vector<std::string>{"No", "Field", "Format", "Width", "Prec", "Start",
                                                 "End", "Range"});
    // Positions are 1-based and cumulative: widths 5 and 8 give ranges 1-5 and 6-13.
    int start = 1;
    for (int i = 0; i < formats.Count(); ++i) {
        const auto* field = dynamic_cast<const FieldType*>(formats.Objects(i));
        // A field whose format gives no width takes no characters: it shows no end, and the
        // next field starts where it does.
        const int width = field ? std::max(field->width, 0) : 0;
        std::string name = field ? field->GetName() : "";
        // The table's column names fill in only for fields without a name and only while the index
        // is within that list.
        if (name.empty() && i < table.columnNames->Count())
            name = (*table.columnNames)[i];
        const std::string first = std::to_string(start);
        const std::string end = width > 0 ? std::to_string(start + width - 1) : std::string();
        grid.SetRowCells(
            i + 1, std::vector<std::string>{std::to_string(i + 1), name, formats[i],
                                            width > 0 ? std::to_string(width) : std::string(),
                                            std::to_string(field ? field->precision : 0), first,
                                            end, width > 0 ? first + "-" + end : std::string()});
        start += width;
    }
    // The label row is made fixed only when at least one field row follows it.
    if (grid.RowCount() > 1)
        grid.SetFixedRows(1);
}

std::string NamFileText(const FileGrid& table) {
    std::string text;
    const TStringList& names = *table.columnNames;
    // A data file named by its definition holds the names in its header row.
    const int count = names.Count() > 0 ? names.Count() : table.columnCount;
    for (int i = 0; i < count; ++i) {
        text += names.Count() > 0 ? names[i] : table.GetCell(i, table.headerRow);
        text += kCrLf;
    }
    return text;
}

bool ApplyDefinition(FileGrid& table, FileGrid& definition) {
    // A table without raw lines cannot take the names as its first line, so it is left unchanged
    // as well.
    if (definition.columnNames->Count() == 0 || !table.rawLines)
        return false;
    // Names a definition gave before (at load or by an earlier call) are replaced, so that
    // they never stand twice above the data.
    table.PutDefinitionNames(definition.columnNames->CommaText());
    table.columnNames->Assign(*definition.columnNames);
    table.columnFormats->Clear();
    TStringList& formats = *definition.columnFormats;
    // Each format's object is taken out of the definition's list with TakeObject rather than
    // shared between the two tables.
    for (int i = 0; i < formats.Count(); ++i)
        table.columnFormats->AddObject(formats[i], formats.TakeObject(i));
    table.hasDefinition = true;
    // Parsing comes last, so it sees the new names, the new formats and the definition flag.
    table.Parse();
    return true;
}

std::string I3FileText(const std::vector<std::string>& lines) {
    std::string text =
        "[IMPORT ARCHIVE]\r\nFILEHEADER\t1\r\n"
        "RECORDFORM\tDELIM,\"\t\",\"\",\"\",\"\\\"\"\"\r\n"
        "SKIPSTRING \"/\"\"\r\n";
    // Starting at 1 skips the comment definition; i - 1 numbers the first field 0.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.size() < kDefinitionTextStart)
            continue;
        // The start is 1-based, so the text begins at index 19.
        const TStringList parts = SplitText(line.substr(kDefinitionTextStart - 1), ':');
        if (parts.Count() < 3)
            continue;
        const std::string format = parts[1];
        const char letter = format.empty() ? ' ' : UpperCaseChar(format[0]);
        const std::string rest = format.empty() ? "" : format.substr(1);
        std::string width;
        bool isDouble = false;
        // "I6" gives width 6 and LONG; "F10.2" gives width 10 and DOUBLE; any other letter, or an
        // F without exactly one dot, leaves the width empty.
        if (letter == 'I') {
            width = rest;
        } else if (letter == 'F') {
            isDouble = true;
            const TStringList pieces = SplitText(rest, '.');
            if (pieces.Count() == 2)
                width = pieces[0];
        }
        std::string nullText;
        // The keyword's value ends where the next keyword of the same part begins
        // ("NULL=-99999.00,NAME=Gravity").
        if (StartsWithIgnoreCase(parts[2], "NULL="))
            nullText =
                parts[2].substr(kNullKeyword.size(), parts[2].find(',') - kNullKeyword.size());
        std::string label = parts[0];
        // A NAME= keyword in part 3, else in part 4, sets the label; otherwise the field name is
        // used.
        if (parts.Count() > 3 && StartsWithIgnoreCase(parts[3], "NAME="))
            label = parts[3].substr(5);
        else if (parts.Count() > 4 && StartsWithIgnoreCase(parts[4], "NAME="))
            label = parts[4].substr(5);
        // An empty null still writes a comma, so the DATA line keeps the same number of fields.
        text += "DATA\t" + std::to_string(i - 1) + "," + width + ",NORMAL,,," +
                (nullText.empty() ? std::string(",") : nullText) + ",\n";
        text += "CHAN\t" + parts[0] + (isDouble ? ",DOUBLE" : ",LONG") + ",NORMAL," + width +
                ",0,LABEL=\"" + label + "\"\r\n";
    }
    return text;
}
