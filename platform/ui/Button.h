#pragma once
// A clickable widget: put it on an object with a RectTransform and a graphic (usually an Image).
// A click (press and release over it) calls the click callbacks while it is interactable. The
// target graphic's colour shows the state (normal, pressed, disabled tints), or its sprite swaps
// when a pressed / disabled sprite is set.
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class Graphic;
struct Sprite;

class Button : public Component, public PointerHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);

  // Called in the order added.
  void onClick(std::function<void()> fn) { clicks_.push_back(std::move(fn)); }
  void clearClicks() { clicks_.clear(); }
  // Presses it as a click would (keyboard shortcuts, tests); nothing when not interactable.
  void click();

  Graphic* targetGraphic = nullptr;  // default: the graphic on its object
  Color normalColor = Color::white();
  Color pressedColor = Color::rgba8(200, 200, 200);
  Color disabledColor = Color::rgba8(200, 200, 200, 128);
  const Sprite* pressedSprite = nullptr;
  const Sprite* disabledSprite = nullptr;

  void awake() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;
  bool handlesDrag() const override { return false; }

 private:
  void showState();
  std::vector<std::function<void()>> clicks_;
  bool interactable_ = true;
  bool pressed_ = false;
  const Sprite* normalSprite_ = nullptr;
  bool haveNormal_ = false;
};

}  // namespace engine
