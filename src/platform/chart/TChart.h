#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/chart/TChartAxis.h"
#include "platform/chart/TChartLayout.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/LifeToken.h"
#include "platform/core/MouseInput.h"
#include "platform/core/Status.h"
#include "platform/core/TObject.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TFont.h"

class QPainter;
class TCanvas;

// A title or foot text; several lines are separated by '\n'.
struct TChartTitle {
    std::string Caption;
    bool Visible = true;
    TFont Font;
};

enum TLegendAlignment { laLeft, laRight, laTop, laBottom };

struct TChartLegend {
    bool Visible = true;
    TLegendAlignment Alignment = laRight;
    TFont Font;
    // Each entry shows a check box in front of its swatch; a left click on the box switches
    // the series on or off.
    bool CheckBoxes = false;
};

enum TPanningMode { pmNone, pmHorizontal, pmVertical, pmBoth };

// A chart without its window: titles, legend, four axes and a list of series it owns,
// with the layout (plot rectangle, value and pixel mapping) available at any time and a
// renderer to any painter. A widget view in the forms layer shows it and turns mouse
// input into the events below; the same drawing serves pictures and the clipboard.
class TChart : public TObject {
  public:
    using NotifyEvent = std::function<void(TObject* sender)>;
    using MouseButtonEvent =
        std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
    using MouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
    using ClickSeriesEvent =
        std::function<void(TChart* sender, TChartSeries* series, int valueIndex,
                           TMouseButton button, TShiftState shift, int x, int y)>;
    using ClickAxisEvent = std::function<void(TChart* sender, TChartAxis* axis, TMouseButton button,
                                              TShiftState shift, int x, int y)>;
    using AfterDrawEvent = std::function<void(TChart* sender, TCanvas& canvas)>;

    static constexpr int kDefaultWidth = 400;
    static constexpr int kDefaultHeight = 250;
    // A printed chart keeps a sixth or so of the page's width and a tenth of its height free
    // at each side unless told otherwise.
    static constexpr TRect kDefaultPrintMargins{15, 10, 15, 10};

    TChart();
    ~TChart() override;
    TChart(const TChart&) = delete;
    TChart& operator=(const TChart&) = delete;

    // The view size, in pixels.
    int Width = kDefaultWidth;
    int Height = kDefaultHeight;
    TChartTitle Title;
    TChartTitle Foot;
    TChartLegend Legend;
    TChartAxis LeftAxis;
    TChartAxis RightAxis;
    TChartAxis TopAxis;
    TChartAxis BottomAxis;
    TColor Color = clWhite;
    // Accepted for callers that switch it off; charts are always flat.
    bool View3D = false;
    bool FrameVisible = true;
    bool WallsVisible = true;
    bool AxisVisible = true;
    int BorderWidth = 0;
    std::intptr_t Tag = 0;
    // Free text kept with the chart (the chart helpers keep the plain title here).
    std::string HelpKeyword;
    bool AllowZoom = true;
    TPanningMode AllowPanning = pmBoth;
    // Printed margins in percent of the page: Left, Top, Right and Bottom each hold a
    // percentage (this is no pixel rectangle).
    TRect PrintMargins{kDefaultPrintMargins};

    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    ClickSeriesEvent OnClickSeries;
    ClickAxisEvent OnClickAxis;
    MouseButtonEvent OnClickTitle;
    MouseButtonEvent OnMouseDown;
    MouseMoveEvent OnMouseMove;
    MouseButtonEvent OnMouseUp;
    NotifyEvent OnZoom;
    NotifyEvent OnUndoZoom;
    NotifyEvent OnScroll;
    // Runs after every drawing, on screen and into pictures, in chart pixels.
    AfterDrawEvent OnAfterDraw;
    // Called once when the chart becomes out of date after being drawn; the view schedules
    // one repaint.
    std::function<void()> OnInvalidate;

