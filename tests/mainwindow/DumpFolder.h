#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Points TMPDIR, where the colour-table dump goes, at `folder` while it lives.
class DumpFolder {
  public:
    explicit DumpFolder(const std::string& folder) {
        if (const char* old = std::getenv("TMPDIR"))
            m_old = old;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~DumpFolder() {
        if (m_old)
            ::setenv("TMPDIR", m_old->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    DumpFolder(const DumpFolder&) = delete;
    DumpFolder& operator=(const DumpFolder&) = delete;

  private:
    std::optional<std::string> m_old;
};
