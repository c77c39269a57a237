#pragma once
// Keyboard and game-controller use of a screen's buttons: the arrows (a pad's D-pad and stick)
// move a visible frame to the nearest button in that direction, Enter or Space (a pad's south
// button) presses the framed one, Escape (a pad's Start or Back) goes back. The owner of the
// screen decides which screen takes the keys and calls handleKeys() for that one only; the mouse
// works on the buttons directly.
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace engine {
class Button;
class GameObject;
class Input;
}  // namespace engine

namespace teko {

class MenuFocus : public engine::Component {
 public:
  std::vector<engine::Button*> buttons;
  engine::Button* focused = nullptr;
  engine::GameObject* frame = nullptr;  // the focus frame, a child of a full-view rectangle
  std::function<void()> onBack;

  // Acts on this frame's keys. True when a key was used.
  bool handleKeys(engine::Input& input);
  // Moves the focus one step in (dx, dy); the nearest shown button that way, if any.
  void move(int dx, int dy);
  void focus(engine::Button* button);
  // The focused button, or the first shown one when the focused one is hidden.
  engine::Button* current();
  void lateUpdate() override;

  static void playClick();
};

}  // namespace teko
