#pragma once

// Every writer that replaces a file keeps the same promises: nothing written through a
// planted link, permissions kept or taken from the umask, pipes left alone, saves through a
// linked name reaching the file it names. Each library that writes files lists its writers
// in a table and runs these checks over it.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "ScopedTestHook.h"
#include "TestEnvironment.h"
#include "platform/core/AtomicFile.h"

namespace replaced_files {

namespace fs = std::filesystem;

inline const std::string kOld = "old,1\r\n";
inline const std::string kNew = "new,2\r\n";
inline const std::string kPrecious = "somebody else's file\n";

struct Writer {
    const char* name;
    bool appends;
    // "" when saved, else the message the writer gives. A writer of several files writes
    // `path` and "<path>.dfn".
    std::string (*save)(const std::string& path);
};

inline std::string Expected(const Writer& writer, const std::string& before) {
    return writer.appends ? before + kNew : kNew;
}

inline mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode;
}

inline bool IsLink(const std::string& path) {
    return fs::is_symlink(fs::symlink_status(path));
}

inline void Link(const std::string& target, const std::string& at) {
    ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0) << at;
}

class Umask {
  public:
    explicit Umask(mode_t mask) : m_saved(::umask(mask)) {}
    ~Umask() { ::umask(m_saved); }

  private:
    mode_t m_saved;
};

// The names a save draws, made known: every other draw gives "AAAA...", so that each first
// try of a name meets a link planted there, and the draws between differ.
inline int g_tries = 0;
inline std::string EveryOtherNameKnown() {
    return g_tries++ % 2 == 0 ? "AAAAAAAAAAAA" : "B" + std::to_string(g_tries);
}
inline std::string EveryNameKnown() {
    return "AAAAAAAAAAAA";
}

// A link planted at any name a writer makes or might make beside the target: the pid-named
// temporary and backup files writers used to take, a bare ".tmp", and the very names the
// save draws first. The linked file stays as it was, the target becomes a plain file, and
// every planted link stays where it was.
inline void CheckLinksPlantedAtTemporaryNamesAreNeverWrittenThrough(
    std::span<const Writer> writers) {
    const std::string victim = WriteTestFile("victim.txt", kPrecious);
    const std::string pid = std::to_string(::getpid());
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        const std::string target = WriteTestFile("out.csv", kOld);
        std::vector<std::string> planted;
        for (const std::string& file : {target, target + ".dfn"})
            for (const std::string& suffix :
                 {".tmp" + pid, std::string(".tmp"), ".old" + pid, std::string(".tmpAAAAAAAAAAAA"),
                  std::string(".oldAAAAAAAAAAAA")})
                planted.push_back(file + suffix);
        for (const std::string& at : planted)
            Link(victim, at);
        {
            g_tries = 0;
            ScopedTestHook names(SetNameLetterSourceForTests, EveryOtherNameKnown);
            EXPECT_EQ(writer.save(target), "");
        }
        EXPECT_EQ(ReadTestFile(victim), kPrecious);
        EXPECT_TRUE(S_ISREG(ModeOf(target)));
        EXPECT_EQ(ReadTestFile(target), Expected(writer, kOld));
        for (const std::string& at : planted) {
            EXPECT_TRUE(IsLink(at)) << at;
            fs::remove(at);
        }
        fs::remove(target + ".dfn");
    }
}

// With every name it could draw taken, a save fails with a message and changes nothing.
inline void CheckASaveWithEveryNameTakenFailsAndChangesNothing(std::span<const Writer> writers) {
    const std::string victim = WriteTestFile("victim.txt", kPrecious);
    const std::string target = WriteTestFile("out.csv", kOld);
    Link(victim, target + ".tmpAAAAAAAAAAAA");
    Link(victim, target + ".dfn.tmpAAAAAAAAAAAA");
    ScopedTestHook names(SetNameLetterSourceForTests, EveryNameKnown);
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        const std::string message = writer.save(target);
        EXPECT_NE(message.find(target), std::string::npos) << message;
        EXPECT_NE(message.find(std::strerror(EEXIST)), std::string::npos) << message;
        EXPECT_EQ(ReadTestFile(victim), kPrecious);
        EXPECT_EQ(ReadTestFile(target), kOld);
        EXPECT_FALSE(fs::exists(target + ".dfn"));
    }
}

// A replaced file keeps its permissions, a new one takes 0666 less the umask, and a pipe is
// refused and stays a pipe (the save neither replaces it nor waits on it).
inline void CheckPermissionsAndPipesSurviveEverySave(std::span<const Writer> writers) {
    struct Case {
        const char* name;
        mode_t existing;  // 0: no file before the save
        mode_t umask;
        mode_t expected;
    };
    const Case cases[] = {
        {"private file stays private", 0600, 022, 0600},
        {"shared file stays shared under a strict umask", 0664, 077, 0664},
        {"new file under umask 027", 0, 027, 0640},
        {"new file under umask 022", 0, 022, 0644},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string target = TestFolder() + "out.csv";
            fs::remove(target);
            fs::remove(target + ".dfn");
            if (c.existing != 0) {
                WriteTestFile("out.csv", kOld);
                ASSERT_EQ(::chmod(target.c_str(), c.existing), 0);
            }
            {
                Umask mask(c.umask);
                EXPECT_EQ(writer.save(target), "");
            }
            EXPECT_EQ(ModeOf(target) & 07777, c.expected);
            EXPECT_EQ(ReadTestFile(target), Expected(writer, c.existing ? kOld : ""));
        }

        const std::string pipe = TestFolder() + "pipe.csv";
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        const std::string message = writer.save(pipe);
        EXPECT_NE(message.find(pipe), std::string::npos) << message;
        EXPECT_TRUE(S_ISFIFO(ModeOf(pipe)));
        fs::remove(pipe);
        fs::remove(pipe + ".dfn");
    }
    EXPECT_TRUE(TemporaryFilesIn(TestFolder()).empty());
}

