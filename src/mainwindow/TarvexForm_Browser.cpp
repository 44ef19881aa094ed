// The folder browser on the right, dropped files and the recent files of the File menu.

#include <string>
#include <vector>

#include "foundation/AFile.h"
#include "foundation/Conversions.h"
#include "foundation/Registry.h"
#include "grid/GridDataDB.h"
#include "mainwindow/GridPanel.h"
#include "mainwindow/TarvexForm.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TStringList.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TStatusBar.h"

namespace {

constexpr const char* kRecentFilesValue = "RecentFiles";
// The File menu lists at most this many entries of the stored text (only existing files
// get an item and a number).
constexpr int kRecentEntriesRead = 10;

bool HasWildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

// A menu caption shows the path as it is: "&" would mark an accelerator.
std::string EscapeAmpersands(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '&')
            escaped += '&';
    }
    return escaped;
}

}  // namespace

void TTarvexForm::Button1Click(TObject* Sender) {
    FileListBox1->ApplyFilePath(ComboBoxFilter->Text());
    ListReadAgain();
}

void TTarvexForm::ComboBoxFilterChange(TObject* Sender) {
    // While the user types a name, only a pattern or a whole existing name is applied;
    // Enter applies whatever is there.
    const std::string text = ComboBoxFilter->Text();
    const std::string path = IsAbsolutePath(text) ? text : FileListBox1->Directory() + text;
    if (HasWildcard(text) || FileExists(path))
        Button1Click(Sender);
}

void TTarvexForm::ComboBoxFilterKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
    if (Key == VK_RETURN)
        Button1Click(Sender);
}

void TTarvexForm::GroupBox1DblClick(TObject* Sender) {
    const bool fixed = !ComboBoxFilter->ShowHint();
    ComboBoxFilter->SetShowHint(fixed);
    ComboBoxFilter->SetStyle(fixed ? csDropDownList : csDropDown);
}

void TTarvexForm::IncludeERS1Click(TObject* Sender) {
    const bool withErs = IncludeERS1->Checked();
    IncludeERS1->SetCaption(withErs ? "Exclude ERS Files" : "Include ERS Files");
    const std::string mask = withErs ? kMaskWithErs : kMaskGrids;
    // The filter box says what the list shows (a fixed list offers the mask among its
    // items from then on); the files still listed keep their selection, and the screen shows
    // the selection, no grid the list no longer holds.
    if (ComboBoxFilter->Items()->IndexOf(mask) < 0)
        ComboBoxFilter->Items()->Add(mask);
    ComboBoxFilter->SetText(mask);
    RefreshFileList(mask);
    ShowSelectedGrids(false);
}

void TTarvexForm::FileListBox1Change(TObject* Sender) {
    const int selected = FileListBox1->SelCount();
    Difference1->SetEnabled(selected > 1);
    SaveGrid1->SetEnabled(selected == 1);
    constexpr int kTernaryGrids = 3;
    Ternary1->SetEnabled(selected >= kTernaryGrids);
}

void TTarvexForm::RefreshFileList(const std::string& mask) {
    struct Item {
        std::string text;
        TObject* object;
        bool selected;
        bool focused;
    };
    std::vector<Item> files;
    std::vector<Item> pictures;
    const int focus = FileListBox1->ItemIndex();
    for (int i = 0; i < FileListBox1->Count(); ++i) {
        const GridPanel* panel = GetItemPanel(i);
        Item item{FileListBox1->Items()->Strings(i), FileListBox1->Items()->Objects(i),
                  FileListBox1->Selected(i), i == focus};
        (panel && panel->Picture() ? pictures : files).push_back(std::move(item));
    }
    const int top = FileListBox1->TopIndex();
    if (mask.empty() || mask == FileListBox1->Mask())
        FileListBox1->Update();
    else
        FileListBox1->SetMask(mask);
    int focused = -1;
    const auto restore = [&](const Item& item, int index) {
        FileListBox1->Items()->SetObject(index, item.object);
        if (item.selected)
            FileListBox1->SetSelected(index, true);
        if (item.focused)
            focused = index;
    };
    // A file gone from the folder loses its item; its panel goes at the next display.
    for (const Item& item : files)
        if (const int index = FileListBox1->Items()->IndexOf(item.text); index >= 0)
            restore(item, index);
    for (const Item& item : pictures)
        restore(item, FileListBox1->Items()->AddObject(item.text, nullptr));
    if (focused >= 0)
        FileListBox1->SetItemIndex(focused);
    FileListBox1->SetTopIndex(top);
    // A file written since (a command's output) may have the longest name, and the one gone
    // may be the one the path panel names.
    ListReadAgain();
}

void TTarvexForm::ListReadAgain() {
    FitRightPanelToNames(true);
    if (m_pathPanelFile.empty())
        return;
    const std::string& folder = FileListBox1->Directory();
    for (int i = 0; i < FileListBox1->Count(); ++i)
        if (folder + FileListBox1->Items()->Strings(i) == m_pathPanelFile)
            return;
    // A name and size, or a path, of a file that is gone would read as a file still there.
    m_pathPanelFile.clear();
    StatusBar1->Panels()->Items(kPanelPath)->SetText("");
}

void TTarvexForm::FileListBox1Click(TObject* Sender) {
    if (FileListBox1->Tag() != kListBusyTag)
        ShowSelectedGrids(false);
}

void TTarvexForm::FileListBox1DblClick(TObject* Sender) {
    // The user asks for the files afresh: one that did not read is tried again.
    for (int i = 0; i < FileListBox1->Count(); ++i)
        if (GridPanel* panel = GetItemPanel(i); panel && FileListBox1->Selected(i))
            panel->SetFailedRead("");
    ForceEqualise = true;
    ApplyOptions = true;
    ShowSelectedGrids(false);
    ForceEqualise = false;
}

