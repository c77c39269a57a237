#pragma once
// What the hero needs of an enemy it touches (tag "Enemy"): the enemy's contact flags and the
// reactions the contact asks of it. The enemy controller implements it next to engine::Component;
// the hero finds it on the touched collider's object or its parents.
#include "platform/Math.h"

namespace teko {

struct EnemyContactState {
  bool decreaseLifeWhenCollidedWithPlayer = true;
  bool DestroyImmediatelyAfterDie = false;
  bool isKillableWhenPlayerProtectedByStar = true;
  bool isBoss = false;
  bool isProtected = false;
  bool canSlide = false;
  bool paused = false;
  bool isSliding = false;
  bool isKillable = true;
  bool isKillableByStomp = true;
  bool dead = false;
  engine::Vec2 position;  // the enemy's centre
  float boxWidth = 0;     // width of its box in world units
};

class EnemyContact {
 public:
  virtual ~EnemyContact() = default;
  virtual EnemyContactState contactState() const = 0;
  virtual void DecreaseLife() = 0;
  virtual void DisableEnemy() = 0;
  virtual void DieFlipVertical() = 0;
  virtual void Slide(bool left) = 0;
  virtual void StopMovement(bool setBodyKinematic, bool setGravityToZero) = 0;
  virtual void ResumeMovementInvoke() = 0;
};

}  // namespace teko
