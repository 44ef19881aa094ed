#pragma once

#include <sys/resource.h>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

// While it lives, a write that would make any file larger than `bytes` fails with EFBIG,
// as a write on a nearly full disk fails, without a small file system to mount. The signal
// such a write raises is ignored so that the writer sees the error and the test goes on.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = SIG_DFL;
};

// The names in `folder` that a write under a temporary name left behind.
inline std::vector<std::string> TemporaryFilesIn(const std::string& folder) {
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp") != std::string::npos)
            left.push_back(name);
    }
    return left;
}
