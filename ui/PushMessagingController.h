#pragma once
// Receives push messages for the whole run (a message arms a free fortune-wheel spin and is
// reported), and measures the time played: each time the game goes to the background the whole
// seconds since it came to the front are added to "TOTAL_PLAY_TIME" and reported.
//
// One per run: it moves to the persistent scene; a second one (the menu scene loaded again)
// destroys itself before it subscribes to anything. A message goes to the menu of the scene that
// is current when it arrives, never to one remembered from an earlier scene.
#include <memory>

#include "platform/Component.h"
#include "services/PushMessaging.h"
#include "services/WallClock.h"

namespace engine {
class Engine;
}

namespace teko {

struct PushMessage;

class PushMessagingController : public engine::Component {
 public:
  // The one alive in this game set-up, if any.
  static PushMessagingController* instance(engine::Engine& engine);

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;

  void onMessage(const PushMessage& message);
  bool subscribed() const { return subscription_ != 0; }

 private:
  WallClock::TimePoint startTime_;
  PushMessaging::Subscription subscription_ = 0;
  // Tells a late dependency-check answer whether this object is still there.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace teko
