/*
 * Takes a block through its cycle of full, hit and refilled. awake and start cache the picture's
 * parts, its full sprite and its resting place; a head contact while active then runs Collision,
 * which shows the empty look and releases the item. restoreAtCheckpoint puts the cached look and
 * place back, so both setup steps must come first.
 */
#include "objects/BonusBlock.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "objects/BlockColliderActiveState.h"
#include "objects/BlockHit.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void BonusBlock::configureFromLevel(const LevelObjectData& data) {
  type = data.getEnum("type", type);
  items.readFromLevel(data);
  if (engine::GameObject* fall = data.link("baloonFallPosition")) baloonFallPosition = fall;
}

void BonusBlock::awake() {
  if (!child) child = gameObject().findChild(kPictureName);
  if (child) {
    render_ = child->getComponent<engine::SpriteRenderer>();
    anim_ = child->getComponent<engine::Animator>();
  }
  // Saved before a hit can swap in the empty sprite, as a refill needs it back.
  if (render_) fullSprite_ = render_->sprite();
  if (!getComponent<BlockColliderActiveState>())
    gameObject().addComponent<BlockColliderActiveState>();
}

void BonusBlock::start() {
  rest_ = child ? child->position() : gameObject().position();
  // Counted here and not on a refill, so a revive does not add the score twice.
  GameManager::instance().maxScore += bonusBlockScore(type);
}

void BonusBlock::TriggerEnter2D(engine::Collider2D& other) {
  if (active && isHeadHit(other)) Collision();
}

void BonusBlock::markHit() {
  if (auto* state = getComponent<BlockColliderActiveState>()) state->hit();
}

void BonusBlock::Collision() {
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayHitBlockSound();
  active = false;
  if (anim_) anim_->setEnabled(false);
  if (render_) render_->setSprite(emptySprite);
  if (child) bumpPicture(*child, rest_);
  markHit();
  instBonus();
}

void BonusBlock::instBonus() {
  checkpointRestore(scene()).changed(*this);
  const engine::Vec3 at = gameObject().position();
  const std::string& name = items.templateFor(type);
  if (type == Enums::BonusType::Baloon) {
    engine::Vec2 fall;
    if (baloonFallPosition) fall = baloonFallPosition->position().xy();
    // The ride end is passed only if a fall position is linked and its use is on; otherwise the
    // pointer is null.
    releaseBalloon(scene(), name, at, useFallPosition_ && baloonFallPosition ? &fall : nullptr);
    return;
  }
  releaseItem(scene(), name, at, render_ ? render_->sortingOrder : 0);
}

void BonusBlock::restoreAtCheckpoint() {
  active = true;
  if (child) {
    // The bump must stop first, or it would go on moving the picture after the reset.
    scene().tweens().stop(*child);
    child->setPosition(rest_);
  }
  if (render_) render_->setSprite(fullSprite_);
  if (anim_) anim_->setEnabled(true);
}

}  // namespace teko
