#include "tableviewer/tools/LogFormulas.h"

#include <cmath>
#include <optional>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/StatsCalculator.h"
#include "tableviewer/tools/LasWriter.h"

namespace {

constexpr float kMicro = 1.0e6f;
constexpr float kMetresPerFoot = 0.3048f;
// Two decimals for velocities, five for reflection coefficients in a field of seven.
constexpr int kVelocityDecimals = 2;
constexpr int kReflectanceWidth = 7;
constexpr int kReflectanceDecimals = 5;
// The plots' missing-value marker besides the table null and -99999.
constexpr float kPlotNull = NoDataValue;

bool HasColumn(const FileGrid& table, const std::string& name) {
    for (int c = 0; c < table.columnCount; ++c)
        if (table.GetCell(c, table.headerRow) == name)
            return true;
    return false;
}

// The cell holds no reading: a null of the table or of its column (`declared`, a GDF
// field's declared null, as FileGrid::DeclaredNull gives it), the plots' no-value marker,
// or a number beyond any value. The cell is read once; the declared null is looked up by
// the caller, once per column rather than per row.
bool IsMissing(const FileGrid& table, const std::optional<double>& declared, int column, int row) {
    const double number = table.CellAsFloat(column, row);
    const auto value = static_cast<float>(number);
    return value == table.cellNull || value == NullValue || value == kPlotNull ||
           std::fabs(value) >= StatsCalculator::kValueLimit || (declared && number == *declared);
}

// A row between the names and the data: a LAS table's units. A new column has no unit, and
// the null written there would go out as its unit in a LAS save.
bool IsUnitRow(const FileGrid& table, int row) {
    return row > table.headerRow && row < table.firstDataRow;
}

// A mean of a window that holds values; false when it holds none.
bool WindowMean(StatsCalculator& window, float& mean) {
    if (window.GetCount() == 0)
        return false;
    mean = window.GetMean();
    return true;
}

}  // namespace

bool AddVelocityColumn(FileGrid& table, int slownessColumn, bool slownessInFeet) {
    if (slownessColumn <= 0 || slownessColumn >= table.columnCount ||
        HasColumn(table, kVelocityColumnName))
        return false;
    const int column = table.columnCount;
    const std::string nullText = TableNullText(table);
    // Looked up once: FileGrid::IsNull would read the column's definition again every row.
    const std::optional<double> slownessNull = table.DeclaredNull(slownessColumn);
    for (int r = table.headerRow + 1; r < table.rowCount; ++r) {
        if (IsUnitRow(table, r)) {
            table.PutCell(column, r, "");
            continue;
        }
        const double number = table.CellAsFloat(slownessColumn, r);
        const auto x = static_cast<float>(number);
        if (x == table.cellNull || x == NullValue || x == 0 ||
            (slownessNull && number == *slownessNull)) {
            table.PutCell(column, r, nullText);
            continue;
        }
        float velocity = 1.0f / x * kMicro;
        if (slownessInFeet)
            velocity *= kMetresPerFoot;
        table.PutCell(column, r, FloatToTextFmt(velocity, 0, kVelocityDecimals));
    }
    table.PutCell(column, table.headerRow, kVelocityColumnName);
    table.columnCount = column + 1;
    return true;
}

std::string ReflectanceColumnName(const ReflectanceOptions& options) {
    return "Refl_" + options.label + ".na";
}

bool AddReflectanceColumn(FileGrid& table, const ReflectanceOptions& options) {
    const int nc = table.columnCount;
    const int xc = options.xColumn;
    const int yc = options.yColumn;
    if (xc < 1 || xc >= nc || yc < 1 || yc >= nc)
        return false;
    const int first = table.firstDataRow;
    const int lastRow = table.rowCount - 1;

    // Steps are summed as magnitudes so that a log written upwards reaches the half width.
    StatsCalculator steps(-1);
    int n = 0;
    for (int r = first; r < lastRow; ++r) {
        const double step = table.GetCellDouble(0, r + 1) - table.GetCellDouble(0, r);
        steps.Add(static_cast<float>(std::fabs(step)), false);
        ++n;
        if (steps.GetSum() >= options.halfWidth)
            break;
    }
    if (n == 0)
        return false;

    const std::optional<double> xNull = table.DeclaredNull(xc);
    const std::optional<double> yNull = table.DeclaredNull(yc);
    auto rowMissing = [&](int r) {
        return IsMissing(table, xNull, xc, r) || IsMissing(table, yNull, yc, r);
    };
    const int middle = table.rowCount / 2;
    int l = middle;
    while (l > table.headerRow && !rowMissing(l))
        --l;
    if (l <= table.headerRow)
        l = table.headerRow + 1;
    int b = middle;
    while (b < lastRow && !rowMissing(b))
        ++b;

    StatsCalculator aboveX(-1), aboveY(-1), belowX(-1), belowY(-1);
    auto fill = [&](StatsCalculator& wx, StatsCalculator& wy, int from, int to) {
        for (int r = from; r <= to; ++r)
            if (r <= lastRow && !rowMissing(r)) {
                wx.Add(table.CellAsFloat(xc, r), false);
                wy.Add(table.CellAsFloat(yc, r), false);
            }
    };
    fill(aboveX, aboveY, l, l + n - 1);
    fill(belowX, belowY, l + n, l + 2 * n - 1);
    // A missing row keeps each window's mean where it was.
    auto push = [&](StatsCalculator& wx, StatsCalculator& wy, int r) {
        if (r <= lastRow && !rowMissing(r)) {
            wx.Push(table.CellAsFloat(xc, r));
            wy.Push(table.CellAsFloat(yc, r));
            return;
        }
        float mean = 0;
        if (WindowMean(wx, mean))
            wx.Push(mean);
        if (WindowMean(wy, mean))
            wy.Push(mean);
    };

    const std::string nullText = TableNullText(table);
    for (int r = table.headerRow + 1; r <= lastRow; ++r) {
        std::string text = IsUnitRow(table, r) ? std::string() : nullText;
        if (r >= l + n && r <= b - n) {
            float ax = 0, ay = 0, bx = 0, by = 0;
            if (WindowMean(aboveX, ax) && WindowMean(aboveY, ay) && WindowMean(belowX, bx) &&
                WindowMean(belowY, by)) {
                const float z1 = ax * ay;
                const float z2 = bx * by;
                const float s = z1 + z2;
                if (s != 0)
                    text = FloatToTextFmt((z2 - z1) / s, kReflectanceWidth, kReflectanceDecimals);
            }
            push(aboveX, aboveY, r);
            push(belowX, belowY, r + n);
        }
        table.PutCell(nc, r, text);
    }
    table.PutCell(nc, table.headerRow, ReflectanceColumnName(options));
    table.columnCount = nc + 1;
    return true;
}
