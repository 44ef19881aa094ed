#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ScopedTestHook.h"
#include "TestEnvironment.h"
#include "foundation/Registry.h"
#include "mapinfo/ProjectionList.h"
#include "platform/core/FileSystem.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSection = ProjectionList::kSection;
const std::string kZone53 = "  CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000";
const std::string kZone54 = "  CoordSys Earth Projection 8,116, \"m\",141,0,0.9996,500000,10000000";

std::string EdgeRowsList() {
    return ReadTestFile(FixturePath("projection_list_edge_rows.prj"));
}

// Every test gets its own data folder and an empty program folder, so that neither the
// user's own lists nor the shipped one take part unless a test puts one there.
class ProjectionListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dataHome = TestFolder() + "xdg-data/";
        fs::create_directories(m_dataHome);
        ::setenv("XDG_DATA_HOME", m_dataHome.c_str(), 1);
        fs::create_directories(m_programFolder);
    }
    void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }

    // Writes `contents` as `name` inside `folder` (created); returns the path.
    static std::string Put(const std::string& folder, const std::string& name,
                           const std::string& contents) {
        fs::create_directories(folder);
        return WriteTestFile(fs::relative(folder + name, TestFolder()).string(), contents);
    }
    // A list loaded through the settings' path, as a user's earlier choice would give it.
    static std::string StoreList(const std::string& contents) {
        const std::string path = Put(TestFolder() + "lists/", "chosen.prj", contents);
        RegWriteString(ProjectionList::kFileValue, path, kSection);
        return path;
    }

    std::string m_dataHome;
    const std::string m_programFolder = TestFolder() + "program/";
    ScopedTestHook<const std::string&> m_programFiles{SetProgramFilesFolderForTests,
                                                      m_programFolder};
};

TEST_F(ProjectionListTest, EdgeRowsGiveCategoriesMembersAndByteExactClauses) {
    ProjectionList list;
    ASSERT_TRUE(list.LoadFile(FixturePath("projection_list_edge_rows.prj")));
    const auto& categories = list.Categories();
    ASSERT_EQ(categories.size(), 3u);
    // The heading's blanks stay part of the name; a heading straight after a member is a
    // member; the preamble before the first heading belongs to nothing.
    EXPECT_EQ(categories[0].name, "Test Grids");
    EXPECT_EQ(categories[1].name, "Empty Category");
    EXPECT_EQ(categories[2].name, " Spaced ");
    std::vector<std::string> names;
    for (const auto& member : categories[0].members)
        names.push_back(member.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Test Zone 53", "Name And Two Numbers", "Twelve Cells",
                                        "---Heading After Member---", "Lonely"}));
    EXPECT_TRUE(categories[1].members.empty());

    struct Case {
        int category, member;
        std::string clause;
    };
    const Case cases[] = {
        {0, 0, kZone53},
        {0, 1, "  CoordSys Earth Projection 8,33"},  // name and two numbers: no "m"
        {0, 2, kZone54 + ",11"},                     // cell 9 is the last one read
        {0, 3, "  CoordSys Earth Projection 8,104"},
        {2, 0, "  CoordSys Earth Projection 1,116"},
        {2, 1, kZone54},
    };
    for (const Case& c : cases) {
        list.SelectCategory(c.category);
        list.SelectMember(c.member);
        EXPECT_EQ(list.CoordSys, c.clause) << c.category << "/" << c.member;
        EXPECT_EQ(list.ProjectionName, categories[c.category].members[c.member].name);
    }

    // A one-cell member selects nothing usable: the default clause, the name kept.
    list.SelectCategory(0);
    list.SelectMember(4);
    EXPECT_EQ(list.CoordSys, ProjectionList::kDefaultCoordSys);
    EXPECT_EQ(list.ProjectionName, "Test Zone 53");

    // A category without members empties the member list and leaves the clause.
    list.SelectMember(0);
    list.SelectCategory(1);
    EXPECT_TRUE(list.Members().empty());
    EXPECT_EQ(list.MemberIndex(), -1);
    EXPECT_EQ(list.CoordSys, kZone53);
}

