// Rendering a grid: the load-and-draw pipeline, the picture through the colour table
// (by value or through the equalisation levels) and the three-grid ternary picture.

#include <QImage>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <new>
#include <system_error>
#include <thread>

#include "foundation/StringGridHelpers_Parallel.h"
#include "foundation/Workers.h"
#include "grid/BinaryFile.h"
#include "grid/GridDataDB.h"
#include "grid/HistogramBins.h"
#include "grid/RowProgress.h"
#include "grid/ValueRange.h"
#include "platform/core/CarriedException.h"
#include "platform/core/FileSystem.h"
#include "platform/core/LargePages.h"
#include "platform/core/MemoryInfo.h"
#include "platform/core/ProgressSink.h"
#include "platform/core/UiServices.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/TCanvas.h"

namespace {

const char* const kDefaultTable = "luRAINBOW";
const char* const kGreyTable = "luGREY";

// Levels run 0..4096 over 4096 bins, spread evenly over the colour table's entries (16 levels
// each for a table of 256).
constexpr int kBins = GridHistogram::Bins;
// Rows painted as one piece of work, and the cells below which a thread is not worth it.
constexpr int kPaintBandRows = 64;
constexpr std::size_t kCellsPerPaintWorker = 1 << 18;
// Pictures are RGB32: four bytes a pixel.
constexpr std::int64_t kPictureBytesPerPixel = 4;
// A zoomed picture is painted this far beyond what its panel shows on each side, so that a
// short pan shows pixels already painted.
constexpr int kPanMargin = 128;

// The smallest and largest value a band of rows painted.
struct MinMaxPair {
    float lo;
    float hi;
};
// A picture of the given size with undefined pixels (every one is painted), or a null
// image when it is too large to hold.
QImage NewPicture(std::int64_t width, std::int64_t height) {
    constexpr std::int64_t kMaxSide = std::numeric_limits<int>::max();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        !MemoryCanHold(static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) *
                       kPictureBytesPerPixel))
        return {};
    try {
        return QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

// Row y of the picture for stored row i: StorageType 1 stores the southern row first,
// which belongs at the bottom.
int PictureRow(const GridHeader& h, int i) {
    return h.StorageType == 1 ? h.NoLines - 1 - i : i;
}

// Writes one stored row's pixels (already in `rowPixels`, one per cell) into the picture as
// zoom x zoom blocks.
// The picture's pixel rows as raw memory, taken once, so that several threads can paint
// distinct rows without touching the image's sharing.
struct PixelRows {
    explicit PixelRows(QImage& picture) : bits(picture.bits()), stride(picture.bytesPerLine()) {}
    QRgb* Row(int y) const {
        return reinterpret_cast<QRgb*>(bits + static_cast<std::ptrdiff_t>(y) * stride);
    }
    uchar* bits;
    qsizetype stride;
};

void PaintRow(const PixelRows& picture, const QRgb* rowPixels, int cells, int pictureRow,
              int zoom) {
    const int top = pictureRow * zoom;
    QRgb* first = picture.Row(top);
    if (zoom == 1) {
        std::memcpy(first, rowPixels, static_cast<std::size_t>(cells) * sizeof(QRgb));
        return;
    }
    for (int c = 0; c < cells; ++c)
        std::fill_n(first + static_cast<std::ptrdiff_t>(c) * zoom, zoom, rowPixels[c]);
    const std::size_t rowBytes = static_cast<std::size_t>(cells) * zoom * sizeof(QRgb);
    for (int k = 1; k < zoom; ++k)
        std::memcpy(picture.Row(top + k), first, rowBytes);
}

// A redraw paints over the last picture when it has the size, rather than allocate anew; the clean
// copy lets go of it first, so painting never copies it. Null when a new one cannot be had.
QImage ReusedOrNewPicture(TImage& image, TImage& clean, std::int64_t width, std::int64_t height) {
    QImage picture;
    clean.Picture.Bitmap = TBitmap();
    if (image.Picture.Width() == width && image.Picture.Height() == height &&
        image.Picture.Bitmap.Image().format() == QImage::Format_RGB32)
        picture = image.Picture.Bitmap.Image();
    image.Picture.Bitmap = TBitmap();
    if (picture.isNull())
        picture = NewPicture(width, height);
    return picture;
}

// The colour of a level: levels from a .hst file may lie anywhere; the table's ends take them.
QRgb LevelColour(const COLOURS& colours, int level) {
    const auto entries = static_cast<std::int64_t>(colours.Entries.size());
    const auto index = std::clamp<std::int64_t>(std::int64_t{level} * entries / kBins, 0,
                                                std::max<std::int64_t>(entries - 1, 0));
    return ToQRgb(entries > 0 ? colours.Entries[static_cast<std::size_t>(index)] : clBlack);
}

// The colours fixed for a whole draw, looked up once: each bin's (for an equalised picture), those
// below and above the bins, and that of null cells.
struct DrawColours {
    std::vector<QRgb> bin;
    QRgb below;
    QRgb above;
    QRgb null;
};

DrawColours ColoursOfDraw(const COLOURS& colours, const GridHistogram& histogram, bool equalise) {
    DrawColours fixed{std::vector<QRgb>(kBins), LevelColour(colours, 0),
                      LevelColour(colours, kBins - 1), ToQRgb(GridDataDB::NullColour)};
    if (equalise)
        for (int b = 0; b < kBins; ++b)
            fixed.bin[static_cast<std::size_t>(b)] =
                LevelColour(colours, histogram.LevelTable[static_cast<std::size_t>(b)]);
    return fixed;
}

// What every painting thread reads and none changes.
struct PaintJob {
    const GridDataDB& grid;
    const DrawColours& colours;
    PixelRows pixels;
    EqualBins bins;      // the histogram's bins
    double binsPerUnit;  // 1 / the bins' width
    bool equalise;
    bool trackRange;  // the extremes are looked for while painting
    bool countOnly;   // the bins are counted (and the extremes looked for), nothing painted
};

// The histogram bin of a value: the bins' own answer, guessed by a multiplication.
int BinOf(const PaintJob& job, float v) {
    return job.bins.BinOf(v, (static_cast<double>(v) - job.bins.bottom) * job.binsPerUnit);
}

// The pixel of a valid cell of value `v` in bin `b`.
QRgb ValidCellPixel(const PaintJob& job, float v, int b) {
    if (job.equalise) {
        if (b >= 0 && b < kBins)
            return job.colours.bin[static_cast<std::size_t>(b)];
        return b < 0 ? job.colours.below : job.colours.above;
    }
    return ToQRgb(job.grid.Colours.Lookup(v, false));
}

// The pixel of a valid cell where nothing is counted: the bin is looked up only for an
// equalised picture, as a plain one takes its colour from the value.
QRgb ValidCellPixel(const PaintJob& job, float v) {
    return job.equalise ? ValidCellPixel(job, v, BinOf(job, v))
                        : ToQRgb(job.grid.Colours.Lookup(v, false));
}

// Paints stored rows first..end-1, counting each valid cell's bin into `counts`; answers the band's
// extremes when the job tracks them. Neighbouring cells often share a bin: two count tables, taken
// in turn, keep the increments from waiting on each other.
MinMaxPair PaintBand(const PaintJob& job, int first, int end, std::vector<int>& counts,
                     std::vector<QRgb>& rowPixels) {
    const GridDataDB& grid = job.grid;
    const int columns = grid.Header.cellsPerLine;
    const DrawColours& colours = job.colours;
    const bool equalise = job.equalise;
    const bool trackRange = job.trackRange;
    MinMaxPair range{grid.CalcMinVal, grid.CalcMaxVal};
    for (int i = first; i < end; ++i) {
        const float* cells = grid.Cells.get() + static_cast<std::ptrdiff_t>(i) * columns;
        for (int c = 0; c < columns; ++c) {
            const float v = cells[c];
            QRgb& pixel = rowPixels[static_cast<std::size_t>(c)];
            if (!grid.IsValidCell(v)) {
                pixel = colours.null;
                continue;
            }
            const int b = BinOf(job, v);
            if (b >= 0 && b < kBins)
                ++counts[static_cast<std::size_t>((c & 1) * kBins + b)];
            pixel = ValidCellPixel(job, v, b);
            if (!equalise && trackRange) {
                range.lo = std::min(range.lo, v);
                range.hi = std::max(range.hi, v);
            }
        }
        PaintRow(job.pixels, rowPixels.data(), columns, PictureRow(grid.Header, i), grid.Zoom);
    }
    return range;
}

// PaintBand without the painting, for a picture drawn at the size shown: every cell is still
// counted, and ranged where the job tracks the extremes.
MinMaxPair CountBand(const PaintJob& job, int first, int end, std::vector<int>& counts) {
    const GridDataDB& grid = job.grid;
    const int columns = grid.Header.cellsPerLine;
    const bool trackRange = !job.equalise && job.trackRange;
    const float null = grid.NullVal;
    MinMaxPair range{grid.CalcMinVal, grid.CalcMaxVal};
    for (int i = first; i < end; ++i) {
        const float* cells = grid.Cells.get() + static_cast<std::ptrdiff_t>(i) * columns;
        for (int c = 0; c < columns; ++c) {
            const float v = cells[c];
            if (!GridDataDB::IsValidValue(v, null))
                continue;
            const int b = BinOf(job, v);
            if (b >= 0 && b < kBins)
                ++counts[static_cast<std::size_t>((c & 1) * kBins + b)];
            if (trackRange) {
                range.lo = std::min(range.lo, v);
                range.hi = std::max(range.hi, v);
            }
        }
    }
    return range;
}

// The bins' counts of every thread, each kept in two tables, added up.
void AddUpCounts(const std::vector<std::vector<int>>& threadCounts, GridHistogram& histogram) {
    for (int b = 0; b < kBins; ++b) {
        int total = 0;
        for (const std::vector<int>& counts : threadCounts)
            total +=
                counts[static_cast<std::size_t>(b)] + counts[static_cast<std::size_t>(kBins + b)];
        histogram.CountTable[static_cast<std::size_t>(b)] = total;
    }
}

// Rows are painted in bands taken in turn by every hardware thread. Each thread keeps its own bin
// counts and each band its own extremes, added up afterwards (the extremes in band order), so the
// result is that of one pass over the rows. Only this thread steps the progress bar, over the rows
// taken so far.
void PaintCells(GridDataDB& grid, const PaintJob& job) {
    const int rows = grid.Header.NoLines;
    const int bands = (rows + kPaintBandRows - 1) / kPaintBandRows;
    std::vector<MinMaxPair> bandRange(static_cast<std::size_t>(bands));
    const std::size_t workers =
        std::min(WorkersFor(static_cast<std::size_t>(grid.CellCount()), kCellsPerPaintWorker),
                 static_cast<std::size_t>(std::max(bands, 1)));
    std::vector<std::vector<int>> threadCounts(workers);
    std::atomic<int> nextBand = 0;
    RowProgress progress(grid.ProgressBar, rows, GridDataDB::ProgressRows);
    int reported = 0;
    const auto paint = [&](std::size_t worker, std::size_t) {
        std::vector<int>& counts = threadCounts[worker];
        counts.assign(2 * kBins, 0);
        std::vector<QRgb> rowPixels(
            job.countOnly ? 0 : static_cast<std::size_t>(grid.Header.cellsPerLine));
        for (int band = nextBand++; band < bands; band = nextBand++) {
            const int first = band * kPaintBandRows;
            if (worker == 0)
                for (; reported < first; ++reported)
                    progress.Row(reported);
            const int end = std::min(rows, first + kPaintBandRows);
            bandRange[static_cast<std::size_t>(band)] =
                job.countOnly ? CountBand(job, first, end, counts)
                              : PaintBand(job, first, end, counts, rowPixels);
        }
    };
    grid_parallel::ForEachBlock(workers, workers, paint);
    for (; reported < rows; ++reported)
        progress.Row(reported);
    if (job.trackRange) {
        for (const MinMaxPair& range : bandRange) {
            grid.CalcMinVal = std::min(grid.CalcMinVal, range.lo);
            grid.CalcMaxVal = std::max(grid.CalcMaxVal, range.hi);
        }
    }
    AddUpCounts(threadCounts, grid.Histogram);
}

// The statistics read the cells in place on threads of their own while the picture is painted here;
// nothing else touches Stats until they are joined.
void PaintWithStatistics(GridDataDB& grid, QImage& picture, const PaintJob& job) {
    CarriedException statsFailure;
    const auto fillStats = [&grid, &statsFailure] {
        statsFailure.Run([&grid] {
            grid.Stats->CalculateCells(
                {grid.Cells.get(), static_cast<std::size_t>(grid.CellCount())}, true);
        });
    };
    std::jthread statsWorker;
    try {
        statsWorker = std::jthread(fillStats);
    } catch (const std::system_error&) {
        fillStats();  // no thread to be had: the same work, before painting
    }
    PreferLargePages(picture.bits(), picture.sizeInBytes());
    PaintCells(grid, job);
    if (statsWorker.joinable())
        statsWorker.join();
    statsFailure.Rethrow();
}

// A picture of part of a control of `controlWidth` x `controlHeight`, pixel for pixel what the
// image view shows when it stretches the full-size picture to that control: the view's pixel x
// shows the picture's column x * full width / control width (rows alike), and that pixel is
// painted from the cell it shows. The picture's pixel (0, 0) is the control's (left, top).
struct ShownPart {
    std::int64_t left;
    std::int64_t top;
    std::int64_t controlWidth;
    std::int64_t controlHeight;
};

void PaintShownPixels(const PaintJob& job, const QImage& picture, std::int64_t fullWidth,
                      std::int64_t fullHeight, const ShownPart& part) {
    const GridDataDB& grid = job.grid;
    const std::int64_t width = picture.width();
    const std::int64_t height = picture.height();
    std::vector<int> cellColumn(static_cast<std::size_t>(width));
    for (std::int64_t x = 0; x < width; ++x)
        cellColumn[static_cast<std::size_t>(x)] =
            static_cast<int>((part.left + x) * fullWidth / part.controlWidth / grid.Zoom);
    const auto paint = [&](std::size_t from, std::size_t to) {
        for (auto y = static_cast<std::int64_t>(from); y < static_cast<std::int64_t>(to); ++y) {
            const auto pictureRow =
                static_cast<int>((part.top + y) * fullHeight / part.controlHeight / grid.Zoom);
            // Stored and picture rows map onto each other both ways.
            const float* cells = grid.Cells.get() +
                                 static_cast<std::ptrdiff_t>(PictureRow(grid.Header, pictureRow)) *
                                     grid.Header.cellsPerLine;
            QRgb* out = job.pixels.Row(static_cast<int>(y));
            for (std::int64_t x = 0; x < width; ++x) {
                const float v = cells[cellColumn[static_cast<std::size_t>(x)]];
                out[x] = grid.IsValidCell(v) ? ValidCellPixel(job, v) : job.colours.null;
            }
        }
    };
    const auto rows = static_cast<std::size_t>(height);
    grid_parallel::ForEachBlock(
        rows, WorkersFor(static_cast<std::size_t>(width) * rows, kCellsPerPaintWorker), paint);
}

// The plan that maps the picture's pixels onto the grid's extent.
void SetPixelPlan(MAPPLAN& plan, const TImage& image, const GridRanges& extent) {
    plan.Pixel[MAPPLAN::PixelWidth].Reset();
    plan.Pixel[MAPPLAN::PixelWidth].Add(0);
    plan.Pixel[MAPPLAN::PixelWidth].Add(static_cast<float>(image.Width));
    plan.Pixel[MAPPLAN::PixelHeight].Reset();
    plan.Pixel[MAPPLAN::PixelHeight].Add(0);
    plan.Pixel[MAPPLAN::PixelHeight].Add(static_cast<float>(image.Height));
    plan.World[MAPPLAN::WorldX].Reset();
    plan.World[MAPPLAN::WorldX].Add(static_cast<float>(extent.MinEast));
    plan.World[MAPPLAN::WorldX].Add(static_cast<float>(extent.MaxEast));
    plan.World[MAPPLAN::WorldY].Reset();
    plan.World[MAPPLAN::WorldY].Add(static_cast<float>(extent.MinNorth));
    plan.World[MAPPLAN::WorldY].Add(static_cast<float>(extent.MaxNorth));
}

}  // namespace

