#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <cstdlib>

#include "../update/VersionServer.h"
#include "CommandsFixture.h"
#include "foundation/Shell.h"
#include "mainwindow_about/FormAbout.h"
#include "mainwindow_about/UpdateCheck.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TMenu.h"
#include "update/TvVersion.h"

namespace {

constexpr int kWaitMs = 5000;

class UpdateCheckTest : public testing::Test {
  protected:
    void TearDown() override { SetUpdateTimeouts(3000, 5000); }
};

TEST_F(UpdateCheckTest, ChecksRunOffTheUiThreadAndCancelWithTheirOwner) {
    VersionServer hanging(VersionServer::Mode::Hang, "");
    UpdateAddress address(hanging.Url());
    bool answered = false;
    auto check = std::make_unique<UpdateCheck>();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(check->Start([&](bool, const std::string&) { answered = true; }));
    EXPECT_FALSE(check->Start([](bool, const std::string&) {}));  // one at a time
    EXPECT_TRUE(check->Running());
    EXPECT_TRUE(QTest::qWaitFor([&] { return hanging.Connections() > 0; }, kWaitMs));
    check.reset();  // cancels and waits for the worker
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
}

class AboutTest : public CommandsTest {
  protected:
    void TearDown() override {
        ::unsetenv("TARVEX_UPDATE_URL");
        CommandsTest::TearDown();
    }
};

TEST_F(AboutTest, TheMenuCaptionAndTheBoxTellOfANewVersion) {
    const std::string higher = MinorMoved(1);
    VersionServer server(VersionServer::Mode::Answer,
                         VersionServer::Response("200 OK", "TarvexV2=" + higher));
    ::setenv("TARVEX_UPDATE_URL", server.Url().c_str(), 1);
    Make();
    form->Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->VersionCheck().Running(); }, kWaitMs));
    EXPECT_EQ(form->MenuAbout->Caption(), "About --> New Version Available");

    TestUi().Expect(
        UiKind::Modal, "About Tarvex: " + GetVersionText("v", 4), UiAnswer::Form([&](TForm& shown) {
            auto& box = dynamic_cast<TFormAbout&>(shown);
            EXPECT_FALSE(box.LabelLink->Visible());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !box.Check().Running(); }, kWaitMs));
            EXPECT_TRUE(box.LabelLink->Visible());
            EXPECT_EQ(box.LabelLink->Caption(), "New Version Available: " + higher);
            EXPECT_EQ(box.LabelProduct->Caption(), "Tarvex");
            EXPECT_EQ(box.LabelDescription->Caption(), "For vewing and trimming grid files");
            EXPECT_EQ(box.LabelVersion->Caption(), GetVersionText("v", 4));
            EXPECT_EQ(box.ClientWidth(), TFormAbout::kClientWidth);
            EXPECT_EQ(box.ButtonClose->Caption(), "Continue");
            // No addresses were built in: the links open nothing.
            EXPECT_FALSE(box.LabelHome->Visible());
            box.LabelLinkClick(box.LabelLink);
            box.LabelHomeClick(box.LabelHome);
            box.ButtonClose->Click();
        }));
    form->MenuAboutClick(nullptr);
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
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(form->VersionCheck().Running());
    EXPECT_EQ(form->MenuAbout->Caption(), "About");
    Destroy();  // cancels the check
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
