#pragma once

#include "MainWindowFixture.h"
#include "ScriptedUi.h"

// A window of the fixture's folder, shown at a size that gives its panels room, for the
// tests that drive the mouse over the grids and charts.
class ShownWindowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Make();
        form->SetBounds(0, 0, 1200, 800);
        form->Show();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        TestUi().VerifyAndReset();
    }
};
