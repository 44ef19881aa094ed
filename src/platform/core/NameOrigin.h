#pragma once

#include <string>

// Whose name a file is written under decides what a link there means.
enum class NameOrigin {
    // The user chose the name (a save dialog's answer, the loaded file itself): a link
    // there is the user's own way to the file, and is written through.
    User,
    // The program made the name up beside the user's data (a backup, a log, a dump, a name
    // with a suffix): a link there was put by whoever prepared the folder, so it is replaced
    // by the new file and the file it names is never touched, nor read.
    Program,
};

// Whose name `sibling` is, a file the program writes beside `userPath` under the same base
// name (a definition beside its data, the other files of a MapInfo table, a picture's side
// files): the program's, unless a link there leads to the same sibling of the file the
// user's name leads to. That is a set kept elsewhere and linked into place file by file,
// whose files must change together; a link anywhere else was planted.
NameOrigin SiblingOrigin(const std::string& userPath, const std::string& sibling);
