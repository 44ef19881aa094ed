#pragma once

#include <memory>

// The model a view shows: owned by the view, or owned elsewhere and then checked for life
// before each use (a model deleted under its view reads as none). `Model` has Alive().
template <class Model>
class ViewModelLink {
  public:
    // The model, or null when there is none or it was deleted.
    Model* Get() const { return m_alive.expired() ? nullptr : m_model; }
    // Shows `model`, owned elsewhere; a model the link owned goes.
    void Show(Model* model) {
        Link(model);
        m_owned.reset();
    }
    // Shows `model` and owns it.
    void Own(std::unique_ptr<Model> model) {
        Link(model.get());
        m_owned = std::move(model);
    }

  private:
    void Link(Model* model) {
        m_model = model;
        m_alive = model ? model->Alive() : std::weak_ptr<const bool>();
    }

    std::unique_ptr<Model> m_owned;
    Model* m_model = nullptr;
    std::weak_ptr<const bool> m_alive;
};
