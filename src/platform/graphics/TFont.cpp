/*
 * Converts a font's pixel Height to points and back at 96 dpi, rounding to the nearest, and builds
 * a QFont from a TFont after swapping a listed Windows face for its free counterpart.
 */
#include "platform/graphics/TFont.h"

#include <cstdlib>

#include "platform/core/QtText.h"
#include "platform/core/TextCase.h"

namespace {

constexpr int kPointsPerInch = 72;
// The default canvas font: 8 points at 96 dpi.
constexpr int kDefaultPixelHeight = 11;

struct FaceSubstitute {
    const char* windowsFace;
    const char* freeFace;
};

constexpr FaceSubstitute kFaceSubstitutes[] = {
    {"Tahoma", "DejaVu Sans"},
    {"MS Sans Serif", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

}  // namespace

int TFont::Size() const {
    const int pixels = std::abs(Height);
    // For Height -11: (792 + 48) / 96 gives 8 points; the sign is dropped.
    return (pixels * kPointsPerInch + PixelsPerInch / 2) / PixelsPerInch;
}

void TFont::SetSize(int points) {
    // For 8 points: (768 + 36) / 72 gives 11, stored negative as a character height.
    Height = -((points * PixelsPerInch + kPointsPerInch / 2) / kPointsPerInch);
}

QFont ToQFont(const TFont& font) {
    std::string face = font.Name;
    for (const FaceSubstitute& substitute : kFaceSubstitutes) {
        if (SameText(face, substitute.windowsFace)) {
            face = substitute.freeFace;
            // The first matching entry wins.
            break;
        }
    }
    QFont result(ToQString(face));
    // A Height of 0 falls back to the 11-pixel default.
    result.setPixelSize(font.Height == 0 ? kDefaultPixelHeight : std::abs(font.Height));
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStyleHint(face.find("Mono") != std::string::npos ? QFont::Monospace
                                                               : QFont::SansSerif);
    return result;
}
