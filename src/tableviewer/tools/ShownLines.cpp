/*
 * Builds the text of a table's file as its rows now stand, and copies the table's definition file
 * with its companions beside outputs. ShownLinesText first checks that each record fits its fixed
 * widths and that a log's columns all have curves, and only then joins the lines. The definition
 * helpers read the .dfn, then any .des and .ddf, once, and turn each into a copy named after an
 * output. DefinitionCopies hands those copies to a caller that writes them with its own files,
 * while CopyDefinitionBeside writes them itself, output by output.
 */
#include "tableviewer/tools/ShownLines.h"

#include <utility>

#include "foundation/AFile.h"
#include "foundation/FileGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NameOrigin.h"
#include "platform/core/TextLines.h"
#include "tableviewer/tools/LasWriter.h"

namespace {

// Keeps the output's folder and base name and puts the given extension after them; when SplitPath
// gives no base, the whole name stands in its place.
std::string CompanionOf(const std::string& output, const std::string& extension) {
    std::string folder, name, base, ext;
    SplitPath(output, folder, name, base, ext);
    if (base.empty())
        base = name;
    return folder + base + extension;
}

// The definition file beside the table and its companions, each with the extension it takes
// beside an output; none for a table without a definition file.
using DefinitionFiles = std::vector<std::pair<std::string, std::string>>;

// Appends (extension, contents) pairs in the order .dfn, .des, .ddf, looking for the companions
// only once a .dfn is found; the first file that cannot be read ends the call with its error, and
// the pairs read before it stay appended.
Status ReadDefinitionFiles(const FileGrid& table, DefinitionFiles& files) {
    if (!table.hasDefinition)
        return Status::Ok();
    const std::string stem = table.folder + table.baseName;
    const std::string dfn = FindSibling(stem + ".dfn");
    if (dfn.empty())
        return Status::Ok();
    std::vector<std::pair<std::string, std::string>> sources{{dfn, ".dfn"}};
    for (const char* extension : {".des", ".ddf"}) {
        const std::string companion = FindSibling(stem + extension);
        if (!companion.empty())
            sources.emplace_back(companion, extension);
    }
    std::string error;
    for (const auto& [source, extension] : sources) {
        std::string contents;
        if (!ReadWholeFile(source, contents, error))
            return Status::Fail(error);
        files.emplace_back(extension, std::move(contents));
    }
    return Status::Ok();
}

void AddCopiesBeside(const DefinitionFiles& files, const std::string& output,
                     std::vector<DefinitionCopy>& copies) {
    for (const auto& [extension, contents] : files)
        copies.push_back({CompanionOf(output, extension), contents});
}

}  // namespace

Status LasColumnsHaveCurves(const FileGrid& table) {
    // The column named is the first one past the header's curves: a log with 5 curves shown in 6
    // columns names the header cell of column 5.
    if (table.isLas && table.columnCount > table.LasCurveCount())
        return Status::Fail("Column " + table.GetCell(table.LasCurveCount(), table.headerRow) +
                            " has no curve in the log's header: nothing was written.");
    return Status::Ok();
}

Status ShownLinesText(const FileGrid& table, const std::string& lineEnd, std::string& text) {
    // Cleared first, so a failed check leaves no text behind.
    text.clear();
    if (Status fits = table.LinesFitFieldWidths(); !fits)
        return fits;
    if (Status curves = LasColumnsHaveCurves(table); !curves)
        return curves;
    const TableLines& lines = *table.rawLines;
    const auto append = [&](std::string_view line) {
        text.append(line);
        text.append(lineEnd);
    };
    int first = table.FileLineOfRow(0) < 0 ? 1 : 0;
    // A wrapped log's steps are read joined, one line each, and go out so.
    if (table.isLas) {
        for (int i = 0; i < table.headerLines->Count(); ++i)
            append(OneLineStepHeaderLine((*table.headerLines)[i]));
        first = FileGrid::kLasFirstDataRow;
    }
    for (int i = first; i < lines.Count(); ++i)
        append(lines[i]);
    if (table.isLas) {
        for (int i = 0; i < table.lasLaterLines->Count(); ++i)
            append((*table.lasLaterLines)[i]);
    }
    return Status::Ok();
}

Status DefinitionCopies(const FileGrid& table, const std::string& output,
                        std::vector<DefinitionCopy>& copies) {
    DefinitionFiles files;
    // On a read failure nothing reaches `copies`, because the pairs are gathered in a local list
    // first.
    if (Status read = ReadDefinitionFiles(table, files); !read)
        return read;
    AddCopiesBeside(files, output, copies);
    return Status::Ok();
}

void AddDefinitionCopies(const std::vector<DefinitionCopy>& copies, const std::string& output,
                         std::vector<FileToWrite>& files) {
    for (const DefinitionCopy& copy : copies)
        files.push_back({copy.target, copy.contents, SiblingOrigin(output, copy.target)});
}

Status CopyDefinitionBeside(const FileGrid& table, const std::vector<std::string>& outputs) {
    DefinitionFiles definition;
    if (Status read = ReadDefinitionFiles(table, definition); !read)
        return read;
    if (definition.empty())
        return Status::Ok();
    // Each output's copies go out as one set; the first set that fails stops the loop, and the
    // outputs before it keep the copies already written.
    for (const std::string& output : outputs) {
        std::vector<DefinitionCopy> copies;
        AddCopiesBeside(definition, output, copies);
        std::vector<FileToWrite> files;
        AddDefinitionCopies(copies, output, files);
        std::string error;
        if (!WriteFilesTogether(files, error))
            return Status::Fail(error);
    }
    return Status::Ok();
}
