// The "Formula Settings" page: the parameters of the gamma to eU3O8 formula, its two
// derived corrections, the formula as another logging program reads it, single grades
// ("Quick Calc"), calibration files, and the eU3O8 column of the LAS page. The formula is
// GammaFormula's; the edits hold the parameters.

#include <algorithm>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation_ui/ControlFit.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextLines.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TGroupBox.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TOpenDialog.h"
#include "platform/forms/TPageControl.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/GammaFormula.h"

namespace {

// Vertical spacing of the parameter rows; the group's height is 28 plus one step per parameter.
constexpr int kRowStep = 28;
constexpr int kKeyWidth = 150;
constexpr int kEditWidth = 150;
// The parameter edits stand right of their keys; the group keeps a margin right of them.
constexpr int kEditLeft = 20 + kKeyWidth;
constexpr int kGroupMargin = 10;
// The groups at the right stand this far right of the parameters' group.
constexpr int kGroupGap = 22;
// The grade edit of "Quick Calc": where it stands, its design width, and the group's margin
// right of it.
constexpr int kGradeLeft = 170;
constexpr int kGradeWidth = 120;
constexpr int kQuickWidth = 340;
constexpr int kQuickMargin = 50;
constexpr const char* kCalibrationFilter =
    "CSV format (*.csv)|*.csv|GDF format (*.dat)|*.dat|All Files (*.*)|*.*";
// The edits' names, in parameter order.
constexpr const char* kEditNames[kGammaParameterCount] = {
    "EditKF",           "EditDT",        "EditRodCorr_Slope", "EditRodSize",
    "EditRodCorr_Yint", "EditHSCorrF_C", "EditHoleSize",      "EditHSCorrF_B",
    "EditHSCorrF",      "EditRodCorrF",  "EditDensityCorrF"};
// The formula-current flag: GroupBoxeU3O8's Tag.
constexpr int kFormulaCurrent = 1;
// The selection that marks the formula file's section name ("[Form").
constexpr int kMemoSelection = 5;

// The two correction factors derived from other parameters: their edits are read-only and get no
// change handler.
bool Computed(std::size_t parameter) {
    return parameter == gpHSCorrFactor || parameter == gpRodCorrFactor;
}

// Copies each edit's text into the parameter of the same index. It stops at the shorter of the
// parameter count and the edit list, so with no edits built every text stays as GammaParameters
// constructs it.
GammaParameters ParametersOf(const std::vector<TEdit*>& edits) {
    GammaParameters parameters;
    for (std::size_t i = 0; i < kGammaParameterCount && i < edits.size(); ++i)
        parameters.texts[i] = edits[i]->Text();
    return parameters;
}

}  // namespace

