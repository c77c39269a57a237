#pragma once
// The finish flag's own side: it counts its 2500 top bonus into the level's attainable score,
// keeps its fireworks off until the level is finished, and then sets them off in about five waves
// half a second apart (playFireworks, called by the hero at the end of the castle walk).
#include <vector>

#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
}

namespace teko {

class LevelFinishFlag : public engine::Component, public LevelConfigurable {
 public:
  // The flag's geometry, in world units: the trigger's centre stands this high above the ground
  // (the hero slides down this far), and the castle's door this far right of the pole (where the
  // castle walk ends).
  static constexpr float kTriggerAboveGround = 7.8f;
  static constexpr float kCastleOffset = 14.6f;

  // The flag object's parts by name: "FlagTrigger" (tag "FinishFlag", 7.8 above the ground, so
  // the hero's slide down ends on the ground), "Pole", "WavingFlag", "Castle" (14.6 to the right,
  // where the walk ends), "Firework"s over the castle and "FinishScoreText". Places them for a
  // ground at local y `groundY`; the trigger reaches at least the pole's top, or `height` when the
  // level's box is taller, so the hero cannot jump over the flag.
  void layOut(float groundY, float height);
  // A level object's box stands on the ground: its bottom edge is the ground.
  void configureFromLevel(const LevelObjectData& data) override;

  std::vector<engine::GameObject*> fireworks;  // effect objects (children of the flag object)
  int divideBy = 0;                            // fireworks per wave

  void start() override;
  void playFireworks();

  // The delay window of firework i: [0.5 g, 0.5 (g + 1)] seconds with g its wave.
  static int waveOf(int index, int divideBy) { return divideBy == 0 ? 0 : index / divideBy; }

 private:
  engine::Coroutine fireLater(engine::GameObject* firework, float delay);
};

}  // namespace teko
