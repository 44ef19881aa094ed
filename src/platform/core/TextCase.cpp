/*
 * Folds case over ASCII and the Windows-1252 Latin letters with two byte maps, so results never
 * depend on the locale. Comparison, search, prefix and suffix tests, and replacement are all built
 * on the folding map. Order is by folded unsigned byte value, not by alphabet.
 */
#include "platform/core/TextCase.h"

#include <algorithm>

namespace {

// Windows-1252 letters with a case partner outside ASCII.
unsigned char FoldByte(unsigned char c) {
    // Upper-case block 0xC0..0xDE maps up by 0x20 (0xC9 to 0xE9), skipping 0xD7. The four switch
    // cases are letters whose partners lie outside that block.
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + ('a' - 'A'));
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
        case 0x8A:
            return 0x9A;  // S caron
        case 0x8C:
            return 0x9C;  // OE ligature
        case 0x8E:
            return 0x9E;  // Z caron
        case 0x9F:
            return 0xFF;  // Y diaeresis
        default:
            return c;
    }
}

// The exact inverse of FoldByte's mappings: 0xE0..0xFE less 0xF7 go down by 0x20, and the switch
// undoes FoldByte's four pairs.
unsigned char UpperByte(unsigned char c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - ('a' - 'A'));
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
        case 0x9A:
            return 0x8A;
        case 0x9C:
            return 0x8C;
        case 0x9E:
            return 0x8E;
        case 0xFF:
            return 0x9F;
        default:
            return c;
    }
}

}  // namespace

char FoldCase(char c) {
    return static_cast<char>(FoldByte(static_cast<unsigned char>(c)));
}

char UpperCaseChar(char c) {
    return static_cast<char>(UpperByte(static_cast<unsigned char>(c)));
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = FoldCase(c);
    return out;
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = UpperCaseChar(c);
    return out;
}

// Compares folded bytes as values 0..255. When one text is a prefix of the other, the shorter
// sorts first: "ab" comes before "ABc", and "abc" against "ABD" gives -1.
int CompareTextIgnoreCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = FoldByte(static_cast<unsigned char>(a[i]));
        const int cb = FoldByte(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Folding maps byte for byte, so texts of different sizes can never be equal; the size test only
// rejects them early.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareTextIgnoreCase(a, b) == 0;
}

int CompareBytes(std::string_view a, std::string_view b) {
    const int r = a.compare(b);  // char_traits<char>::compare is unsigned-byte memcmp
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// An empty needle is found at `from` when `from` lies within the text. A nonempty needle starting
// past the end fails the loop test and gives npos.
std::size_t FindIgnoreCase(std::string_view haystack, std::string_view needle, std::size_t from) {
    if (needle.empty())
        return from <= haystack.size() ? from : std::string_view::npos;
    if (haystack.size() < needle.size())
        return std::string_view::npos;
    for (std::size_t i = from; i + needle.size() <= haystack.size(); ++i) {
        if (CompareTextIgnoreCase(haystack.substr(i, needle.size()), needle) == 0)
            return i;
    }
    return std::string_view::npos;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           CompareTextIgnoreCase(text.substr(0, prefix.size()), prefix) == 0;
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           CompareTextIgnoreCase(text.substr(text.size() - suffix.size()), suffix) == 0;
}

// Each search resumes after the replaced text, so matches never overlap and `to` is never
// searched: "aAa" with "aa" replaces once, at 0. An empty `from` or no match leaves the text
// untouched.
std::size_t ReplaceAllIgnoreCase(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty())
        return 0;
    std::string out;
    std::size_t count = 0;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = FindIgnoreCase(text, from, pos);
        if (hit == std::string::npos)
            break;
        out.append(text, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
        ++count;
    }
    if (count == 0)
        return 0;
    out.append(text, pos, std::string::npos);
    text = std::move(out);
    return count;
}
