#pragma once

// The MapInfo table interface the MapInfo layer is written against, as a small adapter over
// GDAL's "MapInfo File" vector driver (which carries the real TAB/MIF code) and its
// CoordSys translation. Callers see opaque handles only; GDAL stays an implementation
// detail of this library.
//
// Handles: a null table or feature handle is the failure value, and every call accepts one
// (getters then answer 0, -1 or "").
//
// Ownership: a table owns every feature read from it or created for it. A feature stays
// valid until mitab_c_destroy_feature or until its table is closed, whichever comes first;
// closing frees the features nobody destroyed, so a read loop that never destroys leaks
// nothing. Texts returned by a getter belong to the handle they came from and stay valid
// until that handle goes (or, for a feature being made, until that field is set again).
//
// Text: names and values are 8-bit texts, UTF-8 when they are valid UTF-8, else
// Windows-1252. A table that declares its code page (for example "WindowsLatin1") reads as
// UTF-8 (GDAL recodes it); a "Neutral" table reads as stored. Tables created here are
// "Neutral" and hold Windows-1252, as MapInfo on Windows writes them: a UTF-8 text whose
// characters all exist in that code page is stored in it (so widths count characters and
// accented names survive), any other text is stored as given. A text read back is thus
// the same text, though not always the same bytes.
//
// Colours are 0xRRGGBB (red in the high byte), as MapInfo stores them.

struct MitabTable;
struct MitabFeature;

// Feature types (MapInfo's object codes). Reading infers them from the geometry and its
// style: rectangles, rounded rectangles and ellipses come back as regions, arcs as
// polylines.
constexpr int kMitabNone = 0;
constexpr int kMitabPoint = 1;
constexpr int kMitabFontPoint = 2;
constexpr int kMitabCustomPoint = 3;
constexpr int kMitabText = 4;
constexpr int kMitabPolyline = 5;
constexpr int kMitabRegion = 7;
constexpr int kMitabMultiPoint = 10;
constexpr int kMitabCollection = 11;

// The files of a native table: the .tab and the files the driver keeps beside it, all with
// the same folder and base name (extensions in any case). MapInfo also adds an index file
// when fields are indexed.
inline constexpr const char* kMitabTableExtensions[] = {".tab", ".map", ".dat", ".id", ".ind"};

// Field types, in the order of MapInfo's field type names.
constexpr int kMitabChar = 1;
constexpr int kMitabInteger = 2;
constexpr int kMitabSmallint = 3;
constexpr int kMitabDecimal = 4;
constexpr int kMitabFloat = 5;
constexpr int kMitabDate = 6;
constexpr int kMitabLogical = 7;
constexpr int kMitabTime = 8;
constexpr int kMitabDateTime = 9;

// Pen pattern 2 is MapInfo's solid line.
constexpr int kMitabPenSolid = 2;
// MapInfo encodes pixel pen widths as 1..7; wider lines are stored in points.
constexpr int kMitabMaxPixelPenWidth = 7;

// --- Reading ---

// Opens a MapInfo .tab or .mif table for reading; null when it is not a vector MapInfo
// table (a raster .tab, another format, a folder, a missing file).
MitabTable* mitab_c_open(const char* path);
// Closes a table opened or created here and frees its features; a created table is
// committed (mitab_c_commit), and when that fails the old table stays as it was.
void mitab_c_close(MitabTable* table);

int mitab_c_get_field_count(MitabTable* table);
const char* mitab_c_get_field_name(MitabTable* table, int field);
// What the table really holds for a field: the type code, width and precision. A
// Logical field reads as Char (1); a Smallint as Integer, as the driver writes them.
int mitab_c_get_field_type(MitabTable* table, int field);
int mitab_c_get_field_width(MitabTable* table, int field);
int mitab_c_get_field_precision(MitabTable* table, int field);

// The feature id after `previousId`: -1 starts the walk, -1 comes back after the last one.
// Ids are those of the table (1-based; deleted records are skipped).
int mitab_c_next_feature_id(MitabTable* table, int previousId);
MitabFeature* mitab_c_read_feature(MitabTable* table, int featureId);

int mitab_c_get_type(MitabFeature* feature);
// Region rings, polyline sections, or the points of a multipoint (one part each).
int mitab_c_get_parts(MitabFeature* feature);
int mitab_c_get_vertex_count(MitabFeature* feature, int part);
double mitab_c_get_vertex_x(MitabFeature* feature, int part, int vertex);
double mitab_c_get_vertex_y(MitabFeature* feature, int part, int vertex);
const char* mitab_c_get_field_as_string(MitabFeature* feature, int field);

