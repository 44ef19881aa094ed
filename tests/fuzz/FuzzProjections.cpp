// Fuzz entry point: a projection list in the "MAPINFOW.PRJ" layout, as the projection
// chooser reads it: every category and member selected, looked up by name and through the
// chooser's history, and the clauses it gives used to make MapInfo tables of a few points,
// which are read back. The list lies in the working folder, where the table maker finds it
// when it looks a projection up by name.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "mapinfo/ProjectionList.h"
#include "mapinfo/TabGrid.h"
#include "mapinfo_jobs/MakeTab.h"

namespace {

// Looks at no more than this many categories, members of each and tables made.
constexpr int kMaxCategories = 16;
constexpr int kMaxMembers = 16;
constexpr int kMaxTables = 3;
constexpr const char* kPoints = "X,Y,Name\r\n500000,7000000,a\r\n500100,7000100,b\r\n";

void MakeTable(const std::string& folder, const std::string& coordSys, int number) {
    MakeTab job;
    job.InputFile = folder + "points.csv";
    job.OutputFile = folder + "made" + std::to_string(number) + ".tab";
    job.XColumn = 0;
    job.YColumn = 1;
    job.LinkColumn = 2;
    job.HeaderRow = 0;
    job.FirstDataRow = 1;
    job.MakePaths = false;
    if (!coordSys.empty())
        job.ProjectionDefinition = coordSys;
    if (job.Run())
        TabGrid back(job.OutputFile, false, false, false, false, false, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    const std::string path = folder.Write(ProjectionList::kFileName, Bytes(data, size));
    folder.Write("points.csv", kPoints);
    ProjectionList list;
    if (!list.LoadFile(path))
        return 0;
    int tables = 0;
    const int categories = std::min<int>(kMaxCategories, list.Categories().size());
    for (int c = 0; c < categories; ++c) {
        list.SelectCategory(c);
        const int members = std::min<int>(kMaxMembers, list.Members().size());
        for (int m = 0; m < members; ++m) {
            list.SelectMember(m);
            if (list.Members()[m].row >= 0 && tables < kMaxTables)
                MakeTable(folder.path(), list.CoordSys, tables++);
            list.AddToHistory(list.Members()[m].name);
        }
    }
    list.SelectMember(-1);
    list.SelectCategory(categories);
    if (!list.Categories().empty() && !list.Categories().front().members.empty())
        list.FindProjection(list.Categories().front().members.back().name);
    list.Find("zone");
    list.Confirm();
    list.StoreHistory();
    list.LoadHistory();
    list.SelectHistory(0);
    list.RemoveHistoryEntry(0);
    // The maker's own default: a projection looked up by name in the list found here.
    MakeTable(folder.path(), "", tables);
    return 0;
}
