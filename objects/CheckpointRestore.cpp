#include "objects/CheckpointRestore.h"

#include "core/level/LevelObjectData.h"
#include "objects/ObjectFollowPlayer.h"
#include "platform/GameObject.h"

namespace teko {

CheckpointRestore& checkpointRestore(engine::Scene& scene) {
  return scene.extension<CheckpointRestore>();
}

bool CheckpointRestore::take(engine::GameObject& item) {
  // Only what the map placed can come back; what blocks and chests make is made again.
  if (!item.getComponent<LevelObjectData>()) return false;
  Taken t{ObjectLink(&item), item.position()};
  // A coin drawn by the magnet or dropped by the weight was taken away from where it lay.
  if (auto* f = item.getComponent<ObjectFollowPlayer>()) t.position = f->homePosition();
  item.setActive(false);
  taken_.push_back(std::move(t));
  return true;
}

void CheckpointRestore::changed(engine::Component& restorable) {
  for (auto& c : changed_)
    if (c.get() == &restorable) return;
  changed_.emplace_back(&restorable);
}

void CheckpointRestore::released(engine::GameObject& item) { released_.emplace_back(&item); }

void CheckpointRestore::checkpoint() {
  for (auto& t : taken_)
    if (engine::GameObject* o = t.item.get()) o->scene().destroy(*o);
  taken_.clear();
  changed_.clear();
  released_.clear();
}

void CheckpointRestore::revive() {
  for (auto& r : released_)
    if (engine::GameObject* o = r.get()) o->scene().destroy(*o);
  released_.clear();
  for (auto& t : taken_) {
    engine::GameObject* o = t.item.get();
    if (!o) continue;
    o->setPosition(t.position);
    o->setActive(true);
    o->sendMessage("restoreAtCheckpoint");
  }
  taken_.clear();
  for (auto& c : changed_)
    if (auto* r = dynamic_cast<Restorable*>(c.get())) r->restoreAtCheckpoint();
  changed_.clear();
}

}  // namespace teko
