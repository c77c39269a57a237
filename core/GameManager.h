#pragma once
// The running game state of the whole process: the level being played, the coin and bullet
// counts while playing, the map bounds, the checkpoint snapshot, the score and the links to the
// current scene's controllers. It is not a scene object and survives every scene load; each
// controller writes its own link when it starts, and a link whose target is gone reads as null.
#include <string>
#include <vector>

#include "core/SceneLink.h"
#include "core/StaticStrings.h"
#include "platform/Math.h"

namespace engine {
class AudioClip;
}

namespace teko {

class PlayerController;
class Hero;
class GameMenus;
class GameMusicManager;
class CameraFollowPlayer;
class DPadTouchController;
class ABButtonsController;

// The state of the level being played. GameManager::Reset() replaces it whole when a level scene
// starts and when the flow leaves a level, so whatever belongs to one level goes here. The
// checkpoint snapshot is not part of it: it stays until the next checkpoint overwrites it, and
// checkpointReached says whether it is valid.
struct LevelState {
  float mapBoundsMin = 0;  // left edge of the playable area; moves right with the hero
  int maxScore = 0;        // the highest score the level can yield (every scoring object adds)
  int score = 0;
  int timeForLevel = StaticStrings::TimeForLevel;  // seconds on the timer at the start
  bool checkpointReached = false;
  // Objects put back to their start on a revive.
  std::vector<ObjectLink> gravityPlatforms;
  std::vector<ObjectLink> standDestroyBlocks;
  bool playerShiftCoinsX3OnGameOver = false;  // the triple-coins video was watched at the end
  int coinsEarnedAtLevelFail = 0;  // granted by the game-over video, added back on a revive
};

// Links name the controllers of the current scene. A folder reads a link only when it may
// include the target's header (docs/architecture.md): gameMenusController is the GameMenus
// interface of core, so every folder may call it; the hero's and the on-screen pad's links are
// read by player/ and ui/, and the others see the hero as core's Hero through hero().
class GameManager : public LevelState {
 public:
  // The single instance, made on first use and never destroyed.
  static GameManager& instance();

  // Public so a test can look at a fresh state; the game uses instance() only.
  GameManager() = default;
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // Starts a new level's state (LevelState). Coins, bullets, the level number, the other bounds
  // and the checkpoint snapshot stay.
  void Reset() { static_cast<LevelState&>(*this) = LevelState{}; }

  // Coins and bullets while playing. Setting them reports the new total to analytics
  // ("total_coins", "total_bullet"); saving them in the preferences is the caller's business.
  int coins() const { return coins_; }
  void setCoins(int value);
  int bulletsCount() const { return bulletsCount_; }
  void setBulletsCount(int value);

  float mapBoundsMax = 0;
  float mapBoundsBottom = 0;
  float mapBoundsTop = 0;
  float bonusMapPosition = 0;  // nothing assigns it: leaving a bonus area reads 0
  float cameraWidth = 0;       // visible world width, the measure of "near the hero"
  ObjectLink player;
  ObjectLink GameGUICanvas;
  SceneLink<PlayerController> playerController;
  // The same hero through the interface the folders below player/ may use; null without one.
  Hero* hero() const;
  engine::Vec2 bonusFallPosition;
  engine::Vec2 bonusCloudsSpawn;  // nothing assigns it
  int CurrentLevel = 1;
  SceneLink<GameMenus> gameMenusController;
  ObjectLink storeCoinsObject;  // the store's coin counter, when a store is open
  SceneLink<GameMusicManager> MusicManager;
  SceneLink<CameraFollowPlayer> cameraFollowPlayer;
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
  ObjectLink bossObject;
  SceneLink<DPadTouchController> dPadTouchController;
  SceneLink<ABButtonsController> aBButtonsController;

 private:
  int coins_ = 0;
  int bulletsCount_ = 0;
};

}  // namespace teko
