/*
 * Helpers behind MainWindowTest, the fixture for the main window. They write the tiny grids and
 * MapInfo square tables, make and destroy the window, read the list's selection and the panels
 * shown, and count pixels of a colour. SetUp writes three grids and one colour file before any
 * test calls Make, and TearDown calls Destroy. The fixture's form field and its draws counter are
 * set here: Make hooks OnGridDrawn so that each grid drawn adds one to draws. Make does not reset
 * draws, so a test that makes the window again keeps counting from the earlier total.
 */
#include "MainWindowFixture.h"

#include "../grid/GridTestFiles.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "grid/GridDataDB.h"
#include "mainwindow/GridPanel.h"
#include "mitab/mitab_c.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/Application.h"
#include "platform/forms/TFileListBox.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/TCanvas.h"

namespace {

// The normal grid is 10 x 8 cells. The wide one is 2 x 10 = 20 cells by 8 / 2 + 1 = 5 lines, which
// is more cells spread over fewer lines.
constexpr int kColumns = 10;
constexpr int kRows = 8;

}  // namespace

// Each cell holds column + 10 x row, so row 1 column 3 holds 13. The null cell sits at index
// kNullColumn + kNullRow x cellsPerLine, which is 2 + 10 = 12 in the normal grid and 2 + 20 = 22
// in the wide one.
std::string WriteTinyGrid(const std::string& path, bool wide) {
    GrdFixture grid;
    grid.cellsPerLine = wide ? 2 * kColumns : kColumns;
    grid.NoLines = wide ? kRows / 2 + 1 : kRows;
    for (int row = 0; row < grid.NoLines; ++row)
        for (int column = 0; column < grid.cellsPerLine; ++column)
            grid.cells.push_back(static_cast<float>(column + 10 * row));
    grid.cells[kNullColumn + kNullRow * grid.cellsPerLine] = GridDataDB::NoCellValue;
    grid.ReadMinVal = 0;
    // The stated maximum is the cell count, 80 or 100, which is above every value written (77 in
    // the normal grid, 59 in the wide one).
    grid.ReadMaxVal = static_cast<float>(grid.cells.size());
    // WriteGrd takes a path relative to the test folder. The prefix is cut by its length alone, so
    // `path` must begin with TestFolder().
    const std::string relative = path.substr(TestFolder().size());
    return WriteGrd(relative, grid);
}

void MainWindowTest::SetUp() {
    m_data = TestFolder() + "data/";
    for (const char* name : {"a.grd", "b.grd", "c.grd"})
        WriteTinyGrid(m_data + name);
    // The colour file goes under program/, the folder the header's hook gives as the program-files
    // folder.
    WriteTestFile("program/lut/Warm.lut", "0,255,0,0\r\n255,255,255,0\r\n");
}

void MainWindowTest::TearDown() {
    Destroy();
}

// For the main kind, the application gets the arguments behind "tarvex" as the program name before
// the form is made, so the window sees that command line when it starts. The argv pointers point
// into the buffers of `texts`.
TTarvexForm* MainWindowTest::Make(bool main, const std::vector<std::string>& arguments) {
    if (main) {
        m_application = std::make_unique<TApplication>();
        std::vector<std::string> texts = {"tarvex"};
        texts.insert(texts.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& text : texts)
            argv.push_back(text.data());
        m_application->SetProcessArguments(static_cast<int>(argv.size()), argv.data());
        form = MakeForm<TTarvexForm>(nullptr);
    } else {
        form = MakeForm<TTarvexForm>(nullptr, true);
    }
    form->OnGridDrawn = [this](GridDataDB&) { ++draws; };
    return form;
}

// The form is deleted before the application it was made under. A second call is harmless:
// deleting nullptr does nothing and reset on an empty pointer does nothing.
void MainWindowTest::Destroy() {
    delete form;
    form = nullptr;
    m_application.reset();
}

std::vector<std::string> MainWindowTest::SelectedNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < form->FileListBox1->Count(); ++i)
        if (form->FileListBox1->Selected(i))
            names.push_back(form->FileListBox1->Items()->Strings(i));
    return names;
}

std::vector<std::string> MainWindowTest::ShownNames() const {
    std::vector<std::string> names;
    for (const TTarvexForm::DisplayedGrid& shown : form->DisplayedGrids())
        names.push_back(form->FileListBox1->Items()->Strings(shown.item));
    return names;
}

// Clears the selection, then selects each name in turn and makes it the current item, so the last
// name ends up as the item index. A name not in the list fails the test and returns from this
// helper, leaving only the names before it selected.
void MainWindowTest::SelectOnly(const std::vector<std::string>& names) {
    form->FileListBox1->ClearSelection();
    for (const std::string& name : names) {
        const int index = form->FileListBox1->Items()->IndexOf(name);
        ASSERT_GE(index, 0) << name;
        form->FileListBox1->SetSelected(index, true);
        form->FileListBox1->SetItemIndex(index);
    }
}

// Writes each square as a closed ring of five points (the first repeated at the end), together
// with its Block and Number fields. For {996, 1996, 28} the ring spans 996 to 1024 east and 1996
// to 2024 north. If the table cannot be made, the failure is recorded and the path comes back with
// no file behind it.
std::string WriteSquaresTable(const std::string& path, const std::vector<Square>& squares,
                              int penColour) {
    const char* coordSys =
        "CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000";
    MitabTable* table = mitab_c_create(path.c_str(), "tab", coordSys, 1e7, 0, 1e6, 0);
    EXPECT_NE(table, nullptr) << mitab_c_getlasterrormsg();
    if (!table)
        return path;
    constexpr int kBlockWidth = 10;
    mitab_c_add_field(table, "Block", kMitabChar, kBlockWidth, 0, 0, 0);
    mitab_c_add_field(table, "Number", kMitabInteger, 0, 0, 0, 0);
    for (const Square& s : squares) {
        MitabFeature* feature = mitab_c_create_feature(table, kMitabRegion);
        const double x[] = {s.west, s.west + s.side, s.west + s.side, s.west, s.west};
        const double y[] = {s.south, s.south, s.south + s.side, s.south + s.side, s.south};
        mitab_c_set_points(feature, 0, 5, x, y);
        mitab_c_set_pen(feature, 1, 2, penColour);
        mitab_c_set_field(feature, 0, s.block);
        mitab_c_set_field(feature, 1, std::to_string(s.number).c_str());
        mitab_c_write_feature(table, feature);
        mitab_c_destroy_feature(feature);
    }
    mitab_c_close(table);
    return path;
}

// The overlay is painted onto an RGB32 copy, so the image's own picture stays as it was. Every
// pixel of the copy is then compared with `colour`. An image with no OnDrawOverlay handler is
// counted as its bare picture.
int CountColour(TImage& image, TColor colour) {
    // Overlays are drawn over the picture where it is shown: here at its own size.
    QImage picture = image.Picture.Bitmap.Image().convertToFormat(QImage::Format_RGB32);
    if (image.OnDrawOverlay) {
        TCanvas canvas(&picture);
        image.OnDrawOverlay(canvas);
    }
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += FromQRgb(picture.pixel(x, y)) == colour;
    return count;
}