// A save over a linked name writes the file the link names, in that file's folder, and the
// link stays: a relative link, a chain of links, and a link to a file not made yet.
inline void CheckASaveThroughALinkedNameReplacesTheFileItNames(std::span<const Writer> writers) {
    fs::create_directories(TestFolder() + "real");
    fs::create_directories(TestFolder() + "links");
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        const std::string real = WriteTestFile("real/out.csv", kOld);
        ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
        const std::string link = TestFolder() + "out.csv";
        Link("real/out.csv", link);
        EXPECT_EQ(writer.save(link), "");
        EXPECT_TRUE(IsLink(link));
        EXPECT_EQ(ReadTestFile(real), Expected(writer, kOld));
        EXPECT_EQ(ModeOf(real) & 07777, 0600u);

        // links/chain.csv -> ../out.csv -> real/out.csv
        const std::string chain = TestFolder() + "links/chain.csv";
        Link("../out.csv", chain);
        EXPECT_EQ(writer.save(chain), "");
        EXPECT_TRUE(IsLink(chain));
        EXPECT_TRUE(IsLink(link));
        EXPECT_EQ(ReadTestFile(real), Expected(writer, Expected(writer, kOld)));

        const std::string dangling = TestFolder() + "later.csv";
        Link(TestFolder() + "real/later.csv", dangling);
        EXPECT_EQ(writer.save(dangling), "");
        EXPECT_TRUE(IsLink(dangling));
        EXPECT_EQ(ReadTestFile(TestFolder() + "real/later.csv"), kNew);

        for (const std::string& path : {link, chain, dangling})
            fs::remove(path);
        fs::remove_all(TestFolder() + "real");
        fs::create_directories(TestFolder() + "real");
        for (const auto& entry : fs::directory_iterator(TestFolder()))
            if (entry.path().extension() == ".dfn")
                fs::remove(entry.path());
        EXPECT_TRUE(TemporaryFilesIn(TestFolder()).empty());
    }
}

// A link naming a file in a missing folder, or a loop of links, is refused with a message
// that says so; nothing is created and the links stay.
inline void CheckLinksThatLeadNowhereAreRefused(std::span<const Writer> writers) {
    const std::string nowhere = TestFolder() + "nowhere.csv";
    Link(TestFolder() + "no/such/folder/out.csv", nowhere);
    const std::string loop = TestFolder() + "loop.csv";
    Link("loop.csv", loop);
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        std::string message = writer.save(nowhere);
        EXPECT_NE(message.find(nowhere), std::string::npos) << message;
        EXPECT_NE(message.find("it links to \"" + TestFolder() +
                               "no/such/folder/out.csv\", whose folder does not exist"),
                  std::string::npos)
            << message;
        message = writer.save(loop);
        EXPECT_NE(message.find(std::strerror(ELOOP)), std::string::npos) << message;
        EXPECT_TRUE(IsLink(nowhere));
        EXPECT_TRUE(IsLink(loop));
        EXPECT_FALSE(fs::exists(TestFolder() + "no"));
    }
}

}  // namespace replaced_files

// The checks above as tests of the executable, each run over every row of `writers`.
#define REPLACED_FILE_TESTS(writers)                                                      \
    TEST(ReplacedFiles, LinksPlantedAtTemporaryNamesAreNeverWrittenThrough) {             \
        replaced_files::CheckLinksPlantedAtTemporaryNamesAreNeverWrittenThrough(writers); \
    }                                                                                     \
    TEST(ReplacedFiles, ASaveWithEveryNameTakenFailsAndChangesNothing) {                  \
        replaced_files::CheckASaveWithEveryNameTakenFailsAndChangesNothing(writers);      \
    }                                                                                     \
    TEST(ReplacedFiles, PermissionsAndPipesSurviveEverySave) {                            \
        replaced_files::CheckPermissionsAndPipesSurviveEverySave(writers);                \
    }                                                                                     \
    TEST(ReplacedFiles, ASaveThroughALinkedNameReplacesTheFileItNames) {                  \
        replaced_files::CheckASaveThroughALinkedNameReplacesTheFileItNames(writers);      \
    }                                                                                     \
    TEST(ReplacedFiles, LinksThatLeadNowhereAreRefused) {                                 \
        replaced_files::CheckLinksThatLeadNowhereAreRefused(writers);                     \
    }
