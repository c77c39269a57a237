#pragma once
// Shows a notification to the player outside the game's window (the desktop's notification
// service). Without one, a notification is one log line and nothing else.
#include <string_view>

namespace teko {

class Notifier {
 public:
  virtual ~Notifier() = default;
  // True when the notification was handed to a notification service.
  virtual bool notify(std::string_view title, std::string_view body) = 0;
};

// Through the freedesktop notification service on the session bus (D-Bus).
class DesktopNotifier final : public Notifier {
 public:
  static constexpr int kTimeoutMs = 2000;  // a busy service must not hold the frame long
  bool notify(std::string_view title, std::string_view body) override;
};

// Writes one log line (desktop notifications switched off in the settings, or tests).
class LogNotifier final : public Notifier {
 public:
  bool notify(std::string_view title, std::string_view body) override;
};

}  // namespace teko
