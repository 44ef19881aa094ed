// The overlay table drawn over every grid.

#include "foundation/Registry.h"
#include "mainwindow/TarvexForm.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TStatusBar.h"

namespace {
constexpr const char* kOverlayValue = "Overlay.FileName";
}

void TTarvexForm::SetOverlayFile(const std::string& path) {
    if (!FileExists(path))
        return;
    ApplyOptions = true;
    OverlayFileName = path;
    RegWriteString(kOverlayValue, path, kSection);
    LoadOverlayTable();
    ReloadSelectedGrids();
    const std::size_t slash = path.rfind(kPathSeparator);
    StatusBar1->Panels()->Items(kPanelTab)->SetText(
        slash == std::string::npos ? path : path.substr(slash + 1));
}

TabGrid* TTarvexForm::LoadOverlayTable() {
    TBusyCursor busy;
    if (FileExists(OverlayFileName) && (!OverlayTable || m_overlayTableName != OverlayFileName)) {
        OverlayTable.reset();
        // One row per vertex: the regions' outlines are what the window draws and tests.
        OverlayTable =
            std::make_unique<TabGrid>(OverlayFileName, true, false, false, false, false, false);
        m_overlayTableName = OverlayFileName;
    }
    return OverlayTable.get();
}

void TTarvexForm::LoadRecent1Click(TObject* Sender) {
    OverlayFileName = RegReadString(kOverlayValue, kSection);
    SetOverlayFile(OverlayFileName);
}
