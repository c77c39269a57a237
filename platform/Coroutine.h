#pragma once
// Timed sequences as C++20 coroutines. A behaviour writes
//
//   engine::Coroutine blink() {
//     for (int i = 0; i < 5; ++i) { hide(); co_await engine::waitSeconds(0.1); show(); }
//   }
//
// and starts it with Component::startCoroutine(blink()). The body runs at once up to its first
// wait; the scene's scheduler resumes it when the wait is over. Waits in game seconds stand still
// at time scale 0; real-second waits don't. A coroutine may co_await another coroutine, which then
// runs to its end before the caller goes on. Coroutines end with their component, and when its
// object goes inactive.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using CoroutineId = uint64_t;

struct Wait {
  enum class Kind { NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::function<bool()> until;
};

inline Wait nextFrame() { return {Wait::Kind::NextFrame, 0, {}}; }
inline Wait endOfFrame() { return {Wait::Kind::EndOfFrame, 0, {}}; }
inline Wait waitSeconds(double s) { return {Wait::Kind::GameSeconds, s, {}}; }
inline Wait waitRealSeconds(double s) { return {Wait::Kind::RealSeconds, s, {}}; }
inline Wait waitUntil(std::function<bool()> pred) {
  return {Wait::Kind::Until, 0, std::move(pred)};
}

class Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    Wait wait;
    Handle child;  // a coroutine this one awaits
    std::exception_ptr error;
    Coroutine get_return_object() { return Coroutine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::suspend_always await_transform(Wait w) {
      wait = std::move(w);
      return {};
    }
    // Awaiting another coroutine: the scheduler drives it first.
    std::suspend_always await_transform(Coroutine&& other) {
      child = other.release();
      wait = nextFrame();
      return {};
    }
  };

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() { reset(); }

  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  void reset() {
    if (handle_) destroyChain(handle_);
    handle_ = {};
  }

 public:
  static void destroyChain(Handle h) {
    while (h) {
      Handle child = h.promise().child;
      h.destroy();
      h = child;
    }
  }

 private:
  Handle handle_;
};

}  // namespace engine
