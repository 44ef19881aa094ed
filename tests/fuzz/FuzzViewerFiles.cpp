// Fuzz entry point: the table viewer's load of the file types it shows in views of their
// own: parts "kind" (bi^, lst, des or chn; another text picks one by its first byte), the
// file, and for a receiver header its ".bin" recording. A channel file opened on its own is
// a plain table (the TEM entry point reads it beside its data).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "TableSteps.h"
#include "ViewerSteps.h"
#include "foundation/AFile.h"
#include "foundation/Conversions.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Status.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"
#include "platform/graphics/TStringGrid.h"
#include "tableviewer/tools/FixedWidth.h"
#include "tableviewer/tools/IpHeaders.h"

namespace {

constexpr std::array<std::string_view, 4> kKinds = {"bi^", "lst", "des", "chn"};
// The receiver-header tools' settings, as the viewer's buttons use them.
constexpr int kNorthingOffset = 6700000;
constexpr const char* kEasting = "555800";
constexpr int kDipoleSpacing = 200;
constexpr int kFormattedWidth = 11;
// A file list names at most this many files (each is looked up on disk).
constexpr int kMaxListed = 64;

std::string_view KindOf(std::string_view text) {
    for (std::string_view kind : kKinds)
        if (text == kind)
            return kind;
    return text.empty() ? kKinds[0]
                        : kKinds[static_cast<unsigned char>(text.front()) % kKinds.size()];
}

void ReceiverHeader(TabGrid& table, const std::string& folder) {
    BinHeaderSummary(FileGrid(), true);
    BinHeaderSummary(table, false);
    TStringGrid view;
    table.ToStringGrid(view);
    FixNorthings(view, 0);
    std::string fixedText;
    (void)FixedWidthText(FileLines(table.filePath), view, 0, kFormattedWidth, fixedText);
    const std::string loaded = table.rawLines->Text();
    if (const Status fixed = table.FixArrayHeader(kNorthingOffset, kEasting, kDipoleSpacing);
        fixed) {
        std::string saved, error;
        FuzzCheck(ReadWholeFile(table.filePath, saved, error) && saved == table.rawLines->Text(),
                  "a fixed receiver header is saved as the table holds it");
    } else {
        FuzzCheck(table.rawLines->Text() == loaded,
                  "a receiver header fix that fails changes nothing");
    }
    ExerciseTable(table, folder);
}

// The listing the viewer makes of a file list, parsed again as its table.
void FileList(TabGrid& table, const std::string& folder) {
    std::vector<std::string> lines = {"Link,Drive,Path,File,FileNoExt,Ext,Date,Size"};
    for (int r = 0; r < table.rowCount && r < kMaxListed; ++r) {
        std::string path;
        ResolveStoredPath(Trim(table.GetCell(0, r)), path, table.folder);
        AFile listed;
        listed.SetPath(path, "");
        lines.push_back(AFile::ListLine(listed, false));
    }
    TabGrid listing;
    ParseLines(listing, lines);
    ExerciseTable(listing, folder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    const std::vector<std::string_view> parts = SplitParts(data, size);
    const std::string_view kind = KindOf(parts[0]);
    const std::string name = "f." + std::string(kind);
    folder.WriteParts(parts, {"kind", name, "f.bin"});
    std::unique_ptr<TabGrid> table = LoadAsViewer(folder.path() + name);
    if (kind == "bi^")
        ReceiverHeader(*table, folder.path());
    else if (kind == "lst")
        FileList(*table, folder.path());
    else
        ExerciseTable(*table, folder.path());
    return 0;
}
