#pragma once
// A behaviour attached to a scene object. The engine calls the virtual callbacks below; their
// order is documented in docs/engine.md:
//
// clang-format off
//   awake                            once, when the object is first active in the hierarchy
//                                    (after its template is built)
//   onEnable                         each time the component becomes active and enabled
//   start                            once, before the component's first frame or physics step
//   fixedUpdate                      every physics step (0.02 s of game time), before the
//                                    physics world steps
//   trigger/collision enter, stay, exit
//                                    after each physics step, for contacts of that step
//   update                           every frame
//   lateUpdate                       every frame, after all updates, delayed calls, sequences
//                                    and tweens
//   onBecameVisible / onBecameInvisible
//                                    against the camera's view, after lateUpdate
//   onDisable                        when it stops being active and enabled
//   onDestroy                        at the end of the frame in which it (or its object) was
//                                    destroyed
//   onApplicationPause / onApplicationQuit
// clang-format on
//
// Creating, destroying, enabling or disabling anything inside any callback is safe: objects are
// destroyed at the end of the frame, and objects created during a phase join from the next one.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Coroutine.h"

namespace engine {

class GameObject;
class Scene;
class Engine;
class Collider2D;
struct Collision2D;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Scene& scene() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyed_; }
  bool hasStarted() const { return started_; }

  template <typename T>
  T* getComponent() const;
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* getComponentInParent() const;

  // Named operations: the targets of delayed calls, tween completions and messages by name.
  void defineOperation(std::string name, std::function<void()> fn);
  bool hasOperation(std::string_view name) const;
  // Calls the named operation; false (and one warning) when it is not defined.
  bool callOperation(std::string_view name);

  // Delayed and repeated calls of a named operation, in game seconds.
  void invoke(std::string_view operation, float seconds);
  void invokeRepeating(std::string_view operation, float delay, float interval);
  void cancelInvoke(std::string_view operation);
  void cancelInvoke();
  bool isInvoking(std::string_view operation) const;

  // Timed sequences (see Coroutine.h). The id can stop it; 0 when it finished at once.
  CoroutineId startCoroutine(Coroutine coroutine);
  void stopCoroutine(CoroutineId id);
  void stopAllCoroutines();

  // Callbacks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onBecameVisible() {}
  virtual void onBecameInvisible() {}
  virtual void onTriggerEnter(Collider2D& /*other*/) {}
  // A component that does not override a stay callback is not sent that stay again (the
  // physics skips pairs nobody listens to: most of a crowded level's pairs, every step).
  virtual void onTriggerStay(Collider2D& other);
  virtual void onTriggerExit(Collider2D& /*other*/) {}
  virtual void onCollisionEnter(const Collision2D& /*collision*/) {}
  virtual void onCollisionStay(const Collision2D& collision);
  virtual void onCollisionExit(const Collision2D& /*collision*/) {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool hearsTriggerStay_ = true;
  bool hearsCollisionStay_ = true;
  bool started_ = false;
  bool enableCalled_ = false;  // onEnable delivered and onDisable not yet
  bool destroyed_ = false;
  bool startQueued_ = false;
  size_t registryIndex_ = 0;
  std::unordered_map<std::string, std::function<void()>> operations_;
};

}  // namespace engine
