// The "Formula Settings" page: the gamma formula's parameters, derived corrections, formula
// text, Quick Calc and calibration files, and the calibration kept in the settings.

#include "ViewerFixture.h"
#include "foundation/Registry.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TGroupBox.h"
#include "tableviewer/tools/GammaFormula.h"

namespace {

const char* const kDefaultFormula =
    "({Gamma}* 4.749E-05 ) / (1-{Gamma}* 1.575E-05 ) * 0.95302 * 1.28633 * 1.16";

// A viewer showing the page, so that its first showing has computed the formula.
std::unique_ptr<TCSVMainForm> GammaViewer() {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->PageControl1->SetActivePage(viewer->TabSheeteU3O8);
    viewer->PageControl1Change(viewer->PageControl1);
    return viewer;
}

std::vector<std::string> EditTexts(const TCSVMainForm& viewer) {
    std::vector<std::string> texts;
    for (TEdit* edit : viewer.GammaEdits)
        texts.push_back(edit->Text());
    return texts;
}

}  // namespace

TEST(ViewerGamma, TheFirstShowingComputesTheCorrectionsFormulaAndGrade) {
    auto viewer = MakeViewer<TCSVMainForm>();
    EXPECT_EQ(viewer->GroupBoxeU3O8->Tag(), 0);
    EXPECT_EQ(viewer->EditHSCorrF->Text(), "");
    ASSERT_EQ(viewer->GammaEdits.size(), kGammaParameterCount);
    for (std::size_t i = 0; i < kGammaParameterCount; ++i) {
        EXPECT_EQ(viewer->GammaEdits[i]->Hint(), kGammaParameterInfo[i].key);
        EXPECT_EQ(viewer->GammaEdits[i]->Parent(), viewer->GroupBoxeU3O8);
    }

    viewer->Show();
    viewer->PageControl1->SetActivePage(viewer->TabSheeteU3O8);
    viewer->PageControl1Change(viewer->PageControl1);
    EXPECT_EQ(viewer->GroupBoxeU3O8->Tag(), 1);
    EXPECT_EQ(viewer->EditHSCorrF->Text(), "0.95302");
    EXPECT_EQ(viewer->EditRodCorrF->Text(), "1.28633");
    EXPECT_EQ(viewer->EditGammaGrade->Text(), " 0.020");
    EXPECT_EQ(viewer->EditWellCad_formula->Text(), kDefaultFormula);
    EXPECT_EQ(viewer->MemoWellCADFormula->Lines()->Count(), 2);
    EXPECT_EQ(viewer->MemoWellCADFormula->Lines()->Strings(0), "[Formula]");
    EXPECT_EQ(viewer->MemoWellCADFormula->Lines()->Strings(1),
              std::string("eU3O8=") + kDefaultFormula);
    EXPECT_EQ(viewer->MemoWellCADFormula->SelStart(), 0);
    EXPECT_EQ(viewer->MemoWellCADFormula->SelLength(), 5);
}

TEST(ViewerGamma, QuickCalcAndAChangedInput) {
    auto viewer = GammaViewer();
    const struct {
        const char* gamma;
        const char* grade;
    } cases[] = {{"50000", "15.890"}, {"63000", "100.000"}, {"abc", "100.000"}, {"300", " 0.020"}};
    for (const auto& c : cases) {
        viewer->EditGammaCPS->SetText(c.gamma);
        viewer->ButtonQuickCalc->Click();
        EXPECT_EQ(viewer->EditGammaGrade->Text(), c.grade) << c.gamma;
    }

    // Typing a hole size updates its correction, the formula and the grade at once.
    viewer->EditHoleSize->SetText("96");
    EXPECT_EQ(viewer->EditHSCorrF->Text(), "0.98935");
    EXPECT_NE(viewer->EditWellCad_formula->Text().find("* 0.98935 *"), std::string::npos);
    EXPECT_EQ(viewer->EditGammaGrade->Text(), " 0.021");

    // A missing input gives no grade and leaves its correction as it was.
    viewer->EditHoleSize->SetText("");
    EXPECT_EQ(viewer->EditHSCorrF->Text(), "0.98935");
    viewer->EditKF->SetText("");
    EXPECT_EQ(viewer->EditGammaGrade->Text(), " 0.000");

    // Enter in the counts runs Quick Calc and selects the counts for the next value.
    viewer->EditKF->SetText("4.749E-05");
    viewer->EditHoleSize->SetText("77");
    viewer->EditGammaCPS->SetText("50000");
    std::uint16_t key = VK_RETURN;
    viewer->EditGammaCPS->OnKeyDown(viewer->EditGammaCPS, key, TShiftState());
    EXPECT_EQ(viewer->EditGammaGrade->Text(), "15.890");
    EXPECT_EQ(viewer->EditGammaCPS->SelLength(), 5);
}