TImage* GridDataDB::LoadAndDraw() {
    if (FileName.empty())
        return nullptr;
    if (ReadForDrawing())
        DrawImage(InvertColour);
    return Image.get();
}

TImage* GridDataDB::LoadAndDrawShown(int panelWidth, int panelHeight) {
    if (FileName.empty())
        return nullptr;
    if (ReadForDrawing()) {
        FitImage(panelWidth, panelHeight);
        DrawImageShown(InvertColour, Image ? Image->Width : 0, Image ? Image->Height : 0);
    }
    return Image.get();
}

void GridDataDB::DrawImageShown(bool inverse, int width, int height) {
    const std::int64_t fullWidth = std::int64_t{Header.cellsPerLine} * Zoom;
    const std::int64_t fullHeight = std::int64_t{Header.NoLines} * Zoom;
    const bool smaller = width > 0 && height > 0 && width <= fullWidth && height <= fullHeight &&
                         (width < fullWidth || height < fullHeight);
    if (smaller && CellsLoaded)
        DrawPicture(inverse, {TRect{0, 0, width, height}, width, height}, true);
    else
        DrawImage(inverse);
}

bool GridDataDB::PictureIsFullSize() const {
    return Image && Image->PicturePart.Width() <= 0 &&
           Image->Picture.Width() == std::int64_t{Header.cellsPerLine} * Zoom &&
           Image->Picture.Height() == std::int64_t{Header.NoLines} * Zoom;
}

