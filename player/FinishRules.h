#pragma once
// The rules of a level's end: the flag bonus by the height at which the hero touches the flag,
// the stars of a finished level, and the steps of the score count-up.
#include "platform/Scene.h"

namespace engine {
class GameObject;
}

namespace teko {

class PlayerController;

// Points for reaching a checkpoint: the floating text on touching the post and the score.
inline constexpr int kCheckpointScore = 200;

// h = the hero's y - the flag's y + 7 (the height above the pole's foot).
int flagBonusForHeight(float h);
// 1; 2 from 60 % of maxScore; 3 from 75 %.
int starsForScore(int score, int maxScore);
// What the count-up adds every 0.05 s: score / 40, but at least 1 for a positive score so that a
// score under 40 is still counted up to its end.
int countUpStep(int score);

// The hero touched the finish flag (tag "FinishFlag") while the level was not finished.
void reachFinishFlag(PlayerController& hero, engine::GameObject& flag);

}  // namespace teko

namespace teko {

// What the level's end decided, kept with the scene for the trace and the tests.
struct LevelEndRecord : engine::SceneExtension {
  explicit LevelEndRecord(engine::Scene&) {}
  int flagBonus = -1;  // -1: the flag was not reached
  int stars = 0;       // 0: the result is not shown yet
  bool newHighScore = false;
  bool countUpDone = false;
};

}  // namespace teko
