/*
 * Opens a chest once and throws its coins over time. The first touch sets opened_, switches the
 * collider off, registers the chest with the checkpoint restore and starts the fountain coroutine,
 * which waits, swaps the sprite and spawns the coins one by one. restoreAtCheckpoint undoes each
 * of these steps, so the chest can be opened again after a revive. The coroutine id is kept so
 * that a revive can interrupt a fountain still running.
 */
#include "objects/TreasureBox.h"

#include "core/AnalyticsEventTracker.h"
#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/Tags.h"
#include "objects/CoinTreasureBox.h"
#include "objects/LevelCoin.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void TreasureBox::configureFromLevel(const LevelObjectData& data) {
  coinsCount = data.getInt("coinsCount", coinsCount);
  delayBetweenCoins = data.getFloat("delayBetweenCoins", delayBetweenCoins);
  openDelay = data.getFloat("openDelay", openDelay);
}

void TreasureBox::awake() {
  if (!particle) particle = gameObject().findChild("Particle");
  if (!glowParticle) glowParticle = gameObject().findChild("Glow");
  // Remembered before anything can open the chest; restoreAtCheckpoint puts this sprite back.
  if (auto* r = getComponent<engine::SpriteRenderer>()) closedSprite_ = r->sprite();
  if (particle) particle->setActive(false);
}

// Counts coinsCount as it stands now, so a level value has to be applied before start. Changing it
// later would make the fountain disagree with the attainable score.
void TreasureBox::start() { GameManager::instance().maxScore += coinsCount * LevelCoin::kValue; }

float TreasureBox::drawForceX() {
  auto& rnd = engine::random();
  // Draws from -250 to 250 and repeats while the value lies strictly between -90 and 90, so coins
  // fly clearly to one side: 40 is drawn again, -120 is kept.
  float fx = rnd.range(-kForceXMax, kForceXMax);
  while (fx > -kForceXDeadZone && fx < kForceXDeadZone) fx = rnd.range(-kForceXMax, kForceXMax);
  return fx;
}

void TreasureBox::onTriggerEnter(engine::Collider2D& other) {
  if (opened_ || !other.gameObject().compareTag(Tags::PlayerTrigger)) return;
  opened_ = true;
  // Off at the touch: re-entering while the chest opens throws no second fountain.
  if (auto* c = getComponent<engine::Collider2D>()) c->setEnabled(false);
  // Each opening registers the chest, so that the next revive reaches restoreAtCheckpoint.
  checkpointRestore(scene()).changed(*this);
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayTreasureBoxSound();
  if (glowParticle) glowParticle->setActive(false);
  // The chest's sorting order is the reference: particles and coins get one less and are drawn
  // behind it. Without a renderer the reference is 0.
  const int order = getComponent<engine::SpriteRenderer>()
                        ? getComponent<engine::SpriteRenderer>()->sortingOrder
                        : 0;
  if (particle) {
    particle->setActive(true);
    for (auto* r : particle->getComponentsInChildren<engine::SpriteRenderer>(true))
      r->sortingOrder = order - 1;
  }
  // The id is kept because the opening delay and the coins span several seconds: with the
  // defaults, 1 s plus 50 * 0.05 = 2.5 s.
  fountainId_ = startCoroutine(fountain());
  if (GameManager::instance().CurrentLevel == 1)
    AnalyticsEventTracker::Instance().logEvent("Behaviour_Level_1_Gold");
}

engine::Coroutine TreasureBox::fountain() {
  co_await engine::waitSeconds(openDelay);
  auto* render = getComponent<engine::SpriteRenderer>();
  if (render && openSprite) render->setSprite(openSprite);
  const int order = render ? render->sortingOrder : 0;
  // Read once after the delay, so every coin of this fountain starts from the same point.
  const engine::Vec3 at = gameObject().position();
  auto& rnd = engine::random();
  for (int i = 0; i < coinsCount; ++i) {
    engine::GameObject* coin = scene().instantiate(coinTemplate, {at.x, at.y, 0});
    if (coin) {
      // Reported coin by coin, so a revive in the middle of the fountain can also take back those
      // already thrown.
      checkpointRestore(scene()).released(*coin);
      coin->setTag(std::string(Tags::Untagged));
      if (auto* r = coin->getComponent<engine::SpriteRenderer>()) r->sortingOrder = order - 1;
      if (auto* m = GameManager::instance().MusicManager.get()) m->PlayCoinSound();
      const float fx = drawForceX();
      const float fy = rnd.range(kForceYMin, kForceYMax);
      if (auto* body = coin->getComponent<engine::Rigidbody2D>()) body->addRelativeForce({fx, fy});
      if (auto* c = coin->getComponentInChildren<CoinTreasureBox>(true))
        c->becomeCollectableLater();
    }
    co_await engine::waitSeconds(delayBetweenCoins);
  }
  fountainId_ = 0;
}

void TreasureBox::restoreAtCheckpoint() {
  // Stopped first; otherwise a fountain still waiting would reopen the sprite and go on throwing
  // coins from a closed chest.
  if (fountainId_) stopCoroutine(fountainId_);
  fountainId_ = 0;
  opened_ = false;
  if (auto* c = getComponent<engine::Collider2D>()) c->setEnabled(true);
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->setSprite(closedSprite_);
  if (particle) particle->setActive(false);
  if (glowParticle) glowParticle->setActive(true);
}

}  // namespace teko
