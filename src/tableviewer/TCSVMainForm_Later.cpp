// Handlers whose pages (charts, workspace, table tools) are built elsewhere. The viewer calls
// them after a load; until those pages exist they do nothing. The gamma formula text is kept
// so that a viewer never wipes the stored one.

#include "tableviewer/TCSVMainForm.h"

void TCSVMainForm::ButtonGO_LASPlotsClick(TObject* Sender) {}
void TCSVMainForm::UpdateGammaFormula() {}

void TCSVMainForm::SetGammaCalibration(const std::string& text) {
    m_gammaCalibration = text;
}

std::string TCSVMainForm::GetGammaCalibration() const {
    return m_gammaCalibration;
}
