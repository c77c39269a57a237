#pragma once
// A banner along the bottom of the view that tells the player, for a few seconds, that progress
// can't be saved and why ("read-only", "disk full", ...). It watches the engine's preference
// store, lives in the scene kept across scene loads and draws over every other canvas; it shows
// again only when saving starts to fail anew (or for another reason), never every frame.
#include <string>

#include "platform/Component.h"

namespace engine {
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace teko {

class SaveProblemNotice : public engine::Component {
 public:
  static constexpr float kShownSeconds = 6.f;  // real seconds: a paused game shows it too
  static constexpr int kCanvasOrder = 100;     // over the HUD and its windows

  engine::GameObject* banner = nullptr;
  engine::Text* text = nullptr;

  void update() override;
  static std::string message(const std::string& reason);

 private:
  int shownProblem_ = 0;  // the store's problem count last shown
  float shownFor_ = 0;
};

// Adds the notice to the engine's persistent scene.
void addSaveProblemNotice(engine::Engine& engine);

}  // namespace teko
