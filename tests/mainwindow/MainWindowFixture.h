#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScopedTestHook.h"
#include "TestEnvironment.h"
#include "mainwindow/GridPanel.h"
#include "mainwindow/TarvexForm.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/Application.h"
#include "platform/graphics/TImage.h"

// Tiny grids for the window: 10 x 8 cells of 10 m from (1000, 2000), value = column + 10 x
// row (north row first), one null cell; the "wide" shape is 20 x 5.
std::string WriteTinyGrid(const std::string& path, bool wide = false);
// The cell the tiny grids leave null (column, row from the north).
constexpr int kNullColumn = 2;
constexpr int kNullRow = 1;

// A window of the table viewer's kind (command line skipped) over a folder of tiny grids,
// with a program-files folder of its own (one colour file) and a fresh settings store.
class MainWindowTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The data folder (with its trailing '/'), made by SetUp with a.grd, b.grd, c.grd.
    std::string Data() const { return m_data; }
    // Makes the window: the table viewer's kind unless `main`, which reads `arguments` as
    // the program's command line.
    TTarvexForm* Make(bool main = false, const std::vector<std::string>& arguments = {});
    void Destroy();

    // The texts of the list's selected items, in list order.
    std::vector<std::string> SelectedNames() const;
    // The file names shown by visible panels, in list order.
    std::vector<std::string> ShownNames() const;
    // Selects the named files as the user's click would, without other events.
    void SelectOnly(const std::vector<std::string>& names);

    TTarvexForm* form = nullptr;
    int draws = 0;

  private:
    ScopedTestHook<const std::string&> m_programFiles{SetProgramFilesFolderForTests,
                                                      TestFolder() + "program/"};
    std::string m_data;
    std::unique_ptr<TApplication> m_application;
};

// A MapInfo table of square regions (west, south, side) drawn with `penColour` (0xRRGGBB
// as MapInfo stores it), fields "Block" (Char 10) and "Number" (Integer); returns the path.
struct Square {
    double west, south, side;
    const char* block;
    int number;
};
std::string WriteSquaresTable(const std::string& path, const std::vector<Square>& squares,
                              int penColour = 0x000000);

// How many pixels of the picture, with its overlay drawn over it at its own size, have `colour`.
int CountColour(TImage& image, TColor colour);
