// The line plot page through the viewer: its handlers, the sketches drawn over it with the
// middle button, and the charts saved as pictures.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <filesystem>

#include "ViewerFixture.h"
#include "mapinfo_ui/TProjectionChooser.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TRadioGroup.h"
#include "platform/forms/TStatusBar.h"

namespace {

constexpr TColor kMagenta = 0xFF00FF;

// Builds a viewer on a six-row CSV whose Easting column holds r followed by 0 and whose other five
// columns hold the row number r (row 3 is written as "30,3,3,3,3,3"). It then opens the line-plot
// page and picks column 0 as X, so the tests start with Easting on X and the other headers listed
// for Y. The quoted header "Mag (nT)" keeps its space and parentheses, which later show up in
// series titles and saved file names.
std::unique_ptr<TCSVMainForm> LineViewer() {
    std::string text = "Easting,\"Mag (nT)\",Grav,Alt,Depth,Cond\r\n";
    for (int r = 1; r <= 6; ++r) {
        const std::string v = std::to_string(r);
        text += v + "0," + v + "," + v + "," + v + "," + v + "," + v + "\r\n";
    }
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("line1.csv", text), false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetLinePlot);
    viewer->ComboBoxX2->SetItemIndex(0);
    return viewer;
}

bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// Builds a Qt mouse event at a point local to the widget and delivers it with sendEvent, so the
// viewer's handlers have run by the time this returns. The button argument is the button that
// changed; held is the button state after the event, so releases pass no held buttons and moves
// pass NoButton with the middle button held.
void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers keys, QPoint at) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, keys);
    QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

// Selecting Y items 1 and 2 plots two series, the first titled with its column header and the
// chart titled with the file name.
TEST(ViewerLinePlot, ListsPlotAndDeleteClearsThem) {
    auto viewer = LineViewer();
    TChart* chart = viewer->Chart2->Chart();
    viewer->ListBoxY->SetSelected(1, true);
    viewer->ListBoxY->SetSelected(2, true);
    viewer->ButtonGoLineClick(nullptr);
    ASSERT_EQ(chart->SeriesCount(), 2);
    EXPECT_EQ(chart->Series(0)->Title, "Mag (nT)");
    EXPECT_EQ(chart->Title.Caption, "line1.csv");

    // After Delete on the X combo, the bottom axis is titled Series. Delete sent to the
    // second-axis handler with ListBoxY as sender clears that list's selection and every series,
    // and the axis title falls back to Sample.
    std::uint16_t del = 46;
    viewer->ComboBoxX2KeyDown(viewer->ComboBoxX2, del, {});
    EXPECT_EQ(chart->BottomAxis.Title, "Series");
    viewer->ListBoxYSecondAxisKeyDown(viewer->ListBoxY, del, {});
    EXPECT_EQ(viewer->ListBoxY->SelCount(), 0);
    EXPECT_EQ(chart->SeriesCount(), 0);
    EXPECT_EQ(chart->BottomAxis.Title, "Sample");

    // With the CSV data page active, Go leaves the chart empty even though a Y item is selected.
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    viewer->ListBoxY->SetSelected(1, true);
    viewer->ButtonGoLineClick(nullptr);
    EXPECT_EQ(chart->SeriesCount(), 0) << "another page: nothing plots";
}

// Rows carry the labels a, b, a, c in column L. With column 0 as the filter, choosing multi-line
// mode 2 fills the group list with the distinct labels.
TEST(ViewerLinePlot, GroupListAndLegendAndColumns) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("g.csv", "L,V\r\na,1\r\nb,2\r\na,3\r\nc,4\r\n"), false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetLinePlot);
    viewer->ComboBoxFilterLinePlot->SetItemIndex(0);
    viewer->RadioGroupMultiLine->SetItemIndex(2);  // wired: builds the group list
    ASSERT_EQ(viewer->ListBoxIndividual->Items()->CommaText(), "a,b,c");
    EXPECT_TRUE(viewer->ListBoxIndividual->MultiSelect());
    viewer->ListBoxIndividual->SetSelected(0, true);
    viewer->ListBoxY->SetSelected(1, true);
    viewer->ButtonGoLineClick(nullptr);
    TChart* chart = viewer->Chart2->Chart();
    ASSERT_EQ(chart->SeriesCount(), 1);
    // A grouped series is titled with the column name followed by the group in parentheses.
    EXPECT_EQ(chart->Series(0)->Title, "V (a)");
    EXPECT_EQ(chart->Series(0)->Count(), 3) << "rows 1 to 3 belong to a";

    // Legend choice 4 hides the legend and choice 2 shows it at the top.
    viewer->RadioGroupLinePlotLegend->SetItemIndex(4);
    EXPECT_FALSE(chart->Legend.Visible);
    viewer->RadioGroupLinePlotLegend->SetItemIndex(2);
    EXPECT_TRUE(chart->Legend.Visible);
    EXPECT_EQ(chart->Legend.Alignment, laTop);

    // Menu item 5 is passed as the sender, so the handler decides the layout from that item.
    TMenuItem* five = viewer->PopupMenu5->Items()->Items(5);
    viewer->N1Column1Click(five);
    EXPECT_EQ(viewer->ListBoxY->Columns(), 0) << "\"5 Columns\" gives the layout of \"None\"";
}

