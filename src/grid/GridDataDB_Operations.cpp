// Operations that derive cells or grids from a grid: the difference of two grids, clipping,
// statistics and grids by the regions of a polygon table, splitting by a polygon attribute
// and separating by the classes of a second grid; clips are logged beside the grid.

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "foundation/AFile.h"
#include "foundation/Conversions.h"
#include "foundation/Helpers.h"
#include "foundation/MyFile.h"
#include "foundation/PrintfC.h"
#include "foundation/Shell.h"
#include "grid/GridDataDB.h"
#include "grid/PolygonCells.h"
#include "grid/RowProgress.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/core/UiServices.h"

namespace {

const char* const kLogFileName = "GridOpperation.log";
const char* const kOutputExtension = ".grd";
// A file version has four parts.
constexpr int kVersionParts = 4;

// The table's regions when it opened as a vector table, else nothing (with `usable` false).
struct PolygonTable {
    std::unique_ptr<TabGrid> table;
    std::vector<const POLYGON*> regions;
    bool usable = false;
    // Attributes each feature has. A MapInfo feature repeats its field texts once per
    // vertex in Values, so an index past the fields would read a field of another vertex.
    int fields = std::numeric_limits<int>::max();
};

PolygonTable OpenPolygonTable(const std::string& path) {
    PolygonTable result;
    result.table = std::make_unique<TabGrid>(path, true, false, false, false, false, false);
    result.usable = result.table->loaded && result.table->isVector;
    // The x column of a MapInfo table's rows follows its fields and the id column.
    if (result.table->xColumn > 0)
        result.fields = result.table->xColumn - 1;
    if (result.usable)
        for (const auto& feature : result.table->features)
            if (IsRegion(*feature))
                result.regions.push_back(feature.get());
    return result;
}

std::size_t CellIndex(int column, int row, int columns) {
    return static_cast<std::size_t>(column) +
           static_cast<std::size_t>(row) * static_cast<std::size_t>(columns);
}

// A per-cell mark of the cells inside any of the regions.
std::vector<bool> InsideAny(const GridHeader& header, const std::vector<const POLYGON*>& regions) {
    std::vector<bool> inside(static_cast<std::size_t>(header.cellsPerLine) *
                             static_cast<std::size_t>(header.NoLines));
    const PolygonCells cells(header);
    for (const POLYGON* region : regions)
        cells.Scan(*region, [&](int column, const std::vector<int>& rows) {
            for (int r : rows)
                inside[CellIndex(column, r, header.cellsPerLine)] = true;
        });
    return inside;
}

// Attribute `index` of a feature; "" when the feature has no such value.
std::string Attribute(const PolygonTable& table, const POLYGON& polygon, int index) {
    if (index < 0 || index >= table.fields || index >= polygon.Values.Count())
        return "";
    return polygon.Values[index];
}

}  // namespace

void GridDataDB::LogOperation(const std::string& line) {
    std::string folder, fileName, baseName, ext;
    SplitPath(FileName, folder, fileName, baseName, ext);
    // The log's name is the program's, in a folder someone else may have prepared: a link
    // planted there would carry the grid's name (which can hold shell text) into any file
    // of the user's, such as a shell's start-up file.
    MyFile log(folder + kLogFileName);
    if (!log.OpenWrite(true, NameOrigin::Program)) {
        if (log.RefusedLink())
            Ui().ShowMessage("The operation was not logged: " + log.Path +
                             " is a link, and the log is never written through one.");
        return;
    }
    log.WriteLog("\"---- Grid Opperation LOG Opened ----\"");
    log.WriteLog(GetVersionText("v", kVersionParts));
    log.WriteLog("\"Grid File:\"," + FileName);
    log.WriteLog(line);
    log.Close();
}

std::unique_ptr<GridDataDB> GridDataDB::NewOutputGrid() const {
    auto grid = std::make_unique<GridDataDB>(static_cast<TObject*>(nullptr));
    if (!grid->MakeBlankCopy(*this))
        return nullptr;
    // Outputs are .grd files, whose reader knows no other null than NoCellValue.
    grid->NullVal = NoCellValue;
    grid->Fill(NoCellValue);
    return grid;
}

bool GridDataDB::SaveOutputGrid(GridDataDB& grid, const std::string& path, NameOrigin origin) {
    grid.CalcValid = false;
    grid.CalcMinMax();
    if (grid.SaveGrid(path, false, true, nullptr, origin))
        return true;
    ReportFileError("Cannot write the grid " + path + "\n" + grid.WriteError);
    return false;
}

