#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Status.h"

class FileGrid;

// The parameters of the gamma (counts per second) to eU3O8 formula, in the order of their
// edits. Each is stored under its key in calibration texts and files.
enum GammaParameter : std::size_t {
    gpKFactor,
    gpDeadTime,
    gpRodCorrSlope,
    gpRodSize,
    gpRodCorrYint,
    gpHSCorrC,
    gpHoleSize,
    gpHSCorrB,
    gpHSCorrFactor,   // computed
    gpRodCorrFactor,  // computed
    gpDensityCorrFactor,
    kGammaParameterCount
};

struct GammaParameterInfo {
    const char* key;
    const char* defaultText;
};

// Keys and defaults in parameter order. The keys are those of existing calibration files,
// spelling included.
inline constexpr std::array<GammaParameterInfo, kGammaParameterCount> kGammaParameterInfo = {{
    {"KFactor", "4.749E-05"},
    {"DeadTime", "1.575E-05"},
    {"RodCorr_Slope", "0.0382"},
    {"RodSize", "7.65"},
    {"RoddCorr_Yint", "0.9941"},
    {"HSCorrF_C", "0.1647"},
    {"HoleSize", "77"},
    {"HSCorrF_B", "0.2376"},
    {"HSCorrFactor", ""},
    {"RodCorrFactor", ""},
    {"DensityCorrFactor", "1.16"},
}};

// The parameter texts as their edits hold them.
struct GammaParameters {
    std::array<std::string, kGammaParameterCount> texts;

    // The defaults, the computed factors empty.
    static GammaParameters Defaults();
};

// The hole-size and rod corrections from their inputs, written into the two computed texts
// ("%7.5f"); a correction whose inputs are not all numbers leaves its text as it was. Inputs
// that give either correction no finite value (a hole size of 0 or less) are refused: the
// failure names the fields and both computed texts stay as they were.
Status UpdateCorrectionFactors(GammaParameters& parameters);

// The formula in the form another logging program reads:
// "({Gamma}* KF ) / (1-{Gamma}* DT ) * HSCorrF * RodCorrF * DensityCorrF", texts as they stand.
std::string WellCadFormula(const GammaParameters& parameters);
// The two lines of the formula file: "[Formula]" and "eU3O8=" + the formula.
std::string WellCadFormulaFileText(const GammaParameters& parameters);

// The eU3O8 grade (%) of `gamma` counts per second: 0 when the counts or a factor is no
// number, 100 from the dead-time limit 1/DT on, else capped at 100. The computed factors
// are read from their texts.
float CountsToEU3O8(const GammaParameters& parameters, float gamma);
// The grade as the table and Quick Calc show it ("%6.3f").
std::string GradeText(float grade);

// "Key=Value" for each parameter with a non-empty text, in order, CR LF separated.
std::string GammaCalibrationText(const GammaParameters& parameters);
// Each "Key=Value" item of a comma text (commas, blanks and line breaks separate; quotes
// group) with a non-empty value sets that parameter's text. Returns which were set.
std::array<bool, kGammaParameterCount> ApplyGammaCalibration(GammaParameters& parameters,
                                                             std::string_view text);

// A calibration file: the items of the calibration text, one "Key=Value" line each.
std::vector<std::string> GammaCalibrationFileLines(const GammaParameters& parameters);
// The lines of a calibration file as one comma text, as ApplyGammaCalibration takes it.
std::string GammaCalibrationFromFileLines(const std::vector<std::string>& lines);

// The column name the grade column gets.
inline constexpr const char* kEU3O8ColumnName = "eU3O8.%";

// An "eU3O8.%" column of the grade of each row's gamma counts (GradeText), for every row
// after the header row; a gamma cell that holds the table's null or no number gets the null
// in the same format. False, and the table unchanged, when the gamma column is not 1 ..
// column count - 1. Every call adds a column.
bool AddEU3O8Column(FileGrid& table, int gammaColumn, const GammaParameters& parameters);
