/*
 * Credits the coin and plays its whole life from start: sound, shift upwards, two tweens and
 * removal when the second ends.
 */
#include "objects/CoinBonusBlock.h"

#include "core/CounterRange.h"
#include "core/GameManager.h"
#include "core/GameMenus.h"
#include "core/GameMusicManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace teko {
namespace {
constexpr float kPopUp = 2.f;
constexpr float kJump = 2.8f;
constexpr float kJumpTime = 0.3f;
}  // namespace

void CoinBonusBlock::start() {
  GameManager& g = GameManager::instance();
  if (auto* m = g.MusicManager.get()) m->PlayCoinSound();
  engine::Vec3 p = gameObject().position();
  p.y += kPopUp;
  gameObject().setPosition(p);
  auto& tw = scene().tweens();
  tw.moveTo(gameObject(), {p.x, p.y + kJump, p.z}, kJumpTime).ease(engine::Ease::OutCubic);
  // The delay makes the fall begin as the rise ends. Made at y 3, the coin starts at 5, peaks at
  // 7.8 and is destroyed back at 5 after 0.6 s.
  tw.moveTo(gameObject(), p, kJumpTime).delay(kJumpTime).onComplete([this] {
    scene().destroy(gameObject());
  });
  // Without the menus the counters are changed directly, so the coin still counts.
  if (auto* m = g.gameMenusController.get()) {
    m->UpdateScoreText(kScore, false);
    m->UpdateCoinsText(1, false);
  } else {
    g.score += kScore;
    g.setCoins(counters::coins.add(g.coins(), 1));
  }
}

}  // namespace teko
