/*
 * Adds a "boss" entry to the trace line it is handed, reading the current boss through GameManager
 * each time it is called and leaving the line untouched when there is nothing complete to report.
 */
#include "enemies/BossTrace.h"

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "enemies/EnemyBossBase.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TraceLine.h"

namespace teko {

namespace {

void writeTrace(engine::TraceLine& line) {
  engine::GameObject* boss = GameManager::instance().bossObject.get();
  if (!boss) return;
  auto* enemy = boss->getComponent<EnemyControllerBase>();
  auto* fight = boss->getComponent<EnemyBossBase>();
  // The lives come from one component and the arena's state from the other, so the entry is
  // written whole or not at all.
  if (!enemy || !fight) return;
  using engine::TraceLine;
  engine::Vec3 pos = boss->position();
  line.set("boss", nlohmann::ordered_json{{"x", TraceLine::round4(pos.x)},
                                          {"y", TraceLine::round4(pos.y)},
                                          {"lifes", enemy->lifes},
                                          {"arenaClosed", fight->arenaClosed() ? 1 : 0}});
}

}  // namespace

void registerBossTrace(engine::Engine& engine) { engine.addTraceWriter(writeTrace); }

}  // namespace teko
