/*
 * Drives a boss that teleports round a list of spots. The map's links are stored first, start()
 * turns them into plain coordinates, and each Move() then runs a chain: protect the boss, fade it
 * out, and in fadeIn() drop the spells, jump, advance the index and fade back in. The lives held
 * by the sibling EnemyControllerBase gate both halves of the chain.
 */
#include "enemies/Boss_9.h"

#include <string>

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/physics/Rigidbody2D.h"

namespace teko {

void Boss_9::configureFromLevel(const LevelObjectData& data) {
  // Spots "movePosition0", "movePosition1"... in order, as many as the map links.
  movePositions.clear();
  // Stops at the first missing number: with movePosition0 and movePosition2 linked, only spot 0 is
  // kept.
  for (int i = 0;; ++i) {
    engine::GameObject* o = data.link("movePosition" + std::to_string(i));
    if (!o) break;
    movePositions.emplace_back(o);
  }
  if (engine::GameObject* a = data.link("additionalSpellPos")) additionalSpellPos = a;
  bulletTemplate = data.getString("bulletTemplate", bulletTemplate);
  fadeTime = data.getFloat("fadeTime", fadeTime);
}

void Boss_9::awake() {
  defineOperation("Move", [this] { Move(); });
  defineOperation("resetCurrentPos", [this] { resetCurrentPos(); });
}

void Boss_9::start() {
  baseScript = getComponent<EnemyControllerBase>();
  moverPositionVectors.clear();
  for (const ObjectLink& l : movePositions)
    if (engine::GameObject* o = l.get()) moverPositionVectors.push_back(o->position().xy());
  if (engine::GameObject* a = additionalSpellPos.get()) {
    additionalSpellPosition = a->position().xy();
    hasAdditional_ = true;
  }
}

void Boss_9::Move() {
  // An empty list has to stop here, because fadeIn() takes a remainder by its size.
  if (!baseScript || baseScript->lifes <= 0 || moverPositionVectors.empty()) return;
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayBoss9Sound();
  baseScript->isProtected = true;
  scene().tweens().fadeTo(gameObject(), 0, fadeTime).onComplete([this] { fadeIn(); });
}

void Boss_9::fadeIn() {
  // Checked again because the boss may have died during the fade.
  if (!baseScript || baseScript->lifes <= 0) return;
  const int n = int(moverPositionVectors.size());
  currentPosition %= n;
  if (!bulletTemplate.empty() && engine().hasTemplate(bulletTemplate)) {
    for (int i = 0; i < n; ++i)
      if (i != currentPosition) {
        const engine::Vec2 p = moverPositionVectors[i];
        scene().instantiate(bulletTemplate, {p.x, p.y - kSpellBelow, 0});
      }
    if (hasAdditional_)
      scene().instantiate(bulletTemplate,
                          {additionalSpellPosition.x, additionalSpellPosition.y, 0});
  }
  const engine::Vec2 to = moverPositionVectors[currentPosition];
  gameObject().setPosition({to.x, to.y, 0});
  if (auto* body = getComponent<engine::Rigidbody2D>()) body->setPosition(to);
  if (currentPosition == 0 || currentPosition == 1) baseScript->Flip();
  // With three spots the index runs 0, 1, 2, 0.
  currentPosition = (currentPosition + 1) % n;
  scene().tweens().fadeTo(gameObject(), 1, fadeTime);
  // Protection ends as the fade-in begins, not when it is finished.
  baseScript->isProtected = false;
}

}  // namespace teko
