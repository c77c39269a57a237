/*
 * Takes hits on a breakable block and decides what each one does. TriggerEnter2D filters the
 * contacts and calls Collision, which goes on to instBonus, to breakApart or to a mere bump. The
 * flag `active` ends all further hits once the block is empty or broken. An emptied block is
 * registered with CheckpointRestore and filled again by restoreAtCheckpoint, while a broken one
 * never returns.
 */
#include "objects/DestroyBlock.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/Hero.h"
#include "core/HeroBullet.h"
#include "core/Tags.h"
#include "objects/BlockColliderActiveState.h"
#include "objects/BlockHit.h"
#include "objects/DestroyBlockTile.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {
namespace {

constexpr float kRemoveAfter = 0.1f;

struct FragmentStart {
  engine::Vec2 offset, velocity;
  float angularVelocity;
};
// One piece for each corner, the upper two thrown faster and the left and right ones spinning
// opposite ways. DestroyBlockTile::begin scales these values at random: 17 upwards becomes 17 to
// 25.5, and a spin of 70 becomes 140 to 175.
constexpr FragmentStart kFragmentStarts[DestroyBlock::kFragments] = {
    {{-0.5f, 0.5f}, {-2, 17}, 70},
    {{0.5f, 0.5f}, {2, 17}, -70},
    {{-0.5f, -0.5f}, {-2, 14}, 70},
    {{0.5f, -0.5f}, {2, 14}, -70},
};

GameMusicManager* music() { return GameManager::instance().MusicManager.get(); }

// An index outside the list gives null, so a theme with fewer sprites is no error here.
const engine::Sprite* at(const SpriteList& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

void DestroyBlock::configureFromLevel(const LevelObjectData& data) {
  spriteType = data.getEnum("spriteType", spriteType);
  hasBonus = data.getBool("hasBonus", hasBonus);
  type = data.getEnum("type", type);
  items.readFromLevel(data);
}

void DestroyBlock::awake() {
  if (!child) child = gameObject().findChild("Block_Object");
  if (child) {
    render_ = child->getComponent<engine::SpriteRenderer>();
    anim_ = child->getComponent<engine::Animator>();
  }
  if (edges.empty())
    if (engine::GameObject* e = gameObject().findChild("Edges")) edges.push_back(e);
  if (!getComponent<BlockColliderActiveState>())
    gameObject().addComponent<BlockColliderActiveState>();
  // The timer only clears canCoin; the block still looks full and takes one more hit.
  defineOperation("closeCoinWindow", [this] { canCoin = false; });
}

void DestroyBlock::start() {
  rest_ = child ? child->position() : gameObject().position();
  // Counted once at the start, whether or not the player ever hits the block. Coin blocks add 500.
  if (hasBonus) GameManager::instance().maxScore += destroyBlockScore(type);
}

void DestroyBlock::setThemeSprites(const SpriteList& normal, const SpriteList& bonus,
                                   const SpriteList& destroyed) {
  normalSprites = normal;
  bonusSprites = bonus;
  destroyedSprites = destroyed;
}

// Reads the lists that setThemeSprites stores, so that call must come first; by itself it changes
// no picture. An index without a normal sprite leaves the present picture, but emptySprite becomes
// null.
void DestroyBlock::setSpriteType(int index) {
  spriteTypeInt = index;
  emptySprite = at(bonusSprites, index);
  if (child) render_ = child->getComponent<engine::SpriteRenderer>();
  if (render_)
    if (const engine::Sprite* s = at(normalSprites, index)) render_->setSprite(s);
}

void DestroyBlock::TriggerEnter2D(engine::Collider2D& other) {
  if (!active) return;
  engine::GameObject& o = other.gameObject();
  if (o.compareTag(Tags::PlayerHead)) {
    if (isHeadHit(other)) Collision();
    return;
  }
  if (!o.compareTag(Tags::Bullet)) return;
  auto* bullet = o.getComponentInParent<HeroBullet>();
  // A shot that is no longer flying doesn't count as a hit. One that does is disabled after it, so
  // it can't strike again.
  if (bullet && !bullet->flying()) return;
  Collision();
  if (bullet) bullet->Disable();
}

// A bonus comes before breaking, so a block with one never breaks here. Without a bonus it takes a
// hero with at least 2 lifes; with fewer, or with no hero, the block only bumps.
void DestroyBlock::Collision() {
  const Hero* hero = GameManager::instance().hero();
  if (hasBonus) {
    if (auto* m = music()) m->PlayHitBlockSound();
    if (child) bumpPicture(*child, rest_);
    instBonus();
  } else if (hero && hero->lifes >= 2) {
    if (auto* m = music()) m->PlayBlockDestroySound();
    breakApart();
  } else {
    if (auto* m = music()) m->PlayHitBlockSound();
    if (child) bumpPicture(*child, rest_);
  }
  if (auto* state = getComponent<BlockColliderActiveState>()) state->hit();
}

void DestroyBlock::instBonus() {
  // Safe to repeat for every coin hit, since CheckpointRestore ignores a block it already lists.
  checkpointRestore(scene()).changed(*this);
  const engine::Vec3 here = gameObject().position();
  const int order = render_ ? render_->sortingOrder : 0;
  if (type != Enums::BonusType::Coin) {
    if (render_) render_->setSprite(emptySprite);
    if (anim_) anim_->setEnabled(false);
    active = false;
    if (type == Enums::BonusType::Baloon)
      releaseBalloon(scene(), items.baloon, here, nullptr);
    else
      releaseItem(scene(), items.templateFor(type), here, order);
    return;
  }
  // The first hit alone starts the 3 s; later ones don't extend it.
  if (!coinWindowOpen_) {
    coinWindowOpen_ = true;
    invoke("closeCoinWindow", kCoinWindow);
  }
  releaseItem(scene(), items.coin, here, order);
  // Checked after the coin is released, so the closing hit pays too. Hits at 0, 1 and 2 s each
  // give a coin and leave the block full; one at 5 s gives the last and empties it.
  if (!canCoin) {
    if (render_) render_->setSprite(emptySprite);
    if (anim_) anim_->setEnabled(false);
    active = false;
  }
}

void DestroyBlock::breakApart() {
  // Once: the block is gone for the rest of the level, its pending calls go with it.
  if (broken_) return;
  broken_ = true;
  active = false;
  const engine::Vec3 here = gameObject().position();
  const engine::Sprite* piece = at(destroyedSprites, spriteTypeInt);
  for (const FragmentStart& f : kFragmentStarts) {
    engine::GameObject* tile =
        scene().instantiate(destroyTile, {here.x + f.offset.x, here.y + f.offset.y, 0});
    if (!tile) continue;
    if (auto* t = tile->getComponent<DestroyBlockTile>())
      t->begin(f.velocity, f.angularVelocity, piece);
  }
  // The picture and the solid edges go at once, while the object itself stays 0.1 s longer;
  // `active` is already false, so hits in that time do nothing.
  if (render_) render_->setEnabled(false);
  for (engine::GameObject* e : edges)
    if (e) e->setActive(false);
  scene().destroy(gameObject(), kRemoveAfter);
}

void DestroyBlock::restoreAtCheckpoint() {
  if (broken_) return;
  active = true;
  canCoin = true;
  coinWindowOpen_ = false;
  // A timer left from before the revive would cut the new window short: started at 0 s, with a
  // revive at 2 s and a hit at 2.5 s, it would close the window at 3 s, after half a second.
  cancelInvoke("closeCoinWindow");
  if (render_)
    if (const engine::Sprite* s = at(normalSprites, spriteTypeInt)) render_->setSprite(s);
  if (anim_) anim_->setEnabled(true);
}

}  // namespace teko
