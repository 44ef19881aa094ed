#pragma once

#include <map>
#include <string>

#include "foundation/CommonDefs.h"
#include "platform/core/TObject.h"

// A running range of values: the smallest and largest value added and how many were
// added. It travels as the object of string-list items (row ranges of distinct values,
// component ranges), hence the TObject base. `MinMax` holds floats, as grid cells and
// screen plans do; `DoubleMinMax` holds the coordinates of vector features.
//
// An empty range has Min > Max; callers that may meet one test Count first.
template <typename Value>
class BasicMinMax : public TObject {
  public:
    // Range of a single value (as a float, bit pattern 0x38D1B717), so that callers may
    // divide by it.
    static constexpr Value SingleValueRange = static_cast<Value>(0.0001);

    BasicMinMax() { Reset(); }

    Value Min;
    Value Max;
    int Count;
    // Labels of the extreme values; no operation here sets them and Reset keeps them.
    std::string MinRef;
    std::string MaxRef;

    void Reset() {
        Min = UnsetMin<Value>;
        Max = UnsetMax<Value>;
        Count = 0;
    }
    // Both tests are strict: a value equal to a bound leaves it, and NaN is counted but moves
    // neither bound.
    void Add(Value value) {
        if (value < Min)
            Min = value;
        if (value > Max)
            Max = value;
        ++Count;
    }
    // Max - Min; exactly equal bounds give SingleValueRange instead of 0.
    Value Range() const {
        if (Max == Min)
            return SingleValueRange;
        return Max - Min;
    }
    Value Mid() const { return Min + Range() * static_cast<Value>(0.5); }
    bool Contains(Value value) const { return Min <= value && value <= Max; }
};

class MinMax : public BasicMinMax<float> {};
using DoubleMinMax = BasicMinMax<double>;

// Ranges keyed by small integers (0 x, 1 y, 4 pixel width, 5 pixel height, 6 segment
// length). Reading a missing key with operator[] adds a reset range, as callers expect.
using MinMaxMap = std::map<int, MinMax>;
using DoubleMinMaxMap = std::map<int, DoubleMinMax>;

// The range under `key` without adding one: a reset range when the key is missing. For
// readers of a const map, where operator[] is not available.
template <typename Range>
const Range& RangeOf(const std::map<int, Range>& ranges, int key) {
    static const Range reset;
    const auto found = ranges.find(key);
    return found == ranges.end() ? reset : found->second;
}
