// The rewrite of an IP receiver header for a dipole-pole array.

#include <cstdio>

#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "platform/core/FileSystem.h"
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
// A station that holds no number.
constexpr int kNoStation = -99999;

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

}  // namespace

Status FileGrid::FixArrayHeader(int northingOffset, const std::string& eastingText,
                                int dipoleSpacing) {
    std::vector<std::string> lines;
    for (int i = 0; i < rawLines->Count(); ++i)
        lines.push_back(rawLines->Strings(i));
    const std::string backup = WithTrailingSeparator(folder) + baseName + "_backup_bin_hat.bak";
    // A second run would add the offset again and replace the only copy of the original. The
    // name is the program's: a link there (to nothing or not) counts as taken, and is never
    // written through.
    if (EntryExists(backup))
        return Status::Fail("Header already rewritten, backup exists: " + backup);
    // The backup is the file's own bytes, line ends and all, not the lines as loaded.
    std::string original;
    std::string error;
    if (!ReadWholeFile(filePath, original, error) ||
        !WriteWholeFileAtomic(backup, original, error, NameOrigin::Program))
        return Status::Fail("Unable to save backup file: " + backup + "\n" + error);

    const std::vector<std::string> loaded = lines;
    const int n = static_cast<int>(lines.size());
    auto next = [&](int key) { return key >= 0 && key + 1 < n ? key + 1 : -1; };
    char text[512];
    if (const int at = next(Find(loaded, "[Array Type]", true)); at >= 0)
        lines[at] = "Dipole-Pole";
    if (const int at = next(Find(loaded, "[Tx Dipole]", true)); at >= 0) {
        const int s = TextToIntDef(FieldAt(SplitAtBlanks(loaded[at]), 0), kNoStation);
        std::snprintf(text, sizeof text, "%d  %d %s %s", s + northingOffset,
                      s + northingOffset + dipoleSpacing, eastingText.c_str(),
                      "   0             0");
        lines[at] = text;
    }
    const int electrodes = Find(loaded, "[Rx Electrodes]", false);
    const int header = Find(loaded, kElectrodeHeader, false);
    if (electrodes >= 0 && header >= 0) {
        const int countLine = next(electrodes);
        const int count = countLine >= 0 ? TextToIntDef(loaded[countLine], kDefaultElectrodes)
                                         : kDefaultElectrodes;
        for (int i = 1; i <= count && header + i < n; ++i) {
            const std::vector<std::string> fields = SplitAtBlanks(loaded[header + i]);
            const int station = TextToIntDef(FieldAt(fields, 2), kNoStation);
            std::snprintf(text, sizeof text, "%d  %s  %d  %s  %s %s", i, FieldAt(fields, 1).c_str(),
                          station + northingOffset, FieldAt(fields, 3).c_str(),
                          FieldAt(fields, 4).c_str(), FieldAt(fields, 5).c_str());
            lines[header + i] = text;
        }
    }
    if (!WriteWholeFileAtomic(filePath, Joined(lines), error))
        return Status::Fail("Error Saving File: " + filePath + "\n" + error);
    for (int i = 0; i < n; ++i)
        rawLines->SetString(i, lines[i]);
    return Status::Ok();
}
