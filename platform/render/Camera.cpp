/*
 * Keeps a list of the existing cameras, picks the one that draws the world, and converts points
 * between world, view and screen. Both directions rest on viewRect, and screen points pass through
 * view points on the way.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/Engine.h"

namespace engine {
namespace {
std::vector<Camera*>& cameras() {
  // Created on first use, so it exists before the first camera registers itself.
  static std::vector<Camera*> all;
  return all;
}
}  // namespace

Camera::Camera() { cameras().push_back(this); }
Camera::~Camera() { std::erase(cameras(), this); }

Camera* Camera::main() {
  Engine* e = Engine::current();
  if (!e) return nullptr;
  Camera* anyActive = nullptr;
  Camera* anyPersistent = nullptr;
  // Cameras are listed in the order they were constructed, so the earliest wins among equals.
  for (Camera* c : cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    Scene* s = &c->gameObject().scene();
    if (s == &e->scene()) {
      if (c->gameObject().compareTag("MainCamera")) return c;
      if (!anyActive) anyActive = c;
    } else if (s == &e->persistentScene() && !anyPersistent) {
      anyPersistent = c;
    }
  }
  return anyActive ? anyActive : anyPersistent;
}

Rect Camera::viewRect() const {
  Vec2 p = gameObject().position().xy();
  float hw = halfWidth(), hh = orthographicSize;
  return {p.x - hw, p.y - hh, 2 * hw, 2 * hh};
}

Vec2 Camera::worldToViewPoint(Vec3 world) const {
  Rect v = viewRect();
  // For a camera at height 0 with size 11.25, world y 0 gives 11.25 / 22.5 * 360 = 180, mid-view.
  return {(world.x - v.x) / v.w * kViewWidth, (world.y - v.y) / v.h * kViewHeight};
}

Vec3 Camera::viewToWorldPoint(Vec2 view) const {
  Rect v = viewRect();
  return {v.x + view.x / kViewWidth * v.w, v.y + view.y / kViewHeight * v.h, 0};
}

Vec2 Camera::worldToScreenPoint(Vec3 world) const {
  return Screen::viewToScreen(worldToViewPoint(world));
}

Vec3 Camera::screenToWorldPoint(Vec2 screen) const {
  return viewToWorldPoint(Screen::screenToView(screen));
}

}  // namespace engine
