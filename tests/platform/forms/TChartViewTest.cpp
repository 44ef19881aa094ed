#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

#include "FormsTestSupport.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "platform/chart/TChart.h"
#include "platform/forms/ChartClipboard.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TMenu.h"
#include "platform/graphics/QtColor.h"

namespace {

// A 400 x 250 chart view on a parent, one point series over x 10..20 and y 100..300, and a
// log of every chart event in order.
class ChartViewTest : public testing::Test {
  protected:
    ChartViewTest() {
        view = new TChartView(&parent);
        view->SetParent(&parent);
        chart = view->Chart();
        chart->Legend.Visible = false;
        series = chart->AddNewSeries<TPointSeries>();
        series->AddXY(10, 100);
        series->AddXY(20, 300);
        series->AddXY(15, 200);
        chart->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x,
                                    int y) {
            EXPECT_EQ(sender, chart);
            log.push_back("down " + Button(button));
            lastShift = shift;
            lastPoint = TPoint{x, y};
        };
        chart->OnMouseMove = [this](TObject*, TShiftState shift, int x, int y) {
            ++moves;
            lastShift = shift;
            lastPoint = TPoint{x, y};
        };
        chart->OnMouseUp = [this](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
            log.push_back("up " + Button(button));
            lastShift = shift;
            lastPoint = TPoint{x, y};
        };
        series->OnClick = [this](TChartSeries*, int index, TMouseButton, TShiftState, int, int) {
            log.push_back("point " + std::to_string(index));
        };
        chart->OnClickSeries = [this](TChart*, TChartSeries*, int, TMouseButton, TShiftState, int,
                                      int) { log.push_back("series"); };
        chart->OnClickTitle = [this](TObject*, TMouseButton, TShiftState, int, int) {
            log.push_back("title");
        };
        chart->OnClickAxis = [this](TChart*, TChartAxis* axis, TMouseButton, TShiftState, int,
                                    int) {
            log.push_back(axis == &chart->LeftAxis ? "left axis" : "other axis");
        };
        chart->OnClick = [this](TObject*) { log.push_back("click"); };
        chart->OnDblClick = [this](TObject*) { log.push_back("double"); };
        chart->OnZoom = [this](TObject*) { log.push_back("zoom"); };
        chart->OnUndoZoom = [this](TObject*) { log.push_back("undo zoom"); };
        chart->OnScroll = [this](TObject*) { log.push_back("scroll"); };
    }

    static std::string Button(TMouseButton button) {
        return button == mbLeft ? "left" : button == mbRight ? "right" : "middle";
    }
    QWidget* W() const { return view->Widget(); }
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        SendMouse(W(), QEvent::MouseButtonPress, x, y, button, button, modifiers);
    }
    void Move(int x, int y, Qt::MouseButtons buttons = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        SendMouse(W(), QEvent::MouseMove, x, y, Qt::NoButton, buttons, modifiers);
    }
    void Release(int x, int y, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        SendMouse(W(), QEvent::MouseButtonRelease, x, y, button, Qt::NoButton, modifiers);
    }
    void ClickAt(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        Press(x, y, button);
        Release(x, y, button);
    }

    TestBox parent{nullptr};
    TChartView* view;
    TChart* chart;
    TPointSeries* series;
    EventLog log;
    TShiftState lastShift;
    TPoint lastPoint;
    int moves = 0;
};

}  // namespace

TEST_F(ChartViewTest, TheChartTakesTheViewsSize) {
    EXPECT_EQ(chart->Width, view->Width());
    view->SetBounds(0, 0, 321, 123);
    EXPECT_EQ(chart->Width, 321);
    EXPECT_EQ(chart->Height, 123);
}

TEST_F(ChartViewTest, TheControlsTagIsTheCharts) {
    view->SetTag(7);
    EXPECT_EQ(chart->Tag, 7);
    chart->Tag = -3;
    EXPECT_EQ(view->Tag(), -3);

    // Another chart shown: its Tag, not the one the view saw before.
    TChart other;
    other.Tag = 11;
    view->SetChart(&other);
    EXPECT_EQ(view->Tag(), 11);
}

TEST_F(ChartViewTest, PointIsClickedBeforeTheChart) {
    const int x = chart->BottomAxis.CalcXPosValue(15);
    const int y = chart->LeftAxis.CalcYPosValue(200);
    ClickAt(x, y);
    EXPECT_EQ(log, (EventLog{"down left", "up left", "point 2", "series", "click"}));

    // A small wobble is still a click (here away from the points).
    const int emptyX = chart->BottomAxis.CalcXPosValue(12);
    const int emptyY = chart->LeftAxis.CalcYPosValue(280);
    log.clear();
    Press(emptyX, emptyY);
    Move(emptyX + 3, emptyY - 4);
    Release(emptyX + 3, emptyY - 4);
    EXPECT_EQ(log, (EventLog{"down left", "up left", "click"}));
}

