#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/forms/TForm.h"
#include "platform/forms/TWinControl.h"

// A plain container control for tests: a TWinControl over a bare QWidget.
class TestBox : public TWinControl {
  public:
    explicit TestBox(TComponent* owner, TWinControl* parent = nullptr)
        : TWinControl(owner, new QWidget) {
        if (parent)
            SetParent(parent);
    }
};

// Sends a mouse event to `widget` at (x, y) in its coordinates, as the window system
// would deliver it.
inline void SendMouse(QWidget* widget, QEvent::Type type, int x, int y, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF local(x, y);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

// Presses and releases a key on `widget`, as the window system delivers keys to the focus.
inline void SendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

// The events a test records, in order.
using EventLog = std::vector<std::string>;
