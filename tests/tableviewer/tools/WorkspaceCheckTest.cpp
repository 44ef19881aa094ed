/*
 * Tests CheckWorkspace's per-entry rows, counts, status texts and copy script, plus
 * ScriptFolderOf, FixWorkspaceText and NearestExistingFolder. MakeTree lays out empty tables under
 * the test folder, and FillList builds the find/replace grid that CheckWorkspace reads. The script
 * tests join the returned lines into a file and run it with sh; one puts recording mkdir and cp
 * scripts first on PATH and compares their log with the exact arguments expected. Relative entries
 * such as ws/data/roads resolve only if the current folder is the test folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "platform/core/FileSystem.h"
#include "platform/graphics/TStringGrid.h"
#include "tableviewer/tools/WorkspaceCheck.h"

namespace {

// A workspace folder holding tables in other letter cases than the workspace names them.
std::string MakeTree() {
    // The files are empty: only their names and on-disk case matter, and the tests name them in
    // other cases.
    const std::string ws = TestFolder() + "ws/";
    std::filesystem::create_directories(ws + "Data");
    for (const char* name : {"Data/Roads.TAB", "Data/Roads.DAT", "Data/Roads.MAP",
                             "Data/Rivers.tab", "Data/Rivers.dat", "Data/RoadsX.tab"})
        WriteTestFile(ws + name, "");
    return ws;
}

// A two-column list (header row fixed) of find/replace pairs.
void FillList(TStringGrid& list, const std::vector<std::pair<std::string, std::string>>& pairs) {
    list.SetColCount(2);
    // Row 0 is the fixed header, so pair i lands in row i + 1, and one blank row follows the
    // pairs; an empty list still has that blank data row.
    list.SetRowCount(2 + static_cast<int>(pairs.size()));
    list.SetFixedRows(1);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        list.SetCell(0, static_cast<int>(i) + 1, pairs[i].first);
        list.SetCell(1, static_cast<int>(i) + 1, pairs[i].second);
    }
}

// Stand-ins for mkdir and cp on PATH: each call appends its name and its arguments to the
// log, every one ended by a NUL byte, and the call ended by a line feed.
void InstallRecorders(const std::string& bin, const std::string& log) {
    std::filesystem::create_directories(bin);
    for (const char* name : {"mkdir", "cp"}) {
        const std::string path = bin + name;
        // Each recorder prints its name and every argument followed by a NUL, then echo adds the
        // line feed that closes the call, so an argument holding a line feed stays whole.
        WriteTestFile(path, std::string("#!/bin/sh\nprintf '%s\\0' ") + name + " \"$@\" >> '" +
                                log + "'\necho >> '" + log + "'\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
}

// The calls the recorders logged, each as its name and arguments.
std::vector<std::vector<std::string>> RecordedCalls(const std::string& log) {
    std::vector<std::vector<std::string>> calls;
    const std::string text = ReadTestFile(log);
    std::vector<std::string> call;
    std::string word;
    for (char c : text) {
        if (c == '\0') {
            call.push_back(word);
            word.clear();
        } else if (c == '\n' && word.empty()) {
            calls.push_back(call);
            call.clear();
        } else {
            word += c;
        }
    }
    return calls;
}

std::string Verdicts(const std::vector<std::string>& row, int first) {
    std::string text;
    // Joins the six verdict columns after first, each followed by a bar; with first 0 and only
    // columns 4 and 6 set this gives |||relative .tab||OK|. The row must hold at least first + 7
    // cells.
    for (int c = first + 1; c <= first + 6; ++c)
        text += row[static_cast<std::size_t>(c)] + "|";
    return text;
}

// All seven entries go through one call with an empty replacement list, so rows and script
// comments can be checked in entry order.
TEST(WorkspaceCheck, VerdictsCasesAndResolvedPaths) {
    const std::string ws = MakeTree();
    struct Case {
        std::string entry;
        std::string verdicts;  // File .Tab relative rel_.tab dir OK
        std::string resolved;  // relative to the test folder
        std::string copyCase;  // the script's comment for the entry ("" none)
    };
    const Case cases[] = {
        // Relative to the workspace, no extension, other case, Windows separators.
        {"Data\\roads", "|||relative .tab||OK|", "ws/Data/Roads.TAB",
         "# C- has  extension and is a tab file relaitive to base folder "},
        {"data\\RIVERS.TAB", "||relative|||OK|", "ws/Data/Rivers.tab",
         "# B- has no extension and is a relaitive folder to a tab file"},
        // Relative to the current folder without extension: the .tab is found.
        {"ws/data/roads", "|.Tab||||OK|", "ws/Data/Roads.TAB",
         "# A- has no extension and is a direct listing to a tab file"},
        // Absolute with its extension.
        {TestFolder() + "ws/DATA/roads.tab", "FileExists|||||OK|", "ws/Data/Roads.TAB",
         "# E- has tab extension and is direct listing to a tab file"},
        // A Windows path is never joined to a folder: nothing found.
        {"C:\\Data\\roads", "||||||", "", ""},
        {"Missing\\gone", "||||||", "", ""},
        {"", "||||||", "", ""},
    };
    std::vector<std::string> entries;
    for (const Case& c : cases)
        entries.push_back(c.entry);
    TStringGrid list;
    FillList(list, {});
    const WorkspaceCheckResult check = CheckWorkspace(entries, ws, &list, false, "/out");
    ASSERT_EQ(check.rows.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::vector<std::string>& row = check.rows[i];
        ASSERT_EQ(row.size(), 16u);
        EXPECT_EQ(row[0], c.entry);
        EXPECT_EQ(Verdicts(row, 0), c.verdicts) << c.entry;
        // A found entry resolves to its on-disk case, so Data\roads gives ws/Data/Roads.TAB under
        // the test folder.
        EXPECT_EQ(row[7], c.resolved.empty() ? "" : TestFolder() + c.resolved) << c.entry;
        // The fixed text is checked on its own: only a path here is found.
        EXPECT_EQ(row[8], c.entry);
        EXPECT_EQ(row[11] + row[12], "") << "no relative tests for the fixed text";
    }
    std::vector<std::string> comments;
    for (const std::string& line : check.script)
        if (line.rfind("# ", 0) == 0 && line.size() > 4 && line[3] == '-')
            comments.push_back(line);
    std::vector<std::string> expected;
    for (const Case& c : cases)
        if (!c.copyCase.empty())
            expected.push_back(c.copyCase);
    // One comment per found entry, in entry order; the three entries not found add none.
    EXPECT_EQ(comments, expected);
    EXPECT_EQ(check.entries, 7);
    EXPECT_EQ(check.found, 4);
    EXPECT_EQ(check.remapped, 2);
}

TEST(WorkspaceCheck, StatusTexts) {
    const std::string ws = MakeTree();
    TStringGrid list;
    FillList(list, {{"C:\\GIS\\", ws + "Data/"}});
    struct Case {
        std::vector<std::string> entries;
        bool relativeCheck;
        std::string status;
    };
    const Case cases[] = {
        {{"Data\\Rivers.tab", "Missing"},
         false,
         "Not all files could be re-mapped - WORKSPACE HAS MISSING FILE LINKS!!!"},
        {{"Data\\Rivers.tab", "Missing"}, true, " - WORKSPACE HAS MISSING FILE LINKS!!!"},
        // All found: the later verdict replaces the re-map text.
        {{"Data\\Rivers.tab"}, false, "Workspace is good to go"},
        // A Windows path the list maps to a folder here is re-mapped.
        {{"C:\\GIS\\Rivers.tab", "Data\\Rivers.tab"},
         false,
         "Not all files could be re-mapped - WORKSPACE HAS MISSING FILE LINKS!!!"},
        {{}, false, ""},
    };
    for (const Case& c : cases) {
        const WorkspaceCheckResult check =
            CheckWorkspace(c.entries, ws, &list, c.relativeCheck, "/out");
        EXPECT_EQ(check.status, c.status) << c.entries.size() << " " << c.relativeCheck;
    }
    const WorkspaceCheckResult mapped =
        CheckWorkspace({"C:\\GIS\\Rivers.tab"}, ws, &list, false, "/out");
    // Column 8 holds the fixed text after replacement and column 15 the same path here; the one
    // replacement counts as one re-map.
    EXPECT_EQ(mapped.rows[0][8], ws + "Data/Rivers.tab");
    EXPECT_EQ(mapped.rows[0][15], ws + "Data/Rivers.tab");
    EXPECT_EQ(mapped.remapped, 1);
}

TEST(WorkspaceCheck, AListNotOfTwoColumnsReplacesNothing) {
    const std::string ws = MakeTree();
    TStringGrid list;
    list.SetColCount(3);
    list.SetRowCount(2);
    list.SetCell(0, 1, "Data");
    list.SetCell(1, 1, "Gone");
    // With three columns no replacement is made: the fixed text stays as entered and the status
    // gains the two-column note.
    const WorkspaceCheckResult check = CheckWorkspace({"Data\\Rivers.tab"}, ws, &list, false, "/o");
    EXPECT_EQ(check.rows[0][8], "Data\\Rivers.tab");
    EXPECT_EQ(check.status, "Workspace is good to go - replacement list must have two columns");
}

TEST(WorkspaceCheck, ScriptQuotesEveryText) {
    const std::string ws = MakeTree();
    TStringGrid list;
    // The replacement holds an apostrophe, a $HOME that must stay literal, a .. component and a
    // space, all of which must survive the script's quoting.
    FillList(list, {{"Data\\", "it's $HOME dir\\..\\Sub Folder\\"}});
    const WorkspaceCheckResult check =
        CheckWorkspace({"Data\\Rivers"}, ws, &list, false, "/tmp/out dir");
    std::string script;
    for (const std::string& line : check.script)
        script += line + "\n";
    // Each target is "$DESTDIR" in double quotes so it still expands, then the folder in single
    // quotes with the apostrophe written as '\''; the .. component is dropped rather than applied,
    // and backslashes become slashes.
    const std::string target = "\"$DESTDIR\"'/it'\\''s $HOME dir/Sub Folder/";
    // The folder is made once, then only the table's existing files are copied, .dat before .tab;
    // Rivers has no .MAP in the tree. copy_new leaves an existing target or link alone and adds it
    // to SKIPPED.
    EXPECT_EQ(script,
              "#!/bin/sh\n"
              "# - COPY SOURCE WORKSPACE FILES TO A NEW FOLDER STRUCTURE\n"
              "DESTDIR='/tmp/out dir'\n"
              "# DESTDIR=$HOME/TEMP\n"
              "SKIPPED=''\n"
              "copy_new() {\n"
              "  if [ -e \"$2\" ] || [ -L \"$2\" ]; then\n"
              "    SKIPPED=\"$SKIPPED  $2\n"
              "\"\n"
              "  else\n"
              "    cp -p -n -- \"$1\" \"$2\"\n"
              "  fi\n"
              "}\n"
              "mkdir -p -- " +
                  target +
                  "'\n"
                  "# C- has  extension and is a tab file relaitive to base folder \n"
                  "copy_new '" +
                  ws + "Data/Rivers.dat' " + target +
                  "Rivers.dat'\n"
                  "copy_new '" +
                  ws + "Data/Rivers.tab' " + target +
                  "Rivers.tab'\n"
                  "# - \n"
                  "if [ -n \"$SKIPPED\" ]; then\n"
                  "  echo 'Not copied: these files already exist and were left as they "
                  "are:'\n"
                  "  printf '%s' \"$SKIPPED\"\n"
                  "fi\n");
}

TEST(WorkspaceCheck, ScriptHandsMkdirAndCpExactlyTheirPaths) {
    // Each name would change a shell command if it reached one unquoted: an apostrophe, two forms
    // of command substitution, a line feed, a leading dash read as an option, and quotes with a
    // glob.
    const std::vector<std::string> hostile = {
        "it's", "$(touch injected)", "`touch injected`", "two\nlines", "-rf", "a\"b\" *"};
    const std::string ws = TestFolder() + "ws/";
    std::filesystem::create_directories(ws + "Data");
    std::vector<std::string> entries;
    for (const std::string& name : hostile) {
        WriteTestFile(ws + "Data/" + name + ".tab", "");
        WriteTestFile(ws + "Data/" + name + ".dat", "");
        entries.push_back("Data\\" + name);
    }
    // No folder can be named with a NUL byte: that entry is left out of the script.
    entries.push_back(std::string("Data\\nul\0\\x", 11));
    // The fixed folders and the destination are hostile too.
    TStringGrid list;
    FillList(list, {{"Data\\", "-x $(touch injected) `id` 'q'\n\\"}});
    const std::string dest = TestFolder() + "-dest 'a' $(touch injected)\n`id`";
    const WorkspaceCheckResult check = CheckWorkspace(entries, ws, &list, false, dest);
    std::string script;
    for (const std::string& line : check.script)
        script += line + "\n";
    const std::string scriptPath = WriteTestFile("copy.sh", script);
    const std::string bin = TestFolder() + "bin/";
    const std::string log = TestFolder() + "calls.log";
    InstallRecorders(bin, log);
    // The recorders shadow the real mkdir and cp, so no folder ever appears and every copy_new
    // reaches cp and is logged.
    ASSERT_EQ(std::system(("PATH='" + bin + "':\"$PATH\" sh '" + scriptPath + "'").c_str()), 0);

    std::vector<std::vector<std::string>> expected;
    // Every entry maps into one folder: the destination, a slash, and the replacement with its
    // final backslash turned into a slash, its quotes and line feed kept.
    const std::string folder = dest + "/-x $(touch injected) `id` 'q'\n/";
    for (const std::string& name : hostile) {
        // One mkdir per entry, then its .dat and .tab copies, in list order; the entry with the
        // NUL yields no call.
        expected.push_back({"mkdir", "-p", "--", folder});
        for (const char* extension : {".dat", ".tab"})
            expected.push_back({"cp", "-p", "-n", "--", ws + "Data/" + name + extension,
                                folder + name + extension});
    }
    EXPECT_EQ(RecordedCalls(log), expected);
    // A file named injected here would mean a command substitution ran.
    EXPECT_FALSE(std::filesystem::exists(TestFolder() + "injected"));
}

TEST(WorkspaceCheck, ScriptFolders) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\GIS\\Data\\roads.tab", "/GIS/Data/"},
        {"roads.tab", "/"},
        {".\\a\\\\b\\..\\roads", "/a/b/"},
        {"/abs/path/x.tab", "/abs/path/"},
    };
    for (const auto& [fixed, folder] : cases)
        EXPECT_EQ(ScriptFolderOf(fixed), folder) << fixed;
}

TEST(WorkspaceCheck, FixRewritesOverlappingEntriesInOrder) {
    const std::string text =
        "Open Table \"Data\\Roads\" As Roads\r\n"
        "Open Table \"Data\\Roads2\" As Roads2\r\n";
    // Pairs apply in order and ignore case: data\roads rewrites both lines, turning Roads2 into
    // X\Roads2, which the third pair then turns into Y\Roads2; the empty find changes nothing.
    EXPECT_EQ(FixWorkspaceText(
                  text, {{"data\\roads", "X\\Roads"}, {"", "never"}, {"X\\Roads2", "Y\\Roads2"}}),
              "Open Table \"X\\Roads\" As Roads\r\nOpen Table \"Y\\Roads2\" As Roads2\r\n");
}

TEST(WorkspaceCheck, NearestExistingFolder) {
    const std::string ws = MakeTree();
    // A file is not a folder, so its parent comes back, with no trailing slash and its on-disk
    // case.
    EXPECT_EQ(NearestExistingFolder(ws + "Data/Roads.TAB"), ws + "Data");
    EXPECT_EQ(NearestExistingFolder(ws + "Data/gone/deeper/x.tab"), ws + "Data");
    // A relative Windows path resolves from the current folder; no existing ancestor, or an empty
    // path, gives an empty string.
    EXPECT_EQ(NearestExistingFolder("ws\\data\\x.tab"), ws + "Data");
    EXPECT_EQ(NearestExistingFolder("C:\\nowhere\\x.tab"), "");
    EXPECT_EQ(NearestExistingFolder(""), "");
}

// Guards against the script copying over what is there: a destination inside the source
// tree (the sources themselves), and two entries the list maps to one folder. Run twice, it
// changes no byte and lists every file it left alone.
TEST(WorkspaceCheck, ScriptNeverOverwritesAndListsWhatItSkipped) {
    const std::string ws = TestFolder() + "ws/";
    for (const char* name : {"Data/Roads.tab", "Data/Roads.dat", "Old/Roads.tab", "Old/Roads.dat"})
        WriteTestFile(ws + name, std::string("bytes of ") + name);
    TStringGrid list;
    // Both tables go to one folder named Data, and the destination is the workspace's own
    // folder: Data/Roads is copied onto itself, Old/Roads onto Data/Roads.
    FillList(list, {{"Old\\", "Data\\"}});
    const WorkspaceCheckResult check = CheckWorkspace({"Data\\Roads.tab", "Old\\Roads.tab"}, ws,
                                                      &list, false, ws.substr(0, ws.size() - 1));
    std::string script;
    for (const std::string& line : check.script)
        script += line + "\n";
    const std::string scriptPath = WriteTestFile("copy.sh", script);
    // Maps each regular file under ws to its bytes; output.txt lies outside ws, so the script's
    // output never enters the snapshot.
    const auto bytes = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(ws))
            if (entry.is_regular_file())
                files[entry.path().string()] = ReadTestFile(entry.path().string());
        return files;
    };
    const auto before = bytes();
    const std::string output = TestFolder() + "output.txt";
    // All four targets exist before either run, Data/Roads.* being both the sources and the
    // targets of Old/Roads.*, so both runs skip every copy.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(std::system(("sh '" + scriptPath + "' > '" + output + "' 2>&1").c_str()), 0);
        EXPECT_EQ(bytes(), before) << "run " << run;
        const std::string said = ReadTestFile(output);
        EXPECT_EQ(
            said.rfind("Not copied: these files already exist and were left as they are:\n", 0), 0u)
            << said;
        for (const char* name : {"Roads.tab", "Roads.dat"})
            EXPECT_EQ(std::count_if(check.script.begin(), check.script.end(),
                                    [&](const std::string& line) {
                                        return line.rfind("copy_new", 0) == 0 &&
                                               line.find(name) != std::string::npos;
                                    }),
                      2)
                << name;
        // Each of the four copies was skipped and is listed.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 5) << said;
        EXPECT_NE(said.find("  " + ws + "Data/Roads.dat\n"), std::string::npos) << said;
    }
}

}  // namespace
