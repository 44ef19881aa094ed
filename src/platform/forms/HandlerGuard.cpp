/*
 * Runs handlers with a nesting count, and shows any exception they throw through Ui() instead of
 * letting it propagate.
 */
#include "platform/forms/HandlerGuard.h"

#include <exception>

#include "platform/core/UiServices.h"

namespace {
int g_depth = 0;
}

bool RunGuarded(const std::function<void()>& handler) {
    // The destructor undoes the count on every exit path, thrown or not.
    struct Depth {
        Depth() { ++g_depth; }
        ~Depth() { --g_depth; }
    } depth;
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        Ui().ShowException(e.what());
    } catch (...) {
        Ui().ShowException("");
    }
    return false;
}

int GuardedDepth() {
    return g_depth;
}
