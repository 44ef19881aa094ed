#pragma once

#include <bit>
#include <cstring>

// The binary files the program reads and writes (grids, histograms, contours) are
// little-endian; the code assumes a little-endian host, as every supported one is.
static_assert(std::endian::native == std::endian::little,
              "binary files assume a little-endian host");

// The value stored little-endian at `bytes`, which need not be aligned.
template <class T>
T LoadLittleEndian(const void* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}
