#include "platform/forms/Screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {
TScreen g_screen;
TMouse g_mouse;
}  // namespace

TScreen* const Screen = &g_screen;
TMouse* const Mouse = &g_mouse;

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

TPoint TMouse::CursorPos() const {
    const QPoint p = QCursor::pos();
    return TPoint{p.x(), p.y()};
}

void TMouse::SetCursorPos(const TPoint& point) {
    QCursor::setPos(point.x, point.y);
}
