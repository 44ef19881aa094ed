#pragma once

#include <string>
#include <vector>

#include "foundation/FileGrid.h"

// The definition a GDF table was read with, made again for the table's columns as they are
// now. A column still in the table keeps its field's line (format, null, units, long name
// and every other keyword) while all its values fit the format; one whose values no longer
// fit gets the format its statistics give, wide enough for its null, and keeps the rest of
// its line. A column the definition does not know gets a line made from its statistics, as
// for a table read from plain text. The lines before the fields (the comment record's
// definition) and after them ("END DEFN") stay; the fields are numbered afresh.
// `fields` gets each column's field for the data records, an empty format where the
// column's statistics decide. A table read without a definition gets GdfDefinitionLines.
std::vector<std::string> KeptGdfDefinition(FileGrid& table,
                                           std::vector<FileGrid::GdfField>& fields);
