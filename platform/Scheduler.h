#pragma once
// Delayed calls, repeated calls and timed sequences of one scene. Owned by the scene, so a scene
// load ends them all; a destroyed component's entries end with it.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Coroutine.h"

namespace engine {

class Component;
struct Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void invoke(Component& owner, std::string_view operation, float delay, float interval);
  void cancelInvoke(const Component& owner, std::string_view operation);
  void cancelAllInvokes(const Component& owner);
  bool isInvoking(const Component& owner, std::string_view operation) const;

  CoroutineId start(Component& owner, Coroutine coroutine);
  void stop(CoroutineId id);
  void stopAll(const Component& owner);
  bool isRunning(CoroutineId id) const;

  // Called by the frame loop: after update (delayed calls, sequences waiting on frames or time)
  // and at the end of the frame (sequences waiting for it).
  void tick();
  void tickEndOfFrame();
  // Drops every entry of a component that is being destroyed.
  void forget(const Component& owner);
  // Hands a component's entries to another scene's scheduler (the object moved scenes).
  void transfer(const Component& owner, Scheduler& to);

  size_t pendingInvokes() const { return invokes_.size(); }
  size_t runningCoroutines() const { return coroutines_.size(); }

 private:
  struct Invoke {
    Component* owner;
    std::string operation;
    double due;      // game time
    float interval;  // <= 0: once
    bool cancelled = false;
  };
  struct Running {
    CoroutineId id;
    Component* owner;
    Coroutine::Handle handle;  // outermost
    double resumeAt = 0;
    bool stopped = false;
    uint64_t startedFrame = 0;
  };
  // Resumes the innermost coroutine of the chain; returns false when the whole chain is done.
  bool resume(Running& r);
  bool ready(Running& r, bool endOfFrame);
  void arm(Running& r);
  void runCoroutines(bool endOfFrame);
  void sweep();

  const Time& time_;
  // Deques: entries keep their addresses while callbacks add more.
  std::deque<Invoke> invokes_;
  std::deque<Running> coroutines_;
  CoroutineId nextId_ = 1;
  bool ticking_ = false;
};

}  // namespace engine
