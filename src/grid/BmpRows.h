#pragma once

#include <QImage>
#include <cstdint>
#include <string>

// A 24-bit Windows bitmap made a band of rows at a time, byte for byte what Qt's writer makes
// of an RGB32 picture of the same size: the file and information headers, then the rows from
// the bottom up, each blue, green, red a pixel and padded to four bytes. A picture far larger
// than a band is thus written without being held whole.
struct BmpLayout {
    int width = 0;
    int height = 0;
    // Bytes a row takes in the file.
    std::int64_t RowBytes() const;
    // False when the file would pass the 4 GB its header's sizes can count.
    bool Fits() const;
    // The headers' bytes for an RGB32 picture of this size; the resolution written is the
    // one Qt gives a new picture, as its writer writes it.
    std::string Header() const;
};

// Appends rows first..first + count - 1 of `picture` (RGB32, `layout.width` wide) from the
// last to the first, as the file holds them.
void AppendBmpRows(const BmpLayout& layout, const QImage& picture, int first, int count,
                   std::string& out);