TRect GridDataDB::VisiblePart() const {
    const TRect whole{0, 0, Image->Width, Image->Height};
    const TRect& parent = Image->ParentClientRect;
    if (parent.Width() <= 0 || parent.Height() <= 0)
        return whole;
    return TRect{std::clamp(parent.Left - Image->Left, 0, whole.Right),
                 std::clamp(parent.Top - Image->Top, 0, whole.Bottom),
                 std::clamp(parent.Right - Image->Left, 0, whole.Right),
                 std::clamp(parent.Bottom - Image->Top, 0, whole.Bottom)};
}

void GridDataDB::RedrawAtShownSize() {
    if (!Image || !CellsLoaded || Image->Width <= 0 || Image->Height <= 0)
        return;
    const int width = Image->Width;
    const int height = Image->Height;
    const std::int64_t fullWidth = std::int64_t{Header.cellsPerLine} * Zoom;
    const std::int64_t fullHeight = std::int64_t{Header.NoLines} * Zoom;
    const TRect visible = VisiblePart();
    if (visible.Width() <= 0 || visible.Height() <= 0)
        return;
    const TRect whole{0, 0, width, height};
    const TRect part{std::max(visible.Left - kPanMargin, 0), std::max(visible.Top - kPanMargin, 0),
                     std::min(visible.Right + kPanMargin, width),
                     std::min(visible.Bottom + kPanMargin, height)};
    const TRect& held = Image->PicturePart;
    const bool heldPart = held.Width() > 0 && held.Height() > 0;
    const std::int64_t partPixels = std::int64_t{part.Width()} * part.Height();
    if (part == whole || fullWidth * fullHeight <= partPixels) {
        // The whole control is shown, or the full-size picture is no larger than its part:
        // the picture spans the control, at its size where that is smaller than the full
        // one, else at full size for the view to stretch. A full-size picture stays; the
        // view shrinks it.
        if (PictureIsFullSize())
            return;
        const bool smaller = width <= fullWidth && height <= fullHeight &&
                             (width < fullWidth || height < fullHeight);
        if (!smaller) {
            DrawPicture(InvertColour, {}, false);
            return;
        }
        if (!heldPart && Image->Picture.Width() == width && Image->Picture.Height() == height)
            return;
        DrawPicture(InvertColour, {whole, width, height}, false);
        return;
    }
    // A zoomed control larger than its panel: the part shown, unless the part held still
    // covers it.
    if (heldPart && m_partControl == TPoint{width, height} && held.Left <= visible.Left &&
        held.Top <= visible.Top && held.Right >= visible.Right && held.Bottom >= visible.Bottom)
        return;
    DrawPicture(InvertColour, {part, width, height}, false);
}

