/*
 * Decides whether a table can be written back over its own file, and with which writer.
 * OwnFileFormat is asked first: it returns None with a user message for loads and formats that
 * cannot be rewritten. OwnFormatFiles lists the files such a save would replace, and SaveOwnFormat
 * runs the LAS or GDF writer over the table's own path.
 */
#include "tableviewer/tools/OwnFormatSave.h"

#include "foundation/AFile.h"
#include "foundation/FileGrid.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/TextCase.h"
#include "tableviewer/tools/GdfTools.h"
#include "tableviewer/tools/LasWriter.h"

namespace {

// The shared refusal text, naming the kind of file and the command that saves elsewhere.
std::string Refusal(const std::string& kind, const std::string& path, const std::string& command) {
    return "The " + kind + " \"" + path +
           "\" is not saved over: this program cannot write it in its own format. Save the "
           "grid under another name with " +
           command + ".";
}

}  // namespace

// The checks are ordered and the first match wins. A partial load is refused before any format is
// considered, and the MapInfo, TEM, map and definition kinds are refused before LAS is accepted.
OwnFormat OwnFileFormat(const TabGrid& table, std::string& refusal) {
    refusal.clear();
    const std::string& path = table.filePath;
    const std::string& ext = table.extension;
    if (table.headerOnly) {
        refusal = "Only the first lines of \"" + path +
                  "\" are loaded, and saving over it would lose the rest: load the whole file "
                  "before saving over it.";
    } else if (SameText(ext, ".tab") || SameText(ext, ".mif")) {
        // A MapInfo table names two save commands, since either one writes the grid elsewhere.
        refusal =
            Refusal("MapInfo table", path, "\"Save MI Tab Points...\" or \"Save to File...\"");
    } else if (table.isTem || SameText(ext, ".tem")) {
        // A TEM file whose channels could not be read is still a TEM file, not a table.
        refusal = Refusal("TEM file", path, "\"Save to File...\"");
    } else if (table.featuresInList) {
        refusal = Refusal("map file", path, "\"Save to File...\"");
    } else if (table.isDefinition) {
        refusal = Refusal("definition file", path, "\"Save to File...\"");
    } else if (table.isLas) {
        return OwnFormat::Las;
    } else if (table.hasDefinition && table.columnFormats && table.columnFormats->Count() > 0) {
        // GDF is chosen only with a definition and at least one column format. A definition
        // without formats falls through to delimited text.
        return OwnFormat::Gdf;
    } else {
        return OwnFormat::Delimited;
    }
    // Only the refusal branches reach this point, each with `refusal` already set.
    return OwnFormat::None;
}

// The table's own path is always first; only GDF adds a second file.
std::vector<std::string> OwnFormatFiles(const FileGrid& table, OwnFormat format) {
    std::vector<std::string> files{table.filePath};
    if (format == OwnFormat::Gdf) {
        // As the GDF writer names it.
        std::string folder, fileName, baseName, ext;
        SplitPath(table.filePath, folder, fileName, baseName, ext);
        // The folder is joined without adding a separator. When the base name is empty, the whole
        // file name takes its place before ".dfn".
        files.push_back(folder + (baseName.empty() ? fileName : baseName) + ".dfn");
    }
    return files;
}

// Only Las and Gdf write anything. Delimited falls through to the failure along with None.
Status SaveOwnFormat(FileGrid& table, OwnFormat format) {
    if (format == OwnFormat::Las)
        return SaveLas(table, table.filePath);
    if (format == OwnFormat::Gdf) {
        // The definition vector is passed empty, together with an empty third argument.
        std::vector<std::string> definition;
        // The files are the table's own, and replacing them is the point: no input guard.
        return SaveGdf(table, table.filePath, {}, definition);
    }
    // Also reached for Delimited, although OwnFileFormat returns it for plain tables.
    return Status::Fail("This table has no writer of its own format.");
}
