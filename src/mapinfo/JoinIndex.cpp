/*
 * Indexes for the column joins. StationIndex keeps the numeric stations beside their original rows
 * and answers by binary search or by walking neighbouring pairs. KeyIndex hashes sample keys by
 * number and by folded text, so that its Find returns the same first match as a walk over
 * SameJoinKey. KeyNumber and KeyText give every lookup one reading of a key.
 */
#include "mapinfo/JoinIndex.h"

#include <algorithm>
#include <limits>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "platform/core/TextCase.h"

namespace {

// The key as a number, NaN when it is none. -0 and 0 are one key.
double KeyNumber(std::string_view key) {
    const double value = TextToDouble(key, NullValue);
    if (value == NullValue)
        return kNoNumber;
    // Adding 0.0 turns -0 into +0, so a key of -0 is stored and looked up as the same double.
    return value + 0.0;
}

std::string KeyText(std::string_view key) {
    return LowerCase(Trim(key));
}

}  // namespace

// Kept values stay in file order beside their rows, and an equal value leaves the index ascending.
// Stations {missing, 0, 10, 10} give values {0, 10, 10} and rows {1, 2, 3}.
StationIndex::StationIndex(const std::vector<double>& stations, double missing) {
    for (std::size_t i = 0; i < stations.size(); ++i) {
        if (stations[i] == missing)
            continue;
        if (!m_values.empty() && stations[i] < m_values.back())
            m_ascending = false;
        m_values.push_back(stations[i]);
        m_rows.push_back(static_cast<int>(i));
    }
}

// s0 is tested before s1, and a station outside the pair gives None.
StationMatch StationIndex::MatchOfPair(std::size_t pair, double station) const {
    StationMatch match;
    const double s0 = m_values[pair];
    const double s1 = m_values[pair + 1];
    if (station == s0) {
        match.kind = StationMatch::Exact;
        match.row = m_rows[pair];
    } else if (station == s1) {
        match.kind = StationMatch::Exact;
        match.row = m_rows[pair + 1];
    } else if (s0 < station && station < s1) {
        match.kind = StationMatch::Between;
        match.row = m_rows[pair];
        match.nextRow = m_rows[pair + 1];
    }
    return match;
}

StationMatch StationIndex::FindByWalk(double station) const {
    for (std::size_t pair = 0; pair + 1 < m_values.size(); ++pair) {
        const StationMatch match = MatchOfPair(pair, station);
        if (match.kind != StationMatch::None)
            return match;
    }
    return {};
}

StationMatch StationIndex::Find(double station) const {
    if (!m_ascending)
        return FindByWalk(station);
    // With stations that never descend, the walk stops at the pair ending at the first
    // station not below the one sought (or at the first pair when that is station 0).
    if (m_values.size() < 2)
        return {};
    // lower_bound finds the first value not below the station. For values {0, 10, 20}, 15 lands on
    // 20 and tests pair (10, 20). 10 lands on 10 and tests pair (0, 10), matching s1 as the walk
    // would. Anything above 20 returns None.
    const auto first = std::lower_bound(m_values.begin(), m_values.end(), station);
    if (first == m_values.end())
        return {};
    const auto at = static_cast<std::size_t>(first - m_values.begin());
    return MatchOfPair(at == 0 ? 0 : at - 1, station);
}

bool SameJoinKey(std::string_view a, std::string_view b) {
    if (Trim(a).empty() || Trim(b).empty())
        return false;
    const double x = KeyNumber(a);
    const double y = KeyNumber(b);
    if (x == x && y == y)
        return x == y;
    return SameText(Trim(a), Trim(b));
}

// emplace leaves an existing entry alone, so each map keeps the earliest index of a repeated key.
// Blank keys are left out of all three maps.
KeyIndex::KeyIndex(std::vector<std::string> keys) : m_keys(std::move(keys)) {
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const std::string& key = m_keys[i];
        if (Trim(key).empty())
            continue;
        const int index = static_cast<int>(i);
        const double number = KeyNumber(key);
        std::string text = KeyText(key);
        if (number == number)
            m_numbers.emplace(number, index);
        else
            m_otherTexts.emplace(text, index);
        m_texts.emplace(std::move(text), index);
    }
}

int KeyIndex::Find(std::string_view key) const {
    if (Trim(key).empty())
        return -1;
    const double number = KeyNumber(key);
    // A key that is no number meets every key only by text, numeric keys included, through
    // m_texts.
    if (number != number) {
        const auto found = m_texts.find(KeyText(key));
        return found == m_texts.end() ? -1 : found->second;
    }
    // A numeric key meets numeric keys by value and the others by text.
    int best = -1;
    if (const auto found = m_numbers.find(number); found != m_numbers.end())
        best = found->second;
    if (!m_otherTexts.empty()) {
        const auto found = m_otherTexts.find(KeyText(key));
        // Of the two candidates the lower index wins, as the walk returns the first match in file
        // order.
        if (found != m_otherTexts.end() && (best < 0 || found->second < best))
            best = found->second;
    }
    return best;
}

int KeyIndex::FindByWalk(std::string_view key) const {
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (SameJoinKey(key, m_keys[i]))
            return static_cast<int>(i);
    return -1;
}
