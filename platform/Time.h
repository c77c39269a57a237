#pragma once
// Frame and physics timing. `deltaTime` is scaled by `timeScale` (0 = paused); while a physics
// step runs it reads `fixedDeltaTime`, as behaviours expect.
#include <cstdint>

namespace engine {

struct Time {
  float timeScale = 1.f;
  float deltaTime = 0.f;          // scaled seconds of this frame (fixed delta inside physics steps)
  float unscaledDeltaTime = 0.f;  // real seconds of this frame
  float fixedDeltaTime = 0.02f;   // physics step: 50 a second
  float maximumDeltaTime = 0.1f;  // a longer frame (a stall) counts as this long
  int maxStepsPerFrame = 5;       // physics steps at most per frame, so a stall never snowballs
  int targetFrameRate = 60;
  double time = 0;          // game seconds since start (stands still at time scale 0)
  double unscaledTime = 0;  // real seconds since start
  double fixedTime = 0;     // game seconds simulated by physics steps
  // How far game time is past the last physics step, in steps (0..1): drawing places smoothed
  // bodies this far between their last two steps.
  float fixedStepAlpha = 0;
  uint64_t frameCount = 0;
  uint64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
