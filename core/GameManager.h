#pragma once
// The running game state of the whole process: the level being played, the coin and bullet
// counts while playing, the map bounds, the checkpoint snapshot, the score and the links to the
// current scene's controllers. It is not a scene object and survives every scene load; each
// controller writes its own link when it starts, and a link whose target is gone reads as null.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/SceneLink.h"
#include "platform/Math.h"

namespace engine {
class AudioClip;
}

namespace teko {

class PlayerController;
class GameMenusController;
class GameMusicManager;
class CameraFollowPlayer;
class AdsController;
class DPadTouchController;
class ABButtonsController;
class GameController;

class GameManager {
 public:
  // The single instance, made on first use and never destroyed.
  static GameManager& instance();

  // Public so a test can look at a fresh state; the game uses instance() only.
  GameManager() = default;
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // Clears the state of one level: the score, the maximum score, the left bound, the checkpoint
  // flag, the revive lists and the game-over reward state. Coins, bullets, the level number, the
  // other bounds and the checkpoint snapshot stay.
  void Reset();

  // Coins and bullets while playing. Setting them reports the new total to analytics
  // ("total_coins", "total_bullet"); saving them in the preferences is the caller's business.
  int coins() const { return coins_; }
  void setCoins(int value);
  int bulletsCount() const { return bulletsCount_; }
  void setBulletsCount(int value);

  float mapBoundsMin = 0;
  float mapBoundsMax = 0;
  float mapBoundsBottom = 0;
  float mapBoundsTop = 0;
  float bonusMapPosition = 0;  // nothing assigns it: leaving a bonus area reads 0
  float cameraWidth = 0;       // visible world width, the measure of "near the hero"
  ObjectLink player;
  ObjectLink GameGUICanvas;
  SceneLink<PlayerController> playerController;
  engine::Vec2 bonusFallPosition;
  engine::Vec2 bonusCloudsSpawn;  // nothing assigns it
  int CurrentLevel = 1;
  SceneLink<GameMenusController> gameMenusController;
  ObjectLink loadingGUIMenu;
  bool canSlideWorlds = true;
  bool firstStart = true;
  ObjectLink gameCoinsObject;
  ObjectLink storeCoinsObject;
  SceneLink<GameMusicManager> MusicManager;
  SceneLink<CameraFollowPlayer> cameraFollowPlayer;
  SceneLink<AdsController> adsController;
  bool checkpointReached = false;
  engine::Vec2 checkpointPosition;
  float checkpointMaxMapBounds = 0;
  float checkpointMinMapBounds = 0;
  float checkpointMaxYMapBounds = 0;
  float checkpointMinYMapBounds = 0;
  int checkpointCoins = 0;
  int checkpointBullets = 0;
  int checkpointTime = 0;
  bool checkpointIsSwimming = false;
  std::vector<std::string> checkpointBackgroundSprites;  // sprite names of the background
  int scoreCheckpoint = 0;
  const engine::AudioClip* audioClipCheckpoint = nullptr;  // the music to resume (clips never die)
  int checkpointLifes = 0;
  int maxScore = 0;
  int score = 0;
  bool openAdShowed = false;
  ObjectLink bossObject;
  std::vector<ObjectLink> gravityPlatforms;
  std::vector<ObjectLink> standDestroyBlocks;
  int rewardRandomWindow = 0;
  ObjectLink ReviveGUI;
  bool playerShiftCoinsX3OnGameOver = false;
  SceneLink<DPadTouchController> dPadTouchController;
  SceneLink<ABButtonsController> aBButtonsController;
  int coinsAtLevelStart = 0;
  int coinsEarnedAtLevelFail = 0;
  int levelsFinishedInSession = 0;
  int howMuchMoreCoinsForLevelsFinish = 3;
  bool isMediationInitialized = false;
  bool reviveRewardFinished = false;
  bool princessRewardFinished = false;
  std::string rewardAdNotAvailableTemplate;  // object template name of the toast
  SceneLink<GameController> wheelController;
  ObjectLink getRewardFinishController;
  std::string sessionSpinId;
  // Kind of the bonus area the hero is entering.
  Enums::BonusLevelType bonusLevelType = Enums::BonusLevelType::Underground;

 private:
  int coins_ = 0;
  int bulletsCount_ = 0;
};

}  // namespace teko
