#pragma once
// A scene object: a name, a tag, a layer, active flags, a transform and its components. Parents
// own their children; the scene owns the roots. The transform is position, rotation about z, the
// half turn about the vertical axis (a yaw of 180 degrees mirrors x, which is how the hero faces
// left) and local scale.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Scene& scene() const { return *scene_; }
  // A new child object at `localPosition` (z 0), as templates build their parts.
  GameObject& createChild(std::string name, Vec2 localPosition = {});
  uint64_t id() const { return id_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool isDestroyed() const { return destroyed_; }

  // Transform. Positions are 3D for sorting by z; the physics and the drawing use x and y.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Vec3 localEulerAngles() const { return localEuler_; }  // degrees; y is the facing half turn
  void setLocalEulerAngles(Vec3 degrees);
  float localRotation() const { return localEuler_.z; }
  void setLocalRotation(float degreesZ);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  Vec3 position() const;  // world
  void setPosition(Vec3 world);
  float rotation() const;  // world rotation about z, degrees
  void setRotation(float worldDegreesZ);
  Vec2 lossyScale() const { return worldMatrix().scale(); }
  const Affine& worldMatrix() const;
  Vec2 transformPoint(Vec2 local) const { return worldMatrix().apply(local); }
  Vec2 inverseTransformPoint(Vec2 world) const { return worldMatrix().inverse().apply(world); }
  // Increases whenever this object's world pose changes (own or an ancestor's transform).
  uint64_t transformVersion() const { return transformVersion_; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  void setParent(GameObject* parent, bool worldPositionStays = true);
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  size_t childCount() const { return children_.size(); }
  // Direct child by name, or a path of names separated by '/'.
  GameObject* findChild(std::string_view path) const;
  bool isDescendantOf(const GameObject& other) const;
  GameObject& root();

  // Components.
  template <typename T, typename... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <typename T>
  T* getComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The components as they are now: callbacks may add or remove some while the list is walked.
  std::vector<Component*> componentSnapshot() const;

  // Calls the named operation on every component that defines it; false when none does.
  bool sendMessage(std::string_view operation);

  // Contact dispatch: delivers a physics contact to every component of this object.
  enum class ContactPhase { Enter, Stay, Exit };
  void sendTrigger(ContactPhase phase, Collider2D& other);
  void sendCollision(ContactPhase phase, const Collision2D& collision);
  // Whether a stay would reach any of its components (those that never override the stay
  // callback stop hearing it after the first).
  bool hearsStay(bool trigger) const;
  // The answers of hearsStay are kept until a component comes, wakes, goes or stops listening.
  void forgetStayListeners() const { stayListeners_[0] = stayListeners_[1] = -1; }

 private:
  friend class Scene;
  friend class Component;

  void attach(std::unique_ptr<Component> component);
  void markTransformDirty();
  void updateActiveInHierarchy(bool parentActive);
  // Calls fn on every awake, not destroyed component (contact delivery).
  template <typename Fn>
  void forEachAwakeComponent(Fn&& fn) {
    // The components as they are now (a callback may add or remove some); most objects have few,
    // and their list is copied on the stack.
    constexpr size_t kFew = 8;
    if (components_.size() <= kFew) {
      Component* few[kFew];
      const size_t n = components_.size();
      for (size_t i = 0; i < n; ++i) few[i] = components_[i].get();
      for (size_t i = 0; i < n; ++i)
        if (!few[i]->destroyed_ && few[i]->awoken_) fn(*few[i]);
      return;
    }
    for (auto* c : componentSnapshot())
      if (!c->destroyed_ && c->awoken_) fn(*c);
  }
  template <typename T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
  }

  Scene* scene_;
  uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool live_ = false;  // awake may run: the building of its template is over

  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
  mutable Affine world_;
  mutable bool worldDirty_ = true;
  mutable int8_t stayListeners_[2] = {-1, -1};  // hearsStay (collisions, triggers); -1: unknown
  uint64_t transformVersion_ = 1;

  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}
template <typename T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return object_->getComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::getComponentInParent() const {
  return object_->getComponentInParent<T>();
}

}  // namespace engine
