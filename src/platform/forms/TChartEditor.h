#pragma once

#include <memory>
#include <vector>

#include "platform/chart/ChartSettings.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartAxis.h"
#include "platform/forms/TForm.h"
#include "platform/forms/ViewModelLink.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The chart editor: a modal form over one chart. Its pages show the chart's title and
// whether it shows, whether the legend shows; for each axis (left, right, top, bottom)
// visible, title, automatic, minimum, maximum, logarithmic, inverted and increment; for
// each series its title and whether it is active. OK applies every value to the chart in
// one step; Cancel (or closing the form) changes nothing. A number that does not read
// keeps the value the chart had.
//
// Which changes fire which event: none of its own; the form's events as TForm has them.
class TChartEditor : public TForm {
  public:
    struct AxisControls {
        QCheckBox* Visible = nullptr;
        QLineEdit* Title = nullptr;
        QCheckBox* Automatic = nullptr;
        QLineEdit* Minimum = nullptr;
        QLineEdit* Maximum = nullptr;
        QCheckBox* Logarithmic = nullptr;
        QCheckBox* Inverted = nullptr;
        QLineEdit* Increment = nullptr;
    };
    struct SeriesControls {
        QLineEdit* Title = nullptr;
        QCheckBox* Active = nullptr;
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
    QPlainTextEdit* TitleEdit() const { return m_title; }
    QCheckBox* TitleVisibleBox() const { return m_titleVisible; }
    QCheckBox* LegendVisibleBox() const { return m_legendVisible; }
    const AxisControls& Axis(TAxisPosition position) const {
        return m_axes[static_cast<int>(position)];
    }
    const std::vector<SeriesControls>& Series() const { return m_series; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

  private:
    void Build();

    ViewModelLink<TChart> m_chart;
    // The chart's values when the editor was made: what an unreadable number keeps.
    ChartSettings m_original;
    QPlainTextEdit* m_title = nullptr;
    QCheckBox* m_titleVisible = nullptr;
    QCheckBox* m_legendVisible = nullptr;
    AxisControls m_axes[4];
    std::vector<SeriesControls> m_series;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
