#pragma once
// What the folders below player/ ask of the hero: whether it is there and alive, its size, the
// short power-ups that act on enemies and coins, and the few operations enemies, hazards and
// items call. player's PlayerController is the one implementation; GameManager::hero() finds it,
// so enemies and objects reach the hero without knowing player/.
#include <string>

namespace engine {
class BoxCollider2D;
}

namespace teko {

class Hero {
 public:
  virtual ~Hero() = default;

  bool isDead = false;
  int lifes = 1;  // the size state: 1 small, 2 big; 0 while dead
  bool levelFinished = false;
  // Walking under the player's control: a moving platform carries only a hero that is not.
  bool walkActivated = false;
  // The power-ups' windows: coins are drawn to the hero (magnet) or drop (weight); visible enemies
  // that allow it vanish (dynamite).
  bool magnetActivated = false;
  bool dynamiteActivated = false;
  bool weightBonusActivated = false;
  std::string dynamiteEnemyDieParticle;  // template made where dynamite kills an enemy

  // Grows one step, at most to big (a mushroom).
  virtual void IncreaseLife() = 0;
  // A hit: big becomes small, small dies.
  virtual void DecreaseLife() = 0;
  // A boss is beaten: the hero can no longer be hurt and stands still.
  virtual void onBossKilled() = 0;
  // The hero cannot die while set (the developer switch keeps it set).
  virtual void setPlayerImmortal(bool state) = 0;
  // A beaten boss ends the level: the reward step, or the game's end for the last boss.
  virtual void bossLevelFinished(bool gameComplete) = 0;
  // Upwards speed, negative while falling.
  virtual float GetYVelocity() const = 0;
  // The trigger through which the hero meets enemies (an enemy hidden in the ground ignores it).
  virtual engine::BoxCollider2D* triggerCollider() const = 0;

  // Water (the water areas' triggers call these): entering water starts swimming; the hero counts
  // the water triggers it touches and stops swimming when the count is back to 0.
  virtual void setSwimming(bool /*swim*/) {}
  virtual void increaseWaterColliders() {}
  virtual void decreaseWaterColliders() {}
  virtual int waterColliderCount() const { return 0; }
  // The jump button is held (a trampoline throws higher then).
  virtual bool isJumpHeld() const { return false; }
};

}  // namespace teko
