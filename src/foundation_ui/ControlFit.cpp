#include "foundation_ui/ControlFit.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

#include "platform/core/QtText.h"
#include "platform/forms/TControl.h"

namespace {

// An edit's frame and the margins around its text, both sides together, in this platform's
// styles (Fusion and the offscreen style draw 2 px frames and 2 px text margins, with room
// for the cursor).
constexpr int kEditChrome = 14;

}  // namespace

int FittedHeight(const TControl& control, int height) {
    const QWidget* widget = control.Widget();
    if (!widget)
        return height;
    return std::max({height, widget->minimumSizeHint().height(), widget->sizeHint().height()});
}

int FittedTextWidth(const TControl& control, const std::string& text, int width) {
    const QWidget* widget = control.Widget();
    if (!widget)
        return width;
    const int advance = QFontMetrics(widget->font()).horizontalAdvance(ToQString(text));
    return std::max(width, advance + kEditChrome);
}

int FittedTextWidth(const TControl& control, std::initializer_list<std::string> texts, int width) {
    for (const std::string& text : texts)
        width = FittedTextWidth(control, text, width);
    return width;
}