bool GridDataDB::ReadForDrawing() {
    // Set Limits chose the display range before the read, which ranges the cells afresh.
    const float limitsMin = DispMinVal;
    const float limitsMax = DispMaxVal;
    if (!ReadGrid(FileName))
        return false;
    if (SetLimits && IsUsableRange(limitsMin, limitsMax)) {
        DispMinVal = limitsMin;
        DispMaxVal = limitsMax;
    }
    const bool hstLoaded = LoadHistogramFile(Histogram.HstFileName);
    if (!hstLoaded) {
        // Without a .hst file the range is found afresh from the one the read gave (or the
        // Set Limits range), as for a grid never drawn: a range kept from an earlier draw
        // may be one Set Limits gave, which would outlive it.
        Histogram.HistMinVal = UnsetMin<>;
        Histogram.HistMaxVal = UnsetMax<>;
    }
    if (!hstLoaded || ForceEqualise)
        EqualiseHistogram(DefaultClipFraction);
    if (!Histogram.Equalise && !SetLimits) {
        if (UseCalcMinMax || Histogram.HstLoaded)
            CalcMinMax();
        else
            UseHeaderMinMax();
    }
    return true;
}

bool GridDataDB::LoadHistogramFile(const std::string& hstName) {
    std::string refusal;
    const bool loaded = Histogram.LoadHstFile(hstName, FileName, &refusal);
    // Said once: every draw looks for the file again.
    if (!refusal.empty() && refusal != RefusedHstText) {
        RefusedHstText = refusal;
        ReportFileError(refusal + " The grid is equalised from its own cells.");
    }
    return loaded;
}

