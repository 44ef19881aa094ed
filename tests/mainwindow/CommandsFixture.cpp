/*
 * Fixture helpers for the menu-command tests. SetUp writes a one-zone projection list and a
 * chooser history entry for that zone. ShowGrids opens a.grd, selects the named items and displays
 * them. The lookups map an item's name to its list index or its panel's grid, or read a status
 * panel's text. AnswerChooser queues the reply to the next modal chooser.
 */
#include "CommandsFixture.h"

#include "TestEnvironment.h"
#include "foundation/Registry.h"
#include "grid/GridDataDB.h"
#include "mainwindow/GridPanel.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TStatusBar.h"

void CommandsTest::SetUp() {
    MainWindowTest::SetUp();
    WriteTestFile("program/MAPINFOW.PRJ",
                  "\"---Test Grids---\"\r\n"
                  "\"Test Zone 53\", 8, 116, 7, 135, 0, 0.9996, 500000, 10000000\r\n");
    RegWriteMultiString("History.0", "Test Zone 53", "ProjectionChooser");
}

void CommandsTest::ShowGrids(const std::vector<std::string>& names) {
    // Reuses a form the test already made, and only builds one when none exists.
    if (!form)
        Make();
    // With one-column unchecked, the selected grids are laid out side by side.
    form->CheckBoxOneColumn->SetChecked(false);
    form->OpenGridFile(Data() + "a.grd");
    SelectOnly(names);
    form->FileListBox1Click(form->FileListBox1);
}

int CommandsTest::IndexOf(const std::string& name) const {
    return form->FileListBox1->Items()->IndexOf(name);
}

GridDataDB* CommandsTest::GridOf(const std::string& name) const {
    GridPanel* panel = form->GetItemPanel(IndexOf(name));
    // A name whose item has no panel gives null instead of a grid.
    return panel ? panel->Grid() : nullptr;
}

std::string CommandsTest::StatusText(int panel) const {
    return form->StatusBar1->Panels()->Items(panel)->Text();
}

void CommandsTest::AnswerChooser(bool ok) {
    TestUi().Expect(UiKind::Modal, "Choose Projection", UiAnswer::Form([ok](TForm& chooser) {
                        chooser.SetModalResult(ok ? mrOk : mrCancel);
                    }));
}

std::unique_ptr<GridDataDB> ReadGridFile(const std::string& path) {
    // A missing file still gives a grid object, built with an empty path and false, so the result
    // is never null.
    if (!FileExists(path))
        return std::make_unique<GridDataDB>("", false);
    return std::make_unique<GridDataDB>(path, true);
}
