#pragma once
// The level selection the player uses: a strip of world pages of 20 levels (4 rows of 5), one
// page in view, slid one page at a time in 0.4 s. A slide never starts while one runs. The page
// in view is kept in "LAST_SELECTED_LEVEL" (its place along the strip, 0 to 1) and opens again
// next time; before any was kept, the page of the furthest unlocked level opens.
#include <vector>

#include "platform/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace teko {

class LevelButton;

class LevelSelectWorldView : public engine::Component {
 public:
  static constexpr float kSlideSeconds = 0.4f;
  static constexpr float kPageWidth = 640.f;  // the view's width in canvas units

  engine::GameObject* ButtonsGUI = nullptr;  // holds the pages side by side
  std::vector<engine::GameObject*> pages;
  std::vector<LevelButton*> levelButtons;  // index = level - 1
  engine::Button* prevButton = nullptr;
  engine::Button* nextButton = nullptr;
  engine::Text* pageTitle = nullptr;
  int currentPage = 0;
  bool canSlideWorlds = true;

  // Shows the page to open with: the kept one, else the furthest unlocked level's.
  void openPage();
  void NextWorld();
  void PrevWorld();
  void ApplySlide(float x);
  void enableCanSlideWorlds();
  void saveLevelSelectSliderPosition(float value);
  // The page kept from the last visit, if any.
  static int keptPage();

 private:
  void slideTo(int page);
  void showArrows();
};

}  // namespace teko
