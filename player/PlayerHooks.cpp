/*
 * Holds the one hook table shared by the whole process, built on the first call, and the set of
 * names already logged.
 */
#include "player/PlayerHooks.h"

#include <set>
#include <string>

#include "platform/Log.h"

namespace teko {

PlayerHooks& playerHooks() {
  static PlayerHooks hooks;
  return hooks;
}

void logMissingHook(std::string_view what) {
  // The transparent std::less<> lets count search by string_view without building a string first.
  static std::set<std::string, std::less<>> logged;
  if (logged.count(what)) return;
  logged.emplace(what);
  engine::log::info(std::string(what) + ": not available yet");
}

}  // namespace teko
