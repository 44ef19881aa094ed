#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "ScriptedUi.h"

class GridDataDB;

// The window over the fixture's folder with grids on display, for the menu commands.
class CommandsTest : public MainWindowTest {
  protected:
    void SetUp() override;
    // Opens a.grd and displays exactly `names` side by side.
    void ShowGrids(const std::vector<std::string>& names);
    // The grid the named item's panel holds, or null.
    GridDataDB* GridOf(const std::string& name) const;
    int IndexOf(const std::string& name) const;
    std::string StatusText(int panel) const;
    // The next projection chooser is answered with OK (its clause kClause) or Cancel.
    void AnswerChooser(bool ok);
    static constexpr const char* kClause =
        "CoordSys Earth Projection 8, 116, 7, 135, 0, 0.9996, "
        "500000, 10000000";
};

// The grid in `path` read from disk (not loaded when the file is missing or unreadable).
std::unique_ptr<GridDataDB> ReadGridFile(const std::string& path);
