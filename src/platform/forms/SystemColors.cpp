/*
 * Control colours become Qt colours here: a system colour is looked up by palette role in the
 * active group of the application palette, and any other colour goes through ToQColor unchanged.
 */
#include "platform/forms/SystemColors.h"

#include <QApplication>
#include <QPalette>

#include "platform/graphics/QtColor.h"

namespace {

// Several system colours share one role (clScrollBar and clBtnFace are both Button, clWindowText
// and clMenuText both WindowText); a system index not listed falls to the default case and gives
// Window.
QPalette::ColorRole RoleOf(TColor colour) {
    switch (colour) {
        case clScrollBar:
        case clBtnFace:
            return QPalette::Button;
        case clBackground:
        case clMenu:
            return QPalette::Window;
        case clWindow:
            return QPalette::Base;
        case clWindowText:
        case clMenuText:
            return QPalette::WindowText;
        case clHighlight:
            return QPalette::Highlight;
        case clHighlightText:
            return QPalette::HighlightedText;
        case clBtnShadow:
            return QPalette::Dark;
        case clGrayText:
            return QPalette::PlaceholderText;
        case clBtnText:
            return QPalette::ButtonText;
        case clBtnHighlight:
            return QPalette::Midlight;
        case cl3DDkShadow:
            return QPalette::Shadow;
        case cl3DLight:
            return QPalette::Light;
        case clInfoText:
            return QPalette::ToolTipText;
        case clInfoBk:
            return QPalette::ToolTipBase;
        case clHotLight:
            return QPalette::Link;
        default:
            return QPalette::Window;
    }
}

}  // namespace

QColor ControlColor(TColor colour) {
    // The Active group is read for every system colour, so the result does not depend on which
    // window has the focus.
    if (IsSystemColor(colour))
        return QApplication::palette().color(QPalette::Active, RoleOf(colour));
    return ToQColor(colour);
}
