#include "tableviewer/tools/ShownLines.h"

#include "foundation/AFile.h"
#include "foundation/FileGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NameOrigin.h"
#include "platform/core/TextLines.h"

namespace {

std::string CompanionOf(const std::string& output, const std::string& extension) {
    std::string folder, name, base, ext;
    SplitPath(output, folder, name, base, ext);
    if (base.empty())
        base = name;
    return folder + base + extension;
}

}  // namespace

Status ShownLinesText(const FileGrid& table, const std::string& lineEnd, std::string& text) {
    text.clear();
    if (Status fits = table.LinesFitFieldWidths(); !fits)
        return fits;
    const TableLines& lines = *table.rawLines;
    const auto append = [&](std::string_view line) {
        text.append(line);
        text.append(lineEnd);
    };
    int first = table.FileLineOfRow(0) < 0 ? 1 : 0;
    if (table.isLas) {
        for (int i = 0; i < table.headerLines->Count(); ++i)
            append((*table.headerLines)[i]);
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
    if (!table.hasDefinition)
        return Status::Ok();
    const std::string stem = table.folder + table.baseName;
    const std::string dfn = FindSibling(stem + ".dfn");
    if (dfn.empty())
        return Status::Ok();
    std::vector<std::pair<std::string, std::string>> companions{{dfn, ".dfn"}};
    for (const char* extension : {".des", ".ddf"}) {
        const std::string companion = FindSibling(stem + extension);
        if (!companion.empty())
            companions.emplace_back(companion, extension);
    }
    std::string error;
    for (const auto& [source, extension] : companions) {
        std::string contents;
        if (!ReadWholeFile(source, contents, error))
            return Status::Fail(error);
        copies.push_back({CompanionOf(output, extension), std::move(contents)});
    }
    return Status::Ok();
}

void AddDefinitionCopies(const std::vector<DefinitionCopy>& copies, const std::string& output,
                         std::vector<FileToWrite>& files) {
    for (const DefinitionCopy& copy : copies)
        files.push_back({copy.target, copy.contents, SiblingOrigin(output, copy.target)});
}

Status CopyDefinitionBeside(const FileGrid& table, const std::vector<std::string>& outputs) {
    for (const std::string& output : outputs) {
        std::vector<DefinitionCopy> copies;
        if (Status made = DefinitionCopies(table, output, copies); !made)
            return made;
        std::vector<FileToWrite> files;
        AddDefinitionCopies(copies, output, files);
        std::string error;
        if (!files.empty() && !WriteFilesTogether(files, error))
            return Status::Fail(error);
    }
    return Status::Ok();
}