// A hole size of 0 gave HSCorrFactor "-inf" and every grade 0.000: typing it keeps the last
// good factors, and Quick Calc and a loaded calibration say which field was refused.
TEST(ViewerGamma, AHoleSizeWithNoFiniteFactorIsRefused) {
    auto viewer = GammaViewer();
    const std::string refusal =
        "HoleSize = 0 gives no finite HSCorrFactor: the inputs are refused and the last good "
        "factors kept.";
    viewer->EditHoleSize->SetText("0");
    EXPECT_EQ(viewer->EditHSCorrF->Text(), "0.95302");
    EXPECT_EQ(viewer->EditWellCad_formula->Text(), kDefaultFormula);
    viewer->EditGammaCPS->SetText("50000");
    TestUi().Expect(UiKind::Message, refusal);
    viewer->ButtonQuickCalc->Click();
    TestUi().VerifyAndReset();
    EXPECT_EQ(viewer->EditGammaGrade->Text(), " 0.020");

    TestUi()
        .Expect(UiKind::OpenFile, "", UiAnswer::Files({WriteTestFile("hole.txt", "HoleSize=-5\n")}))
        .Expect(UiKind::Message,
                "HoleSize = -5 gives no finite HSCorrFactor: the inputs are refused and the last "
                "good factors kept.");
    viewer->ButtonGammaLoad->Click();
    TestUi().VerifyAndReset();
    EXPECT_EQ(viewer->EditHSCorrF->Text(), "0.95302");

    // A good hole size again: the factor, the formula and the grade follow it at once.
    viewer->EditHoleSize->SetText("96");
    EXPECT_EQ(viewer->EditHSCorrF->Text(), "0.98935");
    viewer->ButtonQuickCalc->Click();
    EXPECT_EQ(viewer->EditGammaGrade->Text(), "16.496");
}

TEST(ViewerGamma, CalibrationFilesSaveAndLoad) {
    auto viewer = GammaViewer();
    const std::string saved = TestFolder() + "cal.csv";
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(saved));
    viewer->ButtonGammaSave->Click();
    EXPECT_EQ(ReadTestFile(saved),
              "KFactor=4.749E-05\r\nDeadTime=1.575E-05\r\nRodCorr_Slope=0.0382\r\nRodSize=7.65\r\n"
              "RoddCorr_Yint=0.9941\r\nHSCorrF_C=0.1647\r\nHoleSize=77\r\nHSCorrF_B=0.2376\r\n"
              "HSCorrFactor=0.95302\r\nRodCorrFactor=1.28633\r\nDensityCorrFactor=1.16\r\n");

    const std::string ini = TestFolder() + "formula.ini";
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(ini));
    viewer->ButtonSaveIniAs->Click();
    EXPECT_EQ(ReadTestFile(ini), std::string("[Formula]\r\neU3O8=") + kDefaultFormula + "\r\n");

    // A file with only the hole size changes only that and what follows from it.
    std::vector<std::string> expected = EditTexts(*viewer);
    expected[gpHoleSize] = "96";
    expected[gpHSCorrFactor] = "0.98935";
    TestUi().Expect(UiKind::OpenFile, "",
                    UiAnswer::Files({WriteTestFile("hole.txt", "HoleSize=96\n")}));
    viewer->ButtonGammaLoad->Click();
    EXPECT_EQ(EditTexts(*viewer), expected);
    EXPECT_EQ(viewer->EditGammaGrade->Text(), " 0.021");

    // Loading the saved file brings every value back.
    TestUi().Expect(UiKind::OpenFile, "", UiAnswer::Files({saved}));
    viewer->ButtonGammaLoad->Click();
    EXPECT_EQ(viewer->EditHoleSize->Text(), "77");
    EXPECT_EQ(viewer->EditHSCorrF->Text(), "0.95302");
    TestUi().VerifyAndReset();

    // Failed writes are shown.
    for (TButton* button : {viewer->ButtonGammaSave, viewer->ButtonSaveIniAs}) {
        const std::string bad = TestFolder() + "no/such/folder/cal.csv";
        TestUi()
            .Expect(UiKind::SaveFile, "", UiAnswer::Text(bad))
            .Expect(UiKind::MessageBox, "Unable to save file!");
        button->Click();
        EXPECT_EQ(TestUi().Log().back().caption, "File Error - Filename: " + bad);
        TestUi().VerifyAndReset();
    }
}

// Guards the shared save dialog proposing the LAS file just saved as the calibration's name.
TEST(ViewerGamma, TheCalibrationDialogProposesNoOtherFilesName) {
    auto viewer = GammaViewer();
    viewer->LoadFile(WriteTestFile("log.csv", "Depth,Gamma\n1,300\n"), false);
    TestUi()
        .Expect(UiKind::SaveFile, "", UiAnswer::Text(TestFolder() + "log.las"))
        .Expect(UiKind::Message, "Output complete");
    viewer->Button4->Click();
    for (TButton* button : {viewer->ButtonGammaSave, viewer->ButtonSaveIniAs}) {
        TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Refuse());
        button->Click();
        ASSERT_EQ(TestUi().Log().back().args.size(), 2u);
        EXPECT_EQ(TestUi().Log().back().args[1], "") << button->Caption();
    }
    TestUi().VerifyAndReset();
}

TEST(ViewerGamma, TheCalibrationIsKeptFromCloseToTheNextWindow) {
    {
        auto viewer = MakeViewer<TCSVMainForm>();
        viewer->Show();
        viewer->EditHoleSize->SetText("90");
        viewer->Close();
    }
    EXPECT_NE(RegReadString("GammaCal", TCSVMainForm::kSection).find("HoleSize=90\r\n"),
              std::string::npos);
    auto next = MakeViewer<TCSVMainForm>();
    EXPECT_EQ(next->EditHoleSize->Text(), "90");
    EXPECT_EQ(next->EditKF->Text(), "4.749E-05");
}
