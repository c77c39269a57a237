/*
 * Each late update shifts the parallax layers first and then moves the camera, so the layers
 * answer the movement the camera made in the previous step. The start step measures the view and
 * publishes its width to GameManager, whose map bounds then limit the target position. The hero's
 * pause flag holds back only the glide, not the layers.
 */
#include "core/CameraFollowPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"

namespace teko {

namespace {
constexpr float kNominalStep = 0.02f;  // the physics step smoothSpeed is tuned for
}

engine::Camera* CameraFollowPlayer::camera() const {
  if (auto* own = getComponent<engine::Camera>()) return own;
  return engine::Camera::main();
}

void CameraFollowPlayer::setPauseFlag(const engine::Component* owner, const bool* flag) {
  pauseOwner_ = owner;
  pauseOwnerObject_ = owner ? owner->gameObject().id() : 0;
  pauseFlag_ = flag;
}

// The stored owner pointer is only compared, never dereferenced: the object is looked up by id and
// must still hold that live component before the flag is read. A missing owner counts as not
// paused.
bool CameraFollowPlayer::followPaused() const {
  if (!pauseFlag_ || !pauseOwner_) return false;
  engine::GameObject* o = scene().findById(pauseOwnerObject_);
  if (!o || o->isDestroyed()) return false;
  for (auto& c : o->components())
    if (c.get() == pauseOwner_ && !c->isDestroyed()) return *pauseFlag_;
  return false;
}

void CameraFollowPlayer::start() {
  engine::Camera* cam = camera();
  orthographicSize = cam ? cam->orthographicSize : 11.25f;
  float aspect = cam ? cam->aspect() : 16.f / 9.f;
  screenWidth = aspect * orthographicSize * 2;
  GameManager& gm = GameManager::instance();
  gm.cameraWidth = screenWidth;
  engine::Vec3 p = gameObject().position();
  // Puts the view's left edge at x = 0: size 11.25 at 16:9 is 40 units wide, so the camera stands
  // at 20.
  gameObject().setPosition({screenWidth * 0.5f, p.y, p.z});
  gm.cameraFollowPlayer = this;
  lastXPos = gameObject().position().x;
}

void CameraFollowPlayer::lateUpdate() {
  if (engine::time().timeScale == 0) return;
  setBackgroundPosition();
  updateCamera();
}

void CameraFollowPlayer::updateCamera() {
  if (engine::time().timeScale == 0) return;
  engine::GameObject* target = followedObject.get();
  if (!target || !followObject) return;
  const GameManager& gm = GameManager::instance();
  engine::Vec3 current = gameObject().position();
  engine::Vec3 hero = target->position();

  float x = hero.x;
  if (x < gm.mapBoundsMin + screenWidth * 0.5f)
    x = gm.mapBoundsMin + screenWidth * 0.5f;
  else if (x > gm.mapBoundsMax - screenWidth * 0.5f)
    x = gm.mapBoundsMax - screenWidth * 0.5f;

  float y = current.y;
  if (!followOnlyXAxis) {
    // The lower bound wins when the map is lower than the view: the view then stands on the
    // map's bottom and keeps the ground in sight, wherever the hero jumps.
    y = std::max(gm.mapBoundsBottom + orthographicSize,
                 std::min(hero.y, gm.mapBoundsTop - orthographicSize));
  }

  // Tested before the pause, so a requested jump happens even while following is paused.
  if (!firstCameraMoveToPlayer) {
    firstCameraMoveToPlayer = true;
    gameObject().setPosition({x, y, current.z});
    return;
  }
  if (followPaused()) return;
  // At a 0.02 step the camera covers 0.1 of the remaining distance, at 0.01 only 0.05; the clamp
  // prevents overshooting.
  float t = engine::clamp01(smoothSpeed * (engine::time().fixedDeltaTime / kNominalStep));
  gameObject().setPosition(
      {current.x + (x - current.x) * t, current.y + (y - current.y) * t, current.z});
}

void CameraFollowPlayer::setBackgroundPosition() {
  if (!followedObject.get() || !followObject) return;
  float camX = gameObject().position().x;
  float d = camX - lastXPos;
  engine::GameObject* b1 = background1.get();
  engine::GameObject* b2 = background2.get();
  // A jump, such as the first snap to the hero, recentres the layers instead of shifting them.
  if (std::fabs(d) > moveWhenDistance) {
    for (engine::GameObject* b : {b1, b2})
      if (b) {
        engine::Vec3 p = b->position();
        b->setPosition({camX, p.y, p.z});
      }
  } else {
    if (b1) {
      engine::Vec3 p = b1->position();
      b1->setPosition({p.x - d * backgroundSpeed, p.y, p.z});
    }
    if (b2) {
      engine::Vec3 p = b2->position();
      b2->setPosition({p.x - d * foregroundSpeed, p.y, p.z});
    }
  }
  // Not reached while following is off, so movement made meanwhile counts in the next step.
  lastXPos = camX;
}

}  // namespace teko
