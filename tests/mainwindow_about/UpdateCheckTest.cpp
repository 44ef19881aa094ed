/*
 * Checks that an update check runs in the background and that destroying its owner cancels it. The
 * check is pointed at a local server that never answers and the test waits until it connects.
 * Resetting the owner must then return within two seconds, and the callback must never run.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <chrono>
#include <memory>

#include "../update/VersionServer.h"
#include "mainwindow_about/UpdateCheck.h"
#include "update/TvVersion.h"

namespace {

constexpr int kWaitMs = 5000;

class UpdateCheckTest : public testing::Test {};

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
    // Runs pending events, so an answer queued for this thread would be seen before `answered` is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
}

}  // namespace
