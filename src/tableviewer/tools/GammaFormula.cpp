#include "tableviewer/tools/GammaFormula.h"

#include <cmath>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "platform/core/TStringList.h"

namespace {

constexpr int kFactorWidth = 7;
constexpr int kFactorDecimals = 5;
constexpr int kGradeWidth = 6;
constexpr int kGradeDecimals = 3;
constexpr float kFullGrade = 100.0f;

bool Read(const GammaParameters& parameters, GammaParameter which, float& value) {
    value = TextToFloatDef(parameters.texts[which], NullValue);
    return value != NullValue;
}

}  // namespace

GammaParameters GammaParameters::Defaults() {
    GammaParameters parameters;
    for (std::size_t i = 0; i < kGammaParameterCount; ++i)
        parameters.texts[i] = kGammaParameterInfo[i].defaultText;
    return parameters;
}

void UpdateCorrectionFactors(GammaParameters& parameters) {
    float c = 0, holeSize = 0, b = 0;
    if (Read(parameters, gpHSCorrC, c) && Read(parameters, gpHoleSize, holeSize) &&
        Read(parameters, gpHSCorrB, b))
        parameters.texts[gpHSCorrFactor] =
            FloatToTextFmt(c * std::log(holeSize) + b, kFactorWidth, kFactorDecimals);
    float slope = 0, rodSize = 0, intercept = 0;
    if (Read(parameters, gpRodCorrSlope, slope) && Read(parameters, gpRodSize, rodSize) &&
        Read(parameters, gpRodCorrYint, intercept))
        parameters.texts[gpRodCorrFactor] =
            FloatToTextFmt(slope * rodSize + intercept, kFactorWidth, kFactorDecimals);
}

std::string WellCadFormula(const GammaParameters& parameters) {
    const auto& t = parameters.texts;
    return "({Gamma}* " + t[gpKFactor] + " ) / (1-{Gamma}* " + t[gpDeadTime] + " ) * " +
           t[gpHSCorrFactor] + " * " + t[gpRodCorrFactor] + " * " + t[gpDensityCorrFactor];
}

std::string WellCadFormulaFileText(const GammaParameters& parameters) {
    return "[Formula]\r\neU3O8=" + WellCadFormula(parameters) + "\r\n";
}

float CountsToEU3O8(const GammaParameters& parameters, float gamma) {
    float kf = 0, dt = 0, hs = 0, rod = 0, density = 0;
    if (gamma == NullValue || !Read(parameters, gpKFactor, kf) ||
        !Read(parameters, gpDeadTime, dt) || !Read(parameters, gpHSCorrFactor, hs) ||
        !Read(parameters, gpRodCorrFactor, rod) || !Read(parameters, gpDensityCorrFactor, density))
        return 0;
    // The counter saturates at 1/DT: the dead-time term would divide by zero or go negative.
    if (dt != 0 && gamma >= 1.0f / dt)
        return kFullGrade;
    const float grade = rod * (hs * (gamma * kf / (1 - gamma * dt)) * density);
    return grade > kFullGrade ? kFullGrade : grade;
}

std::string GradeText(float grade) {
    return FloatToTextFmt(grade, kGradeWidth, kGradeDecimals);
}

std::string GammaCalibrationText(const GammaParameters& parameters) {
    std::string out;
    for (std::size_t i = 0; i < kGammaParameterCount; ++i) {
        if (parameters.texts[i].empty())
            continue;
        if (!out.empty())
            out += "\r\n";
        out += std::string(kGammaParameterInfo[i].key) + "=" + parameters.texts[i];
    }
    return out;
}

std::array<bool, kGammaParameterCount> ApplyGammaCalibration(GammaParameters& parameters,
                                                             std::string_view text) {
    // Line breaks separate items as blanks do.
    std::string line(text);
    for (char& c : line)
        if (c == '\r' || c == '\n')
            c = ' ';
    TStringList items;
    items.SetCommaText(line);
    std::array<bool, kGammaParameterCount> set{};
    for (std::size_t i = 0; i < kGammaParameterCount; ++i) {
        const std::string value = items.Values(kGammaParameterInfo[i].key);
        if (value.empty())
            continue;
        parameters.texts[i] = value;
        set[i] = true;
    }
    return set;
}
