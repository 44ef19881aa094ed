#pragma once

#include <vector>

#include "platform/chart/ChartSettings.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartAxis.h"
#include "platform/forms/TForm.h"
#include "platform/forms/ViewModelLink.h"

class TButton;
class TCheckBox;
class TEdit;
class TListBox;
class TMemo;
class TPageControl;
class TTabSheet;
class TWinControl;

// The chart editor: a modal form over one chart. Its pages show the chart's title and
// whether it shows, whether the legend shows; for each axis (left, right, top, bottom)
// visible, title, automatic, minimum, maximum, logarithmic, inverted and increment; for
// the series chosen in the series list its title and whether it is active. OK (or Enter
// outside the title box) applies every value to the chart in one step; Cancel, Esc or
// closing the form changes nothing. A number that does not read keeps the value the chart
// had.
//
// Which changes fire which event: none of its own; the form's events as TForm has them.
class TChartEditor : public TForm {
  public:
    struct AxisControls {
        TCheckBox* Visible = nullptr;
        TEdit* Title = nullptr;
        TCheckBox* Automatic = nullptr;
        TEdit* Minimum = nullptr;
        TEdit* Maximum = nullptr;
        TCheckBox* Logarithmic = nullptr;
        TCheckBox* Inverted = nullptr;
        TEdit* Increment = nullptr;
    };

    // `chart` is not owned; the editor reads it now and writes it on OK.
    TChartEditor(TComponent* owner, TChart* chart);

    // Shows the editor modally; on OK the values go to the chart. Returns the modal result.
    int Execute();
    // The controls' values as settings, numbers that do not read taken from the chart.
    ChartSettings Values() const;
    // What OK does: the controls' values applied to the chart.
    void Apply();

    // The controls, in the order the pages show them.
    TPageControl* Pages() const { return m_pages; }
    TMemo* TitleMemo() const { return m_title; }
    TCheckBox* TitleVisibleBox() const { return m_titleVisible; }
    TCheckBox* LegendVisibleBox() const { return m_legendVisible; }
    const AxisControls& Axis(TAxisPosition position) const {
        return m_axes[static_cast<int>(position)];
    }
    // The series by title; the edit and box below it show the chosen one.
    TListBox* SeriesList() const { return m_seriesList; }
    TEdit* SeriesTitleEdit() const { return m_seriesTitle; }
    TCheckBox* SeriesActiveBox() const { return m_seriesActive; }
    TButton* OkButton() const { return m_ok; }
    TButton* CancelButton() const { return m_cancel; }

  private:
    void Build();
    TTabSheet* AddPage(const char* caption);
    void BuildAxisPage(TAxisPosition position, const char* caption);
    void BuildSeriesPage();
    void ShowSeries(int index);

    ViewModelLink<TChart> m_chart;
    // The chart's values when the editor was made: what an unreadable number keeps.
    ChartSettings m_original;
    // The series' values as edited so far (the list shows one at a time).
    std::vector<ChartSeriesSettings> m_seriesValues;
    int m_shownSeries = -1;
    TPageControl* m_pages = nullptr;
    TMemo* m_title = nullptr;
    TCheckBox* m_titleVisible = nullptr;
    TCheckBox* m_legendVisible = nullptr;
    AxisControls m_axes[4];
    TListBox* m_seriesList = nullptr;
    TEdit* m_seriesTitle = nullptr;
    TCheckBox* m_seriesActive = nullptr;
    TButton* m_ok = nullptr;
    TButton* m_cancel = nullptr;
};
