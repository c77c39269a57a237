/*
 * Listens for push messages and adds up the time played in the foreground, on an object kept
 * across scene changes. awake() stamps the clock, start() claims the engine's single slot and then
 * asks whether messaging is available, and the subscription is made only in that answer.
 * onDestroy() gives back both the subscription and the slot.
 */
#include "ui/PushMessagingController.h"

#include <chrono>

#include "core/AnalyticsEventTracker.h"
#include "core/PrefsKeys.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "services/PushMessaging.h"
#include "services/Services.h"
#include "ui/StartGame.h"

namespace teko {
namespace {
// The run's one controller, kept with the engine.
struct CurrentController : engine::EngineExtension {
  PushMessagingController* controller = nullptr;
};
PushMessagingController*& current(engine::Engine& e) {
  return e.extension<CurrentController>().controller;
}
WallClock& clock(engine::Engine& e) { return Services::of(e).clock(); }
}  // namespace

PushMessagingController* PushMessagingController::instance(engine::Engine& engine) {
  return current(engine);
}

void PushMessagingController::awake() { startTime_ = clock(engine()).now(); }

void PushMessagingController::start() {
  PushMessagingController*& one = current(engine());
  // A duplicate leaves before claiming or subscribing; its own onDestroy() then finds
  // subscription_ at 0 and a slot that is not its own, so the first controller keeps both.
  if (one && one != this) {
    scene().destroy(gameObject());
    return;
  }
  one = this;
  engine().dontDestroyOnLoad(gameObject());
  // The answer may come after this object is gone. Only alive_ owns the flag, so resetting it in
  // onDestroy() expires this weak copy and the callback returns before touching the object.
  std::weak_ptr<bool> alive = alive_;
  Services::of(engine()).pushMessaging().checkDependencies([this, alive](bool available,
                                                                         std::string status) {
    if (alive.expired()) return;
    if (!available) {
      // subscription_ stays 0 here, while play time is still counted.
      engine::log::warn("push messaging: not available (", status, ")");
      return;
    }
    subscription_ = Services::of(engine()).pushMessaging().subscribe(
        [](std::string_view) { engine::log::info("push messaging: registration token received"); },
        [this](const PushMessage& m) { onMessage(m); });
  });
}

void PushMessagingController::onDestroy() {
  alive_.reset();
  if (subscription_ != 0) {
    if (Services* s = Services::find(engine())) s->pushMessaging().unsubscribe(subscription_);
    subscription_ = 0;
  }
  if (current(engine()) == this) current(engine()) = nullptr;
}

void PushMessagingController::onMessage(const PushMessage& message) {
  engine::log::info("Received a new message from: ", message.from);
  prefs::freeGiftEnabled().set(1);
  AnalyticsEventTracker::Instance().trackNotification(message.from, true);
  // The menu of the scene shown now; in a level there is none, and the spin waits for the wheel.
  if (auto* menu = engine().scene().findComponent<StartGame>())
    menu->startedFromNotification = true;
}

void PushMessagingController::onApplicationPause(bool paused) {
  const WallClock::TimePoint now = clock(engine()).now();
  if (!paused) {
    startTime_ = now;
    return;
  }
  // Whole seconds only: 90.7 s in front adds 90 to the total. A clock set back gives a negative
  // span, which the max below turns into 0.
  const auto played = std::chrono::duration_cast<std::chrono::seconds>(now - startTime_).count();
  const int total = prefs::totalPlayTime().get() + static_cast<int>(std::max<int64_t>(0, played));
  prefs::totalPlayTime().set(total);
  AnalyticsEventTracker::Instance().trackTotalPlayTime(total);
  // The next pause counts from here even without a resume in between.
  startTime_ = now;
}

}  // namespace teko