void GridDataDB::RecalculateRange() {
    const float dispMin = DispMinVal;
    const float dispMax = DispMaxVal;
    CalcValid = false;
    CalcMinMax();
    DispMinVal = dispMin;
    DispMaxVal = dispMax;
}

bool GridDataDB::Subtract(GridDataDB& other) {
    if (!SameGridShape(Header, other.Header)) {
        Ui().ShowMessage(NotEqualDimensionMessage);
        return false;
    }
    if (!CellsLoaded || !other.CellsLoaded)
        return false;
    const int columns = Header.cellsPerLine;
    m_drawnLevels.reset();
    RowProgress progress(ProgressBar, Header.NoLines, ProgressRows);
    for (int r = 0; r < Header.NoLines; ++r) {
        progress.Row(r);
        float* a = Cells.get() + static_cast<std::ptrdiff_t>(r) * columns;
        const float* b = other.Cells.get() + static_cast<std::ptrdiff_t>(r) * columns;
        for (int c = 0; c < columns; ++c)
            a[c] = IsValidCell(a[c]) && other.IsValidCell(b[c]) ? a[c] - b[c] : NullVal;
    }
    CalcValid = false;
    CalcMinMax();
    Header.ReadMinVal = CalcMinVal;
    Header.ReadMaxVal = CalcMaxVal;
    EqualiseHistogram(DefaultClipFraction);
    return true;
}

bool GridDataDB::ClipWithOverlay(const std::string& tabFile, bool keepInside) {
    if (!FileExists(tabFile))
        return false;
    const PolygonTable table = OpenPolygonTable(tabFile);
    // A table without regions has no area to keep or remove.
    if (CellsLoaded && !table.regions.empty()) {
        const int columns = Header.cellsPerLine;
        m_drawnLevels.reset();
        float* cells = Cells.get();
        if (keepInside) {
            const std::vector<bool> inside = InsideAny(Header, table.regions);
            RowProgress progress(ProgressBar, Header.NoLines, ProgressRows);
            for (int r = 0; r < Header.NoLines; ++r) {
                progress.Row(r);
                for (int c = 0; c < columns; ++c) {
                    const std::size_t i = CellIndex(c, r, columns);
                    if (!inside[i])
                        cells[i] = NoCellValue;
                }
            }
        } else {
            const PolygonCells centres(Header);
            for (const POLYGON* region : table.regions)
                centres.Scan(*region, [&](int column, const std::vector<int>& rows) {
                    for (int r : rows)
                        cells[CellIndex(column, r, columns)] = NoCellValue;
                });
        }
        RecalculateRange();
    }
    LogOperation("\"Cliped with overlay:\"," + tabFile);
    return true;
}

std::unique_ptr<StatsCalculator> GridDataDB::PolygonStatistics(const std::string& tabFile,
                                                               bool inside) {
    if (!FileExists(tabFile))
        return nullptr;
    const PolygonTable table = OpenPolygonTable(tabFile);
    if (!table.usable)
        return nullptr;
    auto stats = std::make_unique<StatsCalculator>(StatsOutlierFactor);
    stats->SetOwnNull(NullVal);
    if (CellsLoaded) {
        const std::vector<bool> marked = InsideAny(Header, table.regions);
        const int columns = Header.cellsPerLine;
        RowProgress progress(ProgressBar, Header.NoLines, ProgressRows);
        for (int r = 0; r < Header.NoLines; ++r) {
            progress.Row(r);
            for (int c = 0; c < columns; ++c) {
                const std::size_t i = CellIndex(c, r, columns);
                // A null inside counts as a null of the polygon, whatever value the grid
                // keeps for it: the report's count and nulls then add up to its cells.
                if (marked[i] == inside)
                    stats->Add(IsValidCell(Cells[i]) ? Cells[i] : NoCellValue, false);
            }
        }
    }
    stats->Calculate();
    return stats;
}

bool GridDataDB::GridFromPolygonAttribute(const std::string& tabFile, int attributeIndex,
                                          const std::string& outFile) {
    if (!FileExists(tabFile) || !CellsLoaded)
        return false;
    if (SameText(outFile, FileName)) {
        Ui().ShowMessage(OwnFileMessage);
        return false;
    }
    const PolygonTable table = OpenPolygonTable(tabFile);
    if (!table.usable)
        return false;
    std::unique_ptr<GridDataDB> output = NewOutputGrid();
    if (!output)
        return false;
    const PolygonCells centres(Header);
    const int columns = Header.cellsPerLine;
    float* cells = output->Cells.get();
    // Later regions overwrite earlier ones.
    for (const POLYGON* region : table.regions) {
        const float value = TextToFloatDef(Attribute(table, *region, attributeIndex), NoCellValue);
        centres.Scan(*region, [&](int column, const std::vector<int>& rows) {
            for (int r : rows)
                cells[CellIndex(column, r, columns)] = value;
        });
    }
    return SaveOutputGrid(*output, outFile, NameOrigin::User);
}

