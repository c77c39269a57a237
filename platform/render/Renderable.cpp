/*
 * Keeps the sorting layer names and a process-wide list of renderables, and tells components when
 * their object enters or leaves the main camera's view. Renderables join the list on construction
 * and leave it on destruction. After each late update, a scene's pass picks its own renderables
 * from the list, works out which changed visibility, and only then runs the callbacks.
 */
#include "platform/render/Renderable.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/Camera.h"

namespace engine {
namespace sorting {
namespace {
std::vector<std::string>& names() {
  static std::vector<std::string> n{"Background", "Default", "Foreground", "Effects"};
  return n;
}
}  // namespace

void defineLayers(const std::vector<std::string>& namesBackToFront) {
  // An empty list is ignored, so there is at least one layer for index 0 to name.
  if (namesBackToFront.empty()) return;
  names() = namesBackToFront;
}

int layer(std::string_view name) {
  auto& n = names();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  // Each unknown name is remembered, so a lookup repeated every frame warns once.
  static std::vector<std::string> reported;
  if (std::find(reported.begin(), reported.end(), name) == reported.end()) {
    reported.emplace_back(name);
    log::warn("render: no sorting layer '", name, "'; drawn as Default");
  }
  // With the built-in names an unknown layer gives 1, the index of Default; if the game's own list
  // has no Default, the backmost layer is used.
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == "Default") return static_cast<int>(i);
  return 0;
}

const std::string& layerName(int layer) {
  static const std::string none;
  auto& n = names();
  return layer >= 0 && layer < static_cast<int>(n.size()) ? n[layer] : none;
}
}  // namespace sorting

namespace {
uint64_t g_nextCreation = 1;
}

std::vector<Renderable*>& VisibilityPass::all() {
  static std::vector<Renderable*> list;
  return list;
}

Renderable::Renderable() : creation_(g_nextCreation++) { VisibilityPass::all().push_back(this); }

Renderable::~Renderable() { std::erase(VisibilityPass::all(), this); }

void Renderable::awake() {
  // The pass must exist in both scenes: objects kept across loads move to the persistent one.
  scene().extension<VisibilityPass>();
  engine().persistentScene().extension<VisibilityPass>();
}

void Renderable::onDisable() {}

void VisibilityPass::afterLateUpdate() {
  Camera* cam = Camera::main();
  // Without a main camera nothing is visible, so renderables that were visible get the invisible
  // callback.
  Rect view = cam ? cam->viewRect() : Rect{};
  std::vector<Renderable*> mine;
  for (Renderable* r : all())
    if (&r->gameObject().scene() == &scene_ && !r->isDestroyed()) mine.push_back(r);
  // Changes are collected first so that callbacks cannot affect the visibility tests of this pass.
  std::vector<std::pair<Renderable*, bool>> flips;
  for (Renderable* r : mine) {
    bool visible = cam && r->isActiveAndEnabled() && r->worldBounds().overlaps(view);
    if (visible != r->visible_) flips.emplace_back(r, visible);
  }
  for (auto& [r, visible] : flips) {
    // Destruction waits for the end of the frame, so the pointers stay valid here.
    if (r->isDestroyed()) continue;
    r->visible_ = visible;
    GameObject& obj = r->gameObject();
    // The new state is already stored, so an inactive object changes silently and gets no late
    // callback for it.
    if (!obj.activeInHierarchy()) continue;
    // Callbacks may add components to the object, so the loop runs over a copy of the pointers.
    std::vector<Component*> comps;
    for (auto& c : obj.components()) comps.push_back(c.get());
    for (Component* c : comps) {
      if (c->isDestroyed()) continue;
      if (visible)
        c->onBecameVisible();
      else
        c->onBecameInvisible();
    }
  }
}

void VisibilityPass::onComponentDestroyed(Component&) {}

}  // namespace engine
