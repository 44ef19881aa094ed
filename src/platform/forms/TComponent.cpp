/*
 * Keeps each component's list of owned components and its two-way free-notification links. The
 * constructor hands a new component to its owner. The destructor first runs BeginDestroy, which
 * undoes every watch link in both directions and notifies each distinct observer once; it then
 * deletes owned components newest first and leaves its own owner's list. InsertComponent and
 * RemoveComponent keep m_owner and the owner's list in step. FreeNotification adds one entry on
 * each side, so RemoveFreeNotification can drop exactly that pair.
 */
#include "platform/forms/TComponent.h"

#include <algorithm>
#include <stdexcept>

namespace {
// Removes every copy of item, for a component that leaves a list for good.
void Erase(std::vector<TComponent*>& list, TComponent* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
// Removes only the first copy, so one RemoveFreeNotification undoes one FreeNotification even when
// the same pair was registered twice.
void EraseOne(std::vector<TComponent*>& list, TComponent* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}
}  // namespace

TComponent::TComponent(TComponent* owner) {
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent() {
    BeginDestroy();
    // Owned components go last-made first, as they may refer to earlier ones.
    while (!m_components.empty()) {
        TComponent* last = m_components.back();
        m_components.pop_back();
        // Clearing m_owner before the delete keeps the child's destructor from calling
        // RemoveComponent on this list while it is being emptied.
        last->m_owner = nullptr;
        delete last;
    }
    if (m_owner)
        m_owner->RemoveComponent(this);
}

void TComponent::BeginDestroy() {
    // Derived destructors call this, and ~TComponent calls it again; the second call must do
    // nothing.
    if (m_destroying)
        return;
    m_destroying = true;
    m_life.End();
    for (TComponent* observed : m_observed)
        Erase(observed->m_observers, this);
    m_observed.clear();
    // Whoever watches this component hears of its end while it is still whole.
    std::vector<TComponent*> observers = std::move(m_observers);
    m_observers.clear();
    // Sorting and unique make an observer that registered several times hear only once. The
    // m_destroying flag set above also refuses new FreeNotification calls made from inside a
    // Notification.
    std::sort(observers.begin(), observers.end());
    observers.erase(std::unique(observers.begin(), observers.end()), observers.end());
    for (TComponent* observer : observers)
        Erase(observer->m_observed, this);
    for (TComponent* observer : observers)
        observer->Notification(this);
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw std::out_of_range("Component index out of bounds (" + std::to_string(index) + ")");
    return m_components[static_cast<std::size_t>(index)];
}

void TComponent::InsertComponent(TComponent* component) {
    // A component already owned here is left as it is, so it is never listed twice.
    if (!component || component->m_owner == this)
        return;
    if (component->m_owner)
        component->m_owner->RemoveComponent(component);
    m_components.push_back(component);
    component->m_owner = this;
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->m_owner != this)
        return;
    Erase(m_components, component);
    component->m_owner = nullptr;
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty())
        return nullptr;
    for (TComponent* c : m_components)
        if (c->m_name == name)
            return c;
    return nullptr;
}

void TComponent::FreeNotification(TComponent* component) {
    // Watching itself, or a component already being destroyed, would never bring a notification,
    // so those calls are refused.
    if (!component || component == this || component->m_destroying)
        return;
    component->m_observers.push_back(this);
    m_observed.push_back(component);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component)
        return;
    EraseOne(component->m_observers, this);
    EraseOne(m_observed, component);
}
