#pragma once
// The fight around a boss, beside its EnemyControllerBase (isBoss): the arena gate closes behind
// the hero when the boss comes on screen, the boss music starts when the boss wakes, the HUD
// shows the boss's lives, and the boss's death hands the level over to the hero's level finish
// (the game's end for the last boss). When the hero dies in the fight, the respawn resets it:
// the gate opens, the boss goes back to its start with the lives it started with and waits.
#include <string>

#include "core/SceneLink.h"
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace teko {

class EnemyControllerBase;

class EnemyBossBase : public engine::Component, public LevelConfigurable {
 public:
  float dieAnimationSpeed = 0.15f;
  float showFinishSceneWithDelay = 3;
  bool isFinalBoss = false;
  EnemyControllerBase* baseScript = nullptr;
  bool started = false;    // the death is handled: the hand-off is on its way
  bool TimerStop = false;  // the fight has begun (music on)
  ObjectLink gratingBlockade;
  engine::Vec3 initPos;
  // Named operations of the object's components, fired when the fight is reset after the hero's
  // death and when the hero dies (empty: none).
  std::string playerDieAction, playerDieActionDie;

  void awake() override;
  void start() override;
  void update() override;
  void onBecameVisible() override;
  void onDisable() override;
  void configureFromLevel(const LevelObjectData& data) override;

  // Called by the hero: when it dies, and when it comes back at the checkpoint.
  void onPlayerDie();
  void onPlayerDieShowGameOver();
  void resetGratings();

  // The lives the boss started the fight with.
  int startLifes() const { return startLifes_; }
  bool arenaClosed() const { return arenaClosed_; }

 private:
  void bossDown();
  void showLives();

  int startLifes_ = 1;
  int shownLifes_ = -1;
  bool arenaClosed_ = false;
};

}  // namespace teko
