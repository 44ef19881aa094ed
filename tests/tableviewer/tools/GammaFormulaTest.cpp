/*
 * Tests the gamma-count-to-eU3O8 formula. UpdateCorrectionFactors derives the hole-size and rod
 * correction factors into the parameter texts. CountsToEU3O8 and GradeText turn a count into a
 * printed grade, and the same parameters produce the formula file text and a calibration text that
 * ApplyGammaCalibration reads back. The derived factors must be computed before any grade or text
 * is checked, so most tests start from Updated().
 */
#include <gtest/gtest.h>

#include <string>

#include "tableviewer/tools/GammaFormula.h"

namespace {

// Defaults leave the derived factors empty (their keys are absent from its calibration text), so
// each test takes them computed; a failed update is reported inside the calling test.
GammaParameters Updated() {
    GammaParameters parameters = GammaParameters::Defaults();
    EXPECT_TRUE(UpdateCorrectionFactors(parameters));
    return parameters;
}

}  // namespace

TEST(GammaFormula, DefaultsGiveTheCorrectionsAndGrades) {
    const GammaParameters parameters = Updated();
    EXPECT_EQ(parameters.texts[gpHSCorrFactor], "0.95302");
    EXPECT_EQ(parameters.texts[gpRodCorrFactor], "1.28633");
    const struct {
        float gamma;
        const char* grade;
    } cases[] = {
        {300, " 0.020"}, {50000, "15.890"}, {63000, "100.000"}, {70000, "100.000"}, {0, " 0.000"}};
    for (const auto& c : cases)
        EXPECT_EQ(GradeText(CountsToEU3O8(parameters, c.gamma)), c.grade) << c.gamma;
}

TEST(GammaFormula, AMissingInputGivesZeroAndLeavesItsCorrectionAsItWas) {
    GammaParameters parameters = Updated();
    // An empty hole size leaves the update nothing to derive, so it still succeeds and keeps the
    // hand-set factor.
    parameters.texts[gpHoleSize] = "";
    parameters.texts[gpHSCorrFactor] = "0.5";
    EXPECT_TRUE(UpdateCorrectionFactors(parameters));
    EXPECT_EQ(parameters.texts[gpHSCorrFactor], "0.5");

    // Each unparsable input makes the grade 0 rather than an error, as does a negative count.
    for (GammaParameter missing :
         {gpKFactor, gpDeadTime, gpHSCorrFactor, gpRodCorrFactor, gpDensityCorrFactor}) {
        GammaParameters p = Updated();
        p.texts[missing] = "abc";
        EXPECT_EQ(CountsToEU3O8(p, 300), 0.0f) << missing;
    }
    EXPECT_EQ(CountsToEU3O8(Updated(), -99999.0f), 0.0f);
}

// A hole size of 0 made HSCorrFactor "-inf", -5 made it "-nan", and every grade then read 0.
TEST(GammaFormula, InputsThatGiveNoFiniteFactorAreRefusedAndTheLastFactorsKept) {
    const struct {
        const char* what;
        GammaParameter input;
        const char* text;
        const char* message;
    } cases[] = {
        {"a hole of no size", gpHoleSize, "0",
         "HoleSize = 0 gives no finite HSCorrFactor: the inputs are refused and the last good "
         "factors kept."},
        {"a negative hole", gpHoleSize, "-5",
         "HoleSize = -5 gives no finite HSCorrFactor: the inputs are refused and the last good "
         "factors kept."},
        {"a hole-size factor beyond a float", gpHSCorrC, "3E38",
         "HSCorrF_C = 3E38, HoleSize = 77, HSCorrF_B = 0.2376 gives no finite HSCorrFactor: the "
         "inputs are refused and the last good factors kept."},
        {"a rod factor beyond a float", gpRodCorrSlope, "3E38",
         "RodCorr_Slope = 3E38, RodSize = 7.65, RoddCorr_Yint = 0.9941 gives no finite "
         "RodCorrFactor: the inputs are refused and the last good factors kept."},
    };
    // Each case breaks one input. The update must fail, name the inputs it used, and leave both
    // factors and the grade at 300 counts as they were.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GammaParameters parameters = Updated();
        parameters.texts[c.input] = c.text;
        const Status status = UpdateCorrectionFactors(parameters);
        EXPECT_FALSE(status);
        EXPECT_EQ(status.message(), c.message);
        EXPECT_EQ(parameters.texts[gpHSCorrFactor], "0.95302");
        EXPECT_EQ(parameters.texts[gpRodCorrFactor], "1.28633");
        EXPECT_EQ(GradeText(CountsToEU3O8(parameters, 300)), " 0.020");
    }
    // After the refusals, a valid hole size still updates the factor: 96 gives 0.98935.
    GammaParameters good = Updated();
    good.texts[gpHoleSize] = "96";
    EXPECT_TRUE(UpdateCorrectionFactors(good));
    EXPECT_EQ(good.texts[gpHSCorrFactor], "0.98935");
}

