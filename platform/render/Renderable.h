#pragma once
// The base of everything drawn in the world (sprites, tile maps, lines, meshes, particles): its
// place in the draw order and its visibility against the main camera.
//
// Draw order: sorting layer, then order within the layer, then creation order (stable).
// Visibility: after lateUpdate each frame, a renderer whose world bounds start to overlap the main
// camera's view calls onBecameVisible on every component of its object; when they stop
// overlapping (or the renderer is disabled), onBecameInvisible.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Scene.h"

namespace engine {

class DrawContext;  // engine-internal (render/DrawContext.h)

// Sorting layers by name, drawn in the order given. The game may redefine the list once at
// start-up; unknown names count as "Default" (one log line each).
namespace sorting {
// The default list: "Background", "Default", "Foreground", "Effects".
void defineLayers(const std::vector<std::string>& namesBackToFront);
int layer(std::string_view name);
const std::string& layerName(int layer);
}  // namespace sorting

class Renderable : public Component {
 public:
  Renderable();
  ~Renderable() override;

  int sortingLayer = sorting::layer("Default");
  int sortingOrder = 0;
  void setSortingLayer(std::string_view name) { sortingLayer = sorting::layer(name); }

  // Bounds in world units, for culling and visibility.
  virtual Rect worldBounds() const = 0;
  // Visible to the main camera at the last check.
  bool isVisible() const { return visible_; }
  uint64_t creationIndex() const { return creation_; }

  // Engine-internal: draws itself. `view` is the world rectangle being drawn.
  virtual void draw(DrawContext& context) = 0;

  void awake() override;
  void onDisable() override;

 private:
  friend class VisibilityPass;
  uint64_t creation_;
  bool visible_ = false;
};

// Delivers the visibility callbacks of a scene's renderers after lateUpdate.
class VisibilityPass : public SceneExtension {
 public:
  explicit VisibilityPass(Scene& scene) : scene_(scene) {}
  int order() const override { return 100; }
  void afterLateUpdate() override;
  void onComponentDestroyed(Component& component) override;
  // The renderers of every scene, in creation order (engine-internal).
  static std::vector<Renderable*>& all();

 private:
  Scene& scene_;
};

}  // namespace engine
