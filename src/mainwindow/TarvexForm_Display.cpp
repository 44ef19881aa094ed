// Showing the selected grids side by side: layout, reading, drawing and overlays.

#include "mainwindow/TarvexForm.h"

#include "mainwindow/GridPanel.h"

void TTarvexForm::ShowSelectedGrids(bool reRender) {}
TImage* TTarvexForm::LoadGridImage(const std::string& path, GridPanel* panel) {
    return nullptr;
}
void TTarvexForm::ReloadSelectedGrids() {}
GridPanel* TTarvexForm::GetItemPanel(int index) const {
    return nullptr;
}
TImage* TTarvexForm::GetPanelImage(const GridPanel* panel) const {
    return nullptr;
}
GridDataDB* TTarvexForm::GetImageGrid(const TImage* image) const {
    return nullptr;
}
std::string TTarvexForm::GetSelectedLut() const {
    return "";
}
void TTarvexForm::CheckBoxOneColumnClick(TObject* Sender) {}
void TTarvexForm::CheckBoxHistogramClick(TObject* Sender) {}
void TTarvexForm::CheckBoxInverseColourClick(TObject* Sender) {}
void TTarvexForm::CheckBoxGreyScaleClick(TObject* Sender) {}
void TTarvexForm::ComboBoxLUTChange(TObject* Sender) {}
std::vector<TTarvexForm::DisplayedGrid> TTarvexForm::DisplayedGrids() const {
    return {};
}
void TTarvexForm::DrawOverlays(GridDataDB& grid) {}
void TTarvexForm::FillCharts(GridDataDB& grid) {}
void TTarvexForm::ApplyDisplayOptions(GridDataDB& grid, bool fresh) {}
void TTarvexForm::FreeOrphanPanels() {}
