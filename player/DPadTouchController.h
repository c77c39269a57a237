#pragma once
// The on-screen direction pad: a finger on its left half walks left, on its right half walks
// right; sliding across the centre reverses the walk. The up and down arrow buttons put it into
// the climb and squat states, in which drags are ignored.
#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace teko {

class DPadTouchController : public engine::Component, public engine::PointerHandler {
 public:
  const engine::Sprite* normalSprite = nullptr;
  const engine::Sprite* leftArrow = nullptr;
  const engine::Sprite* rightArrow = nullptr;
  const engine::Sprite* downArrow = nullptr;
  const engine::Sprite* upArrow = nullptr;
  engine::Image* image = nullptr;
  bool playerSquat = false;
  bool playerClimb = false;

  void start() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onDrag(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;

  void resetSprites();
  void StartPlayerSquat();
  void StartPlayerClimbOnLadder();

 private:
  void walkTowards(const engine::PointerEvent& e);
  void show(const engine::Sprite* sprite);
};

}  // namespace teko
