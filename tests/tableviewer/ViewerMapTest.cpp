// The MAP page: the picture and its marker, redrawing on resize only on that page, fitting
// the picture, wheel zoom about the mouse, font sizes by wheel and keys, the status bar.

#include <QApplication>

#include "ViewerFixture.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStatusBar.h"

namespace {

// A shown viewer with the real two-region MapInfo file loaded, on the MAP page.
std::unique_ptr<RecordingViewer> MapViewer() {
    auto viewer = MakeViewer();
    viewer->SetBounds(0, 0, 900, 700);
    viewer->Show();
    viewer->LoadFile(RealDataPath("mitab/small.mif"), false);
    return viewer;
}

// Colours other than white on the picture: something was drawn.
int DrawnPixels(TImage* image) {
    TCanvas* canvas = image->Canvas();
    int drawn = 0;
    for (int y = 0; y < image->Picture.Height(); y += 2) {
        for (int x = 0; x < image->Picture.Width(); x += 2) {
            if (canvas->Pixel(x, y) != clWhite)
                ++drawn;
        }
    }
    return drawn;
}

int FontSize(TStringGridView* view) {
    return view->Grid()->Font().Size();
}

void SetFontSize(TStringGridView* view, int size) {
    TFont font = view->Grid()->Font();
    font.SetSize(size);
    view->Grid()->SetFont(font);
}

}  // namespace

TEST(ViewerMap, MapInfoTableIsDrawnWithItsMarker) {
    auto viewer = MapViewer();
    ASSERT_EQ(viewer->PageControl1->ActivePage(), viewer->TabSheetMap);
    ASSERT_NE(viewer->MapImage, nullptr);
    EXPECT_TRUE(viewer->MapImage->Visible);
    EXPECT_EQ(viewer->MapImage->Picture.Width(), viewer->PanelMap->ClientWidth());
    EXPECT_EQ(viewer->MapImage->Picture.Height(), viewer->PanelMap->ClientHeight());
    EXPECT_GT(DrawnPixels(viewer->MapImage), 0);
    // The table points at the marker without owning it; nothing moves it yet.
    EXPECT_EQ(viewer->Table->positionMarker, viewer->MapMarker);
    TImage* marker = viewer->MapMarker;
    EXPECT_FALSE(marker->Visible);
    EXPECT_EQ(marker->Left, -100);
    EXPECT_EQ(marker->Width, 21);
    EXPECT_EQ(marker->Tag, -1);
    TCanvas* canvas = marker->Canvas();
    EXPECT_EQ(canvas->Pixel(0, 0), clWhite);
    EXPECT_EQ(canvas->Pixel(10, 10), clFuchsia);
    EXPECT_EQ(canvas->Pixel(3, 10), clFuchsia);
    // The pale halo of the thick pen shows beside the thin cross.
    EXPECT_EQ(canvas->Pixel(3, 11), static_cast<TColor>(0xF2F2F2));
    EXPECT_EQ(canvas->Pixel(3, 3), clWhite);
}

TEST(ViewerMap, TableOfTheCommandLineIsDrawnOnceTheWindowShows) {
    // As the program starts: the file loads while the window is not yet on screen.
    TComponent owner(nullptr);
    auto* viewer = MakeForm<TCSVMainForm>(&owner, RealDataPath("mitab/small.mif"));
    viewer->SetWindowState(wsNormal);
    viewer->SetBounds(0, 0, 900, 700);
    viewer->Show();
    QApplication::processEvents();
    ASSERT_EQ(viewer->PageControl1->ActivePage(), viewer->TabSheetMap);
    EXPECT_TRUE(viewer->MapImage->Visible);
    EXPECT_EQ(viewer->MapImage->Picture.Width(), viewer->PanelMap->ClientWidth());
    EXPECT_GT(DrawnPixels(viewer->MapImage), 0);
}

