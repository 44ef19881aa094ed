#include "foundation_ui/RegistryControls.h"

#include <algorithm>

#include "foundation/Conversions.h"
#include "foundation/Registry.h"
#include "platform/core/TextCase.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TLabeledEdit.h"

namespace {

// The Tags that mark option controls.
constexpr std::intptr_t kCheckBoxTag = 1;
constexpr std::intptr_t kEditTag = 2;
constexpr std::intptr_t kLabeledEditTag = 3;

// How far a window may hang off the desktop's left edge / above its top before it is
// moved back.
constexpr int kLeftSlack = 10;
constexpr int kTopSlack = 30;
// A window needs this much of itself above the desktop's bottom edge to be found again.
constexpr int kBottomGrip = 30;
// The smallest side a restored window keeps: room for its title bar's buttons and an edge
// to drag it larger by. A size saved smaller (or negative) came from a damaged setting.
constexpr int kMinWindowSide = 100;

// The option control's text box when `control` is one by its Tag and class.
TEditBase* OptionEdit(TControl* control) {
    if (control->Tag() == kEditTag)
        return dynamic_cast<TEdit*>(control);
    if (control->Tag() == kLabeledEditTag)
        return dynamic_cast<TLabeledEdit*>(control);
    return nullptr;
}

TCheckBox* OptionCheckBox(TControl* control) {
    return control->Tag() == kCheckBoxTag ? dynamic_cast<TCheckBox*>(control) : nullptr;
}

int ReadInt(const std::string& name, const std::string& section, int current) {
    return TextToIntDef(RegReadString(name, section), current);
}

}  // namespace

void SaveControlOptions(TWinControl* container, const std::string& section) {
    if (!container)
        return;
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* control = container->Controls(i);
        if (TCheckBox* box = OptionCheckBox(control))
            RegWriteString(box->Hint(), box->Checked() ? "True" : "False", section);
        else if (TEditBase* edit = OptionEdit(control))
            RegWriteString(edit->Hint(), edit->Text(), section);
    }
}

void LoadControlOptions(const std::string& section, TWinControl* container) {
    if (!container)
        return;
    // A handler fired by a setter may change the container's list; walk a copy.
    std::vector<TControl*> controls;
    for (int i = 0; i < container->ControlCount(); ++i)
        controls.push_back(container->Controls(i));
    for (TControl* control : controls) {
        if (TCheckBox* box = OptionCheckBox(control)) {
            const std::string value = RegReadString(box->Hint(), section);
            box->SetChecked(value.empty() || SameText(value, "true"));
        } else if (TEditBase* edit = OptionEdit(control)) {
            std::string value = RegReadString(edit->Hint(), section);
            if (value.empty())
                value = edit->TextHint();
            edit->SetText(value);
        }
    }
}

void SaveFormPosition(TForm* form, const std::string& section) {
    if (!form)
        return;
    const std::string& hint = form->Hint();
    RegWriteString(hint + ".Width", std::to_string(form->Width()), section);
    RegWriteString(hint + ".Height", std::to_string(form->Height()), section);
    RegWriteString(hint + ".Top", std::to_string(form->Top()), section);
    RegWriteString(hint + ".Left", std::to_string(form->Left()), section);
}

TRect KeptOnDesktop(int left, int top, int width, int height) {
    const TRect desktop = Screen->DesktopRect();
    const int deskLeft = desktop.Left;
    const int deskWidth = desktop.Width();
    const int deskHeight = desktop.Height();
    // A window larger than the desktop could not be placed on it, and one of a few pixels
    // could not be found or grabbed.
    height = std::clamp(height, std::min(kMinWindowSide, deskHeight), deskHeight);
    width = std::clamp(width, std::min(kMinWindowSide, deskWidth), deskWidth);
    if (left > deskLeft + deskWidth - width)
        left = deskLeft + deskWidth - width;
    if (left < deskLeft - kLeftSlack)
        left = deskLeft;
    if (top > deskHeight)
        top = deskHeight - height;
    if (top < -kTopSlack)
        top = 0;
    // A window whose title bar went below the bottom edge could not be grabbed again.
    const int bottomEdge = desktop.Top + deskHeight;
    if (bottomEdge - top < kBottomGrip)
        top = bottomEdge - height;
    return TRect{left, top, left + width, top + height};
}

void RestoreFormPosition(const std::string& section, TForm* form) {
    if (!form)
        return;
    const std::string& hint = form->Hint();
    const TRect kept = KeptOnDesktop(ReadInt(hint + ".Left", section, form->Left()),
                                     ReadInt(hint + ".Top", section, form->Top()),
                                     ReadInt(hint + ".Width", section, form->Width()),
                                     ReadInt(hint + ".Height", section, form->Height()));
    form->SetLeft(kept.Left);
    form->SetTop(kept.Top);
    form->SetHeight(kept.Height());
    form->SetWidth(kept.Width());
}
