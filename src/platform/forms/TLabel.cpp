/*
 * Wraps a plain-text QLabel as a caption control. The caption is shown with its accelerator
 * ampersands removed. With AutoSize on, each change of caption, font or word wrap resizes the
 * control to fit the text.
 */
#include "platform/forms/TLabel.h"

#include <QLabel>

#include "platform/core/QtText.h"

namespace {
// The framework's label size before a caption sizes it.
constexpr int kDefaultLabelWidth = 65;
constexpr int kDefaultLabelHeight = 13;

Qt::Alignment ToQtAlignment(TAlignment alignment) {
    switch (alignment) {
        case taRightJustify:
            return Qt::AlignRight | Qt::AlignTop;
        case taCenter:
            return Qt::AlignHCenter | Qt::AlignTop;
        case taLeftJustify:
            break;
    }
    // taLeftJustify ends here, and every case keeps the text at the top.
    return Qt::AlignLeft | Qt::AlignTop;
}
}  // namespace

// Drops each single '&' and turns each "&&" into one '&'; for example, "Save && &Exit" shows as
// "Save & Exit", and a trailing lone '&' is dropped.
std::string CaptionWithoutAccelerator(const std::string& caption) {
    std::string shown;
    shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&')
                ++i;  // "&&" shows one "&"
            else
                continue;
        }
        shown += caption[i];
    }
    return shown;
}

TLabel::TLabel(TComponent* owner)
    : TControl(owner, new QLabel), m_label(static_cast<QLabel*>(Widget())) {
    // Plain text, so any markup in a caption shows as typed.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(ToQtAlignment(m_alignment));
    SetBounds(0, 0, kDefaultLabelWidth, kDefaultLabelHeight);
}

void TLabel::SetCaption(const std::string& caption) {
    m_caption = caption;
    m_label->setText(ToQString(CaptionWithoutAccelerator(caption)));
    FitToCaption();
}

void TLabel::SetAlignment(TAlignment alignment) {
    m_alignment = alignment;
    m_label->setAlignment(ToQtAlignment(alignment));
}

void TLabel::SetAutoSize(bool autoSize) {
    m_autoSize = autoSize;
    FitToCaption();
}

void TLabel::SetWordWrap(bool wordWrap) {
    m_wordWrap = wordWrap;
    m_label->setWordWrap(wordWrap);
    FitToCaption();
}

void TLabel::SetFont(const TFont& font) {
    TControl::SetFont(font);
    FitToCaption();
}

void TLabel::FitToCaption() {
    if (!m_autoSize)
        return;
    // Polishing first makes the style and font apply before the size is measured.
    m_label->ensurePolished();
    // With word wrap the width stays and only the height fits the wrapped text; otherwise both
    // sides come from the label's size hint.
    const QSize size =
        m_wordWrap ? QSize(Width(), m_label->heightForWidth(Width())) : m_label->sizeHint();
    SetBounds(Left(), Top(), size.width(), size.height());
}
