#pragma once
// The menu scene's stand-in until the main menu arrives: the game's logo and a scrollable grid of
// the 120 levels by world, each with its best stars; unlocked levels start the level scene.
// Arrow keys move the selection, Enter starts it.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace engine {
class Engine;
class Button;
class ScrollView;
class GameObject;
}  // namespace engine

namespace teko {

class LevelListMenu : public engine::Component {
 public:
  std::vector<engine::Button*> levelButtons;  // index = level - 1
  engine::GameObject* selection = nullptr;    // the frame around the selected level
  engine::ScrollView* scroll = nullptr;
  int selected = 0;
  // The game was opened by a push message (its free spin waits for the wheel).
  bool startedFromNotification = false;

  void start() override;
  void update() override;
  void startLevel(int level);

  static bool unlocked(int level);
  // The ui atlas's badge of 1-3 best stars under a level's button.
  static std::string starBadgeSprite(int stars);
};

// Registers the scene "MenuScene" with this menu.
void registerLevelListMenu(engine::Engine& engine);

}  // namespace teko