TEST_F(ProjectionListTest, LookupsFindMemberLinesOnlyAndMissesChangeNothing) {
    ProjectionList list;
    EXPECT_EQ(list.FindProjection("Zone 53"), ProjectionList::kDefaultCoordSys);  // no list
    ASSERT_TRUE(list.LoadFile(FixturePath("projection_list_edge_rows.prj")));

    EXPECT_TRUE(list.Find("ZONE 54"));  // ignoring case, into the third category
    EXPECT_EQ(list.CategoryIndex(), 2);
    EXPECT_EQ(list.MemberIndex(), 1);
    EXPECT_EQ(list.ProjectionName, "Test Zone 54");
    EXPECT_EQ(list.CoordSys, kZone54);

    // "test" is first on the heading "---Test Grids---": the heading is passed over.
    EXPECT_EQ(list.FindProjection("test"), kZone53);
    EXPECT_EQ(list.CategoryIndex(), 0);

    // Misses: no line, a heading only, the preamble outside the categories, a member without
    // a usable row, an empty text. The clause the callers hold stays usable.
    for (const char* text : {"no such projection", "Empty Category", "Preamble", "Lonely", ""}) {
        EXPECT_FALSE(list.Find(text)) << text;
        EXPECT_EQ(list.CoordSys, kZone53) << text;
        EXPECT_EQ(list.ProjectionName, "Test Zone 53") << text;
        EXPECT_EQ(list.CategoryIndex(), 0) << text;
        EXPECT_EQ(list.MemberIndex(), 0) << text;
    }
}