// Pixel checks rely on the rendered image's coordinates lining up with the widget's. The middle
// drag from (40,60) to (140,60) passes through (90,60), and the Shift polyline from (30,90) to
// (30,140) passes through (30,115).
TEST(ViewerLinePlot, MiddleButtonSketchesShowOnScreenAndInPictures) {
    auto viewer = LineViewer();
    viewer->ListBoxY->SetSelected(1, true);
    viewer->ButtonGoLineClick(nullptr);
    QWidget* widget = viewer->Chart2->Widget();
    TChart* chart = viewer->Chart2->Chart();
    // A plain middle drag: a line; with Ctrl: an ellipse; left and right drags: nothing.
    SendMouse(widget, QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {}, {40, 60});
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::MiddleButton, {}, {}, {140, 60});
    // The popup expectation is queued before the right press so that the menu it opens is answered
    // by the test UI and does not block.
    TestUi().Expect(UiKind::Popup);  // a right click opens the chart menu and draws nothing
    SendMouse(widget, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {}, {110, 150});
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::RightButton, {}, {}, {110, 150});
    // Shift held while moving: a free-hand polyline down the left.
    SendMouse(widget, QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {}, {30, 90});
    SendMouse(widget, QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, Qt::ShiftModifier,
              {30, 140});
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::MiddleButton, {}, Qt::ShiftModifier,
              {30, 140});
    // Middle-button sketching makes this chart the active one and records the line and the
    // polygons in the viewer.
    EXPECT_EQ(viewer->ActiveChart, chart);
    ASSERT_TRUE(viewer->SketchLine.Valid);
    EXPECT_EQ(viewer->SketchPolygons.size(), 2u);

    // The sketches are checked both in a rendered image and in a saved PNG, so they are painted
    // into picture output and not only on screen.
    const QImage image = chart->RenderImage();
    EXPECT_EQ(PixelAt(image, 90, 60), kMagenta) << "the line";
    EXPECT_EQ(PixelAt(image, 30, 115), kMagenta) << "the polyline";
    EXPECT_NE(PixelAt(image, 110, 150), kMagenta) << "a right click draws nothing";

    const std::string path = TestFolder() + "sketch.png";
    ASSERT_TRUE(chart->SaveToImageFile(path));
    QImage saved(QString::fromStdString(path));
    EXPECT_EQ(PixelAt(saved, 90, 60), kMagenta);

    // Shift + Ctrl + a middle click erases every mark.
    SendMouse(widget, QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton,
              Qt::ShiftModifier | Qt::ControlModifier, {200, 100});
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::MiddleButton, {},
              Qt::ShiftModifier | Qt::ControlModifier, {200, 100});
    // After the erase click, the line is invalid, the polygon list is empty and the line's
    // midpoint is no longer magenta.
    EXPECT_FALSE(viewer->SketchLine.Valid);
    EXPECT_TRUE(viewer->SketchPolygons.empty());
    EXPECT_NE(PixelAt(chart->RenderImage(), 90, 60), kMagenta);
}

