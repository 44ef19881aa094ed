/*
 * Places a caption QLabel as a sibling just above the edit's widget. Caption, parent, visibility
 * and bounds changes each end in PlaceLabel, which moves the label into the edit's current parent,
 * sizes it to its text and shows it only while the edit is visible there and the caption is not
 * empty.
 */
#include "platform/forms/TLabeledEdit.h"

#include "platform/core/QtText.h"
#include "platform/forms/TLabel.h"

namespace {
// The framework's gap between a bound caption and its edit.
constexpr int kDefaultLabelSpacing = 3;
}  // namespace

void TBoundLabel::SetCaption(const std::string& caption) {
    m_caption = caption;
    m_edit->m_label->setText(ToQString(CaptionWithoutAccelerator(caption)));
    m_edit->PlaceLabel();
}

TLabeledEdit::TLabeledEdit(TComponent* owner)
    : TEditBase(owner),
      m_editLabel(this),
      m_label(new QLabel),
      m_labelSpacing(kDefaultLabelSpacing) {
    m_label->setTextFormat(Qt::PlainText);
    m_label->hide();
}

TLabeledEdit::~TLabeledEdit() {
    delete m_label;
}

void TLabeledEdit::SetParent(TWinControl* parent) {
    TEditBase::SetParent(parent);
    PlaceLabel();
}

void TLabeledEdit::SetVisible(bool visible) {
    TEditBase::SetVisible(visible);
    PlaceLabel();
}

void TLabeledEdit::SetEnabled(bool enabled) {
    TEditBase::SetEnabled(enabled);
    m_label->setEnabled(enabled);
}

void TLabeledEdit::ApplyBounds() {
    TEditBase::ApplyBounds();
    PlaceLabel();
}

void TLabeledEdit::PlaceLabel() {
    QWidget* host = Widget()->parentWidget();
    if (m_label->parentWidget() != host)
        m_label->setParent(host);
    if (!host) {
        m_label->hide();
        return;
    }
    m_label->adjustSize();
    // Example: an edit at top 40 with a 13-pixel-high label and spacing 3 puts the label's top at
    // 40 - 3 - 13 = 24.
    m_label->move(Left(), Top() - m_labelSpacing - m_label->height());
    m_label->setVisible(Widget()->isVisibleTo(host) && !m_editLabel.Caption().empty());
}
