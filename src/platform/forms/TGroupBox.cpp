/*
 * Wraps a QGroupBox as a container whose aligned children share the area that the box's margins
 * leave.
 */
#include "platform/forms/TGroupBox.h"

#include <QGroupBox>

#include "platform/core/QtText.h"

namespace {
// The framework's group box size before one is set.
constexpr int kDefaultBoxWidth = 185;
constexpr int kDefaultBoxHeight = 105;
}  // namespace

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner, new QGroupBox) {
    SetBounds(0, 0, kDefaultBoxWidth, kDefaultBoxHeight);
}

void TGroupBox::SetCaption(const std::string& caption) {
    m_caption = caption;
    static_cast<QGroupBox*>(Widget())->setTitle(ToQString(caption));
    // A new title can change the top margin, so aligned children are placed again.
    Realign();
}

TRect TGroupBox::AlignRect() const {
    // The margins come from the widget's frame and title.
    const QMargins m = Widget()->contentsMargins();
    return TRect{m.left(), m.top(), Width() - m.right(), Height() - m.bottom()};
}
