// Loading overlay tables: MapInfo vector tables, raster registration tables, contour and
// point files, and plain text tables.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/Helpers.h"
#include "mapinfo/ContourFile.h"
#include "mapinfo/MitabTablePtr.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/core/UiServices.h"

namespace {

// Digits of the vertex coordinates in the rows, as the general float format gives them.
constexpr int kCoordinateDigits = 15;
// Point files start with four header lines.
constexpr int kFirstIpdRow = 4;

constexpr const char* kVertexColumns = "MI_ID,MI_X,MI_Y,MI_part,MI_vert";

bool IsPictureExtension(const std::string& extension) {
    return std::any_of(ImageExtensions.begin(), ImageExtensions.end(),
                       [&](const char* picture) { return SameText(extension, picture); });
}

// The text of a MapInfo vector table the library refused: a ".tab" whose header begins
// "!table" and names no image (raster tables name theirs on a "File" line), or a ".mif"
// with its "Version" and "Columns" lines. Tab-delimited text named ".tab" is none.
bool IsMapInfoTableText(const TableLines& lines, const std::string& extension,
                        const std::string& imageReference) {
    if (SameText(extension, ".tab")) {
        for (int i = 0; i < lines.Count(); ++i) {
            const std::string_view line = Trim(lines[i]);
            if (!line.empty())
                return StartsWithIgnoreCase(line, "!table") && imageReference.empty();
        }
        return false;
    }
    bool version = false;
    bool columns = false;
    for (int i = 0; i < lines.Count() && !(version && columns); ++i) {
        const std::string_view line = Trim(lines[i]);
        version = version || StartsWithIgnoreCase(line, "Version");
        columns = columns || StartsWithIgnoreCase(line, "Columns");
    }
    return version && columns;
}

// The library's reason as the end of a sentence; its own texts may bring the full stop.
std::string EndOfSentence(std::string reason) {
    if (!reason.ends_with('.'))
        reason.push_back('.');
    return reason;
}

// A coordinate beyond single precision's range has no place on the picture; in the extent
// it would leave no room for any other vertex.
void AddToExtent(MinMax& extent, double coordinate) {
    const float value = static_cast<float>(coordinate);
    if (std::isfinite(value))
        extent.Add(value);
}

}  // namespace

TabGrid::TabGrid() = default;

TabGrid::TabGrid(const std::string& path, bool rowPerVertex, bool headerOnly, bool tabDelimited,
                 bool plainTable, bool fixImageReference, bool defer)
    : fixImageReference(fixImageReference), rowPerVertex(rowPerVertex) {
    this->headerOnly = headerOnly;
    this->tabDelimited = tabDelimited;
    if (!defer)
        Load(path, plainTable);
}

TabGrid::~TabGrid() = default;

void TabGrid::Load(const std::string& path, bool plainTable) {
    filePath = path;
    loaded = false;
    isVector = false;
    imageIsGrid = false;
    isDefinition = false;
    hasDefinition = false;
    labelMenu.reset();
    labelMenuOn = false;
    headerRow = 0;
    firstDataRow = 1;
    file.SetPath(path, "");
    m_mapFeatures.clear();
    m_fieldCount = 0;
    m_coordSys.clear();

    if (plainTable) {
        LoadFile(path);
        xColumn = -1;
        yColumn = -1;
        return;
    }
    if (SameText(file.Ext, ".tab") || SameText(file.Ext, ".mif")) {
        LoadMapInfo(path);
        return;
    }
    if (SameText(file.Ext, ".con")) {
        if (LoadCon(path))
            return;
        loaded = false;
    } else if (SameText(file.Ext, ".ipd")) {
        LoadIpd(path);
        return;
    }
    LoadFile(path);
    xColumn = -1;
    yColumn = -1;
}

namespace {

// Adds a row of cells to the table, as raw comma text and as its row.
void AddCellRow(TabGrid& grid, const std::vector<std::string>& row) {
    grid.rawLines->Add(JoinDelimited(row, ',', '"', false));
    grid.rows.AddCells(row, false);
    grid.columnCount = std::max(static_cast<int>(row.size()), grid.columnCount);
}

}  // namespace

