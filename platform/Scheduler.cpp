/*
 * Runs delayed calls and coroutine sequences off the clock in time_. invoke and start add entries
 * to two deques, tick calls or resumes those that are due, and sweep erases the ended ones. While
 * ticking_ is set entries are only marked, since a callback may end the very sequence that is
 * running. A sequence is a chain of coroutines, each linked to the one it awaits as child; the
 * innermost one runs, and its wait decides when the chain goes on.
 */
#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace engine {
namespace {
constexpr double kEpsilon = 1e-9;

Coroutine::Handle innermost(Coroutine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}
Coroutine::Handle parentOf(Coroutine::Handle outer, Coroutine::Handle inner) {
  for (auto h = outer; h; h = h.promise().child)
    if (h.promise().child == inner) return h;
  return {};
}
}  // namespace

Scheduler::~Scheduler() {
  for (auto& r : coroutines_) Coroutine::destroyChain(r.handle);
}

void Scheduler::invoke(Component& owner, std::string_view operation, float delay, float interval) {
  // A negative delay counts as 0, and even then the call waits for a tick. The same operation may
  // be queued more than once; cancelInvoke marks all matches.
  invokes_.push_back({&owner, std::string(operation), time_.time + std::max(0.f, delay), interval});
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view operation) {
  for (auto& e : invokes_)
    if (e.owner == &owner && e.operation == operation) e.cancelled = true;
}

void Scheduler::cancelAllInvokes(const Component& owner) {
  for (auto& e : invokes_)
    if (e.owner == &owner) e.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view operation) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& e) {
    return !e.cancelled && e.owner == &owner && e.operation == operation;
  });
}

CoroutineId Scheduler::start(Component& owner, Coroutine coroutine) {
  Coroutine::Handle h = coroutine.release();
  if (!h) return 0;
  Running r{nextId_++, &owner, h};
  // The sequence runs at once up to its first wait, and only one left waiting is stored. Ids count
  // from 1, so 0 tells the caller that nothing is left running.
  if (!resume(r)) {
    Coroutine::destroyChain(h);
    return 0;
  }
  arm(r);
  coroutines_.push_back(r);
  return r.id;
}

bool Scheduler::resume(Running& r) {
  for (;;) {
    Coroutine::Handle h = innermost(r.handle);
    h.resume();
    if (h.promise().error) {
      try {
        std::rethrow_exception(h.promise().error);
      } catch (const std::exception& e) {
        log::warn("a timed sequence failed: ", e.what());
      } catch (...) {
        log::warn("a timed sequence failed");
      }
      return false;
    }
    if (h.done()) {
      if (h == r.handle) return false;
      Coroutine::Handle p = parentOf(r.handle, h);
      // The caller's link is cleared before the frame goes, or innermost would next follow it into
      // a destroyed coroutine.
      p.promise().child = {};
      h.destroy();
      continue;  // the caller goes on at once
    }
    if (h.promise().child) continue;  // it awaits a new coroutine: run that now
    return true;
  }
}

void Scheduler::arm(Running& r) {
  const Wait& w = innermost(r.handle).promise().wait;
  r.startedFrame = time_.frameCount;
  switch (w.kind) {
    case Wait::Kind::GameSeconds:
      r.resumeAt = time_.time + w.seconds;
      break;
    case Wait::Kind::RealSeconds:
      r.resumeAt = time_.unscaledTime + w.seconds;
      break;
    default:
      r.resumeAt = 0;
      break;
  }
}

bool Scheduler::ready(Running& r, bool endOfFrame) {
  const Wait& w = innermost(r.handle).promise().wait;
  if (w.kind == Wait::Kind::EndOfFrame) return endOfFrame;
  if (endOfFrame) return false;
  switch (w.kind) {
    case Wait::Kind::NextFrame:
      // A sequence started by a delayed call in this same tick has the current frame as
      // startedFrame, so it is not resumed until the next one.
      return time_.frameCount > r.startedFrame;
    case Wait::Kind::GameSeconds:
      return time_.time + kEpsilon >= r.resumeAt;
    case Wait::Kind::RealSeconds:
      return time_.unscaledTime + kEpsilon >= r.resumeAt;
    case Wait::Kind::Until:
      return !w.until || w.until();
    default:
      return true;
  }
}

void Scheduler::runCoroutines(bool endOfFrame) {
  size_t n = coroutines_.size();
  for (size_t i = 0; i < n; ++i) {
    Running& r = coroutines_[i];  // stable: a deque keeps addresses on push_back
    if (r.stopped || !ready(r, endOfFrame)) continue;
    if (!resume(r))
      r.stopped = true;
    else if (!r.stopped)
      arm(r);
  }
}

void Scheduler::tick() {
  ticking_ = true;
  double now = time_.time;
  // Calls added by a callback lie past n and wait for the next tick.
  size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    Invoke& e = invokes_[i];
    if (e.cancelled || now + kEpsilon < e.due) continue;
    Component* owner = e.owner;
    std::string op = e.operation;
    // The entry is updated before the call, so the operation can cancel its own repeat. Stepping
    // from due rather than now keeps the rhythm: due at 1.0 with interval 0.5 and called at 1.02,
    // it is next due at 1.5.
    if (e.interval > 0)
      e.due += e.interval;
    else
      e.cancelled = true;
    if (!owner->isDestroyed()) owner->callOperation(op);
  }
  runCoroutines(false);
  ticking_ = false;
  sweep();
}

void Scheduler::tickEndOfFrame() {
  ticking_ = true;
  runCoroutines(true);
  ticking_ = false;
  sweep();
}

void Scheduler::sweep() {
  std::erase_if(invokes_, [](const Invoke& e) { return e.cancelled; });
  std::erase_if(coroutines_, [](const Running& r) {
    if (r.stopped) Coroutine::destroyChain(r.handle);
    return r.stopped;
  });
}

void Scheduler::stop(CoroutineId id) {
  for (auto& r : coroutines_)
    if (r.id == id) r.stopped = true;
  if (!ticking_) sweep();
}

void Scheduler::stopAll(const Component& owner) {
  for (auto& r : coroutines_)
    if (r.owner == &owner) r.stopped = true;
  if (!ticking_) sweep();
}

bool Scheduler::isRunning(CoroutineId id) const {
  return std::any_of(coroutines_.begin(), coroutines_.end(),
                     [&](const Running& r) { return r.id == id && !r.stopped; });
}

void Scheduler::forget(const Component& owner) {
  cancelAllInvokes(owner);
  stopAll(owner);
}

void Scheduler::transfer(const Component& owner, Scheduler& to) {
  for (auto& e : invokes_)
    if (e.owner == &owner && !e.cancelled) {
      to.invokes_.push_back(e);
      e.cancelled = true;
    }
  for (auto& r : coroutines_)
    if (r.owner == &owner && !r.stopped) {
      Running moved = r;
      // Ids are unique within one scheduler, so the moved sequence takes a new one from the
      // destination and the old id ends here.
      moved.id = to.nextId_++;
      to.coroutines_.push_back(moved);
      // The destination now owns the frames; with the handle left in place, the sweep would
      // destroy them.
      r.handle = {};
      r.stopped = true;
    }
  if (!ticking_) sweep();
}

}  // namespace engine
