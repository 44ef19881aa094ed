#pragma once

#include <memory>

#include "mitab/mitab_c.h"

// A table handle closed when it goes out of scope.
struct MitabTableCloser {
    void operator()(MitabTable* table) const { mitab_c_close(table); }
};
using MitabTablePtr = std::unique_ptr<MitabTable, MitabTableCloser>;

// A table being created: dropped, with the old table at its path left as it was, unless it
// is released to mitab_c_commit.
struct MitabTableDiscarder {
    void operator()(MitabTable* table) const { mitab_c_discard(table); }
};
using MitabNewTablePtr = std::unique_ptr<MitabTable, MitabTableDiscarder>;
