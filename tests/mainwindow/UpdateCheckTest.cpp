/*
 * Checks the published-version lookup against a local VersionServer: how the reply is parsed,
 * which answers count as current, what request is sent, and how failures and hangs are absorbed.
 * It also checks the background UpdateCheck and the main window and About box that use it. Each
 * test points the lookup at its server through an environment variable for the test's scope. A
 * TvVersion makes one fetch, however often it is asked.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <cstdlib>

#include "CommandsFixture.h"
#include "ScopedTestHook.h"
#include "VersionServer.h"
#include "foundation/Shell.h"
#include "mainwindow_about/FormAbout.h"
#include "mainwindow_about/TvVersion.h"
#include "mainwindow_about/UpdateCheck.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TMenu.h"

namespace {

// Longest wait, in milliseconds as QTest::qWaitFor takes it, for a background check to finish or a
// connection to arrive.
constexpr int kWaitMs = 5000;

// The address of every check in the scope; none afterwards.
class UpdateAddress {
  public:
    // Sets the address variable, overwriting any earlier value; the destructor removes it, so a
    // later check has no address unless one is set again.
    explicit UpdateAddress(const std::string& url) {
        ::setenv("TARVEX_UPDATE_URL", url.c_str(), 1);
    }
    ~UpdateAddress() { ::unsetenv("TARVEX_UPDATE_URL"); }
};

// This program's version with the minor part moved by `step`.
std::string MinorMoved(int step) {
    const std::string own = GetVersionText("", 4);  // "2.0.0.0"
    const std::size_t first = own.find('.');
    const std::size_t second = own.find('.', first + 1);
    const int minor = std::stoi(own.substr(first + 1, second - first - 1)) + step;
    int major = std::stoi(own.substr(0, first));
    // A lower version of x.0 is (x - 1).9.
    if (minor < 0)
        return "v" + std::to_string(major - 1) + ".9" + own.substr(second);
    return "v" + own.substr(0, first) + "." + std::to_string(minor) + own.substr(second);
}

class UpdateCheckTest : public testing::Test {};

TEST_F(UpdateCheckTest, AnswersAreCurrentUnlessAnotherVersionIsPublished) {
    // A differing fourth part still counts as the same version, so only the first three parts
    // decide.
    const std::string same = GetVersionText("v", 3) + ".999";
    const std::string higher = MinorMoved(1);
    const std::string lower = MinorMoved(-1);
    const std::string ok = "200 OK";
    struct Case {
        const char* what;
        std::string response;
        bool current;
        std::string latest;
    };
    // Keys match without regard to case among comma-separated entries, and other products' keys
    // are skipped. Blanks, quotes and line breaks around an entry are ignored. A lower published
    // version is reported as not current, just like a higher one.
    const Case cases[] = {
        {"same three parts", VersionServer::Response(ok, "TarvexV2=" + same), true, same},
        {"higher", VersionServer::Response(ok, "ColvaneV2=v9.9.9.9,TarvexV2=" + higher), false,
         higher},
        {"lower", VersionServer::Response(ok, "TarvexV2=" + lower), false, lower},
        {"lower-case key", VersionServer::Response(ok, "tarvexv2=" + higher), false, higher},
        {"other products only",
         VersionServer::Response(ok, "ColvaneV2=v9.0.0.0,Pendrel_v3=v9.0.0.0"), true, ""},
        {"empty value", VersionServer::Response(ok, "TarvexV2=,ColvaneV2=v1.0.0.0"), true, ""},
        {"empty body", VersionServer::Response(ok, ""), true, ""},
        {"blanks, quotes and line breaks",
         VersionServer::Response(ok, "ColvaneV2=v1.0.0.0\r\n \"TarvexV2=" + higher + "\" X=1\r\n"),
         false, higher},
        {"404", VersionServer::Response("404 Not Found", "TarvexV2=" + higher), true, ""},
        {"500", VersionServer::Response("500 Internal Server Error", "TarvexV2=" + higher), true,
         ""},
        {"redirect",
         VersionServer::Response("302 Found", "TarvexV2=" + higher, "Location: /other.txt\r\n"),
         true, ""},
        {"over 64 KiB",
         VersionServer::Response(ok, "TarvexV2=" + higher + "," + std::string(70000, 'x')), true,
         ""},
    };
    // Error statuses, an unfollowed redirect and a body over 64 KiB all count as current, with no
    // latest version.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VersionServer server(VersionServer::Mode::Answer, c.response);
        UpdateAddress address(server.Url());
        // The version is read twice below, yet the server sees one connection, so the answer is
        // fetched once and kept.
        const TvVersion version;
        EXPECT_EQ(version.IsCurrentVersion(), c.current);
        EXPECT_EQ(version.GetLatestVersion(), c.latest);
        EXPECT_EQ(server.Connections(), 1);
        const std::string request = server.FirstRequest();
        // The request must open with a GET of the version file and carry a browser-style
        // User-Agent header.
        EXPECT_EQ(request.rfind("GET /versioninfo.txt HTTP/1.1\r\n", 0), 0u) << request;
        EXPECT_NE(request.find("\r\nUser-Agent: Mozilla/5.0\r\n"), std::string::npos) << request;
    }
}

TEST_F(UpdateCheckTest, FailuresToReachTheServerCountAsCurrent) {
    // Short time-outs for this test's scope keep the hanging case quick.
    ScopedTestHook quick(SetUpdateTimeoutsForTests, UpdateTimeouts{200, 400});
    {
        // A refused connection, a closed socket and a server that never answers each count as
        // current.
        UpdateAddress address(VersionServer::RefusingUrl());
        EXPECT_TRUE(TvVersion().IsCurrentVersion());
    }
    {
        VersionServer server(VersionServer::Mode::Close, "");
        UpdateAddress address(server.Url());
        EXPECT_TRUE(TvVersion().IsCurrentVersion());
    }
    {
        VersionServer server(VersionServer::Mode::Hang, "");
        UpdateAddress address(server.Url());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(TvVersion().IsCurrentVersion());
        // The hang has to end through the shortened time-outs, well under three seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    }
    // No address: no request at all.
    const TvVersion none;
    EXPECT_TRUE(none.IsCurrentVersion());
    // Without an address no fetch is attempted, so Fetched stays false.
    EXPECT_FALSE(none.Fetched);
}

TEST_F(UpdateCheckTest, ChecksRunOffTheUiThreadAndCancelWithTheirOwner) {
    VersionServer hanging(VersionServer::Mode::Hang, "");
    UpdateAddress address(hanging.Url());
    bool answered = false;
    auto check = std::make_unique<UpdateCheck>();
    const auto start = std::chrono::steady_clock::now();
    // Start hands the check to a worker and returns at once; while that check runs, a second Start
    // is refused.
    EXPECT_TRUE(check->Start([&](bool, const std::string&) { answered = true; }));
    EXPECT_FALSE(check->Start([](bool, const std::string&) {}));  // one at a time
    EXPECT_TRUE(check->Running());
    EXPECT_TRUE(QTest::qWaitFor([&] { return hanging.Connections() > 0; }, kWaitMs));
    check.reset();  // cancels and waits for the worker
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Any answer the worker had posted would be delivered here, so the callback staying unrun
    // shows none was posted after cancellation.
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
}

class AboutTest : public CommandsTest {
  protected:
    // These tests set the variable directly so that it outlives Make and Show; removing it here
    // keeps it from leaking into later tests.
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
    // Showing the main window starts its own check, and the menu caption changes only after that
    // check reports a different version.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->VersionCheck().Running(); }, kWaitMs));
    EXPECT_EQ(form->MenuAbout->Caption(), "About --> New Version Available");

    // The About box runs a second check of its own and keeps the link hidden until that check
    // answers.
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
    // The modal box opens while the check still hangs, with its link hidden.
    TestUi().Expect(UiKind::Modal, "About Tarvex", UiAnswer::Form([](TForm& shown) {
                        auto& box = dynamic_cast<TFormAbout&>(shown);
                        EXPECT_TRUE(box.Check().Running());
                        EXPECT_FALSE(box.LabelLink->Visible());
                    }));
    form->MenuAboutClick(nullptr);
    // Showing the window and opening the box returned within two seconds, even though the server
    // never replied.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(form->VersionCheck().Running());
    // With no answer yet, the menu keeps its plain caption.
    EXPECT_EQ(form->MenuAbout->Caption(), "About");
    Destroy();  // cancels the check
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
