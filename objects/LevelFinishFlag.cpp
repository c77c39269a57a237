/*
 * Places the flag's parts relative to a ground height, adds the top bonus to the attainable score
 * and spreads the fireworks over successive time windows. start() has to run before
 * playFireworks(), because it switches the fireworks off and works out divideBy, from which the
 * waves follow. Each firework then gets a coroutine of its own that waits, plays the sound and
 * activates the object.
 */
#include "objects/LevelFinishFlag.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"

namespace teko {
namespace {
constexpr int kWaves = 5;
constexpr float kWaveLength = 0.5f;
constexpr int kTopBonus = 2500;
constexpr float kPoleHeight = 12.f;
constexpr const char* kWavingFlag = "WavingFlag";
}  // namespace

void LevelFinishFlag::layOut(float groundY, float height) {
  engine::GameObject& root = gameObject();
  auto place = [&](const char* name, float x, float y) {
    if (engine::GameObject* o = root.findChild(name)) o->setLocalPosition({x, y, 0});
  };
  const float reach = std::max(kPoleHeight, height);
  place("FlagTrigger", 0, groundY + kTriggerAboveGround);
  if (engine::GameObject* t = root.findChild("FlagTrigger"))
    if (auto* box = t->getComponent<engine::BoxCollider2D>()) {
      box->setSize({0.8f, reach});
      // Shifts the box so that it begins at the ground although its object stands 7.8 above it:
      // with a reach of 12 the centre lies 6 - 7.8 = -1.8 from the object, and the box covers 0 to
      // 12 above the ground.
      box->setOffset({0, reach / 2 - kTriggerAboveGround});
    }
  place("Pole", 0, groundY);
  place(kWavingFlag, 0.4f, groundY + kPoleHeight - 0.2f);
  place("Castle", kCastleOffset, groundY);
  place("FinishScoreText", 0, groundY + kTriggerAboveGround);
  for (engine::GameObject* f : fireworks)
    if (f)
      f->setLocalPosition({kCastleOffset + engine::random().range(-6.f, 6.f),
                           groundY + engine::random().range(11.f, 16.f), 0});
}

void LevelFinishFlag::configureFromLevel(const LevelObjectData& data) {
  // The level names its flag object as it likes ("WavingFlag" in level 1); the hero finds the
  // waving flag by that name, so the root gives it up.
  if (gameObject().name() == kWavingFlag) gameObject().setName("LevelFinishFlag");
  // The origin is the middle of the box, so a box 10 high has its ground at local y -5; the reach
  // then still is the pole's 12.
  if (data.size.y > 0) layOut(-data.size.y / 2, data.size.y);
}

void LevelFinishFlag::start() {
  for (engine::GameObject* f : fireworks)
    if (f) f->setActive(false);
  // Rounds down: 12 fireworks give 2 per wave, and the last two make a sixth wave. Fewer than five
  // give 0, which waveOf() takes as everything in the first wave.
  divideBy = int(fireworks.size()) / kWaves;
  GameManager::instance().maxScore += kTopBonus;
}

void LevelFinishFlag::playFireworks() {
  for (size_t i = 0; i < fireworks.size(); ++i) {
    const int g = waveOf(int(i), divideBy);
    // Waves count from 0, so wave 2 goes off at a random moment between 1 and 1.5 seconds.
    const float delay = engine::random().range(kWaveLength * float(g), kWaveLength * float(g + 1));
    startCoroutine(fireLater(fireworks[i], delay));
  }
}

engine::Coroutine LevelFinishFlag::fireLater(engine::GameObject* firework, float delay) {
  co_await engine::waitSeconds(delay);
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayFireworkSound();
  if (firework) firework->setActive(true);
}

}  // namespace teko
