#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <utility>

#include "ScopedTestHook.h"
#include "TestEnvironment.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Process.h"
#include "platform/core/SettingsStore.h"

namespace {

using Args = std::vector<std::string>;

// A detached program runs on its own; wait (bounded) for the trace it leaves.
bool AppearsSoon(const std::string& path) {
    for (int i = 0; i < 500; ++i) {
        if (PathExists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

  private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(CommandLine, SplitsWithoutAShell) {
    struct Case {
        const char* line;
        Args args;
    };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"prog", {"prog"}},
        {"  prog  a\tb ", {"prog", "a", "b"}},
        {"prog \"a b\" c", {"prog", "a b", "c"}},
        {"prog \"say \"\"hi\"\"\"", {"prog", "say \"hi\""}},
        {"prog a\"b c\"d", {"prog", "ab cd"}},
        {"prog \"\"", {"prog", ""}},
        {"prog $(rm -rf x) `y` a&b;c|d", {"prog", "$(rm", "-rf", "x)", "`y`", "a&b;c|d"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
        EXPECT_EQ(SplitCommandLine(JoinCommandLine(c.args)), c.args) << c.line;
    }
}

// A cell handed to a program is data: with vi as the program, a cell "+!touch pwned" ran
// the command. Only the first character decides; the text after "./" is kept as it was.
TEST(NotAnOption, NoArgumentStartsAsAnOptionOrACommand) {
    const std::pair<std::string, std::string> cases[] = {
        {"--output=/home/me/.bashrc", "./--output=/home/me/.bashrc"},
        {"+!touch pwned", "./+!touch pwned"},
        {"+", "./+"},
        {"/data/a-b+c.csv", "/data/a-b+c.csv"},
        {"survey.csv", "survey.csv"},
        {"", ""},
    };
    for (const auto& [argument, passed] : cases)
        EXPECT_EQ(NotAnOption(argument), passed) << argument;
}

TEST(StartDetached, PassesArgumentsVerbatimInTheWorkingFolder) {
    std::filesystem::create_directories(TestFolder() + "work dir");
    // Characters a shell would act on reach the program untouched.
    const std::string name = "a b;$(touch injected)&c'd\"e";
    std::string error;
    ASSERT_TRUE(StartDetached({"touch", name}, TestFolder() + "work dir", &error)) << error;
    EXPECT_TRUE(AppearsSoon(TestFolder() + "work dir/" + name));
    EXPECT_FALSE(PathExists(TestFolder() + "work dir/injected"));
}

TEST(StartDetached, ReportsWhatCouldNotStart) {
    std::string error;
    EXPECT_FALSE(StartDetached({"tarvex-no-such-program"}, "", &error));
    EXPECT_NE(error.find("tarvex-no-such-program"), std::string::npos);
    EXPECT_FALSE(StartDetached({"touch", "x"}, TestFolder() + "missing", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_FALSE(StartDetached({}, "", &error));
    EXPECT_FALSE(PathExists(TestFolder() + "x"));
}

// The exit status comes back whole, and a program that could not start is told apart from
// one that ran and failed.
TEST(RunAndWait, GivesTheExitStatusOrWhatCouldNotStart) {
    std::string error;
    EXPECT_EQ(RunAndWait({"sh", "-c", "exit 0"}, "", &error), 0) << error;
    EXPECT_EQ(RunAndWait({"sh", "-c", "exit 3"}, "", &error), 3) << error;
    std::filesystem::create_directories(TestFolder() + "here");
    EXPECT_EQ(RunAndWait({"sh", "-c", "touch ran"}, TestFolder() + "here", &error), 0);
    EXPECT_TRUE(PathExists(TestFolder() + "here/ran"));
    EXPECT_EQ(RunAndWait({"tarvex-no-such-program"}, "", &error), -1);
    EXPECT_NE(error.find("tarvex-no-such-program"), std::string::npos);
    EXPECT_EQ(RunAndWait({"true"}, TestFolder() + "missing", &error), -1);
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_EQ(RunAndWait({"sh", "-c", "kill -9 $$"}, "", &error), -1);
}

// The desktop's opener is waited for, and its "no program" status reaches the caller.
TEST(RunAndWait, DesktopOpenerStatus) {
    const std::string opener =
        WriteTestFile("opener.sh", "#!/bin/sh\n[ -e \"$1\" ] || exit 2\nexit 3\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    ScopedTestHook fake(SetDesktopOpenerForTests, opener);
    EXPECT_EQ(OpenWithDesktopWaiting(opener, ""), 3);
    EXPECT_EQ(OpenWithDesktopWaiting(TestFolder() + "gone.xlsx", ""), 2);
    EXPECT_EQ(OpenWithDesktopWaiting("", ""), -1);
}

TEST(Terminal, StartsTheUsersTerminalInTheFolder) {
    std::filesystem::create_directories(TestFolder() + "Roads&Rail");
    // $TERMINAL is a command line of the user's; a stand-in that leaves a mark where it runs.
    ScopedEnv terminal("TERMINAL", "touch \"terminal was here\"");
    std::string error;
    ASSERT_TRUE(OpenTerminalIn(TestFolder() + "Roads&Rail", &error)) << error;
    EXPECT_TRUE(AppearsSoon(TestFolder() + "Roads&Rail/terminal was here"));
}

TEST(Editor, SettingThenVisualThenEditorThenDesktop) {
    ScopedEnv visual("VISUAL", nullptr);
    ScopedEnv editor("EDITOR", nullptr);
    EXPECT_EQ(EditorCommand("/d/a b.txt"), (Args{"xdg-open", "/d/a b.txt"}));
    ::setenv("EDITOR", "nano", 1);
    EXPECT_EQ(EditorCommand("/d/a.txt"), (Args{"nano", "/d/a.txt"}));
    ::setenv("VISUAL", "gvim -f", 1);
    EXPECT_EQ(EditorCommand("/d/a.txt"), (Args{"gvim", "-f", "/d/a.txt"}));
    ASSERT_TRUE(SettingsStore().CreateKey(kEditorSettingKey).ok());
    ASSERT_TRUE(SettingsStore()
                    .WriteString(kEditorSettingKey, kEditorSettingName, "\"/opt/my editor/ed\" -n")
                    .ok());
    EXPECT_EQ(EditorCommand("/d/a.txt"), (Args{"/opt/my editor/ed", "-n", "/d/a.txt"}));
}

}  // namespace
