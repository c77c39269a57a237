#pragma once
// The level's music channel and its catalogue of sound effects. Every other behaviour asks for a
// sound by operation name (PlayCoinSound...) and never holds clips itself.
//
// Music: one looping channel (the object's own AudioSource). A music request remembers its clip
// as `savedClip` and plays it, unless the star music plays: then it is only remembered and heard
// when the star ends. Boss music always plays at once. Effects: each one gets a temporary source
// of its own that removes itself when the clip is over, so effects overlap and never cut the music.
// A missing clip is silent.
#include <functional>
#include <span>
#include <string_view>

#include "core/SceneLink.h"
#include "platform/Component.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace teko {

class GameMusicManager : public engine::Component {
 public:
  using Clip = const engine::AudioClip*;

  GameMusicManager();

  // Music clips.
  Clip MainMusic = nullptr;  // the level's music (set by the level theme)
  Clip CloudsMusic = nullptr;
  Clip UndergroundMusic = nullptr;
  Clip WaterMusic = nullptr;
  Clip CastleMusic = nullptr;
  Clip BossMusic = nullptr;
  Clip StarMusic = nullptr;  // its length is the length of the star protection
  Clip mainClip = nullptr;   // the level's music to return to from a bonus area

  // Effect clips.
  Clip coinClip = nullptr, enemyStompClip = nullptr, jumpNormalClip = nullptr,
       jumpWaterClip = nullptr, pushButtonClip = nullptr, gratingsOpenClip = nullptr,
       hitBlockClip = nullptr, destroyBlockClip = nullptr, mushroomAppearClip = nullptr,
       punchingGloveClip = nullptr, fireworkClip = nullptr, portalClip = nullptr,
       randomRewardSwitchClip = nullptr, randomRewardGetClip = nullptr, treasureBoxClip = nullptr,
       boss9Sound = nullptr, playerGrowupClip = nullptr, shotClip = nullptr,
       enemyDeadClip = nullptr, playerDecreaseLifeClip = nullptr, enterPipeClip = nullptr,
       iceBlockClip = nullptr, runningTimeClip = nullptr, trampoline1Clip = nullptr,
       trampoline2Clip = nullptr, queenClip = nullptr, slidingEnemyBounceClip = nullptr,
       baloonClip = nullptr, enemyStoneClip = nullptr, explosionClip = nullptr,
       fallingBlockClip = nullptr, checkpointClip = nullptr, flyingFishClip = nullptr,
       ghostClip = nullptr, magnetCollected = nullptr, gameOverClip = nullptr,
       flagDownClip = nullptr, levelClearClip = nullptr, highscoreClip = nullptr,
       cannonShotClip = nullptr;

  // One effect operation: its name, the clip field it plays and the clip's file name
  // (assets/sounds/<clip>.wav).
  struct Effect {
    std::string_view operation;
    Clip GameMusicManager::*field;
    std::string_view clip;
  };
  static std::span<const Effect> effects();
  // Fills every clip field from the asset folder: the effects by their field names, the music
  // from assets/music (MainMusic and mainClip get the default level music until a theme sets them).
  void loadClips();

  // The hero as the star music sees it; its controller calls this when it starts. `stopsMusic`
  // answers whether the hero is dead or has finished the level; `endStarProtection` is its
  // DisableProtectedByStar. Neither is called once the hero component is gone.
  void setHero(engine::Component& hero, std::function<bool()> stopsMusic,
               std::function<void()> endStarProtection);

  // Music operations.
  void PlayMainMusic() { requestMusic(MainMusic); }
  void PlayCloudsMusic() { requestMusic(CloudsMusic); }
  void PlayUndergroundMusic() { requestMusic(UndergroundMusic); }
  void PlayWaterMusic() { requestMusic(WaterMusic); }
  void PlayCastleMusic() { requestMusic(CastleMusic); }
  void PlayMainClip() { requestMusic(mainClip); }
  void PlayAudioClip(Clip clip) { requestMusic(clip); }
  void PlayBossMusic();
  void PlayStarMusic();
  void PlaySavedClip();
  void DisablePlayerProtected();
  void MuteMusic(bool mute);
  Clip GetAudioClip() const { return savedClip; }
  void setMainClip(Clip clip) { mainClip = MainMusic = clip; }
  // Plays any clip once as an effect, on a temporary source of its own.
  void PlayClip(Clip clip);

