#pragma once
// The meeting of the hero and an enemy (tag "Enemy"), split so that each side decides for itself:
// the hero says how it touches (falling onto the enemy, from the side, under star protection),
// the enemy decides what the touch does to the enemy (a life lost, stunned, kicked, knocked out)
// and answers what the touch means for the hero (bounce off, be hurt, nothing). What the hero
// then does about that (a bounce, losing a life unless protected) is the hero's business.
// EnemyControllerBase implements it; the hero finds it on the touched collider's object or its
// parents.
#include "platform/Math.h"

namespace teko {

struct HeroTouch {
  engine::Vec2 position;       // the hero's position (its feet)
  float width = 0;             // the width of the hero's body box
  bool falling = false;        // moving down
  bool onGround = false;       // the feet touch ground
  bool starProtected = false;  // star or shield protection: the hero hurts what it touches
  bool protectedNow = false;   // blinking after a hit, flickering, in a pipe or portal
};

enum class TouchOutcome {
  Nothing,  // no effect on the hero (a kicked shell, a protected or dead enemy, the star)
  Bounce,   // the hero landed on it: bounce off
  Hurt,     // the enemy hurts the hero
};

class EnemyContact {
 public:
  virtual ~EnemyContact() = default;
  virtual TouchOutcome touchedByHero(const HeroTouch& touch) = 0;
};

}  // namespace teko
