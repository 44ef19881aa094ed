/*
 * Formats printf-style text under a "C" locale that is made once and switched in for the calling
 * thread only. A 128-byte stack buffer is tried first, and a longer text is formatted a second
 * time into a string of its exact length.
 */
#include "foundation/PrintfC.h"

#include <locale.h>
#include <clocale>
#include <cstdarg>
#include <cstdio>

namespace {

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace

std::string PrintfC(const char* format, ...) {
    const locale_t previous = uselocale(CLocale());
    char buffer[128];
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up `args`, so the second pass needs this copy.
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string out;
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof buffer) {
        out.assign(buffer, static_cast<std::size_t>(n));
    } else if (n >= 0) {
        out.resize(static_cast<std::size_t>(n));
        std::vsnprintf(out.data(), out.size() + 1, format, copy);
    }
    va_end(copy);
    uselocale(previous);
    return out;
}
