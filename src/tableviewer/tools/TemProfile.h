#pragma once

#include <string>
#include <vector>

#include "platform/graphics/TColor.h"

class FileGrid;
class MinMax;
class TChart;
class TEM_PlotHelper;
struct ProfileHit;

// A channel column chosen for the profile: its column and its list text.
struct TemChannel {
    int column = -1;
    std::string name;
};

// Everything the "TEM Profile" page reads from its controls and the table's TEM header.
struct TemProfileOptions {
    int xColumn = -1;  // the station column
    std::vector<TemChannel> channels;
    // The sliding-mean width; above 1 the profile is smoothed when the table holds exactly
    // one component.
    int filterWidth = 1;
    // Distinct component values of the table's TEM header.
    int componentCount = 0;
    // With components listed, the title names the chosen one and only its rows are plotted
    // (compared ignoring case) when the header has a component column.
    bool componentsListed = false;
    std::string component;
    int componentColumn = -1;
    bool blackAndWhite = false;
    bool rainbow = false;
    // Plot type "Linear": no symmetric-log scale.
    bool linear = false;
    std::string cutoff = "1";
    bool autoRange = true;
    std::string filePath;
};

// Line widths of the profile series: black-and-white and coloured.
inline constexpr int kTemBlackAndWhitePen = 1;
inline constexpr int kTemColourPen = 2;
// The decay curve's pen width and colour (blue).
inline constexpr int kTemDecayPen = 2;
inline constexpr TColor kTemDecayColour = 0xFF0000;

// The table row of each point of each profile series, by series and point, in row order:
// a channel skips the rows where its cell is empty, so equal point indexes of two series
// need not be the same record.
using TemPointRows = std::vector<std::vector<int>>;

// The profile of `options` from `table` on `chart`: the trend line and every series freed,
// then one line series per channel (Tag = its column) with the values passed through
// `scale`, which takes the cutoff first. Every value plotted also goes into `range`, which
// then gives the left axis its range unless it is automatic. `rows` receives the record of
// every point. Returns the number of series (0: nothing chosen, the chart stays empty).
int PlotTemProfile(const TemProfileOptions& options, const FileGrid& table, TEM_PlotHelper& scale,
                   MinMax& range, TChart& chart, TemPointRows& rows);
int PlotTemProfile(const TemProfileOptions& options, const FileGrid& table, TEM_PlotHelper& scale,
                   MinMax& range, TChart& chart);

// Gate times of the channel columns, from the table's TEM header.
struct TemGates {
    int firstChannelColumn = -1;
    std::vector<float> centres;
    // The centre of the gate whose index is the column less the first channel column;
    // 0 when that is no gate.
    float TimeOfColumn(int column) const;
};

// The decay of the record of profile point `hit` (its row from `rows`): one point per
// profile series that plots that record, in series order, at the gate time of its column
// and its plotted value, titled with the record's station; the left axis set as the
// profile's by `scale`, then given the profile's left range. False (the decay left as it
// was) without a point, or when `rows` no longer describes the profile's series.
bool PlotTemDecay(const TChart& profile, const ProfileHit& hit, const TemPointRows& rows,
                  const TemGates& gates, TEM_PlotHelper& scale, bool autoRange, const MinMax& range,
                  TChart& decay);
