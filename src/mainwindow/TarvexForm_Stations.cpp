// Station files: the overlay's regions sampled along survey lines over each selected grid.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "grid/GridDataDB.h"
#include "mainwindow/StationFiles.h"
#include "mainwindow/TarvexForm.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextLines.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TFileListBox.h"

namespace {

// Shown when an overlay name is set but no file exists at that path; a missing name gets the
// caller's own message instead.
constexpr const char* kInvalidOverlay = "Overlay MapInfo TAB file name is invalid!";

// Asks for one parameter starting from its current text; Cancel keeps it unchecked.
// False after showing `refusal` when the typed text does not pass `accept`.
template <class Accept>
bool AskParameter(const char* caption, const char* prompt, std::string text, const char* refusal,
                  Accept accept) {
    // Cancel counts as success: the parameter keeps the value it had and the command goes on.
    if (!Ui().InputQuery(caption, prompt, text))
        return true;
    if (accept(text))
        return true;
    Ui().ShowMessage(refusal);
    return false;
}

}  // namespace

// True only when an overlay name is set and a file exists at it; otherwise exactly one message is
// shown.
bool TTarvexForm::CheckOverlay(const char* missingMessage) {
    if (OverlayFileName.empty()) {
        Ui().ShowMessage(missingMessage);
        return false;
    }
    if (!FileExists(OverlayFileName)) {
        Ui().ShowMessage(kInvalidOverlay);
        return false;
    }
    return true;
}

void TTarvexForm::MakeStationFiles1Click(TObject* Sender) {
    if (!CheckOverlay("Select a MapInfo TAB file first! ERR 02"))
        return;
    // Each question starts from the value p holds, and any refused answer ends the whole command
    // before a file is written or a grid is reloaded.
    StationParameters p;
    // The direction prompt always opens with "NS", whatever p.northSouth starts as.
    if (!AskParameter("Enter NS or EW line direction...", "Direction (NS or EW)?", "NS",
                      "Incorrect line direction - must be NS or EW!",
                      [&](const std::string& t) { return ParseLineDirection(t, p.northSouth); }))
        return;
    if (!AskParameter("Enter line spacing...", "Line Spacing?", std::to_string(p.lineSpacing),
                      "Incorrect line spacing - must be positive integer",
                      [&](const std::string& t) { return ParsePositiveInt(t, p.lineSpacing); }))
        return;
    if (!AskParameter("Enter station spacing...", "Stn Spacing?", std::to_string(p.stationSpacing),
                      "Incorrect station spacing - must be positive integer",
                      [&](const std::string& t) { return ParsePositiveInt(t, p.stationSpacing); }))
        return;
    if (!AskParameter("Enter start line...", "Start Line?", std::to_string(p.startLine),
                      "Incorrect Start Line - must be positive integer",
                      [&](const std::string& t) { return ParsePositiveInt(t, p.startLine); }))
        return;

    TBusyCursor busy;
    const std::vector<DisplayedGrid> grids = SelectedGrids();
    std::vector<std::string> failed;
    for (const DisplayedGrid& selected : grids) {
        GridDataDB* grid = selected.grid;
        // The overlay is loaded again for each grid. If a load fails, the loop stops, grids
        // already handled keep their files, and the reload and report below still run.
        const TabGrid* overlay = LoadOverlayTable();
        if (!overlay)
            break;
        std::string folder, fileName, baseName, ext;
        SplitPath(grid->FileName, folder, fileName, baseName, ext);
        // Grids of one folder would write the same names: each gets its own once there
        // are several.
        const std::string prefix = grids.size() > 1 ? baseName + "_" : "";
        // Each grid works on its own copy of the parameters, so one grid's cell sizes never reach
        // the next grid.
        StationParameters forGrid = p;
        forGrid.eastCellSize = grid->Header.xCellSize;
        forGrid.northCellSize = grid->Header.yCellSize;
        const std::vector<StationFile> files = PlanStationFiles(
            grid->GridExtent, overlay->features, RangeOf(overlay->world, TabGrid::WorldX).Max,
            RangeOf(overlay->world, TabGrid::WorldY).Max, forGrid,
            [grid](double east, double north) -> std::optional<float> {
                // A cell without a measurement gives nullopt, so the planner receives no value for
                // that station.
                const float value = grid->ValueAt(east, north);
                if (!grid->IsValidCell(value))
                    return std::nullopt;
                return value;
            });
        for (const StationFile& file : files) {
            const std::string path = folder + prefix + file.name;
            // A file planned with no text is removed, so a file of that name left by an earlier
            // run does not survive; a failed removal is ignored.
            if (file.text.empty()) {
                std::remove(path.c_str());
                continue;
            }
            std::string error;
            // Only the path of a failed write is kept; the error text is discarded.
            if (!WriteWholeFileAtomic(path, file.text, error, NameOrigin::Program))
                failed.push_back(path);
        }
    }
    // The selected grids are reloaded first, and the failed paths are reported afterwards.
    ReloadSelectedGrids();
    ReportUnwritten(failed);
}
