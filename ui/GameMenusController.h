#pragma once
// The in-level controller of everything drawn over a running level: the HUD (time, coins, score,
// bullets, level), the intro banner, the pause, game-over / timeout and level-complete windows,
// the black fade, the "Hurry Up!!!" banner, the first-play tutorial and the three ways out of a
// level (restart, next level, back to "MenuScene"). Other objects reach it through
// GameManager::gameMenusController. The "GameMenusController" object template builds it with its
// whole interface tree; the fields below point into that tree (children of its own object, so
// they live exactly as long as it does).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameMenus.h"
#include "platform/Math.h"

namespace engine {
class GameObject;
class Text;
class Image;
class Button;
struct Sprite;
}  // namespace engine

namespace teko {

class MenuFocus;

class GameMenusController : public GameMenus {
 public:
  // Windows (each switched on and off as a whole; GetReadyGUI and the climbing buttons are
  // GameMenus fields).
  engine::GameObject* GUIS = nullptr;
  engine::GameObject* MainGUI = nullptr;
  engine::GameObject* ControlsGUI = nullptr;
  engine::GameObject* LoadingGUI = nullptr;
  engine::GameObject* PauseGUI = nullptr;
  engine::GameObject* TimeoutGUI = nullptr;
  engine::GameObject* StoreGUI = nullptr;
  engine::GameObject* RateGUI = nullptr;
  engine::GameObject* LevelFinishGUI = nullptr;
  engine::GameObject* HurryUpGUI = nullptr;
  engine::GameObject* FadeInOutGUI = nullptr;
  engine::Image* fadeInOutImage = nullptr;
  engine::GameObject* reviveGUI = nullptr;
  engine::GameObject* randomRewardGUI = nullptr;
  engine::GameObject* randomRewardPrincessGUI = nullptr;
  engine::GameObject* rewardToast = nullptr;
  engine::GameObject* rewardToastPrincess = nullptr;
  engine::GameObject* tutorialObject = nullptr;
  engine::GameObject* BossLivesGUI = nullptr;   // the boss's hearts, under the HUD's top row
  std::vector<engine::GameObject*> bossHearts;  // one per life shown, left to right
  std::vector<engine::GameObject*> tutorialSteps;

  // Texts and buttons.
  engine::Text* PauseText = nullptr;
  engine::Text* TimeoutText = nullptr;
  engine::Text* LevelCompleteText = nullptr;
  engine::Text* ScoreLevelFinishText = nullptr;
  engine::Text* HighscoreText = nullptr;
  engine::Text* ScoreText = nullptr;
  engine::Text* TimeText = nullptr;
  engine::Text* CoinsText = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* HurryUpText = nullptr;
  engine::Text* GetReadyText = nullptr;
  engine::Text* CoinsTextText = nullptr;
  engine::Text* TimeTextText = nullptr;
  engine::Text* ScoreTextText = nullptr;
  engine::Text* bulletsCountText = nullptr;
  engine::Text* GameOverRewardButtonText = nullptr;
  engine::Text* GameFinishRewardButtonText = nullptr;
  engine::Button* levelCompleteRestartButton = nullptr;
  engine::Button* levelCompleteNextLevelButton = nullptr;
  engine::Button* levelCompleteMenuButton = nullptr;
  engine::Button* reinstantiateButton = nullptr;
  engine::Button* gameOverRewardButton = nullptr;     // coins for a video (game over, timeout)
  engine::Button* levelFinishRewardButton = nullptr;  // coins for a video (level complete)
  engine::Button* timeoutRestartButton = nullptr;
  engine::Button* timeoutMenuButton = nullptr;
  engine::Button* pauseResumeButton = nullptr;
  engine::Button* pauseRestartButton = nullptr;
  engine::Button* pauseMenuButton = nullptr;
  engine::Button* pauseTouchControlsButton = nullptr;  // the on-screen controls, chosen or not
  engine::Button* pauseButton = nullptr;
  engine::Button* tutorialNextButton = nullptr;
  MenuFocus* pauseFocus = nullptr;  // the pause window's buttons by arrows (Enter: the framed one)
  const engine::Sprite* defaultUpButtonSprite = nullptr;
  const engine::Sprite* defaultDownButtonSprite = nullptr;
  std::array<engine::Image*, 3> LevelFinishStars{};
  const engine::Sprite* StarEnabledSprite = nullptr;
  std::string floatingScore = "FloatingScore";  // object template of the floating score
  int currentTutorialStep = 0;

