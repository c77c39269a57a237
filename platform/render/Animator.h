#pragma once
// Frame animations: named states, each a list of sprite frames shown `frameTime` seconds apart,
// looping or stopping on the last frame. Named booleans drive transitions between states; events
// on a state's frames call a named operation on the object's components (sendMessage) when that
// frame is reached. The animator changes the sprite of the SpriteRenderer (or UI Image) on its
// object. It runs in update, on game time (stands still at time scale 0) unless `unscaledTime`.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/render/Sprite.h"

namespace engine {

class SpriteHolder;

class Animator : public Component {
 public:
  struct State {
    std::string name;
    std::vector<const Sprite*> frames;
    float frameTime = 0.1f;
    bool loop = true;
  };
  float speed = 1.f;
  bool unscaledTime = false;

  // Adds (or replaces) a state; the first state added is the one that plays at start.
  State& addState(std::string name, std::vector<const Sprite*> frames, float frameTime = 0.1f,
                  bool loop = true);
  // Shorthand: frames <prefix>_0, _1... of an atlas group.
  State& addState(std::string name, std::string_view atlasGroup, std::string_view framePrefix,
                  float frameTime = 0.1f, bool loop = true);
  bool hasState(std::string_view name) const;
  // When `boolName` becomes `value` while in `from` ("" = any state), go to `to`. Checked in the
  // order added, each frame and whenever a bool changes.
  void addTransition(std::string from, std::string to, std::string boolName, bool value = true);
  // Calls `operation` on the object's components when `frame` of `state` is shown.
  void addEvent(std::string state, int frame, std::string operation);

  // Switches to a state from its first frame (restarts it when already playing).
  void play(std::string_view state);
  // Switches unless already in that state.
  void crossFade(std::string_view state) {
    if (currentState() != state) play(state);
  }
  const std::string& currentState() const;
  int currentFrame() const { return frame_; }
  // A non-looping state has shown its last frame for its full time.
  bool finished() const { return finished_; }
  // Time in the state divided by its length (one loop).
  float normalizedTime() const;

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;

  void start() override;
  void update() override;

  // Engine-internal and tests: advance by dt seconds.
  void advance(float dt);

 private:
  struct Transition {
    std::string from, to, boolName;
    bool value;
  };
  struct Event {
    std::string state;
    int frame;
    std::string operation;
  };
  State* find(std::string_view name);
  const State* current() const;
  void showFrame();
  void checkTransitions();
  void fireEvents();

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<Event> events_;
  std::unordered_map<std::string, bool> bools_;
  int state_ = -1;
  int frame_ = 0;
  float time_ = 0;
  bool finished_ = false;
  SpriteHolder* target_ = nullptr;
  std::vector<std::string> reported_;  // missing states already logged
};

}  // namespace engine
