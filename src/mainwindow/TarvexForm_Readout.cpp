// The grid images' mouse: readout, linked cursors, pan and zoom; the status bar and the
// details memo.

#include "mainwindow/TarvexForm.h"

void TTarvexForm::ImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {}
void TTarvexForm::ImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                 int Y) {}
void TTarvexForm::ImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                               int Y) {}
void TTarvexForm::ZoomImages(double factor, bool place, int left, int top) {}
void TTarvexForm::ZoomIn1Click(TObject* Sender) {}
void TTarvexForm::ZoomOut1Click(TObject* Sender) {}
void TTarvexForm::ZoomExtents1Click(TObject* Sender) {}
void TTarvexForm::FormMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta,
                                 TPoint MousePos, bool& Handled) {}
void TTarvexForm::StatusBar1DrawPanel(TStatusBar* StatusBar, TStatusPanel* Panel,
                                      const TRect& Rect) {}
void TTarvexForm::ViewDetails1Click(TObject* Sender) {}
void TTarvexForm::DetailsMemoDblClick(TObject* Sender) {}
void TTarvexForm::ToggleDetailsMemo() {}
