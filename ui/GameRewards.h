#pragma once
// What each rewarded video pays, by placement: coins for the level-end and game-over windows'
// videos and the store's free coins, the hero's potion, bullets, dynamite and shield for the item
// videos, the revive at the video's close; and the toasts that end a video. The advert controller
// calls it when the advert service reports a reward or a close (services/RewardGrants.h).
//
// Placements whose grant needs a part of the game that is not built yet (the level reward
// window's pick, the fairy queen's window, the fortune wheel) grant nothing: the windows that
// would request them do not exist yet.
#include <string_view>

#include "platform/Engine.h"
#include "services/RewardGrants.h"

namespace teko {

class GameRewards final : public RewardGrants, public engine::EngineExtension {
 public:
  static GameRewards& of(engine::Engine& engine) { return engine.extension<GameRewards>(); }

  AtClose grant(std::string_view placement) override;
  void revive() override;
  void rewardComplete() override;
  void videoCancelled() override;
};

}  // namespace teko
