#pragma once

#include <cmath>

// A range cut into `count` bins of equal width from `bottom`. Edge i is bottom + i * width,
// and bin i holds the values from edge i up to, not including, edge i + 1.
//
// A value's bin is found by comparison with those very edges. The quotient
// (value - bottom) / width alone rounds: for 0.2 between the edges 0.1 and 0.4 in three bins
// it is 0.1 / 0.10000000000000002, whose floor puts 0.2 in the bin below its own edge.
struct EqualBins {
    double bottom = 0.0;
    double width = 1.0;  // positive
    int count = 1;

    double Edge(int i) const { return bottom + i * width; }

    // The bin holding `value`: -1 below edge 0 (NaN too), `count` at or above edge `count`.
    int BinOf(double value) const { return BinOf(value, (value - bottom) / width); }

    // BinOf from a guess of the quotient (value - bottom) / width, such as the product with
    // 1 / width that a caller binning millions of values works out instead of dividing: the
    // bin is still the one the edges give, the guess only finds it sooner.
    int BinOf(double value, double quotient) const {
        // The quotient's floor is the bin, or one beside it where the division rounded. The
        // common case, a value inside the range whose guess holds, is settled first: the
        // renderer asks once a cell.
        if (quotient >= 0.0 && quotient < count) {
            const int guess = static_cast<int>(quotient);  // the floor of a non-negative value
            if (Holds(guess, value))
                return guess;
        }
        return BinBeside(value, quotient);
    }

  private:
    bool Holds(int i, double value) const {
        return (i < 0 || Edge(i) <= value) && (i >= count || value < Edge(i + 1));
    }

    int BinBeside(double value, double quotient) const {
        int guess = count;
        if (!(quotient > -1.0))
            guess = -1;
        else if (quotient < count)
            guess = static_cast<int>(std::floor(quotient));
        for (const int i : {guess, guess - 1, guess + 1}) {
            if (i >= -1 && i <= count && Holds(i, value))
                return i;
        }
        // Edges too close for the quotient to tell (a width near the rounding of the
        // bottom): the last edge at or below the value, by halving. The edges never fall, so
        // "edge i <= value" holds up to the bin and fails beyond it.
        int low = -1;
        int high = count;
        while (low < high) {
            const int mid = low + (high - low + 1) / 2;
            if (Edge(mid) <= value)
                low = mid;
            else
                high = mid - 1;
        }
        return low;
    }
};
