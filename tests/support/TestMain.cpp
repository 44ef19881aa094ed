// The one main() of every test executable: a headless QApplication, the C numeric locale,
// scripted UI services, and a fresh current folder and settings folder for each test.

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <system_error>

#include "ScriptedUi.h"
#include "TestEnvironment.h"

namespace fs = std::filesystem;

namespace {

ScriptedUi* g_ui = nullptr;
fs::path g_root;        // one temporary root per test process
fs::path g_testFolder;  // the current test's folder inside it
int g_counter = 0;

class IsolationListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        g_testFolder = g_root / ("t" + std::to_string(++g_counter));
        const fs::path settings = g_testFolder / ".settings";
        fs::create_directories(settings / "cache");
        ::setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (settings / "cache").c_str(), 1);
        // The user's data folder is searched for files such as a projection list; a list
        // left there by the person running the tests must not change what a test finds.
        ::setenv("XDG_DATA_HOME", (settings / "data").c_str(), 1);
        fs::current_path(g_testFolder);
    }
    void OnTestEnd(const testing::TestInfo&) override {
        g_ui->VerifyAndReset();
        std::error_code ec;
        fs::current_path(g_root, ec);
        fs::remove_all(g_testFolder, ec);
    }
};

}  // namespace

ScriptedUi& TestUi() {
    return *g_ui;
}

std::string TestFolder() {
    return g_testFolder.string() + "/";
}

std::string WriteTestFile(const std::string& name, const std::string& contents) {
    const fs::path path = g_testFolder / name;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return path.string();
}

std::string ReadTestFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::unsetenv("TARVEX_UPDATE_URL");
    // Before any thread: update checks run libcurl on worker threads.
    curl_global_init(CURL_GLOBAL_DEFAULT);

    std::string rootTemplate = (fs::temp_directory_path() / "tarvex-test-XXXXXX").string();
    if (!::mkdtemp(rootTemplate.data()))
        return 2;
    g_root = rootTemplate;
    const fs::path runtime = g_root / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    QApplication app(argc, argv);
    // QApplication takes LC_ALL from the environment; numbers must never depend on it.
    std::setlocale(LC_NUMERIC, "C");

    auto ui = std::make_unique<ScriptedUi>();
    g_ui = ui.get();
    InstallUiServices(ui.get());

    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new IsolationListener);
    const int result = RUN_ALL_TESTS();

    InstallUiServices(nullptr);
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(g_root, ec);
    curl_global_cleanup();
    return result;
}
