/*
 * Converts program text to and from Qt strings. A text that is valid UTF-8 is read as UTF-8; any
 * other text is read byte by byte as Windows-1252, using kCp1252High for the bytes it covers and
 * the Latin-1 identity for the rest. FromQString can write an edited text back in Windows-1252
 * when every character maps to one byte.
 */
#include "platform/core/QtText.h"

#include <array>

namespace {

// Windows-1252 bytes 0x80..0x9F; the rest of the high half is Latin-1. Undefined bytes
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as Windows does.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Cp1252ToUnicode(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F)
        return kCp1252High[c - 0x80];
    return c;
}

// -1 when the character has no Windows-1252 byte.
int UnicodeToCp1252(char16_t u) {
    // Code points below 0x80 and from 0xA0 to 0xFF are their own byte; any other is searched in
    // the 32-entry table, so a code point in 0x80..0x9F maps only when the table holds it.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
        if (kCp1252High[i] == u)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

}  // namespace

QString ToQString(std::string_view text) {
    if (IsValidUtf8(text))
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text)
        out.append(QChar(Cp1252ToUnicode(static_cast<unsigned char>(c))));
    return out;
}

std::string ToUtf8(std::string_view text) {
    if (IsValidUtf8(text))
        return std::string(text);
    std::string out;
    // The reserve is a guess of half again the size, since each high byte becomes two or three
    // UTF-8 bytes.
    out.reserve(text.size() + text.size() / 2);
    for (char c : text)
        AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string FromQString(const QString& text, bool preferWindows1252) {
    if (preferWindows1252) {
        std::string out;
        out.reserve(static_cast<std::size_t>(text.size()));
        bool fits = true;
        for (QChar ch : text) {
            const int b = UnicodeToCp1252(ch.unicode());
            // One character without a byte sends the whole text out as UTF-8 instead, so a text is
            // never written in a mix of the two encodings.
            if (b < 0) {
                fits = false;
                break;
            }
            out.push_back(static_cast<char>(b));
        }
        if (fits)
            return out;
    }
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

QString PathToQString(const std::string& path) {
    return QString::fromUtf8(path.c_str());
}

std::string PathFromQString(const QString& path) {
    const QByteArray utf8 = path.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}