TEST_F(ProjectionListTest, SearchOrderSettingsWorkingDataConfigShippedThenTheQuestion) {
    const std::string list = EdgeRowsList();
    const std::string stored = Put(TestFolder() + "elsewhere/", "mine.prj", list);
    // The working folder's copy is found whatever the case of its name.
    const std::string working = Put(TestFolder(), "mapinfow.prj", list);
    const std::string data = Put(m_dataHome + "Zandrel/", "MAPINFOW.PRJ", list);
    const std::string config = Put(UserConfigFolder(), "MAPINFOW.PRJ", list);
    const std::string shipped = Put(m_programFolder, "MAPINFOW.PRJ", list);

    RegWriteString(ProjectionList::kFileValue, stored, kSection);
    // Each step counts only while no file exists at the path found so far; a stored path
    // that no longer exists falls through.
    const std::string order[] = {stored, working, data, config, shipped};
    for (const std::string& expected : order) {
        EXPECT_EQ(ProjectionList::LocateFile(), expected);
        fs::remove(expected);
    }

    // Nothing anywhere and nobody to ask (a batch job): the list is missing, and no dialog
    // opens behind the caller's back (the scripted responder fails on any).
    ProjectionList unasked;
    unasked.LoadProjections();
    EXPECT_TRUE(unasked.Categories().empty());
    EXPECT_EQ(unasked.CoordSys, ProjectionList::kDefaultCoordSys);

    // The caller's question is asked once and its answer is read and remembered.
    const std::string picked = Put(TestFolder() + "picked/", "MAPINFOW.PRJ", list);
    int asked = 0;
    ProjectionList chosen;
    chosen.LoadProjections([&] {
        ++asked;
        return picked;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(chosen.FilePath(), picked);
    EXPECT_EQ(RegReadString(ProjectionList::kFileValue, kSection), picked);
    EXPECT_EQ(chosen.Categories().size(), 3u);
    EXPECT_EQ(chosen.CoordSys, kZone53);

    // Once the search finds a list, the question is not asked.
    ProjectionList found;
    found.LoadProjections([] {
        ADD_FAILURE() << "asked although the remembered list exists";
        return std::string();
    });
    EXPECT_EQ(found.FilePath(), picked);
}

TEST_F(ProjectionListTest, DeclinedQuestionLeavesNothing) {
    RegWriteString(ProjectionList::kFileValue, TestFolder() + "gone.prj", kSection);
    ProjectionList list;
    list.LoadProjections([] { return std::string(); });
    EXPECT_TRUE(list.Categories().empty());
    EXPECT_TRUE(list.Members().empty());
    EXPECT_EQ(list.FilePath(), "");
    EXPECT_EQ(list.CoordSys, ProjectionList::kDefaultCoordSys);
    EXPECT_EQ(list.FindProjection("Zone"), ProjectionList::kDefaultCoordSys);
    // The user's earlier choice is not overwritten by the refusal.
    EXPECT_EQ(RegReadString(ProjectionList::kFileValue, kSection), TestFolder() + "gone.prj");
}

TEST_F(ProjectionListTest, StoredIndexesRestoreTheChoice) {
    StoreList(EdgeRowsList());
    struct Case {
        const char* category;
        const char* member;
        int categoryIndex, memberIndex;
        std::string clause;
    };
    const Case cases[] = {
        {"2", "1", 2, 1, kZone54},
        {"", "", 0, 0, kZone53},                                // missing: the first
        {"-3", "x", 0, 0, kZone53},                             // negative, no number
        {"0", "-1", 0, -1, ProjectionList::kDefaultCoordSys},   // OK with no member
        {"9", "1", -1, 1, "  CoordSys Earth Projection 8,33"},  // category out of range
        {"0", "99", 0, -1, ProjectionList::kDefaultCoordSys},   // member out of range
    };
    for (const Case& c : cases) {
        RegWriteString(ProjectionList::kCategoryValue, c.category, kSection);
        RegWriteString(ProjectionList::kMemberValue, c.member, kSection);
        ProjectionList list;
        list.LoadProjections();
        EXPECT_EQ(list.CategoryIndex(), c.categoryIndex) << c.category << "/" << c.member;
        EXPECT_EQ(list.MemberIndex(), c.memberIndex) << c.category << "/" << c.member;
        EXPECT_EQ(list.CoordSys, c.clause) << c.category << "/" << c.member;
    }
}

TEST_F(ProjectionListTest, ConfirmStoresIndexesAndHistoryRules) {
    StoreList(EdgeRowsList());
    auto storedHistory = [] {
        std::vector<std::string> entries;
        for (int i = 0; i < ProjectionList::kHistorySize; ++i)
            entries.push_back(RegReadMultiString("History." + std::to_string(i), kSection));
        return entries;
    };
    {
        ProjectionList list;
        list.LoadProjections();
        list.AddToHistory("Lat Long");
        list.SelectCategory(2);
        list.SelectMember(1);
        list.Confirm();
        list.StoreHistory();
    }
    // Confirming a new name appends it, and the close moves it to the top.
    EXPECT_EQ(RegReadString(ProjectionList::kCategoryValue, kSection), "2");
    EXPECT_EQ(RegReadString(ProjectionList::kMemberValue, kSection), "1");
    EXPECT_EQ(storedHistory(), (std::vector<std::string>{"Test Zone 54", "Lat Long", "", "", ""}));

    {
        // A stored history overrides the stored indexes on opening.
        ProjectionList list;
        list.LoadProjections();
        list.LoadHistory();
        EXPECT_EQ(list.HistoryIndex(), 0);
        EXPECT_EQ(list.CoordSys, kZone54);
        // A case-only difference replaces the entry at the top, spelt as now written.
        list.AddToHistory("lat long");
        EXPECT_EQ(list.History(), (std::vector<std::string>{"lat long", "Test Zone 54"}));
        // Cancelling appends the last selected name; only the first five are stored.
        for (const char* name : {"A", "B", "C"})
            list.AddToHistory(name);
        list.SelectCategory(0);
        list.SelectMember(2);
        list.StoreHistory();
        EXPECT_EQ(list.History().back(), "Twelve Cells");
        EXPECT_EQ(list.History().size(), 6u);
    }
    EXPECT_EQ(storedHistory(),
              (std::vector<std::string>{"lat long", "Test Zone 54", "A", "B", "C"}));
    EXPECT_EQ(RegReadString(ProjectionList::kMemberValue, kSection), "1");  // not confirmed

    ProjectionList list;
    list.LoadHistory();
    EXPECT_FALSE(list.RemoveHistoryEntry(-1));  // nothing selected removes nothing
    EXPECT_TRUE(list.RemoveHistoryEntry(1));
    EXPECT_EQ(list.HistoryIndex(), -1);
    EXPECT_EQ(list.History(), (std::vector<std::string>{"lat long", "A", "B", "C"}));
}

TEST_F(ProjectionListTest, AnotherListReplacesTheCategories) {
    ProjectionList list;
    ASSERT_TRUE(list.LoadFile(FixturePath("projection_list_edge_rows.prj")));
    list.Find("Zone 54");
    const std::string other =
        Put(TestFolder() + "other/", "MAPINFOW.PRJ",
            "\"---Only---\"\r\n\"One\", 8, 104, 7, 3, 0, 0.9996, 500000, 0\r\n");
    list.LoadProjections([&] { return other; });
    ASSERT_EQ(list.Categories().size(), 1u);
    EXPECT_EQ(list.Categories()[0].name, "Only");
    EXPECT_EQ(list.CoordSys, "  CoordSys Earth Projection 8,104, \"m\",3,0,0.9996,500000,0");
    EXPECT_FALSE(list.Find("Zone 54"));
}

}  // namespace
