#pragma once

#include <string>
#include <vector>

class TStringGrid;

// The table references of a MapInfo workspace checked on disk, a fixed path proposed for
// each by a find/replace list, and a shell script that copies the tables found into a new
// folder structure.

// What is found for one path as the workspace stores it (Windows separators and any case
// allowed; components are matched ignoring case). A text starting with a drive ("X:") or
// "\\" is a Windows path: it is never joined to a folder and is found only when it names a
// path of this machine.
struct StoredReference {
    std::string text;
    bool fileExists = false;
    bool tabExists = false;    // text + ".tab"
    bool relative = false;     // under the alternate folder
    bool relativeTab = false;  // under the alternate folder, + ".tab"
    bool directory = false;
    bool ok = false;
    std::string resolved;  // the variant found: alternate .tab, alternate, .tab, the text
};
// `altFolder` "" leaves the relative flags off.
StoredReference ResolveReference(const std::string& text, const std::string& altFolder);

// The header of the check's grid, as comma text.
extern const char* const kWorkspaceGridHeader;
inline constexpr int kWorkspaceGridColumns = 16;

struct WorkspaceCheckResult {
    // One row of kWorkspaceGridColumns cells per entry.
    std::vector<std::vector<std::string>> rows;
    // The copy script, one line each (no line breaks).
    std::vector<std::string> script;
    int entries = 0;
    int found = 0;
    int remapped = 0;
    // The status bar text; "" leaves the status bar as it is.
    std::string status;
};

// Checks each entry (the table paths in workspace order). The stored text is resolved
// against `workspaceFolder`; the fixed text (the list's pairs applied, ignoring case) on its
// own. `list` must have exactly two columns, else nothing is replaced and the status says
// so. `relativeCheck` is the "Test Relative Paths" run (no re-map verdict). `dest` is the
// folder the script copies into.
WorkspaceCheckResult CheckWorkspace(const std::vector<std::string>& entries,
                                    const std::string& workspaceFolder, TStringGrid* list,
                                    bool relativeCheck, const std::string& dest);

// The workspace text with each entry replaced by its fixed text (ignoring case), in order,
// each acting on the result before; empty entries are passed over.
std::string FixWorkspaceText(const std::string& text,
                             const std::vector<std::pair<std::string, std::string>>& fixes);

// The script's folder for a fixed text: its folder part with '/' separators, a drive
// dropped, empty, "." and ".." components dropped, '/' at both ends.
std::string ScriptFolderOf(const std::string& fixed);
// `text` in single quotes for the shell.
std::string ShellQuote(const std::string& text);

// The existing folder nearest to `path`'s folder, walking up one component at a time; ""
// when none exists.
std::string NearestExistingFolder(const std::string& path);
