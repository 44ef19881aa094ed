#pragma once

#include <string>
#include <vector>

#include "platform/core/Status.h"

class FileGrid;
class TabGrid;

// The writer that puts a table back over its own file in the format it was read from.
enum class OwnFormat {
    Delimited,  // delimited text: the grid as comma-separated text
    Las,        // the LAS writer
    Gdf,        // the GDF writer: the data file and its definition
    None,       // no writer here keeps the file's format
};

// Which writer keeps `table`'s file in its own format. For None, `refusal` gets the message
// for the user, naming the command that saves the table elsewhere.
OwnFormat OwnFileFormat(const TabGrid& table, std::string& refusal);

// The files a save in `format` replaces: the table's file and, for GDF, the definition of the
// same folder and base name that the GDF writer writes beside it.
std::vector<std::string> OwnFormatFiles(const FileGrid& table, OwnFormat format);

// The table written over its own file by the LAS or the GDF writer (`format` Las or Gdf).
Status SaveOwnFormat(FileGrid& table, OwnFormat format);
