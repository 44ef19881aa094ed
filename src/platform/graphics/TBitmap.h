#pragma once

#include <QImage>
#include <QRgb>
#include <memory>
#include <string>

#include "platform/core/NameOrigin.h"
#include "platform/core/Status.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TColor.h"

enum class TImageFileFormat { ByExtension, Bmp, Png, Jpeg };

// The width and height a picture file declares, read by its content without decoding its
// pixels; false when the file is no picture that can be read.
bool ReadPictureSize(const std::string& path, int& width, int& height);

// A picture in memory: 32-bit pixels (0xffRRGGBB in memory, see QtColor.h for the
// conversion), drawn on through its canvas or filled row by row through ScanLine.
// Copies are deep (pixels shared until either side writes).
class TBitmap {
  public:
    TBitmap() = default;
    TBitmap(int width, int height);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    ~TBitmap();

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    bool Empty() const { return m_image.isNull(); }
    // Keeps the pixels that still fit; new area is white.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }

    TCanvas* Canvas();
    // Row y for bulk fills; no bounds check.
    QRgb* ScanLine(int y);
    const QRgb* ScanLine(int y) const;

    void Assign(const TBitmap& other) { *this = other; }
    // As Assign, but into this picture's own pixel memory when it is unshared and of the same
    // size: a picture restored before every overlay stroke would otherwise share the source,
    // then copy it into freshly mapped memory at the first stroke.
    void CopyPixelsFrom(const TBitmap& other);
    // The pixels, with any drawing in progress finished.
    const QImage& Image() const;
    void SetImage(const QImage& image);

    // .bmp, .jpg/.jpeg, .gif, .tif/.tiff and .png, by content.
    Status LoadFromFile(const std::string& path);
    // BMP (24 bits per pixel), PNG or JPEG; ByExtension picks by the name's extension and
    // writes BMP for any other.
    // `origin` says whose name `path` is (see NameOrigin).
    Status SaveToFile(const std::string& path,
                      TImageFileFormat format = TImageFileFormat::ByExtension,
                      NameOrigin origin = NameOrigin::User) const;

  private:
    void EndDrawing() const;

    QImage m_image;
    std::unique_ptr<TCanvas> m_canvas;
};
