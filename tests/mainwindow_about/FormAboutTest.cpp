/*
 * Drives the About box through the scripted Ui against a local version server. Each case opens the
 * box modally, checks its fixed labels and width, waits for its background check, then clicks both
 * links and Continue. Any published version that differs from this one, higher or lower, shows the
 * download link. A matching, missing or failed answer keeps the link hidden.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <string>

#include "../update/VersionServer.h"
#include "ScriptedUi.h"
#include "foundation/Shell.h"
#include "mainwindow_about/FormAbout.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TLabel.h"

namespace {

constexpr int kWaitMs = 5000;

// A link opens its page only when the build names one; otherwise clicking it does nothing
// (the scripted Ui fails the test on any interaction it was not told of).
void ExpectOpened(const std::string& url) {
    if (!url.empty())
        TestUi().Expect(UiKind::OpenUrl, url);
}

TEST(AboutBox, ShowsTheProductAndLinksAnyOtherPublishedVersion) {
    const std::string ok = "200 OK";
    struct Case {
        const char* what;
        std::string response;
        bool linked;
        std::string link;
    };
    const std::string higher = MinorMoved(1);
    const std::string lower = MinorMoved(-1);
    const Case cases[] = {
        {"higher", VersionServer::Response(ok, "TarvexV2=" + higher), true,
         "New Version Available: " + higher},
        {"lower, which is not this one either", VersionServer::Response(ok, "TarvexV2=" + lower),
         true, "New Version Available: " + lower},
        {"this version", VersionServer::Response(ok, "TarvexV2=" + GetVersionText("v", 4)), false,
         ""},
        {"no entry for this program", VersionServer::Response(ok, "ColvaneV2=" + higher), false,
         ""},
        {"not found", VersionServer::Response("404 Not Found", "TarvexV2=" + higher), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VersionServer server(VersionServer::Mode::Answer, c.response);
        UpdateAddress address(server.Url());
        // The title and the version label both carry all four version parts.
        const std::string version = GetVersionText("v", 4);
        TestUi().Expect(
            UiKind::Modal, "About Tarvex: " + version, UiAnswer::Form([&](TForm& shown) {
                auto& box = dynamic_cast<TFormAbout&>(shown);
                EXPECT_EQ(box.LabelProduct->Caption(), "Tarvex");
                EXPECT_EQ(box.LabelDescription->Caption(), "For vewing and trimming grid files");
                EXPECT_EQ(box.LabelVersion->Caption(), version);
                EXPECT_EQ(box.ClientWidth(), TFormAbout::kClientWidth);
                EXPECT_EQ(box.ButtonClose->Caption(), "Continue");
                // The home link is shown only when the build names a home page.
                EXPECT_EQ(box.LabelHome->Visible(), !TFormAbout::HomeUrl().empty());
                // Hidden until the answer comes.
                EXPECT_FALSE(box.LabelLink->Visible());
                // The link's visibility is read only after the check ends, because the box shows
                // it only once the answer has arrived.
                ASSERT_TRUE(QTest::qWaitFor([&] { return !box.Check().Running(); }, kWaitMs));
                EXPECT_EQ(box.LabelLink->Visible(), c.linked);
                if (c.linked)
                    EXPECT_EQ(box.LabelLink->Caption(), c.link);
                ExpectOpened(TFormAbout::DownloadsUrl());
                box.LabelLinkClick(box.LabelLink);
                ExpectOpened(TFormAbout::HomeUrl());
                box.LabelHomeClick(box.LabelHome);
                box.ButtonClose->Click();
                // Continue closes the box with mrOk.
                EXPECT_EQ(box.ModalResult(), mrOk);
            }));
        ShowAboutBox(nullptr);
        // Each opening of the box makes exactly one request.
        EXPECT_EQ(server.Connections(), 1);
    }
}

TEST(AboutBox, ClosingCancelsACheckThatHangsAndDropsItsAnswer) {
    VersionServer hanging(VersionServer::Mode::Hang, "");
    UpdateAddress address(hanging.Url());
    const auto start = std::chrono::steady_clock::now();
    TestUi().Expect(
        UiKind::Modal, "About Tarvex", UiAnswer::Form([&](TForm& shown) {
            auto& box = dynamic_cast<TFormAbout&>(shown);
            EXPECT_TRUE(box.Check().Running());
            // Waiting for the connection makes sure the request is in flight before Continue
            // closes the box.
            EXPECT_TRUE(QTest::qWaitFor([&] { return hanging.Connections() > 0; }, kWaitMs));
            EXPECT_FALSE(box.LabelLink->Visible());
            // Closing must cancel the pending check rather than wait for it, which the time bound
            // below confirms.
            box.ButtonClose->Click();
        }));
    ShowAboutBox(nullptr);
    // Well before the check's own time-outs would have ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
