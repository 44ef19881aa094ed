// Commands on the selected grids: histograms, pictures, XYZ listings and grids saved,
// differences, ternary pictures, shifted origins and trimmed margins.

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/AFile.h"
#include "foundation/Conversions.h"
#include "grid/GridDataDB.h"
#include "mainwindow/GridPanel.h"
#include "mainwindow/ProgressReset.h"
#include "mainwindow/TarvexForm.h"
#include "mapinfo_ui/TProjectionChooser.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TProgressBar.h"
#include "platform/forms/TStatusBar.h"
#include "platform/graphics/TImage.h"

namespace {

// Shift Grid Origin moves the written grid this far north (metres).
constexpr double kOriginShift = 25.0;
// The count of selected items, in list order, that Ternary takes as the red, green and blue bands.
constexpr int kTernaryBands = 3;
// The list text of the ternary picture's item: its panel holds a picture with no grid behind it,
// so the display places it but never reads it.
constexpr const char* kTernaryItem = "[TERNARY]";

// The picture names of Save Image(s), by grey scale and equalisation.
std::string ImageSuffix(bool grey, bool equalised) {
    // For example, grey and equalised gives "_H_grey.bmp", while colour and not equalised gives
    // "_L.bmp".
    if (grey)
        return equalised ? "_H_grey.bmp" : "_L_grey.bmp";
    return equalised ? "_H.bmp" : "_L.bmp";
}

// The folder and base name each grid's pictures are named by. Grids of one folder and base
// name (Magnetics_TMI.grd and Magnetics_TMI.ers) would write the same pictures, the second
// over the first: each of them gets its extension after the base (Magnetics_TMI_grd).
std::vector<std::string> PictureBases(const std::vector<std::string>& gridFiles) {
    std::vector<std::string> bases;
    std::vector<std::string> extensions;
    for (const std::string& file : gridFiles) {
        std::string folder, fileName, baseName, ext;
        SplitPath(file, folder, fileName, baseName, ext);
        bases.push_back(folder + baseName);
        // The extension keeps all but its first character (the dot), so ".grd" gives "grd".
        extensions.push_back(ext.empty() ? ext : ext.substr(1));
    }
    std::vector<std::string> named = bases;
    // Traced: "/d/M.grd", "/d/M.ers" and "/d/N.grd" give bases "/d/M", "/d/M" and "/d/N". "/d/M"
    // occurs twice, so the names become "/d/M_grd", "/d/M_ers" and "/d/N". The suffix goes on only
    // where the base is shared.
    for (std::size_t i = 0; i < bases.size(); ++i)
        if (std::count(bases.begin(), bases.end(), bases[i]) > 1 && !extensions[i].empty())
            named[i] += "_" + extensions[i];
    return named;
}

}  // namespace

// Unlike DisplayedGrids, visibility does not matter here, only selection. Items without a panel,
// or whose image carries no grid pointer in its Tag (unread, failed or ternary items), are left
// out.
std::vector<TTarvexForm::DisplayedGrid> TTarvexForm::SelectedGrids() const {
    std::vector<DisplayedGrid> grids;
    for (int i = 0; i < FileListBox1->Count(); ++i) {
        if (!FileListBox1->Selected(i))
            continue;
        GridPanel* panel = GetItemPanel(i);
        TImage* image = GetPanelImage(panel);
        if (GridDataDB* grid = GetImageGrid(image))
            grids.push_back(DisplayedGrid{i, panel, image, grid});
    }
    return grids;
}

bool TTarvexForm::SaveGridReported(GridDataDB& grid, const std::string& name, bool check,
                                   bool force, NameOrigin origin) {
    // SaveGrid decides when to call this; Yes is the only answer that lets it overwrite.
    const auto askUser = [](const std::string& path) {
        return Ui().MessageBox("Overwrite File: " + path, "FILE EXISTS!", MsgButtons::YesNo,
                               MsgIcon::Question) == MsgResult::Yes;
    };
    const GridDataDB::SaveResult saved = grid.SaveGrid(name, check, force, askUser, origin);
    // A declined save and a failed write each get their own message. The caller sees only the
    // bool.
    if (saved.outcome == GridDataDB::SaveResult::Declined)
        Ui().ShowMessage("Nothing Done!");
    if (saved.outcome == GridDataDB::SaveResult::WriteFailed)
        Ui().MessageBox(std::string(GridDataDB::FileOperationMessage) + "\n" + grid.WriteError,
                        GridDataDB::FileErrorCaption, MsgButtons::Ok, MsgIcon::Error);
    return static_cast<bool>(saved);
}

