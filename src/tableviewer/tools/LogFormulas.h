#pragma once

#include <string>

class FileGrid;

// The velocity column's name: the column adds once per table.
inline constexpr const char* kVelocityColumnName = "Vel.ms";

// A "Vel.ms" column of 1,000,000 / slowness (m/s) from the slowness column (µs/m, or µs/ft
// with `slownessInFeet`), two decimals, for every row after the header row; a null, -99999
// or zero slowness gives the null text, and a units row (LAS) an empty unit. False, and the table
// unchanged, when the table already has a "Vel.ms" column or the column is not 1 .. column count
// - 1.
bool AddVelocityColumn(FileGrid& table, int slownessColumn, bool slownessInFeet);

// Everything the reflectance column reads: the two log columns whose product is the
// impedance, and the half width in depth units of the windows above and below each row.
struct ReflectanceOptions {
    int xColumn = 3;
    int yColumn = 2;
    float halfWidth = 2.5f;
    // The half width as it appears in the column name ("5.0").
    std::string label = "2.5";
};

// The name the reflectance column gets: "Refl_" + label + ".na".
std::string ReflectanceColumnName(const ReflectanceOptions& options);

// A reflectance column (Z2 - Z1) / (Z2 + Z1) of the mean impedances of the n rows above
// and below each row, n being the number of depth steps (column 0, summed as absolute
// values from the first data row) that first reach the half width. Rows closer than n to
// the first or last row of the unbroken run around the middle row, and rows whose window
// holds no value or whose impedances sum to 0, get the null text; a units row (LAS) gets an
// empty unit. False, and the table
// unchanged, when a column is outside 1 .. column count - 1 or the table has fewer than
// two data rows.
bool AddReflectanceColumn(FileGrid& table, const ReflectanceOptions& options);
