/*
 * Runs the level's music channel and its one-shot effects, with both reachable by operation name.
 * One table drives the effects: the constructor turns its rows into named operations and loadClips
 * fills the matching clip fields, while the music names come from a JSON file read once. Ordinary
 * music requests record savedClip and give way to a star in progress; the star's two delayed calls
 * later bring back the recorded music and end the hero's protection. A star counts as playing
 * while its clip sits on the channel, so ending one means taking that clip off.
 */
#include "core/GameMusicManager.h"

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "core/GameManager.h"
#include "platform/Engine.h"

namespace teko {
namespace {

using M = GameMusicManager;

// When the star music is missing (a clip of length 0) the star still protects for this long.
constexpr float kFallbackStarSeconds = 10.f;

// Which piece plays for which music field: assets/music/music.json ("clips"), and the level
// music of World_1 until a theme sets its own. These defaults stand in for a missing file.
struct MusicNames {
  // The transparent comparator lets clip() search with a string_view without building a
  // std::string.
  std::map<std::string, std::string, std::less<>> clips{
      {"CloudsMusic", "clouds"}, {"UndergroundMusic", "underground"},
      {"WaterMusic", "water"},   {"CastleMusic", "castle"},
      {"BossMusic", "boss"},     {"StarMusic", "star"}};
  std::string levelMusic = "level_meadow";
  // A field without an entry falls back to its own name as the piece name, so the lookup never
  // fails here.
  std::string clip(std::string_view field) const {
    auto it = clips.find(field);
    return it == clips.end() ? std::string(field) : it->second;
  }
};

const MusicNames& musicNames() {
  // The lambda runs on the first call only, so the file is read and any warning logged once per
  // process; later edits to the file have no effect until a restart.
  static const MusicNames names = [] {
    MusicNames n;
    std::string error;
    auto text = engine::Engine::get().resources().readText("music/music.json", {}, &error);
    // Parsing with exceptions off gives a discarded value on bad syntax, and a missing file gives
    // a null document. Both end in the warning below with the defaults untouched.
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || doc.is_discarded() || !doc.is_object()) {
      engine::log::warn("music: music/music.json ", text ? "is not a JSON object" : error,
                        "; using the built-in music names");
      return n;
    }
    // Entries override the defaults one by one: a file that names only BossMusic keeps the other
    // five pieces, and a value that is not a string is skipped.
    if (auto clips = doc.find("clips"); clips != doc.end() && clips->is_object())
      for (auto& [field, piece] : clips->items())
        if (piece.is_string()) n.clips[field] = piece.get<std::string>();
    if (auto themes = doc.find("themes"); themes != doc.end() && themes->is_object())
      if (auto w1 = themes->find("World_1"); w1 != themes->end() && w1->is_string())
        n.levelMusic = w1->get<std::string>();
    return n;
  }();
  return names;
}

// The size must match the number of rows. A spare slot would be value-initialised with a null
// field pointer, which loadClips would then write through.
constexpr std::array<M::Effect, 40> kEffects{{
    {"PlayCoinSound", &M::coinClip, "coinClip"},
    {"PlayEnemyStompSound", &M::enemyStompClip, "enemyStompClip"},
    {"PlayJumpNormalSound", &M::jumpNormalClip, "jumpNormalClip"},
    {"PlayJumpWaterSound", &M::jumpWaterClip, "jumpWaterClip"},
    {"PlayPushButtonSound", &M::pushButtonClip, "pushButtonClip"},
    {"PlayGratingsOpenSound", &M::gratingsOpenClip, "gratingsOpenClip"},
    {"PlayHitBlockSound", &M::hitBlockClip, "hitBlockClip"},
    {"PlayBlockDestroySound", &M::destroyBlockClip, "destroyBlockClip"},
    {"PlayMushroomAppearSound", &M::mushroomAppearClip, "mushroomAppearClip"},
    {"PlayPunchingGloveSound", &M::punchingGloveClip, "punchingGloveClip"},
    {"PlayFireworkSound", &M::fireworkClip, "fireworkClip"},
    {"PlayPortalSound", &M::portalClip, "portalClip"},
    {"PlayRandomRewardSwitchSound", &M::randomRewardSwitchClip, "randomRewardSwitchClip"},
    {"PlayRandomRewardGetSound", &M::randomRewardGetClip, "randomRewardGetClip"},
    {"PlayTreasureBoxSound", &M::treasureBoxClip, "treasureBoxClip"},
    {"PlayBoss9Sound", &M::boss9Sound, "boss9Sound"},
    {"PlayPlayerGrowupSound", &M::playerGrowupClip, "playerGrowupClip"},
    {"PlayShotSound", &M::shotClip, "shotClip"},
    {"PlayEnemyDeadSound", &M::enemyDeadClip, "enemyDeadClip"},
    {"PlayPlayerDecreaseSound", &M::playerDecreaseLifeClip, "playerDecreaseLifeClip"},
    {"PlayEnterPipeSound", &M::enterPipeClip, "enterPipeClip"},
    {"PlayIceBlockSound", &M::iceBlockClip, "iceBlockClip"},
    {"PlayRunningTimeSound", &M::runningTimeClip, "runningTimeClip"},
    {"PlayTrampoline1Sound", &M::trampoline1Clip, "trampoline1Clip"},
    {"PlayTrampoline2Sound", &M::trampoline2Clip, "trampoline2Clip"},
    {"PlayQueenSound", &M::queenClip, "queenClip"},
    {"PlaySlidingEnemyBounceSound", &M::slidingEnemyBounceClip, "slidingEnemyBounceClip"},
    {"PlayBaloonSound", &M::baloonClip, "baloonClip"},
    {"PlayEnemyStoneSound", &M::enemyStoneClip, "enemyStoneClip"},
    {"PlayExplosionSound", &M::explosionClip, "explosionClip"},
    {"PlayFallingBlockSound", &M::fallingBlockClip, "fallingBlockClip"},
    {"PlayCheckpointSound", &M::checkpointClip, "checkpointClip"},
    {"PlayFlyingFishSound", &M::flyingFishClip, "flyingFishClip"},
    {"PlayGhostSound", &M::ghostClip, "ghostClip"},
    {"PlayerPowerUpSound", &M::magnetCollected, "magnetCollected"},
    {"PlayGameOverSound", &M::gameOverClip, "gameOverClip"},
    {"PlayFlagDownSound", &M::flagDownClip, "flagDownClip"},
    {"PlayLevelClearSound", &M::levelClearClip, "levelClearClip"},
    {"PlayHighscoreSound", &M::highscoreClip, "highscoreClip"},
    {"PlayCannonShotSound", &M::cannonShotClip, "cannonShotClip"},
}};

}  // namespace

