/*
 * Shows a caption in a plain-text label with its own window, left-aligned and vertically centred,
 * and maps the three border styles onto the label's frame styles. The caption is stored as given,
 * while the label shows it with the accelerator marking removed.
 */
#include "platform/forms/TStaticText.h"

#include <QLabel>

#include "platform/core/QtText.h"
#include "platform/forms/TLabel.h"

namespace {
// The framework's static text size before one is set.
constexpr int kDefaultStaticTextWidth = 65;
constexpr int kDefaultStaticTextHeight = 17;
}  // namespace

TStaticText::TStaticText(TComponent* owner)
    : TWinControl(owner, new QLabel), m_label(static_cast<QLabel*>(Widget())) {
    // Plain text, so a caption is never read as rich text markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetTabStop(false);
    SetBounds(0, 0, kDefaultStaticTextWidth, kDefaultStaticTextHeight);
}

void TStaticText::SetCaption(const std::string& caption) {
    m_caption = caption;
    m_label->setText(ToQString(CaptionWithoutAccelerator(caption)));
}

void TStaticText::SetBorderStyle(TStaticBorderStyle style) {
    m_borderStyle = style;
    switch (style) {
        case sbsNone:
            m_label->setFrameStyle(QFrame::NoFrame);
            break;
        case sbsSingle:
            m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
            break;
        case sbsSunken:
            m_label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            break;
    }
}
