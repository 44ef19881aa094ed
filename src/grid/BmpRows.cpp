/*
 * Writes a 24-bit bitmap in pieces. BmpLayout gives the padded row size, checks that the file
 * stays within the 32-bit sizes of its header, and builds the 54 header bytes. AppendBmpRows turns
 * a band of RGB32 scan lines into blue, green, red bytes, from the band's last row to its first.
 * The file keeps rows bottom up, so a whole file is the header followed by the bands from the
 * picture's bottom band to its top one.
 */
#include "grid/BmpRows.h"

#include <limits>

namespace {

// The file header (14 bytes) and the Windows information header (40 bytes) before the rows.
constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr int kBitsPerPixel = 24;
constexpr int kBytesPerPixel = 3;
// Rows are padded to whole 32-bit words.
constexpr std::int64_t kRowAlignment = 4;

// Least significant byte first: PutLittle(out, 54, 4) appends 0x36, 0, 0, 0.
void PutLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

// Rounds three bytes a pixel up to a multiple of four, in 64 bits so that a wide picture cannot
// overflow. A width of 5 gives 15, rounded up to 16.
std::int64_t BmpLayout::RowBytes() const {
    return (std::int64_t{width} * kBytesPerPixel + kRowAlignment - 1) / kRowAlignment *
           kRowAlignment;
}

// A picture 5 wide and 2 high needs 54 + 16 × 2 = 86 bytes.
bool BmpLayout::Fits() const {
    return kFileHeaderBytes + kInfoHeaderBytes + RowBytes() * height <=
           std::int64_t{std::numeric_limits<std::uint32_t>::max()};
}

std::string BmpLayout::Header() const {
    // The resolution Qt's writer copies from the picture it is given.
    const QImage fresh(1, 1, QImage::Format_RGB32);
    const std::int64_t imageBytes = RowBytes() * height;
    const std::uint32_t offset = kFileHeaderBytes + kInfoHeaderBytes;
    std::string out;
    out.reserve(offset);
    out += "BM";
    // Each cast keeps only the low 32 bits; Fits tells whether the total survives that.
    PutLittle(out, static_cast<std::uint32_t>(offset + imageBytes), 4);
    PutLittle(out, 0, 4);  // two reserved words
    PutLittle(out, offset, 4);
    PutLittle(out, kInfoHeaderBytes, 4);
    PutLittle(out, static_cast<std::uint32_t>(width), 4);
    PutLittle(out, static_cast<std::uint32_t>(height), 4);
    PutLittle(out, 1, 2);  // planes
    PutLittle(out, kBitsPerPixel, 2);
    PutLittle(out, 0, 4);  // no compression
    PutLittle(out, static_cast<std::uint32_t>(imageBytes), 4);
    PutLittle(out, static_cast<std::uint32_t>(fresh.dotsPerMeterX()), 4);
    PutLittle(out, static_cast<std::uint32_t>(fresh.dotsPerMeterY()), 4);
    PutLittle(out, 0, 4);  // colours used
    PutLittle(out, 0, 4);  // colours important
    return out;
}

void AppendBmpRows(const BmpLayout& layout, const QImage& picture, int first, int count,
                   std::string& out) {
    const std::int64_t rowBytes = layout.RowBytes();
    const std::size_t start = out.size();
    // The zero fill leaves each row's padding as zeros, one byte a row at width 5.
    out.resize(start + static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(count), '\0');
    char* row = out.data() + start;
    for (int y = first + count - 1; y >= first; --y, row += rowBytes) {
        // The picture must hold rows first..first + count - 1, each at least layout.width 32-bit
        // pixels wide.
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* bytes = reinterpret_cast<unsigned char*>(row);
        for (int x = 0; x < layout.width; ++x) {
            *bytes++ = static_cast<unsigned char>(qBlue(in[x]));
            *bytes++ = static_cast<unsigned char>(qGreen(in[x]));
            *bytes++ = static_cast<unsigned char>(qRed(in[x]));
        }
    }
}
