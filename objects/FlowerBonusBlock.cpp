/*
 * Plays the optional appear sound and starts a single rise when the object starts.
 */
#include "objects/FlowerBonusBlock.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace teko {
namespace {
constexpr float kRiseTime = 1.f;
}

void FlowerBonusBlock::start() {
  if (appearSound)
    if (auto* m = GameManager::instance().MusicManager.get()) m->PlayMushroomAppearSound();
  // A relative move: the end is kRise above wherever the object stands.
  scene().tweens().moveBy(gameObject(), {0, kRise, 0}, kRiseTime);
}

}  // namespace teko
