// Saving the grid's picture with the world file, the raster header and the MapInfo raster
// table beside it.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/AFile.h"
#include "foundation/FileGrid.h"
#include "foundation/PrintfC.h"
#include "grid/BmpRows.h"
#include "grid/ErsDataFile.h"
#include "grid/GridDataDB.h"
#include "grid/ImageSideFiles.h"
#include "grid/PicturePng.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Status.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"
#include "platform/core/UiServices.h"

namespace {

// Shared with the table viewer's chart pictures (ImageSideFiles.h).
const char* const kSaveFailedMessage = kImageSaveFailedMessage;
const char* const kSaveFailedCaption = kImageSaveFailedCaption;
const char* const kErsExtension = ".ers";
// The BIL picture holds red, green and blue bands of one byte per pixel.
constexpr long long kBands = 3;

// Where the picture lies: the outer edges of the cells and the size of one pixel.
struct PictureFrame {
    double west = 0;
    double north = 0;
    double pixelWidth = 0;
    double pixelHeight = 0;
    int columns = 0;
    int rows = 0;

    double East() const { return west + columns * pixelWidth; }
    double South() const { return north - rows * pixelHeight; }
    // The centre of the top-left pixel.
    double CentreEast() const { return west + pixelWidth / 2; }
    double CentreNorth() const { return north - pixelHeight / 2; }
};

PictureFrame FrameOf(const GridDataDB& grid) {
    const GridHeader& h = grid.Header;
    const int zoom = grid.Zoom > 0 ? grid.Zoom : 1;
    PictureFrame f;
    // A grid with cells saves its full-size picture whatever size it shows.
    const bool drawn = !grid.CellsLoaded && grid.Image && !grid.Image->Picture.Empty();
    f.columns = drawn ? grid.Image->Picture.Width() : h.cellsPerLine * zoom;
    f.rows = drawn ? grid.Image->Picture.Height() : h.NoLines * zoom;
    f.pixelWidth = std::fabs(h.xCellSize) / zoom;
    f.pixelHeight = std::fabs(h.yCellSize) / zoom;
    f.west = h.XOrigin - std::fabs(h.xCellSize) / 2;
    // The northern row is the first stored one for StorageType -2 and the last otherwise.
    const double northernCentre =
        h.StorageType == -2 ? h.YOrigin : h.YOrigin + (h.NoLines - 1) * h.yCellSize;
    f.north = northernCentre + std::fabs(h.yCellSize) / 2;
    return f;
}

// Header numbers with every decimal they have (geographic cells are far below 1).
std::string HeaderNumber(double value) {
    return PrintfC("%.15g", value);
}

// World-file numbers in fixed notation with six decimals, as world files have always been
// written, and more only where six would move the number: a geographic pixel of 0.0055
// degrees written as 0.005497 would place a picture's far edge pixels away, and the world
// file would disagree with the raster header.
constexpr int kWorldDecimals = 6;
constexpr int kWorldMaxDecimals = 15;
// Closer than this, relative to the number, more decimals change nothing a reader uses.
constexpr double kWorldTolerance = 1e-12;

std::string WorldNumber(double value) {
    std::string text;
    for (int decimals = kWorldDecimals; decimals <= kWorldMaxDecimals; ++decimals) {
        text = PrintfC("%.*f", decimals, value);
        double back = 0;
        const char* end = text.data() + text.size();
        if (std::from_chars(text.data(), end, back).ptr == end &&
            std::fabs(back - value) <= kWorldTolerance * std::max(1.0, std::fabs(value)))
            break;
    }
    return text;
}

template <std::size_t N>
std::string JoinLines(const std::string (&lines)[N]) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

// A PNG picture is encoded here, in parallel, and written atomically as the picture's own
// writer does; other formats go through that writer.
Status SavePicture(const TPicture& picture, const std::string& path, NameOrigin origin) {
    if (picture.Empty())
        return Status::Fail("The grid has no picture to save.");
    if (!EndsWithIgnoreCase(path, ".png"))
        return picture.SaveToFile(path, TImageFileFormat::ByExtension, origin);
    const std::string png = EncodePng(picture.Bitmap.Image());
    if (png.empty())
        return Status::Fail("Cannot encode the picture " + path);
    std::string error;
    if (!WriteWholeFileAtomic(path, png, error, origin))
        return Status::Fail(error);
    return Status::Ok();
}

// Every name but a PNG's or a JPEG's is saved as a bitmap, as the picture's own writer does.
bool IsBitmapName(const std::string& path) {
    return !EndsWithIgnoreCase(path, ".png") && !EndsWithIgnoreCase(path, ".jpg") &&
           !EndsWithIgnoreCase(path, ".jpeg");
}

// Rows painted and written as one band: about 8 MB of picture.
constexpr std::int64_t kSaveBandPixels = std::int64_t{1} << 21;

}  // namespace

