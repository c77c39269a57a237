/*
 * Members are kept as object ids and looked up again on each update, so one destroyed in the
 * meantime is passed over. Until the group starts, update polls the members' controllers; one
 * found started sets off all that are left, and from then on update returns at once.
 */
#include "enemies/EnemyTrapGrouped.h"

#include "enemies/EnemyControllerBase.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace teko {

namespace {
constexpr std::string_view kMemberPrefix = "trap";
}

void EnemyTrapGrouped::configureFromLevel(const LevelObjectData& data) {
  // Only a match at position 0 counts: "trap2" is taken, "mytrap" is not.
  for (const auto& [name, id] : data.links)
    if (name.rfind(kMemberPrefix, 0) == 0)
      if (engine::GameObject* o = scene().findById(id)) addMember(*o);
}

void EnemyTrapGrouped::addMember(engine::GameObject& trap) { members_.push_back(trap.id()); }

void EnemyTrapGrouped::update() {
  if (started) return;
  std::vector<engine::GameObject*> live;
  bool any = false;
  for (uint64_t id : members_) {
    engine::GameObject* o = scene().findById(id);
    if (!o || o->isDestroyed()) continue;
    live.push_back(o);
    auto* base = o->getComponentInChildren<EnemyControllerBase>(true);
    if (base && base->started) any = true;
  }
  if (!any) return;
  started = true;
  for (engine::GameObject* o : live) {
    o->setActive(true);
    if (auto* base = o->getComponentInChildren<EnemyControllerBase>(true)) base->setStarted();
  }
}

}  // namespace teko
