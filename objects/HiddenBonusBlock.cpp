/*
 * The renderer's enabled flag doubles as the record of whether the block has been revealed. A hit
 * reads that flag, then switches the renderer on with the empty sprite, activates the edges and
 * leaves the item to the base class. What was read is kept for the checkpoint restore, which hides
 * the block again only if the hit itself had revealed it.
 */
#include "objects/HiddenBonusBlock.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "objects/BlockHit.h"
#include "platform/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void HiddenBonusBlock::awake() {
  BonusBlock::awake();
  useFallPosition_ = false;
  // A pointer set beforehand is kept; the lookup by name only fills a gap.
  if (!edges) edges = gameObject().findChild("Edges");
  if (!nearDetectors) nearDetectors = gameObject().findChild("NearDetectors");
  hide();
}

void HiddenBonusBlock::hide() {
  if (render_) {
    render_->setEnabled(false);
    render_->setColor(engine::Color::white());
  }
  if (edges) edges->setActive(false);
  if (nearDetectors) nearDetectors->setActive(false);
}

void HiddenBonusBlock::Collision() {
  // Has to be read before the renderer is switched on below, or a first hit would look like a hit
  // on a revealed block.
  const bool visible = render_ && render_->enabled();
  revealedBeforeHit_ = visible;
  if (anim_) anim_->setEnabled(false);
  if (render_) {
    render_->setSprite(emptySprite);
    render_->setEnabled(true);
  }
  if (visible && child) bumpPicture(*child, rest_);
  markHit();
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayHitBlockSound();
  if (edges) edges->setActive(true);
  active = false;
  instBonus();
}

void HiddenBonusBlock::restoreAtCheckpoint() {
  BonusBlock::restoreAtCheckpoint();
  // One the store had revealed stays revealed.
  if (!revealedBeforeHit_) hide();
}

}  // namespace teko
