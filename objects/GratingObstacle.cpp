/*
 * Models the grating as one number, its height, measured down from the object's origin. setHeight
 * is the single place that applies it to both picture and collider, and the open, close and reset
 * operations are tweens that feed it values. Level data sets the height before start records it as
 * the one to return to.
 */
#include "objects/GratingObstacle.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {
namespace {
constexpr const char* kCloseTween = "closeGratings";
void gratingSound() {
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayGratingsOpenSound();
}
}  // namespace

void GratingObstacle::configureFromLevel(const LevelObjectData& data) {
  if (data.size.y > 0) {
    height = data.size.y;
    // The map's box is centred on the object: hang from the box's top.
    engine::Vec3 p = gameObject().localPosition();
    // A box 6 high centred at y = 10 moves the origin to 13, so the bars span 13 down to 7.
    gameObject().setLocalPosition({p.x, p.y + data.size.y / 2, p.z});
  }
}

void GratingObstacle::awake() {
  defineOperation("openGratings", [this] { openGratings(); });
  defineOperation("closeGratings", [this] { closeGratings(); });
  defineOperation("resetGrating", [this] { resetGrating(); });
}

void GratingObstacle::start() {
  if (!boxCollider) boxCollider = getComponent<engine::BoxCollider2D>();
  if (!spriteRenderer)
    if (engine::GameObject* bars = gameObject().findChild("Bars"))
      spriteRenderer = bars->getComponent<engine::SpriteRenderer>();
  // Recorded before any tween changes the height; resetGrating returns to this value.
  initHeight = height;
  setHeight(height);
}

void GratingObstacle::setHeight(float h) {
  height = h;
  if (spriteRenderer) {
    spriteRenderer->drawMode = engine::SpriteDrawMode::Tiled;
    // Keeps the picture's own width and falls back to 2 when it has none.
    const float w = spriteRenderer->size.x > 0 ? spriteRenderer->size.x : 2.f;
    spriteRenderer->size = {w, h};
    spriteRenderer->gameObject().setLocalPosition({0, -h / 2, 0});
  }
  if (boxCollider) {
    boxCollider->setSize({boxCollider->size().x, h});
    // Half the height down keeps the top edge at the origin: at height 6 the centre is at -3.
    boxCollider->setOffset({boxCollider->offset().x, -h / 2});
  }
}

void GratingObstacle::openGratings() {
  gratingSound();
  // The duration depends on the starting height: from 6 it takes 6 / 5 = 1.2 s.
  const float from = height;
  scene()
      .tweens()
      .value(
          from, kOpenHeight, from / kOpenSpeed, [this](float v) { setHeight(v); }, &gameObject())
      .ease(engine::Ease::OutExpo);
}

void GratingObstacle::closeGratings() {
  gratingSound();
  scene()
      .tweens()
      .value(
          height, kClosedHeight, kCloseTime, [this](float v) { setHeight(v); }, &gameObject())
      .ease(engine::Ease::OutExpo)
      .name(kCloseTween);
  closed = true;
}

void GratingObstacle::resetGrating() {
  // Does nothing unless closeGratings ran since the last reset.
  if (!closed) return;
  // Stopped first, since a closing tween still running would also write the height and fight the
  // return.
  scene().tweens().stop(kCloseTween);
  closed = false;
  scene()
      .tweens()
      .value(
          height, initHeight, kCloseTime, [this](float v) { setHeight(v); }, &gameObject())
      .ease(engine::Ease::OutExpo);
}

}  // namespace teko
