/*
 * Turns gamma counts into eU3O8 grades from a set of parameter texts, and turns those texts into
 * calibration text, calibration file lines and a formula string for another program.
 * UpdateCorrectionFactors computes the hole-size and rod factors from their inputs and stores them
 * as texts. CountsToEU3O8, WellCadFormula and AddEU3O8Column then read those texts, so they see
 * whatever the last successful update wrote. Calibration texts are "Key=Value" items, which
 * ApplyGammaCalibration reads back by key.
 */
#include "tableviewer/tools/GammaFormula.h"

#include <cmath>
#include <initializer_list>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "platform/core/TStringList.h"

namespace {

// Field widths and decimals of the computed factors and of grades.
constexpr int kFactorWidth = 7;
constexpr int kFactorDecimals = 5;
constexpr int kGradeWidth = 6;
constexpr int kGradeDecimals = 3;
// The grade cap, in percent.
constexpr float kFullGrade = 100.0f;

// True only when the text reads as a number; `value` then holds it, and holds NullValue otherwise.
bool Read(const GammaParameters& parameters, GammaParameter which, float& value) {
    value = TextToFloatDef(parameters.texts[which], NullValue);
    return value != NullValue;
}

// The refusal of inputs that give `factor` no finite value, naming them as the edits' hints
// do, with the texts that were refused.
Status NoFactor(std::initializer_list<GammaParameter> inputs, const GammaParameters& parameters,
                GammaParameter factor) {
    // For a hole size of "0", the message is "HoleSize = 0 gives no finite HSCorrFactor: the
    // inputs are refused and the last good factors kept."
    std::string named;
    for (const GammaParameter input : inputs) {
        if (!named.empty())
            named += ", ";
        named += std::string(kGammaParameterInfo[input].key) + " = " +
                 std::string(Trim(parameters.texts[input]));
    }
    return Status::Fail(named + " gives no finite " + kGammaParameterInfo[factor].key +
                        ": the inputs are refused and the last good factors kept.");
}

}  // namespace

// Each text gets its key's default, so the computed factors start empty.
GammaParameters GammaParameters::Defaults() {
    GammaParameters parameters;
    for (std::size_t i = 0; i < kGammaParameterCount; ++i)
        parameters.texts[i] = kGammaParameterInfo[i].defaultText;
    return parameters;
}

Status UpdateCorrectionFactors(GammaParameters& parameters) {
    // Both factors are made before either is written: inputs that give one no finite value
    // are refused as a whole, and the formula keeps the last good pair.
    std::string hsFactor = parameters.texts[gpHSCorrFactor];
    std::string rodFactor = parameters.texts[gpRodCorrFactor];
    // When any of the three inputs is no number, the hole-size factor keeps the text copied above.
    // With the defaults, 0.1647 * ln(77) + 0.2376 gives about 0.9530.
    float c = 0, holeSize = 0, b = 0;
    if (Read(parameters, gpHSCorrC, c) && Read(parameters, gpHoleSize, holeSize) &&
        Read(parameters, gpHSCorrB, b)) {
        // The logarithm has no value for a hole of no size or less.
        if (holeSize <= 0)
            return NoFactor({gpHoleSize}, parameters, gpHSCorrFactor);
        const float factor = c * std::log(holeSize) + b;
        if (!std::isfinite(factor))
            return NoFactor({gpHSCorrC, gpHoleSize, gpHSCorrB}, parameters, gpHSCorrFactor);
        hsFactor = FloatToTextFmt(factor, kFactorWidth, kFactorDecimals);
    }
    float slope = 0, rodSize = 0, intercept = 0;
    if (Read(parameters, gpRodCorrSlope, slope) && Read(parameters, gpRodSize, rodSize) &&
        Read(parameters, gpRodCorrYint, intercept)) {
        // With the defaults: 0.0382 * 7.65 + 0.9941 = 1.28633.
        const float factor = slope * rodSize + intercept;
        if (!std::isfinite(factor))
            return NoFactor({gpRodCorrSlope, gpRodSize, gpRodCorrYint}, parameters,
                            gpRodCorrFactor);
        rodFactor = FloatToTextFmt(factor, kFactorWidth, kFactorDecimals);
    }
    // Both texts are written only here, after every check has passed, so any early return leaves
    // both unchanged.
    parameters.texts[gpHSCorrFactor] = hsFactor;
    parameters.texts[gpRodCorrFactor] = rodFactor;
    return Status::Ok();
}

std::string WellCadFormula(const GammaParameters& parameters) {
    const auto& t = parameters.texts;
    // Texts go in untrimmed, so any blanks an edit holds appear in the formula.
    return "({Gamma}* " + t[gpKFactor] + " ) / (1-{Gamma}* " + t[gpDeadTime] + " ) * " +
           t[gpHSCorrFactor] + " * " + t[gpRodCorrFactor] + " * " + t[gpDensityCorrFactor];
}

