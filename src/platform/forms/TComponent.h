#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/core/TObject.h"

// The root of everything that lives on a form: a component has an owner, which deletes it
// when the owner itself is deleted (owned components go in reverse order of their
// creation). Deleting a component takes it out of its owner's list. A component with no
// owner belongs to whoever made it.
//
// Components are made with `new T(owner, ...)` and handed to the owner at once; the
// links between components (owner, parent, popup menu) are plain pointers that the
// components keep right as they come and go.
//
// Events: none.
class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return m_owner; }
    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    // The owned components in order of insertion; throws std::out_of_range outside.
    TComponent* Components(int index) const;
    // Moves `component` from its current owner (if any) to this one.
    void InsertComponent(TComponent* component);
    // Releases `component` from this owner without deleting it.
    void RemoveComponent(TComponent* component);
    // The owned component of that name (case-sensitive), or null.
    TComponent* FindComponent(const std::string& name) const;

    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    // Free for the program; wide enough to hold a pointer. A view whose model holds a Tag
    // reads and writes the model's.
    virtual std::intptr_t Tag() const { return m_tag; }
    virtual void SetTag(std::intptr_t tag) { m_tag = tag; }

    // Asks for Notification(component) when `component` is deleted; used by links that
    // must not dangle. Each call is undone by one RemoveFreeNotification.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // True from the start of the destructor on.
    bool Destroying() const { return m_destroying; }
    // Expires when this component is deleted: code that runs a handler which may delete
    // its sender checks it before touching the sender again.
    std::weak_ptr<const bool> Alive() const { return m_life.Watch(); }

  protected:
    // `component`, which this one watches, is being deleted.
    virtual void Notification(TComponent* component) {}
    // Call at the start of the most derived destructor when its own cleanup must see the
    // object still whole (the base destructors call it again harmlessly).
    void BeginDestroy();

  private:
    TComponent* m_owner = nullptr;
    std::vector<TComponent*> m_components;
    std::vector<TComponent*> m_observers;  // notified when this one goes
    std::vector<TComponent*> m_observed;   // whose end this one waits to hear of
    std::string m_name;
    std::intptr_t m_tag = 0;
    bool m_destroying = false;
    LifeToken m_life;
};