bool GridDataDB::SplitByPolygonAttribute(const std::string& tabFile, int attributeIndex) {
    if (!FileExists(tabFile))
        return false;
    const PolygonTable table = OpenPolygonTable(tabFile);
    if (!CellsLoaded)
        return true;
    std::string folder, fileName, baseName, ext;
    SplitPath(FileName, folder, fileName, baseName, ext);
    // Outputs by name, so that regions sharing a key fill one grid and only one output is
    // held at a time.
    std::map<std::string, std::vector<const POLYGON*>> outputs;
    for (const POLYGON* region : table.regions)
        outputs[folder + baseName + "_" +
                CleanFileNamePart(Attribute(table, *region, attributeIndex)) + kOutputExtension]
            .push_back(region);

    const PolygonCells centres(Header);
    const int columns = Header.cellsPerLine;
    bool ok = true;
    for (const auto& [path, regions] : outputs) {
        std::unique_ptr<GridDataDB> output = NewOutputGrid();
        if (!output)
            return false;
        float* out = output->Cells.get();
        bool any = false;
        for (const POLYGON* region : regions)
            centres.Scan(*region, [&](int column, const std::vector<int>& rows) {
                for (int r : rows) {
                    const std::size_t i = CellIndex(column, r, columns);
                    if (IsValidCell(Cells[i])) {
                        out[i] = Cells[i];
                        any = true;
                    }
                }
            });
        if (any)
            ok = SaveOutputGrid(*output, path) && ok;
    }
    return ok;
}

bool GridDataDB::SeparateByGridValues(const std::string& classFile) {
    if (!FileExists(classFile) || !CellsLoaded)
        return true;
    GridDataDB classes(classFile, true);
    if (!classes.CellsLoaded) {
        ReportFileError("Cannot read the class grid " + classFile);
        return false;
    }
    if (!SameGridShape(Header, classes.Header)) {
        Ui().ShowMessage(NotEqualDimensionMessage);
        return false;
    }
    // The class of a cell, or nothing for a null class cell or one beyond int's range.
    const auto classOf = [&](std::size_t i, int& k) {
        const float v = classes.Cells[i];
        if (!classes.IsValidCell(v))
            return false;
        const double t = std::trunc(static_cast<double>(v));
        if (!(t >= std::numeric_limits<int>::min() && t <= std::numeric_limits<int>::max()))
            return false;
        k = static_cast<int>(t);
        return true;
    };

    std::string folder, fileName, baseName, ext;
    SplitPath(FileName, folder, fileName, baseName, ext);
    struct ClassRows {
        int value;
        int first;
        int last;
    };
    const int columns = Header.cellsPerLine;
    std::map<std::string, ClassRows> outputs;
    RowProgress progress(ProgressBar, Header.NoLines, ProgressRows);
    for (int r = 0; r < Header.NoLines; ++r) {
        progress.Row(r);
        for (int c = 0; c < columns; ++c) {
            int k = 0;
            if (!classOf(CellIndex(c, r, columns), k))
                continue;
            const std::string path = folder + baseName + PrintfC("_%05d", k) + kOutputExtension;
            const auto [found, added] = outputs.try_emplace(path, ClassRows{k, r, r});
            found->second.last = r;
        }
    }

    bool ok = true;
    for (const auto& [path, rows] : outputs) {
        std::unique_ptr<GridDataDB> output = NewOutputGrid();
        if (!output)
            return false;
        for (int r = rows.first; r <= rows.last; ++r)
            for (int c = 0; c < columns; ++c) {
                const std::size_t i = CellIndex(c, r, columns);
                int k = 0;
                // Only data is copied: this grid's own null (an .ers NullCellValue) would
                // read as a value in the output, whose only null is NoCellValue.
                if (classOf(i, k) && k == rows.value && IsValidCell(Cells[i]))
                    output->Cells[i] = Cells[i];
            }
        ok = SaveOutputGrid(*output, path) && ok;
    }
    return ok;
}
