#pragma once

#include <vector>

#include "platform/forms/TForm.h"

class TChartView;
class TPanel;
class TScrollBox;
class VECTOR;

// "Multi Grid Profile": one chart per displayed grid of the values along the profile line,
// stacked top to bottom in adding order at equal heights. It stays on top of the grid
// window, which owns it and fills it. Charts share the window's height down to a height
// that still reads; more of them make Panel1 taller than the window, which then scrolls.
class TMultiProfileForm : public TForm {
  public:
    static constexpr int kClientWidth = 1048;
    static constexpr int kClientHeight = 716;
    // A chart's title, axis labels and a plot that still shows a curve.
    static constexpr int kMinChartHeight = 150;
    // The sample fields charted: distance along the line and value.
    static constexpr int kDistIndex = 2;
    static constexpr int kValueIndex = 3;

    explicit TMultiProfileForm(TComponent* owner);

    // Fills the window; Panel1 runs across it at least as tall as the part in view.
    TScrollBox* ScrollBox1 = nullptr;
    TPanel* Panel1 = nullptr;
    int XIndex = kDistIndex;
    int YIndex = kValueIndex;
    // How many charts share Panel1's height.
    int ChartCount = 0;

    // Deletes every chart.
    void ClearCharts();
    // A chart of `profile`'s samples titled by its name.
    void AddProfile(const VECTOR& profile);
    // Every chart at Panel1's height divided by ChartCount, in adding order.
    void ArrangeCharts();
    void Panel1Resize(TObject* Sender);

    const std::vector<TChartView*>& Charts() const { return m_charts; }

  private:
    // Panel1's height: the part in view, or what the charts need at their least.
    void FitPanel();

    // Owned by Panel1 as its controls, in adding order.
    std::vector<TChartView*> m_charts;
};
