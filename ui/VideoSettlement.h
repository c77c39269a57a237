#pragma once
// The outcome of one rewarded video a window waits for. The advert service may report the
// reward before or after the close; the video is settled once both are known, or once the close
// is a moment old without a reward (cancelled). The window keeps its buttons off until then, so
// a late reward and the window's other choice can never both pay.
namespace teko {

class VideoSettlement {
 public:
  enum class Outcome { None, Pending, Rewarded, Cancelled };
  static constexpr float kLateRewardSeconds = 1.0f;  // real time a reward may trail the close

  void start() { *this = VideoSettlement{}, started_ = true; }
  void rewarded() {
    if (started_) rewarded_ = true;
  }
  void closed() {
    if (started_) closed_ = true;
  }
  bool pending() const { return started_; }
  // Advances by `realSeconds` and says what became of the video (once: Rewarded or Cancelled,
  // after which the settlement is idle again).
  Outcome poll(float realSeconds) {
    if (!started_) return Outcome::None;
    if (rewarded_ && closed_) return finish(Outcome::Rewarded);
    if (closed_) {
      sinceClose_ += realSeconds;
      if (sinceClose_ >= kLateRewardSeconds) return finish(Outcome::Cancelled);
    }
    return Outcome::Pending;
  }

 private:
  Outcome finish(Outcome o) {
    *this = VideoSettlement{};
    return o;
  }
  bool started_ = false;
  bool rewarded_ = false;
  bool closed_ = false;
  float sinceClose_ = 0;
};

}  // namespace teko