void TabGrid::LoadMapInfo(const std::string& path) {
    loaded = true;
    rawLines = std::make_unique<TableLines>();
    ClearFeatures();
    stats.clear();
    statsMade = false;
    columnCount = -1;
    SplitPath(path, folder, fileName, baseName, extension);
    // A table that is not there is no table: callers test `loaded` before drawing.
    if (!FileExists(path)) {
        loaded = false;
        return;
    }
    MitabTablePtr table(mitab_c_open(path.c_str()));
    if (!table) {
        LoadRaster(path, mitab_c_getlasterrormsg());
        return;
    }
    isVector = true;
    m_fieldCount = mitab_c_get_field_count(table.get());
    m_coordSys = mitab_c_get_extended_mif_coordsys(table.get());
    AddFieldRow(table.get());
    for (int id = mitab_c_next_feature_id(table.get(), -1); id != -1;
         id = mitab_c_next_feature_id(table.get(), id)) {
        MitabFeature* feature = mitab_c_read_feature(table.get(), id);
        if (!feature)
            continue;
        AddFeature(feature, id);
        mitab_c_destroy_feature(feature);
    }
    rowCount = rawLines->Count();
    if (const std::string stopped = mitab_c_getlasterrormsg(); !stopped.empty())
        Ui().ShowMessage("The MapInfo table \"" + path + "\" was read only in part (" +
                         std::to_string(m_mapFeatures.size()) +
                         " records): " + EndOfSentence(stopped));
}

void TabGrid::AddFieldRow(MitabTable* table) {
    labelMenu = std::make_unique<LabelMenu>();
    std::string header;
    for (int i = 0; i < m_fieldCount; ++i) {
        const std::string name = mitab_c_get_field_name(table, i);
        labelMenu->Items.push_back({name, i, true, i == 0});
        header += name + ",";
    }
    labelMenu->Items.push_back({"MI_ItemIndex", m_fieldCount, true, false});
    labelMenuOn = true;
    header += kVertexColumns;
    xColumn = m_fieldCount + 1;
    yColumn = m_fieldCount + 2;
    rawLines->Add(header);
    std::vector<std::string> cells;
    SplitDelimited(header, ',', '"', false, cells);
    rows.AddCells(cells, false);
    columnCount = std::max(static_cast<int>(cells.size()), columnCount);
}

void TabGrid::AddFeature(MitabFeature* feature, int id) {
    MapFeature drawn;
    drawn.id = id;
    drawn.type = mitab_c_get_type(feature);
    drawn.penColour = SwapRedBlue(static_cast<std::uint32_t>(mitab_c_get_pen_color(feature)));
    drawn.penWidth = mitab_c_get_pen_width(feature);
    drawn.brushColour = SwapRedBlue(static_cast<std::uint32_t>(mitab_c_get_brush_bgcolor(feature)));
    drawn.symbolColour = SwapRedBlue(static_cast<std::uint32_t>(mitab_c_get_symbol_color(feature)));
    for (int i = 0; i < m_fieldCount; ++i)
        drawn.values.emplace_back(mitab_c_get_field_as_string(feature, i));

    auto polygon = std::make_unique<POLYGON>();
    const std::string idText = std::to_string(id);
    const int parts = mitab_c_get_parts(feature);
    int vertexCount = 0;
    for (int part = 0; part < parts; ++part)
        vertexCount += std::max(mitab_c_get_vertex_count(feature, part), 0);
    if (vertexCount == 0) {
        // A record without geometry (a non-spatial table, "NONE" in a .mif) is still a
        // record: its values, with no coordinates.
        std::vector<std::string> row = drawn.values;
        row.push_back(idText);
        row.resize(row.size() + 4);  // MI_X, MI_Y, MI_part and MI_vert
        AddCellRow(*this, row);
    }
    for (int part = 0; part < parts; ++part)
        AddFeaturePart(feature, part, idText, drawn, *polygon);
    features.push_back(std::move(polygon));
    m_mapFeatures.push_back(std::move(drawn));
}

void TabGrid::AddFeaturePart(MitabFeature* feature, int part, const std::string& idText,
                             MapFeature& drawn, POLYGON& polygon) {
    const int vertices = mitab_c_get_vertex_count(feature, part);
    std::vector<FPoint>& drawnPart = drawn.parts.emplace_back();
    drawnPart.reserve(static_cast<std::size_t>(std::max(vertices, 0)));
    for (int vertex = 0; vertex < vertices; ++vertex) {
        for (const std::string& value : drawn.values)
            polygon.Values.Add(value);
        const double x = mitab_c_get_vertex_x(feature, part, vertex);
        const double y = mitab_c_get_vertex_y(feature, part, vertex);
        AddToExtent(world[WorldX], x);
        polygon.AddPoint(x, y);
        AddToExtent(world[WorldY], y);
        drawnPart.emplace_back(x, y);
        // Only a part's first vertex has a row unless every vertex is asked for: the row's
        // texts are made only for the rows kept.
        if (vertex != 0 && !rowPerVertex)
            continue;
        std::vector<std::string> row = drawn.values;
        row.push_back(idText);
        row.push_back(GeneralFloatText(x, kCoordinateDigits));
        row.push_back(GeneralFloatText(y, kCoordinateDigits));
        row.push_back(std::to_string(part));
        row.push_back(std::to_string(vertex));
        AddCellRow(*this, row);
    }
    // The parts of a region are strung together through the feature's first
    // vertex, so that the inside test takes them ring by ring.
    if (drawn.type == kMitabRegion && !polygon.IsClosed()) {
        const FPoint first = polygon.Points.front();
        polygon.AddPoint(first.x, first.y);
    }
}