std::span<const GameMusicManager::Effect> GameMusicManager::effects() { return kEffects; }

GameMusicManager::GameMusicManager() {
  // Delayed calls, tween completions and messages reach the manager by these names.
  for (const Effect& e : kEffects) {
    // The lambda captures which field to read, not the clip in it. The fields are still null
    // during construction, so the clip has to be looked up when the operation runs. The flag sound
    // is kept apart because its method also schedules the level-clear sound.
    Clip M::*field = e.field;
    if (e.operation == "PlayFlagDownSound")
      defineOperation(std::string(e.operation), [this] { PlayFlagDownSound(); });
    else
      defineOperation(std::string(e.operation), [this, field] { PlayClip(this->*field); });
  }
  defineOperation("PlayMainMusic", [this] { PlayMainMusic(); });
  defineOperation("PlayCloudsMusic", [this] { PlayCloudsMusic(); });
  defineOperation("PlayUndergroundMusic", [this] { PlayUndergroundMusic(); });
  defineOperation("PlayWaterMusic", [this] { PlayWaterMusic(); });
  defineOperation("PlayCastleMusic", [this] { PlayCastleMusic(); });
  defineOperation("PlayMainClip", [this] { PlayMainClip(); });
  defineOperation("PlayBossMusic", [this] { PlayBossMusic(); });
  defineOperation("PlayStarMusic", [this] { PlayStarMusic(); });
  defineOperation("PlaySavedClip", [this] { PlaySavedClip(); });
  defineOperation("DisablePlayerProtected", [this] { DisablePlayerProtected(); });
}

void GameMusicManager::loadClips() {
  for (const Effect& e : kEffects) this->*e.field = engine::AudioClip::load(e.clip);
  const MusicNames& names = musicNames();
  CloudsMusic = engine::AudioClip::load(names.clip("CloudsMusic"));
  UndergroundMusic = engine::AudioClip::load(names.clip("UndergroundMusic"));
  WaterMusic = engine::AudioClip::load(names.clip("WaterMusic"));
  CastleMusic = engine::AudioClip::load(names.clip("CastleMusic"));
  BossMusic = engine::AudioClip::load(names.clip("BossMusic"));
  StarMusic = engine::AudioClip::load(names.clip("StarMusic"));
  // Sets both MainMusic and mainClip, so the main music and the return from a bonus area start out
  // with the same piece.
  setMainClip(engine::AudioClip::load(names.levelMusic));
}

void GameMusicManager::setHero(engine::Component& hero, std::function<bool()> stopsMusic,
                               std::function<void()> endStarProtection) {
  // The link guards both callbacks: they are tested for only after hero_ reads non-null, so
  // whatever they capture need not outlive the hero component.
  hero_ = &hero;
  heroStopsMusic_ = std::move(stopsMusic);
  heroEndStarProtection_ = std::move(endStarProtection);
}

void GameMusicManager::awake() { GameManager::instance().MusicManager = this; }

// Settles the audio source and the initial savedVolume even if no music has been requested yet.
void GameMusicManager::start() { channel(); }

