#pragma once

#include <memory>

#include "mitab/mitab_c.h"

// A table handle closed when it goes out of scope.
struct MitabTableCloser {
    void operator()(MitabTable* table) const { mitab_c_close(table); }
};
using MitabTablePtr = std::unique_ptr<MitabTable, MitabTableCloser>;
