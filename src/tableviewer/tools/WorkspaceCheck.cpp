/*
 * Checks the table paths stored in a workspace and plans copying them. Each entry is looked up on
 * disk twice: as stored (also against the workspace folder) and as rewritten by a two-column
 * find/replace grid. The result is a 16-cell grid row per entry, found and remapped counts, a
 * status text and a POSIX shell script. That script recreates each fixed path's folder under
 * DESTDIR and copies the files beside each found table without overwriting anything. Find feeds
 * ResolveReference, which CheckWorkspace calls per entry before Row, ScriptFolderOf, CopyCase and
 * TableFiles; FixWorkspaceText and NearestExistingFolder are separate helpers for the caller.
 */
#include "tableviewer/tools/WorkspaceCheck.h"

#include <algorithm>
#include <cctype>

#include "foundation/AFile.h"
#include "foundation/StringGridHelpers.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/graphics/TStringGrid.h"

// Eight names for the stored entry's Row cells, then the same eight prefixed with F for the fixed
// entry's Row, so the 16 names line up with kWorkspaceGridColumns and with the two Row calls per
// entry.
const char* const kWorkspaceGridHeader =
    "Entry,File,.Tab,relative,rel_.tab,dir,OK,OKtext,F_Entry,F_File,F.Tab,Frelative,Frel_.tab,"
    "Fdir,FOK,FOKtext";

namespace {

constexpr const char* kTabExtension = ".tab";

// Two forms count: a letter then ':' at the start (e.g. "x:anything"), or a "\\" prefix (rfind at
// position 0 is a prefix test). The letter form matches even on a POSIX machine.
bool IsWindowsAbsolute(const std::string& text) {
    return (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) &&
            text[1] == ':') ||
           text.rfind("\\\\", 0) == 0;
}

// Resolves a stored path; a Windows absolute path only when it already is a path here.
bool Find(const std::string& text, const std::string& base, std::string& resolved) {
    if (text.empty())
        return false;
    // A drive or UNC path is never looked up: `resolved` gets the text unchanged for display, but
    // the result is false, so every flag ResolveReference derives from this call stays false.
    if (IsWindowsAbsolute(text)) {
        resolved = text;
        return false;
    }
    // Relative results are made absolute below, so TableFiles and the script's cp lines get paths
    // that work from any working folder.
    const bool found = ResolveStoredPath(text, resolved, base);
    // The path found is shown and copied from: it names the file from anywhere.
    if (found && !IsAbsolutePath(resolved))
        resolved = CurrentFolder() + resolved;
    return found;
}

// Appends exactly eight cells in header order; each flag becomes a marker word or "", so an empty
// cell means false, and the resolved path lands in the OKtext column.
void Row(const StoredReference& ref, std::vector<std::string>& cells) {
    cells.push_back(ref.text);
    cells.push_back(ref.fileExists ? "FileExists" : "");
    cells.push_back(ref.tabExists ? ".Tab" : "");
    cells.push_back(ref.relative ? "relative" : "");
    cells.push_back(ref.relativeTab ? "relative .tab" : "");
    cells.push_back(ref.directory ? "Directory" : "");
    cells.push_back(ref.ok ? "OK" : "");
    cells.push_back(ref.resolved);
}

// The copy case of an entry: its comment, or "" when none applies.
std::string CopyCase(const StoredReference& e) {
    // The first matching case wins, so order matters. Example: tabExists and relativeTab both true
    // with relative false skips A and B and returns C. An entry found only as a directory matches
    // no case, gets "", and so has no files copied.
    if (e.tabExists && !e.relativeTab)
        return "A- has no extension and is a direct listing to a tab file";
    if (e.relative)
        return "B- has no extension and is a relaitive folder to a tab file";
    if (e.relativeTab)
        return "C- has  extension and is a tab file relaitive to base folder ";
    std::string folder, name, base, ext;
    SplitPath(e.text, folder, name, base, ext);
    // Case E needs the text itself to exist with a ".tab" extension in any letter case.
    if (e.fileExists && SameText(ext, kTabExtension))
        return "E- has tab extension and is direct listing to a tab file";
    return "";
}

