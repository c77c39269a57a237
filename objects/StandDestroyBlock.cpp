#include "objects/StandDestroyBlock.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/Tags.h"
#include "objects/BlockHit.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {
namespace {
constexpr float kFleckScaleMin = 0.1f, kFleckScaleMax = 0.2f;
constexpr float kFleckTurnMax = 255.f;
constexpr float kFleckLifeMin = 0.4f, kFleckLifeMax = 0.8f;
constexpr int kLastCrack = 3;
}  // namespace

void StandDestroyBlock::configureFromLevel(const LevelObjectData& data) {
  spriteType = data.getEnum("spriteType", spriteType);
  changeFrameDelay = data.getFloat("changeFrameDelay", changeFrameDelay);
}

void StandDestroyBlock::awake() {
  if (!spriteObject) spriteObject = gameObject().findChild("Sprite");
  if (spriteObject) render_ = spriteObject->getComponent<engine::SpriteRenderer>();
  defineOperation("reinstantiatePosition", [this] { reinstantiatePosition(); });
}

void StandDestroyBlock::start() {
  if (!freeFallingObjects.empty()) initYFallingPosition = freeFallingObjects.front()->position().y;
  GameManager::instance().standDestroyBlocks.emplace_back(&gameObject());
}

void StandDestroyBlock::setSprite(int index) {
  themeIndex_ = index;
  spriteType = static_cast<StandDestroyBlockType>(index);
  if (spriteObject) render_ = spriteObject->getComponent<engine::SpriteRenderer>();
  show(0);
  const size_t fleck = static_cast<size_t>(index * kStages + 3);
  if (fleck < sprites.size())
    for (engine::GameObject* f : freeFallingObjects)
      if (auto* r = f->getComponent<engine::SpriteRenderer>()) r->setSprite(sprites[fleck]);
}

void StandDestroyBlock::show(int stage) {
  const size_t i = static_cast<size_t>(themeIndex_ * kStages + stage);
  if (render_ && i < sprites.size()) render_->setSprite(sprites[i]);
}

void StandDestroyBlock::TriggerEnter2D(engine::Collider2D& other) {
  if (collapsed_ || !other.gameObject().compareTag(Tags::PlayerFeet)) return;
  // Only a hero coming down onto it (or standing) lands; one jumping up past it does not.
  if (heroYVelocity() > 0) return;
  collidesWithPlayer = true;
  // One crack sequence per block: landing again while one runs lets it go on.
  if (!crackId_) crackId_ = startCoroutine(crack());
  if (!debrisId_) debrisId_ = startCoroutine(debris());
}

void StandDestroyBlock::TriggerExit2D(engine::Collider2D& other) {
  if (!other.gameObject().compareTag(Tags::PlayerFeet)) return;
  collidesWithPlayer = false;
  if (debrisId_) stopCoroutine(debrisId_);
  debrisId_ = 0;
}

engine::Coroutine StandDestroyBlock::crack() {
  for (int i = currentFrame;; ++i) {
    co_await engine::waitSeconds(changeFrameDelay);
    if (i >= kLastCrack) break;
    show(i);
    currentFrame = i + 1;
    if (auto* m = GameManager::instance().MusicManager.get()) m->PlayIceBlockSound();
    if (!collidesWithPlayer) {
      crackId_ = 0;
      co_return;
    }
  }
  crackId_ = 0;
  collapse();
}

void StandDestroyBlock::collapse() {
  collapsed_ = true;
  // Switching the solid part off reports the feet's exit to the hero, which counts its ground
  // contacts down itself; telling it again here would leave it a contact short on the next ground.
  for (engine::GameObject* o : objectsToDisableImmediately)
    if (o) o->setActive(false);
  collidesWithPlayer = false;
  if (debrisId_) stopCoroutine(debrisId_);
  debrisId_ = 0;
  vanishId_ = startCoroutine(vanishLater());
}

engine::Coroutine StandDestroyBlock::vanishLater() {
  co_await engine::waitSeconds(kGoneAfter);
  vanishId_ = 0;
  gameObject().setActive(false);
}

engine::Coroutine StandDestroyBlock::debris() {
  while (collidesWithPlayer) {
    co_await engine::waitSeconds(kDebrisEvery);
    if (!collidesWithPlayer) break;
    dropFleck();
  }
  debrisId_ = 0;
}

void StandDestroyBlock::dropFleck() {
  if (freeFallingObjects.empty()) return;
  auto& rnd = engine::random();
  const size_t pick =
      static_cast<size_t>(rnd.range(0, static_cast<int>(freeFallingObjects.size())));
  engine::GameObject* fleck = freeFallingObjects[pick];
  freeFallingObjects.erase(freeFallingObjects.begin() + static_cast<long>(pick));
  usedFallingObjects.push_back(fleck);
  fleck->setPosition({fleck->position().x, initYFallingPosition, 0});
  fleck->setActive(true);
  const float s = rnd.range(kFleckScaleMin, kFleckScaleMax);
  fleck->setLocalScale({s, s, 1});
  fleck->setLocalRotation(fleck->localRotation() + rnd.range(0.f, kFleckTurnMax));
  startCoroutine(returnFleck(fleck, rnd.range(kFleckLifeMin, kFleckLifeMax)));
}

engine::Coroutine StandDestroyBlock::returnFleck(engine::GameObject* fleck, float after) {
  co_await engine::waitSeconds(after);
  // A restore may have taken it back already.
  if (std::erase(usedFallingObjects, fleck) == 0) co_return;
  fleck->setActive(false);
  freeFallingObjects.push_back(fleck);
}

void StandDestroyBlock::reinstantiatePosition() {
  // A crack or a vanish still waiting would take the whole block down again by itself.
  for (engine::CoroutineId* id : {&crackId_, &debrisId_, &vanishId_}) {
    if (*id) stopCoroutine(*id);
    *id = 0;
  }
  collidesWithPlayer = false;
  collapsed_ = false;
  // Flecks still falling (their return went with the block when it was switched off) are ready
  // again.
  for (engine::GameObject* f : usedFallingObjects) {
    f->setActive(false);
    freeFallingObjects.push_back(f);
  }
  usedFallingObjects.clear();
  gameObject().setActive(true);
  currentFrame = 1;
  show(0);
  for (engine::GameObject* o : objectsToDisableImmediately)
    if (o) o->setActive(true);
}

}  // namespace teko
