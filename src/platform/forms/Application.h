#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/forms/TComponent.h"
#include "platform/forms/TForm.h"

// The running program: its command line, its forms and its main form. One exists while
// the program runs (main() makes it after the QApplication); `Application` points to it.
// It owns the forms made with CreateForm; the first of them is the main form, whose
// closing ends the program (TForm).
//
// Events: none.
class TApplication : public TComponent {
  public:
    TApplication();
    ~TApplication() override;

    // The process's command line; ParamStr(0) is the program, 1..ParamCount the
    // arguments as given.
    void SetProcessArguments(int argc, char** argv);
    int ParamCount() const;
    // "" outside 0..ParamCount.
    std::string ParamStr(int index) const;

    // Makes a form of type T (constructed as T(Application, args...)); the first one
    // becomes the main form before its OnCreate runs.
    template <class T, class... Args>
    T* CreateForm(Args&&... args) {
        static_assert(std::is_base_of_v<TForm, T>, "CreateForm makes forms");
        T* form = new T(this, std::forward<Args>(args)...);
        FormCreated(form);
        form->AfterConstruction();
        return form;
    }
    template <class T, class... Args>
    void CreateForm(T*& reference, Args&&... args) {
        reference = CreateForm<T>(std::forward<Args>(args)...);
    }
    TForm* MainForm() const { return m_mainForm; }

    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& title);
    // Shows the main form and runs the event loop until Ui().Quit(); returns the exit code.
    int Run();

  protected:
    void Notification(TComponent* component) override;

  private:
    void FormCreated(TForm* form);

    std::vector<std::string> m_args;
    TForm* m_mainForm = nullptr;
    std::string m_title;
};

// The application object, or null before it is made.
extern TApplication* Application;
