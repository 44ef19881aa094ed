#include "platform/core/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/FileSystem.h"
#include "platform/core/SettingsStore.h"

namespace {

constexpr const char* kDesktopOpener = "xdg-open";
constexpr const char* kDebianTerminal = "x-terminal-emulator";
// Tried in turn when neither $TERMINAL nor the Debian alternative is there.
constexpr std::array<const char*, 4> kCommonTerminals = {"gnome-terminal", "konsole",
                                                         "xfce4-terminal", "xterm"};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Messages the grandchild sends back through the pipe before exec: which step failed.
enum class SpawnStep : int { ChangeFolder = 1, Execute = 2 };
struct SpawnFailure {
    int step;
    int error;
};

void WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

// The child's part of a start: signals as a fresh program has them, the folder, then the
// program. A failing step is sent back through `pipeFd` (closed on exec) before the child
// ends.
[[noreturn]] void ExecInChild(char** argv, const char* folder, int pipeFd) {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (folder && ::chdir(folder) != 0) {
        const SpawnFailure f{static_cast<int>(SpawnStep::ChangeFolder), errno};
        WriteAll(pipeFd, &f, sizeof f);
        ::_exit(127);
    }
    ::execvp(argv[0], argv);
    const SpawnFailure f{static_cast<int>(SpawnStep::Execute), errno};
    WriteAll(pipeFd, &f, sizeof f);
    ::_exit(127);
}

// What the child sent back through `pipeFd` (which this closes): the message of the step
// that failed, empty when the program was started.
std::string SpawnError(int pipeFd, const std::vector<std::string>& arguments,
                       const std::string& workingFolder) {
    // The pipe closes without data when exec succeeded (close-on-exec).
    SpawnFailure failure{0, 0};
    ssize_t got = 0;
    do {
        got = ::read(pipeFd, &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    ::close(pipeFd);
    if (got != static_cast<ssize_t>(sizeof failure))
        return "";
    if (failure.step == static_cast<int>(SpawnStep::ChangeFolder))
        return "Cannot change to folder \"" + workingFolder + "\": " + std::strerror(failure.error);
    return "Cannot run \"" + arguments.front() + "\": " + std::strerror(failure.error);
}

// `answer`, with `message` given to the caller that asked for one.
template <typename Answer>
Answer Failed(std::string* error, const std::string& message, Answer answer) {
    if (error)
        *error = message;
    return answer;
}

// A child started with a pipe (closed on exec) through which it reports a failed start:
// `inChild` runs in the child with the pipe's write end and never returns. The parent gets
// the child's id and the pipe's read end in `reportFd`; -1, with `failure` set, when there is
// no program or the pipe or the fork failed.
template <typename InChild>
pid_t ForkReporting(const std::vector<std::string>& arguments, int& reportFd, std::string& failure,
                    const InChild& inChild) {
    if (arguments.empty() || arguments.front().empty()) {
        failure = "No program to start";
        return -1;
    }
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        failure = std::string("Cannot start a program: ") + std::strerror(errno);
        return -1;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        const int e = errno;
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        failure = std::string("Cannot start a program: ") + std::strerror(e);
        return -1;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        inChild(pipeFds[1]);
    }
    ::close(pipeFds[1]);
    reportFd = pipeFds[0];
    return child;
}

// The program's argument vector for exec, pointing into `arguments`.
std::vector<char*> ArgumentVector(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

std::string g_desktopOpenerForTests;

std::string DesktopOpener() {
    return g_desktopOpenerForTests.empty() ? std::string(kDesktopOpener) : g_desktopOpenerForTests;
}

std::string EnvironmentText(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> args;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && IsBlank(line[i]))
            ++i;
        if (i >= n)
            break;
        std::string arg;
        bool quoted = false;
        while (i < n && (quoted || !IsBlank(line[i]))) {
            const char c = line[i];
            if (c == '"') {
                if (quoted && i + 1 < n && line[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            arg += c;
            ++i;
        }
        args.push_back(std::move(arg));
    }
    return args;
}

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
    std::string out;
    for (const std::string& a : arguments) {
        if (!out.empty())
            out += ' ';
        const bool quote = a.empty() || a.find_first_of(" \t\"") != std::string::npos;
        if (!quote) {
            out += a;
            continue;
        }
        out += '"';
        for (const char c : a) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

bool StartDetached(const std::vector<std::string>& arguments, const std::string& workingFolder,
                   std::string* error) {
    // Everything the children need is made before fork: after it, only calls that are safe
    // in the child of a threaded process.
    std::vector<char*> argv = ArgumentVector(arguments);
    const char* folder = workingFolder.empty() ? nullptr : workingFolder.c_str();
    int reportFd = -1;
    std::string failure;
    // Two forks: the intermediate child exits at once and is reaped here, so the program
    // is adopted by init and never waited for by us.
    const pid_t child = ForkReporting(arguments, reportFd, failure, [&](int fd) {
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild != 0)
            ::_exit(grandchild < 0 ? 1 : 0);
        ExecInChild(argv.data(), folder, fd);
    });
    if (child < 0)
        return Failed(error, failure, false);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (const std::string failed = SpawnError(reportFd, arguments, workingFolder); !failed.empty())
        return Failed(error, failed, false);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Failed(error, "Cannot start \"" + arguments.front() + "\"", false);
    return true;
}

std::string NotAnOption(const std::string& argument) {
    // '-' starts an option; '+' starts a command in editors and pagers (vi, less, more).
    const bool marked = !argument.empty() && (argument.front() == '-' || argument.front() == '+');
    return marked ? "./" + argument : argument;
}

int RunAndWait(const std::vector<std::string>& arguments, const std::string& workingFolder,
               std::string* error) {
    std::vector<char*> argv = ArgumentVector(arguments);
    const char* folder = workingFolder.empty() ? nullptr : workingFolder.c_str();
    int reportFd = -1;
    std::string failure;
    const pid_t child = ForkReporting(arguments, reportFd, failure,
                                      [&](int fd) { ExecInChild(argv.data(), folder, fd); });
    if (child < 0)
        return Failed(error, failure, -1);
    const std::string failed = SpawnError(reportFd, arguments, workingFolder);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!failed.empty())
        return Failed(error, failed, -1);
    if (!WIFEXITED(status))
        return Failed(error, "\"" + arguments.front() + "\" did not end normally", -1);
    return WEXITSTATUS(status);
}

bool OpenWithDesktop(const std::string& target, const std::string& workingFolder) {
    if (target.empty())
        return false;
    return StartDetached({DesktopOpener(), NotAnOption(target)}, workingFolder);
}

int OpenWithDesktopWaiting(const std::string& target, const std::string& workingFolder) {
    if (target.empty())
        return -1;
    return RunAndWait({DesktopOpener(), NotAnOption(target)}, workingFolder);
}

void SetDesktopOpenerForTests(const std::string& program) {
    g_desktopOpenerForTests = program;
}

bool OpenContainingFolder(const std::string& path) {
    std::string_view p = path;
    while (p.size() > 1 && p.back() == kPathSeparator)
        p.remove_suffix(1);
    const std::size_t slash = p.rfind(kPathSeparator);
    if (slash == std::string_view::npos)
        return OpenWithDesktop(CurrentFolder());
    return OpenWithDesktop(std::string(p.substr(0, slash + 1)));
}

bool OpenTerminalIn(const std::string& folder, std::string* error) {
    std::vector<std::vector<std::string>> candidates;
    const std::vector<std::string> fromEnvironment = SplitCommandLine(EnvironmentText("TERMINAL"));
    if (!fromEnvironment.empty())
        candidates.push_back(fromEnvironment);
    candidates.push_back({kDebianTerminal});
    for (const char* t : kCommonTerminals)
        candidates.push_back({t});

    std::string firstError;
    for (const auto& command : candidates) {
        std::string e;
        if (StartDetached(command, folder, &e))
            return true;
        if (firstError.empty())
            firstError = e;
    }
    if (error)
        *error = firstError;
    return false;
}

std::vector<std::string> EditorCommand(const std::string& path) {
    std::vector<std::string> command;
    SettingValue setting;
    if (SettingsStore().ReadValue(kEditorSettingKey, kEditorSettingName, setting) ==
            SettingLookup::Found &&
        setting.type == SettingType::String) {
        command = SplitCommandLine(setting.text);
    }
    if (command.empty())
        command = SplitCommandLine(EnvironmentText("VISUAL"));
    if (command.empty())
        command = SplitCommandLine(EnvironmentText("EDITOR"));
    if (command.empty())
        command = {kDesktopOpener};
    command.push_back(path);
    return command;
}

bool OpenInTextEditor(const std::string& path, std::string* error) {
    return StartDetached(EditorCommand(path), "", error);
}
