#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/CommonDefs.h"
#include "platform/graphics/TColor.h"

class THorizBarSeries;

// The built-in colour tables by number, in the order of LutNames.
enum LutTable : int { luPseudo = 0, luPseudoInv = 1, luRainbow = 2, luRainbowInv = 3, luGrey = 4 };

// The colour look-up table: a list of colours and a value range mapping a value to one of
// them. Five tables are built in (named by LutNames); others come from colour files.
// Without a valid range every look-up answers 0 (black).
class COLOURS {
  public:
    // Entries of a built-in table.
    static constexpr int TableSize = 256;
    // Bars of a colour bar: the range split into 4096 steps, the last one left out.
    static constexpr int ColourBarSteps = 4096;
    static constexpr int ColourBarBars = ColourBarSteps - 1;
    static constexpr float ColourBarLength = 100.0f;

    explicit COLOURS(int type = 0, bool inverse = false);

    std::vector<TColor> Entries;
    std::string Name;  // the colour bar's chart title
    float MinVal = UnsetMin<>;
    float MaxVal = UnsetMax<>;
    bool RangeValid = false;
    double Span = 0.0;

    // A built-in table by number (see the table in Select); the range becomes unset.
    void Select(int type, bool inverse);
    // A colour file of that name, else the built-in table of that name (ignoring case);
    // anything else leaves the table as it was. The range is kept. False when `name` is a
    // colour file that yields no entries: the table is then left as it was too.
    bool Load(const std::string& name, bool inverse);
    // Returns RangeValid: the span is not 0. A maximum below the minimum maps in reverse.
    bool SetRange(float min, float max);
    // The range falls into one equal band per entry, the first at the bottom; the top of the
    // range belongs to the last band. Values beyond the range take the end entries.
    TColor Lookup(float value, bool reverseIndex) const;
    // The band of a value as Lookup takes it, unclamped beyond the range (the top of the range
    // itself still gives LastIndex()); 0 without a valid range or for a value that has no index.
    int ValueToIndex(float value) const;
    // The entry a value at `share` of the range takes in a table of `entries` (see Lookup):
    // floor(share x entries), kept to 0..entries - 1. NaN takes 0.
    static int BandIndex(double share, int entries);
    // The index of the last entry (of a built-in table's when the table is empty).
    int LastIndex() const;
    // Below 0: black; past the end: the last entry; an empty table: black.
    TColor Entry(int index) const;
    float GetMin() const { return MinVal; }
    float GetMax() const { return MaxVal; }

    // The table as 4095 bars of length 100 over the range, in a horizontal-bar series
    // (drawn against the right axis when the series is attached to it), and a black
    // marker bar at `marker` unless it is NullValue.
    void DrawColourBar(THorizBarSeries* series, float marker);

    void BuildPseudo();
    void BuildPseudoInv();
    void BuildRainbow();
    void BuildRainbowInv();
    void BuildGrey();
    void BuildGreyInv();

  private:
    bool LoadColourFile(const std::string& path, bool inverse);
};

TColor RgbToColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// What a colour bar holds beside its bars (in `series`): its chart's right axis over
// min..max, titled `name`, and a black marker bar at `marker`.
void FinishColourBar(THorizBarSeries& series, double min, double max, const std::string& name,
                     std::optional<double> marker);