bool TTarvexForm::ConfirmOverwrite(const std::string& question, const std::string& path) {
    // Asked of every name the program makes: a link there, to nothing or not, is taken too. A
    // folder is no file to overwrite: the write then fails and says so.
    if (!EntryExists(path) || FolderExists(path))
        return true;
    return Ui().MessageBox(question + "\r\n" + path + "\r\nDo you want to overwrite?",
                           "Confirm overwrite file", MsgButtons::OkCancel,
                           MsgIcon::Question) == MsgResult::Ok;
}

void TTarvexForm::SetStatusMessage(const std::string& text) {
    StatusBar1->Panels()->Items(kPanelMessage)->SetText(text);
}

void TTarvexForm::SaveHistogram1Click(TObject* Sender) {
    TBusyCursor busy;
    // Each selected grid is handled in list order. Items without a read grid are skipped silently.
    for (const DisplayedGrid& selected : SelectedGrids())
        selected.grid->SaveHistogramText("");
}

void TTarvexForm::SaveHistogramImage1Click(TObject* Sender) {
    TBusyCursor busy;
    for (const DisplayedGrid& selected : SelectedGrids())
        selected.grid->SaveHistogramImage("", false);
}

void TTarvexForm::SaveGridsasXYZ1Click(TObject* Sender) {
    TBusyCursor busy;
    for (const DisplayedGrid& selected : SelectedGrids())
        selected.grid->SaveXYZ("");
}

void TTarvexForm::Save1Click(TObject* Sender) {
    std::string clause;
    // One projection clause is chosen for every selected grid. Cancelling it writes nothing.
    if (!ChooseProjection(this, clause))
        return;
    TBusyCursor busy;
    const std::vector<DisplayedGrid> grids = SelectedGrids();
    std::vector<std::string> files;
    for (const DisplayedGrid& selected : grids)
        files.push_back(selected.grid->FileName);
    const std::vector<std::string> bases = PictureBases(files);
    std::vector<std::string> written;
    for (std::size_t i = 0; i < grids.size(); ++i) {
        GridDataDB* grid = grids[i].grid;
        // The clause stays on the grid in memory after the picture is written.
        grid->CoordSys = clause;
        const std::string picture =
            bases[i] + ImageSuffix(grid->GreyScale, grid->Histogram.Equalise);
        if (grid->SaveImage(picture, NameOrigin::Program))
            written.push_back(picture);
    }
    // Only the pictures whose write succeeded are reported.
    ReportWritten(written);
}

void TTarvexForm::MenuSaveGridClick(TObject* Sender) {
    // Only the first selected item is saved. With none selected, FirstSelectedItem gives -1,
    // GetItemPanel gives null, and no dialog opens. The list is reread in every case.
    const int first = FirstSelectedItem();
    if (GridDataDB* grid = GetImageGrid(GetPanelImage(GetItemPanel(first)))) {
        std::string file;
        if (Ui().SaveFileDialog(SaveDialogGrid, file)) {
            // The chosen name is remembered on the dialog. MenuDifferenceClick reads it back to
            // select the saved file.
            SaveDialogGrid.fileName = file;
            SaveGridReported(*grid, file, true, false);
        }
    }
    std::vector<std::string> selected;
    for (const DisplayedGrid& shown : SelectedGrids())
        selected.push_back(FileListBox1->Items()->Strings(shown.item));
    RereadList(selected);
}

// The list is read again so a file just written appears in it. The selections are then restored by
// item text while the list carries its busy tag. The tag is cleared before the single display
// pass.
void TTarvexForm::RereadList(const std::vector<std::string>& select) {
    FileListBox1->Update();
    ListReadAgain();
    FileListBox1->SetTag(kListBusyTag);
    for (const std::string& text : select) {
        // An empty text (no name saved) selects nothing. Texts no longer in the list are skipped.
        const int index = text.empty() ? -1 : FileListBox1->Items()->IndexOf(text);
        if (index >= 0)
            FileListBox1->SetSelected(index, true);
    }
    FileListBox1->SetTag(0);
    ShowSelectedGrids(false);
}

