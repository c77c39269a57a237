#pragma once
// The other form of level selection: hand-placed pages of 10 levels with two arrows, one page
// shown at a time, opening on the page of the furthest unlocked level. The menu uses the world
// strip (LevelSelectWorldView); this form is kept for maps laid out by hand.
#include <vector>

#include "platform/Component.h"

namespace engine {
class GameObject;
}

namespace teko {

class LevelMapController : public engine::Component {
 public:
  std::vector<engine::GameObject*> worldsObjects;
  engine::GameObject* prevWorldButton = nullptr;
  engine::GameObject* nextWorldButton = nullptr;
  engine::GameObject* loadingCanvas = nullptr;
  int currentWorld = 0;

  void onEnable() override;
  void loadNextWorld(int increase);
  void loadMenuScene();

 private:
  void show();
};

}  // namespace teko
