#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/MouseInput.h"
#include "platform/core/TObject.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TColor.h"

class TChart;

// A pen of a chart part. A pen colour of clTeeColor draws in the colour of the point.
struct TChartPen {
    bool Visible = true;
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
};

// In the order the symbol chooser lists them.
enum TSeriesPointerStyle {
    psRectangle,
    psCircle,
    psTriangle,
    psDownTriangle,
    psCross,
    psDiagCross,
    psStar,
    psDiamond,
    psSmallDot,
    psNothing,
    psLeftTriangle,
    psRightTriangle,
    psHexagon,
};

// The marker drawn at each point. Sizes are half-extents in pixels: a marker of size 3
// spans 7 pixels.
struct TSeriesPointer {
    bool Visible = true;
    TSeriesPointerStyle Style = psRectangle;
    int HorizSize = 4;
    int VertSize = 4;
    TChartPen Pen;
    int Transparency = 0;  // percent
};

// Where a bar stands against its value on the position axis: centred on it, or starting at
// it and reaching towards the axis's maximum (a histogram bin from its lower edge).
enum TBarAlignment { baCentre, baStart };

enum class TSeriesKind { Point, Line, FastLine, Bar, HorizBar, HorizLine };

// The vertical axis a series is drawn against; with both it counts in both automatic
// ranges and is drawn against the left axis. The horizontal axis is always the bottom one.
enum TVertAxis { aLeftAxis, aRightAxis, aBothVertAxis };

// One data series of a chart: points with x, y, an optional label and a colour, kept in
// adding order. Adding a point never repaints: it marks the chart for one later update.
// Bars (vertical and horizontal) start at 0; the other kinds draw against their axes.
class TChartSeries : public TObject {
  public:
    using ClickEvent = std::function<void(TChartSeries* sender, int valueIndex, TMouseButton button,
                                          TShiftState shift, int x, int y)>;

    ~TChartSeries() override;
    TChartSeries(const TChartSeries&) = delete;
    TChartSeries& operator=(const TChartSeries&) = delete;

    TSeriesKind Kind() const { return m_kind; }
    // The chart that shows the series (null until added to one).
    TChart* ParentChart() const { return m_chart; }

    std::string Title;
    // clTeeColor until set; a chart then gives it a colour of its palette.
    TColor SeriesColor = clTeeColor;
    bool Active = true;
    bool ShowInLegend = true;
    int Tag = 0;
    TVertAxis VertAxis = aLeftAxis;
    // X values are days since 1899-12-30 and the bottom axis labels them as dates.
    bool XValuesDateTime = false;
    // The point's label (or its value when it has none) drawn beside it.
    bool MarksVisible = false;
    TSeriesPointer Pointer;
    // Drawn in the colour of each segment's end point unless given a colour.
    TChartPen LinePen{true, clTeeColor, 1, psSolid};
    // Bar outline; hidden by default, drawn in the point's colour unless given one.
    TChartPen BarPen{false, clTeeColor, 1, psSolid};
    // Share of the space per bar that a bar fills; 100 makes adjacent bars touch.
    int BarWidthPercent = 100;
    // A bar's width in the units of the axis it stands on, for bars that cover an interval
    // (a histogram's bins, whose outlier bars leave part of the axis bare); 0 shares the
    // axis among the bars by BarWidthPercent.
    double BarWidthValue = 0.0;
    TBarAlignment BarAlignment = baCentre;
    ClickEvent OnClick;

    // Returns the new point's index (its adding ordinal).
    int AddXY(double x, double y, const std::string& label = "", TColor colour = clTeeColor);
    // A point at x = its index.
    int Add(double y, const std::string& label = "", TColor colour = clTeeColor);
    void Delete(int index);
    void Clear();
    void Reserve(int count);