TEST(ViewerMap, ResizeRedrawsOnlyOnTheMapPage) {
    auto viewer = MapViewer();
    const int drawnWidth = viewer->MapImage->Picture.Width();
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    viewer->SetBounds(0, 0, 700, 600);
    viewer->FormResize(viewer.get());
    ASSERT_NE(viewer->PanelMap->ClientWidth(), drawnWidth);
    EXPECT_EQ(viewer->MapImage->Picture.Width(), drawnWidth);
    // Showing the page afterwards draws the picture at the panel's new size.
    viewer->PageControl1->SetActivePage(viewer->TabSheetMap);
    viewer->PageControl1Change(viewer->PageControl1);
    EXPECT_TRUE(viewer->MapImage->Visible);
    EXPECT_EQ(viewer->MapImage->Picture.Width(), viewer->PanelMap->ClientWidth());
    EXPECT_GT(DrawnPixels(viewer->MapImage), 0);
    EXPECT_EQ(viewer->Table->positionMarker, viewer->MapMarker);
    EXPECT_EQ(viewer->Table->lastImage, viewer->MapImage);
}

TEST(ViewerMap, RedrawMapDrawsWithTheLabelOptionAndStopsRedrawOnResize) {
    auto viewer = MapViewer();
    viewer->LabelMap1->SetChecked(false);
    viewer->redrawMap1Click(viewer->redrawMap1);
    EXPECT_FALSE(viewer->Table->labelMenuOn);
    EXPECT_FALSE(viewer->RedrawMapOnResize);
    EXPECT_TRUE(viewer->MapImage->Visible);
    EXPECT_GT(DrawnPixels(viewer->MapImage), 0);
    // The next resize finds nothing to redraw and turns redrawing on again.
    TImage* drawn = viewer->MapImage;
    viewer->FormResize(viewer.get());
    EXPECT_EQ(viewer->MapImage, drawn);
    EXPECT_TRUE(viewer->RedrawMapOnResize);
}

TEST(ViewerMap, DoubleClickFitsThePictureKeepingItsShape) {
    struct Case {
        int pictureWidth, pictureHeight, panelWidth, panelHeight, width, height;
    };
    const Case cases[] = {
        {400, 200, 1000, 800, 1000, 500},  // wide picture: full width
        {200, 400, 1000, 800, 400, 800},   // tall picture: full height
        {500, 400, 1000, 800, 1000, 800},  // same shape: the whole panel
        {300, 100, 200, 50, 150, 50},      // larger than the panel: shrinks
    };
    auto viewer = MakeViewer();
    viewer->PanelMap->SetAlign(alNone);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pictureWidth) + "x" + std::to_string(c.pictureHeight));
        viewer->PanelMap->SetBounds(0, 0, c.panelWidth, c.panelHeight);
        viewer->MapImage->Picture.Bitmap.SetSize(c.pictureWidth, c.pictureHeight);
        viewer->MapImage->SetBounds(30, 40, c.pictureWidth, c.pictureHeight);
        viewer->ImageMapDblClick(viewer->MapImage);
        EXPECT_TRUE(viewer->MapImage->Stretch);
        EXPECT_EQ(viewer->MapImage->BoundsRect(), (TRect{0, 0, c.width, c.height}));
    }
}

