/*
 * Checks how TvVersion judges whether a newer program version is published, using a local
 * VersionServer that replays a fixed HTTP answer or misbehaves on purpose. An UpdateAddress object
 * points the update check at that server for as long as it lives, so it must be declared before
 * the TvVersion that uses it. IsCurrentVersion and GetLatestVersion are read from one fetch: each
 * case expects exactly one connection. A non-200 status, a redirect, a body over 64 KiB, a
 * refused, closed or hanging connection, or a missing entry all count as current with an empty
 * latest version.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "ScopedTestHook.h"
#include "VersionServer.h"
#include "foundation/Shell.h"
#include "update/TvVersion.h"

namespace {

class UpdateCheckTest : public testing::Test {};

TEST_F(UpdateCheckTest, AnswersAreCurrentUnlessAnotherVersionIsPublished) {
    // Keeps the first three parts of the running version and sets the fourth to 999; the case
    // expecting "current" with this value shows that the fourth part is ignored.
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
    // A published version counts as not current whether it is higher or lower, and the key is
    // matched without regard to case; blanks, quotes and CR LF around entries are skipped.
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
    // Each case gets its own server, so the connection count and first request belong to that case
    // alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VersionServer server(VersionServer::Mode::Answer, c.response);
        UpdateAddress address(server.Url());
        const TvVersion version;
        EXPECT_EQ(version.IsCurrentVersion(), c.current);
        EXPECT_EQ(version.GetLatestVersion(), c.latest);
        // Two queries are made above but only one connection is expected, so both answers come
        // from a single fetch.
        EXPECT_EQ(server.Connections(), 1);
        const std::string request = server.FirstRequest();
        // rfind at position 0 checks that the request starts with this request line.
        EXPECT_EQ(request.rfind("GET /versioninfo.txt HTTP/1.1\r\n", 0), 0u) << request;
        EXPECT_NE(request.find("\r\nUser-Agent: Mozilla/5.0\r\n"), std::string::npos) << request;
    }
}

TEST_F(UpdateCheckTest, FailuresToReachTheServerCountAsCurrent) {
    // Sets short timeouts for this scope only, so the hanging server must give up well within the
    // 3 second limit checked below.
    ScopedTestHook quick(SetUpdateTimeoutsForTests, UpdateTimeouts{200, 400});
    {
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
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    }
    // No address: no request at all.
    const TvVersion none;
    EXPECT_TRUE(none.IsCurrentVersion());
    // Fetched stays false when there is no update address, so no request is made.
    EXPECT_FALSE(none.Fetched);
}

}  // namespace
