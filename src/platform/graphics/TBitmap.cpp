#include "platform/graphics/TBitmap.h"

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "platform/core/QtText.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"

namespace {

constexpr int kJpegQuality = 90;

std::string Extension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    return LowerCase(path.substr(dot));
}

QImage BlankImage(int width, int height) {
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

TBitmap::TBitmap(int width, int height) : m_image(BlankImage(width, height)) {}

TBitmap::TBitmap(const TBitmap& other) : m_image(other.Image()) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) {
        EndDrawing();
        m_canvas.reset();
        m_image = other.Image();
    }
    return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::CopyPixelsFrom(const TBitmap& other) {
    if (this == &other)
        return;
    const QImage& source = other.Image();
    EndDrawing();
    if (m_image.isNull() || !m_image.isDetached() || m_image.size() != source.size() ||
        m_image.format() != source.format() || m_image.bytesPerLine() != source.bytesPerLine()) {
        *this = other;
        return;
    }
    // A fresh canvas, as after Assign.
    m_canvas.reset();
    std::memcpy(m_image.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
}

void TBitmap::EndDrawing() const {
    if (m_canvas)
        m_canvas->Flush();
}

void TBitmap::SetSize(int width, int height) {
    if (width == Width() && height == Height() && !m_image.isNull())
        return;
    EndDrawing();
    QImage resized = BlankImage(width, height);
    if (!m_image.isNull() && !resized.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, m_image);
    }
    m_image = resized;
    if (m_canvas) {
        // The canvas keeps its pen, brush and font; it must draw on the new pixels.
        auto canvas = std::make_unique<TCanvas>(&m_image);
        canvas->Pen = m_canvas->Pen;
        canvas->Brush = m_canvas->Brush;
        canvas->Font = m_canvas->Font;
        canvas->PenPos = m_canvas->PenPos;
        m_canvas = std::move(canvas);
    }
}

TCanvas* TBitmap::Canvas() {
    if (!m_canvas)
        m_canvas = std::make_unique<TCanvas>(&m_image);
    return m_canvas.get();
}

QRgb* TBitmap::ScanLine(int y) {
    EndDrawing();
    return reinterpret_cast<QRgb*>(m_image.scanLine(y));
}

const QRgb* TBitmap::ScanLine(int y) const {
    EndDrawing();
    return reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
}

const QImage& TBitmap::Image() const {
    EndDrawing();
    return m_image;
}

void TBitmap::SetImage(const QImage& image) {
    EndDrawing();
    m_canvas.reset();
    m_image = image.convertToFormat(QImage::Format_RGB32);
}

bool ReadPictureSize(const std::string& path, int& width, int& height) {
    // Opened by its bytes: a name in an 8-bit code page (a raster table's picture named in
    // Latin-1) is no path Qt can open. Only the header is read where the format tells the
    // size there; a picture of hundreds of megabytes is not read whole for it.
    std::string error;
    if (!IsReadableFile(path, error))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    QSize size = reader.size();
    // A format whose reader cannot tell its size from the header is decoded to learn it.
    if (!size.isValid()) {
        file.seek(0);
        QImageReader decoder(&file);
        decoder.setDecideFormatFromContent(true);
        size = decoder.read().size();
    }
    if (!size.isValid() || size.isEmpty())
        return false;
    width = size.width();
    height = size.height();
    return true;
}

Status TBitmap::LoadFromFile(const std::string& path) {
    std::string error;
    if (!IsReadableFile(path, error))
        return Status::Fail(error);
    QImageReader reader(PathToQString(path));
    reader.setDecideFormatFromContent(true);
    QImage loaded = reader.read();
    if (loaded.isNull())
        return Status::Fail("Cannot read the picture " + path + ": " +
                            FromQString(reader.errorString()));
    SetImage(loaded);
    return Status::Ok();
}

Status TBitmap::SaveToFile(const std::string& path, TImageFileFormat format,
                           NameOrigin origin) const {
    if (format == TImageFileFormat::ByExtension) {
        const std::string extension = Extension(path);
        if (extension == ".png")
            format = TImageFileFormat::Png;
        else if (extension == ".jpg" || extension == ".jpeg")
            format = TImageFileFormat::Jpeg;
        else
            format = TImageFileFormat::Bmp;
    }
    const char* qtFormat = format == TImageFileFormat::Png    ? "png"
                           : format == TImageFileFormat::Jpeg ? "jpeg"
                                                              : "bmp";
    // Encoded in memory and written through the atomic writer: Qt's writer ignores a failed
    // final flush, and a failed save must neither pass for done nor leave half a file.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, qtFormat);
    if (format == TImageFileFormat::Jpeg)
        writer.setQuality(kJpegQuality);
    // Qt writes 24-bit BMP rows from an RGB32 image; the spare byte never reaches the file.
    if (!writer.write(Image()))
        return Status::Fail("Cannot save the picture " + path + ": " +
                            FromQString(writer.errorString()));
    std::string error;
    if (!WriteWholeFileAtomic(
            path, std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())),
            error, origin))
        return Status::Fail("Cannot save the picture " + path + ": " + error);
    return Status::Ok();
}
