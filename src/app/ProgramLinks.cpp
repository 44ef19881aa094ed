/*
 * Fills the table viewer's and the grid browser's link tables with lambdas, so each can open the
 * other's window, run the version check and show the About box. A version check is kept on a
 * component owned by the form that asked, so it does not outlive that form.
 */
#include "app/ProgramLinks.h"

#include "mainwindow/MainWindowLinks.h"
#include "mainwindow/TarvexForm.h"
#include "mainwindow_about/FormAbout.h"
#include "mainwindow_about/UpdateCheck.h"
#include "platform/forms/TComponent.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/TableViewerLinks.h"

namespace {

// A form's update check, owned by the form: the form going cancels the check.
class FormUpdateCheck : public TComponent {
  public:
    explicit FormUpdateCheck(TComponent* owner) : TComponent(owner) {}
    UpdateCheck Check;
};

// Reuses the first check already among the form's components and creates one only when none is
// found, so repeated checks from one form share it.
FormUpdateCheck* CheckOf(TForm* form) {
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* check = dynamic_cast<FormUpdateCheck*>(form->Components(i)))
            return check;
    return new FormUpdateCheck(form);
}

}  // namespace

void InstallProgramLinks() {
    TableViewerLinks& viewer = ViewerLinks();
    viewer.openGridWindow = [](TComponent* owner, const std::string& path) {
        TTarvexForm* window = MakeForm<TTarvexForm>(owner, true);
        window->SetFormStyle(fsStayOnTop);
        window->Show();
        window->OpenGridFile(path);
    };
    viewer.checkVersion = [](TForm* form, std::function<void(bool current)> done) {
        CheckOf(form)->Check.Start(
            [done = std::move(done)](bool current, const std::string&) { done(current); });
    };
    viewer.showAbout = [](TComponent* owner) { ShowAboutBox(owner); };
    WindowLinks().openTableViewer = [](TComponent* owner, const std::string& argument) {
        CreateTableViewer(owner, argument);
    };
}
