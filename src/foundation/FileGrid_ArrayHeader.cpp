// The rewrite of an IP receiver header for a dipole-pole array.

#include <cmath>

#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"

namespace {

std::string FieldAt(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : std::string();
}

// The header line above the electrode lines, as the receiver writes it.
constexpr const char* kElectrodeHeader = "ID  Line      Station   Depth   Gain Channel";
// Electrodes assumed when the count line holds no number.
constexpr int kDefaultElectrodes = 32;
// The receiver writes its header beside the recording under this extension; any other file
// is no header, and rewriting it would destroy it.
constexpr const char* kHeaderExtension = ".bi^";

int Find(const std::vector<std::string>& lines, std::string_view key, bool ignoreCase) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (ignoreCase ? SameText(lines[i], key) : lines[i] == key)
            return static_cast<int>(i);
    }
    return -1;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += kCrLf;
    }
    return text;
}

// A station moved by the offset, written as the shortest text that reads back, so a half
// station keeps its fraction. Empty when the field holds no number.
std::string OffsetStation(std::string_view field, int offset) {
    const double station = TextToDouble(field, kNoNumber);
    if (std::isnan(station))
        return {};
    return ShortestNumberText(station + offset);
}

Status UnreadStation(int line, const std::string& text) {
    return Status::Fail("The station on line " + std::to_string(line + 1) +
                        " cannot be read, so the header was left as it was: " + text);
}

}  // namespace

Status FileGrid::FixArrayHeader(int northingOffset, const std::string& eastingText,
                                int dipoleSpacing) {
    if (!SameText(extension, kHeaderExtension) || !rawLines)
        return Status::Fail("Not an IP receiver header (" + std::string(kHeaderExtension) +
                            "), so it was left as it was: " + filePath);
    std::vector<std::string> lines;
    for (int i = 0; i < rawLines->Count(); ++i)
        lines.push_back(rawLines->Strings(i));
    const std::string backup = WithTrailingSeparator(folder) + baseName + "_backup_bin_hat.bak";
    // A second run would add the offset again and replace the only copy of the original. The
    // name is the program's: a link there (to nothing or not) counts as taken, and is never
    // written through.
    if (EntryExists(backup))
        return Status::Fail("Header already rewritten, backup exists: " + backup);

    // Every line is made before anything is written: a station that cannot be read stops
    // the rewrite with the header and its backup untouched.
    const std::vector<std::string> loaded = lines;
    const int n = static_cast<int>(lines.size());
    auto next = [&](int key) { return key >= 0 && key + 1 < n ? key + 1 : -1; };
    if (const int at = next(Find(loaded, "[Array Type]", true)); at >= 0)
        lines[at] = "Dipole-Pole";
    if (const int at = next(Find(loaded, "[Tx Dipole]", true)); at >= 0) {
        const std::vector<std::string> fields = SplitAtBlanks(loaded[at]);
        const std::string first = OffsetStation(FieldAt(fields, 0), northingOffset);
        if (first.empty())
            return UnreadStation(at, loaded[at]);
        // A line of one station takes the second a dipole spacing beyond the first.
        std::string second =
            fields.size() > 1 ? OffsetStation(fields[1], northingOffset)
                              : OffsetStation(FieldAt(fields, 0), northingOffset + dipoleSpacing);
        if (second.empty())
            return UnreadStation(at, loaded[at]);
        lines[at] = first + "  " + second + " " + eastingText + " " + "   0             0";
    }
    const int electrodes = Find(loaded, "[Rx Electrodes]", false);
    const int header = Find(loaded, kElectrodeHeader, false);
    if (electrodes >= 0 && header >= 0) {
        const int countLine = next(electrodes);
        const int count = countLine >= 0 ? TextToIntDef(loaded[countLine], kDefaultElectrodes)
                                         : kDefaultElectrodes;
        for (int i = 1; i <= count && header + i < n; ++i) {
            const std::vector<std::string> fields = SplitAtBlanks(loaded[header + i]);
            const std::string station = OffsetStation(FieldAt(fields, 2), northingOffset);
            if (station.empty())
                return UnreadStation(header + i, loaded[header + i]);
            lines[header + i] = std::to_string(i) + "  " + FieldAt(fields, 1) + "  " + station +
                                "  " + FieldAt(fields, 3) + "  " + FieldAt(fields, 4) + " " +
                                FieldAt(fields, 5);
        }
    }

    // The backup is the file's own bytes, line ends and all, not the lines as loaded.
    std::string original;
    std::string error;
    if (!ReadWholeFile(filePath, original, error) ||
        !WriteWholeFileAtomic(backup, original, error, NameOrigin::Program))
        return Status::Fail("Unable to save backup file: " + backup + "\n" + error);
    if (!WriteWholeFileAtomic(filePath, Joined(lines), error))
        return Status::Fail("Error Saving File: " + filePath + "\n" + error);
    for (int i = 0; i < n; ++i)
        rawLines->SetString(i, lines[i]);
    return Status::Ok();
}
