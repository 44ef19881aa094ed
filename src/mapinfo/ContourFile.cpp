/*
 * Loads a little-endian contour file into a ContourFile. The whole file is read into memory, the
 * signature integers are checked, and the four float extents are taken. Polyline records are then
 * walked one after another, and each record's start is found from the previous record's vertex
 * count. Only x and y of each vertex are kept; z is skipped.
 */
#include "mapinfo/ContourFile.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/ByteOrder.h"
#include "platform/core/TextLines.h"

namespace {

constexpr std::size_t kSignatureSize = 16;
constexpr std::int32_t kSignature[] = {22, 0, 0, 0};
constexpr std::size_t kExtentsOffset = 34;
constexpr std::size_t kFirstRecord = 50;
constexpr std::size_t kCountOffset = 12;     // in a record
constexpr std::size_t kVerticesOffset = 38;  // in a record
constexpr std::size_t kVertexSize = 12;      // float32 x, y, z
// A count of 0, 1 or any negative value stops the walk, so a single-vertex record is never taken
// as a line.
constexpr std::int32_t kLastCount = 1;       // a count this small ends the polylines

std::int32_t ReadInt32(std::string_view bytes, std::size_t offset) {
    return LoadLittleEndian<std::int32_t>(bytes.data() + offset);
}

float ReadFloat(std::string_view bytes, std::size_t offset) {
    return LoadLittleEndian<float>(bytes.data() + offset);
}

}  // namespace

bool ReadContourFile(const std::string& path, ContourFile& contours) {
    std::string bytes;
    std::string error;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    if (bytes.size() < kSignatureSize)
        return false;
    for (std::size_t i = 0; i < std::size(kSignature); ++i)
        if (ReadInt32(bytes, i * 4) != kSignature[i])
            return false;
    // 50 bytes cover the signature and the extents, which end at 34 + 16 = 50. Nothing is written
    // to contours before this point, so a false return leaves it untouched.
    if (bytes.size() < kFirstRecord)
        return false;
    contours.xMin = ReadFloat(bytes, kExtentsOffset);
    contours.xMax = ReadFloat(bytes, kExtentsOffset + 4);
    contours.yMin = ReadFloat(bytes, kExtentsOffset + 8);
    contours.yMax = ReadFloat(bytes, kExtentsOffset + 12);

    std::size_t record = kFirstRecord;
    while (record + kVerticesOffset <= bytes.size()) {
        const std::int32_t count = ReadInt32(bytes, record + kCountOffset);
        if (count <= kLastCount)
            break;
        const std::size_t vertices = record + kVerticesOffset;
        // This divides instead of multiplying, so a huge count cannot overflow. With 200 bytes and
        // vertices at 88, 112 / 12 = 9 vertices fit, so a count of 10 ends the walk.
        if (static_cast<std::uint64_t>(count) > (bytes.size() - vertices) / kVertexSize)
            break;
        // Lines are appended to whatever contours already holds.
        std::vector<FPoint>& line = contours.lines.emplace_back();
        line.reserve(static_cast<std::size_t>(count));
        for (std::size_t v = 0; v < static_cast<std::size_t>(count); ++v) {
            const std::size_t at = vertices + v * kVertexSize;
            line.emplace_back(ReadFloat(bytes, at), ReadFloat(bytes, at + 4));
        }
        record = vertices + static_cast<std::size_t>(count) * kVertexSize;
    }
    return true;
}
