// The overlay table drawn over every grid.

#include "mainwindow/TarvexForm.h"

void TTarvexForm::SetOverlayFile(const std::string& path) {}
void TTarvexForm::LoadOverlayTable() {}
void TTarvexForm::LoadRecent1Click(TObject* Sender) {}