void GridDataDB::LoadColourTable(bool inverse) {
    const char* const standard = GreyScale ? kGreyTable : kDefaultTable;
    if (!LutFile.empty() && FileExists(LutFile)) {
        if (Colours.Load(LutFile, inverse))
            return;
        // Said once per file: every draw and counting pass loads the table again.
        if (RefusedLutFile != LutFile) {
            RefusedLutFile = LutFile;
            ReportFileError("The colour file " + LutFile +
                            " holds no colour entries (lines of an index, red, green and "
                            "blue); the grid is drawn with " +
                            standard + ".");
        }
    }
    Colours.Load(standard, inverse);
}

void GridDataDB::DrawImage(bool inverse) {
    DrawPicture(inverse, {}, true);
}

GridDataDB::DrawnLevels GridDataDB::LevelsOfDisplay(bool inverse) const {
    return {inverse,
            GreyScale,
            Histogram.Equalise,
            SetLimits,
            LutFile,
            DispMinVal,
            DispMaxVal,
            Histogram.HistMinVal,
            Histogram.HistMaxVal,
            NullVal,
            Zoom,
            Cells.get(),
            {0, 0}};
}

bool GridDataDB::DrawnLevels::SameDisplay(const DrawnLevels& other) const {
    // Bit for bit: a range that moved by a rounding still moves pixels.
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    return inverse == other.inverse && grey == other.grey && equalise == other.equalise &&
           setLimits == other.setLimits && lutFile == other.lutFile &&
           same(dispMin, other.dispMin) && same(dispMax, other.dispMax) &&
           same(histMin, other.histMin) && same(histMax, other.histMax) && same(null, other.null) &&
           zoom == other.zoom && cells == other.cells;
}

