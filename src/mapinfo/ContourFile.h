#pragma once

#include <string>
#include <vector>

#include "mapinfo/POLYGON.h"

// A contour (.con) file: little-endian, a 16-byte signature (int32 22, 0, 0, 0), float32
// x and y extents at offset 34, then from offset 50 one record per polyline: 12 bytes, an
// int32 vertex count n, 22 bytes, and n float32 (x, y, z) triples. A count of 0 or 1 ends
// the polylines.
struct ContourFile {
    float xMin = 0.0f;
    float xMax = 0.0f;
    float yMin = 0.0f;
    float yMax = 0.0f;
    std::vector<std::vector<FPoint>> lines;  // z is not kept
};

// False when the file cannot be read or lacks the signature or the extents. Polylines end
// at the first count of 0 or 1, at the end of the file, or at a count larger than the rest
// of the file can hold (a damaged record is left out).
bool ReadContourFile(const std::string& path, ContourFile& contours);