// Every file beside the found table with its base name, ignoring case, in listing order.
std::vector<std::string> TableFiles(const std::string& resolved) {
    // Example: resolved "/data/roads.TAB" collects roads.tab, roads.DAT and ROADS.map from /data/,
    // but not roads_old.tab; when SplitPath gives no base, the whole name is compared instead.
    std::string folder, name, base, ext;
    SplitPath(resolved, folder, name, base, ext);
    if (base.empty())
        base = name;
    std::vector<std::string> files;
    for (const std::string& entry :
         ListFolder(folder.empty() ? "./" : folder, "*", ListKinds::Files)) {
        std::string f, n, b, x;
        SplitPath(entry, f, n, b, x);
        if (SameText(b.empty() ? n : b, base))
            files.push_back(folder + entry);
    }
    return files;
}

}  // namespace

// Up to four lookups: the text and text + ".tab" with no base, then both again under altFolder.
// `ok` is true if any one is found, and `resolved` takes the first found in the order alternate
// .tab, alternate, .tab, text. Example: text "maps/roads" with only <altFolder>/maps/roads.tab on
// disk sets relativeTab, and resolved becomes that absolute path.
StoredReference ResolveReference(const std::string& text, const std::string& altFolder) {
    StoredReference ref;
    ref.text = text;
    std::string path;
    std::string tab;
    std::string relativePath;
    std::string relativeTab;
    const bool found = Find(text, "", path);
    ref.fileExists = found && FileExists(path);
    ref.directory = found && FolderExists(path);
    ref.tabExists = Find(text + kTabExtension, "", tab) && FileExists(tab);
    // Absolute texts of either kind are never joined to altFolder, so for them relative and
    // relativeTab stay false.
    if (!altFolder.empty() && !text.empty() && !IsWindowsAbsolute(text) && !IsAbsolutePath(text)) {
        ref.relative = Find(text, altFolder, relativePath) && FileExists(relativePath);
        ref.relativeTab =
            Find(text + kTabExtension, altFolder, relativeTab) && FileExists(relativeTab);
    }
    ref.ok = ref.fileExists || ref.tabExists || ref.relative || ref.relativeTab || ref.directory;
    if (ref.relativeTab)
        ref.resolved = relativeTab;
    else if (ref.relative)
        ref.resolved = relativePath;
    else if (ref.tabExists)
        ref.resolved = tab;
    else if (ref.fileExists || ref.directory)
        ref.resolved = path;
    return ref;
}

// POSIX single quoting: each ' becomes '\'' (close the quote, an escaped quote, reopen). Example:
// it's gives 'it'\''s'. Every other byte, including $ and newlines, stays literal.
std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Example: a folder part "C:\Data\..\Maps\" gives "/Data/Maps/". The ".." is dropped rather than
// climbed, so the result can never step above DESTDIR. An empty folder part gives "/".
std::string ScriptFolderOf(const std::string& fixed) {
    std::string folder, name, base, ext;
    SplitPath(fixed, folder, name, base, ext);
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (folder.size() >= 2 && std::isalpha(static_cast<unsigned char>(folder[0])) &&
        folder[1] == ':')
        folder.erase(0, 2);
    std::string result = "/";
    std::size_t start = 0;
    // `<=` lets the text after the last '/' be read as a part; `start` then passes the size and
    // the loop ends.
    while (start <= folder.size()) {
        std::size_t end = folder.find('/', start);
        if (end == std::string::npos)
            end = folder.size();
        const std::string part = folder.substr(start, end - start);
        if (!part.empty() && part != "." && part != "..")
            result += part + "/";
        start = end + 1;
    }
    return result;
}

