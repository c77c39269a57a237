/*
 * Keeps a single reminder in the preference store and offers it to the notifier at most once.
 * start() writes the due time on the first run and then, as on later runs, calls check(), which
 * does nothing until that time has come.
 */
#include "services/ReminderNotification.h"

#include <charconv>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "services/Notifier.h"

namespace teko {
namespace {
int64_t epochSeconds(WallClock::TimePoint t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
}  // namespace

void ReminderNotification::start() {
  if (prefs_.getInt(kScheduledKey, 0) == 0) {
    const int64_t due = epochSeconds(clock_.now() + kDelay);
    // Kept as text so that the 64-bit count fits whole; a start at 1,000,000 gives 1,086,400.
    prefs_.setString(kDueKey, std::to_string(due));
    prefs_.setInt(kScheduledKey, 1);
    prefs_.flush();
    engine::log::info("reminder notification scheduled");
  }
  check();
}

bool ReminderNotification::pending() const { return prefs_.hasKey(kDueKey); }

void ReminderNotification::check() {
  if (!pending()) return;
  const std::string text = prefs_.getString(kDueKey, "");
  int64_t due = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), due);
  // The whole text must be a number: "123abc" and an empty entry both count as damaged.
  if (ec != std::errc() || end != text.data() + text.size()) {
    // A damaged entry: the reminder is dropped rather than shown at a random time.
    engine::log::warn("reminder notification: damaged due time; not shown");
    prefs_.deleteKey(kDueKey);
    prefs_.flush();
    return;
  }
  if (epochSeconds(clock_.now()) < due) return;
  // Removed and saved before showing, so a failed attempt is not repeated at the next check.
  prefs_.deleteKey(kDueKey);
  prefs_.flush();
  const bool shown = notifier_.notify(notificationTitle, notificationMessage);
  if (onDelivered) onDelivered(shown);
}

}  // namespace teko