void TTarvexForm::FileListBox1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                        int X, int Y) {
    if (Button == mbRight)
        ReloadSelectedGrids();
    else if (Button == mbMiddle)
        DumpPseudoColourTable();
}

void TTarvexForm::FileListBox1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
    const int index = FileListBox1->ItemAtPos(TPoint{X, Y}, true);
    if (index < 0)
        return;
    const std::string& name = FileListBox1->Items()->Strings(index);
    const std::string path = FileListBox1->Directory() + name;
    const std::string text = name + " " + FormatFileSize(path);
    StatusBar1->Panels()->Items(kPanelPath)->SetText(text);
    m_pathPanelFile = path;
    FileListBox1->SetHint(text);
}

void TTarvexForm::StepFocusedItem(int step) {
    FileListBox1->SetTag(kListBusyTag);
    const int count = FileListBox1->Count();
    const int focused = FileListBox1->ItemIndex();
    if (focused >= 0 && count > 0) {
        FileListBox1->SetSelected(focused, false);
        const int next = (focused + step + count) % count;
        FileListBox1->SetItemIndex(next);
        FileListBox1->SetSelected(next, true);
        if (next != focused) {
            FileListBox1->SetTag(0);
            FileListBox1Click(FileListBox1);
        }
    }
    FileListBox1->SetTag(0);
}

void TTarvexForm::MenuPriorClick(TObject* Sender) {
    StepFocusedItem(-1);
}

void TTarvexForm::MenuNextClick(TObject* Sender) {
    StepFocusedItem(1);
}

void TTarvexForm::Open1Click(TObject* Sender) {
    // The folder browsed, not the one a dialog of the other window last showed.
    OpenDialog1.folder = FileListBox1->Directory();
    std::vector<std::string> files;
    if (Ui().OpenFileDialog(OpenDialog1, files) && !files.empty()) {
        OpenGridFile(files.front());
        ZoomExtents1Click(Sender);
    }
    BuildRecentFilesMenu();
}

void TTarvexForm::MenuViewDirectoryClick(TObject* Sender) {
    // The folder goes to the desktop's opener as one argument: a command line built around
    // it would be split again at the quotes a folder's name may hold.
    const std::string folder = FileListBox1->Directory();
    if (!Ui().OpenDocument(folder, ""))
        Ui().ShowMessage("No program opens the folder \"" + folder +
                         "\": xdg-open, the desktop's opener, could not be started.");
}

void TTarvexForm::ButtonCWD_toClipboardClick(TObject* Sender) {
    Ui().SetClipboardText(FileListBox1->Directory());
}

void TTarvexForm::WMDropFiles(TObject* Sender, const std::vector<std::string>& Files) {
    DropFiles(Files);
}

void TTarvexForm::DropFiles(const std::vector<std::string>& paths) {
    if (paths.empty())
        return;
    AFile file;
    file.SetPath(paths.front(), "");
    if (file.HasExt(".grd"))
        OpenGridFile(paths.front());
    else if (file.HasExt(".tab"))
        SetOverlayFile(paths.front());
}

std::string TTarvexForm::UpdateRecentFiles() {
    TStringList recent;
    recent.SetCommaText(RegReadString(kRecentFilesValue, kSection));
    GridDataDB* current = nullptr;
    for (int i = 0; i < FileListBox1->Count() && !current; ++i)
        if (FileListBox1->Selected(i))
            if (GridPanel* panel = GetItemPanel(i))
                current = panel->Grid();
    if (current) {
        // Paths are compared exactly: on Linux two spellings are two files.
        for (int i = recent.Count() - 1; i >= 0; --i)
            if (recent[i] == current->FileName)
                recent.Delete(i);
        recent.Insert(0, current->FileName);
        OpenDialog1.folder = current->FileRef.Folder;
    }
    while (recent.Count() > kMaxRecentFiles)
        recent.Delete(recent.Count() - 1);
    for (int i = recent.Count() - 1; i >= 0; --i)
        if (!FileExists(recent[i]))
            recent.Delete(i);
    return recent.CommaText();
}

void TTarvexForm::ClearRecentFilesMenu() {
    for (int i = File1->Count() - 1; i >= 0; --i)
        if (File1->Items(i)->Tag() == kRecentItemTag)
            delete File1->Items(i);
}

void TTarvexForm::BuildRecentFilesMenu() {
    ClearRecentFilesMenu();
    const std::string text = UpdateRecentFiles();
    TStringList recent;
    recent.SetCommaText(text);
    int number = 0;
    for (int i = 0; i < recent.Count() && i < kRecentEntriesRead; ++i) {
        const std::string& path = recent[i];
        if (!FileExists(path) || number >= kMaxRecentFiles)
            continue;
        ++number;
        TMenuItem* item = AddMenuItem(
            this, File1, "", "&" + std::to_string(number) + " " + EscapeAmpersands(path),
            static_cast<TShortCut>(scAlt | ('0' + number)), kRecentItemTag);
        item->SetHint(path);
        item->OnClick = [this](TObject* s) { RecentFileClick(s); };
    }
    RegWriteString(kRecentFilesValue, text, kSection);
}

void TTarvexForm::RecentFileClick(TObject* Sender) {
    const auto* item = dynamic_cast<const TMenuItem*>(Sender);
    if (!item || !FileExists(item->Hint()))
        return;
    OpenGridFile(item->Hint());
    ZoomExtents1Click(Sender);
}
