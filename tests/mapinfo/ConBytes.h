/*
 * Builds .con file bytes for tests. The header is four 32-bit words starting with 22, 18 zero
 * bytes and the four float extents, 50 bytes in all. Each record is 12 filler bytes, a vertex
 * count, 22 filler bytes and x, y, z floats. Records chain, and RecordWithCount lets a count
 * disagree with its vertices.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds .con bytes in the file's little-endian layout.
class ConBytes {
  public:
    ConBytes(float xMin, float xMax, float yMin, float yMax) {
        for (std::int32_t word : {22, 0, 0, 0})
            Int(word);
        m_bytes.append(18, '\0');
        for (float value : {xMin, xMax, yMin, yMax})
            Float(value);
    }
    ConBytes& Record(const std::vector<std::vector<float>>& vertices) {
        return RecordWithCount(static_cast<std::int32_t>(vertices.size()), vertices);
    }
    ConBytes& RecordWithCount(std::int32_t count, const std::vector<std::vector<float>>& vertices) {
        m_bytes.append(12, '\x07');
        Int(count);
        m_bytes.append(22, '\x07');
        for (const auto& xyz : vertices)
            for (float value : xyz)
                Float(value);
        return *this;
    }
    std::string bytes() const { return m_bytes; }

  private:
    void Int(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes += static_cast<char>((bits >> shift) & 0xFF);
    }
    // Copies the float's bit pattern unchanged, so Int writes its IEEE bytes.
    void Float(float value) {
        std::int32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Int(bits);
    }
    std::string m_bytes;
};
