#pragma once

#include <functional>
#include <string>

class TComponent;

// What the grid browser asks of the table viewer, which its library never links: src/app
// fills this in for programs that hold both windows. Unset: "Load in Colvane" does nothing.
struct MainWindowLinks {
    // Opens a table viewer owned by `owner` with `argument` as its start argument, shown
    // without waiting.
    std::function<void(TComponent* owner, const std::string& argument)> openTableViewer;
};

// The links every grid window uses; the program sets them before the first window is made.
MainWindowLinks& WindowLinks();
