#pragma once
// What each rewarded video pays, by placement: coins for the level-end and game-over windows'
// videos and the store's free coins, the hero's potion, bullets, dynamite and shield for the item
// videos, a turn of the fortune wheel and its doubled prize, the fairy queen's window; and the
// toasts that end a video. The advert controller calls it when the advert service reports a
// reward or a close (services/RewardGrants.h).
//
// A window that waits for its own video (the level reward's x3, the fairy queen's x3, the revive)
// registers as its watcher: the reward and the close of that placement go to the window, which
// settles the video once both are known (VideoSettlement). A reward for such a placement with no
// window waiting for it any more is not paid.
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "services/RewardGrants.h"

namespace teko {

class VideoWatcher;

class GameRewards final : public RewardGrants, public engine::EngineExtension {
 public:
  static GameRewards& of(engine::Engine& engine) { return engine.extension<GameRewards>(); }

  AtClose grant(std::string_view placement) override;
  void revive() override;
  void rewardComplete() override;
  void videoCancelled() override;

  void watch(std::string_view placement, VideoWatcher& watcher);
  void forget(const VideoWatcher& watcher);
  bool watching() const { return watcher_ != nullptr; }

 private:
  VideoWatcher* watcher_ = nullptr;
  std::string watched_;
  bool princessAtClose_ = false;  // the fairy queen's window opens when her video closes
};

}  // namespace teko
