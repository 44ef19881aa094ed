// Grabs the X display's root window into a PNG, or checks colours in such a picture.
//
//   screenshot OUT.png                      the whole screen of $DISPLAY
//   screenshot --check IN.png X,Y,RRGGBB... each pixel must have that colour (within a small
//                                           tolerance); prints the ones that differ
//
// Exit codes: 0 done / all found, 1 a grab, write or check failed, 2 bad arguments.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Colour channels may differ this much (dithering of a 16-bit server, rounding).
constexpr int kTolerance = 8;

int Usage() {
    std::fprintf(stderr,
                 "usage: screenshot OUT.png\n"
                 "       screenshot --check IN.png X,Y,RRGGBB ...\n");
    return 2;
}

bool ParseProbe(const char* text, int& x, int& y, QColor& colour) {
    unsigned rgb = 0;
    char tail = 0;
    if (std::sscanf(text, "%d,%d,%6x%c", &x, &y, &rgb, &tail) != 3)
        return false;
    colour = QColor::fromRgb(static_cast<QRgb>(rgb));
    return true;
}

bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= kTolerance &&
           std::abs(a.green() - b.green()) <= kTolerance &&
           std::abs(a.blue() - b.blue()) <= kTolerance;
}

int Check(int argc, char** argv) {
    if (argc < 4)
        return Usage();
    const QImage image(QString::fromLocal8Bit(argv[2]));
    if (image.isNull()) {
        std::fprintf(stderr, "screenshot: cannot read %s\n", argv[2]);
        return 1;
    }
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        int x = 0;
        int y = 0;
        QColor expected;
        if (!ParseProbe(argv[i], x, y, expected))
            return Usage();
        if (!image.valid(x, y)) {
            std::fprintf(stderr, "%d,%d: outside the %dx%d picture\n", x, y, image.width(),
                         image.height());
            ++failures;
            continue;
        }
        const QColor found = image.pixelColor(x, y);
        if (!Near(found, expected)) {
            std::fprintf(stderr, "%d,%d: %s expected, %s found\n", x, y,
                         qPrintable(expected.name()), qPrintable(found.name()));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--check")
        return Check(argc, argv);
    if (argc != 2)
        return Usage();
    // The grab goes through the X server: the offscreen platform has no screen to grab.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "screenshot: no screen on this display\n");
        return 1;
    }
    const QPixmap shot = screen->grabWindow(0);
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "screenshot: cannot grab or write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