int TTarvexForm::FirstSelectedItem() const {
    for (int i = 0; i < FileListBox1->Count(); ++i)
        if (FileListBox1->Selected(i))
            return i;
    return -1;
}

// Unselected items and selected items without a read grid are passed over. Fewer than two leaves
// everything as it was.
void TTarvexForm::MenuDifferenceClick(TObject* Sender) {
    // The first two selected items whose panels hold grids.
    std::vector<int> items;
    for (int i = 0; i < FileListBox1->Count() && items.size() < 2; ++i)
        if (FileListBox1->Selected(i) && GetImageGrid(GetPanelImage(GetItemPanel(i))))
            items.push_back(i);
    if (items.size() < 2)
        return;
    GridPanel* panelA = GetItemPanel(items[0]);
    GridDataDB& a = *panelA->Grid();
    GridDataDB& b = *GetItemPanel(items[1])->Grid();
    const std::string textA = FileListBox1->Items()->Strings(items[0]);
    const std::string textB = FileListBox1->Items()->Strings(items[1]);
    {
        const EmptyBarAfter emptyBar(ProgressBar1);
        if (!a.Subtract(b))
            return;
    }
    // The grids read again by RereadList then take the current display options.
    ApplyOptions = true;
    std::string file;
    if (Ui().SaveFileDialog(SaveDialogGrid, file)) {
        SaveDialogGrid.fileName = file;
        SaveGridReported(a, file, true, false);
    }
    // After Cancel too: the name of the last save, which may be empty.
    std::string folder, savedName, baseName, ext;
    SplitPath(SaveDialogGrid.fileName, folder, savedName, baseName, ext);
    // This makes the name match the list's item. "diff" becomes "diff.grd", while "Diff.GRD" is
    // kept as it is.
    if (!savedName.empty() && !EndsWithIgnoreCase(savedName, ".grd"))
        savedName += ".grd";
    // A holds the difference, not its file: its panel goes, and A is read again.
    FileListBox1->Items()->SetObject(items[0], nullptr);
    panelA->FreeGrid();
    delete panelA;

    RereadList({textA, textB, savedName});
}

void TTarvexForm::MenuTernaryClick(TObject* Sender) {
    // The first three selected items, in list order, become red, green and blue.
    std::vector<int> items;
    for (int i = 0; i < FileListBox1->Count() && items.size() < kTernaryBands; ++i)
        if (FileListBox1->Selected(i))
            items.push_back(i);
    auto picture = std::make_unique<TImage>();
    picture->Hint = GridDataDB::TernaryHint;
    // With fewer than three items, or one of them without a grid, the empty picture is still added
    // as an item.
    if (items.size() == kTernaryBands) {
        GridDataDB* red = GetImageGrid(GetPanelImage(GetItemPanel(items[0])));
        GridDataDB* green = GetImageGrid(GetPanelImage(GetItemPanel(items[1])));
        GridDataDB* blue = GetImageGrid(GetPanelImage(GetItemPanel(items[2])));
        if (red && green && blue) {
            {
                const EmptyBarAfter emptyBar(ProgressBar1);
                picture = red->TernaryImage(*green, *blue);
            }
            // A failed combination adds no item. Its progress bar has already been emptied.
            if (!picture)
                return;
        }
    }
    picture->ShowHint = true;
    picture->Stretch = true;
    // A zero Tag makes GetImageGrid return null, so grid commands skip this picture.
    picture->Tag = 0;
    picture->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        ImageMouseMove(s, sh, x, y);
    };
    picture->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        ImageMouseDown(s, b, sh, x, y);
    };
    picture->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        ImageMouseUp(s, b, sh, x, y);
    };
    auto* panel = new GridPanel(this);
    panel->SetParent(Panel1);
    panel->SetVisible(false);
    panel->SetHint(GridDataDB::TernaryHint);
    panel->SetShowHint(true);
    panel->SetPicture(std::move(picture));
    // The item is appended to the list. Its panel stays hidden until the item is selected and
    // placed.
    FileListBox1->Items()->AddObject(kTernaryItem, panel);
}

