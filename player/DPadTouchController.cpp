/*
 * Turns touches on the direction pad into walking and shows the arrow for what the hero is doing.
 * A press or drag picks the side from the finger's position in the pad's own coordinates, and a
 * lift stops the walk. Squatting and climbing are started by calls from outside and set a flag
 * that blocks drags until the next press or lift clears it.
 */
#include "player/DPadTouchController.h"

#include "core/GameManager.h"
#include "core/StaticStrings.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"

namespace teko {

void DPadTouchController::start() {
  image = getComponent<engine::Image>();
  if (image) image->setColor({1, 1, 1, StaticStrings::UI_Alpha});
  GameManager::instance().dPadTouchController = this;
}

void DPadTouchController::show(const engine::Sprite* sprite) {
  // A missing sprite leaves the present picture in place.
  if (image && sprite) image->setSprite(sprite);
}

void DPadTouchController::walkTowards(const engine::PointerEvent& e) {
  // Stays 0 without a RectTransform, which counts as right; so does a finger exactly on the centre
  // line, while x = -3 walks left.
  engine::Vec2 local{0, 0};
  if (auto* rt = getComponent<engine::RectTransform>()) local = rt->canvasToLocal(e.position);
  // Also ends the squat and climb states. It must come before the arrow is shown, or the normal
  // sprite would cover it.
  resetSprites();
  PlayerController* hero = GameManager::instance().playerController.get();
  if (local.x < 0) {
    show(leftArrow);
    if (hero) hero->StartWalk(true);
  } else {
    show(rightArrow);
    if (hero) hero->StartWalk(false);
  }
}

// Unlike a drag, a press is not held back by squat or climb: it clears both and walks.
void DPadTouchController::onPointerDown(const engine::PointerEvent& e) { walkTowards(e); }

void DPadTouchController::onDrag(const engine::PointerEvent& e) {
  // Otherwise a small slide of the finger would turn the squat or climb into a walk.
  if (playerSquat || playerClimb) return;
  walkTowards(e);
}

void DPadTouchController::onPointerUp(const engine::PointerEvent& /*e*/) {
  resetSprites();
  if (PlayerController* hero = GameManager::instance().playerController.get()) hero->CancelWalk();
}

void DPadTouchController::resetSprites() {
  playerSquat = false;
  playerClimb = false;
  show(normalSprite);
}

void DPadTouchController::StartPlayerSquat() {
  // Set here and cleared by resetSprites; until then onDrag does nothing.
  playerSquat = true;
  show(downArrow);
  if (PlayerController* hero = GameManager::instance().playerController.get()) hero->Squat();
}

void DPadTouchController::StartPlayerClimbOnLadder() {
  playerClimb = true;
  show(upArrow);
  if (PlayerController* hero = GameManager::instance().playerController.get())
    hero->setClimbingOnLadder(true);
}

}  // namespace teko
