#include <gtest/gtest.h>

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/Registry.h"
#include "platform/core/SettingsStore.h"

namespace {

TEST(Registry, ReadingAMissingValueGivesEmptyAndLeavesTheKeys) {
    EXPECT_EQ(RegReadString("AutoMapXY", "Colvane"), "");
    EXPECT_TRUE(SettingsStore().KeyExists("Software\\Zandrel\\Colvane"));
    // The multi-string read creates nothing.
    EXPECT_EQ(RegReadMultiString("History.0", "ProjectionChooser"), "");
    EXPECT_FALSE(SettingsStore().KeyExists("Software\\Zandrel\\ProjectionChooser"));
}

TEST(Registry, StringsRoundTripWithNamesIgnoringCase) {
    RegWriteString("Tarvex_MainForm.Width", "1024", "Tarvex");
    RegWriteString("AutoRunIPCLip.IP", "True", "Tarvex");
    RegWriteString("RootValue", "at the vendor key", "");
    EXPECT_EQ(RegReadString("tarvex_mainform.WIDTH", "TARVEX"), "1024");
    EXPECT_EQ(RegReadString("AutoRunIPCLip.IP", "Tarvex"), "True");
    EXPECT_EQ(RegReadString("RootValue", ""), "at the vendor key");
    EXPECT_EQ(RegReadString("RootValue", "Tarvex"), "");
    RegWriteString("Tarvex_MainForm.Width", "800", "Tarvex");
    EXPECT_EQ(RegReadString("Tarvex_MainForm.Width", "Tarvex"), "800");
}

TEST(Registry, MultiStringCreatesItsSectionAndShowsNoDebugBoxes) {
    // Writing into a section that does not exist yet keeps the value, and the texts that
    // once raised debugging boxes are stored like any other (a box would fail the test).
    RegWriteMultiString("History.0", ",mO", "ProjectionChooser");
    RegWriteMultiString("History.1", "lmO", "ProjectionChooser");
    EXPECT_EQ(RegReadMultiString("History.0", "ProjectionChooser"), ",mO");
    EXPECT_EQ(RegReadMultiString("history.1", "projectionchooser"), "lmO");
}

TEST(Registry, LongMultiStringReadInFull) {
    std::string clause;
    while (clause.size() <= 8192 + 4096 + 1)
        clause += "CoordSys Earth Projection 8, 33, \"m\", 117, 0, 0.9996, 500000, 10000000 ";
    RegWriteMultiString("History.2", clause, "ProjectionChooser");
    EXPECT_EQ(RegReadMultiString("History.2", "ProjectionChooser"), clause);
}

TEST(Registry, TypesOfValues) {
    // A multi-string read takes the first text of a plain text value too.
    RegWriteString("ProjectionFile", "/usr/share/mapinfo/MAPINFOW.PRJ", "ProjectionChooser");
    EXPECT_EQ(RegReadMultiString("ProjectionFile", "ProjectionChooser"),
              "/usr/share/mapinfo/MAPINFOW.PRJ");
    // A text read of a multi-string value is a type error, told to the user.
    RegWriteMultiString("History.3", "clause", "ProjectionChooser");
    TestUi().Expect(UiKind::Message, "Invalid data type for 'History.3'");
    EXPECT_EQ(RegReadString("History.3", "ProjectionChooser"), "");
    // Of a multi-string holding several texts only the first comes back.
    ASSERT_TRUE(SettingsStore()
                    .WriteMultiString("Software\\Zandrel\\ProjectionChooser", "History.4",
                                      {"first", "second"})
                    .ok());
    EXPECT_EQ(RegReadMultiString("History.4", "ProjectionChooser"), "first");
}

}  // namespace