void TTarvexForm::ShiftGridOrigin1Click(TObject* Sender) {
    const std::string folder = FileListBox1->Directory();
    bool allWritten = true;
    int written = 0;
    for (const DisplayedGrid& selected : SelectedGrids()) {
        GridDataDB* grid = selected.grid;
        // The item text is kept whole: "a.grd" gives "a.grd_ORI_MOVED.grd".
        const std::string name =
            folder + FileListBox1->Items()->Strings(selected.item) + "_ORI_MOVED.grd";
        // A name the user declines is neither counted nor treated as a failure.
        if (!ConfirmOverwrite("Output file Exists!", name))
            continue;
        // Only the file moves: the grid on screen keeps the origin its file has, so the
        // readout stays true and a second use writes the same shift again.
        const double origin = grid->Header.YOrigin;
        // Traced: a YOrigin of 1000 is written as 1025, then set back to 1000.
        grid->Header.YOrigin = origin + kOriginShift;
        const bool saved = SaveGridReported(*grid, name, false, false, NameOrigin::Program);
        grid->Header.YOrigin = origin;
        allWritten = saved && allWritten;
        written += saved ? 1 : 0;
    }
    RefreshFileList();
    if (IsAutoLoadIP())
        Close();
    ShowSelectedGrids(false);
    ReportOutputs(written, allWritten);
}

// Traced: two writes with one failure leave the message empty. No writes because every name was
// declined also leaves it empty.
void TTarvexForm::ReportOutputs(int written, bool allWritten) {
    // A failed write has shown its error: no success may stand beside it. Nor may one
    // stand for a command whose every output the user declined.
    SetStatusMessage(allWritten && written > 0 ? kOutputCompleted : "");
}

void TTarvexForm::MenuTrimLeftRightCells1Click(TObject* Sender) {
    const std::string typed = EditTrimMargin->Text();
    // Text that is not a number gives 0, and so does nothing. The typed text, not the number, goes
    // into the output name.
    const int margin = TextToIntDef(typed, 0);
    if (margin <= 0)
        return;
    const std::string folder = FileListBox1->Directory();
    bool allWritten = true;
    int written = 0;
    for (int i = 0; i < FileListBox1->Count(); ++i) {
        if (!FileListBox1->Selected(i))
            continue;
        // From the file, not the display: what is trimmed is what the file holds.
        const std::string path = folder + FileListBox1->Items()->Strings(i);
        // A missing or unreadable file counts as a failure, so no completion message is shown. The
        // grid is read from the file here, not taken from the display.
        if (!FileExists(path)) {
            allWritten = false;
            continue;
        }
        GridDataDB grid(path, true);
        if (!grid.CellsLoaded) {
            allWritten = false;
            continue;
        }
        std::string itemFolder, fileName, baseName, ext;
        SplitPath(path, itemFolder, fileName, baseName, ext);
        const std::string name = folder + baseName + "_LRTrim_" + typed + ".grd";
        if (!ConfirmOverwrite("Output file Exists!", name))
            continue;
        const int columns = grid.Header.cellsPerLine;
        // Traced with 100 columns and a margin of 5: cells 0–4 and 95–99 become null. With a
        // margin of 60, left is 60 and right is 40, so the two fills overlap and the whole row is
        // null. A margin at least as wide as the row gives left = columns and right = 0.
        const int left = std::min(margin, columns);
        const int right = std::max(columns - margin, 0);
        for (int row = 0; row < grid.Header.NoLines; ++row) {
            // The 64-bit product keeps the row offset from overflowing int on large grids.
            float* cells = grid.Cells.get() + static_cast<std::int64_t>(row) * columns;
            std::fill(cells, cells + left, grid.NullVal);
            std::fill(cells + right, cells + columns, grid.NullVal);
        }
        // The header's range describes the cells left: scanned again, not the file's.
        grid.CalcValid = false;
        grid.CalcMinMax();
        const bool saved = SaveGridReported(grid, name, false, false, NameOrigin::Program);
        allWritten = saved && allWritten;
        written += saved ? 1 : 0;
    }
    // The list is refreshed so the trimmed files appear before the display is redrawn.
    RefreshFileList();
    ShowSelectedGrids(false);
    ReportOutputs(written, allWritten);
}
