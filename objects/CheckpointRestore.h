#pragma once
// What a revive at the checkpoint gives back to the level. The counters go back to the
// checkpoint's values, so whatever earned coins or score since must be there to earn again:
//   - items placed in the map that the hero collected are only hidden until the next checkpoint
//     (then they are gone for good) and come back where they lay;
//   - bonus blocks emptied since fill up again (they implement Restorable);
//   - items those blocks (or chests) released that still lie about vanish with the refill.
// One per scene (Scene::extension); the hero tells it about checkpoints and revives.
#include <vector>

#include "core/SceneLink.h"
#include "platform/Math.h"
#include "platform/Scene.h"

namespace teko {

class Restorable {
 public:
  virtual ~Restorable() = default;
  // Back to the state the object had at the last checkpoint (or at the level's start).
  virtual void restoreAtCheckpoint() = 0;
};

class CheckpointRestore : public engine::SceneExtension {
 public:
  explicit CheckpointRestore(engine::Scene&) {}

  // The hero took an item. A placed one is hidden and kept (true); the caller destroys any other.
  bool take(engine::GameObject& item);
  // A Restorable changed since the checkpoint (a block emptied, a chest opened).
  void changed(engine::Component& restorable);
  // An object made by a changed one (a released item, a thrown coin).
  void released(engine::GameObject& item);

  // A checkpoint: what was taken so far stays taken.
  void checkpoint();
  // A revive: everything since the checkpoint comes back.
  void revive();

  size_t takenCount() const { return taken_.size(); }

 private:
  struct Taken {
    ObjectLink item;
    engine::Vec3 position;
  };
  std::vector<Taken> taken_;
  std::vector<SceneLink<engine::Component>> changed_;
  std::vector<ObjectLink> released_;
};

// The scene's restore list of an object's scene.
CheckpointRestore& checkpointRestore(engine::Scene& scene);

}  // namespace teko
