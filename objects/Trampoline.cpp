/*
 * Plays a press-and-release sequence when the hero's feet land and launches the hero at its end.
 * The trigger callbacks keep collides up to date, and the bounce coroutine reads it at each step,
 * so stepping off midway cancels the throw but not the animation. The started flag keeps a second
 * sequence from overlapping the first.
 */
#include "objects/Trampoline.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/Hero.h"
#include "objects/PushButton.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void Trampoline::start() {
  if (!coll) coll = getComponent<engine::BoxCollider2D>();
  if (!render) render = getComponent<engine::SpriteRenderer>();
  if (coll) initOffset = coll->offset();
}

void Trampoline::onTriggerEnter(engine::Collider2D& other) {
  if (!devices::isHeroFeet(other)) return;
  if (!started && !devices::heroIsDead() && devices::heroVerticalSpeed() <= 0)
    startCoroutine(bounce());
  // Set even when no bounce starts, so feet arriving during a running sequence are still lowered
  // and thrown.
  collides = true;
}

void Trampoline::onTriggerExit(engine::Collider2D& other) {
  if (devices::isHeroFeet(other)) collides = false;
}

engine::Coroutine Trampoline::bounce() {
  GameMusicManager* music = GameManager::instance().MusicManager.get();
  if (music) music->PlayTrampoline1Sound();
  started = true;
  // Frame 0 is the rest pose, so sinking starts at frame 1. With four sprites there are three
  // steps, 1.2 units in all, and the launch comes after 4 * 0.1 = 0.4 s.
  for (size_t i = 1; i < sprites.size(); ++i) {
    co_await engine::waitSeconds(time);
    if (render) render->setSprite(sprites[i]);
    // Collider and hero go down by the same step, which keeps the feet in contact with the sinking
    // surface.
    if (coll) coll->setOffset(coll->offset() - engine::Vec2{0, kSinkStep});
    if (collides) devices::lowerHero(kSinkStep);
  }
  co_await engine::waitSeconds(time);
  if (render && !sprites.empty()) render->setSprite(sprites[0]);
  started = false;
  if (collides && !devices::heroIsDead()) {
    Hero* hero = GameManager::instance().hero();
    const float speed = hero && hero->isJumpHeld() ? kLaunchSpeedHeld : kLaunchSpeed;
    // The velocity is replaced, not added to, so any sideways speed is lost at the throw.
    if (engine::GameObject* h = devices::heroObject())
      if (auto* body = h->getComponent<engine::Rigidbody2D>()) body->setVelocity({0, speed});
    if (music) music->PlayTrampoline2Sound();
  }
  // Restores the offset saved in start rather than adding the steps back, so no rounding error
  // builds up over bounces.
  if (coll) coll->setOffset(initOffset);
}

}  // namespace teko