engine::AudioSource* GameMusicManager::channel() {
  // Looked up on first use rather than only at start: the level start may ask for music before
  // this behaviour's start has run.
  if (!source_) {
    source_ = getComponent<engine::AudioSource>();
    if (!source_) {
      engine::log::warn("GameMusicManager on '", gameObject().name(),
                        "' has no audio source; adding a looping one");
      source_ = &gameObject().addComponent<engine::AudioSource>();
      source_->loop = true;
    }
    // Taken once, when the source is first found or made, so that unmuting without an earlier mute
    // restores the source's own volume.
    savedVolume = source_->volume();
  }
  return source_;
}

bool GameMusicManager::starPlaying() {
  // An unset star clip must not make an empty channel count as "star music playing".
  return StarMusic && channel()->clip() == StarMusic;
}

// Leaves savedClip alone, which lets the star take the channel without losing the music to return
// to.
void GameMusicManager::switchTo(Clip clip) {
  engine::AudioSource* c = channel();
  c->setClip(clip);
  c->play();
}

void GameMusicManager::requestMusic(Clip clip) {
  // Recorded before the star check, so the last request wins: if water and then castle music are
  // asked for during a star, castle plays when it ends.
  savedClip = clip;
  if (!starPlaying()) switchTo(clip);
}

// Skips the star check and takes the channel at once. Recording the clip matters too: a star timer
// still pending will call PlaySavedClip, which then finds the boss music instead of the earlier
// piece.
void GameMusicManager::PlayBossMusic() {
  savedClip = BossMusic;
  switchTo(BossMusic);
}

void GameMusicManager::PlayStarMusic() {
  // Without a star clip the current music carries on and new requests are not held back, yet the
  // protection below is still timed.
  if (StarMusic) switchTo(StarMusic);
  float seconds = StarMusic ? StarMusic->length() : 0.f;
  if (seconds <= 0) {
    engine::log::warn("star music '", StarMusic ? StarMusic->name() : std::string("(none)"),
                      "' has no length; the star lasts ", kFallbackStarSeconds, " s");
    seconds = kFallbackStarSeconds;
  }
  // A second star restarts the star's time instead of being cut short by the first one's end.
  cancelInvoke("PlaySavedClip");
  cancelInvoke("DisablePlayerProtected");
  // Both calls use the same delay, so music and protection end together. With a 12 s clip, a star
  // taken at 0 s and another at 8 s end at 20 s, not at 12 s.
  invoke("PlaySavedClip", seconds);
  invoke("DisablePlayerProtected", seconds);
}

void GameMusicManager::PlaySavedClip() {
  // With no hero linked, or no callback set, the music simply resumes.
  if (hero_.get() && heroStopsMusic_ && heroStopsMusic_()) {
    // The music is not resumed, but the star overlay is over: left on the channel, the star clip
    // would swallow every later music request (a revive at the checkpoint would stay silent).
    engine::AudioSource* c = channel();
    // Only the star clip is removed; other music on the channel is left as it is. The saved clip
    // is put in place but not started.
    if (starPlaying()) {
      c->stop();
      c->setClip(savedClip);
    }
    return;
  }
  // Goes straight to switchTo because the star clip may still be on the channel, and requestMusic
  // would take that as a star in progress and never start the music.
  switchTo(savedClip);
}

// Scheduled separately from PlaySavedClip, so the protection ends even when that call returns
// early without resuming music.
void GameMusicManager::DisablePlayerProtected() {
  if (hero_.get() && heroEndStarProtection_) heroEndStarProtection_();
}

void GameMusicManager::MuteMusic(bool mute) {
  engine::AudioSource* c = channel();
  if (mute) {
    // A second mute must not store the 0 set by the first. From volume 0.6, mute, mute, unmute
    // gives 0.6 again. Only the music channel is affected, as effects play on their own sources.
    if (c->volume() > 0) savedVolume = c->volume();
    c->setVolume(0);
  } else {
    c->setVolume(savedVolume);
  }
}

void GameMusicManager::PlayClip(Clip clip) {
  if (!clip || clip->length() <= 0) return;  // a missing clip is silent
  engine::GameObject& temp = scene().createObject("Temporary AudioSource");
  auto& source = temp.addComponent<engine::AudioSource>(clip);
  source.play();
  // The delay equals the clip's length, so the object goes when the sound is over. This is also
  // why a clip of length 0 is turned away above.
  scene().destroy(temp, clip->length());
}

void GameMusicManager::PlayFlagDownSound() {
  PlayClip(flagDownClip);
  // A 2 s flag clip delays the level-clear sound by 2 s; a missing one gives no delay, so the
  // level-clear sound is still requested. The name must match an operation defined in the
  // constructor.
  invoke("PlayLevelClearSound", flagDownClip ? flagDownClip->length() : 0.f);
}

}  // namespace teko
