#include "enemies/BossLevelClear.h"

#include "core/GameManager.h"
#include "core/GameMenus.h"
#include "core/Hero.h"
#include "platform/Log.h"

namespace teko {

void BossLevelClear::awake() {
  defineOperation("BossKilled", [this] { BossKilled(); });
}

void BossLevelClear::begin(float delay) { invoke("BossKilled", delay); }

void BossLevelClear::BossKilled() {
  // The boss's death made the hero immortal already; this keeps it so whatever happened since.
  if (Hero* hero = GameManager::instance().hero()) hero->setPlayerImmortal(true);
  showLevelClear();
}

void BossLevelClear::showLevelClear() {
  if (levelClearShowed) return;
  levelClearShowed = true;
  engine::log::info(isFinalBoss ? "Final boss killed" : "Boss killed, show game finish");
  if (GameMenus* m = GameManager::instance().gameMenusController.get()) m->HideMainGUI();
  if (Hero* hero = GameManager::instance().hero()) hero->bossLevelFinished(isFinalBoss);
}

}  // namespace teko
