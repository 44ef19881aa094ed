// The Options page kept in the settings, and the recent-file list of the File menu.

#include <algorithm>
#include <cctype>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/Registry.h"
#include "foundation_ui/RegistryControls.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TOpenDialog.h"
#include "platform/forms/TPanel.h"
#include "tableviewer/TCSVMainForm.h"

namespace {

constexpr const char* kRecentFiles = "RecentFiles";
// The list keeps this many files; the menu looks at one more entry than that.
constexpr int kRecentKept = 9;
constexpr int kRecentScanned = 10;
// Menu items made for recent files carry this Tag.
constexpr int kRecentTag = 1;

}  // namespace

void TCSVMainForm::LoadOptionSettings() {
    for (int i = 0; i < PanelOptions->ControlCount(); ++i) {
        TControl* control = PanelOptions->Controls(i);
        const std::string value = RegReadString(control->Hint(), kSection);
        if (control->Tag() == 1) {
            // A value never saved leaves the box as the page was built: ticking every box
            // on a first start would, among others, overwrite point exports without asking
            // and make a second split by line double every record.
            auto* box = dynamic_cast<TCheckBox*>(control);
            if (box && !value.empty())
                box->SetChecked(SameText(value, "true"));
        } else if (control->Tag() == 2 || control->Tag() == 3) {
            // Unlike the grid browser's options, an edit takes the stored text as it is,
            // empty included.
            if (auto* edit = dynamic_cast<TEditBase*>(control))
                edit->SetText(value);
        }
    }
    ExecProgram11->SetVisible(FileExists(LabeledEditExecProgram1->Text()));
}

void TCSVMainForm::SaveOptionSettings() {
    SaveControlOptions(PanelOptions, kSection);
    ExecProgram11->SetVisible(FileExists(LabeledEditExecProgram1->Text()));
}

std::string TCSVMainForm::UpdateRecentFiles() {
    TStringList list;
    list.SetCommaText(RegReadString(kRecentFiles, kSection));
    if (Table && !Table->filePath.empty()) {
        const std::string path = Table->filePath;
        // File identity on this system is case-sensitive: only the same path is the same
        // file.
        for (int i = std::min(list.Count(), kRecentScanned) - 1; i >= 0; --i) {
            if (list[i] == path)
                list.Delete(i);
        }
        list.Insert(0, path);
        OpenDialog1->InitialDir = Table->folder;
    }
    while (list.Count() > kRecentKept)
        list.Delete(list.Count() - 1);
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (!FileExists(list[i]))
            list.Delete(i);
    }
    return list.CommaText();
}

void TCSVMainForm::ClearRecentFileMenu() {
    FirstRecentItem = nullptr;
    // Only the items after the list's marker are recent files: "File Name to Clipboard"
    // carries the same Tag.
    bool removed = true;
    while (removed) {
        removed = false;
        const int marker = FileMenu->IndexOf(RecentFileMenu);
        for (int i = marker + 1; i < FileMenu->Count(); ++i) {
            TMenuItem* item = FileMenu->Items(i);
            if (item->Tag() == kRecentTag) {
                delete item;
                removed = true;
                break;
            }
        }
    }
}

void TCSVMainForm::BuildRecentFileMenu() {
    ClearRecentFileMenu();
    const std::string text = UpdateRecentFiles();
    TStringList list;
    list.SetCommaText(text);
    int number = 0;
    for (int i = 0; i < std::min(list.Count(), kRecentScanned); ++i) {
        const std::string path = list[i];
        if (!FileExists(path))
            continue;
        ++number;
        TMenuItem* item =
            AddMenuItem(this, FileMenu, "", "&" + std::to_string(number) + " " + path,
                        ShortCut(static_cast<std::uint16_t>('0' + number % 10), ssAlt), kRecentTag);
        item->SetHint(path);
        item->OnClick = [this](TObject* s) { RecentFileMenuClick(s); };
        if (i == 0)
            FirstRecentItem = item;
    }
    RegWriteString(kRecentFiles, text, kSection);
}

void TCSVMainForm::RecentFileMenuClick(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item)
        return;
    // The load rebuilds the menu, and this item with it.
    const std::string path = item->Hint();
    if (FileExists(path))
        LoadFile(path, false);
}

void TCSVMainForm::LabeledEditStatsStringWidthKeyDown(TObject* Sender, std::uint16_t& Key,
                                                      TShiftState Shift) {
    // Read before the key changes the text, as the key event comes first.
    TextHashLength = TextToIntDef(LabeledEditStatsStringWidth->Text(), DefaultTextHashLength);
}
