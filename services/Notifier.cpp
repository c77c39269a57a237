/*
 * Hands a notification to the desktop over a bus connection opened and closed within the call, or
 * just logs its title. The desktop path builds the message piece by piece, and r carries the first
 * failure past the remaining steps to one shared clean-up. The caller waits for the service's
 * answer, up to the time limit.
 */
#include "services/Notifier.h"

#include <systemd/sd-bus.h>

#include <string>

#include "platform/Log.h"

namespace teko {
namespace {
constexpr const char* kAppName = "Teko's World";
}

bool DesktopNotifier::notify(std::string_view title, std::string_view body) {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) {
    engine::log::info("notification not shown: no desktop notification service");
    return false;
  }
  // The bus calls need zero-terminated text, which a string_view does not promise.
  const std::string t(title), b(body);
  sd_bus_message* call = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  int r = sd_bus_message_new_method_call(bus, &call, "org.freedesktop.Notifications",
                                         "/org/freedesktop/Notifications",
                                         "org.freedesktop.Notifications", "Notify");
  // app name, replaces id, icon, summary, body, actions, hints, expire timeout (-1: the
  // service's default).
  if (r >= 0) r = sd_bus_message_append(call, "susss", kAppName, 0u, "", t.c_str(), b.c_str());
  // A null list is sent as an empty array: no actions.
  if (r >= 0) r = sd_bus_message_append_strv(call, nullptr);
  if (r >= 0) r = sd_bus_message_append(call, "a{sv}", 0);
  if (r >= 0) r = sd_bus_message_append(call, "i", -1);
  // The limit is in microseconds: 2000 ms becomes 2,000,000.
  if (r >= 0) r = sd_bus_call(bus, call, uint64_t(kTimeoutMs) * 1000, &error, &reply);
  const bool shown = r >= 0;
  if (!shown) engine::log::info("notification not shown: no desktop notification service");
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  sd_bus_message_unref(call);
  sd_bus_flush_close_unref(bus);
  return shown;
}

bool LogNotifier::notify(std::string_view title, std::string_view) {
  engine::log::info("notification: ", title);
  // Nothing reached the player, so the answer is false.
  return false;
}

}  // namespace teko
