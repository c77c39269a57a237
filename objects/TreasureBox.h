#pragma once
// The treasure chest ("TreasureBox"): touched by the hero's large trigger it opens once (its
// collider goes off at the touch, so a second touch during the opening throws nothing more) and,
// after openDelay, throws coinsCount coins in a fountain, one every delayBetweenCoins; the coins
// land and stay, and can be collected 0.5 s after they are thrown. It adds its coins' value to
// the level's attainable score once, at the start; the thrown coins add nothing more. A revive
// at the checkpoint closes a chest opened since and takes back the coins still lying about.
// Map properties: `coinsCount` (int), `delayBetweenCoins`, `openDelay` (float seconds).
#include <string>

#include "core/level/LevelObjectData.h"
#include "objects/CheckpointRestore.h"
#include "platform/Component.h"

namespace engine {
struct Sprite;
class GameObject;
}  // namespace engine

namespace teko {

class TreasureBox : public engine::Component, public LevelConfigurable, public Restorable {
 public:
  static constexpr float kForceXMax = 250.f, kForceXDeadZone = 90.f;
  static constexpr float kForceYMin = 800.f, kForceYMax = 1200.f;

  const engine::Sprite* openSprite = nullptr;
  engine::GameObject* particle = nullptr;
  engine::GameObject* glowParticle = nullptr;
  std::string coinTemplate = "TreasureCoin";
  int coinsCount = 50;
  float delayBetweenCoins = 0.05f;
  float openDelay = 1.f;

  void configureFromLevel(const LevelObjectData& data) override;
  void awake() override;
  void start() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void restoreAtCheckpoint() override;
  bool opened() const { return opened_; }

  // The horizontal push of a thrown coin, never weaker than 90 either way.
  static float drawForceX();

 private:
  engine::Coroutine fountain();
  bool opened_ = false;
  const engine::Sprite* closedSprite_ = nullptr;
  engine::CoroutineId fountainId_ = 0;
};

}  // namespace teko