// Builds the page in parameter order, so GammaEdits[i] is the edit of parameter i; the named edit
// fields below are looked up by that index. The list is cleared first, so a rebuild does not
// append a second set. Default texts are set before any change handler is attached, so building
// triggers no recalculation.
void TCSVMainForm::BuildFormulaSettingsPage() {
    TabSheeteU3O8 = AddPage("TabSheeteU3O8", "Formula Settings");
    auto label = [this](TWinControl* parent, const std::string& name, int left, int top, int width,
                        const std::string& caption) {
        Place<TLabel>(this, parent, name, left, top, width, 16)->SetCaption(caption);
    };
    label(TabSheeteU3O8, "LabelGammaFormula", 8, 8, 760,
          "FORMULA:  eU3O8 = [(Gamma * KF) / (1-Gamma*DT)] * [HSCorrF] * [RodCorrF] * "
          "[DensityCorrF] ");
    label(TabSheeteU3O8, "LabelRodCorrF", 8, 28, 760,
          "RodCorrF =\tRodCorr_Slope\t* (RodSize_mm) +\tRoddCorr_Yint");
    label(TabSheeteU3O8, "LabelHSCorrF", 8, 48, 760,
          "HSCorrF =\tHSCorrF_C\t* ln (HoleSize_mm) +\tHSCorrF_B");

    // For example, eleven parameters give a group 28 + 28 * 11 = 336 pixels high.
    const int groupHeight = 28 + kRowStep * static_cast<int>(kGammaParameterCount);
    GroupBoxeU3O8 = Place<TGroupBox>(this, TabSheeteU3O8, "GroupBoxeU3O8", 8, 72,
                                     kEditLeft + kEditWidth + kGroupMargin, groupHeight);
    GroupBoxeU3O8->SetCaption("eU3O8 Formula Parameters");
    GammaEdits.clear();
    for (std::size_t i = 0; i < kGammaParameterCount; ++i) {
        const std::string key = kGammaParameterInfo[i].key;
        // Each row's label sits 4 pixels lower than its edit so their texts line up.
        const int top = 22 + kRowStep * static_cast<int>(i);
        label(GroupBoxeU3O8, std::string("Label") + kEditNames[i], 10, top + 4, kKeyWidth, key);
        auto* edit =
            Place<TEdit>(this, GroupBoxeU3O8, kEditNames[i], kEditLeft, top, kEditWidth, 24);
        edit->SetText(kGammaParameterInfo[i].defaultText);
        edit->SetHint(key);
        edit->SetShowHint(true);
        edit->SetReadOnly(Computed(i));
        GammaEdits.push_back(edit);
    }
    EditKF = GammaEdits[gpKFactor];
    EditDT = GammaEdits[gpDeadTime];
    EditRodCorr_Slope = GammaEdits[gpRodCorrSlope];
    EditRodSize = GammaEdits[gpRodSize];
    EditRodCorr_Yint = GammaEdits[gpRodCorrYint];
    EditHSCorrF_C = GammaEdits[gpHSCorrC];
    EditHoleSize = GammaEdits[gpHoleSize];
    EditHSCorrF_B = GammaEdits[gpHSCorrB];
    EditHSCorrF = GammaEdits[gpHSCorrFactor];
    EditRodCorrF = GammaEdits[gpRodCorrFactor];
    EditDensityCorrF = GammaEdits[gpDensityCorrFactor];

    // The Save and Load buttons sit 8 pixels below the parameters' group.
    const int buttonsTop = 72 + groupHeight + 8;
    ButtonGammaSave = Place<TButton>(this, TabSheeteU3O8, "ButtonGammaSave", 8, buttonsTop, 90, 25);
    ButtonGammaSave->SetCaption("Save...");
    ButtonGammaLoad =
        Place<TButton>(this, TabSheeteU3O8, "ButtonGammaLoad", 104, buttonsTop, 90, 25);
    ButtonGammaLoad->SetCaption("Load...");

    // The right-hand groups start at the parameters' group's right edge plus the gap;
    // FitGammaEdits recomputes this when that group widens.
    const int rightLeft = GroupBoxeU3O8->Left() + GroupBoxeU3O8->Width() + kGroupGap;
    auto* quick =
        Place<TGroupBox>(this, TabSheeteU3O8, "GroupBoxQuickCalc", rightLeft, 72, kQuickWidth, 116);
    quick->SetCaption("Quick Calc");
    label(quick, "LabelGammaCPS", 10, 26, 150, "Gamma (CPS)");
    EditGammaCPS = Place<TEdit>(this, quick, "EditGammaCPS", 170, 22, 120, 24);
    EditGammaCPS->SetText("300");
    ButtonQuickCalc = Place<TButton>(this, quick, "ButtonQuickCalc", 10, 52, 90, 25);
    ButtonQuickCalc->SetCaption("Quick Calc");
    label(quick, "LabelGammaGrade", 10, 88, 150, "Gamma Grade (%eU3O8)");
    EditGammaGrade = Place<TEdit>(this, quick, "EditGammaGrade", kGradeLeft, 84, kGradeWidth, 24);
    EditGammaGrade->SetReadOnly(true);

    auto* wellCad =
        Place<TGroupBox>(this, TabSheeteU3O8, "GroupBoxWellCADFormula", rightLeft, 200, 640, 176);
    wellCad->SetCaption("WellCAD Formula");
    MemoWellCADFormula = Place<TMemo>(this, wellCad, "MemoWellCADFormula", 10, 22, 620, 64);
    MemoWellCADFormula->SetReadOnly(true);
    EditWellCad_formula = Place<TEdit>(this, wellCad, "EditWellCad_formula", 10, 94, 620, 24);
    EditWellCad_formula->SetReadOnly(true);
    ButtonSaveIniAs = Place<TButton>(this, wellCad, "ButtonSaveIniAs", 10, 128, 110, 25);
    ButtonSaveIniAs->SetCaption("Save ini As...");

    // The computed edits fire nothing: only the inputs make the formula out of date.
    for (std::size_t i = 0; i < kGammaParameterCount; ++i)
        if (!Computed(i))
            GammaEdits[i]->OnChange = [this](TObject* s) { GammaInputChange(s); };
    // Enter in the rod size, hole size or gamma edit runs Quick Calc.
    for (TEdit* edit : {EditRodSize, EditHoleSize, EditGammaCPS})
        edit->OnKeyDown = [this](TObject* s, std::uint16_t& key, TShiftState shift) {
            GammaEditKeyDown(s, key, shift);
        };
    ButtonQuickCalc->OnClick = [this](TObject* s) { ButtonQuickCalcClick(s); };
    ButtonGammaSave->OnClick = [this](TObject* s) { ButtonGammaSaveClick(s); };
    ButtonGammaLoad->OnClick = [this](TObject* s) { ButtonGammaLoadClick(s); };
    ButtonSaveIniAs->OnClick = [this](TObject* s) { ButtonSaveIniAsClick(s); };
}