void GridDataDB::DrawPicture(bool inverse, const PicturePlace& place, bool countCells) {
    if (!Image)
        return;
    // A redraw at another size or part paints from what the last draw figured under the
    // same display options; the counts, statistics and levels belong to the read, and
    // counting 100 M cells again for every zoom step is what made zooming slow.
    const TRect& part = place.part;
    const bool shown = part.Width() > 0 && part.Height() > 0;
    // A full-size picture paints every cell anyway: it counts them on the way.
    const bool count = countCells || !shown || !m_drawnLevels ||
                       !m_drawnLevels->SameDisplay(LevelsOfDisplay(inverse));
    const bool equalise = Histogram.Equalise;
    CountingRange rangeOfBins{0, 1};
    if (count) {
        m_drawnLevels.reset();
        // A fresh calculator per counting draw: statistics of this picture only.
        ResetStats();
        rangeOfBins = PrepareCounting(inverse, equalise);
    } else {
        rangeOfBins = m_drawnLevels->bins;
    }
    const bool wholeControl =
        !shown || (part.Left == 0 && part.Top == 0 && part.Width() == place.controlWidth &&
                   part.Height() == place.controlHeight);
    if (CellsLoaded) {
        const std::int64_t fullWidth = std::int64_t{Header.cellsPerLine} * Zoom;
        const std::int64_t fullHeight = std::int64_t{Header.NoLines} * Zoom;
        const std::int64_t width = shown ? part.Width() : fullWidth;
        const std::int64_t height = shown ? part.Height() : fullHeight;
        QImage picture = ReusedOrNewPicture(*Image, *CleanImage, width, height);
        if (picture.isNull()) {
            ReportNoMemory("picture", width * height * kPictureBytesPerPixel);
            return;
        }
        const DrawColours colours = ColoursOfDraw(Colours, Histogram, equalise);
        const PaintJob job{*this,
                           colours,
                           PixelRows(picture),
                           {rangeOfBins.bottom, rangeOfBins.binWidth, kBins},
                           1.0 / rangeOfBins.binWidth,
                           equalise,
                           !equalise && !CalcValid,
                           shown};
        if (count)
            PaintWithStatistics(*this, picture, job);
        if (shown)
            PaintShownPixels(job, picture, fullWidth, fullHeight,
                             {part.Left, part.Top, place.controlWidth, place.controlHeight});
        Image->Picture.Bitmap.SetImage(picture);
        if (count) {
            m_drawnLevels = LevelsOfDisplay(inverse);
            m_drawnLevels->bins = rangeOfBins;
        }
    }
    Image->PicturePart = wholeControl ? TRect{} : part;
    m_partControl = TPoint{place.controlWidth, place.controlHeight};
    SetPixelPlan(Plan, *Image, ImageExtent);
    CleanImage->Picture.Assign(Image->Picture);
}

