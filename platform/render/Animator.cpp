/*
 * Plays sprite-frame animations as a small state machine. update scales the frame's time by speed,
 * and advance turns it into frame steps, showing a sprite and then firing that frame's events at
 * each one. Apart from the first state added, which becomes current by itself, a switch goes
 * through play, whether a caller, a transition or an event's operation asked for it. Operations
 * run in the middle of these methods and may switch states or add events, so the current state is
 * looked up again after they return.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {
namespace {
const std::string kNone;
// A huge frame step (a stall) must not loop forever through events.
constexpr int kMaxFramesPerAdvance = 1000;
}  // namespace

Animator::State& Animator::addState(std::string name, std::vector<const Sprite*> frames,
                                    float frameTime, bool loop) {
  // Null sprites are dropped here, so frame counts and lengths cover only frames that can be
  // shown.
  std::erase(frames, nullptr);
  // The negated test also catches NaN. A frame time of zero would let advance step without using
  // up any time.
  if (!(frameTime > 0)) frameTime = 0.1f;
  if (State* s = find(name)) {
    *s = {std::move(name), std::move(frames), frameTime, loop};
    // Replacing in place keeps the state's index, frame and time, so a playing state goes on with
    // its new frames.
    if (s == current()) showFrame();
    return *s;
  }
  // Growing the vector may move the states, so a reference returned earlier must not be kept
  // across this call.
  states_.push_back({std::move(name), std::move(frames), frameTime, loop});
  if (state_ < 0) state_ = 0;
  return states_.back();
}

Animator::State& Animator::addState(std::string name, std::string_view group,
                                    std::string_view prefix, float frameTime, bool loop) {
  return addState(std::move(name), SpriteAtlas::load(group)->frames(prefix), frameTime, loop);
}

bool Animator::hasState(std::string_view name) const {
  for (auto& s : states_)
    if (s.name == name) return true;
  return false;
}

Animator::State* Animator::find(std::string_view name) {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const Animator::State* Animator::current() const {
  return state_ >= 0 && state_ < static_cast<int>(states_.size()) ? &states_[state_] : nullptr;
}

const std::string& Animator::currentState() const {
  const State* s = current();
  return s ? s->name : kNone;
}

void Animator::addTransition(std::string from, std::string to, std::string boolName, bool value) {
  transitions_.push_back({std::move(from), std::move(to), std::move(boolName), value});
}

void Animator::addEvent(std::string state, int frame, std::string operation) {
  events_.push_back({std::move(state), frame, std::move(operation)});
}

// Position and finished flag are reset before the events fire, because an operation may itself
// call play. An unknown name leaves the current state running.
void Animator::play(std::string_view name) {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name != name) continue;
    state_ = static_cast<int>(i);
    frame_ = 0;
    time_ = 0;
    finished_ = false;
    showFrame();
    fireEvents();
    return;
  }
  // Once per name: a behaviour may ask for the missing state every frame.
  if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
    reported_.emplace_back(name);
    log::warn("animator on ", gameObject().name(), ": no state '", name, "'");
  }
}

// With four frames of 0.25 s, frame 2 and 0.125 s into it, this gives (0.5 + 0.125) / 1 = 0.625.
float Animator::normalizedTime() const {
  const State* s = current();
  if (!s || s->frames.empty()) return 0;
  float length = s->frameTime * static_cast<float>(s->frames.size());
  return (static_cast<float>(frame_) * s->frameTime + time_) / length;
}

void Animator::setBool(std::string_view name, bool value) {
  auto [it, fresh] = bools_.try_emplace(std::string(name), value);
  if (!fresh && it->second == value) return;
  it->second = value;
  checkTransitions();
}

// A bool that was never set reads as false, so a transition waiting for false can be taken before
// anyone sets it.
bool Animator::getBool(std::string_view name) const {
  auto it = bools_.find(std::string(name));
  return it != bools_.end() && it->second;
}

// Takes at most one transition per call: the first match in the order added wins. Skipping a
// target that is already current stops a transition from any state from restarting its own target.
void Animator::checkTransitions() {
  for (auto& t : transitions_) {
    if (!t.from.empty() && t.from != currentState()) continue;
    if (t.to == currentState()) continue;
    if (getBool(t.boolName) != t.value) continue;
    play(t.to);
    return;
  }
}

void Animator::start() {
  // A state that has already advanced does not announce its first frame again.
  if (current() && frame_ == 0 && time_ == 0) {
    showFrame();
    fireEvents();
  }
  checkTransitions();
}

void Animator::showFrame() {
  if (!target_)
    for (auto& c : gameObject().components())
      if (auto* h = dynamic_cast<SpriteHolder*>(c.get()); h && !c->isDestroyed()) {
        target_ = h;
        break;
      }
  if (!target_) return;
  const State* s = current();
  if (!s || s->frames.empty()) return;
  // The clamp matters after addState replaced the playing state with a shorter one: frame 5 of a
  // three-frame list shows frame 2.
  target_->setSprite(s->frames[std::min<size_t>(frame_, s->frames.size() - 1)]);
}

void Animator::fireEvents() {
  // A copy, since the reference from currentState would follow a switch and hide it from the test
  // below.
  std::string state = currentState();
  for (size_t i = 0; i < events_.size(); ++i)
    if (events_[i].state == state && events_[i].frame == frame_) {
      std::string op = events_[i].operation;  // the call may add events
      gameObject().sendMessage(op);
      // play has already fired the new state's events, so the rest of the old state's are dropped.
      if (currentState() != state) return;  // the operation switched the state
    }
}

void Animator::update() {
  Time& t = engine().time();
  advance((unscaledTime ? t.unscaledDeltaTime : t.deltaTime) * speed);
}

void Animator::advance(float dt) {
  const State* s = current();
  if (!s || s->frames.empty() || dt <= 0 || finished_) return;
  time_ += dt;
  int steps = 0;
  // With 0.25 s frames, a dt of 0.6 from a fresh frame makes two steps and leaves 0.1 s for the
  // next call. Frames passed on the way are still shown and their events fired.
  while (time_ >= s->frameTime && steps++ < kMaxFramesPerAdvance) {
    time_ -= s->frameTime;
    int last = static_cast<int>(s->frames.size()) - 1;
    if (frame_ < last) {
      ++frame_;
    } else if (s->loop) {
      frame_ = 0;
    } else {
      finished_ = true;
      time_ = 0;
      return;
    }
    showFrame();
    std::string before = s->name;
    fireEvents();
    // An operation may have added states and moved the vector, so the old pointer cannot be used
    // again. After a switch the leftover time is not spent on the new state.
    s = current();
    if (!s || s->name != before || s->frames.empty()) return;
  }
  // steps goes past the limit only when the limit itself ended the loop; the backlog is then
  // dropped instead of carried into the next frame.
  if (steps > kMaxFramesPerAdvance) time_ = 0;
}

}  // namespace engine
