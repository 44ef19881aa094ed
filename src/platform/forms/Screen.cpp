/*
 * The single TScreen behind the Screen pointer reads the primary screen from Qt on every call;
 * DesktopRect returns the rectangle pinned by SetDesktopRectForTests instead whenever one is set,
 * while Width and Height always ask Qt.
 */
#include "platform/forms/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
TScreen g_screen;
std::optional<TRect> g_testDesktop;
}  // namespace

TScreen* const Screen = &g_screen;

void SetDesktopRectForTests(std::optional<TRect> rect) {
    g_testDesktop = rect;
}

TRect TScreen::DesktopRect() const {
    if (g_testDesktop)
        return *g_testDesktop;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the work area is an empty rectangle and the sizes are 0.
    if (!screen)
        return {};
    const QRect r = screen->availableGeometry();
    // Right and bottom are left plus width and top plus height, one past the last pixel: a 1920 by
    // 1040 work area at 0,0 gives {0, 0, 1920, 1040}.
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

int TScreen::Width() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

int TScreen::Height() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}
