#pragma once
// One loaded scene: its objects, its delayed calls and sequences, its tweens and the per-scene
// state of engine facilities (the physics world, the camera list...) kept as extensions.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"

namespace engine {

class Engine;

// Per-scene state of an engine facility, made on first use by Scene::extension<T>(). The frame
// loop calls the hooks of every extension in ascending order().
class SceneExtension {
 public:
  virtual ~SceneExtension() = default;
  virtual int order() const { return 0; }
  virtual void afterFixedUpdate(float /*dt*/) {}  // the physics step and its contacts
  virtual void afterLateUpdate() {}               // visibility, animators
  virtual void onObjectDestroyed(GameObject& /*object*/) {}
  virtual void onComponentDestroyed(Component& /*component*/) {}
};

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }
  Scheduler& scheduler() { return scheduler_; }
  TweenManager& tweens() { return tweens_; }

  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Builds the named object template at a position (world, or the parent's local space when a
  // parent is given). nullptr and one warning when no such template exists.
  GameObject* instantiate(std::string_view templateName, Vec3 position = {},
                          GameObject* parent = nullptr);
  // Marks an object (and its children) or a component for destruction at the end of the frame,
  // or after a delay in game seconds.
  void destroy(GameObject& object, float delay = 0);
  void destroy(Component& component);

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // By name or tag, among live objects; active only unless asked otherwise.
  GameObject* find(std::string_view name, bool includeInactive = false) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <typename T>
  std::vector<T*> findAllComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& r : roots_)
      if (!r->destroyed_)
        for (auto* c : r->getComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
  }
  template <typename T>
  T* findComponent(bool includeInactive = false) const {
    for (auto& r : roots_)
      if (!r->destroyed_)
        if (auto* c = r->getComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }

  template <typename T>
  T& extension() {
    // The last one asked for is kept at hand: a crowd's ray casts ask for the physics world
    // a thousand times a frame, and hashing the type's name each time shows in the profile.
    if (lastExtensionType_ && *lastExtensionType_ == typeid(T))
      return static_cast<T&>(*lastExtension_);
    auto key = std::type_index(typeid(T));
    auto it = extensions_.find(key);
    if (it == extensions_.end()) {
      auto made = std::make_unique<T>(*this);
      T& ref = *made;
      addExtension(key, std::move(made));
      return ref;
    }
    lastExtensionType_ = &typeid(T);
    lastExtension_ = it->second.get();
    return static_cast<T&>(*it->second);
  }
  template <typename T>
  T* findExtension() const {
    auto it = extensions_.find(std::type_index(typeid(T)));
    return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // While a build scope is open, new objects wait with their awake until it closes, so that a
  // template's behaviours find each other in awake.
  class BuildScope {
   public:
    explicit BuildScope(Scene& scene);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };

  // Frame loop phases (called by Engine).
  void runStarts();
  void runFixedUpdate(float dt);
  void runUpdate();
  void runLateUpdate();
  void runEndOfFrame();
  void flushDestroyed();
  void notifyApplicationPause(bool paused);
  void notifyApplicationQuit();
  // Destroys everything now (scene unload): onDisable and onDestroy for every component.
  void clear();
  // The scene is being torn down: whatever reacts to a destruction must not act on the level.
  bool clearing() const { return clearing_; }

  size_t componentCount() const { return registry_.size(); }
  // A live object by id (a weak link that survives the object's destruction), or nullptr.
  GameObject* findById(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
  }

  // Moves a root object (with its children) into another scene, keeping it alive.
  void moveRootTo(GameObject& root, Scene& other);

 private:
  friend class GameObject;
  friend class Component;

  void addExtension(std::type_index key, std::unique_ptr<SceneExtension> ext);
  std::vector<SceneExtension*> extensionsSnapshot() const;
  void registerComponent(Component& c);
  void makeLive(GameObject& object);
  void activate(Component& c);  // awake / onEnable / queue start as its state asks
  void deactivate(Component& c);
  void queueStart(Component& c);
  void destroyNow(const std::vector<GameObject*>& batch);
  void destroyComponentNow(Component& c);
  // Ends a dying component's calls, sequences and registrations.
  void forgetComponent(Component& c, const std::vector<SceneExtension*>& exts);
  void unregisterComponent(Component& c);
  void adopt(GameObject& object);  // this scene now holds the object and its children
  std::unique_ptr<GameObject> detachRoot(GameObject& root);

  Engine& engine_;
  std::string name_;
  Scheduler scheduler_;
  TweenManager tweens_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> registry_;  // every live component, in creation order; null = gone
  std::vector<Component*> pendingStart_;
  std::vector<uint64_t> pendingDestroy_;  // object ids: an entry may already be gone
  std::vector<Component*> pendingComponentDestroy_;
  struct DelayedDestroy {
    uint64_t object;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroy_;
  std::vector<GameObject*> pendingLive_;
  int buildDepth_ = 0;
  std::unordered_map<uint64_t, GameObject*> byId_;
  size_t registryHoles_ = 0;
  std::unordered_map<std::type_index, std::unique_ptr<SceneExtension>> extensions_;
  const std::type_info* lastExtensionType_ = nullptr;
  SceneExtension* lastExtension_ = nullptr;
  std::vector<SceneExtension*> orderedExtensions_;
  bool clearing_ = false;
};

}  // namespace engine
