#pragma once
// One rewarded video from its request to its end: the game's time scale and master volume are
// saved when it opens and put back when it closes or fails to show, but only what this request
// saved; a failure before any open leaves the game as it is. A reward is granted once, however
// often the network reports it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "services/RewardGrants.h"

namespace teko {

class RewardedVideoSession {
 public:
  // The game state a video stops; the engine's by default.
  struct PlayState {
    float timeScale = 1;
    float volume = 1;
  };
  struct Host {
    virtual ~Host() = default;
    virtual PlayState read() const = 0;
    virtual void write(PlayState state) = 0;
  };

  RewardedVideoSession(std::string placement, Host& host)
      : placement_(std::move(placement)), host_(host) {}

  const std::string& placement() const { return placement_; }
  // The video covers the game: stop time and sound.
  void opened();
  // A reward for `placement` (only the first one counts). True when it is to be granted now.
  bool rewarded(std::string_view placement);
  // The video ended (closed or failed to show): restore what opened() saved, if anything.
  void restore();

  bool userRewarded() const { return rewarded_; }
  bool wasOpened() const { return saved_.has_value(); }
  RewardGrants::AtClose atClose = RewardGrants::AtClose::Nothing;

 private:
  std::string placement_;
  Host& host_;
  std::optional<PlayState> saved_;
  bool rewarded_ = false;
};

// Reads and writes engine::time().timeScale and the master volume.
class EnginePlayState final : public RewardedVideoSession::Host {
 public:
  RewardedVideoSession::PlayState read() const override;
  void write(RewardedVideoSession::PlayState state) override;
};

}  // namespace teko
