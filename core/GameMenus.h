#pragma once
// What the hero and the level's objects ask of the in-level controller: the HUD counters, the
// floating score, the black fade, the start banner, the on-screen climbing buttons and the
// windows that end a level. ui's GameMenusController is the one implementation; the folders
// below ui reach it through GameManager::gameMenusController without knowing ui.
#include <string_view>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class GameObject;
}

namespace teko {

class GameMenus : public engine::Component {
 public:
  // Parts of the interface tree that the hero switches on and off itself (children of the
  // controller's object: they live exactly as long as it does).
  engine::GameObject* GetReadyGUI = nullptr;
  engine::GameObject* ControlsUpButton = nullptr;
  engine::GameObject* ControlsDownButton = nullptr;

  // ---- HUD ----
  virtual void UpdateTimeText(int time) = 0;
  // Adds `coins` to the balance, or sets it when `reset`.
  virtual void UpdateCoinsText(int coins, bool reset) = 0;
  // Adds `score` to the level's score, or sets it when `reset`.
  virtual void UpdateScoreText(int score, bool reset) = 0;
  virtual void updateBulletsCountText() = 0;
  virtual void instantiateFloatingText(engine::Vec2 position, int score) = 0;
  virtual void setUpDownButtonsUnclicked() = 0;
  virtual void HideMainGUI() = 0;
  virtual void ShowHurryUpText() = 0;
  virtual void fadeInAndOutBlack() = 0;
  virtual void fadeInAndOutBlackWithDelay(float time) = 0;
  // The first-play card is up and waits for the player: the level's clock stands meanwhile.
  virtual bool tutorialWaiting() const = 0;
  // The toast of a video asked for when none is there.
  virtual void showNoVideoToast() = 0;

  // ---- A boss fight ----
  // The boss's remaining lives (of those it started the fight with) on the HUD; hidden until a
  // fight starts and again when the hero's death resets it.
  virtual void ShowBossLives(int lifes, int startLifes) = 0;
  virtual void HideBossLives() = 0;

  // ---- The ways a level ends ----
  virtual void ReviveGUIShow() = 0;
  virtual void TimeoutShow() = 0;
  virtual void GameOverShow() = 0;
  virtual void GameOverHide() = 0;
  virtual void RandomRewardShow(bool gameComplete) = 0;
  virtual void LevelFinishShow(bool gameComplete) = 0;
  virtual void UpdateLevelFinishScoreText(int score) = 0;
  virtual void UpdateLevelFinishStars(int star) = 0;
  virtual void ShowLevelFinishHighScoreText() = 0;
  virtual void UpdateLevelFinishHighScoreText(std::string_view text) = 0;
  virtual void EnableLevelFinishButtons() = 0;
};

}  // namespace teko
