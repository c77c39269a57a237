#include "core/EnableObjectWhenVisible.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/Renderable.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {
namespace {
// The probe's drawn size is this many times the half-extents of the object: three object sizes,
// so the object wakes while still about one object size outside the view.
constexpr float kHalfExtentsToProbeSize = 6.f;
}  // namespace

void EnableObjectWhenVisible::start() {
  engine::GameObject* child = childObject.get();
  if (!child) return;
  engine::Vec3 p = child->position();
  float minX = p.x, minY = p.y, maxX = p.x, maxY = p.y;
  // The object is switched off by now, so its renderers are looked up inactive too.
  for (auto* r : child->getComponentsInChildren<engine::Renderable>(true)) {
    engine::Rect b = r->worldBounds();
    minX = std::min(minX, b.x);
    minY = std::min(minY, b.y);
    maxX = std::max(maxX, b.x + b.w);
    maxY = std::max(maxY, b.y + b.h);
  }
  float halfW = (maxX - minX) / 2, halfH = (maxY - minY) / 2;
  if (auto* sprite = getComponent<engine::SpriteRenderer>()) {
    sprite->drawMode = engine::SpriteDrawMode::Tiled;
    sprite->size = {halfW * kHalfExtentsToProbeSize, halfH * kHalfExtentsToProbeSize};
  }
  engine::Vec3 at = gameObject().position();
  gameObject().setPosition({minX + halfW, minY + halfH, at.z});
}

void EnableObjectWhenVisible::onBecameVisible() {
  if (isDestroyed() || gameObject().isDestroyed()) return;
  if (engine::GameObject* child = childObject.get()) child->setActive(true);
  scene().destroy(gameObject());
}

}  // namespace teko
