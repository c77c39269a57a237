/*
 * Turns the level's box and offset into the ladder's picture size, collider size and trigger
 * places. The level data has to be in before start() runs layOut(), which works everything out
 * from height, offsetY and the object's position, taken as the ladder's middle. A component or
 * trigger that is absent is skipped.
 */
#include "objects/LadderController.h"

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void LadderController::configureFromLevel(const LevelObjectData& data) {
  // A box without a height keeps the height already set.
  if (data.size.y > 0) height = data.size.y;
  offsetY = data.getFloat("offsetY", offsetY);
}

// The renderer is looked up on demand, so the sprite can be read or replaced before layOut() has
// run.
const engine::Sprite* LadderController::getSprite() {
  if (!spriteRenderer) spriteRenderer = getComponent<engine::SpriteRenderer>();
  return spriteRenderer ? spriteRenderer->sprite() : nullptr;
}

void LadderController::setSprite(const engine::Sprite* sprite) {
  if (!spriteRenderer) spriteRenderer = getComponent<engine::SpriteRenderer>();
  if (spriteRenderer) spriteRenderer->setSprite(sprite);
}

void LadderController::layOut() {
  if (!spriteRenderer) spriteRenderer = getComponent<engine::SpriteRenderer>();
  if (!boxCollider) boxCollider = getComponent<engine::BoxCollider2D>();
  float w = 2;
  if (spriteRenderer) {
    spriteRenderer->drawMode = engine::SpriteDrawMode::Tiled;
    spriteRenderer->size = {w, height};
  }
  if (boxCollider) boxCollider->setSize({w, height + 1});
  const engine::Vec3 p = gameObject().position();
  if (ladderTopTrigger) {
    engine::Vec3 t = ladderTopTrigger->position();
    // With the ladder at y 10, height 6 and offsetY -2, the top trigger goes to 10 + 3 - 2 = 11
    // and the bottom one to 10 - 3 + 1 = 8.
    ladderTopTrigger->setPosition({t.x, p.y + height / 2 + offsetY, 0});
  }
  // The bottom trigger takes its x from the top one, so without a top trigger it stays where it
  // is.
  if (ladderBottomTrigger && ladderTopTrigger)
    ladderBottomTrigger->setPosition({ladderTopTrigger->position().x, p.y - height / 2 + 1, 0});
  if (ladderPhysicsTrigger) {
    auto* r = ladderPhysicsTrigger->getComponent<engine::SpriteRenderer>();
    auto* box = ladderPhysicsTrigger->getComponent<engine::BoxCollider2D>();
    if (r && box && r->sprite()) box->setSize(r->sprite()->size());
    // The picture only serves to measure the collider and is not shown.
    if (r) r->setEnabled(false);
  }
}

}  // namespace teko
