// Longitude and latitude columns from MGA coordinates, and the KML overlay of a raster table.

#include "mapinfo/TabGrid.h"
#include "platform/core/UiServices.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/MgaZone.h"

namespace {

constexpr const char* kDefaultZone = "53";

// The zone the user types, the default zone on Cancel; -1 for anything but a zone.
int AskZone() {
    return ParseZone(Ui().InputBox("Zone", "Enter MGA Zone:", kDefaultZone));
}

}  // namespace

void TCSVMainForm::AddLatLong1Click(TObject* Sender) {
    if (!Table) {
        Table = std::make_unique<TabGrid>();
        Table->LoadFromGrid(*StringGrid->Grid());
    }
    if (!TableShowsGrid())
        return;
    const int xColumn = ComboBoxX->ItemIndex();
    const int yColumn = ComboBoxY->ItemIndex();
    if (!Table->IsColumn(xColumn) || !Table->IsColumn(yColumn))
        return;
    const int zone = AskZone();
    if (zone < 0)
        return;
    TBusyCursor busy;
    Table->AddLatLong(zone, xColumn, yColumn);
    ShowTableInGrid();
}

void TCSVMainForm::MIImageSaveKML1Click(TObject* Sender) {
    if (!Table)
        return;
    // A table in degrees is placed as it is, and one that names its zone in its own
    // coordinate system is placed in that zone: no zone to ask for.
    const bool zoneKnown = Table->loaded && (Table->IsLongLat() || !Table->KmlNeedsZone());
    const int zone = zoneKnown ? ParseZone(kDefaultZone) : AskZone();
    if (zone < 0)
        return;
    TBusyCursor busy;
    const Status status = Table->SaveKml(zone);
    // A table that is no MapInfo table has nothing to overlay: no message for it.
    if (!status && Table->loaded)
        Ui().ShowMessage(status.message());
}
