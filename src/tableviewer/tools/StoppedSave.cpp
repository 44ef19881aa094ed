/*
 * Words the question put to the user after a replacement of several files was stopped part-way. It
 * lists each leftover beside the files, says which set is now in place, and offers to restore the
 * old files.
 */
#include "tableviewer/tools/StoppedSave.h"

#include <vector>

#include "platform/core/FileSystem.h"

namespace {

// File names only, joined by ", ".
std::string Names(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths)
        text += (text.empty() ? "" : ", ") + FileNameOfPath(path);
    return text;
}

}  // namespace

std::string StoppedSaveQuestion(const StoppedReplacement& stopped) {
    std::string text = "A save of these files was stopped part-way and left files beside them:";
    for (const LeftoverFile& file : stopped.leftovers) {
        text += "\n    " + FileNameOfPath(file.path) +
                (file.kept ? ": the old " + FileNameOfPath(file.target) + ", kept aside"
                           : ": a new " + FileNameOfPath(file.target) + ", never put in place");
    }
    text += "\n\n";
    if (stopped.OldSetInPlace()) {
        text += "The files in place are the old ones, whole.";
    } else if (stopped.NewSetInPlace()) {
        text += "The files in place are the new ones, whole; the old ones are kept aside.";
    } else {
        // An old file moved aside where files cannot have two names leaves its name empty
        // until the new one is moved in.
        std::vector<std::string> newer, missing;
        // A replaced file still present counts as new and an absent one as missing, giving for
        // example "new: a.csv; old: a.dfn; missing: a.des".
        for (const std::string& path : stopped.replaced)
            (EntryExists(path) ? newer : missing).push_back(path);
        std::string parts;
        const auto add = [&parts](const char* what, const std::vector<std::string>& paths) {
            // Empty groups are left out, and "; " goes only between groups.
            if (!paths.empty())
                parts += (parts.empty() ? "" : "; ") + std::string(what) + Names(paths);
        };
        add("new: ", newer);
        add("old: ", stopped.unchanged);
        add("missing: ", missing);
        text += "The files in place do not belong together (" + parts +
                "). The old files are whole with the ones kept aside.";
    }
    text += "\n\nPut the old files back and remove what the save left?";
    return text;
}