TEST(ViewerMap, WheelZoomsTheMapAboutTheMouse) {
    auto viewer = MapViewer();
    TImageView* view = viewer->MapImageView;
    const int left = view->Left();
    const int top = view->Top();
    const int width = view->Width();
    const int height = view->Height();
    viewer->MapDragger.MouseMove(viewer->MapImage, TShiftState(), 100, 50);
    bool handled = false;
    viewer->FormMouseWheel(viewer.get(), TShiftState(), 120, TPoint{0, 0}, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(view->Width(), static_cast<int>(width * 1.2f));
    EXPECT_EQ(view->Height(), static_cast<int>(height * 1.2f));
    // The point under the mouse stays where it was.
    EXPECT_EQ(view->Left() + viewer->MapDragger.LastX, left + 100);
    EXPECT_EQ(view->Top() + viewer->MapDragger.LastY, top + 50);
    const int zoomedWidth = view->Width();
    viewer->FormMouseWheel(viewer.get(), TShiftState(), -120, TPoint{0, 0}, handled);
    EXPECT_EQ(view->Width(), static_cast<int>(zoomedWidth * 0.8f));
    EXPECT_EQ(view->Left() + viewer->MapDragger.LastX, left + 100);
}

TEST(ViewerMap, CtrlWheelStepsFontSizesWithinBounds) {
    struct Case {
        const char* what;
        int start;
        int delta;
        int expected;
    };
    const Case cases[] = {
        {"up", 10, 120, 11},
        {"down", 10, -120, 9},
        {"largest up", 49, 120, 49},
        {"smallest down", 6, -120, 6},
        {"up to the largest", 48, 120, 49},
    };
    auto viewer = MakeViewer();
    viewer->LoadFile(WriteTestFile("fonts.csv", "a,b\r\n1,2\r\n"), false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetStats);
    viewer->PageControl1Change(viewer->PageControl1);
    const TShiftState ctrl{ssCtrl};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool handled = false;
        viewer->PageControl1->SetActivePage(viewer->TabSheetStats);
        SetFontSize(viewer->StringGridStats, c.start);
        viewer->FormMouseWheel(viewer.get(), ctrl, c.delta, TPoint{0, 0}, handled);
        EXPECT_EQ(FontSize(viewer->StringGridStats), c.expected);
        // The grid's own wheel handler keeps the same bounds and says when it acted.
        SetFontSize(viewer->StringGridStats, c.start);
        EXPECT_EQ(viewer->StepFontSize(viewer->StringGridStats, c.delta > 0),
                  c.start != c.expected);
        EXPECT_EQ(FontSize(viewer->StringGridStats), c.expected);

        viewer->PageControl1->SetActivePage(viewer->TabSheetText);
        TFont font = viewer->Memo->Font();
        font.SetSize(c.start);
        viewer->Memo->SetFont(font);
        viewer->FormMouseWheel(viewer.get(), ctrl, c.delta, TPoint{0, 0}, handled);
        EXPECT_EQ(viewer->Memo->Font().Size(), c.expected);
    }
    // Without Ctrl the grid's font stays and the wheel scrolls.
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    SetFontSize(viewer->StringGrid, 10);
    bool handled = false;
    viewer->FormMouseWheel(viewer.get(), TShiftState(), 120, TPoint{0, 0}, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(FontSize(viewer->StringGrid), 10);
}

TEST(ViewerMap, CtrlKeypadZeroResetsTheActiveGridOrTheMemo) {
    auto viewer = MakeViewer();
    viewer->LoadFile(WriteTestFile("reset.csv", "a,b\r\n1,2\r\n"), false);
    for (const std::uint16_t resetKey : {std::uint16_t{VK_NUMPAD0}, std::uint16_t{VK_INSERT}}) {
        SCOPED_TRACE(resetKey);
        viewer->PageControl1->SetActivePage(viewer->TabSheetStats);
        SetFontSize(viewer->StringGridStats, 20);
        std::uint16_t key = resetKey;
        viewer->FormKeyDown(viewer.get(), key, TShiftState{ssCtrl});
        EXPECT_EQ(FontSize(viewer->StringGridStats), 10);

        // The MAP page has no grid: the memo takes the size.
        viewer->PageControl1->SetActivePage(viewer->TabSheetMap);
        TFont font = viewer->Memo->Font();
        font.SetSize(20);
        viewer->Memo->SetFont(font);
        viewer->FormKeyDown(viewer.get(), key, TShiftState{ssCtrl});
        EXPECT_EQ(viewer->Memo->Font().Size(), 10);
    }
    // Without Ctrl the key is the grid's.
    viewer->PageControl1->SetActivePage(viewer->TabSheetStats);
    SetFontSize(viewer->StringGridStats, 20);
    std::uint16_t key = VK_NUMPAD0;
    viewer->FormKeyDown(viewer.get(), key, TShiftState());
    EXPECT_EQ(FontSize(viewer->StringGridStats), 20);
}

TEST(ViewerMap, StatusBarListsTheMapControlsAndCopiesItsText) {
    auto viewer = MakeViewer();
    viewer->StatusBarClick(viewer->StatusBar1);
    const std::string text = viewer->StatusBar1->SimpleText();
    EXPECT_EQ(text, "PanelMap ControlCount: 2 They are...MapImage, MapMarker, ");
    viewer->StatusBarDblClick(viewer->StatusBar1);
    EXPECT_EQ(TestUi().ClipboardText(), text);
}