WorkspaceCheckResult CheckWorkspace(const std::vector<std::string>& entries,
                                    const std::string& workspaceFolder, TStringGrid* list,
                                    bool relativeCheck, const std::string& dest) {
    WorkspaceCheckResult result;
    // Any grid that is not exactly two columns wide, or a null one, disables replacement: the
    // fixed text equals the entry.
    const bool listUsable = list && list->ColCount() == 2;
    result.script = {"#!/bin/sh", "# - COPY SOURCE WORKSPACE FILES TO A NEW FOLDER STRUCTURE",
                     "DESTDIR=" + ShellQuote(dest), "# DESTDIR=$HOME/TEMP"};
    // Two entries mapped to one folder, or a destination inside the source tree, would copy
    // one table over another or onto the sources: an existing file is never overwritten,
    // only listed at the end.
    result.script.insert(result.script.end(),
                         {"SKIPPED=''", "copy_new() {", "  if [ -e \"$2\" ] || [ -L \"$2\" ]; then",
                          "    SKIPPED=\"$SKIPPED  $2", "\"", "  else",
                          "    cp -p -n -- \"$1\" \"$2\"", "  fi", "}"});
    for (const std::string& entry : entries) {
        ++result.entries;
        // The stored text is tried against workspaceFolder; the fixed text below is tried alone,
        // so its relative flags stay off.
        const StoredReference e = ResolveReference(entry, workspaceFolder);
        const std::string fixed = listUsable ? ApplyReplacements(entry, list) : entry;
        const StoredReference f = ResolveReference(fixed, "");
        std::vector<std::string> cells;
        Row(e, cells);
        Row(f, cells);
        result.rows.push_back(std::move(cells));
        if (e.ok)
            ++result.found;
        // f.resolved is set only when one of f's lookups succeeded, so `remapped` counts fixed
        // paths that exist.
        if (!f.resolved.empty())
            ++result.remapped;

        const std::string folder = ScriptFolderOf(fixed);
        // No file name holds a NUL byte and the shell cannot pass one: the folder could only
        // be made under another name.
        if (folder.find('\0') != std::string::npos) {
            // The grid row and the counts for this entry were already recorded; only its mkdir and
            // copy lines are left out.
            result.script.push_back("# - not copied: its fixed path holds a NUL byte");
            result.script.push_back("# - ");
            continue;
        }
        const std::string d = ShellQuote(folder);
        // One mkdir per entry, even when nothing is copied into it. The double-quoted $DESTDIR and
        // the single-quoted folder, which starts with '/', join into one shell word.
        result.script.push_back("mkdir -p -- \"$DESTDIR\"" + d);
        const std::string copyCase = CopyCase(e);
        if (!copyCase.empty()) {
            result.script.push_back("# " + copyCase);
            // Sources come from the stored entry as found; destinations from the fixed path's
            // folder plus each file's own name.
            for (const std::string& file : TableFiles(e.resolved))
                result.script.push_back("copy_new " + ShellQuote(file) + " \"$DESTDIR\"" +
                                        ShellQuote(folder + FileNameOfPath(file)));
        }
        result.script.push_back("# - ");
    }
    result.script.insert(
        result.script.end(),
        {"if [ -n \"$SKIPPED\" ]; then",
         "  echo 'Not copied: these files already exist and were left as they are:'",
         "  printf '%s' \"$SKIPPED\"", "fi"});
    // With no entries the status stays "". Example: 5 entries, 5 found, 4 remapped, not a relative
    // check gives the re-map text, and the else branch then replaces it with "Workspace is good to
    // go"; the re-map text only remains when `found` is short too, followed by " - WORKSPACE HAS
    // MISSING FILE LINKS!!!".
    if (result.entries > 0) {
        if (result.entries != result.remapped && !relativeCheck)
            result.status = "Not all files could be re-mapped";
        if (result.entries != result.found)
            result.status += " - WORKSPACE HAS MISSING FILE LINKS!!!";
        else
            result.status = "Workspace is good to go";
        if (!listUsable)
            result.status += " - replacement list must have two columns";
    }
    return result;
}

std::string FixWorkspaceText(const std::string& text,
                             const std::vector<std::pair<std::string, std::string>>& fixes) {
    std::string result = text;
    // Each pair acts on the previous output: pairs (a→b) then (b→c) turn "a" into "c".
    for (const auto& [entry, fixed] : fixes)
        if (!entry.empty())
            ReplaceAllIgnoreCase(result, entry, fixed);
    return result;
}

std::string NearestExistingFolder(const std::string& path) {
    // Drive and UNC paths are never walked.
    if (path.empty() || IsWindowsAbsolute(path))
        return "";
    std::string folder;
    ResolveStoredPath(path, folder);
    if (!IsAbsolutePath(folder))
        folder = CurrentFolder() + folder;
    // Up one component at a time; the root is no answer for a path that is gone.
    for (;;) {
        // Example: "/home/u/x/y.tab" tries "/home/u/x", then "/home/u", then "/home", then returns
        // "" at the slash at 0, so "/" is never returned. The first step always drops the last
        // component, so the path itself is never the answer.
        const std::size_t slash = folder.find_last_of('/');
        if (slash == std::string::npos || slash == 0)
            return "";
        folder.erase(slash);
        if (FolderExists(folder))
            return folder;
    }
}
