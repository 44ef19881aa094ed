#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/AFile.h"
#include "foundation/FileGrid.h"
#include "foundation/MinMax.h"
#include "mapinfo/LabelMenu.h"
#include "mapinfo/POLYGON.h"
#include "platform/core/Status.h"
#include "platform/graphics/TColor.h"

struct MitabFeature;
struct MitabTable;

class TCanvas;
class TImage;

// A table that also understands map files. Loading a path reads it one of five ways:
// a MapInfo vector table (.tab or .mif) into rows and one POLYGON per feature; a .tab or
// .mif the MapInfo library refuses as a raster registration table, whose image reference
// is checked and, when the image is missing, repaired from a sibling picture; a contour
// file (.con); a point file (.ipd); anything else (or any file asked for as a plain table)
// as a text table.
//
// Rows of a MapInfo table: the header holds the field names, then "MI_ID", "MI_X",
// "MI_Y", "MI_part" and "MI_vert"; each other row one vertex (the first of each part
// unless rowPerVertex) with the feature's field texts, its id, x, y, part and vertex.
class TabGrid : public FileGrid {
  public:
    // Keys of world and pixel.
    static constexpr int WorldX = 0;
    static constexpr int WorldY = 1;
    static constexpr int PixelWidth = 4;
    static constexpr int PixelHeight = 5;

    TabGrid();
    TabGrid(const std::string& path, bool rowPerVertex, bool headerOnly, bool tabDelimited,
            bool plainTable, bool fixImageReference, bool defer);
    ~TabGrid();

    bool loaded = false;
    bool isVector = false;
    // Drawing takes the features from `features` (contour and point files, lists callers
    // fill); otherwise a MapInfo table draws the geometry and styles read with it.
    bool featuresInList = false;
    bool imageIsGrid = false;
    bool fixImageReference = false;
    // Asked, when fixImageReference is off, whether a raster table whose picture is missing
    // may be rewritten to name the picture beside it; `question` says which. The table is
    // left as it is without an answer: the windows ask the user, the engine asks nobody.
    std::function<bool(const std::string& question)> ConfirmImageUpdate;
    int xColumn = -1;
    int yColumn = -1;
    bool labelMenuOn = false;
    bool showCoordSys = true;
    bool clearBackground = true;
    MinMaxMap world;  // keys WorldX and WorldY
    MinMaxMap pixel;  // keys PixelWidth and PixelHeight of the last drawing
    TImage* lastImage = nullptr;
    // The marker a window shows over the drawn map for the current position; the window
    // owns it.
    TImage* positionMarker = nullptr;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    AFile image;  // the picture a raster table registers
    std::unique_ptr<LabelMenu> labelMenu;
    bool rowPerVertex = true;
    POLYGONS features;

    void Load(const std::string& path, bool plainTable);
    // False when the file is missing, not a ".con" or without the signature.
    bool LoadCon(const std::string& path);
    bool LoadIpd(const std::string& path);
    void ClearFeatures();

    // Nothing when not loaded or without an image.
    void Draw(TImage* image);
    // A vector table's features on `canvas`, its world fitted to the canvas's clip rectangle;
    // nothing for a table not loaded or without vectors. lastImage is left as it is.
    void DrawVectors(TCanvas& canvas);
    // A raster table's control points: the four cells before each "Label" cell, world x
    // and y then pixel x and y. A world number that is missing reads NullValue, a pixel
    // number -1.
    struct ControlPoint {
        static constexpr double NoPixel = -1.0;
        double worldX;
        double worldY;
        double pixelX;
        double pixelY;
    };
    std::vector<ControlPoint> ControlPoints() const;
    // A KML ground overlay of the table's image, beside the table with the extension
    // ".kml": for a raster table the picture's own corners, placed by the affine fit of its
    // control points; for other tables their extent. Corners in longitude/latitude are
    // written as they are; a transverse Mercator table's are converted from the MGA zone its
    // CoordSys names, or from `zone` when it names no central meridian. Fails without
    // writing when the table is not loaded (callers stay silent then), when its coordinate
    // system is neither of those or lies in no MGA zone, when the control points or the
    // picture's size cannot place the picture, or when the file cannot be written.
    Status SaveKml(int zone);
    // The table's coordinates are longitude and latitude, so an overlay needs no zone.
    bool IsLongLat() const;
    // An overlay of the table needs a zone from the user: its CoordSys is a transverse
    // Mercator that names no central meridian.
    bool KmlNeedsZone() const;
    // Redraws the last image with the labels now ticked.
    void LabelMenuClick(LabelMenuItem* item);
    // A copy of a loaded MapInfo vector table as a native table: its fields, values,
    // geometry and styles, within bounds widened by the data's own extent on each side.
    Status SaveCopy(const std::string& destination);

    // World to pixel as MAPPLAN does, on world, pixel, scaleX and scaleY.
    void FitScales();
    int XToPixel(float x);
    int YToPixel(float y);
    // The positions before truncation, which drawing cuts to the picture.
    double XToPixelPosition(float x);
    double YToPixelPosition(float y);

  private:
    // What drawing needs of a MapInfo feature, kept from the load so that redraws do not
    // read the table again. Colours are already in the program's byte order.
    struct MapFeature {
        int id = 0;
        int type = 0;
        TColor penColour = 0;
        int penWidth = 1;
        TColor brushColour = 0;
        TColor symbolColour = 0;
        std::vector<std::vector<FPoint>> parts;
        std::vector<std::string> values;
    };

    // The "CoordSys ..." clause of the table: the library's for a vector table, the header
    // line of a raster one; empty when the table has none.
    std::string CoordSysClause() const;
    void LoadMapInfo(const std::string& path);
    // The steps of LoadMapInfo: the name row of the fields and the vertex columns; each
    // feature taken into its drawing, its outline and its rows, part by part.
    void AddFieldRow(MitabTable* table);
    void AddFeature(MitabFeature* feature, int id);
    void AddFeaturePart(MitabFeature* feature, int part, const std::string& idText,
                        MapFeature& drawn, POLYGON& polygon);
    // `refusal`: why the library did not open the file as a vector table.
    void LoadRaster(const std::string& path, const std::string& refusal);
    bool RepairImageReference(const std::string& path, const std::string& reference);
    // Pen and brush to start with, and the pixel range of the canvas for the world-to-pixel
    // fit (after a white background when clearBackground is set).
    void PrepareCanvas(TCanvas& canvas);
    void DrawFeatureList(TCanvas& canvas);
    void DrawMapInfo(TCanvas& canvas);
    void DrawLabels(TCanvas& canvas, const MapFeature& feature, const MinMax& columns,
                    const MinMax& rows, const VEC& direction, const std::vector<int>& ticked);
    void DrawRaster(TImage* target);

    std::vector<MapFeature> m_mapFeatures;
    int m_fieldCount = 0;
    std::string m_coordSys;
    bool m_repairing = false;
};
