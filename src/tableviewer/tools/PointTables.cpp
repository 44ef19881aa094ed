#include "tableviewer/tools/PointTables.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/AFile.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "mapinfo/MITAB.h"
#include "platform/core/TextCase.h"
#include "tableviewer/tools/MapInfoFields.h"
#include "tableviewer/tools/ToolFiles.h"

namespace {

// The widest character field a MapInfo table holds.
constexpr int kPathWidth = 254;
constexpr std::size_t kHoleIdWidth = 12;

Status CheckRoles(const PointTableOptions& options) {
    if (options.xColumn < 0 || options.yColumn < 0)
        return Status::Fail("Error! make sure the X and Y are selected correctly!");
    return Status::Ok();
}

// Cell `column` of grid row `row`, or an empty text when it is the column's declared null.
std::string ValueOf(const TStringGrid& grid, int row, const PointTableOptions& options,
                    int column) {
    std::string text = grid.Cell(column, row);
    if (IsDeclaredNullText(text, options.declaredNulls, column))
        text.clear();
    return text;
}

// Each row with numbers for x and y, from the first data row on.
void ReadPoints(const TStringGrid& grid, const PointTableOptions& options, MITAB& writer,
                const std::vector<int>& extras) {
    for (int r = std::max(options.firstDataLine, 0); r < grid.RowCount(); ++r) {
        const double x = TextToDouble(grid.CellView(options.xColumn, r), NullValue);
        const double y = TextToDouble(grid.CellView(options.yColumn, r), NullValue);
        const std::string east = ValueOf(grid, r, options, options.xColumn);
        const std::string north = ValueOf(grid, r, options, options.yColumn);
        if (x == NullValue || y == NullValue || east.empty() || north.empty())
            continue;
        auto point = std::make_unique<POLYGON>();
        point->Values.Add(east);
        point->Values.Add(north);
        for (int column : extras)
            point->Values.Add(ValueOf(grid, r, options, column));
        point->AddPoint(x, y);
        writer.features.push_back(std::move(point));
    }
}

void EastNorth(const PointTableOptions& options, MITAB& writer) {
    writer.CoordSys = options.coordSys;
    writer.Fields = {MakeField("East", kFieldFloat), MakeField("North", kFieldFloat)};
}

}  // namespace

Status SavePointTable(const TStringGrid& grid, const PointTableOptions& options,
                      const std::string& output) {
    if (Status roles = CheckRoles(options); !roles)
        return roles;
    MITAB writer;
    EastNorth(options, writer);
    std::vector<int> extras;
    if (options.linkColumn >= 0) {
        writer.Fields.push_back(options.linkField);
        extras.push_back(options.linkColumn);
    }
    ReadPoints(grid, options, writer, extras);
    return writer.WritePointTab(output, options.outputOrigin);
}

Status SavePointTableAllColumns(const TStringGrid& grid, const std::vector<FieldType>& fields,
                                const PointTableOptions& options, const std::string& output) {
    if (Status roles = CheckRoles(options); !roles)
        return roles;
    MITAB writer;
    EastNorth(options, writer);
    std::vector<int> extras;
    for (std::size_t c = 0; c < fields.size(); ++c) {
        writer.Fields.push_back(fields[c]);
        extras.push_back(static_cast<int>(c));
    }
    ReadPoints(grid, options, writer, extras);
    return writer.WritePointTab(output, options.outputOrigin);
}

std::vector<FieldType> ColumnFields(FileGrid& table, int labelRow) {
    std::vector<FieldType> fields;
    table.CalculateStats(-1);
    for (int c = 0; c < table.columnCount; ++c) {
        FieldType field;
        table.GetFieldType(field, c);
        field.SetName(table.GetCell(c, labelRow));
        // A table cannot take a field without a name or one named twice, and one such column
        // would stop the whole export: it is named by its number, as MakeTab names columns
        // whose names it cannot read.
        const bool taken = std::any_of(fields.begin(), fields.end(), [&](const FieldType& f) {
            return SameText(f.name, field.name);
        });
        if (field.name.empty() || taken)
            field.SetName(field.name + (field.name.empty() ? "Field" : "_") + std::to_string(c));
        fields.push_back(field);
    }
    return fields;
}

HoleId HoleIdOf(const std::string& line) {
    HoleId id;
    std::string_view text = Trim(line);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    id.path = std::string(text);
    std::string folder, name, base, ext;
    SplitPath(id.path, folder, name, base, ext);
    std::size_t cut = base.find('_');
    if (cut == std::string::npos)
        cut = base.find('.');
    id.file = base.substr(0, cut);
    if (!folder.empty())
        folder.pop_back();
    const std::size_t slash = folder.find_last_of("/\\");
    id.folder = slash == std::string::npos ? folder : folder.substr(slash + 1);
    return id;
}

namespace {

// A value longer than a MapInfo character field would be cut by the writer, and the table
// would hold another path than the list: such a list is refused whole. The identifiers are
// pieces of their path, so a path that fits keeps them within the field too.
Status RefuseLongHoleIds(const std::vector<HoleId>& ids) {
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const std::size_t length = ids[k].path.size();
        if (length > static_cast<std::size_t>(kPathWidth))
            return Status::Fail("Record " + std::to_string(k + 1) + ": its Path value is " +
                                std::to_string(length) + " characters long, more than the " +
                                std::to_string(kPathWidth) +
                                " a MapInfo field holds. Nothing was saved.");
    }
    return Status::Ok();
}

}  // namespace

Status SaveHoleIdTable(const std::string& input, const std::string& output) {
    MyFile file(input);
    if (!file.OpenRead())
        return Status::Fail("Unable to read input file!");
    std::vector<HoleId> ids;
    while (file.ReadLine(false)) {
        std::string line = *file.CurrentLine;
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        ids.push_back(HoleIdOf(line));
    }
    if (!file.FinishReading())
        return InputReadFailure(input);
    if (Status refused = RefuseLongHoleIds(ids); !refused)
        return refused;
    // A folder such as "Drillhole_Program_2014" keeps its whole name: the identifier fields
    // are as wide as their longest value, never narrower than the usual hole name.
    std::size_t fileWidth = kHoleIdWidth;
    std::size_t folderWidth = kHoleIdWidth;
    for (const HoleId& id : ids) {
        fileWidth = std::max(fileWidth, id.file.size());
        folderWidth = std::max(folderWidth, id.folder.size());
    }
    MITAB writer;
    writer.Fields = {MakeField("Path", kFieldChar, kPathWidth),
                     MakeField("Hole_ID_file", kFieldChar, static_cast<int>(fileWidth)),
                     MakeField("Hole_ID_dir", kFieldChar, static_cast<int>(folderWidth))};
    int k = 0;
    for (const HoleId& id : ids) {
        auto segment = std::make_unique<POLYGON>();
        segment->Values.Add(id.path);
        segment->Values.Add(id.file);
        segment->Values.Add(id.folder);
        segment->AddPoint(static_cast<float>(2 * k + 1), static_cast<float>(2 * k + 1));
        segment->AddPoint(static_cast<float>(2 * k + 2), static_cast<float>(2 * k + 2));
        writer.features.push_back(std::move(segment));
        ++k;
    }
    return writer.WriteTab(output);
}