bool GridDataDB::LevelsHold() const {
    // Under the colours the picture was drawn in: a caller may draw either way.
    return CellsLoaded && m_drawnLevels &&
           m_drawnLevels->SameDisplay(LevelsOfDisplay(m_drawnLevels->inverse));
}

void GridDataDB::CountForDisplay() {
    if (!Image || !CellsLoaded || LevelsHold())
        return;
    // The picture held is drawn again where it stands, counting on the way.
    const TRect& held = Image->PicturePart;
    const int width = Image->Picture.Width();
    const int height = Image->Picture.Height();
    if (held.Width() > 0 && held.Height() > 0)
        DrawPicture(InvertColour, {held, m_partControl.x, m_partControl.y}, true);
    else if (PictureIsFullSize() || width <= 0 || height <= 0)
        DrawPicture(InvertColour, {}, true);
    else
        DrawPicture(InvertColour, {TRect{0, 0, width, height}, width, height}, true);
}

void GridDataDB::PaintFullSizeRows(QImage& band, int top) const {
    if (!LevelsHold())
        return;
    const std::int64_t fullWidth = std::int64_t{Header.cellsPerLine} * Zoom;
    const std::int64_t fullHeight = std::int64_t{Header.NoLines} * Zoom;
    const CountingRange& bins = m_drawnLevels->bins;
    const DrawColours colours = ColoursOfDraw(Colours, Histogram, Histogram.Equalise);
    const PaintJob job{*this,
                       colours,
                       PixelRows(band),
                       {bins.bottom, bins.binWidth, kBins},
                       1.0 / bins.binWidth,
                       Histogram.Equalise,
                       false,
                       true};
    PaintShownPixels(job, band, fullWidth, fullHeight, {0, top, fullWidth, fullHeight});
}