void TabGrid::LoadRaster(const std::string& path, const std::string& refusal) {
    LoadFile(path);
    xColumn = -1;
    yColumn = -1;
    std::string reference;
    int column = -1;
    int row = -1;
    FindCell("File", reference, column, row, true, 0, -1, 1, 0, 0, false);
    // A vector table the library cannot read would show as lines of its own text: no
    // rows at all, and the library's reason, instead.
    if (IsMapInfoTableText(*rawLines, file.Ext, reference)) {
        Ui().ShowMessage("The MapInfo table \"" + path +
                         "\" cannot be read: " + EndOfSentence(refusal));
        ClearRows();
        rawLines->Clear();
        loaded = false;
        return;
    }

    // A reference with a drive ("C:...") stays as written: it names no file here, and the
    // repair below then looks for the picture beside the table.
    std::string imagePath = reference;
    if (reference.size() >= 2 && reference[1] != ':')
        ResolveStoredPath(reference, imagePath, file.Folder);
    image.SetPath(imagePath, "");
    if (FileExists(imagePath)) {
        if (IsPictureExtension(image.Ext))
            return;
        if (SameText(image.Ext, ".grd")) {
            imageIsGrid = true;
            return;
        }
        loaded = false;
        return;
    }
    // Without a "File" line there is no reference to repair: the file is no raster table
    // (a vector table whose other files are missing, say), and offering a picture for it
    // would only leave a backup file behind.
    if (reference.empty()) {
        loaded = false;
        return;
    }
    loaded = RepairImageReference(path, reference);
}

bool TabGrid::RepairImageReference(const std::string& path, const std::string& reference) {
    // The rewritten table is read again. Should its new reference still name no file (a
    // picture name read as a drive path), another repair would rewrite the same text and
    // read again without end; one repair per load is enough.
    if (m_repairing)
        return false;
    struct RepairScope {
        bool& flag;
        explicit RepairScope(bool& f) : flag(f) { flag = true; }
        ~RepairScope() { flag = false; }
    } scope(m_repairing);
    for (const char* extension : ImageExtensions) {
        const AFile candidate = AFile::Sibling(file, extension);
        if (!FileExists(candidate.Path))
            continue;
        // The picture's own name, which may differ in case from the table's.
        const std::string newName = candidate.FileName;
        if (!fixImageReference) {
            const std::string question =
                "Image reference in .TAB file is: " + reference + "\n DOES NOT EXIST!" +
                "\n and may differ to the .TAB name: " + file.BaseName + file.Ext +
                "\n\n Do you want to update the tab file to use: " + newName + "?";
            if (!ConfirmImageUpdate || !ConfirmImageUpdate(question))
                continue;
        }
        // The table is rewritten in place only once its old text is safe.
        if (!SaveLines(AFile::SiblingPath(file, ".tab_bak"), NameOrigin::Program))
            return false;
        if (!ReplaceText(reference, newName))
            continue;
        if (!SaveLines(path))
            return false;
        Load(path, false);
        return loaded;
    }
    return false;
}

bool TabGrid::LoadCon(const std::string& path) {
    if (!FileExists(path) || !EndsWithIgnoreCase(path, ".con"))
        return false;
    loaded = true;
    isVector = true;
    featuresInList = true;
    ContourFile contours;
    if (!ReadContourFile(path, contours))
        return false;
    world[WorldX].Min = contours.xMin;
    world[WorldX].Max = contours.xMax;
    world[WorldY].Min = contours.yMin;
    world[WorldY].Max = contours.yMax;
    int number = 1;
    for (const std::vector<FPoint>& line : contours.lines) {
        auto polygon = std::make_unique<POLYGON>();
        polygon->Values.Add(std::to_string(number++));
        for (const FPoint& vertex : line)
            polygon->AddPoint(vertex.x, vertex.y);
        features.push_back(std::move(polygon));
    }
    return true;
}

bool TabGrid::LoadIpd(const std::string& path) {
    loaded = true;
    isVector = true;
    featuresInList = true;
    const FileGrid points(path);
    for (int row = kFirstIpdRow; row < points.rowCount; ++row) {
        auto polygon = std::make_unique<POLYGON>();
        polygon->AddPoint(points.CellAsFloat(0, row), points.CellAsFloat(1, row));
        features.push_back(std::move(polygon));
    }
    LoadFile(path);
    xColumn = -1;
    yColumn = -1;
    return true;
}

void TabGrid::ClearFeatures() {
    ClearRows();
    features.clear();
    m_mapFeatures.clear();
}
