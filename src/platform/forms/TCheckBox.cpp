#include "platform/forms/TCheckBox.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "platform/core/QtText.h"

namespace {
// The framework's check box size before one is set.
constexpr int kDefaultCheckBoxWidth = 97;
constexpr int kDefaultCheckBoxHeight = 17;
}  // namespace

TCheckBox::TCheckBox(TComponent* owner)
    : TWinControl(owner, new QCheckBox), m_box(static_cast<QCheckBox*>(Widget())) {
    SetClickOnMouseUp(false);  // the box says when it was clicked
    // `clicked` comes from the user only; SetChecked fires for code itself.
    QObject::connect(m_box, &QCheckBox::clicked, EventContext(),
                     [this](bool checked) { UserToggled(checked); });
    SetBounds(0, 0, kDefaultCheckBoxWidth, kDefaultCheckBoxHeight);
}

void TCheckBox::SetCaption(const std::string& caption) {
    m_caption = caption;
    m_box->setText(ToQString(caption));
}

void TCheckBox::SetChecked(bool checked) {
    if (checked == m_checked)
        return;
    m_checked = checked;
    {
        const QSignalBlocker blocker(m_box);
        m_box->setChecked(checked);
    }
    Click();
}

void TCheckBox::UserToggled(bool checked) {
    m_checked = checked;
    Click();
}