TEST(ViewerLinePlot, SavedPlotsAreNamedByTheirColumnsInTheChosenFormat) {
    auto viewer = LineViewer();
    const std::string folder = TestFolder();
    viewer->ListBoxY->SetSelected(1, true);
    viewer->ListBoxY->SetSelected(2, true);
    viewer->ButtonGoLineClick(nullptr);
    // The saved name joins the file stem, "_CHART_" and the plotted column headers. The default
    // format writes only a PNG, puts its path in the status bar and keeps the chart's on-screen
    // width.
    viewer->ButtonSaveChartImageClick(nullptr);
    const std::string png = folder + "line1_CHART_EastingMag__nT__Grav.png";
    EXPECT_TRUE(Exists(png));
    EXPECT_FALSE(Exists(folder + "line1_CHART_EastingMag__nT__Grav.bmp"));
    EXPECT_EQ(viewer->StatusBar1->SimpleText(), png);
    QImage picture(QString::fromStdString(png));
    EXPECT_EQ(picture.width(), viewer->Chart2->Width());

    // Image format 0 switches the same save to BMP; format 2 below goes back to PNG.
    viewer->RadioGroupImageFormat->SetItemIndex(0);
    viewer->ButtonSaveChartImageClick(nullptr);
    EXPECT_TRUE(Exists(folder + "line1_CHART_EastingMag__nT__Grav.bmp"));

    // One plot per secondary item from the focused one (item 2 of 5 columns after X) on.
    viewer->RadioGroupImageFormat->SetItemIndex(2);
    viewer->ListBoxY->ClearSelection();
    viewer->ListBoxY->SetSelected(1, true);
    viewer->ListBoxYSecondAxis->SetItemIndex(3);
    // Each saved plot pairs Mag (nT) with one of Alt, Depth and Cond. Afterwards the second-axis
    // list still has exactly one item selected.
    viewer->Button13Click(nullptr);
    for (const char* name : {"Alt", "Depth", "Cond"})
        EXPECT_TRUE(Exists(folder + "line1_CHART_EastingMag__nT__" + name + ".png")) << name;
    EXPECT_EQ(viewer->ListBoxYSecondAxis->SelCount(), 1);

    // A picture that cannot be written is reported.
    std::filesystem::remove(folder + "line1_CHART_EastingMag__nT__Cond.png");
    // A directory with the picture's name makes the write fail. The message box is expected before
    // the save, and the logged caption names the file.
    std::filesystem::create_directory(folder + "line1_CHART_EastingMag__nT__Cond.png");
    TestUi().Expect(UiKind::MessageBox,
                    "Unable to save image!\nCannot save the picture " + folder +
                        "line1_CHART_EastingMag__nT__Cond.png: Cannot write \"" + folder +
                        "line1_CHART_EastingMag__nT__Cond.png\": it is not a regular file");
    viewer->ButtonSaveChartImageClick(nullptr);
    EXPECT_EQ(TestUi().Log().back().caption,
              "File Error - Filename: " + folder + "line1_CHART_EastingMag__nT__Cond.png");
}

// Column 0 is used as X, column 1 as Y and column 2 for colouring. Double-clicking the plot label
// exports the picture through a save dialog and a projection chooser. The open dialog is refused
// and a plain message is allowed, so neither one is required.
TEST(ViewerChartExport, XYChartWithRasterTableAndColourBar) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("soil.csv", "E,N,\"Cu ppm\"\r\n500,200,1\r\n1500,700,5\r\n"),
                     false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetXYPlot);
    viewer->ComboBoxX->SetItemIndex(0);
    viewer->ComboBoxY->SetItemIndex(1);
    viewer->ComboBoxColourBy->SetItemIndex(2);
    viewer->ButtonGoClick(nullptr);
    const std::string folder = TestFolder();
    TestUi().Allow(UiKind::OpenFile, "", UiAnswer::Refuse());
    TestUi().Allow(UiKind::Message);
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(folder + "plot.png"));
    TestUi().Expect(UiKind::Modal, "", UiAnswer::Form([](TForm& form) {
                        auto& chooser = dynamic_cast<TProjectionChooser&>(form);
                        chooser.CoordSys = "CoordSys NonEarth Units \"m\"";
                        form.SetModalResult(mrOk);
                    }));
    viewer->LabelXYPlotLabelDblClick(nullptr);
    // With a coordinate system chosen, a raster table is written beside the picture. It refers to
    // the picture by its bare file name and carries the chosen CoordSys line. The colour bar gets
    // its own picture and table, named from the file stem and the colour column.
    EXPECT_TRUE(Exists(folder + "plot.png"));
    const std::string tab = ReadTestFile(folder + "plot.tab");
    EXPECT_NE(tab.find("  File \"plot.png\"\r\n"), std::string::npos) << tab;
    EXPECT_NE(tab.find("\r\nCoordSys NonEarth Units \"m\"\r\n"), std::string::npos) << tab;
    EXPECT_TRUE(Exists(folder + "soil_CBar_Cu_ppm.png"));
    EXPECT_EQ(ReadTestFile(folder + "soil_CBar_Cu_ppm.tab").substr(0, 8), "!table\r\n");

    // Chooser cancelled: the picture and the colour bar, no raster table.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(folder + "again.png"));
    // A modal expectation without an answer stands for the cancelled chooser.
    TestUi().Expect(UiKind::Modal);
    viewer->LabelXYPlotLabelDblClick(nullptr);
    EXPECT_TRUE(Exists(folder + "again.png"));
    EXPECT_FALSE(Exists(folder + "again.tab"));

    // A log axis: no raster table, and the user is told.
    viewer->Chart1->Chart()->LeftAxis.Logarithmic = true;
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(folder + "log.png"));
    TestUi().Expect(UiKind::Modal, "",
                    UiAnswer::Form([](TForm& form) { form.SetModalResult(mrOk); }));
    TestUi().Expect(UiKind::MessageBox, "logarithmic axis");
    viewer->LabelXYPlotLabelDblClick(nullptr);
    EXPECT_TRUE(Exists(folder + "log.png"));
    EXPECT_FALSE(Exists(folder + "log.tab"));
}
