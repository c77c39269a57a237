#pragma once
// The up or down arrow button that appears near ladders and bonus entrances: pressing it climbs
// or squats through the direction pad, releasing it stops.
#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace teko {

class UpDownButtonsController : public engine::Component, public engine::PointerHandler {
 public:
  const engine::Sprite* downSprite = nullptr;    // pressed look
  const engine::Sprite* normalSprite = nullptr;  // taken at start
  engine::Image* spriteImage = nullptr;
  bool isUpArrow = false;

  void start() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;
  // Back to the resting look (the HUD calls it when it hides or shows the arrows).
  void setUnclicked();
};

}  // namespace teko
