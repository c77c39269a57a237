/*
 * Has each delivery of the reminder reported to analytics; the callback is set before start(), so
 * a delivery made during start() is reported too.
 */
#include "ui/LocalNotification.h"

#include "core/AnalyticsEventTracker.h"
#include "platform/Engine.h"
#include "services/ReminderNotification.h"
#include "services/Services.h"

namespace teko {

void LocalNotification::start() {
  ReminderNotification& reminder = Services::of(engine()).reminder();
  reminder.onDelivered = [](bool shown) {
    AnalyticsEventTracker::Instance().trackNotification("notification_after_24h", shown);
  };
  reminder.start();
}

}  // namespace teko
