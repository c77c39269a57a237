#pragma once
// Smooth drawing of a body that moves on the physics step. Physics runs 50 steps a second and the
// screen draws at its own rate (60 and more), so a body drawn where its last step left it moves
// by uneven jumps on screen. With this component on the body's object, the object and its
// children are drawn between their last two steps, as far as game time has gone past the last
// one. Only the drawing moves: positions, physics and the game's logic are untouched.
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Scene.h"

namespace engine {

class MotionSmoothing : public Component {
 public:
  void onEnable() override;
  void onDisable() override;

  // Where the object is drawn relative to where it is, for a step fraction alpha in [0, 1].
  Vec2 drawOffset(float alpha) const;
  // Forgets the last step, so a jump (a respawn, a teleport) is not smeared across the screen.
  void snap();

 private:
  friend class MotionSmoothingSteps;
  void sample();
  Vec2 previous_, current_;
  bool sampled_ = false;
};

// The smoothed objects of a scene, sampled after every physics step.
class MotionSmoothingSteps : public SceneExtension {
 public:
  explicit MotionSmoothingSteps(Scene&) {}
  int order() const override { return 200; }  // after the physics world has moved the bodies
  void afterFixedUpdate(float dt) override;
  void add(MotionSmoothing& m);
  void remove(MotionSmoothing& m);
  // (object, offset) for every smoothed object, for this frame's drawing.
  void offsets(float alpha, std::vector<std::pair<const GameObject*, Vec2>>& out) const;

 private:
  std::vector<MotionSmoothing*> items_;
};

}  // namespace engine
