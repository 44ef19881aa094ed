#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/TStringList.h"

class FileGrid;

// What a TEM (transient electromagnetic) data file holds where: the column of each role
// (line, station, east, north, elevation, component, current, the gates CH1..CHn) and the
// gate times, which come from a channel file (.chn) beside the data.
class TEMHeader {
  public:
    TEMHeader();

    short lineColumn = -1;
    short stationColumn = -1;
    short eastColumn = -1;
    short northColumn = -1;
    short elevationColumn = -1;
    short componentColumn = -1;
    short currentColumn = -1;
    short firstChannelColumn = -1;
    short lastChannelColumn = -1;
    // Distinct component values, each with a MinMax of the rows holding it (owned).
    std::unique_ptr<TStringList> components;
    short channelCount = -1;
    bool hasComponent = false;
    bool hasCurrent = false;
    std::vector<short> channelColumns;
    std::vector<float> gateCentres;
    std::vector<float> gateWidths;

    // Reads the channel file and finds the column roles in the table's rows, moving the
    // table's headerRow and firstDataRow to the header; false (after a message) when the
    // header cannot be read. Every parse starts from an empty header.
    bool Parse(FileGrid& table);
    int NumComponents() const { return components ? components->Count() : 0; }
    // Lists the component values again over the table's current rows.
    void RefreshComponents(const FileGrid& table);

  private:
    void Reset();
    std::string ChannelFilePath(const FileGrid& table) const;
    // False (after a message) when the file holds no gate times or more than a short counts.
    bool ReadChannelFile(const std::string& path);
};
