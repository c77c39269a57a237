/*
 * Moves objects, colours and plain values from a start to an end, one step per tick. A factory
 * method such as moveTo queues an Entry through make, and the TweenBuilder it returns sets options
 * on that entry by id. Once the delay has run out, begin reads the start from the object and works
 * out the duration; after that, tick turns elapsed time into eased progress and apply writes the
 * result. Ended tweens are only marked done and are erased at the end of tick, so callbacks can
 * add or stop tweens while the list is walked.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace engine {

float ease(Ease curve, float t) {
  t = clamp01(t);
  // c3 is c1 + 1 so that the back curves end on 1: at t = 1, c3 - c1 = 1. They leave the 0 to 1
  // range on the way; InBack gives about -0.09 at t = 0.5.
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.f;
  constexpr float c4 = 2.f * kPi / 3.f, c5 = 2.f * kPi / 4.5f;
  // Four parabolas of equal steepness, each shifted to its own lowest point and raised so that
  // neighbours meet. For x = 0.5 the second applies: x becomes about -0.045, and 7.5625 * x * x +
  // 0.75 gives about 0.766.
  auto outBounce = [](float x) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (x < 1 / d1) return n1 * x * x;
    if (x < 2 / d1) return x -= 1.5f / d1, n1 * x * x + 0.75f;
    if (x < 2.5f / d1) return x -= 2.25f / d1, n1 * x * x + 0.9375f;
    return x -= 2.625f / d1, n1 * x * x + 0.984375f;
  };
  // The ends are returned exactly because some formulas miss them: InExpo would give 2^-10, about
  // 0.001, at t = 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (curve) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // The in-out power curves play the in curve at half size, then its mirror image. The leading
      // 2, 4, 8 or 16 makes the halves meet at 0.5; here t = 0.75 gives 1 - 0.25 / 2 = 0.875.
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4.f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * std::pow(t, 4.f) : 1 - std::pow(-2 * t + 2, 4.f) / 2;
    case Ease::InQuint:
      return std::pow(t, 5.f);
    case Ease::OutQuint:
      return 1 - std::pow(1 - t, 5.f);
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * std::pow(t, 5.f) : 1 - std::pow(-2 * t + 2, 5.f) / 2;
    case Ease::InExpo:
      return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
    case Ease::InBack:
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
      return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic:
      return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic:
      return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    case Ease::InBounce:
      return 1 - outBounce(1 - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    case Ease::Spring:
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
             (1 + 1.2f * (1 - t));
  }
  return t;
}

TweenBuilder& TweenBuilder::ease(Ease curve) {
  // Each option looks the tween up again by id, so a builder kept after its tween was erased
  // changes nothing.
  if (auto* e = manager_.find(id_)) e->curve = curve;
  return *this;
}
TweenBuilder& TweenBuilder::delay(float seconds) {
  if (auto* e = manager_.find(id_)) e->delay = std::max(0.f, seconds);
  return *this;
}
TweenBuilder& TweenBuilder::speed() {
  if (auto* e = manager_.find(id_)) e->bySpeed = true;
  return *this;
}
TweenBuilder& TweenBuilder::realTime() {
  if (auto* e = manager_.find(id_)) e->useRealTime = true;
  return *this;
}
TweenBuilder& TweenBuilder::local() {
  if (auto* e = manager_.find(id_)) e->useLocal = true;
  return *this;
}
TweenBuilder& TweenBuilder::name(std::string name) {
  if (auto* e = manager_.find(id_)) e->name = std::move(name);
  return *this;
}
TweenBuilder& TweenBuilder::loop(TweenLoop mode) {
  if (auto* e = manager_.find(id_)) e->loopMode = mode;
  return *this;
}
TweenBuilder& TweenBuilder::onComplete(std::function<void()> fn) {
  if (auto* e = manager_.find(id_)) e->complete = std::move(fn);
  return *this;
}
TweenBuilder& TweenBuilder::onComplete(Component& target, std::string operation) {
  Component* t = &target;
  return onComplete([t, op = std::move(operation)] {
    // Checked when the tween completes, not when the option is set: a component destroyed by then
    // is skipped.
    if (!t->isDestroyed()) t->callOperation(op);
  });
}
TweenBuilder& TweenBuilder::onUpdate(std::function<void(float)> fn) {
  if (auto* e = manager_.find(id_)) e->updateFn = std::move(fn);
  return *this;
}

TweenManager::Entry* TweenManager::find(TweenId id) {
  for (auto& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

TweenId TweenManager::add(Entry e) {
  e.id = nextId_++;
  entries_.push_back(std::move(e));
  return entries_.back().id;
}

namespace {
std::vector<ColorTarget*> colorTargets(GameObject& o) {
  std::vector<ColorTarget*> out;
  for (auto* t : o.getComponentsInChildren<Component>(true))
    if (auto* ct = dynamic_cast<ColorTarget*>(t)) out.push_back(ct);
  return out;
}
}  // namespace

TweenBuilder TweenManager::make(Kind kind, GameObject* target, float amount,
                                const std::function<void(Entry&)>& fill) {
  Entry e{};
  e.kind = kind;
  e.target = target;
  e.amount = amount;
  fill(e);
  return {*this, add(std::move(e))};
}

TweenBuilder TweenManager::moveTo(GameObject& target, Vec3 to, float timeOrSpeed) {
  return make(Kind::Move, &target, timeOrSpeed, [&](Entry& e) { e.to = to; });
}
TweenBuilder TweenManager::moveBy(GameObject& target, Vec3 by, float timeOrSpeed) {
  return make(Kind::Move, &target, timeOrSpeed, [&](Entry& e) {
    // An offset for now; begin turns it into an end position.
    e.to = by;
    e.relative = true;
  });
}
TweenBuilder TweenManager::path(GameObject& target, std::vector<Vec3> points, float timeOrSpeed) {
  return make(Kind::Path, &target, timeOrSpeed, [&](Entry& e) { e.points = std::move(points); });
}
TweenBuilder TweenManager::scaleTo(GameObject& target, Vec3 to, float timeOrSpeed) {
  return make(Kind::Scale, &target, timeOrSpeed, [&](Entry& e) { e.to = to; });
}
TweenBuilder TweenManager::rotateTo(GameObject& target, float degreesZ, float timeOrSpeed) {
  return make(Kind::Rotate, &target, timeOrSpeed, [&](Entry& e) { e.to = {0, 0, degreesZ}; });
}
TweenBuilder TweenManager::rotateBy(GameObject& target, float degreesZ, float timeOrSpeed) {
  return make(Kind::Rotate, &target, timeOrSpeed, [&](Entry& e) {
    e.to = {0, 0, degreesZ};
    e.relative = true;
  });
}
TweenBuilder TweenManager::fadeTo(GameObject& target, float alpha, float time) {
  // Only the alpha counts here; begin replaces the rest with the object's own colour.
  return make(Kind::Fade, &target, time, [&](Entry& e) { e.toColor = {1, 1, 1, alpha}; });
}
TweenBuilder TweenManager::colorTo(GameObject& target, Color to, float time) {
  return make(Kind::Colour, &target, time, [&](Entry& e) { e.toColor = to; });
}
TweenBuilder TweenManager::value(float from, float to, float timeOrSpeed,
                                 std::function<void(float)> setter, GameObject* owner) {
  // The owner may be null: a value tween never touches its target, which only ties it to stop,
  // forget and transfer.
  return make(Kind::Value, owner, timeOrSpeed, [&](Entry& e) {
    e.from = {from, 0, 0};
    e.to = {to, 0, 0};
    e.setter = std::move(setter);
  });
}

// Runs once, when the delay is over, so the start is where the object is then and not where it was
// when the tween was made.
void TweenManager::begin(Entry& e) {
  e.begun = true;
  GameObject* o = e.target;
  float distance = 0;
  switch (e.kind) {
    case Kind::Move:
      e.from = e.useLocal ? o->localPosition() : o->position();
      if (e.relative) e.to = e.from + e.to;
      distance = (e.to - e.from).xy().length();
      break;
    case Kind::Path: {
      Vec3 start = e.useLocal ? o->localPosition() : o->position();
      // The start becomes the first point, so even an empty path has one. pathLengths[i] is the
      // distance from the start to the end of segment i: from (0, 0) through (3, 0) to (3, 4) it
      // holds 3 and 7.
      e.points.insert(e.points.begin(), start);
      e.pathLengths.clear();
      for (size_t i = 1; i < e.points.size(); ++i) {
        distance += (e.points[i] - e.points[i - 1]).xy().length();
        e.pathLengths.push_back(distance);
      }
      break;
    }
    case Kind::Scale:
      e.from = o->localScale();
      distance = (e.to - e.from).xy().length();
      break;
    case Kind::Rotate:
      e.from = {0, 0, o->localRotation()};
      if (e.relative) e.to = {0, 0, e.from.z + e.to.z};
      distance = std::abs(e.to.z - e.from.z);
      break;
    case Kind::Fade:
    case Kind::Colour: {
      auto targets = colorTargets(*o);
      // The first target alone sets the start, so in a fade all targets share its alpha.
      e.fromColor = targets.empty() ? Color::white() : targets.front()->color();
      if (e.kind == Kind::Fade) {
        Color c = e.fromColor;
        c.a = e.toColor.a;
        e.toColor = c;
      }
      distance = 1;
      break;
    }
    case Kind::Value:
      distance = std::abs(e.to.x - e.from.x);
      break;
  }
  // Six units at a speed of 3 take 2 seconds. A speed of 0 or less gives duration 0, which brings
  // the tween to its end in the first step.
  if (e.bySpeed)
    e.duration = e.amount > 0 ? distance / e.amount : 0;
  else
    e.duration = std::max(0.f, e.amount);
}

void TweenManager::apply(Entry& e, float t) {
  GameObject* o = e.target;
  switch (e.kind) {
    case Kind::Move: {
      Vec3 p = lerp(e.from, e.to, t);
      e.useLocal ? o->setLocalPosition(p) : o->setPosition(p);
      break;
    }
    case Kind::Path: {
      Vec3 p = e.points.back();
      float total = e.pathLengths.empty() ? 0 : e.pathLengths.back();
      // Progress is measured along the whole path, not per segment. With lengths 3 and 7, t = 0.5
      // gives d = 3.5: the second segment, at k = (3.5 - 3) / 4 = 0.125. A curve that overshoots
      // is held to the path by clamp01.
      float d = total * t;
      float prev = 0;
      for (size_t i = 0; i < e.pathLengths.size(); ++i) {
        if (d <= e.pathLengths[i] || i + 1 == e.pathLengths.size()) {
          float seg = e.pathLengths[i] - prev;
          float k = seg > 0 ? (d - prev) / seg : 1;
          p = lerp(e.points[i], e.points[i + 1], clamp01(k));
          break;
        }
        prev = e.pathLengths[i];
      }
      e.useLocal ? o->setLocalPosition(p) : o->setPosition(p);
      break;
    }
    case Kind::Scale:
      o->setLocalScale(lerp(e.from, e.to, t));
      break;
    case Kind::Rotate:
      o->setLocalRotation(lerp(e.from.z, e.to.z, t));
      break;
    case Kind::Fade:
    case Kind::Colour: {
      Color c = lerp(e.fromColor, e.toColor, t);
      for (auto* ct : colorTargets(*o)) {
        if (e.kind == Kind::Fade) {
          Color own = ct->color();
          own.a = c.a;
          ct->setColor(own);
        } else {
          ct->setColor(c);
        }
      }
      break;
    }
    case Kind::Value:
      if (e.setter) e.setter(lerp(e.from.x, e.to.x, t));
      break;
  }
}

void TweenManager::tick() {
  // Tweens made by a callback lie past n and take their first step in the next tick.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];  // stable: a deque keeps addresses on push_back
    if (e.done) continue;
    float dt = e.useRealTime ? time_.unscaledDeltaTime : time_.deltaTime;
    if (!e.begun) {
      e.delay -= dt;
      if (e.delay > 0) continue;
      begin(e);
      // Time beyond the delay goes to the motion: a delay of 0.5 with steps of 0.2 ends at -0.1 in
      // the third, and the tween starts 0.1 seconds in.
      dt = -e.delay;
    }
    e.elapsed += dt;
    float raw = e.duration > 0 ? std::min(e.elapsed / e.duration, 1.f) : 1.f;
    float eased = ease(e.curve, raw);
    apply(e, eased);
    if (e.done) continue;  // stopped by its own setter
    if (e.updateFn) e.updateFn(eased);
    if (raw < 1.f) continue;
    if (e.loopMode == TweenLoop::None) {
      e.done = true;
      if (e.complete) {
        // Moved out first: the callback may destroy the target, and forget then clears e.complete
        // while the function is still running.
        auto fn = std::move(e.complete);
        fn();
      }
    } else {
      // The overshoot carries into the next round, so loops keep time: a duration of 1 reached at
      // 1.1 goes on from 0.1. One tick ends one round at most.
      e.elapsed = std::max(0.f, e.elapsed - e.duration);
      if (e.loopMode == TweenLoop::PingPong) {
        std::swap(e.from, e.to);
        std::swap(e.fromColor, e.toColor);
        if (e.kind == Kind::Path) {
          std::reverse(e.points.begin(), e.points.end());
          float total = e.pathLengths.empty() ? 0 : e.pathLengths.back();
          // Lengths run from the start, so they are summed again for the reversed points: 3 and 7
          // become 4 and 7.
          std::vector<float> lengths;
          float acc = 0;
          for (size_t k = 1; k < e.points.size(); ++k) {
            acc += (e.points[k] - e.points[k - 1]).xy().length();
            lengths.push_back(acc);
          }
          e.pathLengths = lengths;
          (void)total;
        }
      }
      if (e.complete) e.complete();
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return e.done; });
}

// Stopping only marks the entry; the object stays where its last step put it.
void TweenManager::stop(TweenId id) {
  for (auto& e : entries_)
    if (e.id == id) e.done = true;
}
void TweenManager::stop(std::string_view name) {
  // Unnamed tweens are left out, so an empty name stops nothing; tweens sharing a name all stop.
  for (auto& e : entries_)
    if (!e.name.empty() && e.name == name) e.done = true;
}
void TweenManager::stop(const GameObject& target) {
  for (auto& e : entries_)
    if (e.target == &target) e.done = true;
}
bool TweenManager::isRunning(TweenId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](auto& e) { return e.id == id && !e.done; });
}
bool TweenManager::isRunning(std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](auto& e) { return !e.done && !e.name.empty() && e.name == name; });
}
size_t TweenManager::count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.done; }));
}

void TweenManager::forget(const GameObject& object) {
  // Not erased here: tick may be iterating. Done entries never touch their target again.
  for (auto& e : entries_)
    if (e.target == &object) {
      e.done = true;
      e.target = nullptr;
      // Value is the one kind that never follows its target, which is null from here on.
      e.kind = Kind::Value;
      e.setter = nullptr;
      e.complete = nullptr;
    }
}

void TweenManager::transfer(const GameObject& object, TweenManager& to) {
  for (auto& e : entries_)
    if (e.target == &object && !e.done) {
      // The copy carries elapsed time and start values along, so the motion goes on from where it
      // was.
      to.entries_.push_back(e);
      e.done = true;
    }
}

}  // namespace engine