// 0 when the feature has no pen.
int mitab_c_get_pen_color(MitabFeature* feature);
// In screen pixels: widths stored in points are converted at 96 dpi; at least 1.
int mitab_c_get_pen_width(MitabFeature* feature);
// White when the feature has no brush.
int mitab_c_get_brush_bgcolor(MitabFeature* feature);
// 0 when the feature has no symbol.
int mitab_c_get_symbol_color(MitabFeature* feature);

// The table's projection as a clause starting "CoordSys " (without Bounds). A MIF file
// without a CoordSys line gives longitude/latitude, "CoordSys Earth Projection 1, 104";
// "" when the projection cannot be expressed as a clause.
const char* mitab_c_get_extended_mif_coordsys(MitabTable* table);

// --- Writing ---

// Creates a native table ("tab") at a .tab path with the given CoordSys clause (with or
// without the "CoordSys " prefix) and bounds. Null when the clause is not understood, the
// bounds are empty or not finite, or the files cannot be made. The new table is written
// under temporary names in the same folder; a table already at that path stays as it was
// until mitab_c_commit puts the new one in its place (mitab_c_discard drops it instead). A
// .map, .dat, .id or .ind of that name without its .tab belongs to no table (a survey's
// .dat, say): the path is then refused and the file kept.
MitabTable* mitab_c_create(const char* path, const char* tableType, const char* coordSys,
                           double north, double south, double east, double west);
// The created table's path is a name the program made (a suffix beside the user's data), not
// one the user chose: a link at any of its files is replaced by the new file, never written
// through. By default the .tab is the user's name and its other files follow SiblingOrigin.
void mitab_c_set_program_name(MitabTable* table);
// Adds a field before any feature is made; returns its index, or -1. Widths are brought
// into the ranges MapInfo stores (Char 1..254, Decimal 1..20 with room for the point);
// Smallint becomes Integer and Logical becomes Char (1), the layouts the driver writes.
// Names are made valid and unique as MapInfo stores them ("2abc" becomes "_abc", a
// second "dup" "dup_1"); mitab_c_get_field_name tells the name given. Indexes and
// uniqueness are not supported and are ignored.
int mitab_c_add_field(MitabTable* table, const char* name, int fieldType, int width, int precision,
                      int indexed, int unique);

// A new feature of type point, font point, custom point, polyline or region; else null.
MitabFeature* mitab_c_create_feature(MitabTable* table, int featureType);
// Width in pixels, clamped to 1..7 (MapInfo stores wider pen widths as points).
void mitab_c_set_pen(MitabFeature* feature, int width, int pattern, int color);
void mitab_c_set_font(MitabFeature* feature, const char* fontName);
void mitab_c_set_symbol(MitabFeature* feature, int symbol, int size, int color);
// Text converted to the field's type; an index outside the table's fields is ignored.
void mitab_c_set_field(MitabFeature* feature, int field, const char* value);
// Sets part `part` (or appends it when `part` is the part count) from `count` vertices.
void mitab_c_set_points(MitabFeature* feature, int part, int count, const double* x,
                        const double* y);
// Writes a feature made for this table, or a copy of one read from another table: values
// go to the field of the same name, or, when both tables have as many fields, to the
// field at the same place (the driver renames some names). Coordinates outside the
// table's bounds are clamped by MapInfo.
bool mitab_c_write_feature(MitabTable* table, MitabFeature* feature);
void mitab_c_destroy_feature(MitabFeature* feature);

// Flushes a created table under its temporary names and reads it back: the temporary .tab
// path (valid while the handle lives), where the table may be read or its .tab rewritten
// before mitab_c_commit. Null when the files could not be written whole (a full disk, a
// feature the driver failed to write); they are then removed. No feature is written after.
const char* mitab_c_finish(MitabTable* table);
// Finishes a created table if needed and moves its files into place, replacing the old
// table's whole file set (.ind included); frees the handle. 1 on success; 0 when the table
// could not be written or moved, with the old table as it was and no temporary file left.
int mitab_c_commit(MitabTable* table);
// Frees a created table and removes its temporary files: the old table stays as it was.
void mitab_c_discard(MitabTable* table);

// Why the last failing call failed (GDAL's message or our own); "" after a success.
const char* mitab_c_getlasterrormsg();
