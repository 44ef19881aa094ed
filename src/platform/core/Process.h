#pragma once

#include <string>
#include <string_view>
#include <vector>

// Starting outside programs. Every program is started from an argument vector and never
// through a shell, so no text from a data file or a dialog can become a command. Programs
// are started detached: the caller never waits and no finished child is left behind; only
// RunAndWait waits, for the callers that need a program's exit status.

// Splits a command line into program and arguments as a user would write one: blanks
// separate, double quotes group, and inside quotes a doubled quote stands for one. Nothing
// is expanded or substituted.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);
// The reverse, for messages: arguments joined by blanks, quoted when they hold a blank.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// Starts `arguments[0]` (looked up on PATH when it has no '/') with the rest as its
// arguments, in `workingFolder` ("" = the current folder). True when the program was
// started; false with `error` set when it could not be (not found, not executable, no such
// folder).
bool StartDetached(const std::vector<std::string>& arguments, const std::string& workingFolder,
                   std::string* error = nullptr);

// `argument` as a program's argument that no program can read as an option or a command: a
// text that starts with '-' or '+' gets "./" in front, so that a file name still names the
// same file.
std::string NotAnOption(const std::string& argument);

// Starts `arguments` as StartDetached does, but as a child of this process, and waits for it
// to end: its exit status; -1, with `error` set, when it could not be started or did not
// exit by itself. Blocks for as long as the program runs: never on the UI thread.
int RunAndWait(const std::vector<std::string>& arguments, const std::string& workingFolder,
               std::string* error = nullptr);

// Opens a document, a folder or a URL in the desktop's program for it (xdg-open).
bool OpenWithDesktop(const std::string& target, const std::string& workingFolder = "");
// The same, waiting for the opener to end: its exit status (xdg-open: 0 opened, 3 no program
// for the document, 4 the program failed), -1 when the opener could not be started.
int OpenWithDesktopWaiting(const std::string& target, const std::string& workingFolder);
// The desktop's opener is this program instead of xdg-open; "" restores xdg-open.
void SetDesktopOpenerForTests(const std::string& program);

// Opens the folder holding `path` (the folder itself for the root) in the file manager;
// the fallback where the file manager cannot be asked to select the entry.
bool OpenContainingFolder(const std::string& path);

// A terminal window whose shell starts in `folder`: $TERMINAL (a command line), else
// x-terminal-emulator, else the first of the common terminals that starts.
bool OpenTerminalIn(const std::string& folder, std::string* error = nullptr);

// Where the user's choice of text editor is kept (a command line; the file is appended).
inline constexpr const char* kEditorSettingKey = "Software\\Zandrel\\Tarvex";
inline constexpr const char* kEditorSettingName = "Editor";

// The command that opens `path` in the text editor: the editor setting, else $VISUAL, else
// $EDITOR, else the desktop's program for the file.
std::vector<std::string> EditorCommand(const std::string& path);
bool OpenInTextEditor(const std::string& path, std::string* error = nullptr);