    int Count() const { return static_cast<int>(m_x.size()); }
    double XValue(int index) const { return m_x[static_cast<std::size_t>(index)]; }
    double YValue(int index) const { return m_y[static_cast<std::size_t>(index)]; }
    const std::vector<double>& XValues() const { return m_x; }
    const std::vector<double>& YValues() const { return m_y; }
    const std::string& Label(int index) const;
    // The colour a point is drawn in (its own, or the series' colour).
    TColor ValueColor(int index) const;
    // The colour as added (clTeeColor for "the series' colour").
    TColor RawColor(int index) const { return m_colour[static_cast<std::size_t>(index)]; }
    void SetValueColor(int index, TColor colour) {
        m_colour[static_cast<std::size_t>(index)] = colour;
    }

    // Over the finite values; 0 for an empty series.
    double MinXValue() const { return Count() ? m_minX : 0.0; }
    double MaxXValue() const { return Count() ? m_maxX : 0.0; }
    double MinYValue() const { return Count() ? m_minY : 0.0; }
    double MaxYValue() const { return Count() ? m_maxY : 0.0; }

    // The point under the chart pixel (x, y) at the chart's current size, or -1: within the
    // marker (at least 3 pixels), on a bar, or near a line's point.
    int Clicked(int x, int y) const;
    // How far from a point's pixel, across and up or down, Clicked still finds a point.
    int HitReachX() const;
    int HitReachY() const;

    // Format, points, labels, colours and Tag of another series.
    void Assign(const TChartSeries& other);
    // Points, labels and colours only.
    void AssignValues(const TChartSeries& other);

    // Whether the series counts on the vertical axis at that side.
    bool UsesLeftAxis() const { return VertAxis != aRightAxis; }
    bool UsesRightAxis() const { return VertAxis != aLeftAxis; }
    // The axis that carries the values a bar rises to: y for bars, x for horizontal bars.
    bool IsBar() const { return m_kind == TSeriesKind::Bar || m_kind == TSeriesKind::HorizBar; }
    bool IsLine() const {
        return m_kind == TSeriesKind::Line || m_kind == TSeriesKind::FastLine ||
               m_kind == TSeriesKind::HorizLine;
    }

  protected:
    explicit TChartSeries(TSeriesKind kind);

  private:
    friend class TChart;
    void Changed();
    void Recalculate();

    TSeriesKind m_kind;
    TChart* m_chart = nullptr;
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<TColor> m_colour;
    // Filled only once a point brings a label, so unlabelled series cost nothing here.
    std::vector<std::string> m_labels;
    double m_minX = std::numeric_limits<double>::infinity();
    double m_maxX = -std::numeric_limits<double>::infinity();
    double m_minY = std::numeric_limits<double>::infinity();
    double m_maxY = -std::numeric_limits<double>::infinity();
};

class TPointSeries : public TChartSeries {
  public:
    TPointSeries() : TChartSeries(TSeriesKind::Point) {}
};

class TLineSeries : public TChartSeries {
  public:
    TLineSeries() : TChartSeries(TSeriesKind::Line) { Pointer.Visible = false; }
};

// A line series meant for many points; drawn like a line series.
class TFastLineSeries : public TChartSeries {
  public:
    TFastLineSeries() : TChartSeries(TSeriesKind::FastLine) { Pointer.Visible = false; }
};

class TBarSeries : public TChartSeries {
  public:
    TBarSeries() : TChartSeries(TSeriesKind::Bar) { Pointer.Visible = false; }
};

// Bars along x from 0 to the point's x, at height y.
class THorizBarSeries : public TChartSeries {
  public:
    THorizBarSeries() : TChartSeries(TSeriesKind::HorizBar) { Pointer.Visible = false; }
};

// A line through the points in adding order with x as the value and y as the position
// (a log down a depth axis).
class THorizLineSeries : public TChartSeries {
  public:
    THorizLineSeries() : TChartSeries(TSeriesKind::HorizLine) { Pointer.Visible = false; }
};