Status GridDataDB::SaveBitmapInBands(const std::string& path, NameOrigin origin) const {
    const BmpLayout layout{Header.cellsPerLine * Zoom, Header.NoLines * Zoom};
    if (layout.width <= 0 || layout.height <= 0)
        return Status::Fail("The grid has no picture to save.");
    if (!layout.Fits())
        return Status::Fail("Cannot save the picture " + path + ": " +
                            std::to_string(layout.width) + " x " + std::to_string(layout.height) +
                            " pixels are more than a bitmap file can hold.");
    const int bandRows = static_cast<int>(
        std::clamp<std::int64_t>(kSaveBandPixels / layout.width, 1, layout.height));
    // Overlays are drawn on the whole picture: a line cut at a band's edge starts again from
    // a rounded point there, and may move by a pixel from where the whole picture has it.
    // So is a full-size picture held, which is there already.
    const bool whole = !m_overlaySteps.empty() || PictureIsFullSize();
    QImage band(layout.width, whole ? 1 : bandRows, QImage::Format_RGB32);
    if (band.isNull())
        return Status::Fail("Cannot save the picture " + path + ": " + NoMemoryMessage);
    QImage picture;
    if (whole) {
        picture = FullSizePicture();
        if (picture.isNull())
            return Status::Fail("Cannot save the picture " + path + ": " + NoMemoryMessage);
    }
    AtomicFile file(path, origin);
    std::string bytes = layout.Header();
    bool written = file.Open();
    // The file holds the bottom row first: bands are painted from the bottom up.
    for (int end = layout.height; written && end > 0; end -= bandRows) {
        const int top = std::max(end - bandRows, 0);
        if (!whole) {
            QImage last;
            if (end - top < bandRows)
                last = QImage(layout.width, end - top, QImage::Format_RGB32);
            QImage& rows = last.isNull() ? band : last;
            PaintFullSizeRows(rows, top);
            AppendBmpRows(layout, rows, 0, end - top, bytes);
        } else {
            AppendBmpRows(layout, picture, top, end - top, bytes);
        }
        written = file.Write(bytes);
        bytes.clear();
    }
    if (!written || !file.Commit())
        return Status::Fail("Cannot save the picture " + path + ": " + file.Error());
    return Status::Ok();
}

std::string WorldFileText(const GridDataDB& grid) {
    const PictureFrame f = FrameOf(grid);
    return " " + WorldNumber(f.pixelWidth) + "\n0\n0\n-" + WorldNumber(f.pixelHeight) + "\n " +
           WorldNumber(f.CentreEast()) + "\n " + WorldNumber(f.CentreNorth());
}

std::string BilHeaderText(const GridDataDB& grid) {
    const PictureFrame f = FrameOf(grid);
    const std::string columns = std::to_string(f.columns);
    const std::string rows = std::to_string(f.rows);
    const std::string lines[] = {
        "DELTA_X_ORIGIN    0.0 M",
        "DELTA_Y_ORIGIN    0.0 M",
        "MAPUNITS          METERS",
        "ULXMAP            " + HeaderNumber(f.CentreEast()) + " M",
        "ULYMAP            " + HeaderNumber(f.CentreNorth()) + " M",
        "XDIM              " + HeaderNumber(f.pixelWidth) + " M",
        "YDIM              " + HeaderNumber(f.pixelHeight) + " M",
        "NCOLS             " + columns,
        "NROWS             " + rows,
        "NBANDS             " + std::to_string(kBands),
        "!",
        "NW_X_PIXEL        1",
        "NW_Y_PIXEL        1",
        "NE_X_PIXEL        " + columns,
        "NE_Y_PIXEL        1",
        "SW_X_PIXEL        1",
        "SW_Y_PIXEL        " + rows,
        "SE_X_PIXEL        " + columns,
        "SE_Y_PIXEL        " + rows,
        "!",
        "NBITS             8",
        "BYTEORDER         I",
        "SKIPBYTES         0",
        "RECORDSKIPBYTES   0",
        "BANDROWBYTES      " + columns,
        "TOTALROWBYTES     " + std::to_string(kBands * f.columns),
        "LAYOUT            BIL",
        "!",
        "BAND_RGB          1 2 3",
        "!",
        "PRE_PROCESSING_LEVEL \"2A\"",
        "!",
    };
    return JoinLines(lines);
}

