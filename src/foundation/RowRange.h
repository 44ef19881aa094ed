#pragma once

#include <string>
#include <vector>

#include "platform/core/TObject.h"

// The rows at which one value of a column occurs: the first, the last and how many. Row
// numbers stay whole numbers at any size (a float holds every integer only up to 2^24). It
// travels as the object of a distinct-value list's item.
class RowRange : public TObject {
  public:
    int First = -1;
    int Last = -1;
    int Count = 0;

    void Add(int row) {
        if (Count == 0 || row < First)
            First = row;
        if (Count == 0 || row > Last)
            Last = row;
        ++Count;
    }
};

// Distinct texts of a list in the order first met, and the rows holding each: rows[i] is
// where texts[i] stands.
struct DistinctTexts {
    std::vector<std::string> texts;
    std::vector<RowRange> rows;
};