TEST(GammaFormula, FormulaFileHasTwoLines) {
    // The factors appear in parameter order, and each of the two lines ends in CR LF.
    EXPECT_EQ(WellCadFormulaFileText(Updated()),
              "[Formula]\r\neU3O8=({Gamma}* 4.749E-05 ) / (1-{Gamma}* 1.575E-05 ) * 0.95302 * "
              "1.28633 * 1.16\r\n");
}

TEST(GammaFormula, CalibrationTextRoundTripsAndAPartialTextChangesOnlyItsKeys) {
    const GammaParameters parameters = Updated();
    const std::string text = GammaCalibrationText(parameters);
    // Keys follow parameter order, separated by CR LF, with nothing after the last.
    EXPECT_EQ(text,
              "KFactor=4.749E-05\r\nDeadTime=1.575E-05\r\nRodCorr_Slope=0.0382\r\nRodSize=7.65\r\n"
              "RoddCorr_Yint=0.9941\r\nHSCorrF_C=0.1647\r\nHoleSize=77\r\nHSCorrF_B=0.2376\r\n"
              "HSCorrFactor=0.95302\r\nRodCorrFactor=1.28633\r\nDensityCorrFactor=1.16");
    // Empty texts are left out.
    EXPECT_EQ(GammaCalibrationText(GammaParameters::Defaults()).find("HSCorrFactor"),
              std::string::npos);

    GammaParameters changed = GammaParameters::Defaults();
    // Every text is set to "1" first, so a key the apply failed to set would still read "1".
    for (std::string& t : changed.texts)
        t = "1";
    const auto set = ApplyGammaCalibration(changed, text);
    for (std::size_t i = 0; i < kGammaParameterCount; ++i) {
        EXPECT_TRUE(set[i]);
        EXPECT_EQ(changed.texts[i], parameters.texts[i]);
    }

    GammaParameters onlyHole = Updated();
    // A partial text flags only its own key, and a lone LF line end is accepted.
    const auto holeSet = ApplyGammaCalibration(onlyHole, "HoleSize=96\n");
    for (std::size_t i = 0; i < kGammaParameterCount; ++i) {
        EXPECT_EQ(holeSet[i], i == gpHoleSize);
        if (i != gpHoleSize) {
            EXPECT_EQ(onlyHole.texts[i], Updated().texts[i]);
        }
    }
    EXPECT_EQ(onlyHole.texts[gpHoleSize], "96");
    // An empty value sets nothing.
    GammaParameters empty = Updated();
    // A comma also separates pairs, and the empty KFactor keeps its old text.
    ApplyGammaCalibration(empty, "KFactor=,DeadTime=2");
    EXPECT_EQ(empty.texts[gpKFactor], "4.749E-05");
    EXPECT_EQ(empty.texts[gpDeadTime], "2");
}