    TChartAxis& Axis(TAxisPosition position);
    const TChartAxis& Axis(TAxisPosition position) const;

    int SeriesCount() const { return static_cast<int>(m_series.size()); }
    TChartSeries* Series(int index) const {
        return m_series[static_cast<std::size_t>(index)].get();
    }
    int SeriesIndex(const TChartSeries* series) const;
    // The chart owns the series; drawing order is list order.
    TChartSeries* AddSeries(std::unique_ptr<TChartSeries> series);
    template <class Kind>
    Kind* AddNewSeries() {
        return static_cast<Kind*>(AddSeries(std::make_unique<Kind>()));
    }
    // Takes the series out of the chart and hands it over (null when not in the chart).
    std::unique_ptr<TChartSeries> RemoveSeries(TChartSeries* series);
    // Takes it out and destroys it.
    void DeleteSeries(TChartSeries* series);
    void RemoveAllSeries();

    // Settings without series: titles, axes, legend, colours.
    void Assign(const TChart& other);

    TChartLayout Layout() const { return Layout(Width, Height); }
    TChartLayout Layout(int width, int height) const;
    TRect ChartRect() const { return Layout().PlotRect; }

    // The chart is out of date; the view repaints once.
    void Invalidate();
    void Repaint() { Invalidate(); }
    void Refresh() { Invalidate(); }
    // The view calls this after painting, so that the next change invalidates again.
    void Painted() { m_dirty = false; }

    void Draw(QPainter& painter, int width, int height) const;
    QImage RenderImage() const { return RenderImage(Width, Height); }
    QImage RenderImage(int width, int height) const;
    // The chart drawn at the rectangle's size, saved as BMP, PNG or JPEG by extension.
    Status SaveToBitmapFile(const std::string& path, const TRect& rect) const;
    // `origin` says whose name `path` is (see NameOrigin).
    Status SaveToImageFile(const std::string& path, NameOrigin origin = NameOrigin::User) const;

    // Hit tests in chart pixels at the current size.
    bool TitleAt(int x, int y) const;
    TChartAxis* AxisAt(int x, int y);
    // The index of the series whose legend check box is under the pixel, or -1 (always -1
    // without Legend.CheckBoxes).
    int LegendCheckBoxAt(int x, int y) const;

    // A click at a chart pixel, as the view reports it. A left click on a legend check box
    // switches that series on or off and is used up by it. Otherwise the point under it
    // first (its series' OnClick, then OnClickSeries), then the title or axis under it,
    // then OnClick.
    void Click(TMouseButton button, TShiftState shift, int x, int y);

    // Where the chart goes on a page of the given size when printed: the page less the
    // print margins, and inside that the largest rectangle of the chart's own proportions,
    // centred. Empty when the margins leave no room.
    TRect PrintRect(int pageWidth, int pageHeight) const;
    // The chart drawn at its own size, scaled uniformly into PrintRect of the painter's
    // page.
    void Print(QPainter& painter, int pageWidth, int pageHeight) const;

    // The left, right and bottom axes take the values under a pixel rectangle (manual from
    // then on). The top axis, against which no series is drawn, keeps its range, so a zoom
    // never changes which axes show.
    void ZoomRect(const TRect& rect);
    // The left, right and bottom axes automatic again.
    void UndoZoom();
    // Moves the visible range of the left, right and bottom axes by pixels, as far as
    // AllowPanning lets it.
    void Scroll(int dx, int dy);

    // Expires when the chart is deleted; a view showing it checks this before each use.
    std::weak_ptr<const bool> Alive() const { return m_life.Watch(); }

  private:
    friend class TChartSeries;
    void AssignDefaultColour(TChartSeries& series) const;
    // The layout with room for this many lines of labels on the top and bottom axes.
    TChartLayout Layout(int width, int height, int topRows, int bottomRows) const;

    std::vector<std::unique_ptr<TChartSeries>> m_series;
    bool m_dirty = false;
    LifeToken m_life;
};
