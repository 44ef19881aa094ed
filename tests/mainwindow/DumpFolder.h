#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Points the user's cache folder (XDG_CACHE_HOME), where the colour-table dump goes, at
// `folder` while it lives.
class DumpFolder {
  public:
    explicit DumpFolder(const std::string& folder) {
        if (const char* old = std::getenv("XDG_CACHE_HOME"))
            m_old = old;
        ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    }
    ~DumpFolder() {
        if (m_old)
            ::setenv("XDG_CACHE_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
    }
    DumpFolder(const DumpFolder&) = delete;
    DumpFolder& operator=(const DumpFolder&) = delete;

  private:
    std::optional<std::string> m_old;
};
