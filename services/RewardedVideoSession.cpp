#include "services/RewardedVideoSession.h"

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"

namespace teko {

void RewardedVideoSession::opened() {
  // A second open of the same video (a network that repeats the event) keeps the first saving:
  // the second would save the stopped state.
  if (saved_) return;
  saved_ = host_.read();
  host_.write({0, 0});
}

bool RewardedVideoSession::rewarded(std::string_view placement) {
  if (rewarded_) return false;
  rewarded_ = true;
  placement_ = std::string(placement);
  return true;
}

void RewardedVideoSession::restore() {
  if (!saved_) return;
  host_.write(*saved_);
  saved_.reset();
}

RewardedVideoSession::PlayState EnginePlayState::read() const {
  return {engine::time().timeScale, engine::AudioListener::volume()};
}

void EnginePlayState::write(RewardedVideoSession::PlayState state) {
  engine::time().timeScale = state.timeScale;
  engine::AudioListener::setVolume(state.volume);
}

}  // namespace teko
