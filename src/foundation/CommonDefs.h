#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

// The named constants every module shares. They are fixed for the whole run; the one
// exception is TextHashLength, a process-wide setting of the table viewer.
//
// Texts are plain C strings so that they join with std::string and print with "%s"; the
// compiler warns about comparing one of them to a literal, so compare through std::string,
// std::string_view or SameText.

// Report rows and text values of the column statistics; the index is the statistic number.
inline constexpr std::array<const char*, 18> StatsKeywords = {
    "sum",   "sd",    "cv",    "mean",  "median",    "min",    "max",  "range",   "outliers",
    "count", "nulls", "total", "width", "precision", "floats", "ints", "strings", "type"};

// Indexed by the kind of a column's values: 0 integer, 1 float, 2 string.
inline constexpr std::array<const char*, 3> TypeNames = {"Integer", "Float", "String"};

// The marker of a missing number; text conversions default to it.
inline constexpr float NullValue = -99999.0f;
// A value far below any data, for where -99999 could be a reading: a grid's empty cell, and
// the tools' default for a cell that holds no number.
inline constexpr float NoDataValue = -1e32f;

// The limits a range starts from before it holds a value: every value lies below the first
// and above the second, so the first value added sets both, and a range whose minimum is
// still above its maximum holds none. As floats their bit patterns are 0x749DC5AE and
// 0xF49DC5AE, which stored settings and grids of old may hold.
template <typename Value = float>
inline constexpr Value UnsetMin = static_cast<Value>(1e32);
template <typename Value = float>
inline constexpr Value UnsetMax = static_cast<Value>(-1e32);

// Nulls are floats (a table's -99999.99, a column's own null), as they have always been
// compared. A value read in double is such a null when it rounds to that float, so that
// "-99999.99" still matches whatever precision it is read in; values beyond the float range
// never are.
inline bool IsFloatNull(double value, float null) {
    return std::fabs(value) <= std::numeric_limits<float>::max() &&
           static_cast<float>(value) == null;
}

// Magnitude from which a number is no value at all: the grid null 1e30 that exports write
// for blank nodes, and anything beyond it.
inline constexpr double ValueLimit = 1e30;

// Whether a table value is left out of the statistics and of every chart: NaN, a magnitude
// of ValueLimit or more, the missing-number marker or the table's null (compared as floats,
// see IsFloatNull), or the null the column's definition declares (as the number it is).
inline bool IsLeftOutValue(double value, float tableNull,
                           const std::optional<double>& declared = std::nullopt) {
    return !(std::fabs(value) < ValueLimit) || IsFloatNull(value, NullValue) ||
           IsFloatNull(value, tableNull) || (declared && value == *declared);
}

// Replaced by "_" when a file name is cleaned. The set is the Windows one, because the files
// the program writes travel to Windows users; '/' appears twice as it always has.
inline constexpr const char* BadFileChars = "//:*?<>|";
// Replaced by "_" when a field or layer name is cleaned ('*' appears twice as it always has).
inline constexpr const char* BadNameChars = "//:*?<> |.!@#$%^&*()-+";

// How many characters, counted from the end of a text, TextToFloatOrHash sums when it turns
// a text that is no number into a number. The table viewer's option "Stats.StringWidth"
// sets it for the whole process.
inline int TextHashLength = 5;
// The value TextHashLength starts with, and takes when the option is no integer.
inline constexpr int DefaultTextHashLength = 5;

