/*
 * Implements the shared helpers declared in Helpers.h: float range tests, character replacement
 * for file and field names, time-stamped log lines, colour arithmetic on 0x00BBGGRR values and a
 * self-closing message box. The message box path turns the caller's flag word into the UI
 * service's button and icon enums through the private mapping functions. It then turns the result
 * back into the integer codes callers compare against. The name cleaners share ReplaceChars, which
 * rewrites only from a given index on.
 */
#include "foundation/Helpers.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "foundation/CommonDefs.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"

namespace {

// Positions before from are copied unchanged, and each later character found in bad becomes '_',
// so the length never changes.
std::string ReplaceChars(std::string_view text, std::size_t from, std::string_view bad) {
    std::string out(text);
    for (std::size_t i = from; i < out.size(); ++i)
        if (bad.find(out[i]) != std::string_view::npos)
            out[i] = '_';
    return out;
}

// The classic message box flags (winuser.h) that callers pass as `type`.
constexpr std::uint32_t MbButtonMask = 0x0F;
constexpr std::uint32_t MbIconMask = 0xF0;
// MB_ICONINFORMATION | MB_SYSTEMMODAL | MB_SETFOREGROUND
constexpr std::uint32_t MbDefaultTimedType = 0x11040;

// Values outside 1 to 5 in the low four bits, 0 included, fall back to a single OK button.
MsgButtons ButtonsOf(std::uint32_t type) {
    switch (type & MbButtonMask) {
        case 1:
            return MsgButtons::OkCancel;
        case 2:
            return MsgButtons::AbortRetryIgnore;
        case 3:
            return MsgButtons::YesNoCancel;
        case 4:
            return MsgButtons::YesNo;
        case 5:
            return MsgButtons::RetryCancel;
        default:
            return MsgButtons::Ok;
    }
}

MsgIcon IconOf(std::uint32_t type) {
    // Only the four listed values of these bits give an icon; any other value shows none.
    switch (type & MbIconMask) {
        case 0x10:
            return MsgIcon::Error;
        case 0x20:
            return MsgIcon::Question;
        case 0x30:
            return MsgIcon::Warning;
        case 0x40:
            return MsgIcon::Information;
        default:
            return MsgIcon::None;
    }
}

// The classic button codes (IDOK ... IDNO).
int ButtonCode(MsgResult result) {
    // MsgResult::None and any value not listed end at TimedMessageTimedOut, a code distinct from
    // every button code.
    switch (result) {
        case MsgResult::Ok:
            return 1;
        case MsgResult::Cancel:
            return 2;
        case MsgResult::Abort:
            return 3;
        case MsgResult::Retry:
            return 4;
        case MsgResult::Ignore:
            return 5;
        case MsgResult::Yes:
            return 6;
        case MsgResult::No:
            return 7;
        case MsgResult::None:
            break;
    }
    return TimedMessageTimedOut;
}

}  // namespace

bool InTolerance(float value, float centre, float tolerance) {
    // Widening before adding keeps the bounds exact: centre 1e8f and tolerance 1.0f give 99999999
    // and 100000001, which float arithmetic would round back to 1e8.
    const double low = static_cast<double>(centre) - static_cast<double>(tolerance);
    const double high = static_cast<double>(centre) + static_cast<double>(tolerance);
    return low <= value && value <= high;
}

bool InRange(float value, float a, float b) {
    // Ordering the bounds first lets callers pass them either way round; a NaN value fails both
    // comparisons and so is never in range.
    const float low = a < b ? a : b;
    const float high = a < b ? b : a;
    return low <= value && value <= high;
}

std::string ReplaceBadFileChars(std::string_view text, int start) {
    // start is 1-based, so start 3 begins at index 2, and any start of 1 or less begins at index
    // 0.
    std::size_t from = start > 1 ? static_cast<std::size_t>(start - 1) : 0;
    // BadFileChars holds '/', the folder separator here: the folders stay as they are.
    const std::size_t slash = text.rfind('/');
    // This only moves the start forward: when start already lies past the last '/', that later
    // position is kept.
    if (slash != std::string_view::npos && from <= slash)
        from = slash + 1;
    return ReplaceChars(text, from, BadFileChars);
}

std::string ReplaceBadNameChars(std::string_view text) {
    return ReplaceChars(text, 0, BadNameChars);
}

std::string CleanFileNamePart(std::string_view text) {
    constexpr unsigned char kDelete = 0x7F;
    // Slashes of both kinds and control characters are replaced first, so the name cannot reach
    // into a subfolder or hold unprintable bytes.
    std::string name(text);
    for (char& c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || code < ' ' || code == kDelete)
            c = '_';
    }
    // Only the run of leading dots is replaced, so ".." becomes "__"; inner dots, as in "a.txt",
    // stay.
    for (std::size_t i = 0; i < name.size() && name[i] == '.'; ++i)
        name[i] = '_';
    constexpr int kWholeText = 1;
    // No '/' is left by now, so ReplaceBadFileChars treats the whole name as the file part.
    return ReplaceBadFileChars(name, kWholeText);
}

std::string TimeStampLine(std::string_view message) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills a struct owned by the caller, so callers on different threads do not share
    // the static result that std::localtime returns.
    localtime_r(&now, &local);
    char stamp[80];  // room for any int the fields may hold
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string line(stamp);
    line.append(",   ");
    line.append(message);
    line.push_back('\n');
    return line;
}

double SafeLog10(double value) {
    constexpr double LogOfNothing = -4.0;
    // The negated test also catches NaN, for which value > 0.0 is false, so the result is never
    // NaN or minus infinity.
    if (!(value > 0.0))
        return LogOfNothing;
    return std::log10(value);
}

std::uint32_t ContrastColour(std::uint32_t colour) {
    constexpr std::uint32_t LightChannel = 220;  // from here on a channel counts as light
    std::uint32_t out = 0;
    // Shifts 0, 8 and 16 cover red, green and blue; 0x00FFFF10 gives 0x000000FF, because only its
    // red channel (16) is below 220.
    for (int shift = 0; shift <= 16; shift += 8)
        if (((colour >> shift) & 0xFF) < LightChannel)
            out |= 0xFFu << shift;
    return out;
}

std::uint32_t SwapRedBlue(std::uint32_t colour) {
    // For example 0x00123456 gives 0x00563412.
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

int TimedMessageBox(TObject* window, const std::string& text, const std::string& caption,
                    std::uint32_t type, std::uint16_t language, std::uint32_t milliseconds) {
    // With type 0 the default word is used; its low four bits are 0, which gives OK, and its icon
    // bits are 0x40, which gives Information.
    if (type == 0)
        type = MbDefaultTimedType;
    // Durations above the int range are clamped rather than wrapped to a negative int; 0xFFFFFFFF
    // becomes 2147483647.
    const int ms = milliseconds > static_cast<std::uint32_t>(std::numeric_limits<int>::max())
                       ? std::numeric_limits<int>::max()
                       : static_cast<int>(milliseconds);
    // The UI result goes back through ButtonCode, so callers get integer codes rather than
    // MsgResult values.
    return ButtonCode(
        Ui().TimedMessageFor(window, text, caption, ButtonsOf(type), IconOf(type), ms));
}

int ShowTimedMessage(const std::string& text, const std::string& caption,
                     std::uint32_t milliseconds) {
    return TimedMessageBox(nullptr, text, caption, 0, 0, milliseconds);
}

bool FileExistsAnsi(const std::string& path) {
    return FileExists(path);
}
