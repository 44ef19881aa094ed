/*
 * Qt's override cursor stack holds the hourglass: each constructor pushes one, each destructor
 * pops it.
 */
#include "platform/forms/TBusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

TBusyCursor::TBusyCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TBusyCursor::~TBusyCursor() {
    QGuiApplication::restoreOverrideCursor();
}