// Default (from, to) rows of the workspace path fixer, in order. Readers stop at the first
// pair whose "from" is empty, so 41 pairs are used; rows 12 and 13 are the same on purpose
// (they always were) and row 29's "from" ends in a blank.
inline constexpr int DirSubstitutionCount = 42;
inline constexpr std::array<std::array<const char*, 2>, DirSubstitutionCount> DirSubstitutions = {{
    {"\\Exploration and Development\\", "\\Expl_Dev\\"},
    {"\\Exploration & Development\\", "\\Expl_Dev\\"},
    {"\\Project_Data\\", "\\ProjData\\"},
    {"\\AUSTRALIA\\", "\\AUST\\"},
    {"\\Amadeus_Basin\\", "\\Amadeus\\"},
    {"\\_Geophysics\\", "\\_Geophys\\"},
    {"\\_Gravity\\", "\\_Grav\\"},
    {"\\_Magnetics\\", "\\_Mags\\"},
    {"\\_Radiometrics\\", "\\_Rads\\"},
    {"\\_Topography\\", "\\_Topp\\"},
    {"\\FromeBasin\\", "\\Frome\\"},
    {"\\Frome_Basin\\", "\\Frome\\"},
    {"\\Frome_Basin\\", "\\Frome\\"},
    {"\\Gawler_Craton\\", "\\Gawler\\"},
    {"\\_MapSheets_100k\\", "\\_MapSheets\\_100k\\"},
    {"\\_MapSheets_250k\\", "\\_MapSheets\\_250k\\"},
    {"\\GP_Frome\\", "\\GP_FRO\\"},
    {"\\Georgina_Basin\\", "\\Georgina\\"},
    {"\\Musgrave_Province\\", "\\Musgrave\\"},
    {"\\NT\\_Tenement\\Quandong Resources\\QDR_EL_appl", "\\NT\\_Tenement\\NT_QDR_ELAs"},
    {"\\NT\\_Tenement\\Quandong Resources\\QDR_EL_grant", "\\NT\\_Tenement\\NT_QDR_ELs"},
    {"\\DEM_3s_SurveyAgency_Mar2011\\", "\\2011_DEM_3s\\"},
    {"\\Rads_SurveyAgency_Sep2010\\", "\\2010_Rads\\"},
    {"\\Roads&Rail\\Aust Major Roads", "\\_Roads_Rail\\AUS_Major_Roads"},
    {"\\Roads&Rail\\Aust Minor Roads", "\\_Roads_Rail\\AUS_Minor_Roads"},
    {"\\Roads&Rail\\Aust Nat Highways", "\\_Roads_Rail\\AUS_Nat_Highways"},
    {"\\Roads&Rail\\Aust rail", "\\_Roads_Rail\\AUS_rail"},
    {"\\_Topo\\Locations\\", "\\_Topo\\_Locations\\"},
    {"\\_Locations\\Aust ", "\\_Locations\\AUS_"},
    {"\\_Locations\\Austcaps", "\\_Locations\\AUS_caps"},
    {"\\NT_GeolRegions_2500K", "\\2M5_GEOLOGY\\NT_GeolRegions_2500K"},
    {"\\NT_LithInterp_2500K", "\\2M5_GEOLOGY\\NT_LithInterp_2500K"},
    {"\\_MapSheetIndex250k\\", "\\_MapSheets\\_Index250k\\"},
    {"\\Coast_Borders\\", "\\_Coast_Borders\\"},
    {"\\AUST\\NT\\_Geophys\\_Grav\\NTstitch_2002",
     "\\AUST\\NT\\_Geophys\\_Grav\\2008\\NTstitch_2002"},
    {"\\AUST\\NT\\_Geophys\\_Grav\\Point_Located_Data\\",
     "\\AUST\\NT\\_Geophys\\_Grav\\2008\\Point_Located_Data\\"},
    {"\\Spatial_Data_Directory\\GIS_DATA\\", "\\ProjData\\"},
    {"\\SA\\_Tenements\\", "\\SA\\_Tenement\\"},
    {"\\_4Mile_Proj\\", "\\4Mile_Proj\\"},
    {"\\_Ore_outlines\\", "\\_OreOutline\\"},
    {"\\fileserver01\\data\\", "G:\\"},
    {"", ""},
}};

// Default rows of the table viewer's block map, each the comma text of a whole row (block
// string, column name); readers stop at the empty text.
inline constexpr std::array<const char*, 6> BlockMapDefaults = {
    "\"MEM:\",Read", "\"LINE TX:\",TxLine", "\"LINE RX:\",RxLine",
    "\"Tx1:\",Tx1",  "\"Tx1:\",Tx2",        ""};

