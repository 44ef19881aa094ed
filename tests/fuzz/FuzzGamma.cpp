// Fuzz entry point: a gamma calibration file ("Key=Value" lines) loaded into the formula's
// parameters, with a logging table: parts "cal.csv" and "log.csv" (gamma counts in its
// column 1). The grades of a range of counts are computed, the formula file and the
// calibration file are written, the calibration read back, and the grade column is added to
// the table.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "TableSteps.h"
#include "ViewerSteps.h"
#include "foundation/FileGrid.h"
#include "platform/core/TextLines.h"
#include "tableviewer/tools/GammaFormula.h"

namespace {

// Counts as a table cell gives them: finite numbers, past the dead-time limit too.
constexpr float kCounts[] = {-1.0f, 0.0f, 1.0f, 300.0f, 63492.0f, 1e6f, 3e38f};
constexpr float kMaxGrade = 100.0f;

// A text the calibration file's comma text keeps as it stands.
bool Plain(const std::string& text) {
    for (char c : text)
        if (c <= ' ' || c == ',' || c == '"' || c == '=' || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    folder.WriteParts(SplitParts(data, size), {"cal.csv", "log.csv"});
    GammaParameters parameters = GammaParameters::Defaults();
    ApplyGammaCalibration(parameters,
                          GammaCalibrationFromFileLines(FileLines(folder.path() + "cal.csv")));
    (void)UpdateCorrectionFactors(parameters);
    for (float counts : kCounts) {
        const float grade = CountsToEU3O8(parameters, counts);
        FuzzCheck(!std::isnan(grade) && grade <= kMaxGrade, "a grade is a number up to 100");
        GradeText(grade);
    }

    std::string error;
    WriteWholeFileAtomic(folder.path() + "formula.ini", WellCadFormulaFileText(parameters), error);
    std::string saved;
    for (const std::string& line : GammaCalibrationFileLines(parameters))
        saved += line + "\r\n";
    if (WriteWholeFileAtomic(folder.path() + "saved.csv", saved, error)) {
        GammaParameters back = GammaParameters::Defaults();
        ApplyGammaCalibration(
            back, GammaCalibrationFromFileLines(FileLines(folder.path() + "saved.csv")));
        // The file has no escapes: a text holding its separators splits into other items
        // (the program's own files hold numbers).
        bool plain = true;
        for (const std::string& text : parameters.texts)
            plain = plain && Plain(text);
        for (std::size_t p = 0; p < kGammaParameterCount; ++p)
            FuzzCheck(!plain || parameters.texts[p].empty() || back.texts[p] == parameters.texts[p],
                      "a saved calibration reads back the same");
    }

    FileGrid table(folder.path() + "log.csv");
    if (table.columnCount > 1)
        AddEU3O8Column(table, 1, parameters);
    ExerciseTable(table, folder.path());
    return 0;
}
