/*
 * Runs the press as a coroutine that the hero's feet start and, on a releasing button, stop by
 * leaving. started marks a press under way and pushed a finished one, and either blocks a new
 * press. collides tells press() whether to take the hero down with the button. The devices helpers
 * look the hero up through GameManager on each call and cope with there being none.
 */
#include "objects/PushButton.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/Hero.h"
#include "core/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

namespace devices {
bool isHeroFeet(const engine::Collider2D& c) { return c.gameObject().compareTag(Tags::PlayerFeet); }
engine::GameObject* heroObject() { return GameManager::instance().player.get(); }
float heroVerticalSpeed() {
  engine::GameObject* h = heroObject();
  auto* body = h ? h->getComponent<engine::Rigidbody2D>() : nullptr;
  return body ? body->velocity().y : 0.f;
}
// A missing hero counts as dead, so no press starts without one.
bool heroIsDead() {
  Hero* h = GameManager::instance().hero();
  return !h || h->isDead;
}
void lowerHero(float by) {
  if (engine::GameObject* h = heroObject()) {
    engine::Vec3 p = h->position();
    h->setPosition({p.x, p.y - by, 0});
  }
}
}  // namespace devices

void PushButton::configureFromLevel(const LevelObjectData& data) {
  const std::string owner = "button " + data.mapObjectName;
  onPushButton = LevelActions::parse(data.getString("onPushButton"), owner);
  onReleaseButton = LevelActions::parse(data.getString("onReleaseButton"), owner);
  releaseWhenPlayerDontTouch =
      data.getBool("releaseWhenPlayerDontTouch", releaseWhenPlayerDontTouch);
}

void PushButton::start() {
  if (!coll) coll = getComponent<engine::BoxCollider2D>();
  if (!render) render = getComponent<engine::SpriteRenderer>();
  // Taken before any press has moved the collider, because a release restores exactly this offset.
  if (coll) initOffset = coll->offset();
}

void PushButton::onTriggerEnter(engine::Collider2D& other) {
  if (pushed || !devices::isHeroFeet(other)) return;
  // Feet that arrive while the hero is rising only set collides; the press then waits for another
  // entry.
  if (!started && !devices::heroIsDead() && devices::heroVerticalSpeed() <= 0) {
    if (auto* m = GameManager::instance().MusicManager.get()) m->PlayPushButtonSound();
    pressId_ = startCoroutine(press());
  }
  collides = true;
}

void PushButton::onTriggerExit(engine::Collider2D& other) {
  if (!devices::isHeroFeet(other)) return;
  collides = false;
  // Without release a press under way runs on to its end after the hero has left, and the button
  // stays down.
  if (!releaseWhenPlayerDontTouch) return;
  // The coroutine is stopped before the state is reset, or a half-done press would go on sinking
  // the button and fire its actions. The release actions fire even when the press was cut short.
  stopCoroutine(pressId_);
  pushed = false;
  started = false;
  if (render && !sprites.empty()) render->setSprite(sprites[0]);
  if (coll) coll->setOffset(initOffset);
  onReleaseButton.fire(scene());
}

engine::Coroutine PushButton::press() {
  started = true;
  // Frame 0 is already showing, so 3 sprites make two steps: 0.2 s at the default time, and the
  // collider sinks 0.8. With one sprite or none the loop is skipped and the actions fire without a
  // wait.
  for (size_t i = 1; i < sprites.size(); ++i) {
    co_await engine::waitSeconds(time);
    if (render) render->setSprite(sprites[i]);
    if (coll) coll->setOffset(coll->offset() - engine::Vec2{0, kSinkStep});
    if (collides) devices::lowerHero(kSinkStep);
  }
  started = false;
  pushed = true;
  onPushButton.fire(scene());
}

}  // namespace teko
