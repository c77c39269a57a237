#pragma once
// A window waiting for its own rewarded video (GameRewards passes it the reward and the close
// of that placement instead of paying or toasting by itself).
namespace teko {

class VideoWatcher {
 public:
  virtual ~VideoWatcher() = default;
  virtual void videoRewarded() = 0;
  virtual void videoClosed() = 0;
};

}  // namespace teko
