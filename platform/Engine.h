#pragma once
// The engine shell: time, the seeded random source, preferences, resources, scenes loaded by
// name, object templates, engine modules and the frame loop.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace engine {

// Per-engine state of the game (the installed outside services, the launch options...), made on
// first use by Engine::extension<T>() and destroyed with the engine, after its scenes: anything
// registered for one game set-up lives here instead of in a process-wide table.
class EngineExtension {
 public:
  virtual ~EngineExtension() = default;
};

struct EngineConfig {
  bool headless = true;
  uint64_t seed = 1;
  std::filesystem::path dataDir;   // empty: preferences live in memory only
  std::filesystem::path assetDir;  // empty: Resources::defaultAssetDir()
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine (one at a time).
  static Engine& get();
  static Engine* current();

  const EngineConfig& config() const { return config_; }
  bool headless() const { return config_.headless; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  Preferences& prefs() { return *prefs_; }
  Resources& resources() { return resources_; }

  // Scenes.
  using SceneBuilder = std::function<void(Scene&)>;
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  // Loads at the end of the current frame (a full reload, even of the scene already loaded).
  void loadScene(std::string_view name);
  // Loads at once; for start-up and tests. False (and a warning) for an unknown scene.
  bool loadSceneNow(std::string_view name);
  Scene& scene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // Keeps a root object alive across scene loads; links to it stay valid.
  void dontDestroyOnLoad(GameObject& root);

  // Object templates, built by C++ factories. The factory fills a fresh object.
  using TemplateBuilder = std::function<void(GameObject&)>;
  void registerTemplate(std::string name, TemplateBuilder builder);
  bool hasTemplate(std::string_view name) const;
  const TemplateBuilder* findTemplate(std::string_view name) const;
  std::vector<std::string> templateNames() const;

  // Engine extensions: T derives from EngineExtension and is default-constructible.
  template <typename T>
  T& extension() {
    auto key = std::type_index(typeid(T));
    auto it = extensions_.find(key);
    if (it == extensions_.end()) it = extensions_.emplace(key, std::make_unique<T>()).first;
    return static_cast<T&>(*it->second);
  }
  template <typename T>
  T* findExtension() const {
    auto it = extensions_.find(std::type_index(typeid(T)));
    return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Engine modules.
  template <typename T>
  T& addModule(std::unique_ptr<T> module) {
    T& ref = *module;
    modules_[std::type_index(typeid(T))] = std::move(module);
    sortModules();
    return ref;
  }
  template <typename T>
  T* module() const {
    auto it = modules_.find(std::type_index(typeid(T)));
    return it == modules_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  void forEachModule(const std::function<void(EngineModule&)>& fn);

  // One frame of `realDelta` seconds (see docs/engine.md for the order of its phases).
  void step(double realDelta);
  // Application focus: onApplicationPause to every behaviour.
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return appPaused_; }
  void quit();
  bool quitRequested() const { return quitRequested_; }

  // Names of things that happened this frame, for the runner's trace ("death", "finish"...).
  void emitEvent(std::string name) { events_.push_back(std::move(name)); }
  const std::vector<std::string>& frameEvents() const { return events_; }
  // Key/value facts for the trace, filled by the game: called once a frame by the runner.
  using TraceWriter = std::function<void(class TraceLine&)>;
  void addTraceWriter(TraceWriter writer) { traceWriters_.push_back(std::move(writer)); }
  const std::vector<TraceWriter>& traceWriters() const { return traceWriters_; }

  // Opens a link in the desktop's browser (only http and https links; others are refused).
  bool openUrl(std::string_view url);
  void setKeepScreenAwake(bool on) { keepAwake_ = on; }
  bool keepScreenAwake() const { return keepAwake_; }

 private:
  void doLoadScene(const std::string& name);
  void sortModules();

  EngineConfig config_;
  Time time_;
  Random random_;
  Resources resources_;
  std::unique_ptr<Preferences> prefs_;
  std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  std::unordered_map<std::type_index, std::unique_ptr<EngineExtension>> extensions_;
  std::unordered_map<std::type_index, std::unique_ptr<EngineModule>> modules_;
  std::vector<EngineModule*> orderedModules_;
  std::vector<std::string> events_;
  std::vector<TraceWriter> traceWriters_;
  double accumulator_ = 0;
  bool appPaused_ = false;
  bool quitRequested_ = false;
  bool keepAwake_ = false;
};

// Shorthands for behaviours.
inline Time& time() { return Engine::get().time(); }
inline Random& random() { return Engine::get().random(); }
inline Preferences& prefs() { return Engine::get().prefs(); }

}  // namespace engine
