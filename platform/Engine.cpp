/*
 * Runs the game frame by frame over two scenes, a persistent one and an active one that scene
 * loads replace. step() sets the frame's times, runs the phases of modules and scenes in a fixed
 * order and, last of all, carries out a load that loadScene() left pending. Modules are walked
 * through a sorted list of raw pointers into the map that owns them. Engine::get() answers through
 * one process-wide pointer, which the constructor, step() and the destructor set.
 */
#include "platform/Engine.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), resources_(config_.assetDir) {
  // Set before the scenes are built, so get() already answers while they are constructed.
  g_current = this;
  prefs_ = std::make_unique<Preferences>(
      config_.dataDir.empty() ? std::filesystem::path{} : config_.dataDir / Preferences::kFileName);
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
  active_ = std::make_unique<Scene>(*this, "Empty");
}

Engine::~Engine() {
  g_current = this;
  // Behaviours go first: their onDestroy may still use modules (audio, renderer).
  if (active_) active_->clear();
  if (persistent_) persistent_->clear();
  // Both scenes are cleared before either is freed, so an onDestroy in one can still reach the
  // other through the engine.
  active_.reset();
  persistent_.reset();
  // After the scenes, so that preferences changed in an onDestroy are still written.
  prefs_->writeIfDirty();
  extensions_.clear();
  orderedModules_.clear();
  modules_.clear();
  g_current = nullptr;
}

Engine& Engine::get() { return *g_current; }
Engine* Engine::current() { return g_current; }

void Engine::registerScene(std::string name, SceneBuilder builder) {
  sceneBuilders_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const {
  return sceneBuilders_.find(name) != sceneBuilders_.end();
}

void Engine::loadScene(std::string_view name) {
  // A later request in the same frame overwrites an earlier one. An unknown name is noticed only
  // at the end of the frame: it gives a warning and the active scene stays.
  pendingScene_ = std::string(name);
  hasPendingScene_ = true;
}

bool Engine::loadSceneNow(std::string_view name) {
  if (!hasScene(name)) {
    log::warn("no scene '", name, "'");
    return false;
  }
  doLoadScene(std::string(name));
  return true;
}

void Engine::doLoadScene(const std::string& name) {
  auto it = sceneBuilders_.find(name);
  if (it == sceneBuilders_.end()) {
    log::warn("no scene '", name, "'");
    return;
  }
  for (auto* m : orderedModules_) m->sceneUnloading(*active_);
  // Cleared while active_ still points to it, so an onDestroy that asks the engine for scene()
  // gets a scene and not null.
  active_->clear();
  active_.reset();
  active_ = std::make_unique<Scene>(*this, name);
  log::info("scene ", name, " loaded");
  {
    Scene::BuildScope scope(*active_);
    it->second(*active_);
  }
  for (auto* m : orderedModules_) m->sceneLoaded(*active_);
}

void Engine::dontDestroyOnLoad(GameObject& root) {
  GameObject& r = root.root();
  Scene& from = r.scene();
  if (&from == persistent_.get()) return;
  std::vector<GameObject*> stack{&r};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Scheduler entries and tweens move along with the tree; left behind, they would be lost when
    // the old scene is unloaded.
    for (auto& c : o->components()) from.scheduler().transfer(*c, persistent_->scheduler());
    from.tweens().transfer(*o, persistent_->tweens());
    for (auto& ch : o->children()) stack.push_back(ch.get());
  }
  from.moveRootTo(r, *persistent_);
}

