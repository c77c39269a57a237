#pragma once
// What the hero calls in other parts of the game that may not be there yet: the HUD, the advert
// service, analytics, and hero operations whose files come later (contacts, death, power-ups).
// Each slot is a plain function; an empty slot writes one log line per call site the first time
// it is used and does nothing else. The owner of the real thing installs its function while its
// folder registers (registerUi, registerServices...), before any scene loads.
//
// The "Player" object template also runs `templateSteps` at the end of its build: other hero
// files attach their sensor behaviours there (the large trigger's PlayerTriggerController, the
// hidden-place and rope forwarders, the leaving-the-view watcher on the sprite child).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace teko {

class PlayerController;

struct PlayerHooks {
  // HUD (the in-level controller).
  std::function<void()> updateBulletsCountText;
  std::function<void(int coins, bool reset)> updateCoinsText;
  std::function<void(bool show)> showShotOncePrice;
  // Adverts: preload an interstitial when none is ready.
  std::function<void()> preloadInterstitialIfNotReady;
  // Analytics: the level being started and the owned heroes ("OWNED_CHARACTERS").
  std::function<void(int level, const std::string& ownedHeroes)> reportLevelAndHeroes;

  // Hero operations of other files (the keyboard, the on-screen controls and the physics step
  // call these). Once such a file defines the PlayerController operation it installs it here,
  // e.g. hooks.squat = [](PlayerController& p) { p.Squat(); }.
  std::function<void(PlayerController&)> squat;
  std::function<void(PlayerController&)> shot;
  std::function<void(PlayerController&)> increaseLife;
  std::function<void(PlayerController&)> decreaseLife;
  std::function<void(PlayerController&, bool addForce)> die;

  // Extra build steps of the "Player" template, run in order on the finished hero root.
  std::vector<std::function<void(engine::GameObject& root)>> templateSteps;
};

// The process-wide slots.
PlayerHooks& playerHooks();

// Writes "<what>: not available yet" once per `what`.
void logMissingHook(std::string_view what);

}  // namespace teko
