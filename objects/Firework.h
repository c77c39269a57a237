#pragma once
// One firework burst over the castle: each time its object is switched on it plays its burst
// frames once, then hides until switched on again.
#include "platform/Component.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace teko {

class Firework : public engine::Component {
 public:
  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  engine::Animator* animator_ = nullptr;
  engine::SpriteRenderer* renderer_ = nullptr;
};

}  // namespace teko
