/*
 * Takes the ghost through three stages held in two flags: waiting until its sprite is visible,
 * sinking towards the hero frame by frame, then one dash across the level. update() drives the
 * first two and schedules attack() by the name defined in awake(). startedAttack is not cleared
 * here, so the dash happens once, and its finished tween removes the ghost through DisableEnemy().
 */
#include "enemies/EnemyGhost.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/Hero.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

namespace {
GameManager& gm() { return GameManager::instance(); }
}  // namespace

void EnemyGhost::awake() {
  defineOperation("attack", [this] { attack(); });
}

void EnemyGhost::start() { baseScript = getComponent<EnemyControllerBase>(); }

void EnemyGhost::faceHero() {
  engine::GameObject* hero = gm().player.get();
  if (hero && baseScript) baseScript->setFlipped(hero->position().x > gameObject().position().x);
}

void EnemyGhost::update() {
  if (engine::time().timeScale == 0 || !baseScript) return;
  if (!started) {
    auto* r = getComponent<engine::SpriteRenderer>();
    if (baseScript->lifes > 0 && r && r->isVisible()) started = true;
    return;
  }
  if (startedAttack || baseScript->lifes <= 0) return;
  engine::GameObject* hero = gm().player.get();
  if (!hero) return;
  faceHero();
  engine::Vec3 p = gameObject().position();
  gameObject().setPosition({p.x, p.y - kSinkPerFrame, p.z});
  Hero* h = gm().hero();
  const bool heroFalling = h && h->GetYVelocity() < 0;
  // With the hero at y 2 the limit is 3.5: a ghost at 3.8 sinks to 3.48 and stops there. A falling
  // hero puts this off, and the ghost sinks on meanwhile.
  if (p.y - kSinkPerFrame < hero->position().y + kAboveHero && !heroFalling) {
    if (baseScript->lifes > 0) invoke("attack", kAttackDelay);
    startedAttack = true;
  }
}

void EnemyGhost::attack() {
  if (!baseScript || baseScript->lifes <= 0) return;
  engine::GameObject* hero = gm().player.get();
  // The sound plays only near the view: with a cameraWidth of 20, up to 11 units sideways from the
  // camera.
  if (engine::Camera* cam = engine::Camera::main())
    if (std::abs(cam->gameObject().position().x - gameObject().position().x) <=
        gm().cameraWidth * kSoundWidths)
      if (auto* m = gm().MusicManager.get()) m->PlayGhostSound();
  faceHero();
  // Without a hero this is false and the dash goes left.
  const bool right = hero && hero->position().x > gameObject().position().x;
  engine::Vec3 p = gameObject().position();
  scene()
      .tweens()
      .moveTo(gameObject(), {p.x + (right ? kDash : -kDash), p.y, p.z}, kDashTime)
      .onComplete([this] { DisableEnemy(); });
}

void EnemyGhost::DisableEnemy() {
  if (baseScript)
    baseScript->DisableEnemy();
  else
    scene().destroy(gameObject());
}

}  // namespace teko
