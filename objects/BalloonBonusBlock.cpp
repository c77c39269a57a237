/*
 * Tweens move the balloon vertically, and its collider is enabled when a move completes.
 * startDescent records the hover height in goBackPosition; goBack later sends the balloon to that
 * same height through the named operation goToInitPos, keeping the x it has by then. With no
 * descent before it, the height is the one the balloon was placed at.
 */
#include "objects/BalloonBonusBlock.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider2D.h"

namespace teko {

void BalloonBonusBlock::configureFromLevel(const LevelObjectData& data) {
  baloonGoDown = data.getBool("baloonGoDown", baloonGoDown);
  if (engine::GameObject* to = data.link("moveTo")) moveTo = to;
}

void BalloonBonusBlock::awake() {
  if (!collider) collider = getComponent<engine::BoxCollider2D>();
  if (!ballonBasket) ballonBasket = gameObject().findChild("Basket");
  initPos = gameObject().position().xy();
  // Without baloonGoDown the collider stays off until a move has completed and activateBaloon
  // runs.
  if (collider) collider->setEnabled(baloonGoDown);
  setRideEnd(moveTo ? moveTo->position().xy() : initPos);
  goBackPosition = initPos.y;
  defineOperation("goToInitPos", [this] {
    engine::Vec3 p = gameObject().position();
    scene().tweens().moveTo(gameObject(), {p.x, goBackPosition, p.z}, moveTime).onComplete([this] {
      activateBaloon();
    });
  });
}

engine::Collider2D* BalloonBonusBlock::boardingCollider() const { return collider; }

void BalloonBonusBlock::setRideEnd(engine::Vec2 at) {
  fallPosition = at;
  if (engine::GameObject* marker = gameObject().child(0); marker && marker != ballonBasket)
    marker->setPosition({at.x, at.y, 0});
}

void BalloonBonusBlock::startDescent(float y) {
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayBaloonSound();
  engine::Vec3 p = gameObject().position();
  goBackPosition = y + kHoverAbove;
  scene()
      .tweens()
      .moveTo(gameObject(), {p.x, goBackPosition, p.z}, kDescentTime)
      .onComplete([this] { activateBaloon(); });
}

void BalloonBonusBlock::activateBaloon() {
  if (collider) collider->setEnabled(true);
}

void BalloonBonusBlock::goBack(float time) {
  moveTime = time;
  // The time counts twice, as part of the wait and as the length of the move: goBack(3) arrives 6
  // + kReturnAfter after the call.
  invoke("goToInitPos", time + kReturnAfter);
}

}  // namespace teko
