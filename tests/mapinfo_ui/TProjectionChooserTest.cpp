/*
 * Tests the projection chooser dialog against a fixture projection list, a two-name history and a
 * registry section that the dialog and `ChooseProjection` both read and write. Each test builds
 * the dialog in one of two ways: directly through `MakeForm`, or inside `ChooseProjection`, whose
 * modal run is answered by a scripted UI callback that clicks controls. The fixture's `SetUp`
 * redirects the data folder and the program folder into the test folder, so only the fixture list
 * is ever found. Results are checked through control state, the returned clause and the registry
 * values left behind, including the history slots.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

#include "ScopedTestHook.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/Registry.h"
#include "mapinfo_ui/ProjectionListQuestions.h"
#include "mapinfo_ui/TProjectionChooser.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TListBox.h"

namespace {

constexpr const char* kSection = ProjectionList::kSection;
// The projection list's fixture with its edge rows, shared with the list's own tests.
const std::string kEdgeRows =
    std::string(TARVEX_SOURCE_DIR) + "/tests/mapinfo/data/projection_list_edge_rows.prj";
// The fixture's clause for "Test Zone 54", at category 2, member 1; the details label shows it
// with two leading blanks, while `ChooseProjection` hands it back trimmed.
const std::string kZone54 = "CoordSys Earth Projection 8,116, \"m\",141,0,0.9996,500000,10000000";

// `sendEvent` delivers synchronously, so the dialog's key handling has run before this returns and
// no event loop is needed.
void SendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
}

// What the user does in the dialog: choose a category and a member from the lists.
void ChooseFromLists(TProjectionChooser& chooser, int category, int member) {
    // The category handler runs before the member index is set, so the member index applies to the
    // newly chosen category's list.
    chooser.ComboBoxCat->SetItemIndex(category);
    chooser.ComboBoxCatChange(chooser.ComboBoxCat);
    chooser.ComboBoxCatMembers->SetItemIndex(member);
    chooser.ComboBoxCatMembersChange(chooser.ComboBoxCatMembers);
}

// Reads every one of the `kHistorySize` slots, so slots never written come back as empty strings
// in the expected vectors.
std::vector<std::string> StoredHistory() {
    std::vector<std::string> entries;
    for (int i = 0; i < ProjectionList::kHistorySize; ++i)
        entries.push_back(RegReadMultiString("History." + std::to_string(i), kSection));
    return entries;
}

// The fixture list as the user's chosen list, a history of two names, and no other list
// anywhere the search looks.
class ProjectionChooserTest : public ::testing::Test {
  protected:
    // The empty program folder and the redirected data home leave the registry's file value as the
    // only list the chooser can find.
    void SetUp() override {
        ::setenv("XDG_DATA_HOME", m_dataHome.c_str(), 1);
        std::filesystem::create_directories(TestFolder() + "program");
        RegWriteString(ProjectionList::kFileValue, kEdgeRows, kSection);
        RegWriteMultiString("History.0", "Lat Long", kSection);
        RegWriteMultiString("History.1", "Test Zone 53", kSection);
    }
    // `setenv` is process-wide, so leaving the variable set would redirect the data folder for
    // later tests too.
    void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }

    const std::string m_dataHome = TestFolder() + "xdg-data/";
    // Points the program files folder into the test folder for as long as the fixture lives.
    ScopedTestHook<const std::string&> m_programFiles{SetProgramFilesFolderForTests,
                                                      TestFolder() + "program/"};
};

// The fixture's first category keeps its surrounding blanks (" Spaced "), and `GetCoordSys` keeps
// the stored leading blanks.
TEST_F(ProjectionChooserTest, OpensOnTheFirstHistoryEntryAndSearches) {
    std::unique_ptr<TProjectionChooser> chooser(MakeForm<TProjectionChooser>(nullptr));
    EXPECT_EQ(chooser->Caption(), "Choose Projection/Datum");
    EXPECT_EQ(chooser->ListBoxHistory->Count(), 2);
    EXPECT_EQ(chooser->ListBoxHistory->ItemIndex(), 0);
    EXPECT_EQ(chooser->ComboBoxCat->Text(), " Spaced ");
    EXPECT_EQ(chooser->ComboBoxCatMembers->Text(), "Lat Long");
    EXPECT_EQ(chooser->GetCoordSys(), "  CoordSys Earth Projection 1,116");
    EXPECT_EQ(chooser->LabelProjDetails->Caption(), chooser->GetCoordSys());
    EXPECT_EQ(chooser->LabelProjectionFile->Caption(), kEdgeRows);

    // The search matches "zone 54" against "Test Zone 54" regardless of case; the unmatched search
    // that follows leaves the previous choice selected.
    chooser->EditSearch->SetText("zone 54");
    chooser->ButtonSearch->Click();
    EXPECT_EQ(chooser->ComboBoxCat->ItemIndex(), 2);
    EXPECT_EQ(chooser->ComboBoxCatMembers->ItemIndex(), 1);
    EXPECT_EQ(chooser->LabelProjDetails->Caption(), "  " + kZone54);
    chooser->EditSearch->SetText("no such projection");
    chooser->ButtonSearch->Click();
    EXPECT_EQ(chooser->ProjectionName, "Test Zone 54");
    EXPECT_EQ(chooser->ComboBoxCatMembers->ItemIndex(), 1);
}

// Shift+Delete is caught while focus-free keys go to the search edit; plain Delete stays the
// edit's own key and leaves the history alone.
TEST_F(ProjectionChooserTest, ShiftDeleteRemovesTheSelectedEntryFromAnyControl) {
    std::unique_ptr<TProjectionChooser> chooser(MakeForm<TProjectionChooser>(nullptr));
    QWidget* edit = chooser->EditSearch->Widget();
    chooser->ListBoxHistory->SetItemIndex(1);
    SendKey(edit, Qt::Key_Delete, Qt::NoModifier);  // the edit's own key
    EXPECT_EQ(chooser->ListBoxHistory->Count(), 2);
    SendKey(edit, Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(chooser->ListBoxHistory->Count(), 1);
    EXPECT_EQ(chooser->ListBoxHistory->Items()->Strings(0), "Lat Long");
    // After a removal nothing is selected, which is why the next Shift+Delete removes nothing.
    EXPECT_EQ(chooser->ListBoxHistory->ItemIndex(), -1);
    SendKey(edit, Qt::Key_Delete, Qt::ShiftModifier);  // nothing selected: nothing removed
    EXPECT_EQ(chooser->ListBoxHistory->Count(), 1);
}

TEST_F(ProjectionChooserTest, AdvancedButtonShowsAndHidesTheLowerArea) {
    std::unique_ptr<TProjectionChooser> chooser(MakeForm<TProjectionChooser>(nullptr));
    // Measured while collapsed, so the expanded height can be checked to contain the whole search
    // edit.
    const int searchBottom = chooser->EditSearch->Top() + chooser->EditSearch->Height();
    EXPECT_EQ(chooser->ClientHeight(), TProjectionChooser::kCollapsedHeight);
    EXPECT_GT(chooser->LabelProjDetails->Top(), chooser->ClientHeight());
    chooser->ButtonAdvanced->Click();
    EXPECT_EQ(chooser->ClientHeight(), TProjectionChooser::kExpandedHeight);
    EXPECT_LE(searchBottom, chooser->ClientHeight());
    EXPECT_EQ(chooser->ButtonAdvanced->Caption(), "<<");
    // The button's tag holds the expanded state, 1 expanded and 0 collapsed, and toggles with each
    // click.
    EXPECT_EQ(chooser->ButtonAdvanced->Tag(), 1);
    chooser->ButtonAdvanced->Click();
    EXPECT_EQ(chooser->ClientHeight(), TProjectionChooser::kCollapsedHeight);
    EXPECT_EQ(chooser->ButtonAdvanced->Caption(), ">>");
    EXPECT_EQ(chooser->ButtonAdvanced->Tag(), 0);
}

// OK writes both indexes as decimal strings and puts the chosen name at the front of the history,
// shifting the two stored names down; the two remaining slots stay empty.
TEST_F(ProjectionChooserTest, OkStoresBothIndexesAndGivesTheTrimmedClause) {
    TestUi().Expect(UiKind::Modal, "Choose Projection/Datum", UiAnswer::Form([](TForm& form) {
                        auto& chooser = dynamic_cast<TProjectionChooser&>(form);
                        ChooseFromLists(chooser, 2, 1);
                        chooser.ButtonOK->Click();
                    }));
    std::string clause = "unchanged";
    EXPECT_TRUE(ChooseProjection(nullptr, clause));
    TestUi().VerifyAndReset();
    EXPECT_EQ(clause, kZone54);
    EXPECT_EQ(RegReadString(ProjectionList::kCategoryValue, kSection), "2");
    EXPECT_EQ(RegReadString(ProjectionList::kMemberValue, kSection), "1");
    EXPECT_EQ(StoredHistory(),
              (std::vector<std::string>{"Test Zone 54", "Lat Long", "Test Zone 53", "", ""}));
}

// The preset indexes 0 and 2 prove that a history double-click closes with OK without rewriting
// them; the chosen entry "Test Zone 53" moves to the front.
TEST_F(ProjectionChooserTest, HistoryDoubleClickClosesWithOkLeavingTheIndexes) {
    RegWriteString(ProjectionList::kCategoryValue, "0", kSection);
    RegWriteString(ProjectionList::kMemberValue, "2", kSection);
    TestUi().Expect(UiKind::Modal, "Choose Projection/Datum", UiAnswer::Form([](TForm& form) {
                        auto& chooser = dynamic_cast<TProjectionChooser&>(form);
                        chooser.ListBoxHistory->SetItemIndex(1);
                        chooser.ListBoxHistoryClick(chooser.ListBoxHistory);
                        chooser.ListBoxHistoryDblClick(chooser.ListBoxHistory);
                    }));
    std::string clause;
    EXPECT_TRUE(ChooseProjection(nullptr, clause));
    TestUi().VerifyAndReset();
    EXPECT_EQ(clause, "CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000");
    EXPECT_EQ(RegReadString(ProjectionList::kCategoryValue, kSection), "0");
    EXPECT_EQ(RegReadString(ProjectionList::kMemberValue, kSection), "2");
    EXPECT_EQ(StoredHistory()[0], "Test Zone 53");
}

// Cancel returns false and leaves the clause alone, yet the last name chosen (category 0, member
// 2: "Twelve Cells") is added after the existing entries; no index is written, so the category
// value reads empty.
TEST_F(ProjectionChooserTest, CancelKeepsTheClauseAndAppendsTheLastName) {
    TestUi().Expect(UiKind::Modal, "Choose Projection/Datum", UiAnswer::Form([](TForm& form) {
                        auto& chooser = dynamic_cast<TProjectionChooser&>(form);
                        ChooseFromLists(chooser, 0, 2);
                        chooser.ButtonCancel->Click();
                    }));
    std::string clause = "unchanged";
    EXPECT_FALSE(ChooseProjection(nullptr, clause));
    TestUi().VerifyAndReset();
    EXPECT_EQ(clause, "unchanged");
    EXPECT_EQ(StoredHistory(),
              (std::vector<std::string>{"Lat Long", "Test Zone 53", "Twelve Cells", "", ""}));
    EXPECT_EQ(RegReadString(ProjectionList::kCategoryValue, kSection), "");
}

// The options the open dialog was shown with, besides the scripted answer.
struct DialogRecorder : ScriptedUi {
    // Each options record the open dialog was called with, in call order.
    std::vector<FileDialogOptions> seen;
    bool OpenFileDialog(const FileDialogOptions& options,
                        std::vector<std::string>& files) override {
        seen.push_back(options);
        return ScriptedUi::OpenFileDialog(options, files);
    }
};

// The folder is created only in the second case, so the first case must come first to see no data
// folder.
TEST_F(ProjectionChooserTest, TheOpenDialogStartsInTheDataFolderElseHome) {
    const std::string picked = TestFolder() + "picked/MAPINFOW.PRJ";
    struct Case {
        const char* name;
        bool dataFolderExists;
        UiAnswer answer;
        std::string folder, result;
    };
    const Case cases[] = {
        {"no data folder yet, cancelled", false, UiAnswer::Refuse(),
         WithTrailingSeparator(HomeFolder()), ""},
        {"data folder, chosen", true, UiAnswer::Files({picked}), m_dataHome + "Zandrel/", picked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dataFolderExists)
            std::filesystem::create_directories(m_dataHome + "Zandrel");
        DialogRecorder ui;
        ui.Expect(UiKind::OpenFile, "Select MapInfo Projection File", c.answer);
        // The recorder is installed only for this call and `TestUi` is restored at once, so later
        // tests use the shared scripted UI.
        InstallUiServices(&ui);
        const std::string result = AskProjectionFile();
        InstallUiServices(&TestUi());
        ui.VerifyAndReset();
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(ui.seen.size(), 1u);
        const FileDialogOptions& seen = ui.seen.front();
        EXPECT_EQ(seen.title, "Select MapInfo Projection File");
        EXPECT_EQ(seen.filter, "MAPINFOW.PRJ|MAPINFOW.PRJ");
        EXPECT_EQ(seen.defaultExt, "PRJ");
        EXPECT_EQ(seen.fileName, "MAPINFOW.PRJ");
        EXPECT_EQ(seen.folder, c.folder);
    }
}

// The picked file becomes the registry's file value and the label; its dashed, quoted header
// "---Only---" is shown as category "Only".
TEST_F(ProjectionChooserTest, SelectFileButtonLoadsThePickedListAndCancelAsksAgain) {
    std::unique_ptr<TProjectionChooser> chooser(MakeForm<TProjectionChooser>(nullptr));
    const std::string other = WriteTestFile(
        "other/MAPINFOW.PRJ", "\"---Only---\"\r\n\"One\", 8, 104, 7, 3, 0, 0.9996, 500000, 0\r\n");
    TestUi().Expect(UiKind::OpenFile, "Select MapInfo Projection File", UiAnswer::Files({other}));
    chooser->ButtonSelectProjFile->Click();
    TestUi().VerifyAndReset();
    EXPECT_EQ(RegReadString(ProjectionList::kFileValue, kSection), other);
    EXPECT_EQ(chooser->LabelProjectionFile->Caption(), other);
    EXPECT_EQ(chooser->ComboBoxCat->Text(), "Only");
    EXPECT_EQ(chooser->ComboBoxCatMembers->Text(), "One");

    // Cancelling clears the remembered list, so the search that follows finds none and asks
    // once more; cancelled again, the dialog is left without lists.
    TestUi().Expect(UiKind::OpenFile, "Select MapInfo Projection File", UiAnswer::Refuse());
    TestUi().Expect(UiKind::OpenFile, "Select MapInfo Projection File", UiAnswer::Refuse());
    chooser->ButtonSelectProjFile->Click();
    TestUi().VerifyAndReset();
    EXPECT_EQ(RegReadString(ProjectionList::kFileValue, kSection), "");
    EXPECT_EQ(chooser->LabelProjectionFile->Caption(), "");
    EXPECT_EQ(chooser->ComboBoxCat->Items()->Count(), 0);
    // With no list loaded, the details label falls back to `kDefaultCoordSys`.
    EXPECT_EQ(chooser->LabelProjDetails->Caption(), ProjectionList::kDefaultCoordSys);
}

}  // namespace
