#pragma once
// The push-messaging service: a dependency check, then a registration token and the messages
// that arrive. The desktop's local service takes its messages from the command line
// (--push-message JSON: {"from": "<sender>", "data": {...}}) and delivers them on the main thread
// once something subscribed.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace teko {

struct PushMessage {
  std::string from;
  std::string dataJson;  // the message's "data" object as JSON text ("{}" when absent)

  // A message from outside the game: a JSON object with a text "from" (1-200 characters) and an
  // optional object "data". The reason when it is not one.
  static std::optional<PushMessage> parse(std::string_view json, std::string& why);
};

class PushMessaging {
 public:
  using Subscription = int;
  virtual ~PushMessaging() = default;
  // `done(available, status)` once the service knows whether it can run.
  virtual void checkDependencies(std::function<void(bool available, std::string status)> done) = 0;
  virtual Subscription subscribe(std::function<void(std::string_view token)> onToken,
                                 std::function<void(const PushMessage&)> onMessage) = 0;
  virtual void unsubscribe(Subscription id) = 0;
};

class LocalPushMessaging final : public PushMessaging {
 public:
  void checkDependencies(std::function<void(bool, std::string)> done) override;
  Subscription subscribe(std::function<void(std::string_view)> onToken,
                         std::function<void(const PushMessage&)> onMessage) override;
  void unsubscribe(Subscription id) override;

  // A message to deliver at the next pump().
  void post(PushMessage message) { inbox_.push_back(std::move(message)); }
  // Delivers what is waiting to the subscribers there are (main thread, once a frame).
  void pump();
  size_t subscribers() const { return subs_.size(); }

 private:
  struct Sub {
    Subscription id;
    std::function<void(std::string_view)> onToken;
    std::function<void(const PushMessage&)> onMessage;
    bool tokenSent = false;
  };
  std::vector<Sub> subs_;
  std::vector<PushMessage> inbox_;
  std::vector<std::function<void()>> checks_;
  Subscription next_ = 1;
};

// The social-network service: initialised once, then told of each app activation.
class SocialService {
 public:
  virtual ~SocialService() = default;
  virtual bool initialized() const = 0;
  virtual void initialize(std::function<void(bool ok)> done) = 0;
  virtual void activateApp() = 0;
};

// The desktop's: always available; activations are counted and logged.
class LocalSocialService final : public SocialService {
 public:
  bool initialized() const override { return initialized_; }
  void initialize(std::function<void(bool)> done) override;
  void activateApp() override;
  int activations() const { return activations_; }

 private:
  bool initialized_ = false;
  int activations_ = 0;
};

}  // namespace teko
