#pragma once

#include <cstdlib>
#include <string>

#include "foundation/Shell.h"

// The address of every update check in the scope; none afterwards.
class UpdateAddress {
  public:
    explicit UpdateAddress(const std::string& url) {
        ::setenv("TARVEX_UPDATE_URL", url.c_str(), 1);
    }
    ~UpdateAddress() { ::unsetenv("TARVEX_UPDATE_URL"); }
    UpdateAddress(const UpdateAddress&) = delete;
    UpdateAddress& operator=(const UpdateAddress&) = delete;
};

// This program's version with the minor part moved by `step`, as a server publishes it
// ("v2.1.0.0").
inline std::string MinorMoved(int step) {
    const std::string own = GetVersionText("", 4);  // "2.0.0.0"
    const std::size_t first = own.find('.');
    const std::size_t second = own.find('.', first + 1);
    const int minor = std::stoi(own.substr(first + 1, second - first - 1)) + step;
    const int major = std::stoi(own.substr(0, first));
    // A lower version of x.0 is (x - 1).9.
    if (minor < 0)
        return "v" + std::to_string(major - 1) + ".9" + own.substr(second);
    return "v" + own.substr(0, first) + "." + std::to_string(minor) + own.substr(second);
}
