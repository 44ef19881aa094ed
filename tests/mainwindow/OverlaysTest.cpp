/*
 * Tests overlay tables and polygon digitising in the main window. OverlaysTest adds a helper that
 * writes a one-square table over the tiny grids' corner near (1000, 2000). With it the tests cover
 * loading, clearing and reloading the recent overlay, the hook that opens the overlay in the table
 * viewer, that every grid shown draws the overlay loaded at the time, and the toggle buttons and
 * tenement files. DigitiseTest shows a.grd in a sized, visible window and digitises by calling the
 * image's mouse-up handler. It reads the menu state as a five-letter string and checks saves
 * answered through scripted file and projection dialogs. The last test draws a polygon and a
 * profile line onto a flat grid and checks that the lines survive a display at half size.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <utility>

#include "../grid/GridTestFiles.h"
#include "CommandsFixture.h"
#include "TestEnvironment.h"
#include "foundation/Registry.h"
#include "grid/GridDataDB.h"
#include "grid/VECTOR.h"
#include "mainwindow/GridPanel.h"
#include "mainwindow/MainWindowLinks.h"
#include "mapinfo/POLYGON.h"
#include "mapinfo/TabGrid.h"
#include "mapinfo_ui/TProjectionChooser.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TMenu.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/TImage.h"

namespace {

class OverlaysTest : public CommandsTest {
  protected:
    std::string Overlay(const std::string& name) {
        // The square covers 996 to 1024 east and 1996 to 2024 north.
        return WriteSquaresTable(TestFolder() + name, {{996, 1996, 28, "N1", 1}});
    }
};

TEST_F(OverlaysTest, LoadClearAndLoadRecent) {
    ShowGrids({"a.grd"});
    const std::string path = Overlay("first.tab");
    // The chosen file becomes OverlayFileName and is stored as Overlay.FileName. The status panel
    // shows only its file name, and Load in Colvane becomes enabled.
    TestUi().Expect(UiKind::OpenFile, "Open Grid Files", UiAnswer::Files({path}));
    form->MenuOverlayLoadClick(nullptr);
    EXPECT_EQ(form->OverlayFileName, path);
    EXPECT_EQ(RegReadString("Overlay.FileName", "Tarvex"), path);
    EXPECT_EQ(StatusText(TTarvexForm::kPanelTab), "first.tab");
    EXPECT_TRUE(form->LoadInColvane1->Enabled());
    TabGrid* table = form->LoadOverlayTable();
    ASSERT_NE(table, nullptr);
    // The same file again is not read again.
    form->SetOverlayFile(path);
    // Setting the same file again returns the same table pointer, so the table is not read a
    // second time.
    EXPECT_EQ(form->LoadOverlayTable(), table);

    // A missing file changes nothing.
    TestUi().Expect(UiKind::OpenFile, "", UiAnswer::Files({TestFolder() + "gone.tab"}));
    form->MenuOverlayLoadClick(nullptr);
    EXPECT_EQ(form->OverlayFileName, path);

    // Clear empties the name and the table and puts "TAB:" back in the status panel, but keeps the
    // stored path. Load Recent can therefore read that path again.
    form->MenuOverlayClearClick(nullptr);
    EXPECT_EQ(form->OverlayFileName, "");
    EXPECT_EQ(form->OverlayTable, nullptr);
    EXPECT_EQ(StatusText(TTarvexForm::kPanelTab), "TAB:");
    EXPECT_EQ(RegReadString("Overlay.FileName", "Tarvex"), path);
    form->LoadRecent1Click(form->LoadRecent1);
    EXPECT_EQ(form->OverlayFileName, path);
    EXPECT_NE(form->OverlayTable, nullptr);

    // A stored file that has gone since changes nothing, over an overlay or over none.
    RegWriteString("Overlay.FileName", TestFolder() + "gone.tab", "Tarvex");
    form->LoadRecent1Click(form->LoadRecent1);
    EXPECT_EQ(form->OverlayFileName, path);
    form->MenuOverlayClearClick(nullptr);
    form->LoadRecent1Click(form->LoadRecent1);
    EXPECT_EQ(form->OverlayFileName, "");
    // Once the grids are read again with no overlay, Load in Colvane is disabled again.
    form->ReloadSelectedGrids();
    EXPECT_FALSE(form->LoadInColvane1->Enabled());
}

TEST_F(OverlaysTest, LoadInColvaneHandsTheOverlayToTheHook) {
    ShowGrids({"a.grd"});
    // Without an overlay file, the command shows only the ERR 05 message. VerifyAndReset checks
    // that message before the later calls.
    TestUi().Expect(UiKind::Message, "Select a MapInfo TAB file first! ERR 05");
    form->LoadinColvaneMenuClick(nullptr);
    TestUi().VerifyAndReset();
    // No hook: nothing happens.
    form->OverlayFileName = Overlay("o.tab");
    form->LoadinColvaneMenuClick(nullptr);

    TComponent* owner = nullptr;
    std::string argument;
    // The hook receives the window as owner and the overlay path. It is put back to nullptr at
    // once, so later tests find no hook.
    WindowLinks().openTableViewer = [&](TComponent* o, const std::string& a) {
        owner = o;
        argument = a;
    };
    form->LoadinColvaneMenuClick(nullptr);
    WindowLinks().openTableViewer = nullptr;
    EXPECT_EQ(owner, form);
    EXPECT_EQ(argument, TestFolder() + "o.tab");
}

// Guards grids read before an overlay was loaded that showed without it when chosen again:
// only displays that read the grids again drew the overlays.
TEST_F(OverlaysTest, EveryGridShownCarriesTheOverlaysLoadedNow) {
    constexpr int kPen = 0x01FEFD;
    // `outline` is the three bytes of `kPen` in reverse order; it is the colour counted in the
    // pictures of the shown grids.
    const TColor outline = 0xFDFE01;
    ShowGrids({"a.grd", "b.grd", "c.grd"});
    // Lists the shown grids whose picture, with its overlay drawn on it, has at least one outline
    // pixel.
    const auto carrying = [&] {
        std::vector<std::string> names;
        for (const std::string& name : ShownNames())
            if (CountColour(*GridOf(name)->Image, outline) > 0)
                names.push_back(name);
        return names;
    };
    // Selects the names and fires the list's click as the user's click would, then checks that
    // exactly those grids show.
    const auto choose = [&](const std::vector<std::string>& names) {
        SelectOnly(names);
        form->FileListBox1Click(form->FileListBox1);
        EXPECT_EQ(ShownNames(), names);
    };
    choose({"c.grd"});
    form->SetOverlayFile(
        WriteSquaresTable(TestFolder() + "blocks.tab", {{996, 1996, 28, "N1", 1}}, kPen));
    // Loading the overlay draws it on the grid showing at the time. Each grid chosen afterwards
    // must carry it as well, including a.grd and b.grd, which were read before the table was
    // loaded.
    EXPECT_EQ(carrying(), (std::vector<std::string>{"c.grd"}));
    choose({"b.grd"});
    EXPECT_EQ(carrying(), (std::vector<std::string>{"b.grd"}));
    choose({"a.grd", "b.grd", "c.grd"});
    EXPECT_EQ(carrying(), (std::vector<std::string>{"a.grd", "b.grd", "c.grd"}));

    // Cleared while only one grid shows, it is gone from the others when they show again.
    choose({"a.grd"});
    // Clearing while only a.grd shows must take the overlay off b.grd and c.grd too when they show
    // again.
    form->MenuOverlayClearClick(nullptr);
    EXPECT_TRUE(carrying().empty());
    choose({"a.grd", "b.grd", "c.grd"});
    EXPECT_TRUE(carrying().empty());
}

TEST_F(OverlaysTest, TogglesFlipTheirItemsAndZonesKeepTheirFiles) {
    ShowGrids({"a.grd"});
    // The .con item starts unchecked and the .ipd item starts checked, as kMenu lists them. Each
    // toggle button flips its own item.
    EXPECT_FALSE(form->OverlayConIfExists1->Checked());
    form->ButtonToggleCon->Click();
    EXPECT_TRUE(form->OverlayConIfExists1->Checked());
    EXPECT_TRUE(form->OverlayIpdIfExists1->Checked());
    form->ButtonToggleIpd->Click();
    EXPECT_FALSE(form->OverlayIpdIfExists1->Checked());

    struct Case {
        // A pointer to member lets one loop drive both zone items. `index` is the slot in
        // TenementFiles the chosen file must reach: 2 for Zone 54, 3 for Any Where.
        TMenuItem* TTarvexForm::*zone;
        const char* value;
        int index;
    };
    for (const Case& c : {Case{&TTarvexForm::Zone541, "Tenement.FileName.Zone54", 2},
                          Case{&TTarvexForm::AnyWhere1, "Tenement.FileName.Z_X", 3}}) {
        SCOPED_TRACE(c.value);
        (form->*c.zone)->SetChecked(true);
        form->MenuTenementShowHideClick(form->*c.zone);
        const std::string path = Overlay(std::string(c.value) + ".tab");
        TestUi().Expect(UiKind::OpenFile, "", UiAnswer::Files({path}));
        form->SelectFileTenementClick(nullptr);
        EXPECT_EQ(RegReadString(c.value, "Tarvex"), path);
        EXPECT_EQ(form->TenementFiles[c.index], path);
    }
    // A window made again reads the Zone 54 file back from the store.
    Destroy();
    Make();
    EXPECT_EQ(form->TenementFiles[2], TestFolder() + "Tenement.FileName.Zone54.tab");
    // Cancelled: nothing stored.
    TestUi().Expect(UiKind::OpenFile, "", UiAnswer::Refuse());
    form->SelectFileTenementClick(nullptr);
}

class DigitiseTest : public CommandsTest {
  protected:
    // The window is given 1000 x 700 bounds and shown before a.grd, so the grid's picture has a
    // real size to click on. `image` is that panel's picture.
    void SetUp() override {
        CommandsTest::SetUp();
        Make();
        form->SetBounds(0, 0, 1000, 700);
        form->Show();
        ShowGrids({"a.grd"});
        image = form->GetPanelImage(form->GetItemPanel(IndexOf("a.grd")));
        ASSERT_NE(image, nullptr);
    }
    // One letter for each of Start, End, Save, Clear and Undo, in that order. At start the string
    // is "EDDDE": only Start and Undo are enabled.
    std::string States() const {
        std::string states;
        for (TMenuItem* item :
             {form->MenuStartDigitize, form->MenuEndDigitize, form->MenuSaveDigitize,
              form->MenuClearDigitize, form->MenuUndoLastPoint})
            states += item->Enabled() ? 'E' : 'D';
        return states;
    }
    // Points are added on the mouse release, so clicks go through ImageMouseUp with the left
    // button.
    void Click(int x, int y) { form->ImageMouseUp(image, mbLeft, {}, x, y); }
    // Corners of the picture: top left, top right, bottom right.
    void ClickPoints(int count) {
        const int xs[] = {2, image->Width - 3, image->Width - 3};
        const int ys[] = {2, 2, image->Height - 3};
        for (int i = 0; i < count; ++i)
            Click(xs[i], ys[i]);
    }
    TImage* image = nullptr;
};

TEST_F(DigitiseTest, MenusFollowTheStatesAndUndoEmptiesThePolygon) {
    // Undo with no polygon does nothing. After Start the string is "DEDEE": End, Clear and Undo
    // are enabled while Start and Save are not.
    EXPECT_EQ(States(), "EDDDE");
    form->MenuUndoLastPointClick(nullptr);  // nothing to undo
    form->MenuStartDigitizeClick(nullptr);
    EXPECT_EQ(States(), "DEDEE");
    ASSERT_NE(form->DigitisedPolygon, nullptr);
    // A press does nothing; a release outside the picture adds nothing.
    form->ImageMouseDown(image, mbLeft, {}, 5, 5);
    // Releases outside the picture, left of it or below it, add no point.
    Click(-1, 5);
    Click(5, image->Height + 4);
    EXPECT_TRUE(form->DigitisedPolygon->Points.empty());
    ClickPoints(2);
    ASSERT_EQ(form->DigitisedPolygon->Points.size(), 2u);
    const GridDataDB* grid = form->GetImageGrid(image);
    // The first point, at pixel (2, 2), must map to within 2 m of the grid's west and north edges.
    EXPECT_NEAR(form->DigitisedPolygon->Points[0].x, grid->ImageExtent.MinEast, 2.0);
    EXPECT_NEAR(form->DigitisedPolygon->Points[0].y, grid->ImageExtent.MaxNorth, 2.0);
    form->MenuUndoLastPointClick(nullptr);
    ASSERT_EQ(form->DigitisedPolygon->Points.size(), 1u);
    // Undoing the only point removes the polygon itself. A further undo must then leave it null.
    form->MenuUndoLastPointClick(nullptr);
    EXPECT_EQ(form->DigitisedPolygon, nullptr);
    form->MenuUndoLastPointClick(nullptr);
    EXPECT_EQ(form->DigitisedPolygon, nullptr);
    // After Clear only Start is enabled; unlike at start, Undo is disabled.
    form->MenuClearDigitizeClick(nullptr);
    EXPECT_EQ(States(), "EDDDD");
}

TEST_F(DigitiseTest, ClearTakesTheOutlineOffTheScreenAtOnce) {
    // The digitised outline is counted in magenta. The overlay's colour is again the pen with its
    // bytes reversed.
    constexpr TColor kMagenta = 0xFF00FF;
    constexpr int kOverlayPen = 0x01FEFD;
    const TColor overlayColour = 0xFDFE01;
    form->SetOverlayFile(
        WriteSquaresTable(TestFolder() + "blocks.tab", {{996, 1996, 28, "N1", 1}}, kOverlayPen));
    // The display read the grid again: its picture is a new one.
    image = form->GetPanelImage(form->GetItemPanel(IndexOf("a.grd")));
    const int overlayPixels = CountColour(*image, overlayColour);
    ASSERT_GT(overlayPixels, 0);
    ASSERT_EQ(CountColour(*image, kMagenta), 0);

    form->MenuStartDigitizeClick(nullptr);
    ClickPoints(3);
    ASSERT_GT(CountColour(*image, kMagenta), 0);
    form->MenuClearDigitizeClick(nullptr);
    // Clear must remove the magenta outline without a further redraw, and it must leave the
    // overlay's pixel count as it was.
    EXPECT_EQ(CountColour(*image, kMagenta), 0);
    // The overlay table shows as it did before digitising.
    EXPECT_EQ(CountColour(*image, overlayColour), overlayPixels);
}

TEST_F(DigitiseTest, CancelledOrFailedSavesKeepThePolygon) {
    form->MenuStartDigitizeClick(nullptr);
    ClickPoints(3);
    // Refusing the file dialog on End keeps the polygon. End and Save are then enabled ("DEEDD"),
    // so the save can be tried again.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Refuse());
    form->MenuStopDigitizeClick(nullptr);
    EXPECT_EQ(States(), "DEEDD");
    ASSERT_NE(form->DigitisedPolygon, nullptr);

    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(TestFolder() + "poly.tab"));
    // Declining the projection chooser writes no table and keeps all three points.
    AnswerChooser(false);
    form->MenuSaveDigitizeClick(nullptr);
    EXPECT_FALSE(FileExists(TestFolder() + "poly.tab"));
    ASSERT_NE(form->DigitisedPolygon, nullptr);
    EXPECT_EQ(form->DigitisedPolygon->Points.size(), 3u);
    EXPECT_EQ(States(), "DEEDD");

    // A path in a folder that does not exist brings up a message box. The polygon and menu states
    // stay, and no overlay is set.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(TestFolder() + "no/such/poly.tab"));
    AnswerChooser(true);
    TestUi().Expect(UiKind::MessageBox, "");
    form->MenuSaveDigitizeClick(nullptr);
    ASSERT_NE(form->DigitisedPolygon, nullptr);
    EXPECT_EQ(form->DigitisedPolygon->Points.size(), 3u);
    EXPECT_EQ(States(), "DEEDD");
    EXPECT_EQ(form->OverlayFileName, "");
}

// Guards the chooser of the polygon save opening on Longitude/Latitude WGS 84 over a grid
// whose header says MGA zone 53: it opens on the grid's own projection when a selected grid
// declares one, and as it was left otherwise.
TEST_F(DigitiseTest, TheChooserOpensOnTheProjectionTheGridDeclares) {
    std::string cells;
    // Writes 80 floats, 10 columns by 8 lines, as the machine holds them in memory. A header
    // naming MGA53 goes beside them, and a projection list under the program folder gives the
    // chooser a "GDA94 / MGA zone 53" entry.
    for (int i = 0; i < 10 * 8; ++i) {
        const auto v = static_cast<float>(i);
        cells.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    WriteTestFile("data/mga", cells);
    WriteTestFile("data/mga.ers",
                  "DatasetHeader Begin\n\tDataSetType\t= ERStorage\n\tByteOrder\t= LSBFirst\n"
                  "\tCoordinateSpace Begin\n\t\tDatum\t\t= \"GDA94\"\n"
                  "\t\tProjection\t= \"MGA53\"\n\t\tCoordinateType\t= EN\n"
                  "\tCoordinateSpace End\n"
                  "\tRasterInfo Begin\n\t\tCellType\t= IEEE4ByteReal\n"
                  "\t\tCellInfo Begin\n\t\t\tXdimension\t= 10\n\t\t\tYdimension\t= 10\n"
                  "\t\tCellInfo End\n\t\tNrOfLines\t= 8\n\t\tNrOfCellsPerLine\t= 10\n"
                  "\t\tRegistrationCoord Begin\n\t\t\tEastings\t= 995\n"
                  "\t\t\tNorthings\t= 2075\n\t\tRegistrationCoord End\n"
                  "\tRasterInfo End\nDatasetHeader End\n");
    // The list the program ships begins so.
    WriteTestFile("program/MAPINFOW.PRJ",
                  "\"---Longitude / Latitude---\"\r\n\"WGS 84\", 1, 104\r\n"
                  "\"GDA94\", 1, 116\r\n\r\n\"---Map Grid of Australia (GDA94)---\"\r\n"
                  "\"GDA94 / MGA zone 52\", 8, 116, 7, 129, 0, 0.9996, 500000, 10000000\r\n"
                  "\"GDA94 / MGA zone 53\", 8, 116, 7, 135, 0, 0.9996, 500000, 10000000\r\n");
    // The box is checked and its handler called, so the list also shows .ers grids such as
    // mga.ers.
    form->IncludeERS1->SetChecked(true);
    form->IncludeERS1Click(form->IncludeERS1);
    // Shows the grids and digitises three points on the first of them. It answers the save name,
    // records the projection the chooser opened on and cancels it, then clears so that the next
    // call starts without a polygon.
    const auto openedOn = [&](const std::vector<std::string>& shown) {
        ShowGrids(shown);
        form->MenuStartDigitizeClick(nullptr);
        image = form->GetPanelImage(form->GetItemPanel(IndexOf(shown.front())));
        ClickPoints(3);
        TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(TestFolder() + "poly.tab"));
        std::string member;
        TestUi().Expect(UiKind::Modal, "Choose Projection",
                        UiAnswer::Form([&member](TForm& dialog) {
                            member = static_cast<TProjectionChooser&>(dialog).ProjectionName;
                            dialog.SetModalResult(mrCancel);
                        }));
        form->MenuSaveDigitizeClick(nullptr);
        TestUi().VerifyAndReset();
        form->MenuClearDigitizeClick(nullptr);
        return member;
    };
    // A closed chooser keeps its last projection in its history, so the grid without one
    // goes first.
    EXPECT_NE(openedOn({"a.grd"}), "GDA94 / MGA zone 53");
    // With a.grd and mga.ers selected together, the chooser must open on mga.ers's projection,
    // because one of the selected grids declares one.
    EXPECT_EQ(openedOn({"a.grd", "mga.ers"}), "GDA94 / MGA zone 53");
    EXPECT_EQ(openedOn({"mga.ers"}), "GDA94 / MGA zone 53");
}

TEST_F(DigitiseTest, TheSavedTableBecomesTheOverlay) {
    struct Case {
        int vertices;
        bool closed;
    };
    // Three points give a closed polygon stored with the first point repeated, so 4 points. Two
    // points give an open line of 2. A single point is read back as closed with 1 point.
    for (const Case& c : {Case{3, true}, Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.vertices);
        form->MenuStartDigitizeClick(nullptr);
        ClickPoints(c.vertices);
        const std::string path = TestFolder() + "poly" + std::to_string(c.vertices) + ".tab";
        TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(path));
        AnswerChooser(true);
        // End with both dialogs answered saves the table at once, loads it as the overlay and
        // returns the menus to "EDDDD".
        form->MenuStopDigitizeClick(nullptr);
        TestUi().VerifyAndReset();
        EXPECT_EQ(States(), "EDDDD");
        EXPECT_EQ(form->DigitisedPolygon, nullptr);
        EXPECT_EQ(StatusText(TTarvexForm::kPanelMessage), "Saved MapInfo Table OK");
        EXPECT_EQ(form->OverlayFileName, path);
        EXPECT_EQ(RegReadString("Overlay.FileName", "Tarvex"), path);
        EXPECT_EQ(StatusText(TTarvexForm::kPanelTab), "poly" + std::to_string(c.vertices) + ".tab");

        const std::string header = ReadTestFile(path);
        // The saved table must declare a 20-character Line field and a float Length field.
        EXPECT_NE(header.find("Line Char (20)"), std::string::npos) << header;
        EXPECT_NE(header.find("Length Float"), std::string::npos) << header;
        TabGrid table(path, true, false, false, false, false, false);
        ASSERT_TRUE(table.loaded);
        ASSERT_EQ(table.features.size(), 1u);
        const POLYGON& feature = *table.features[0];
        EXPECT_EQ(feature.IsClosed(), c.closed);
        EXPECT_EQ(feature.Points.size(),
                  static_cast<std::size_t>(c.vertices + (c.vertices >= 3 ? 1 : 0)));
        EXPECT_EQ(table.GetCell(0, 1), "");
        // A float field holds no empty value: it reads back as 0.
        EXPECT_EQ(table.GetCell(1, 1), "0");
    }
}

}  // namespace

// A 600 x 480 picture of one value (120 x 96 cells of 10 m at zoom 5, 2 m a pixel) with a
// closed square polygon and a profile line across it, their one-pixel lines on odd pixel
// rows and columns of the picture: shrunk to half by taking every other pixel, the picture
// lost whole edges of the polygon and every other pixel of the line.
TEST(OverlaysAtShownSize, LinesStayWholeOnAPictureShownAtHalfSize) {
    // 120 x 96 cells at zoom 5 give a 600 x 480 picture, two metres a pixel.
    GridDataDB grid(nullptr);
    DrawFlatGrid(grid, 120, 96, 5);
    ASSERT_EQ(grid.Image->Picture.Width(), 600);
    // Picture pixel p spans 2 m from the western (or northern) edge: its centre is at 2p + 1.
    const GridRanges& extent = grid.ImageExtent;
    // east(101) is MinEast + 203, the centre of picture column 101; north works the same way down
    // from MaxNorth.
    const auto east = [&](int x) { return extent.MinEast + 2.0 * x + 1; };
    const auto north = [&](int y) { return extent.MaxNorth - 2.0 * y - 1; };
    // Every edge and the line lie on odd rows and columns. These are the pixels that taking every
    // other pixel would drop.
    constexpr int kWest = 101, kEast = 401, kNorth = 81, kSouth = 301, kLineRow = 201;
    constexpr TColor kMagenta = 0xFF00FF;
    POLYGON square;
    square.Colour = kMagenta;
    for (auto [x, y] :
         {std::pair{kWest, kNorth}, {kEast, kNorth}, {kEast, kSouth}, {kWest, kSouth}})
        square.AddPoint(east(x), north(y));
    grid.DrawPolygon(&square);
    VECTOR line;
    // The profile line runs along row 201 from column 21 to column 581.
    line.Set(east(21), north(kLineRow), east(581), north(kLineRow));
    grid.MakeProfile(&line);
    grid.DrawProfile();

    const QImage full = grid.PictureWithOverlays();
    ASSERT_EQ(FromQRgb(full.pixel(kWest, 200)), kMagenta) << "the west edge on an odd column";
    ASSERT_EQ(FromQRgb(full.pixel(250, kNorth)), kMagenta) << "the north edge on an odd row";
    ASSERT_EQ(FromQRgb(full.pixel(300, kLineRow)), clBlack) << "the line on an odd row";
    // The overlays appear only in PictureWithOverlays. The image's picture must still match
    // CleanImage pixel for pixel.
    EXPECT_EQ(grid.Image->Picture.Bitmap.Image(), grid.CleanImage->Picture.Bitmap.Image())
        << "the picture's own pixels stay as drawn";

    TImageView view(nullptr, grid.Image.get());
    // Stretching the image into 300 x 240 bounds shows it at half size. The view's grab gives the
    // pixels as shown on screen.
    grid.Image->Stretch = true;
    grid.Image->SetBounds(0, 0, 300, 240);
    const QImage shown = view.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(300, 240));
    // Within a pixel of where each line falls at half size, at every step along it.
    const auto near = [&](int x, int y, TColor colour) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (QRect(0, 0, 300, 240).contains(x + dx, y + dy) &&
                    FromQRgb(shown.pixel(x + dx, y + dy)) == colour)
                    return true;
        return false;
    };
    // Rows 42 to 148 are checked against the west edge at column 50 and the east edge at column
    // 200. Two pixels are kept back from each corner.
    for (int y = kNorth / 2 + 2; y <= kSouth / 2 - 2; ++y) {
        EXPECT_TRUE(near(kWest / 2, y, kMagenta)) << "west edge, row " << y;
        EXPECT_TRUE(near(kEast / 2, y, kMagenta)) << "east edge, row " << y;
    }
    // Columns 52 to 198 are checked against the north edge at row 40 and the south edge at row
    // 150.
    for (int x = kWest / 2 + 2; x <= kEast / 2 - 2; ++x) {
        EXPECT_TRUE(near(x, kNorth / 2, kMagenta)) << "north edge, column " << x;
        EXPECT_TRUE(near(x, kSouth / 2, kMagenta)) << "south edge, column " << x;
    }
    int lineColumns = 0;
    // Columns 11 to 289 along row 100 must all find black: 289 - 11 + 1 = 279 columns, with none
    // missing.
    for (int x = 21 / 2 + 1; x <= 580 / 2 - 1; ++x)
        lineColumns += near(x, kLineRow / 2, clBlack) ? 1 : 0;
    EXPECT_EQ(lineColumns, 580 / 2 - 1 - (21 / 2 + 1) + 1) << "the profile line unbroken";
}