// Clearing the tag marks the formula out of date, so the update that follows does its work instead
// of returning at once.
void TCSVMainForm::GammaInputChange(TObject* Sender) {
    GroupBoxeU3O8->SetTag(0);
    UpdateGammaFormula();
}

void TCSVMainForm::GammaEditKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
    if (Key != VK_RETURN)
        return;
    ButtonQuickCalcClick(Sender);
    // Selecting the gamma text lets the next value typed replace it.
    EditGammaCPS->SelectAll();
}

// Recalculates the factors, the formula text and the Quick Calc grade. It returns at once when the
// page is not built or the formula is already current, so repeated calls from Quick Calc,
// CountsToEU3O8 and "Add eU3O8" cost nothing.
void TCSVMainForm::UpdateGammaFormula() {
    if (!GroupBoxeU3O8 || GroupBoxeU3O8->Tag() == kFormulaCurrent)
        return;
    GammaParameters parameters = ParametersOf(GammaEdits);
    // Refused inputs keep the last good factors and the formula made of them; the flag stays
    // clear, so Quick Calc, "Add eU3O8" and a loaded calibration ask again and say why.
    const Status factors = UpdateCorrectionFactors(parameters);
    // An empty refusal means the last update was accepted; callers test this string rather than
    // the tag.
    m_gammaRefusal = factors ? std::string() : factors.message();
    if (!factors)
        return;
    // The computed edits have no change handler, so setting them here does not re-enter this
    // method.
    EditHSCorrF->SetText(parameters.texts[gpHSCorrFactor]);
    EditRodCorrF->SetText(parameters.texts[gpRodCorrFactor]);
    const std::string formula = WellCadFormula(parameters);
    EditWellCad_formula->SetText(formula);
    FillMemo(MemoWellCADFormula, {"[Formula]", "eU3O8=" + formula});
    MemoWellCADFormula->SetSelStart(0);
    MemoWellCADFormula->SetSelLength(kMemoSelection);
    // The flag is set before Quick Calc runs: Quick Calc calls this method again, which then
    // returns immediately instead of recursing.
    GroupBoxeU3O8->SetTag(kFormulaCurrent);
    ButtonQuickCalcClick(this);
    FitGammaEdits();
}

// Widens the parameters' column to fit both factor texts, moves the right-hand groups to the
// group's new edge, and widens Quick Calc to fit the grade. For example, a grade width of 200
// makes Quick Calc max(340, 170 + 200 + 50) = 420 wide.
void TCSVMainForm::FitGammaEdits() {
    // The computed factors and the grade are numbers of any size the parameters give; one
    // too long for its edit shows only its last digits. The parameters' column takes the
    // factors' width and the groups beside it move along.
    const int width =
        FittedTextWidth(*EditHSCorrF, {EditHSCorrF->Text(), EditRodCorrF->Text()}, kEditWidth);
    for (TEdit* edit : GammaEdits)
        edit->SetWidth(width);
    GroupBoxeU3O8->SetWidth(kEditLeft + width + kGroupMargin);
    const int right = GroupBoxeU3O8->Left() + GroupBoxeU3O8->Width() + kGroupGap;
    const int gradeWidth = FittedTextWidth(*EditGammaGrade, EditGammaGrade->Text(), kGradeWidth);
    EditGammaGrade->SetWidth(gradeWidth);
    // These groups are not kept in fields, so they are found by name; a name not found is skipped.
    for (const char* name : {"GroupBoxQuickCalc", "GroupBoxWellCADFormula"})
        if (auto* group = dynamic_cast<TControl*>(FindComponent(name)))
            group->SetLeft(right);
    if (auto* quick = dynamic_cast<TControl*>(FindComponent("GroupBoxQuickCalc")))
        quick->SetWidth(std::max(kQuickWidth, kGradeLeft + gradeWidth + kQuickMargin));
}

// Brings the formula up to date, then calls the free function of the same name with the current
// edit texts.
float TCSVMainForm::CountsToEU3O8(float gamma) {
    UpdateGammaFormula();
    return ::CountsToEU3O8(ParametersOf(GammaEdits), gamma);
}

