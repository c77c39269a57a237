#pragma once
// What the hero needs of a balloon it boards (tag "BonusBaloon"): the basket it stands in, where
// the ride ends, the boarding collider and the balloon's return after the ride. The balloon item
// implements it next to engine::Component; its first child marks where the ride ends (the ride
// lasts 0.125 s a unit of the way to it, and the hero comes out there).
#include "platform/Math.h"

namespace engine {
class GameObject;
class Collider2D;
}  // namespace engine

namespace teko {

class BalloonRide {
 public:
  virtual ~BalloonRide() = default;
  virtual engine::GameObject* basket() const = 0;
  virtual engine::Vec2 rideEnd() const = 0;  // only y is used
  virtual engine::Collider2D* boardingCollider() const = 0;
  virtual void goBack(float time) = 0;
};

}  // namespace teko