std::unique_ptr<TImage> GridDataDB::TernaryImage(GridDataDB& green, GridDataDB& blue) {
    if (!SameGridShape(Header, green.Header) || !SameGridShape(Header, blue.Header)) {
        Ui().ShowMessage(NotEqualDimensionMessage);
        return nullptr;
    }
    if (!CellsLoaded || !green.CellsLoaded || !blue.CellsLoaded)
        return nullptr;
    const int columns = Header.cellsPerLine;
    const int rows = Header.NoLines;
    QImage picture = NewPicture(std::int64_t{columns} * Zoom, std::int64_t{rows} * Zoom);
    if (picture.isNull()) {
        ReportNoMemory("picture",
                       std::int64_t{columns} * Zoom * rows * Zoom * kPictureBytesPerPixel);
        return nullptr;
    }
    auto image = std::make_unique<TImage>();
    image->Width = picture.width();
    image->Height = picture.height();
    image->Align = alClient;
    image->ShowHint = true;
    image->Hint = TernaryHint;

    GridDataDB* grids[3] = {this, &green, &blue};
    COLOURS ranges[3];
    for (int k = 0; k < 3; ++k)
        ranges[k].SetRange(grids[k]->CalcMinVal, grids[k]->CalcMaxVal);
    const QRgb white = ToQRgb(NullColour);
    constexpr int kChannelMask = 0xFF;
    std::vector<QRgb> rowPixels(static_cast<std::size_t>(columns));
    RowProgress progress(ProgressBar, rows, ProgressRows);
    for (int i = 0; i < rows; ++i) {
        progress.Row(i);
        for (int c = 0; c < columns; ++c) {
            int channel[3];
            bool valid = true;
            for (int k = 0; k < 3 && valid; ++k) {
                const float v = grids[k]->Value(c, i);
                valid = grids[k]->IsValidCell(v);
                channel[k] = ranges[k].ValueToIndex(v) & kChannelMask;
            }
            rowPixels[static_cast<std::size_t>(c)] =
                valid ? qRgb(channel[0], channel[1], channel[2]) : white;
        }
        PaintRow(PixelRows(picture), rowPixels.data(), columns, PictureRow(Header, i), Zoom);
    }
    image->Picture.Bitmap.SetImage(picture);
    return image;
}

QImage GridDataDB::FullSizePicture() const {
    // A full-size picture held is the one the cells give: it is not drawn twice.
    if (PictureIsFullSize())
        return PictureWithOverlays();
    const std::int64_t width = std::int64_t{Header.cellsPerLine} * Zoom;
    const std::int64_t height = std::int64_t{Header.NoLines} * Zoom;
    // Null, as a picture too large to hold is: the save that asked says so.
    QImage picture = NewPicture(width, height);
    if (picture.isNull())
        return {};
    PaintFullSizeRows(picture, 0);
    if (!m_overlaySteps.empty()) {
        TCanvas canvas(&picture);
        PaintOverlays(canvas);
    }
    return picture;
}
