// The folder browser on the right, dropped files and the recent files of the File menu.

#include "mainwindow/TarvexForm.h"

void TTarvexForm::Button1Click(TObject* Sender) {}
void TTarvexForm::ComboBoxFilterChange(TObject* Sender) {}
void TTarvexForm::ComboBoxFilterKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {}
void TTarvexForm::GroupBox1DblClick(TObject* Sender) {}
void TTarvexForm::IncludeERS1Click(TObject* Sender) {}
void TTarvexForm::FileListBox1Change(TObject* Sender) {}
void TTarvexForm::FileListBox1Click(TObject* Sender) {}
void TTarvexForm::FileListBox1DblClick(TObject* Sender) {}
void TTarvexForm::FileListBox1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                        int X, int Y) {}
void TTarvexForm::FileListBox1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {}
void TTarvexForm::MenuPriorClick(TObject* Sender) {}
void TTarvexForm::MenuNextClick(TObject* Sender) {}
void TTarvexForm::Open1Click(TObject* Sender) {}
void TTarvexForm::MenuViewDirectoryClick(TObject* Sender) {}
void TTarvexForm::ButtonCWD_toClipboardClick(TObject* Sender) {}
void TTarvexForm::WMDropFiles(TObject* Sender, const std::vector<std::string>& Files) {}
void TTarvexForm::DropFiles(const std::vector<std::string>& paths) {}
std::string TTarvexForm::UpdateRecentFiles() {
    return "";
}
void TTarvexForm::BuildRecentFilesMenu() {}
void TTarvexForm::ClearRecentFilesMenu() {}
void TTarvexForm::RecentFileClick(TObject* Sender) {}
void TTarvexForm::SelectListItem(int index) {}
void TTarvexForm::ApplyFilterText(bool always) {}
