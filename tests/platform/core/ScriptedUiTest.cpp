/*
 * Tests the scripted UI. Expect queues an interaction by kind and text with an answer. Calls
 * through Ui() are matched against that queue, answered and logged. A call that nothing expects
 * fails the test, and so does an expectation still waiting when VerifyAndReset runs.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "ScriptedUi.h"

TEST(ScriptedUi, AnswersExpectedInteractions) {
    TestUi().Expect(UiKind::MessageBox, "Overwrite", UiAnswer::Button(MsgResult::Yes));
    TestUi().Expect(UiKind::InputQuery, "Name", UiAnswer::Text("mag"));
    // The shown text "Overwrite file?" contains the expected "Overwrite", and this call is
    // answered Yes.
    EXPECT_EQ(Ui().MessageBox("Overwrite file?", "Save", MsgButtons::YesNo, MsgIcon::Question),
              MsgResult::Yes);
    EXPECT_EQ(Ui().InputBox("Grid", "Name:", "default"), "mag");
    EXPECT_EQ(TestUi().Log().size(), 2u);
}

TEST(ScriptedUi, UnexpectedMessageFailsTheTest) {
    // EXPECT_NONFATAL_FAILURE passes only if the wrapped call reports a gtest failure whose
    // message contains the given text.
    EXPECT_NONFATAL_FAILURE(Ui().ShowMessage("surprise"), "unexpected UI interaction: Message");
    // The refusal answers negatively so that nothing goes on as if the user agreed.
    EXPECT_NONFATAL_FAILURE(
        EXPECT_EQ(Ui().MessageBox("Delete?", "", MsgButtons::YesNo, MsgIcon::Question),
                  MsgResult::Cancel),
        "unexpected UI interaction");
}

TEST(ScriptedUi, UnmetExpectationFailsAtTestEnd) {
    TestUi().Expect(UiKind::Message, "never shown");
    EXPECT_NONFATAL_FAILURE(TestUi().VerifyAndReset(), "did not happen");
}
