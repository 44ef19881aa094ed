// The files the program names itself beside the user's data (or in the user's cache), with
// a link planted at each name by whoever prepared the folder: the file the link names stays
// as it was, whatever the command writes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "CommandsFixture.h"
#include "RasterTabText.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TStringGridView.h"

namespace {

namespace fs = std::filesystem;

// What a shell runs when it starts: a text written into it would be run too.
const std::string kStartupFile = "export PATH=/usr/bin\n";

const Square kBlock{996, 1996, 28, "N1", 12};

bool IsLink(const std::string& path) {
    return fs::is_symlink(fs::symlink_status(path));
}

class ProgramNames : public CommandsTest {};

TEST_F(ProgramNames, ALinkAtANameTheProgramMakesNeverReachesTheFileItNames) {
    struct Case {
        const char* name;
        std::string at;  // the name the program writes, where the link is planted
        std::function<void()> write;
        // The program's file takes the link's place; else the link stays and nothing is
        // written there.
        bool replaced;
    };
    Make();
    form->UseAutoClipNames1->SetChecked(false);
    const std::string raster = WriteTestFile("data/survey.tab", RasterTab("C:\\maps\\old.jpg"));
    WriteTestFile("data/survey.png", "picture");
    const Case cases[] = {
        {"backup of a raster table repaired on loading", Data() + "survey.tab_bak",
         [&] {
             TabGrid repaired(raster, false, false, false, false, true, false);
             EXPECT_TRUE(repaired.loaded);
             EXPECT_EQ(ReadTestFile(Data() + "survey.tab_bak"), RasterTab("C:\\maps\\old.jpg"));
         },
         true},
        {"log of a clip", Data() + "GridOpperation.log",
         [&] {
             form->OverlayFileName = WriteSquaresTable(TestFolder() + "overlay.tab", {kBlock});
             ShowGrids({"a.grd"});
             TestUi().Expect(UiKind::Message, "The operation was not logged: " + Data() +
                                                  "GridOpperation.log is a link, and the log "
                                                  "is never written through one.");
             form->Clip1Click(form->Clip1);
             EXPECT_TRUE(FileExists(Data() + "a_CLIP.grd"));
         },
         false},
        {"colour table dump", UserCacheFolder() + "testing_pseudo.csv",
         [&] {
             form->DumpPseudoColourTable();
             EXPECT_EQ(ReadTestFile(UserCacheFolder() + "testing_pseudo.csv").substr(0, 3), "Red");
         },
         true},
    };
    fs::create_directories(UserCacheFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string victim = WriteTestFile("home/.bashrc", kStartupFile);
        ASSERT_EQ(::symlink(victim.c_str(), c.at.c_str()), 0) << c.at;
        c.write();
        TestUi().VerifyAndReset();
        EXPECT_EQ(ReadTestFile(victim), kStartupFile);
        EXPECT_EQ(IsLink(c.at), !c.replaced);
    }
}

}  // namespace
