#pragma once

#include <string>

// The one printer for numbers that carry no format of their own: the shortest text that
// reads back as the same value. Fixed notation for magnitudes from 1e-4 up to (not
// including) 1e15, where a reader sees the digits at once; the shortest exponent form
// outside them, where fixed notation would be a run of zeros. Zero prints "0".
//
// A value that came from float cells is printed as the float it is (0.1f gives "0.1", not
// "0.100000001490116"); a value computed in double is printed as that double.
std::string ShortestNumberText(double value);
std::string ShortestNumberText(float value);
