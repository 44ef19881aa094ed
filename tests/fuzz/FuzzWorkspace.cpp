// Fuzz entry point: a MapInfo workspace as the table viewer's Workspace page reads it: parts
// "w.wor" and the tables it may name beside it ("a.tab", "a.dat", "sub/b.TAB"). Each table
// reference is checked on disk with the default find/replace list, the fixed workspace is
// made, and the copy script the check writes is read back by the shell's own quoting
// rules: it must hold nothing the shell would expand and copy exactly the files found.

#include <algorithm>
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

// The script's fixed parts, which hold no data: the function that copies a file only where
// none stands, and the list of the files it left.
const std::vector<std::string> kCopyFunction = {"SKIPPED=''",
                                                "copy_new() {",
                                                "  if [ -e \"$2\" ] || [ -L \"$2\" ]; then",
                                                "    SKIPPED=\"$SKIPPED  $2",
                                                "\"",
                                                "  else",
                                                "    cp -p -n -- \"$1\" \"$2\"",
                                                "  fi",
                                                "}"};
const std::vector<std::string> kSkippedList = {
    "if [ -n \"$SKIPPED\" ]; then",
    "  echo 'Not copied: these files already exist and were left as they are:'",
    "  printf '%s' \"$SKIPPED\"", "fi"};
// Lines before the copy function: the shell line, a comment, DESTDIR and a comment.
constexpr std::size_t kHeadLines = 4;

void CheckScript(const WorkspaceCheckResult& check, const std::string& dest) {
    const std::vector<std::string>& script = check.script;
    const std::size_t fixed = kHeadLines + kCopyFunction.size() + kSkippedList.size();
    FuzzCheck(
        script.size() >= fixed &&
            std::equal(kCopyFunction.begin(), kCopyFunction.end(), script.begin() + kHeadLines) &&
            std::equal(kSkippedList.begin(), kSkippedList.end(),
                       script.end() - static_cast<std::ptrdiff_t>(kSkippedList.size())),
        "the copy script keeps its copy function and its list of skipped files");
    std::string text;
    for (std::size_t i = 0; i < script.size() - kSkippedList.size(); ++i) {
        if (i < kHeadLines || i >= kHeadLines + kCopyFunction.size())
            text += script[i] + "\n";
    }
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
        FuzzCheck(c.size() == 3 && c[0] == "copy_new" && entry > 0,
                  "the copy script runs only mkdir and its copy function");
        const std::string name = c[1].substr(c[1].rfind('/') + 1);
        FuzzCheck(c[2] == std::string(kDest) + ScriptFolderOf(check.rows[entry - 1][8]) + name,
                  "the copy script copies into the entry's folder");
        FuzzCheck(FileExists(c[1]), "the copy script copies files that exist");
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
