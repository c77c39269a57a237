#pragma once
// Tweens: motions of scene objects and plain values over a time or at a speed, with an easing
// curve, a delay, a completion callback and an optional name. One manager per scene owns them,
// so destroying an object ends its tweens and a scene load ends all. Game time unless made on
// real time.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace engine {

class GameObject;
class Component;
struct Time;

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Spring,
};
// Eased progress for t in [0, 1]; every curve gives 0 at 0 and 1 at 1.
float ease(Ease curve, float t);

// Implemented by anything with a colour a fade or colour tween can drive (sprites, texts, images,
// tile maps).
class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color color() const = 0;
  virtual void setColor(Color c) = 0;
};

enum class TweenLoop { None, Loop, PingPong };

using TweenId = uint64_t;
class TweenManager;

// A handle to set the options of a tween just made; they apply before its first step.
class TweenBuilder {
 public:
  TweenBuilder(TweenManager& manager, TweenId id) : manager_(manager), id_(id) {}
  TweenBuilder& ease(Ease curve);
  TweenBuilder& delay(float seconds);
  // The amount given when the tween was made is a speed (units or degrees a second), not a time.
  TweenBuilder& speed();
  TweenBuilder& realTime();
  TweenBuilder& local();  // move in the parent's space instead of the world
  TweenBuilder& name(std::string name);
  TweenBuilder& loop(TweenLoop mode);
  TweenBuilder& onComplete(std::function<void()> fn);
  // Completion by operation name on a component (see Component::defineOperation).
  TweenBuilder& onComplete(Component& target, std::string operation);
  TweenBuilder& onUpdate(std::function<void(float)> fn);
  TweenId id() const { return id_; }

 private:
  TweenManager& manager_;
  TweenId id_;
};

class TweenManager {
 public:
  explicit TweenManager(const Time& time) : time_(time) {}

  TweenBuilder moveTo(GameObject& target, Vec3 to, float timeOrSpeed);
  TweenBuilder moveBy(GameObject& target, Vec3 by, float timeOrSpeed);
  TweenBuilder path(GameObject& target, std::vector<Vec3> points, float timeOrSpeed);
  TweenBuilder scaleTo(GameObject& target, Vec3 to, float timeOrSpeed);
  TweenBuilder rotateTo(GameObject& target, float degreesZ, float timeOrSpeed);
  TweenBuilder rotateBy(GameObject& target, float degreesZ, float timeOrSpeed);
  // Alpha / colour of every ColorTarget on the object and its children.
  TweenBuilder fadeTo(GameObject& target, float alpha, float time);
  TweenBuilder colorTo(GameObject& target, Color to, float time);
  TweenBuilder value(float from, float to, float timeOrSpeed, std::function<void(float)> setter,
                     GameObject* owner = nullptr);

  void stop(TweenId id);
  void stop(std::string_view name);
  void stop(const GameObject& target);
  bool isRunning(TweenId id) const;
  bool isRunning(std::string_view name) const;
  size_t count() const;

  void tick();
  void forget(const GameObject& object);  // the object is being destroyed
  void transfer(const GameObject& object, TweenManager& to);

 private:
  friend class TweenBuilder;
  enum class Kind { Move, Path, Scale, Rotate, Fade, Colour, Value };
  struct Entry {
    TweenId id;
    Kind kind;
    GameObject* target = nullptr;
    std::vector<Vec3> points;  // Move: {to} (or {by} before start); Path: waypoints
    Vec3 from, to;
    Color fromColor, toColor;
    float amount = 1;  // time, or speed when bySpeed
    bool bySpeed = false, relative = false, useLocal = false, useRealTime = false;
    float delay = 0;
    float elapsed = 0;
    float duration = 0;
    bool begun = false, done = false;
    Ease curve = Ease::Linear;
    TweenLoop loopMode = TweenLoop::None;
    std::string name;
    std::function<void(float)> setter, updateFn;
    std::function<void()> complete;
    std::vector<float> pathLengths;
  };
  Entry* find(TweenId id);
  TweenId add(Entry e);
  TweenBuilder make(Kind kind, GameObject* target, float amount,
                    const std::function<void(Entry&)>& fill);
  void begin(Entry& e);
  void apply(Entry& e, float t);

  const Time& time_;
  std::deque<Entry> entries_;  // entries keep their addresses while callbacks add more
  TweenId nextId_ = 1;
};

}  // namespace engine