std::string RasterTabText(const GridDataDB& grid, const std::string& pictureFileName) {
    const PictureFrame f = FrameOf(grid);
    const std::string lines[] = {
        "!table",
        "!version 300",
        "!charset WindowsLatin1",
        " ",
        "Definition Table",
        PrintfC("  File \"%s\"", pictureFileName.c_str()),
        "  Type \"RASTER\"",
        PrintfC("  (%f,%f) (0,0) Label \"Pt 1\",", f.west, f.north),
        PrintfC("  (%f,%f) (%d,0) Label \"Pt 2\",", f.East(), f.north, f.columns),
        PrintfC("  (%f,%f) (0,%d) Label \"Pt 3\"", f.west, f.South(), f.rows),
        grid.CoordSys,
        "  Units \"m\"",
        "  RasterStyle 4 1",
        "  RasterStyle 7 16777215",
    };
    return JoinLines(lines);
}

bool GridDataDB::SaveImage(const std::string& fileName, NameOrigin origin) {
    if (!Image)
        return false;
    const auto fail = [](const std::string& path, const std::string& reason) {
        Ui().MessageBox(ImageSaveFailedText(reason), kSaveFailedCaption + path,
                        MsgButtons::OkCancel, MsgIcon::Error);
        return false;
    };
    std::string folder, name, baseName, ext;
    SplitPath(fileName, folder, name, baseName, ext);
    // A name without an extension keeps the whole name as its stem.
    const std::string stem = folder + (baseName.empty() ? name : baseName);
    const std::pair<std::string, std::string> sideFiles[] = {
        {stem + ".bmpw", WorldFileText(*this)},
        {stem + ".hdr", BilHeaderText(*this)},
        {stem + ".tab", RasterTabText(*this, name)},
    };
    // Nothing is written over the grid's own file or, for an .ers grid, its data file (the
    // header's name without ".ers", or the file its DataFile key names); a picture named
    // like one of its side files would be overwritten by it.
    std::vector<std::string> gridFiles = {FileName};
    if (EndsWithIgnoreCase(FileName, kErsExtension)) {
        gridFiles.push_back(FileName.substr(0, FileName.size() - std::strlen(kErsExtension)));
        std::string problem;
        gridFiles.push_back(ErsDataPath(FileGrid(FileName), FileName, problem));
    }
    const auto isGridFile = [&](const std::string& path) {
        return std::any_of(gridFiles.begin(), gridFiles.end(), [&](const std::string& own) {
            return !own.empty() && SameText(own, path);
        });
    };
    const auto refusal = [](const std::string& path) {
        return "Can't overwrite the grid's own file: " + path;
    };
    if (isGridFile(fileName))
        return fail(fileName, refusal(fileName));
    for (const auto& [path, text] : sideFiles) {
        if (SameText(path, fileName))
            return fail(path, "The picture and its side file would share the name " + path);
        if (isGridFile(path))
            return fail(path, refusal(path));
    }
    // The full-size picture, with its overlays at that size, drawn from the cells whatever
    // size the window shows; a grid without cells saves the picture it holds.
    CountForDisplay();
    const bool fromCells = LevelsHold();
    Status saved = Status::Ok();
    if (fromCells && IsBitmapName(fileName)) {
        saved = SaveBitmapInBands(fileName, origin);
    } else {
        QImage picture = fromCells ? FullSizePicture() : PictureWithOverlays();
        if (picture.isNull())
            return fail(fileName, NoMemoryMessage);
        TPicture shown;
        shown.Bitmap.SetImage(picture);
        saved = SavePicture(shown, fileName, origin);
    }
    if (!saved)
        return fail(fileName, saved.message());
    for (const auto& [path, text] : sideFiles) {
        std::string error;
        if (!WriteWholeFileAtomic(path, CrLfLines(text), error,
                                  origin == NameOrigin::Program ? NameOrigin::Program
                                                                : SiblingOrigin(fileName, path)))
            return fail(path, error);
    }
    return true;
}
