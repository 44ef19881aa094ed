#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Lookups of the column joins (FileGrid::AddCoordinates, FileGrid::AddSample). Each gives
// the answer of a plain walk through the file in file order, found through an index so
// that a million rows against a large file take no quadratic time. The plain walks stay
// public: they are the definition the indexes are held to.

// Where a station falls among the stations of a station file.
struct StationMatch {
    enum Kind { None, Exact, Between };
    Kind kind = None;
    // Exact: the station file row holding the station. Between: the rows of the stations
    // just below and just above it.
    int row = -1;
    int nextRow = -1;
};

class StationIndex {
  public:
    // One value per station file row; rows whose station is no number (`missing`) take no
    // part, so a text header never matches anything.
    StationIndex(const std::vector<double>& stations, double missing);

    // The first pair of neighbouring stations (s0, s1) for which s = s0, s = s1 or
    // s0 < s < s1, tested in that order. Found by binary search when the stations never
    // descend, else by the walk.
    StationMatch Find(double station) const;
    StationMatch FindByWalk(double station) const;

  private:
    StationMatch MatchOfPair(std::size_t pair, double station) const;

    std::vector<double> m_values;
    std::vector<int> m_rows;
    bool m_ascending = true;
};

// Two keys are equal as numbers when both read as numbers (1.0 matches 1), else as texts
// trimmed and ignoring case. An empty key matches nothing.
bool SameJoinKey(std::string_view a, std::string_view b);

class KeyIndex {
  public:
    // The keys of the sample rows, in file order; Find returns indexes into this list.
    explicit KeyIndex(std::vector<std::string> keys);

    // The first key equal to `key` by SameJoinKey; -1 when none.
    int Find(std::string_view key) const;
    int FindByWalk(std::string_view key) const;

  private:
    // First index of each number read from a numeric key.
    std::unordered_map<double, int> m_numbers;
    // First index of each folded text among all keys, and among the keys that are no number
    // (a numeric key matches those by text too; most sample files have none).
    std::unordered_map<std::string, int> m_texts;
    std::unordered_map<std::string, int> m_otherTexts;
    std::vector<std::string> m_keys;
};
