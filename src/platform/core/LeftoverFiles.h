#pragma once

#include <string>
#include <vector>

// A replacement of a set of files (FileSetReplacement) stopped part-way, by a kill or a power
// cut, is known by what it leaves beside the files, under the names it makes: new files
// still under their temporary names ("survey.dat.tmp<letters>") and old files kept under a
// second name ("survey.dfn.old<letters>"). Killed while the new files were written, the old
// set stands; killed between the moves into place, the set at the names is part new, part
// old, and the old set is whole only with the kept files.

// One file left by a stopped replacement.
struct LeftoverFile {
    std::string path;    // the leftover itself
    std::string target;  // the file of the set it was made for
    // An old file kept aside; else a new file that was never moved into place.
    bool kept = false;
};

struct StoppedReplacement {
    std::vector<LeftoverFile> leftovers;
    // Files of the set whose old file is kept aside and no longer at the name: the new file
    // was moved into place (or the old one moved aside) before the stop.
    std::vector<std::string> replaced;
    // Files of the set whose old file is still at the name, a second name of it kept aside.
    std::vector<std::string> unchanged;

    bool Found() const { return !leftovers.empty(); }
    // Nothing of the set was replaced: the old set is at the names, whole.
    bool OldSetInPlace() const { return replaced.empty(); }
    // Every file kept aside was replaced and no new file waits: the new set is at the names.
    bool NewSetInPlace() const;
};

// What stopped replacements left beside `path` and the files that share its name up to the
// extension (survey.dat, survey.dfn, survey.DFN): regular files only, each named as a
// replacement names them.
StoppedReplacement FindStoppedReplacement(const std::string& path);

// Puts the old set back: every kept old file goes back to its name (a second name of a
// file still at its name is removed), and every new file that was never moved into place
// is removed. False with `error` naming what could not be done; the rest is done.
bool PutBackOldFiles(const StoppedReplacement& stopped, std::string& error);
