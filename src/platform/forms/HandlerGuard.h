#pragma once

#include <functional>
#include <utility>

// Every event the layer dispatches runs through this guard: a std::exception that escapes
// the handler goes to Ui().ShowException(what()), any other throw to ShowException(""),
// and the window carries on as it was. Direct calls of handlers from code are not guarded.
//
// A handler may delete the object that raised it (a button deleting itself, a form freeing
// itself): the handler runs from a copy, and widgets of controls deleted while a handler
// runs are destroyed later, once Qt has finished with the event that carried it.

// Runs `handler`; false when it threw.
bool RunGuarded(const std::function<void()>& handler);

// How many guarded handlers are running right now (nested handlers count each).
int GuardedDepth();

// Runs `event` with `args` under the guard when it is set; true when it was set and
// returned normally.
template <class Event, class... Args>
bool FireEvent(const Event& event, Args&&... args) {
    if (!event)
        return false;
    const Event copy = event;  // the handler may delete the object that holds `event`
    return RunGuarded([&] { copy(std::forward<Args>(args)...); });
}
