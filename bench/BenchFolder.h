#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh folder under /tmp for the files a benchmark generates, removed with everything in
// it when the object ends. Empty Path() when it could not be made.
class BenchFolder {
  public:
    explicit BenchFolder(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "_XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~BenchFolder() {
        if (!m_path.empty())
            std::filesystem::remove_all(m_path);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};
