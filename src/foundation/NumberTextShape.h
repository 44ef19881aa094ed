#pragma once

#include <string_view>

// What a column's number texts need of a fixed-width format that writes every one of them
// back to the same value: gathered text by text, without converting anything.
struct NumberTextShape {
    // Most significant digits (from the first non-zero digit, trailing zeros included) of
    // any number text; a value with that many is written exactly in exponent form.
    int significant = 0;
    // Longest sign and integer digits of a number written in fixed point ("-12" of
    // "-012.50", "0" of ".5").
    int wholeWidth = 0;
    // Texts in exponent notation ("2.058674e-02").
    int exponents = 0;
    bool negative = false;
    // Some value's exponent needs three digits (1.5E+123).
    bool wideExponent = false;

    // A trimmed text that reads as a number.
    void Take(std::string_view number);
    // Take for a number text in fixed point, as its digits were counted: `whole` integer
    // digits from the first non-zero one, `zerosAfterPoint` zeros between the point and the
    // first non-zero digit, `digits` significant digits in all.
    void TakeFixed(bool minus, int whole, int zerosAfterPoint, int digits);
    void Merge(const NumberTextShape& other);

  private:
    // What every number text adds, given the exponent it was written with.
    void TakeDigits(bool minus, int whole, int zerosAfterPoint, int digits, int exponent);
};
