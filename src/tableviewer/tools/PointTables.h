#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/FieldType.h"
#include "foundation/MyFile.h"
#include "platform/core/Status.h"

class FileGrid;
class TStringGrid;

// Point tables written from the table's grid, as it shows the table: one black font point
// per row whose x and y are numbers, valued "East" and "North" with the x and y texts.
struct PointTableOptions {
    int xColumn = -1;
    int yColumn = -1;
    int linkColumn = -1;
    // The link field ("Link" column's name and width); used only with a link column.
    FieldType linkField;
    // Grid rows before this one are skipped.
    int firstDataLine = 1;
    std::string coordSys;
    // The null each column's definition declares (a GDF field's), by column: a cell equal to
    // it is written as an empty value, as an empty cell is, and a coordinate equal to it is
    // missing.
    std::vector<std::optional<double>> declaredNulls;
    // Whose name the output is (see NameOrigin).
    NameOrigin outputOrigin = NameOrigin::User;
};

// "East", "North" and the link field.
Status SavePointTable(const TStringGrid& grid, const PointTableOptions& options,
                      const std::string& output);
// "East", "North", then every column of `table` as `fields` describe it.
Status SavePointTableAllColumns(const TStringGrid& grid, const std::vector<FieldType>& fields,
                                const PointTableOptions& options, const std::string& output);
// The fields of every column of a table: its type from the column's statistics (made when
// missing), named from the label row; a column without a name there is named "Field<c>" and
// one whose name an earlier column has "<name>_<c>", c counting columns from 0.
std::vector<FieldType> ColumnFields(FileGrid& table, int labelRow);

// Hole identifiers of a list of paths, one record per line of `input` from the first:
// "Path" (the line without surrounding blanks and one pair of quotes), "Hole_ID_file" (the
// file's base name cut before its first "_", else before its first ".") and "Hole_ID_dir"
// (the name of the last folder). Record k stands on a token segment from (2k + 1, 2k + 1)
// to (2k + 2, 2k + 2); the table has no projection of its own.
Status SaveHoleIdTable(const std::string& input, const std::string& output);
// The three values of one line.
struct HoleId {
    std::string path;
    std::string file;
    std::string folder;
};
HoleId HoleIdOf(const std::string& line);
