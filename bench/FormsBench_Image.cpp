// An image view painting a very large picture stretched into a window-sized view: only
// the part on screen is scaled, so the cost follows the view's size, not the picture's.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QWidget>

#include "platform/forms/TImageView.h"
#include "platform/graphics/TImage.h"

namespace {

constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 1000;
constexpr int kPictureSize = 10000;

void StretchedImageViewPaint(benchmark::State& state) {
    TImageView view(nullptr);
    TImage* image = view.Image();
    TBitmap& bitmap = image->Picture.Bitmap;
    bitmap.SetSize(kPictureSize, kPictureSize);
    for (int y = 0; y < kPictureSize; ++y) {
        QRgb* row = bitmap.ScanLine(y);
        for (int x = 0; x < kPictureSize; ++x)
            row[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
    }
    image->Stretch = true;
    image->SetBounds(0, 0, kViewWidth, kViewHeight);
    QImage target(kViewWidth, kViewHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        view.Widget()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(StretchedImageViewPaint)->Unit(benchmark::kMillisecond);

}  // namespace
