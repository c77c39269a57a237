#include "enemies/EnemyBossBase.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GameMenus.h"
#include "core/GameMusicManager.h"
#include "enemies/BossLevelClear.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

namespace {
GameManager& gm() { return GameManager::instance(); }

engine::Coroutine waitForActivationAgain(EnemyBossBase& boss) {
  co_await engine::endOfFrame();
  if (boss.baseScript) boss.baseScript->started = false;
  boss.TimerStop = false;
}
}  // namespace

void EnemyBossBase::awake() {
  defineOperation("onPlayerDie", [this] { onPlayerDie(); });
  defineOperation("onPlayerDieShowGameOver", [this] { onPlayerDieShowGameOver(); });
  defineOperation("resetGratings", [this] { resetGratings(); });
}

void EnemyBossBase::configureFromLevel(const LevelObjectData& data) {
  dieAnimationSpeed = data.getFloat("dieAnimationSpeed", dieAnimationSpeed);
  showFinishSceneWithDelay = data.getFloat("showFinishSceneWithDelay", showFinishSceneWithDelay);
  isFinalBoss = data.getBool("isFinalBoss", isFinalBoss);
  if (engine::GameObject* gate = data.link("gratingBlockade")) gratingBlockade = gate;
  playerDieAction = data.getString("playerDieAction", playerDieAction);
  playerDieActionDie = data.getString("playerDieActionDie", playerDieActionDie);
}

void EnemyBossBase::start() {
  gm().bossObject = &gameObject();
  baseScript = getComponent<EnemyControllerBase>();
  initPos = gameObject().position();
  if (baseScript) startLifes_ = baseScript->lifes;
}

void EnemyBossBase::onBecameVisible() {
  if (arenaClosed_ || started || !baseScript) return;
  arenaClosed_ = true;
  if (engine::GameObject* gate = gratingBlockade.get()) {
    gate->sendMessage("closeGratings");
    float left = gate->position().x;
    if (auto* r = gate->getComponentInChildren<engine::SpriteRenderer>()) left = r->worldBounds().x;
    // The camera may not scroll back out of the arena, nor past the map's end.
    gm().mapBoundsMin = std::min(left, gm().mapBoundsMax - gm().cameraWidth);
  }
  baseScript->paused = false;
}

void EnemyBossBase::update() {
  if (engine::time().timeScale == 0 || !baseScript) return;
  if (!started && baseScript->lifes <= 0) bossDown();
  if (baseScript->started && !TimerStop && !started) {
    if (auto* a = getComponent<engine::AudioSource>()) a->play();
    TimerStop = true;
    if (auto* m = gm().MusicManager.get()) m->PlayBossMusic();
  }
  if (TimerStop) showLives();
}

// A boss that vanishes at once (its object switched off by the death) never sees another frame.
void EnemyBossBase::onDisable() {
  if (scene().clearing() || started || !baseScript || baseScript->lifes > 0) return;
  bossDown();
}

void EnemyBossBase::bossDown() {
  if (auto* a = getComponent<engine::AudioSource>()) a->stop();
  started = true;
  baseScript->animationSpeed = dieAnimationSpeed;
  showLives();
  if (auto* m = gm().MusicManager.get()) {
    m->MuteMusic(true);
    m->PlayLevelClearSound();
  }
  engine::GameObject& o = scene().createObject("BossLevelClear");
  auto& clear = o.addComponent<BossLevelClear>();
  clear.isFinalBoss = isFinalBoss;
  clear.begin(showFinishSceneWithDelay);
}

void EnemyBossBase::showLives() {
  const int lifes = std::max(0, baseScript->lifes);
  if (lifes == shownLifes_) return;
  shownLifes_ = lifes;
  if (GameMenus* m = gm().gameMenusController.get()) m->ShowBossLives(lifes, startLifes_);
}

void EnemyBossBase::onPlayerDie() {
  if (auto* a = getComponent<engine::AudioSource>()) a->stop();
  if (!playerDieActionDie.empty()) gameObject().sendMessage(playerDieActionDie);
}

void EnemyBossBase::resetGratings() {
  if (engine::GameObject* gate = gratingBlockade.get()) gate->sendMessage("resetGrating");
}

void EnemyBossBase::onPlayerDieShowGameOver() {
  if (started || !baseScript) return;  // beaten: the level is ending, there is nothing to reset
  resetGratings();
  arenaClosed_ = false;
  baseScript->paused = true;
  baseScript->StopMovement(false, false);
  // A shooting turn under way would start it walking again.
  baseScript->cancelInvoke();
  baseScript->setFlipped(false);
  // The fight starts again as it began: with the lives the boss had then.
  baseScript->lifes = startLifes_;
  baseScript->isProtected = false;
  shownLifes_ = -1;
  if (GameMenus* m = gm().gameMenusController.get()) m->HideBossLives();
  // At once, so that this frame does not count the fight on, and again at the frame's end, after
  // whatever else this frame did to the boss.
  baseScript->started = false;
  TimerStop = false;
  startCoroutine(waitForActivationAgain(*this));
  gameObject().setPosition({initPos.x, initPos.y, 0});
  if (auto* body = getComponent<engine::Rigidbody2D>()) body->setPosition(initPos.xy());
  if (!playerDieAction.empty()) gameObject().sendMessage(playerDieAction);
}

}  // namespace teko
