#pragma once
// The one reminder of an installation: scheduled 24 hours after the first start, shown through
// the desktop's notification service when it falls due while the game runs, or at the next start
// if it fell due while the game was closed. Kept in the preference store: "Notification_24H" is
// non-zero once scheduled (never scheduled again), "Notification_24H_DUE" holds the due time
// (seconds since the epoch) until it was shown.
#include <chrono>
#include <functional>
#include <string>

#include "services/WallClock.h"

namespace engine {
class Preferences;
}

namespace teko {

class Notifier;

class ReminderNotification {
 public:
  static constexpr std::string_view kScheduledKey = "Notification_24H";
  static constexpr std::string_view kDueKey = "Notification_24H_DUE";
  static constexpr std::chrono::hours kDelay{24};
  std::string notificationTitle = "Teko is missing you!";
  std::string notificationMessage = "Take a great adventure and play Teko's World :)";

  ReminderNotification(engine::Preferences& prefs, const WallClock& clock, Notifier& notifier)
      : prefs_(prefs), clock_(clock), notifier_(notifier) {}

  // Told when the reminder was handed to the player (true) or could not be shown (false).
  std::function<void(bool shown)> onDelivered;

  // The start of the game: schedules it the first time, shows it if it is already due.
  void start();
  // Shows it once it is due (called now and then while the game runs).
  void check();
  bool pending() const;

 private:
  engine::Preferences& prefs_;
  const WallClock& clock_;
  Notifier& notifier_;
};

}  // namespace teko
