// The options page: start-up settings kept in the settings store.

#include "foundation/Registry.h"
#include "foundation_ui/RegistryControls.h"
#include "mainwindow/TarvexForm.h"
#include "platform/core/TextCase.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TPanel.h"

void TTarvexForm::ButtonSaveOptionsClick(TObject* Sender) {
    SaveControlOptions(PanelOptions, kSection);
    // "Save Options and Close" carries a negative Tag.
    const auto* component = dynamic_cast<const TComponent*>(Sender);
    if (component && component->Tag() < 0)
        Close();
}

bool TTarvexForm::IsAutoLoadIP() const {
    return CheckBoxIPAutoLoad->Checked();
}

bool TTarvexForm::IsAutoRunIPClip() const {
    // Set by hand for unattended runs; the program never writes it.
    return SameText(RegReadString("AutoRunIPCLip.IP", kSection), "true");
}
