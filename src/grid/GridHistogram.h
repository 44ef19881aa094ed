#pragma once

#include <array>
#include <string>

#include "foundation/CommonDefs.h"

class TLineSeries;

// The 4096-bin histogram record of a grid: the binned value range, the level table the
// renderer reads (from equalisation or a .hst file), the counts and the cumulative table.
class GridHistogram {
  public:
    static constexpr int Bins = 4096;
    // The .hst layout: 2 bytes not read, the range as two little-endian float32, then the
    // level table as Bins little-endian int32.
    static constexpr int HstRangeOffset = 2;
    static constexpr int HstTableOffset = 10;
    static constexpr int HstFileSize = HstTableOffset + 4 * Bins;

    GridHistogram();

    std::string HstFileName;
    bool Loaded = false;
    bool Equalise = false;
    float HistMinVal = UnsetMin<>;  // the range is unset while HistMinVal > HistMaxVal
    float HistMaxVal = UnsetMax<>;
    std::array<int, Bins> LevelTable{};
    std::array<int, Bins> CountTable{};
    std::array<int, Bins> CumulativeTable{};
    std::string LutName;
    bool Invert = false;
    bool HstLoaded = false;

    // Zeroes the three tables and clears HstLoaded.
    void Clear();
    void ClearCounts();
    // The file name, flags Loaded and Equalise, range and tables of another record;
    // LutName, Invert and HstLoaded stay.
    void Assign(const GridHistogram& other);
    // Reads the .hst file `name`, or the one beside the grid file (its final extension
    // .grd or .ers replaced by .hst). Does nothing while Loaded is set. A missing file,
    // or one too short to hold the whole table, loads nothing. So does a file whose range
    // is no usable range or whose levels leave 0..Bins or fall from one bin to the next:
    // `refusal` (when given) then says why, and the record keeps what it held. Returns
    // Loaded.
    bool LoadHstFile(const std::string& name, const std::string& gridFileName,
                     std::string* refusal = nullptr);
    // The level table as a line of 4095 points in the series' own colour.
    void DrawToSeries(TLineSeries* series) const;
};
