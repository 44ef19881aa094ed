#pragma once

#include <string>

#include "mitab/mitab_c.h"
#include "platform/core/Status.h"

// A failed call of the MapInfo library as a failure value, with the library's own reason
// when it gave one.
inline Status MitabFailure(const std::string& what) {
    const std::string reason = mitab_c_getlasterrormsg();
    return Status::Fail(reason.empty() ? what : what + ": " + reason);
}
