#pragma once

#include <vector>

#include "platform/forms/TForm.h"

class TChartView;
class TPanel;
class VECTOR;

// "Multi Grid Profile": one chart per displayed grid of the values along the profile line,
// stacked top to bottom in adding order at equal heights. It stays on top of the grid
// window, which owns it and fills it.
class TMultiProfileForm : public TForm {
  public:
    static constexpr int kClientWidth = 1048;
    static constexpr int kClientHeight = 716;
    // The sample fields charted: distance along the line and value.
    static constexpr int kDistIndex = 2;
    static constexpr int kValueIndex = 3;

    explicit TMultiProfileForm(TComponent* owner);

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
    // Owned by Panel1 as its controls, in adding order.
    std::vector<TChartView*> m_charts;
};
