#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <cstdlib>
#include <filesystem>

#include "TestEnvironment.h"
#include "platform/core/SettingsStore.h"

namespace {

const std::string kKey = "Software\\Zandrel\\Tarvex";

std::string ReadString(const std::string& key, const std::string& name) {
    SettingValue v;
    if (SettingsStore().ReadValue(key, name, v) != SettingLookup::Found)
        return "<missing>";
    return v.type == SettingType::String ? v.text : "<multi>";
}

TEST(SettingsStore, LivesInTheUsersConfigFolder) {
    EXPECT_EQ(SettingsStore::DefaultFilePath(), TestFolder() + ".settings/Zandrel/registry.ini");
}

TEST(SettingsStore, MissingKeyAndMissingValue) {
    SettingValue v;
    EXPECT_EQ(SettingsStore().ReadValue(kKey, "RecentFiles", v), SettingLookup::NoKey);
    EXPECT_FALSE(SettingsStore().KeyExists(kKey));

    // Writing into a key that was never created fails and leaves no file behind.
    EXPECT_FALSE(SettingsStore().WriteString(kKey, "RecentFiles", "x").ok());
    EXPECT_TRUE(ReadTestFile(SettingsStore::DefaultFilePath()).empty());

    ASSERT_TRUE(SettingsStore().CreateKey(kKey).ok());
    EXPECT_TRUE(SettingsStore().KeyExists(kKey));
    EXPECT_TRUE(SettingsStore().KeyExists("Software\\Zandrel"));  // the keys above exist too
    EXPECT_TRUE(SettingsStore().KeyExists("\\Software\\Zandrel\\"));
    EXPECT_FALSE(SettingsStore().KeyExists("Software\\Zandrel\\Colvane"));
    EXPECT_EQ(SettingsStore().ReadValue(kKey, "RecentFiles", v), SettingLookup::NoValue);
}

TEST(SettingsStore, KeyAndValueNamesIgnoreCase) {
    ASSERT_TRUE(SettingsStore().CreateKey(kKey).ok());
    ASSERT_TRUE(SettingsStore().WriteString(kKey, "Overlay.FileName", "/data/a.tab").ok());
    EXPECT_EQ(ReadString("software\\ZANDREL\\tarvex", "OVERLAY.filename"), "/data/a.tab");

    // A write under another spelling replaces the value and keeps one entry.
    ASSERT_TRUE(SettingsStore()
                    .WriteString("SOFTWARE\\zandrel\\TARVEX", "overlay.FILENAME", "/data/b.tab")
                    .ok());
    EXPECT_EQ(ReadString(kKey, "Overlay.FileName"), "/data/b.tab");
    const std::string file = ReadTestFile(SettingsStore::DefaultFilePath());
    EXPECT_EQ(file.find("b.tab"), file.rfind("b.tab"));
    EXPECT_EQ(file.find("a.tab"), std::string::npos);
}

// A write of what a value already holds leaves the file alone; any difference, the type
// included, rewrites it (the store replaces the file, so a rewrite shows as a new inode).
TEST(SettingsStore, AValueWrittenUnchangedLeavesTheFileAlone) {
    ASSERT_TRUE(SettingsStore().CreateKey(kKey).ok());
    ASSERT_TRUE(SettingsStore().WriteString(kKey, "RecentFiles", "/data/a.csv").ok());
    struct stat before {};
    ASSERT_EQ(::stat(SettingsStore::DefaultFilePath().c_str(), &before), 0);
    auto rewritten = [&before] {
        struct stat now {};
        EXPECT_EQ(::stat(SettingsStore::DefaultFilePath().c_str(), &now), 0);
        const bool changed = now.st_ino != before.st_ino;
        before = now;
        return changed;
    };
    EXPECT_TRUE(SettingsStore().WriteString(kKey, "RecentFiles", "/data/a.csv").ok());
    EXPECT_FALSE(rewritten());
    EXPECT_TRUE(SettingsStore().WriteMultiString(kKey, "RecentFiles", {"/data/a.csv"}).ok());
    EXPECT_TRUE(rewritten());
    EXPECT_TRUE(SettingsStore().WriteString(kKey, "RecentFiles", "/data/b.csv").ok());
    EXPECT_TRUE(rewritten());
    EXPECT_EQ(ReadString(kKey, "RecentFiles"), "/data/b.csv");
}

TEST(SettingsStore, AnyBytesRoundTripInNamesAndValues) {
    ASSERT_TRUE(SettingsStore().CreateKey(kKey).ok());
    const std::string awkwardName = "a=b;[c]%d\\e f";
    std::string awkwardValue = "line1\r\nline2\n%41=[x]\t\xB2\xE9 end ";
    awkwardValue += '\0';
    awkwardValue += "after nul";
    ASSERT_TRUE(SettingsStore().WriteString(kKey, awkwardName, awkwardValue).ok());
    ASSERT_TRUE(SettingsStore().WriteString(kKey, "Empty", "").ok());
    EXPECT_EQ(ReadString(kKey, awkwardName), awkwardValue);
    EXPECT_EQ(ReadString(kKey, "empty"), "");
    EXPECT_EQ(ReadString(kKey, "a=b"), "<missing>");
}

TEST(SettingsStore, MultiStringKeepsItsTypeAndLongTexts) {
    ASSERT_TRUE(SettingsStore().CreateKey("Software\\Zandrel\\ProjectionChooser").ok());
    std::string longText;
    for (int i = 0; longText.size() <= 3 * 8192; ++i)
        longText += "CoordSys Earth Projection 8, 116, \"m\", 117, 0, 0.9996, 500000, 10000000 #" +
                    std::to_string(i) + ";";
    ASSERT_TRUE(SettingsStore()
                    .WriteMultiString("Software\\Zandrel\\ProjectionChooser", "History.0",
                                      {longText, "", "third"})
                    .ok());
    ASSERT_TRUE(SettingsStore()
                    .WriteMultiString("Software\\Zandrel\\ProjectionChooser", "History.1", {""})
                    .ok());

    SettingValue v;
    ASSERT_EQ(SettingsStore().ReadValue("Software\\Zandrel\\ProjectionChooser", "history.0", v),
              SettingLookup::Found);
    EXPECT_EQ(v.type, SettingType::MultiString);
    EXPECT_EQ(v.texts, (std::vector<std::string>{longText, "", "third"}));
    ASSERT_EQ(SettingsStore().ReadValue("Software\\Zandrel\\ProjectionChooser", "History.1", v),
              SettingLookup::Found);
    EXPECT_EQ(v.texts, (std::vector<std::string>{""}));
}

// A NUL byte inside one text of a list: a hand-edited file may hold it raw, and a caller may
// pass it. "%00" ends a text, so writing the NUL that way would split the text in two on the
// next read; the texts must read the same before and after an unrelated save.
TEST(SettingsStore, NulInsideAListTextSurvivesASave) {
    WriteTestFile(".settings/Zandrel/registry.ini",
                  ReadTestFile(FixturePath("fuzz/ini/ini_raw_nul.ini")));
    const std::vector<std::string> asRead{std::string("a\0b", 3)};
    SettingValue v;
    ASSERT_EQ(SettingsStore().ReadValue(kKey, "History.0", v), SettingLookup::Found);
    ASSERT_EQ(v.texts, asRead);

    ASSERT_TRUE(SettingsStore().WriteString(kKey, "Unrelated", "x").ok());
    ASSERT_EQ(SettingsStore().ReadValue(kKey, "History.0", v), SettingLookup::Found);
    EXPECT_EQ(v.texts, asRead);

    // Written back as read, and written by a caller, the texts stay the same too.
    const std::vector<std::string> texts{std::string("\0lead", 5), std::string("mid\0dle", 7),
                                         std::string("trail\0", 6), "", "plain"};
    ASSERT_TRUE(SettingsStore().WriteMultiString(kKey, "History.0", v.texts).ok());
    ASSERT_TRUE(SettingsStore().WriteMultiString(kKey, "History.1", texts).ok());
    ASSERT_TRUE(SettingsStore().WriteString(kKey, "Unrelated", "y").ok());
    ASSERT_EQ(SettingsStore().ReadValue(kKey, "History.0", v), SettingLookup::Found);
    EXPECT_EQ(v.texts, asRead);
    ASSERT_EQ(SettingsStore().ReadValue(kKey, "history.1", v), SettingLookup::Found);
    EXPECT_EQ(v.texts, texts);
}

TEST(SettingsStore, KeepsLinesItDoesNotUnderstand) {
    const std::string path = SettingsStore::DefaultFilePath();
    WriteTestFile(".settings/Zandrel/registry.ini",
                  "# written by hand\n"
                  "[Software\\Zandrel\\Colvane]\r\n"
                  "GammaCal=sz:1.5\r\n"
                  "this line is no setting\n"
                  "Odd=dword:5\n");
    EXPECT_EQ(ReadString("Software\\Zandrel\\Colvane", "GammaCal"), "1.5");
    ASSERT_TRUE(
        SettingsStore().WriteString("Software\\Zandrel\\Colvane", "AutoMapXY", "True").ok());
    const std::string file = ReadTestFile(path);
    EXPECT_NE(file.find("# written by hand\n"), std::string::npos);
    EXPECT_NE(file.find("this line is no setting\n"), std::string::npos);
    EXPECT_NE(file.find("Odd=dword:5\n"), std::string::npos);
    EXPECT_EQ(ReadString("Software\\Zandrel\\Colvane", "GammaCal"), "1.5");
    EXPECT_EQ(ReadString("Software\\Zandrel\\Colvane", "AutoMapXY"), "True");
    EXPECT_EQ(ReadString("Software\\Zandrel\\Colvane", "Odd"), "<missing>");
}

// The store's folder is a plain file, which stops root as well as anyone, so this runs
// everywhere: a write that cannot be made says so and leaves the file as it was.
TEST(SettingsStore, AWriteThatCannotBeMadeFailsAndChangesNothing) {
    const std::string blocker = WriteTestFile(".settings/Zandrel", "not a folder\n");
    EXPECT_FALSE(SettingsStore().CreateKey(kKey).ok());
    EXPECT_FALSE(SettingsStore().WriteString("Software\\Zandrel", "B", "x").ok());
    EXPECT_EQ(ReadTestFile(blocker), "not a folder\n");
}

TEST(SettingsStore, ALinkedFileStaysLinked) {
    const std::string target = WriteTestFile("dotfiles/registry.ini", "[Software\\Zandrel]\n");
    std::filesystem::create_directories(TestFolder() + ".settings/Zandrel");
    const std::string link = SettingsStore::DefaultFilePath();
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(SettingsStore().WriteString("Software\\Zandrel", "A", "1").ok());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(ReadTestFile(target).find("A=sz:1"), std::string::npos);

    // A link to a settings file not made yet is written through as well.
    std::filesystem::remove(target);
    ASSERT_TRUE(SettingsStore().CreateKey("Software\\Zandrel").ok());
    ASSERT_TRUE(SettingsStore().WriteString("Software\\Zandrel", "B", "2").ok());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(ReadTestFile(target).find("B=sz:2"), std::string::npos);
}

// Runs in a second process started by the test below: it finds the first process's
// settings through the environment, reads them and answers with a value of its own.
TEST(SettingsStoreSecondProcess, ReadsWhatTheFirstWrote) {
    const char* home = std::getenv("TARVEX_TEST_PARENT_CONFIG");
    if (!home)
        GTEST_SKIP() << "runs only as the second process of SettingsStore.SecondProcessSeesWrites";
    ::setenv("XDG_CONFIG_HOME", home, 1);
    ASSERT_EQ(ReadString(kKey, "FromParent"), "written by the first");
    ASSERT_TRUE(SettingsStore().WriteString(kKey, "FromChild", "and the second answered").ok());
}

TEST(SettingsStore, SecondProcessSeesWrites) {
    ASSERT_TRUE(SettingsStore().CreateKey(kKey).ok());
    ASSERT_TRUE(SettingsStore().WriteString(kKey, "FromParent", "written by the first").ok());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVEX_TEST_PARENT_CONFIG", QString::fromStdString(TestFolder() + ".settings"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=SettingsStoreSecondProcess.ReadsWhatTheFirstWrote"});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    EXPECT_EQ(ReadString(kKey, "FromChild"), "and the second answered");
}

}  // namespace
