#pragma once

#include <memory>

// Tells a non-owning observer (a view showing a model) whether its object still exists:
// the object holds a token, the observer keeps Watch() and checks that it has not expired
// before each use. A copied object gets a token of its own, so a copy never answers for
// the original's life.
class LifeToken {
  public:
    LifeToken() = default;
    LifeToken(const LifeToken&) {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    std::weak_ptr<const bool> Watch() const { return m_alive; }

  private:
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};
