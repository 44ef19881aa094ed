#include "grid/PicturePng.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/CarriedException.h"

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char kColourRgb = 2;
constexpr unsigned char kColourRgba = 6;
constexpr unsigned char kBitDepth = 8;
// Row filter types.
constexpr unsigned char kFilterNone = 0;
constexpr unsigned char kFilterSub = 1;
constexpr unsigned char kFilterUp = 2;
constexpr unsigned char kFilterPaeth = 4;
// A part holds at least this many rows, so that each compressed part (which ends with a
// flush of a few bytes and starts without the previous part's window) is large.
constexpr int kMinRowsPerPart = 32;
// Parts per thread, so that a thread slowed by others does not hold up the whole file.
constexpr int kPartsPerThread = 4;
// zlib's largest window, as a raw deflate stream (negative bits).
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;
// The zlib stream header for a 32 KB window with default compression.
constexpr std::array<unsigned char, 2> kZlibHeader = {0x78, 0x9C};
// IDAT chunks are written at most this large.
constexpr std::size_t kMaxIdat = 1 << 20;
// Pixels per metre in pHYs.
constexpr unsigned char kUnitMetre = 1;

void PutU32(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

void PutChunk(std::string& out, const char* type, const unsigned char* data, std::size_t size) {
    PutU32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.append(type, 4);
    if (size > 0)
        out.append(reinterpret_cast<const char*>(data), size);
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + start);
    PutU32(out, static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(size + 4))));
}

// Row y of the picture as bytes in file order (R, G, B[, A]); the picture is ARGB32 or RGB32.
void RowBytes(const QImage& picture, int y, bool alpha, unsigned char* out) {
    const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    const int width = picture.width();
    for (int x = 0; x < width; ++x) {
        const QRgb p = pixels[x];
        *out++ = static_cast<unsigned char>(qRed(p));
        *out++ = static_cast<unsigned char>(qGreen(p));
        *out++ = static_cast<unsigned char>(qBlue(p));
        if (alpha)
            *out++ = static_cast<unsigned char>(qAlpha(p));
    }
}

int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// The sum of a filtered row's bytes read as signed: the usual measure of how well a filter
// will compress.
std::uint64_t Cost(const unsigned char* filtered, std::size_t size) {
    std::uint64_t cost = 0;
    for (std::size_t i = 0; i < size; ++i)
        cost += static_cast<std::uint64_t>(std::abs(static_cast<signed char>(filtered[i])));
    return cost;
}

// Each filter of a row in a buffer of its own: the filter type byte, then the filtered row.
class RowFilters {
  public:
    explicit RowFilters(std::size_t rowSize) : m_size(rowSize) {
        for (auto& buffer : m_buffers)
            buffer.resize(rowSize + 1);
    }

    // The filtered row that should compress best, its type byte first (size rowSize + 1).
    const unsigned char* Best(const unsigned char* row, const unsigned char* previous, int bpp) {
        const std::size_t n = m_size;
        const auto b = static_cast<std::size_t>(bpp);
        unsigned char* none = m_buffers[0].data();
        unsigned char* sub = m_buffers[1].data();
        unsigned char* up = m_buffers[2].data();
        unsigned char* paeth = m_buffers[3].data();
        none[0] = kFilterNone;
        sub[0] = kFilterSub;
        up[0] = kFilterUp;
        paeth[0] = kFilterPaeth;
        std::copy(row, row + n, none + 1);
        for (std::size_t i = 0; i < n; ++i)
            sub[i + 1] = static_cast<unsigned char>(row[i] - (i >= b ? row[i - b] : 0));
        const unsigned char* best = none;
        std::uint64_t bestCost = Cost(none + 1, n);
        const auto consider = [&](const unsigned char* buffer) {
            const std::uint64_t cost = Cost(buffer + 1, n);
            if (cost < bestCost) {
                bestCost = cost;
                best = buffer;
            }
        };
        consider(sub);
        if (previous == nullptr)
            return best;
        for (std::size_t i = 0; i < n; ++i)
            up[i + 1] = static_cast<unsigned char>(row[i] - previous[i]);
        for (std::size_t i = 0; i < n; ++i) {
            const int predicted =
                i >= b ? Paeth(row[i - b], previous[i], previous[i - b]) : previous[i];
            paeth[i + 1] = static_cast<unsigned char>(row[i] - predicted);
        }
        consider(up);
        consider(paeth);
        return best;
    }

  private:
    std::size_t m_size;
    std::array<std::vector<unsigned char>, 4> m_buffers;
};

// One part of the picture compressed: raw deflate data that ends on a byte boundary (a sync
// flush) or, for the last part, with the final block.
struct Part {
    int firstRow = 0;
    int endRow = 0;
    std::string deflated;
    uLong adler = 1;
    std::size_t rawSize = 0;
    bool ok = false;
};

// Deflates all of the stream's input with `flush`, growing `out` (of which `used` bytes
// are written) as needed.
bool Deflate(z_stream& stream, int flush, std::string& out) {
    constexpr std::size_t kGrowth = 1 << 20;
    for (;;) {
        if (stream.avail_out == 0) {
            const std::size_t used = out.size();
            out.resize(used + std::max(kGrowth, used / 2));
            stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
            stream.avail_out = static_cast<uInt>(out.size() - used);
        }
        const int result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR)
            return false;
        if (flush == Z_FINISH ? result == Z_STREAM_END
                              : stream.avail_in == 0 && stream.avail_out > 0)
            return true;
        if (stream.avail_out > 0 && result != Z_OK)
            return false;
    }
}

