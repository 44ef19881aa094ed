#pragma once

#include <map>
#include <string>

#include "platform/core/TObject.h"

// A running range of float values: the smallest and largest value added and how many were
// added. It travels as the object of string-list items (row ranges of distinct values,
// component ranges), hence the TObject base.
//
// An empty range has Min > Max; callers that may meet one test Count first.
class MinMax : public TObject {
  public:
    // The reset bounds, bit patterns 0x749DC5AE and 0xF49DC5AE.
    static constexpr float ResetMin = 1.0e32f;
    static constexpr float ResetMax = -1.0e32f;
    // Range of a single value (bit pattern 0x38D1B717), so that callers may divide by it.
    static constexpr float SingleValueRange = 0.0001f;

    MinMax() { Reset(); }

    float Min;
    float Max;
    int Count;
    // Labels of the extreme values; no operation here sets them and Reset keeps them.
    std::string MinRef;
    std::string MaxRef;

    void Reset() {
        Min = ResetMin;
        Max = ResetMax;
        Count = 0;
    }
    // Both tests are strict: a value equal to a bound leaves it, and NaN is counted but moves
    // neither bound.
    void Add(float value) {
        if (value < Min)
            Min = value;
        if (value > Max)
            Max = value;
        ++Count;
    }
    // Max - Min; exactly equal bounds give SingleValueRange instead of 0.
    float Range() const {
        if (Max == Min)
            return SingleValueRange;
        return Max - Min;
    }
    float Mid() const { return Min + Range() * 0.5f; }
    bool Contains(float value) const { return Min <= value && value <= Max; }
};

// Ranges keyed by small integers (0 x, 1 y, 4 pixel width, 5 pixel height, 6 segment
// length). Reading a missing key with operator[] adds a reset range, as callers expect.
using MinMaxMap = std::map<int, MinMax>;

// The range under `key` without adding one: a reset range when the key is missing. For
// readers of a const map, where operator[] is not available.
inline const MinMax& RangeOf(const MinMaxMap& ranges, int key) {
    static const MinMax reset;
    const auto found = ranges.find(key);
    return found == ranges.end() ? reset : found->second;
}