TEST_F(ChartViewTest, TitleAndAxisClicks) {
    chart->Title.Caption = "Title";
    const TChartLayout layout = chart->Layout();
    struct Case {
        const char* name;
        TRect area;
        const char* expected;
    };
    const Case cases[] = {
        {"title", layout.TitleRect, "title"},
        {"left axis", layout.Axis(TAxisPosition::Left).Area, "left axis"},
        {"bottom axis", layout.Axis(TAxisPosition::Bottom).Area, "other axis"},
    };
    for (const Case& c : cases) {
        log.clear();
        ClickAt((c.area.Left + c.area.Right) / 2, (c.area.Top + c.area.Bottom) / 2);
        EXPECT_EQ(log, (EventLog{"down left", "up left", c.expected, "click"})) << c.name;
    }
}

TEST_F(ChartViewTest, DownMoveUpCarryButtonsAndModifiers) {
    Press(30, 40, Qt::MiddleButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(lastShift, TShiftState(ssShift | ssCtrl | ssMiddle));
    EXPECT_EQ(lastPoint, (TPoint{30, 40}));
    Move(35, 60, Qt::MiddleButton, Qt::AltModifier);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(lastShift, TShiftState(ssAlt | ssMiddle));
    EXPECT_EQ(lastPoint, (TPoint{35, 60}));
    Release(35, 60, Qt::MiddleButton, Qt::ShiftModifier);
    EXPECT_EQ(lastShift, TShiftState(ssShift));
    // A middle drag is no click, no zoom and no pan.
    EXPECT_EQ(log, (EventLog{"down middle", "up middle"}));
    EXPECT_TRUE(chart->BottomAxis.Automatic());
}

TEST_F(ChartViewTest, DoubleClickNeverZooms) {
    ClickAt(100, 100);
    SendMouse(W(), QEvent::MouseButtonDblClick, 100, 100, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(lastShift.Contains(ssDouble));
    Move(200, 200);
    EXPECT_EQ(view->RubberBand(), TRect{});
    Release(200, 200);
    EXPECT_EQ(log, (EventLog{"down left", "up left", "click", "double", "down left", "up left"}));
    EXPECT_TRUE(chart->BottomAxis.Automatic());
    EXPECT_TRUE(chart->LeftAxis.Automatic());
}

TEST_F(ChartViewTest, DragDownRightZoomsAnyOtherWayUndoes) {
    const int x0 = chart->BottomAxis.CalcXPosValue(12);
    const int x1 = chart->BottomAxis.CalcXPosValue(16);
    const int y0 = chart->LeftAxis.CalcYPosValue(250);
    const int y1 = chart->LeftAxis.CalcYPosValue(150);
    Press(x0, y0);
    Move((x0 + x1) / 2, (y0 + y1) / 2);
    EXPECT_EQ(view->RubberBand(), (TRect{x0, y0, (x0 + x1) / 2, (y0 + y1) / 2}));
    // The band is on screen, dotted over the white background.
    const QImage shown = W()->grab().toImage();
    bool band = false;
    for (int x = x0; x < (x0 + x1) / 2; ++x)
        band |= FromQRgb(shown.pixel(x, y0)) == clBlack;
    EXPECT_TRUE(band);
    Move(x1, y1);
    Release(x1, y1);
    EXPECT_EQ(view->RubberBand(), TRect{});
    EXPECT_EQ(log, (EventLog{"down left", "up left", "zoom"}));
    EXPECT_NEAR(chart->BottomAxis.Minimum(), 12, 0.1);
    EXPECT_NEAR(chart->BottomAxis.Maximum(), 16, 0.1);
    EXPECT_NEAR(chart->LeftAxis.Minimum(), 150, 2);
    EXPECT_NEAR(chart->LeftAxis.Maximum(), 250, 2);

    // Up and left, or down and left: the zoom is undone.
    for (const TPoint end : {TPoint{x0 - 30, y0 - 30}, TPoint{x0 - 30, y0 + 30}}) {
        chart->BottomAxis.SetMinMax(12, 16);
        log.clear();
        Press(x0, y0);
        Move(end.x, end.y);
        Release(end.x, end.y);
        EXPECT_EQ(log, (EventLog{"down left", "up left", "undo zoom"}));
        EXPECT_TRUE(chart->BottomAxis.Automatic());
    }

    // Without AllowZoom a drag shows no band and is not a click either.
    chart->AllowZoom = false;
    log.clear();
    Press(x0, y0);
    Move(x1, y1);
    EXPECT_EQ(view->RubberBand(), TRect{});
    Release(x1, y1);
    EXPECT_EQ(log, (EventLog{"down left", "up left"}));
    EXPECT_TRUE(chart->BottomAxis.Automatic());
}

TEST_F(ChartViewTest, RightDragPansOnlyWhereAllowed) {
    chart->AllowPanning = pmHorizontal;
    const double minimum = chart->BottomAxis.Minimum();
    const double perPixel = 10.0 / chart->ChartRect().Width();
    Press(200, 100, Qt::RightButton);
    Move(202, 101, Qt::RightButton);  // within the threshold: nothing yet
    Move(210, 110, Qt::RightButton);
    Move(230, 130, Qt::RightButton);
    Move(230, 150, Qt::RightButton);  // straight down: nothing to pan across
    Release(230, 150, Qt::RightButton);
    EXPECT_EQ(log, (EventLog{"down right", "scroll", "scroll", "up right"}));
    EXPECT_NEAR(chart->BottomAxis.Minimum(), minimum - 30 * perPixel, 1e-9);
    EXPECT_TRUE(chart->LeftAxis.Automatic());

    chart->AllowPanning = pmNone;
    log.clear();
    Press(200, 100, Qt::RightButton);
    Move(260, 160, Qt::RightButton);
    Release(260, 160, Qt::RightButton);
    EXPECT_EQ(log, (EventLog{"down right", "up right"}));
}

TEST_F(ChartViewTest, RightClickRunsMouseDownThenOpensThePopup) {
    auto* menu = new TPopupMenu(&parent);
    menu->OnPopup = [this](TObject*) { log.push_back("menu"); };
    view->SetPopupMenu(menu);
    view->OnContextPopup = [this](TObject*, TPoint at, bool&) {
        log.push_back("context " + std::to_string(at.x) + "," + std::to_string(at.y));
    };
    TestUi().Expect(UiKind::Popup);
    ClickAt(50, 60, Qt::RightButton);
    EXPECT_EQ(log, (EventLog{"down right", "up right", "click", "context 50,60", "menu"}));

    // The window system's own request at the press opens nothing: the release decides.
    log.clear();
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(50, 60),
                              W()->mapToGlobal(QPoint(50, 60)));
    QCoreApplication::sendEvent(W(), &request);
    EXPECT_TRUE(log.empty());
}

TEST_F(ChartViewTest, LegendCheckBoxSwitchesTheSeries) {
    chart->Legend.Visible = true;
    chart->Legend.CheckBoxes = true;
    series->Title = "Points";
    const TRect box = chart->Layout().LegendEntries.at(0).CheckBox;
    ClickAt((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    EXPECT_FALSE(series->Active);
    EXPECT_EQ(log, (EventLog{"down left", "up left"}));
    ClickAt((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    EXPECT_TRUE(series->Active);
}

TEST_F(ChartViewTest, AfterDrawShowsOnScreenAndInTheSavedImage) {
    int draws = 0;
    chart->OnAfterDraw = [&](TChart*, TCanvas& canvas) {
        ++draws;
        canvas.Brush.Color = clFuchsia;
        canvas.FillRect(TRect{5, 5, 25, 15});
    };
    view->SetBounds(0, 0, 300, 200);
    const QImage shown = W()->grab().toImage();
    EXPECT_GE(draws, 1);
    EXPECT_EQ(FromQRgb(shown.pixel(10, 10)), clFuchsia);

    const std::string path = TestFolder() + "chart.png";
    ASSERT_TRUE(chart->SaveToImageFile(path).ok());
    const QImage saved(QString::fromStdString(path));
    EXPECT_EQ(saved.size(), QSize(300, 200));
    EXPECT_EQ(FromQRgb(saved.pixel(10, 10)), clFuchsia);
}

TEST_F(ChartViewTest, CopyPutsPngAndSvgOnTheClipboard) {
    view->SetBounds(0, 0, 300, 200);
    CopyChartToClipboard(*view->Chart());
    QImage png;
    ASSERT_TRUE(png.loadFromData(QByteArray::fromStdString(TestUi().ClipboardPng()), "PNG"));
    EXPECT_EQ(png.size(), QSize(300, 200));
    EXPECT_NE(TestUi().ClipboardSvg().find("<svg"), std::string::npos);
}

TEST_F(ChartViewTest, AViewWhoseChartWasDeletedStaysSafe) {
    auto outside = std::make_unique<TChart>();
    int downs = 0;
    outside->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    view->SetChart(outside.get());
    EXPECT_EQ(outside->Width, view->Width());
    ClickAt(10, 10);
    EXPECT_EQ(downs, 1);
    outside.reset();
    EXPECT_EQ(view->Chart(), nullptr);
    ClickAt(10, 10);
    Press(10, 10);
    Move(100, 100);
    Release(100, 100);
    view->SetBounds(0, 0, 200, 100);
    const QImage shown = W()->grab().toImage();
    EXPECT_EQ(shown.width(), 200);

    // A view deleted before its chart leaves the chart without a dangling repaint hook.
    auto kept = std::make_unique<TChart>();
    auto* other = new TChartView(&parent, kept.get());
    delete other;
    kept->AddNewSeries<TPointSeries>()->AddXY(1, 1);
}
