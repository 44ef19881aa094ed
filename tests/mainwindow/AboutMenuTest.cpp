/*
 * Checks the update notice of the main window: a local VersionServer, reached through the
 * TARVEX_UPDATE_URL environment variable, answers with a version, and the About menu caption and
 * the About box must report it. The variable is set before Make, so the form is built with the
 * test server's address. A second case uses a server that never completes, and showing the form or
 * the box must not wait for it. AboutTest clears the variable on teardown, so no later test
 * reaches a server that no longer exists.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <cstdlib>

#include "../update/VersionServer.h"
#include "CommandsFixture.h"
#include "foundation/Shell.h"
#include "mainwindow_about/FormAbout.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TMenu.h"

namespace {

// Upper bound in milliseconds for a check to finish; a check that never ends fails the wait
// instead of stalling the run.
constexpr int kWaitMs = 5000;

class AboutTest : public CommandsTest {
  protected:
    void TearDown() override {
        ::unsetenv("TARVEX_UPDATE_URL");
        CommandsTest::TearDown();
    }
};

TEST_F(AboutTest, TheMenuCaptionAndTheBoxTellOfANewVersion) {
    // The server's answer carries this version, and the test expects it to be reported as newer.
    const std::string higher = MinorMoved(1);
    VersionServer server(VersionServer::Mode::Answer,
                         VersionServer::Response("200 OK", "TarvexV2=" + higher));
    ::setenv("TARVEX_UPDATE_URL", server.Url().c_str(), 1);
    Make();
    form->Show();
    // The caption is read only once the form's own check has stopped running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->VersionCheck().Running(); }, kWaitMs));
    EXPECT_EQ(form->MenuAbout->Caption(), "About --> New Version Available");

    // The box asks again for itself and shows the same answer.
    TestUi().Expect(
        UiKind::Modal, "About Tarvex: " + GetVersionText("v", 4), UiAnswer::Form([&](TForm& shown) {
            // The handler runs while the box is shown modally, so it can wait for the box's
            // separate check before closing it.
            auto& box = dynamic_cast<TFormAbout&>(shown);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !box.Check().Running(); }, kWaitMs));
            EXPECT_EQ(box.LabelLink->Caption(), "New Version Available: " + higher);
            box.ButtonClose->Click();
        }));
    form->MenuAboutClick(nullptr);
    // Two connections, one from the form and one from the box: the answer is fetched each time,
    // not reused.
    EXPECT_EQ(server.Connections(), 2);  // nothing cached
}

TEST_F(AboutTest, ShowingNeverWaitsForAServerThatHangs) {
    VersionServer hanging(VersionServer::Mode::Hang, "");
    ::setenv("TARVEX_UPDATE_URL", hanging.Url().c_str(), 1);
    Make();
    const auto start = std::chrono::steady_clock::now();
    form->Show();
    TestUi().Expect(UiKind::Modal, "About Tarvex", UiAnswer::Form([](TForm& shown) {
                        auto& box = dynamic_cast<TFormAbout&>(shown);
                        EXPECT_TRUE(box.Check().Running());
                        EXPECT_FALSE(box.LabelLink->Visible());
                    }));
    form->MenuAboutClick(nullptr);
    // Showing the form and the box stayed well under two seconds while the server never answered.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(form->VersionCheck().Running());
    EXPECT_EQ(form->MenuAbout->Caption(), "About");
    // Destroying the form must not wait for the pending check either; the whole test stays under
    // three seconds.
    Destroy();  // cancels the check
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