std::string WellCadFormulaFileText(const GammaParameters& parameters) {
    return "[Formula]\r\neU3O8=" + WellCadFormula(parameters) + "\r\n";
}

float CountsToEU3O8(const GammaParameters& parameters, float gamma) {
    float kf = 0, dt = 0, hs = 0, rod = 0, density = 0;
    // A factor that does not read as a number, including a computed factor never written, makes
    // the grade 0 rather than a partial product.
    if (gamma == NullValue || !Read(parameters, gpKFactor, kf) ||
        !Read(parameters, gpDeadTime, dt) || !Read(parameters, gpHSCorrFactor, hs) ||
        !Read(parameters, gpRodCorrFactor, rod) || !Read(parameters, gpDensityCorrFactor, density))
        return 0;
    // The counter saturates at 1/DT: the dead-time term would divide by zero or go negative.
    if (dt != 0 && gamma >= 1.0f / dt)
        return kFullGrade;
    // With the defaults and gamma 1000: 0.04749 / (1 - 0.01575) ≈ 0.04825, times 0.9530, 1.16 and
    // 1.28633, gives about 0.0686, shown by GradeText as " 0.069".
    const float grade = rod * (hs * (gamma * kf / (1 - gamma * dt)) * density);
    return grade > kFullGrade ? kFullGrade : grade;
}

std::string GradeText(float grade) {
    return FloatToTextFmt(grade, kGradeWidth, kGradeDecimals);
}

std::string GammaCalibrationText(const GammaParameters& parameters) {
    std::string out;
    for (std::size_t i = 0; i < kGammaParameterCount; ++i) {
        // Empty texts are left out, so the computed factors appear only once they have been
        // written.
        if (parameters.texts[i].empty())
            continue;
        if (!out.empty())
            out += "\r\n";
        out += std::string(kGammaParameterInfo[i].key) + "=" + parameters.texts[i];
    }
    return out;
}

namespace {

// The items of a comma text in which line breaks separate as blanks do.
TStringList CommaItems(std::string_view text) {
    // Line breaks become blanks so that SetCommaText splits on them, which lets the CR LF
    // separated output of GammaCalibrationText be read back.
    std::string line(text);
    for (char& c : line)
        if (c == '\r' || c == '\n')
            c = ' ';
    TStringList items;
    items.SetCommaText(line);
    return items;
}

}  // namespace

std::array<bool, kGammaParameterCount> ApplyGammaCalibration(GammaParameters& parameters,
                                                             std::string_view text) {
    const TStringList items = CommaItems(text);
    std::array<bool, kGammaParameterCount> set{};
    for (std::size_t i = 0; i < kGammaParameterCount; ++i) {
        // Only known keys are looked up, so other items are ignored. An empty value leaves the
        // parameter as it was rather than clearing it.
        const std::string value = items.Values(kGammaParameterInfo[i].key);
        if (value.empty())
            continue;
        parameters.texts[i] = value;
        set[i] = true;
    }
    return set;
}

std::vector<std::string> GammaCalibrationFileLines(const GammaParameters& parameters) {
    // CommaItems splits the CR LF text into one item per "Key=Value", and each item becomes one
    // line of the file.
    const TStringList items = CommaItems(GammaCalibrationText(parameters));
    std::vector<std::string> lines;
    for (int i = 0; i < items.Count(); ++i)
        lines.emplace_back(items[i]);
    return lines;
}

std::string GammaCalibrationFromFileLines(const std::vector<std::string>& lines) {
    TStringList items;
    for (const std::string& line : lines)
        items.Add(line);
    // Joins the lines into one comma text, which ApplyGammaCalibration then splits again.
    return items.CommaText();
}

bool AddEU3O8Column(FileGrid& table, int gammaColumn, const GammaParameters& parameters) {
    const int column = table.columnCount;
    // Refuses column 0 and any column at or past the column count; returning before any PutCell
    // leaves the table unchanged.
    if (gammaColumn <= 0 || gammaColumn >= column)
        return false;
    // Rows up to and including the header row are left untouched.
    for (int r = table.headerRow + 1; r < table.rowCount; ++r) {
        const float gamma = table.CellAsFloat(gammaColumn, r);
        // A cell counts as missing when it reads as the table's null, as no number, or is marked
        // null by IsNull.
        const bool missing =
            gamma == table.cellNull || gamma == NullValue || table.IsNull(gammaColumn, r);
        table.PutCell(column, r,
                      GradeText(missing ? table.cellNull : CountsToEU3O8(parameters, gamma)));
    }
    // The column count is raised only after the column is filled, so the new column's index stays
    // the old count throughout.
    table.PutCell(column, table.headerRow, kEU3O8ColumnName);
    table.columnCount = column + 1;
    return true;
}
