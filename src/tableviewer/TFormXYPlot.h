#pragma once

#include <string>

#include "platform/forms/TForm.h"
#include "platform/graphics/TColor.h"

class TButton;
class TChartSeries;
class TChartView;
class TCheckBox;
class TComboBox;
class TCSVMainForm;
class TPanel;
class TStaticText;

// The floating XY plot window: one Multi XY chart shown large, on top of the other windows,
// with its position kept in the settings and, optionally, in a position file beside the
// table. Closing it hides it; the viewer that owns it deletes it.
class TFormXYPlot : public TForm {
  public:
    // The window's client area at first.
    static constexpr int kClientWidth = 1375;
    static constexpr int kClientHeight = 341;
    // Window opacity (0..255) while the fine-tune buttons show; kOpaque otherwise.
    static constexpr int kPositioning = 100;

    explicit TFormXYPlot(TCSVMainForm* viewer);

    TButton* ButtonClose = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TStaticText* StaticTextDataValue = nullptr;
    TButton* ButtonRestorePosition = nullptr;
    TButton* ButtonSavePosition = nullptr;
    TCheckBox* CheckBoxUseINI = nullptr;
    TComboBox* ComboBoxItems = nullptr;
    TCheckBox* CheckBox3 = nullptr;
    TPanel* PanelFineTuneBtns = nullptr;
    TChartView* Chart1 = nullptr;
    TChartSeries* Series3 = nullptr;
    TChartSeries* Series1 = nullptr;
    TChartSeries* Series2 = nullptr;
    // The window's opacity, 0..255.
    int AlphaBlendValue = kOpaque;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void ButtonCloseClick(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void CheckBox3Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void ButtonSavePositionClick(TObject* Sender);
    void ButtonRestorePositionClick(TObject* Sender);
    void Series1ClickPointer(TChartSeries* Sender, int ValueIndex, TMouseButton Button,
                             TShiftState Shift, int X, int Y);
    void ComboBoxItemsChange(TObject* Sender);
    void Chart1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SetAlphaBlendValue(int alpha);

  private:
    void Build();
    TCSVMainForm* m_viewer;
    // The position file whose save last failed: the user hears of a failure once, not again
    // on every close while it goes on failing.
    std::string m_failedPositionFile;
};
