#pragma once
// Hero operations the contact, death and finish code needs from concerns whose files come later:
// power-ups and protection, the size state, ropes, water and ladders. Each slot is a plain
// function; an empty slot writes one log line the first time it is missed and does nothing else.
// The file that defines the real operation installs it while its folder registers, e.g.
//   playerAbilityHooks().magnetBonus = [](PlayerController& p) { p.magnetBonus(); };
#include <functional>

namespace engine {
class Collider2D;
}

namespace teko {

class PlayerController;

struct PlayerAbilityHooks {
  std::function<void(PlayerController&, int count)> increaseBullet;
  std::function<void(PlayerController&)> shieldBonus;
  std::function<void(PlayerController&)> magnetBonus;
  std::function<void(PlayerController&)> dynamiteBonus;
  std::function<void(PlayerController&)> weightBonus;
  std::function<void(PlayerController&, float seconds)> protectedByStarForSeconds;
  std::function<void(PlayerController&)> setStateDependingOfLifes;
  std::function<void(PlayerController&)> leaveRope;
  // The sprite's drawing order under water (Part of swimming): off while dying, on at a revive.
  std::function<void(PlayerController&)> disableWaterChangeSortingOrder;
  std::function<void(PlayerController&)> enableWaterChangeSortingOrder;
  // The revive resets the pad's look and releases the action buttons.
  std::function<void(PlayerController&)> resetControls;
  // Down pressed on a ladder: climb down instead of squatting.
  std::function<void(PlayerController&)> climbDown;
  // Leaving "Ladder", "LadderTop" or "LadderBottom".
  std::function<void(PlayerController&, engine::Collider2D& other)> ladderTriggerExit;
};

PlayerAbilityHooks& playerAbilityHooks();

}  // namespace teko
