/*
 * Builds one MapInfo feature per usable grid row: a polygon holding the start point and, when it
 * differs, the end point. It then copies the row's cells for the given fields and appends the
 * feature's length. The writer receives all features and writes the table once at the end.
 */
#include "tableviewer/tools/VectorTable.h"

#include <memory>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/PrintfC.h"
#include "mapinfo/MITAB.h"
#include "platform/graphics/TStringGrid.h"
#include "tableviewer/tools/MapInfoFields.h"

namespace {}  // namespace

Status SaveVectorTable(const TStringGrid& grid, const std::vector<FieldType>& fields,
                       const VectorOptions& options, const std::string& output) {
    // All four coordinate columns must be chosen before any output is built.
    if (options.x1Column < 0 || options.y1Column < 0 || options.x2Column < 0 ||
        options.y2Column < 0)
        return Status::Fail("Error! make sure the X and Y are selected correctly!");
    MITAB writer;
    writer.CoordSys = options.coordSys;
    writer.Fields = fields;
    // This extra field is appended after the grid's fields, matching the length value added last
    // to each feature.
    writer.Fields.push_back(MakeField("Length_m", kFieldFloat));
    for (int r = std::max(options.firstDataRow, 0); r < grid.RowCount(); ++r) {
        const double x1 = TextToDouble(grid.Cell(options.x1Column, r), NullValue);
        const double y1 = TextToDouble(grid.Cell(options.y1Column, r), NullValue);
        const double x2 = TextToDouble(grid.Cell(options.x2Column, r), NullValue);
        const double y2 = TextToDouble(grid.Cell(options.y2Column, r), NullValue);
        // An unreadable coordinate reads as NullValue, and such a row is skipped.
        if (x1 == NullValue || y1 == NullValue || x2 == NullValue || y2 == NullValue)
            continue;
        auto vector = std::make_unique<POLYGON>();
        vector->AddPoint(x1, y1);
        // Equal ends give a one-point feature.
        if (x2 != x1 || y2 != y1)
            vector->AddPoint(x2, y2);
        // Field c takes the cell of column c, so the fields describe the grid's first columns in
        // order.
        for (std::size_t c = 0; c < fields.size(); ++c)
            vector->Values.Add(grid.Cell(static_cast<int>(c), r));
        vector->Values.Add(PrintfC("%.2f", vector->Length()));
        writer.features.push_back(std::move(vector));
    }
    return writer.WriteTab(output);
}
