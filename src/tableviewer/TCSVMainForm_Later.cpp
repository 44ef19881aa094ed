// Handlers whose pages are built elsewhere. The viewer calls them after a load; until those
// pages exist they do nothing.

#include "tableviewer/TCSVMainForm.h"

void TCSVMainForm::ButtonGOTEMClick(TObject* Sender) {}
