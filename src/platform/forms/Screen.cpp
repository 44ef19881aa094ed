#include "platform/forms/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
TScreen g_screen;
}  // namespace

TScreen* const Screen = &g_screen;

TRect TScreen::DesktopRect() const {
    if (m_override)
        return *m_override;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect r = screen->availableGeometry();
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