  // ---- Engine callbacks ----------------------------------------------------------------------
  void awake() override;
  void update() override;
  void onApplicationPause(bool paused) override;

  // ---- HUD -------------------------------------------------------------------------------------
  void UpdateTimeText(int time) override;
  void ShowBossLives(int lifes, int startLifes) override;
  void HideBossLives() override;
  void UpdateCoinsText(int coins, bool reset) override;
  void UpdateCoinsTextAndSave(int coins);
  void updateCoinsTextStore();
  void UpdateScoreText(int score, bool reset) override;
  void updateBulletsCountText() override;
  void instantiateFloatingText(engine::Vec2 position, int score) override;
  void setUpDownButtonsUnclicked() override;
  void HideMainGUI() override;
  void ShowGUIS();
  void HideGUIS();
  void ShowHurryUpText() override;
  void HideHurryUp();
  void fadeInAndOutBlack() override;
  void fadeInAndOutBlackWithDelay(float time) override;
  void changeFadeInOutColor(float value);

  // ---- Flow ------------------------------------------------------------------------------------
  void StartGame();
  void ShowControlsGUI();
  // The on-screen controls show with the HUD once a finger has touched the screen or the player
  // chose them (the pause window's button, kept in the preferences).
  bool onScreenControlsWanted() const;
  void toggleTouchControls();
  void PauseGame(bool fromBackground);
  void showPauseUi();
  void ResumeGame();
  void ShowStoreGUI();
  void showStoreUi();
  void ReviveGUIShow() override;
  void TimeoutShow() override;
  void GameOverShow() override;
  void showGameOverUi();
  void GameOverHide() override;
  void changeReinstantiateButtonState();
  void ReinstantiatePlayerFromCheckpoint();
  // The checkpoint button: with an advert service a video pays for the revive (at its close);
  // without one the hero goes back at once.
  void ReviveButton();
  void GameOverRewardVideo();
  // The store's item videos: a potion, 5 bullets, dynamite, a shield for the hero.
  void showRewardedAdGamePotion();
  void showRewardedAdGameBullet();
  void showRewardedAdGameDynamite();
  void showRewardedAdGameShield();
  void LevelFinishRewardVideo();
  // After a video closed without its reward: the reward buttons may be pressed again.
  void enableRewardButtons();
  void RandomRewardShow(bool gameComplete) override;
  void RandomRewardHide();
  // The fairy queen's reward window (her video paid): the game stands while it is open.
  void RandomRewardPrincessShow();
  void RandomRewardPrincessHide();
  void LevelFinishShow(bool gameComplete) override;
  void UpdateLevelFinishScoreText(int score) override;
  void UpdateLevelFinishStars(int star) override;
  void ShowLevelFinishHighScoreText() override;
  void UpdateLevelFinishHighScoreText(std::string_view text) override;
  void EnableLevelFinishButtons() override;
  void RestartLevel(std::string_view source);
  void LoadNextLevel();
  void GoToMenu();
  void GoToMenuUi();
  void loadNextLevelWithoutInterstitial();
  void initTutorial();
  void setNextTutorialStep();
  bool tutorialWaiting() const override;
  void showNoVideoToast() override;

  // The running level's controller (GameManager::gameMenusController), or nullptr.
  static GameMenusController* current();

  // The window that takes Enter and Escape now, or nullptr while playing.
  engine::GameObject* activeWindow() const;

 private:
  engine::Coroutine afterWait(float seconds, void (GameMenusController::*then)());
  engine::Coroutine restartLevel(std::string source, float time);
  engine::Coroutine loadNextLevelAfter(float time);
  engine::Coroutine goToMenuAfterZeroPointZeroFive();
  engine::Coroutine fadeAfter(float time);
  void changeScene(std::string_view scene);
  void setLevelFinishButtonsInteractable(bool on);
  bool requestRewardedVideo(std::string_view placement, std::string_view scenario,
                            engine::Button* button);
  void applyTitles();
  void showTouchControlsChoice();
  void attachOnScreenControls();

  bool leaving_ = false;     // a scene change is on its way: further requests are ignored
  float tutorialHeroX_ = 0;  // where the hero stood when the card came up
};

// Waits `seconds` of game time; while the game stands still (time scale 0: pause, timeout) the
// frames count in real time instead, so a wait started from such a window still ends.
engine::Coroutine waitGameTimeOrRealWhilePaused(float seconds);
// Waits while a full-screen advert covers the game.
engine::Coroutine waitForAdvertToClose();

}  // namespace teko
