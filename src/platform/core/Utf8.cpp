#include "platform/core/Utf8.h"

namespace {

// Bytes 10xxxxxx continue a character.
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuation = 0x80;
constexpr std::size_t kLongestCharacter = 4;

bool IsContinuation(unsigned char c) {
    return (c & kContinuationMask) == kContinuation;
}

// A lead byte's sequence: its length, the payload bits it carries, and the range its second
// byte must lie in. The narrowed ranges are RFC 3629's (Unicode's table of well-formed
// sequences): they shut out the overlong forms (after E0 and F0, and leads C0 and C1),
// the surrogates (after ED) and values past U+10FFFF (after F4, and leads F5..FF).
struct LeadRule {
    std::size_t length = 0;
    unsigned char payloadMask = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
};

LeadRule RuleOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x1F};
    if (lead == 0xE0)
        return {3, 0x0F, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x0F, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x0F};
    if (lead == 0xF0)
        return {4, 0x07, 0x90, 0xBF};
    if (lead == 0xF4)
        return {4, 0x07, 0x80, 0x8F};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x07};
    return {};
}

}  // namespace

Utf8Decoded DecodeUtf8Character(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < kContinuation)
        return {Utf8Start::Character, lead, 1};
    const LeadRule rule = RuleOf(lead);
    if (rule.length == 0)
        return {};
    char32_t code = lead & rule.payloadMask;
    for (std::size_t k = 1; k < rule.length; ++k) {
        if (k == text.size())
            return {Utf8Start::Truncated, 0, k};
        const auto next = static_cast<unsigned char>(text[k]);
        const bool fits =
            k == 1 ? next >= rule.secondLow && next <= rule.secondHigh : IsContinuation(next);
        if (!fits)
            return {};
        code = (code << 6) | (next & ~kContinuationMask);
    }
    return {Utf8Start::Character, code, rule.length};
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Decoded decoded = DecodeUtf8Character(text.substr(i));
        if (decoded.start != Utf8Start::Character)
            return false;
        i += decoded.length;
    }
    return true;
}

std::size_t Utf8CutBefore(std::string_view text, std::size_t at) {
    // A character that `at` splits starts at most three bytes before it, and every byte
    // between its start and `at` continues it.
    for (std::size_t back = 1; back < kLongestCharacter && back <= at; ++back) {
        const std::size_t start = at - back;
        const auto c = static_cast<unsigned char>(text[start]);
        if (IsContinuation(c))
            continue;
        const Utf8Decoded decoded = DecodeUtf8Character(text.substr(start));
        const bool splits = decoded.start == Utf8Start::Truncated ||
                            (decoded.start == Utf8Start::Character && start + decoded.length > at);
        return splits ? start : at;
    }
    return at;
}

std::size_t Utf8PrefixBytes(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t taken = 0; at < text.size() && taken < count; ++taken)
        at += DecodeUtf8Character(text.substr(at)).length;
    return at;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
