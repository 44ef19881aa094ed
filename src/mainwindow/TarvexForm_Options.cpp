// The options page: start-up settings kept in the settings store.

#include "mainwindow/TarvexForm.h"

void TTarvexForm::ButtonSaveOptionsClick(TObject* Sender) {}
bool TTarvexForm::IsAutoLoadIP() const {
    return false;
}
bool TTarvexForm::IsAutoRunIPClip() const {
    return false;
}