  // Effect operations.
  void PlayCoinSound() { PlayClip(coinClip); }
  void PlayEnemyStompSound() { PlayClip(enemyStompClip); }
  void PlayJumpNormalSound() { PlayClip(jumpNormalClip); }
  void PlayJumpWaterSound() { PlayClip(jumpWaterClip); }
  void PlayPushButtonSound() { PlayClip(pushButtonClip); }
  void PlayGratingsOpenSound() { PlayClip(gratingsOpenClip); }
  void PlayHitBlockSound() { PlayClip(hitBlockClip); }
  void PlayBlockDestroySound() { PlayClip(destroyBlockClip); }
  void PlayMushroomAppearSound() { PlayClip(mushroomAppearClip); }
  void PlayPunchingGloveSound() { PlayClip(punchingGloveClip); }
  void PlayFireworkSound() { PlayClip(fireworkClip); }
  void PlayPortalSound() { PlayClip(portalClip); }
  void PlayRandomRewardSwitchSound() { PlayClip(randomRewardSwitchClip); }
  void PlayRandomRewardGetSound() { PlayClip(randomRewardGetClip); }
  void PlayTreasureBoxSound() { PlayClip(treasureBoxClip); }
  void PlayBoss9Sound() { PlayClip(boss9Sound); }
  void PlayPlayerGrowupSound() { PlayClip(playerGrowupClip); }
  void PlayShotSound() { PlayClip(shotClip); }
  void PlayEnemyDeadSound() { PlayClip(enemyDeadClip); }
  void PlayPlayerDecreaseSound() { PlayClip(playerDecreaseLifeClip); }
  void PlayEnterPipeSound() { PlayClip(enterPipeClip); }
  void PlayIceBlockSound() { PlayClip(iceBlockClip); }
  void PlayRunningTimeSound() { PlayClip(runningTimeClip); }
  void PlayTrampoline1Sound() { PlayClip(trampoline1Clip); }
  void PlayTrampoline2Sound() { PlayClip(trampoline2Clip); }
  void PlayQueenSound() { PlayClip(queenClip); }
  void PlaySlidingEnemyBounceSound() { PlayClip(slidingEnemyBounceClip); }
  void PlayBaloonSound() { PlayClip(baloonClip); }
  void PlayEnemyStoneSound() { PlayClip(enemyStoneClip); }
  void PlayExplosionSound() { PlayClip(explosionClip); }
  void PlayFallingBlockSound() { PlayClip(fallingBlockClip); }
  void PlayCheckpointSound() { PlayClip(checkpointClip); }
  void PlayFlyingFishSound() { PlayClip(flyingFishClip); }
  void PlayGhostSound() { PlayClip(ghostClip); }
  void PlayerPowerUpSound() { PlayClip(magnetCollected); }
  void PlayGameOverSound() { PlayClip(gameOverClip); }
  // The flag's sound, then the level-clear sound when it is over.
  void PlayFlagDownSound();
  void PlayLevelClearSound() { PlayClip(levelClearClip); }
  void PlayHighscoreSound() { PlayClip(highscoreClip); }
  void PlayCannonShotSound() { PlayClip(cannonShotClip); }

  // The music channel; null only when the object has none and none could be made.
  engine::AudioSource* audioSource() { return channel(); }
  Clip savedClip = nullptr;
  float savedVolume = 1.f;

  void awake() override;
  void start() override;

 private:
  void requestMusic(Clip clip);
  bool starPlaying();
  engine::AudioSource* channel();
  void switchTo(Clip clip);

  engine::AudioSource* source_ = nullptr;  // a component of this object
  SceneLink<engine::Component> hero_;
  std::function<bool()> heroStopsMusic_;
  std::function<void()> heroEndStarProtection_;
};

}  // namespace teko
