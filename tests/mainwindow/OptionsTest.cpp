/*
 * Tests the window's options. Texts stored under "Tarvex" in the settings store set the check
 * boxes and the trim margin edit when a window is made. The two save buttons write those options
 * back. The position is restored and saved for the main window only, an unchecked
 * SaveReloadPosition maximises the window, and closing while digitising asks first. Each check of
 * stored values writes the store before Make, since the window reads it when it is made.
 */
#include "MainWindowFixture.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/Registry.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPanel.h"

namespace {

class OptionsTest : public MainWindowTest {};

TEST_F(OptionsTest, StoredTextsGiveTheBoxesTheirStates) {
    struct Case {
        const char* stored;  // nullptr: missing
        bool oneColumn;      // kept by the framework's rule: missing counts as checked
        bool ipAutoLoad;     // a missing value counts as unchecked
    };
    // The missing case writes the same empty text as the "" case, so both rows expect the same
    // states. "yes" counts as false for both kinds of box.
    const Case cases[] = {
        {"TRUE", true, true},   {"FALSE", false, false}, {"yes", false, false},
        {nullptr, true, false}, {"", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        // The same text goes to all three keys, so CheckBoxStartupShowAllGrids is checked under
        // the same rule as AutoLoad.IP.
        for (const char* value : {"StartUp.OneColumn", "AutoLoad.IP", "StartUp.ShowAllGrids"})
            RegWriteString(value, c.stored ? c.stored : "", "Tarvex");
        Make();
        EXPECT_EQ(form->CheckBoxStartupOneColumn->Checked(), c.oneColumn);
        // CheckBoxOneColumn must follow the stored StartUp.OneColumn value, just as the startup
        // box does.
        EXPECT_EQ(form->CheckBoxOneColumn->Checked(), c.oneColumn);
        EXPECT_EQ(form->CheckBoxIPAutoLoad->Checked(), c.ipAutoLoad);
        EXPECT_EQ(form->IsAutoLoadIP(), c.ipAutoLoad);
        EXPECT_EQ(form->CheckBoxStartupShowAllGrids->Checked(), c.ipAutoLoad);
        Destroy();
    }
    // The trim margin is read as text into the edit. "True" in mixed case turns the auto-run IP
    // clip switch on.
    RegWriteString("Trim.Margin", "7", "Tarvex");
    RegWriteString("AutoRunIPCLip.IP", "True", "Tarvex");
    Make();
    EXPECT_EQ(form->EditTrimMargin->Text(), "7");
    EXPECT_TRUE(form->IsAutoRunIPClip());
}

TEST_F(OptionsTest, SaveButtonsWriteTheOptionsAndOneCloses) {
    Make();
    form->Show();
    form->CheckBoxStartupOneColumn->SetChecked(false);
    form->CheckBoxIPAutoLoad->SetChecked(true);
    form->EditTrimMargin->SetText("12");
    // Save writes "False" and "True" in that case and leaves the window shown. Save-and-close
    // writes the new margin and then closes.
    form->ButtonSaveOptions->Click();
    EXPECT_EQ(RegReadString("StartUp.OneColumn", "Tarvex"), "False");
    EXPECT_EQ(RegReadString("AutoLoad.IP", "Tarvex"), "True");
    EXPECT_EQ(RegReadString("Trim.Margin", "Tarvex"), "12");
    EXPECT_TRUE(form->Visible());
    form->EditTrimMargin->SetText("3");
    form->ButtonSaveOptionsAndClose->Click();
    EXPECT_EQ(RegReadString("Trim.Margin", "Tarvex"), "3");
    // A window of the table viewer hides when it closes.
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(form->Closing);
    // It never wrote the AutoRunIPCLip.IP switch.
    EXPECT_EQ(RegReadString("AutoRunIPCLip.IP", "Tarvex"), "");
}

TEST_F(OptionsTest, ThePositionIsRestoredAndSavedForTheMainWindowOnly) {
    // Only the main window, made with Make(true), takes the stored bounds. Making a second window
    // of the viewer's kind must not move the main one.
    RegWriteString("Tarvex_MainForm.Left", "40", "Tarvex");
    RegWriteString("Tarvex_MainForm.Top", "30", "Tarvex");
    RegWriteString("Tarvex_MainForm.Width", "700", "Tarvex");
    RegWriteString("Tarvex_MainForm.Height", "500", "Tarvex");
    Make(true);
    TTarvexForm* main = form;
    EXPECT_EQ(main->Width(), 700);
    EXPECT_EQ(main->Height(), 500);
    EXPECT_EQ(main->Left(), 40);
    auto* other = MakeForm<TTarvexForm>(nullptr, true);
    EXPECT_EQ(main->Left(), 40);
    EXPECT_EQ(main->Width(), 700);
    main->SetBounds(60, 50, 600, 400);
    // Closing the other window saves the main window's place.
    other->Show();
    other->Close();
    EXPECT_FALSE(other->Visible());
    EXPECT_EQ(RegReadString("Tarvex_MainForm.Width", "Tarvex"), "600");
    EXPECT_EQ(RegReadString("Tarvex_MainForm.Left", "Tarvex"), "60");
    delete other;
}

TEST_F(OptionsTest, UncheckedPositionMaximises) {
    RegWriteString("SaveReloadPosition", "False", "Tarvex");
    Make();
    EXPECT_EQ(form->WindowState(), wsMaximized);
}

TEST_F(OptionsTest, ClosingWhileDigitisingAsksFirst) {
    Make();
    form->OpenGridFile(Data() + "a.grd");
    form->Show();
    // An enabled End item stands for digitising in progress. Answering No keeps the window shown
    // with its grid, and the message box is logged under the caption "Confirm Close". Answering
    // Yes closes it and removes every panel from Panel1.
    form->MenuEndDigitize->SetEnabled(true);
    TestUi().Expect(UiKind::MessageBox, "Still digitizing! - Do you really want to quit?",
                    UiAnswer::Button(MsgResult::No));
    form->Close();
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(form->Closing);
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"a.grd"});
    EXPECT_EQ(TestUi().Log().back().caption, "Confirm Close");
    TestUi().Expect(UiKind::MessageBox, "Still digitizing!", UiAnswer::Button(MsgResult::Yes));
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->Panel1->ControlCount(), 0);
}

}  // namespace
