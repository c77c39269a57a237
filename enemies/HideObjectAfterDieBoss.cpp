/*
 * Polls the linked boss each frame and, once it is dead or its link no longer resolves,
 * deactivates the target and stops polling.
 */
#include "enemies/HideObjectAfterDieBoss.h"

#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"

namespace teko {

void HideObjectAfterDieBoss::configureFromLevel(const LevelObjectData& data) {
  if (engine::GameObject* o = data.link("objectTohide")) objectTohide = o;
  if (engine::GameObject* b = data.link("boss")) {
    baseScript = b->getComponent<EnemyControllerBase>();
    // Tells a boss that has vanished from one that was never linked, which must not hide anything.
    linked_ = baseScript.get() != nullptr;
  }
}

void HideObjectAfterDieBoss::update() {
  if (hideDone) return;
  EnemyControllerBase* base = baseScript.get();
  // A boss gone altogether died too.
  if (base ? !base->isDead() : !linked_) return;
  hideDone = true;
  if (engine::GameObject* o = objectTohide.get()) o->setActive(false);
}

}  // namespace teko