void TCSVMainForm::ButtonQuickCalcClick(TObject* Sender) {
    // Gamma text that cannot be read gives NullValue, and Quick Calc then does nothing, with no
    // message.
    const float gamma = TextToFloatDef(EditGammaCPS->Text(), NullValue);
    if (gamma == NullValue)
        return;
    UpdateGammaFormula();
    if (!m_gammaRefusal.empty()) {
        Ui().ShowMessage(m_gammaRefusal);
        return;
    }
    EditGammaGrade->SetText(GradeText(CountsToEU3O8(gamma)));
    FitGammaEdits();
}

std::string TCSVMainForm::GetGammaCalibration() const {
    return GammaCalibrationText(ParametersOf(GammaEdits));
}

// Applies the calibration text to a copy of the current parameters and sets only the edits it
// marks as set. Their change handlers recalculate the formula, which can leave a refusal in
// m_gammaRefusal for the load handler to show.
void TCSVMainForm::SetGammaCalibration(const std::string& text) {
    GammaParameters parameters = ParametersOf(GammaEdits);
    const auto set = ApplyGammaCalibration(parameters, text);
    // Each edit's own change handling runs, as for the user's typing.
    for (std::size_t i = 0; i < kGammaParameterCount && i < GammaEdits.size(); ++i)
        if (set[i])
            GammaEdits[i]->SetText(parameters.texts[i]);
}

// Asks for a calibration file path with the shared save dialog; returns false when the dialog is
// cancelled, leaving the path as it was.
bool TCSVMainForm::AskGammaSavePath(std::string& path) {
    SaveDialog1->Filter = kCalibrationFilter;
    // The dialog is shared: the name last chosen in it is some other kind of file.
    SaveDialog1->FileName.clear();
    SaveDialog1->DefaultExt.clear();
    SaveDialog1->OverwritePrompt = true;
    if (!SaveDialog1->Execute())
        return false;
    path = SaveDialog1->FileName;
    return true;
}

void TCSVMainForm::ButtonGammaSaveClick(TObject* Sender) {
    std::string path;
    if (!AskGammaSavePath(path))
        return;
    TStringList lines;
    // The file's lines come from GammaCalibrationFileLines for the edits' current texts; a failed
    // save is reported with its path.
    for (const std::string& line : GammaCalibrationFileLines(ParametersOf(GammaEdits)))
        lines.Add(line);
    if (!lines.SaveToFile(path))
        ShowFileSaveFailure(path);
}

// Reads a calibration file as lines, converts it to calibration text and applies it. A read
// failure shows the path and changes nothing.
void TCSVMainForm::ButtonGammaLoadClick(TObject* Sender) {
    OpenDialog1->Title = "Open File";
    if (!OpenDialog1->Execute())
        return;
    const std::string path = OpenDialog1->FileName;
    TStringList lines;
    if (Status read = lines.LoadFromFile(path); !read) {
        Ui().MessageBox("Unable to read file!", "File Error - Filename: " + path, MsgButtons::Ok,
                        MsgIcon::Error);
        return;
    }
    std::vector<std::string> texts;
    for (int i = 0; i < lines.Count(); ++i)
        texts.emplace_back(lines[i]);
    SetGammaCalibration(GammaCalibrationFromFileLines(texts));
    if (!m_gammaRefusal.empty())
        Ui().ShowMessage(m_gammaRefusal);
}

void TCSVMainForm::ButtonSaveIniAsClick(TObject* Sender) {
    std::string path;
    if (!AskGammaSavePath(path))
        return;
    std::string error;
    // Saves the formula memo's text, section line included, to the chosen path.
    if (!WriteWholeFileAtomic(path, MemoLinesText(MemoWellCADFormula), error))
        ShowFileSaveFailure(path);
}

// Adds an eU3O8 column computed from the chosen gamma column. It requires a table shown in the
// grid, a chosen gamma column and an accepted formula; the column is shown only when
// AddEU3O8Column reports success.
void TCSVMainForm::ButtonAddeU3O8Click(TObject* Sender) {
    if (!Table || !TableShowsGrid())
        return;
    const int gamma = ComboBoxGammaCPS->ItemIndex();
    if (gamma < 0) {
        Ui().ShowMessage("Select Gamma (CPS) column");
        return;
    }
    UpdateGammaFormula();
    if (!m_gammaRefusal.empty()) {
        Ui().ShowMessage(m_gammaRefusal);
        return;
    }
    TBusyCursor busy;
    if (AddEU3O8Column(*Table, gamma, ParametersOf(GammaEdits)))
        ShowFormulaColumn();
}