void CompressPart(const QImage& picture, bool alpha, int level, bool last, Part& part) {
    const int bpp = alpha ? 4 : 3;
    const std::size_t rowSize = static_cast<std::size_t>(picture.width()) * bpp;
    std::vector<unsigned char> previous(rowSize);
    std::vector<unsigned char> current(rowSize);
    RowFilters filters(rowSize);
    if (part.firstRow > 0)
        RowBytes(picture, part.firstRow - 1, alpha, previous.data());
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, kRawWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    bool ok = true;
    for (int y = part.firstRow; y < part.endRow && ok; ++y) {
        RowBytes(picture, y, alpha, current.data());
        const unsigned char* filtered =
            filters.Best(current.data(), y > 0 ? previous.data() : nullptr, bpp);
        part.adler = adler32(part.adler, filtered, static_cast<uInt>(rowSize + 1));
        part.rawSize += rowSize + 1;
        stream.next_in = const_cast<Bytef*>(filtered);  // zlib only reads its input
        stream.avail_in = static_cast<uInt>(rowSize + 1);
        const bool end = y + 1 == part.endRow;
        ok = Deflate(stream, !end ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH), part.deflated);
        current.swap(previous);
    }
    part.deflated.resize(part.deflated.size() - stream.avail_out);
    deflateEnd(&stream);
    part.ok = ok;
}

void PutIdat(std::string& out, std::string_view data) {
    for (std::size_t at = 0; at < data.size(); at += kMaxIdat) {
        const std::size_t size = std::min(kMaxIdat, data.size() - at);
        PutChunk(out, "IDAT", reinterpret_cast<const unsigned char*>(data.data() + at), size);
    }
}

}  // namespace

std::string EncodePng(const QImage& source, int level) {
    if (source.isNull())
        return {};
    const bool alpha = source.hasAlphaChannel();
    const QImage::Format wanted = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    // A picture in another format is converted once; the usual RGB32 picture is read as is.
    const QImage picture = source.format() == wanted ? source : source.convertToFormat(wanted);
    const int rows = picture.height();

    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int partCount = std::clamp(rows / kMinRowsPerPart, 1, threads * kPartsPerThread);
    std::vector<Part> parts(static_cast<std::size_t>(partCount));
    for (int p = 0; p < partCount; ++p) {
        parts[static_cast<std::size_t>(p)].firstRow =
            static_cast<int>(std::int64_t{rows} * p / partCount);
        parts[static_cast<std::size_t>(p)].endRow =
            static_cast<int>(std::int64_t{rows} * (p + 1) / partCount);
    }
    std::atomic<int> next = 0;
    CarriedException failure;
    const auto work = [&] {
        failure.Run([&] {
            for (int p = next++; p < partCount; p = next++)
                CompressPart(picture, alpha, level, p + 1 == partCount,
                             parts[static_cast<std::size_t>(p)]);
        });
    };
    {
        std::vector<std::jthread> workers;
        try {
            for (int t = 1; t < std::min(threads, partCount); ++t)
                workers.emplace_back(work);
        } catch (const std::system_error&) {
            // Fewer threads: the parts are taken in turn, so those started do them all.
        }
        work();
    }  // joins them
    failure.Rethrow();

    uLong adler = 1;
    for (const Part& part : parts) {
        if (!part.ok)
            return {};
        adler = adler32_combine(adler, part.adler, static_cast<z_off_t>(part.rawSize));
    }

    std::string out(kSignature.begin(), kSignature.end());
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(picture.width()));
    PutU32(header, static_cast<std::uint32_t>(rows));
    header += static_cast<char>(kBitDepth);
    header += static_cast<char>(alpha ? kColourRgba : kColourRgb);
    header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
    PutChunk(out, "IHDR", reinterpret_cast<const unsigned char*>(header.data()), header.size());
    if (picture.dotsPerMeterX() > 0 && picture.dotsPerMeterY() > 0) {
        std::string phys;
        PutU32(phys, static_cast<std::uint32_t>(picture.dotsPerMeterX()));
        PutU32(phys, static_cast<std::uint32_t>(picture.dotsPerMeterY()));
        phys += static_cast<char>(kUnitMetre);
        PutChunk(out, "pHYs", reinterpret_cast<const unsigned char*>(phys.data()), phys.size());
    }
    // The zlib stream is its header, the parts and the checksum, spread over IDAT chunks.
    std::string first(kZlibHeader.begin(), kZlibHeader.end());
    first += parts.front().deflated;
    if (parts.size() > 1) {
        PutIdat(out, first);
        for (std::size_t p = 1; p + 1 < parts.size(); ++p)
            PutIdat(out, parts[p].deflated);
        std::string lastPart = std::move(parts.back().deflated);
        PutU32(lastPart, static_cast<std::uint32_t>(adler));
        PutIdat(out, lastPart);
    } else {
        PutU32(first, static_cast<std::uint32_t>(adler));
        PutIdat(out, first);
    }
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}
