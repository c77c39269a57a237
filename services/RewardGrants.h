#pragma once
// What a rewarded video pays, declared here and carried out by the game (ui/GameRewards): the
// advert controller knows when a reward is due, the game knows what each placement grants.
#include <string_view>

namespace teko {

class RewardGrants {
 public:
  // What is left to do when the video closes, after a reward that came before the close.
  enum class AtClose { Nothing, Revive };
  virtual ~RewardGrants() = default;
  // The reward of `placement` reported by the network: grant it now (once per video) and say
  // what waits for the close.
  virtual AtClose grant(std::string_view placement) = 0;
  // At the close: the hero back at the checkpoint.
  virtual void revive() = 0;
  // At the close of a video that paid (toast "Reward complete") or did not ("Video cancelled",
  // and the reward windows' buttons usable again).
  virtual void rewardComplete() = 0;
  virtual void videoCancelled() = 0;
};

// The menu's splash shown while the app-open advert loads ("MenuController" in the menu scene).
class SplashScreen {
 public:
  virtual ~SplashScreen() = default;
  virtual void pauseBeforeSplash() = 0;
  virtual void resumeAfterSplash() = 0;
};

}  // namespace teko
