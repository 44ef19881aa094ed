/*
 * A TWinControl around a QPushButton: Qt's clicked signal drives Click, which fires OnClick
 * through the base class and then hands a non-zero ModalResult to the button's form.
 */
#include "platform/forms/TButton.h"

#include <QPushButton>

#include "platform/core/QtText.h"
#include "platform/forms/HandlerGuard.h"
#include "platform/forms/TForm.h"

namespace {
// The framework's button size before one is set.
constexpr int kDefaultButtonWidth = 75;
constexpr int kDefaultButtonHeight = 25;
}  // namespace

TButton::TButton(TComponent* owner)
    : TWinControl(owner, new QPushButton), m_button(static_cast<QPushButton*>(Widget())) {
    SetClickOnMouseUp(false);  // the button says when it was clicked
    // The lambda runs in EventContext(), so Qt drops the connection when that context goes away.
    QObject::connect(m_button, &QPushButton::clicked, EventContext(), [this] { Click(); });
    SetBounds(0, 0, kDefaultButtonWidth, kDefaultButtonHeight);
}

void TButton::SetCaption(const std::string& caption) {
    m_caption = caption;
    m_button->setText(ToQString(caption));
}

void TButton::SetDefault(bool isDefault) {
    m_default = isDefault;
    m_button->setDefault(isDefault);  // drawn as the default button
}

void TButton::Click() {
    const std::weak_ptr<const bool> alive = Alive();
    // The OnClick handler may destroy the button; the weak handle taken before it tells whether
    // m_modalResult may still be read.
    TWinControl::Click();
    if (alive.expired() || m_modalResult == 0)
        return;
    // A button on no form only fires OnClick.
    if (TForm* form = GetParentForm(this))
        form->SetModalResult(m_modalResult);
}
