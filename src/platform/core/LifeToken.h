#pragma once

#include <memory>

// Tells a non-owning observer whether its object still exists: the object holds a token,
// the observer keeps Watch() and checks that it has not expired before each use (a view
// showing a model, code that runs a handler which may delete its sender). A copied object
// gets a token of its own, so a copy never answers for the original's life.
class LifeToken {
  public:
    LifeToken() = default;
    LifeToken(const LifeToken&) {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    std::weak_ptr<const bool> Watch() const { return m_alive; }
    // Expires every watch now, for objects whose teardown runs code that must already see
    // them as gone; later watches are expired from the start.
    void End() { m_alive.reset(); }

  private:
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};
