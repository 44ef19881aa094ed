#pragma once

#include <memory>
#include <string>

#include "foundation/AFile.h"
#include "platform/core/TStringList.h"

// The program's links to the desktop and the file system: listing a folder, starting
// programs, opening documents and folders, revealing a file, a text editor, a terminal,
// and the program's version. Outside programs go through Ui(), never through a shell.

// The names (or, with `fullPath`, folder + name) of the entries of `folder` that match
// `mask`, hidden entries left out, ordered by name ignoring case. An empty folder text is
// the current folder, and its full paths are the bare names.
std::unique_ptr<TStringList> ListFiles(const std::string& folder, const std::string& mask,
                                       bool fullPath);
// The folder of `path`, with its separator, when the file exists; else "".
std::string ExistingFileFolder(const std::string& path);

// Start the program of a command line (program and arguments, quoted where they hold
// blanks; never run by a shell). An empty command gives false silently; a program that
// cannot start is reported. Neither waits for the program; `show` is kept for callers.
bool RunDetached(const std::string& command, bool show);
bool RunProcess(const std::string& command, bool show);

// Opens a document, folder or URL in the desktop's program for it; nothing is reported.
bool OpenWithShell(const std::string& text);
// Puts the file name on the clipboard and shows the file selected in the file manager, or
// the nearest existing folder on the way up from the file's own path.
void ShowInExplorer(const AFile& file);
// Opens an existing file in its desktop program, with its folder as working folder.
void OpenDocument(const AFile& file);
// Opens an existing file in the user's text editor.
void OpenInEditor(const AFile& file);
// Opens a terminal in the folder of an existing file; the caller does not wait for it.
void OpenCommandPrompt(const AFile& file);

// `prefix` and the program's version: 1, 2 or 3 parts as asked, all four otherwise.
std::string GetVersionText(const std::string& prefix, int parts);
