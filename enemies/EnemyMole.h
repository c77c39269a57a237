#pragma once
// A mole that rises out of the ground, stays out `activeTimeSeconds` (walking or idling by its
// enemy controller) and hides again for `inactiveTimeSeconds`. Only while out can it be hurt and
// can it hurt: hidden, the hero's trigger passes through it.
#include <vector>

#include "platform/Component.h"

namespace engine {
class BoxCollider2D;
struct Sprite;
}  // namespace engine

namespace teko {

class EnemyControllerBase;

class EnemyMole : public engine::Component {
 public:
  static constexpr float kFirstRise = 0.2f;

  std::vector<const engine::Sprite*> fadeInSprites;
  const engine::Sprite* idleSprite = nullptr;
  float animationSpeed = 0.1f;
  float activeTimeSeconds = 3;
  float inactiveTimeSeconds = 2;
  bool canBeKilledWhenActive = true;
  bool faceFlipToPlayer = true;
  float moveAnimationSpeed = 0;
  int currentFrame = 0;
  engine::BoxCollider2D* boxCollider = nullptr;
  EnemyControllerBase* baseScript = nullptr;
  bool started = false;

  void awake() override;
  void start() override;
  void update() override;
  void ShowUpAnimation();
  void HideAnimation();
  void setKillable(bool killable);
  void enableCollider(bool enabled);
  void Flip(bool flip);
  bool isPlayerToTheRightOfMe() const;
  // Out of the ground: it can be stomped, shot and touched.
  bool isOut() const { return out_; }

 private:
  void show(const engine::Sprite* s);
  void setKillFlags(bool k);
  bool out_ = false;
};

}  // namespace teko
