// Fuzz entry point: a MapInfo workspace as the table viewer's Workspace page reads it: parts
// "w.wor" and the tables it may name beside it ("a.tab", "a.dat", "sub/b.TAB"). Each table
// reference is checked on disk with the default find/replace list, the fixed workspace is
// made, and the copy script the check writes is read back by the shell's own quoting
// rules: it must hold nothing the shell would expand and copy exactly the files found.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "ViewerSteps.h"
#include "foundation/CommonDefs.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/graphics/TStringGrid.h"
#include "tableviewer/tools/WorkspaceCheck.h"

namespace {

// Stands for the expansion of "$DESTDIR" in the words read back from a script.
constexpr std::string_view kDest =
    "\x01"
    "DESTDIR\x01";
// A workspace names at most this many tables (each is looked up on disk).
constexpr std::size_t kMaxEntries = 64;

using Command = std::vector<std::string>;

bool Plain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '=' || c == '/' || c == '.' || c == '-' || c == '!';
}

// The script's commands by the shell's rules for what the script may hold: comments, plain
// characters, characters escaped by a backslash, single-quoted text and the one expansion
// "$DESTDIR" in double quotes. Nothing
// when anything else (another expansion, a substitution, an operator) stands outside quotes.
std::optional<std::vector<Command>> ReadScript(std::string_view script) {
    std::vector<Command> commands;
    Command command;
    std::string word;
    bool inWord = false;
    const auto endWord = [&] {
        if (inWord)
            command.push_back(word);
        word.clear();
        inWord = false;
    };
    for (std::size_t i = 0; i < script.size();) {
        const char c = script[i];
        if (c == '\n') {
            endWord();
            if (!command.empty())
                commands.push_back(std::move(command));
            command.clear();
            ++i;
        } else if (c == ' ') {
            endWord();
            ++i;
        } else if (c == '#' && !inWord) {
            i = script.find('\n', i);
            if (i == std::string_view::npos)
                i = script.size();
        } else if (c == '\'') {
            const std::size_t close = script.find('\'', i + 1);
            // The shell cannot pass a NUL byte in an argument: the path would be cut short.
            if (close == std::string_view::npos ||
                script.substr(i, close - i).find('\0') != std::string_view::npos)
                return std::nullopt;
            word.append(script.substr(i + 1, close - i - 1));
            inWord = true;
            i = close + 1;
        } else if (c == '\\' && i + 1 < script.size() && script[i + 1] != '\n') {
            word += script[i + 1];
            inWord = true;
            i += 2;
        } else if (script.substr(i, 10) == "\"$DESTDIR\"") {
            word.append(kDest);
            inWord = true;
            i += 10;
        } else if (Plain(c)) {
            word += c;
            inWord = true;
            ++i;
        } else {
            return std::nullopt;
        }
    }
    endWord();
    if (!command.empty())
        commands.push_back(std::move(command));
    return commands;
}

void CheckScript(const WorkspaceCheckResult& check, const std::string& dest) {
    std::string text;
    for (const std::string& line : check.script)
        text += line + "\n";
    const std::optional<std::vector<Command>> commands = ReadScript(text);
    FuzzCheck(commands.has_value(), "the copy script holds nothing the shell expands");
    FuzzCheck(!commands->empty() && commands->front() == Command{"DESTDIR=" + dest},
              "the copy script sets the destination it was given");
    // An entry whose folder holds a NUL byte is left out: no folder can be named so.
    const auto copied = [&](std::size_t entry) {
        return ScriptFolderOf(check.rows[entry][8]).find('\0') == std::string::npos;
    };
    std::size_t entry = 0;
    for (std::size_t i = 1; i < commands->size(); ++i) {
        const Command& c = (*commands)[i];
        if (c.front() == "mkdir") {
            while (entry < check.rows.size() && !copied(entry))
                ++entry;
            FuzzCheck(entry < check.rows.size(), "the copy script makes a folder per entry");
            const std::string folder = std::string(kDest) + ScriptFolderOf(check.rows[entry][8]);
            FuzzCheck(c == Command{"mkdir", "-p", "--", folder},
                      "the copy script makes the entry's folder");
            ++entry;
            continue;
        }
        FuzzCheck(c.size() >= 5 && c[0] == "cp" && c[1] == "-p" && c[2] == "--" && entry > 0,
                  "the copy script runs only mkdir and cp");
        FuzzCheck(c.back() == std::string(kDest) + ScriptFolderOf(check.rows[entry - 1][8]),
                  "the copy script copies into the entry's folder");
        for (std::size_t f = 3; f + 1 < c.size(); ++f)
            FuzzCheck(FileExists(c[f]), "the copy script copies files that exist");
    }
    while (entry < check.rows.size() && !copied(entry))
        ++entry;
    FuzzCheck(entry == check.rows.size(), "the copy script makes a folder per entry");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    std::error_code ec;
    std::filesystem::create_directory(folder.path() + "sub", ec);
    folder.WriteParts(SplitParts(data, size), {"w.wor", "a.tab", "a.dat", "sub/b.TAB"});
    const std::string path = folder.path() + "w.wor";
    std::unique_ptr<TabGrid> table = LoadAsViewer(path);

    std::vector<std::string> entries;
    for (int r = 0; r < table->rowCount && entries.size() < kMaxEntries; ++r)
        if (SameText(table->GetCell(1, r), "table"))
            entries.push_back(table->GetCell(2, r));

    TStringGrid list;
    list.SetColCount(2);
    list.SetRowCount(1 + DirSubstitutionCount);
    for (int i = 0; i < DirSubstitutionCount; ++i) {
        list.SetCell(0, i + 1, DirSubstitutions[i][0]);
        list.SetCell(1, i + 1, DirSubstitutions[i][1]);
    }
    const std::string dest = folder.path() + "copy 'of' $(x)";
    for (bool relative : {false, true}) {
        const WorkspaceCheckResult check =
            CheckWorkspace(entries, table->folder, &list, relative, dest);
        CheckScript(check, dest);
        std::vector<std::pair<std::string, std::string>> fixes;
        for (const std::vector<std::string>& row : check.rows)
            fixes.emplace_back(row[0], row[8]);
        std::string text;
        std::string error;
        ReadWholeFile(path, text, error);
        FixWorkspaceText(text, fixes);
    }
    return 0;
}
