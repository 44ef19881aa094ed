#pragma once

#include <QImage>
#include <string>

// PNG files of large pictures, written fast: the rows are filtered and compressed in parts
// on every hardware thread, the parts joined into one valid zlib stream. The file holds
// 8-bit RGB for an opaque picture and 8-bit RGBA otherwise, as any PNG reader expects.
//
// zlib level 6 (its own default) keeps the files the size they always had; the parallel
// parts add a few bytes each.
inline constexpr int kPngCompressionLevel = 6;

// The picture as PNG file bytes; empty for a null picture.
std::string EncodePng(const QImage& picture, int level = kPngCompressionLevel);
