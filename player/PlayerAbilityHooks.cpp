/*
 * Keeps one shared hook table, created at the first call.
 */
#include "player/PlayerAbilityHooks.h"

namespace teko {

PlayerAbilityHooks& playerAbilityHooks() {
  static PlayerAbilityHooks hooks;
  return hooks;
}

}  // namespace teko
