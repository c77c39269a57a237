#pragma once
// A button on the floor: the hero landing on it (not rising) presses it down frame by frame and
// then fires the level's actions once. A releasing button comes back up when the hero's feet
// leave it, fires its release actions and can be pressed again.
#include <vector>

#include "core/level/LevelObjectData.h"
#include "objects/LevelActions.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace teko {

class PushButton : public engine::Component, public LevelConfigurable {
 public:
  static constexpr float kSinkStep = 0.4f;

  engine::BoxCollider2D* coll = nullptr;
  LevelActions onPushButton, onReleaseButton;
  bool releaseWhenPlayerDontTouch = false;
  engine::SpriteRenderer* render = nullptr;
  float time = 0.1f;
  std::vector<const engine::Sprite*> sprites;  // the press, frame 0 = up
  bool started = false;
  engine::Vec2 initOffset;
  bool collides = false;
  bool pushed = false;

  // Level properties "onPushButton", "onReleaseButton" (actions, see LevelActions),
  // "releaseWhenPlayerDontTouch" (bool).
  void configureFromLevel(const LevelObjectData& data) override;
  void start() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;

 private:
  engine::Coroutine press();
  engine::CoroutineId pressId_ = 0;
};

// What the press of a button and a trampoline share: the hero's feet on it and lowering the hero
// with the device.
namespace devices {
bool isHeroFeet(const engine::Collider2D& c);
// The hero's object and its vertical speed, when there is a hero.
engine::GameObject* heroObject();
float heroVerticalSpeed();
bool heroIsDead();
void lowerHero(float by);
}  // namespace devices

}  // namespace teko