void Engine::registerTemplate(std::string name, TemplateBuilder builder) {
  templates_[std::move(name)] = std::move(builder);
}
bool Engine::hasTemplate(std::string_view name) const {
  return templates_.find(name) != templates_.end();
}
std::vector<std::string> Engine::templateNames() const {
  std::vector<std::string> names;
  for (auto& [name, builder] : templates_) names.push_back(name);
  return names;
}
const Engine::TemplateBuilder* Engine::findTemplate(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

void Engine::sortModules() {
  // Rebuilt from nothing, since adding a module of a type already present frees the old one, whose
  // pointer is still in this list.
  orderedModules_.clear();
  for (auto& [k, m] : modules_) orderedModules_.push_back(m.get());
  std::stable_sort(orderedModules_.begin(), orderedModules_.end(), [](auto* a, auto* b) {
    return a->order() != b->order() ? a->order() < b->order() : a < b;
  });
}

void Engine::forEachModule(const std::function<void(EngineModule&)>& fn) {
  for (auto* m : orderedModules_) fn(*m);
}

void Engine::step(double realDelta) {
  g_current = this;
  events_.clear();
  Scene* scenes[2] = {persistent_.get(), active_.get()};

  realDelta = std::max(0.0, realDelta);
  time_.unscaledDeltaTime = static_cast<float>(realDelta);
  // The cap comes before the scale: with a cap of 0.1 and a scale of 2, a stall of 0.5 s gives dt
  // 0.2, while unscaledTime still gains 0.5.
  float dt = std::min(static_cast<float>(realDelta), time_.maximumDeltaTime) *
             std::max(0.f, time_.timeScale);
  time_.deltaTime = dt;
  time_.time += dt;
  time_.unscaledTime += realDelta;

  for (auto* m : orderedModules_) m->beginFrame();
  for (auto* s : scenes) s->runStarts();

  // Physics on a fixed step: game time is simulated in 0.02 s slices, at most a few a frame.
  accumulator_ += dt;
  int steps = 0;
  const double fixed = time_.fixedDeltaTime;
  // The tiny tolerance keeps rounding from putting off a step that is due. With a fixed step of
  // 0.02, a dt of 0.05 on an empty accumulator runs two steps and leaves 0.01, so fixedStepAlpha
  // becomes 0.5.
  while (accumulator_ + 1e-9 >= fixed && steps < time_.maxStepsPerFrame) {
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    for (auto* s : scenes) {
      s->runStarts();
      s->runFixedUpdate(time_.fixedDeltaTime);
    }
    time_.fixedTime += fixed;
    ++time_.fixedStepCount;
    accumulator_ -= fixed;
    ++steps;
    time_.inFixedStep = false;
    time_.deltaTime = dt;
  }
  if (steps == time_.maxStepsPerFrame && accumulator_ >= fixed) accumulator_ = 0;  // drop a backlog
  time_.fixedStepAlpha = static_cast<float>(std::clamp(accumulator_ / fixed, 0.0, 1.0));

  for (auto* s : scenes) {
    s->runStarts();
    s->runUpdate();
  }
  for (auto* s : scenes) s->runLateUpdate();
  for (auto* m : orderedModules_) m->render(*active_, *persistent_);
  for (auto* s : scenes) s->runEndOfFrame();
  for (auto* s : scenes) s->flushDestroyed();
  prefs_->update();
  for (auto* m : orderedModules_) m->endFrame();
  ++time_.frameCount;
  if (hasPendingScene_) {
    // Cleared before the load, so a loadScene() called by the scene's builder stays pending for
    // the next frame.
    hasPendingScene_ = false;
    doLoadScene(pendingScene_);
  }
}

void Engine::setApplicationPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  persistent_->notifyApplicationPause(paused);
  active_->notifyApplicationPause(paused);
}

void Engine::quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  persistent_->notifyApplicationQuit();
  active_->notifyApplicationQuit();
}

bool Engine::openUrl(std::string_view url) {
  if (!(url.starts_with("https://") || url.starts_with("http://"))) {
    log::warn("refusing to open '", url, "': only http and https links are opened");
    return false;
  }
  if (headless()) {
    log::info("open url ", url);
    return true;
  }
  return SDL_OpenURL(std::string(url).c_str()) == 0;
}

}  // namespace engine
