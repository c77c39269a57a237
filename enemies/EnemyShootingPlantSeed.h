#pragma once
// What a shooting plant spits: two seeds pushed apart up and out, left and right, with a random
// strength; they fall under gravity and are gone when off screen.
#include <vector>

#include "core/SceneLink.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace teko {

class EnemyShootingPlantSeed : public engine::Component {
 public:
  std::vector<ObjectLink> seeds;  // exactly two, with bodies
  engine::Vec2 initForce;
  bool shooted = false;

  void awake() override;
  void update() override;

 private:
  bool seen_ = false;
};

}  // namespace teko
