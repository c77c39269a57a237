#pragma once
// A non-owning link to a scene object or to one of its components that reads as null once its
// target is gone. Links kept outside a scene (GameManager) or across frames would otherwise
// dangle after a scene load or a destroy; this one is checked against the engine's live objects
// on every read, so a stale link is null instead of a crash.
//
// Assigning needs the complete type (the upcast to Component); reading does not, so headers can
// hold links to forward-declared behaviours.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/Engine.h"

namespace teko {

template <typename T>
class SceneLink {
 public:
  SceneLink() = default;
  SceneLink(std::nullptr_t) {}
  SceneLink(T* target) { assign(target); }
  SceneLink& operator=(T* target) {
    assign(target);
    return *this;
  }
  SceneLink& operator=(std::nullptr_t) {
    reset();
    return *this;
  }

  T* get() const {
    if (!target_) return nullptr;
    engine::Engine* e = engine::Engine::current();
    if (!e) return nullptr;
    engine::GameObject* o = e->scene().findById(objectId_);
    if (!o) o = e->persistentScene().findById(objectId_);
    if (!o || o->isDestroyed()) return nullptr;
    if (component_) {
      bool attached = false;
      for (auto& c : o->components())
        if (c.get() == component_) attached = !c->isDestroyed();
      if (!attached) return nullptr;
    }
    return target_;
  }
  operator T*() const { return get(); }
  // The live target as the component it is (null for object links and stale ones): a view of it
  // through an interface of its class without the class's own header.
  engine::Component* component() const {
    return get() ? const_cast<engine::Component*>(component_) : nullptr;
  }
  T* operator->() const { return get(); }
  void reset() {
    target_ = nullptr;
    component_ = nullptr;
    objectId_ = 0;
  }

 private:
  void assign(T* target) {
    reset();
    if (!target) return;
    target_ = target;
    if constexpr (std::is_base_of_v<engine::GameObject, T>) {
      objectId_ = target->id();
    } else {
      const engine::Component* c = target;
      component_ = c;
      objectId_ = c->gameObject().id();
    }
  }

  T* target_ = nullptr;
  const engine::Component* component_ = nullptr;  // compared, never read through
  uint64_t objectId_ = 0;
};

using ObjectLink = SceneLink<engine::GameObject>;

}  // namespace teko
