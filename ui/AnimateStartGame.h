#pragma once
// The intro banner "Get Ready!" in the window GetReadyGUI: two bands slide in from above and
// below with the level's number and "Get Ready!", hold, and slide out, on real time while the
// game stands still; then play starts (time scale 1, the HUD, the hero's timer, the music).
// The first showing waits 0.4 s after the level starts; later showings (after a revive) begin at
// once.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class GameObject;
}

namespace teko {

class AnimateStartGame : public engine::Component {
 public:
  engine::GameObject* top = nullptr;
  engine::GameObject* bottom = nullptr;
  engine::GameObject* loadingCanvas = nullptr;
  engine::GameObject* text = nullptr;
  int showCounter = 0;
  engine::Vec2 topInitPos;
  engine::Vec2 bottomInitPos;

  // Seconds of real time: sliding in, holding, sliding out.
  float slideTime = 0.35f;
  float holdTime = 1.1f;

  void awake() override;
  void start() override;
  void onEnable() override;
  void Begin();
  void hide();

 private:
  void slide(engine::GameObject* band, engine::Vec2 to, bool last);
  bool begun_ = false;
};

}  // namespace teko
