#include "platform/forms/Application.h"

#include <QApplication>

#include "platform/core/QtText.h"

TApplication* Application = nullptr;

TApplication::TApplication() : TComponent(nullptr) {
    Application = this;
    // The main form's closing ends the program, not the last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    BeginDestroy();
    // The forms go while the application is still whole enough to answer them.
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
    if (Application == this)
        Application = nullptr;
}

void TApplication::SetProcessArguments(int argc, char** argv) {
    m_args.clear();
    for (int i = 0; i < argc; ++i)
        m_args.emplace_back(argv[i] ? argv[i] : "");
}

int TApplication::ParamCount() const {
    return m_args.empty() ? 0 : static_cast<int>(m_args.size()) - 1;
}

std::string TApplication::ParamStr(int index) const {
    if (index < 0 || index >= static_cast<int>(m_args.size()))
        return {};
    return m_args[static_cast<std::size_t>(index)];
}

void TApplication::FormCreated(TForm* form) {
    if (m_mainForm)
        return;
    m_mainForm = form;
    FreeNotification(form);
}

void TApplication::Notification(TComponent* component) {
    if (component == m_mainForm)
        m_mainForm = nullptr;
}

// Kept here, not as Qt's application display name: Qt appends that to every window title
// (" — Tarvex: v2.0.0.0"), and the windows' captions are to read as they are set.
void TApplication::SetTitle(const std::string& title) {
    m_title = title;
}

int TApplication::Run() {
    if (m_mainForm)
        m_mainForm->Show();
    return QApplication::exec();
}