// MapInfo field type words indexed by type code (codes start at 1). "Char " and "Decimal "
// end in a blank because the width follows them in a table header.
inline constexpr std::array<const char*, 10> FieldTypeNames = {
    "dummy", "Char ", "Integer", "Smallint", "Decimal ",
    "Float", "Date",  "Logical", "Time",     "DateTime"};

// Tried in this order for the image of a raster table whose named image is missing.
inline constexpr std::array<const char*, 5> ImageExtensions = {".bmp", ".jpg", ".gif", ".tif",
                                                               ".png"};

// Built-in colour tables by number; names are looked up ignoring case.
inline constexpr std::array<const char*, 5> LutNames = {"luPSEUDO", "luPSEUDO_inv", "luRAINBOW",
                                                        "luRAINBOW_inv", "luGREY"};

// Kept at 15 significant digits rather than the double nearest to pi: degree/radian
// conversions of stored results depend on this exact value.
inline constexpr double Pi = 3.14159265358979;

// One row per product of the family, eight texts each; this program is row ProductIndex.
// Columns 1, 3, 4 and 5 are not read by this program.
inline constexpr int ProductIndex = 2;
inline constexpr int ProductIdColumn = 0;
inline constexpr int ProductTitleColumn = 2;
inline constexpr int ProductShortNameColumn = 6;
inline constexpr int ProductDescriptionColumn = 7;
inline constexpr std::array<std::array<const char*, 8>, 3> ProductTable = {{
    {"Pendrel_v3", "Pendrel", "Pendrel v3", "", "", "", "Pendrel",
     "For viewing and editing survey tables"},
    {"ColvaneV2", "Colvane", "Colvane v2", "", "", "", "Colvane", "For building colour tables"},
    // "vewing" is the product's own long-standing text.
    {"TarvexV2", "Tarvex", "Tarvex v2", "", "", "", "Tarvex", "For vewing and trimming grid files"},
}};

// Colours are 0x00BBGGRR (red in the low byte).
//
// Column-role colours of the table viewer: each base colour brought to a luminance of 190
// (roles 0-3) or 90 (roles 4-5) on the 0..240 scale by ColourWithLuminance, stored as the
// values that function gives.
inline constexpr int RoleX = 0;
inline constexpr int RoleY = 1;
inline constexpr int RoleLine = 2;
inline constexpr int RoleLink = 3;
inline constexpr int RoleCommand = 4;
inline constexpr int RoleColourBy = 5;
inline constexpr std::array<std::uint32_t, 6> RoleColours = {
    0x0095FF95,  // x: green 0x0000FF00 at 190
    0x00FFFF95,  // y: cyan 0x00FFFF00 at 190
    0x0095FFFF,  // line: yellow 0x0000FFFF at 190
    0x00FF95FF,  // link: magenta 0x00FF00FF at 190
    0x005F5F5F,  // command: grey 0x00808080 at 90
    0x0000BFBF,  // colour-by: olive 0x00008080 at 90
};

// Fixed highlights of the table viewer: 0 light grey (even statistics rows), 1 light blue
// ("min" row, low-outlier bar), 2 light red ("max" row, high-outlier bar), 3 light green
// ("mean" row).
inline constexpr int HighlightBand = 0;
inline constexpr int HighlightMin = 1;
inline constexpr int HighlightMax = 2;
inline constexpr int HighlightMean = 3;
inline constexpr std::array<std::uint32_t, 4> HighlightColours = {0x00E5E5E5, 0x00FBF399,
                                                                  0x009F9FFF, 0x00AEFF93};

// Items of the table viewer's update-operator lists, in this order.
inline constexpr std::array<const char*, 6> ComparisonOperators = {"=", "!=", ">", ">=", "<", "<="};

// Separators of copied cells: 0 a tab, 1 a comma.
inline constexpr int CopyTab = 0;
inline constexpr int CopyComma = 1;
inline constexpr std::array<const char*, 2> CopySeparators = {"\t", ","};

// Status-bar prefixes of the main window: easting, northing, grid value.
inline constexpr int StatusEast = 0;
inline constexpr int StatusNorth = 1;
inline constexpr int StatusValue = 2;
inline constexpr std::array<const char*, 3> StatusCaptions = {"East: ", "North: ", "Val: "};
