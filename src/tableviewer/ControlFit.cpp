/*
 * Raises a requested height to the tallest of the request and the control widget's minimum and
 * preferred size hints.
 */
#include "tableviewer/ControlFit.h"

#include <QWidget>
#include <algorithm>

#include "platform/forms/TControl.h"

int FittedHeight(const TControl& control, int height) {
    const QWidget* widget = control.Widget();
    if (!widget)
        return height;
    return std::max({height, widget->minimumSizeHint().height(), widget->sizeHint().height()});
}
