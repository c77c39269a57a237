// The keyboard (and game controllers, whose buttons arrive as the same keys). A and D walk like
// the arrows; Z shoots and runs; the developer keys (G, U, Q) act only in a game started with
// --cheats.
#include "core/GameManager.h"
#include "core/LaunchOptions.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "player/PlayerController.h"

namespace teko {

namespace {
namespace key = engine::key;

// The keys that walk each way.
constexpr engine::KeyCode kLeftKeys[] = {key::Left, key::A};
constexpr engine::KeyCode kRightKeys[] = {key::Right, key::D};

template <typename Test, size_t N>
bool any(const engine::KeyCode (&keys)[N], Test test) {
  for (engine::KeyCode k : keys)
    if (test(k)) return true;
  return false;
}
}  // namespace

void PlayerController::readKeyboard() {
  engine::Input* in = engine::Input::get();
  if (!in) return;
  if (keyEdgesMissed) {
    keyEdgesMissed = false;
    catchUpHeldKeys();
  }
  auto held = [&](engine::KeyCode k) { return in->getKey(k); };
  auto went = [&](engine::KeyCode k) { return in->getKeyDown(k); };
  auto letGo = [&](engine::KeyCode k) { return in->getKeyUp(k); };
  walkKeyHeld = any(kLeftKeys, held) || any(kRightKeys, held);
  runKeyHeld = in->getKey(key::Z);

  // Releases first, so that a key let go and another pressed in the same frame end up as the
  // press (a quick change of direction walks the new way).
  if (any(kLeftKeys, letGo) || any(kRightKeys, letGo) || in->getKeyUp(key::Down)) {
    CancelWalk();
    // A walking key still held from before walks on: rolling from one to the other, or letting
    // go of one of two held keys, must not leave the hero standing with a key down. One pressed
    // this very frame is left to the presses below.
    auto heldOn = [&](engine::KeyCode k) { return in->getKey(k) && !in->getKeyDown(k); };
    bool left = any(kLeftKeys, heldOn), right = any(kRightKeys, heldOn);
    if (left != right && !growingUp) StartWalk(left);
  }
  if (in->getKeyUp(key::Z)) {
    CancelRunFast();
    canShotNow = true;
  }
  if (in->getKeyUp(key::Space)) cancelCanIncreaseJump();
  if (in->getKeyUp(key::Up)) pauseClimbing();
  if (in->getKeyUp(key::Down) && isOnLadder && ladderGoUp == -1) pauseClimbing();
  const bool cheats = LaunchOptions::of(engine()).cheats;
  if (cheats && in->getKeyDown(key::G)) setPlayerIndex(1);
  if (cheats && in->getKeyDown(key::U)) IncreaseLife();

  if (growingUp) return;
  if (any(kLeftKeys, went)) StartWalk(true);
  if (any(kRightKeys, went)) StartWalk(false);
  if (in->getKeyDown(key::Down)) Squat();
  if (in->getKeyDown(key::Space)) Jump();
  if (in->getKeyDown(key::Z)) {
    Shot();
    RunFast();
  }
  if (in->getKeyDown(key::Up)) setClimbingOnLadder(true);
  if (cheats && in->getKeyDown(key::Q))
    engine::log::info("Max Score: ", GameManager::instance().maxScore);
}

void PlayerController::catchUpHeldKeys() {
  engine::Input* in = engine::Input::get();
  if (!in) return;
  // Keys that changed this very frame are left to the edge table below.
  auto released = [&](engine::KeyCode k) { return !in->getKey(k) && !in->getKeyUp(k); };
  auto pressed = [&](engine::KeyCode k) { return in->getKey(k) && !in->getKeyDown(k); };
  auto held = [&](engine::KeyCode k) { return in->getKey(k); };
  auto allReleased = [&](const auto& keys) {
    for (engine::KeyCode k : keys)
      if (!released(k)) return false;
    return true;
  };
  // Only a walk or run of the keyboard's: one of the on-screen controls goes on while its finger
  // holds it.
  if (walkActivated && walkKeyHeld && allReleased(kLeftKeys) && allReleased(kRightKeys))
    CancelWalk();
  if (runKeyHeld && released(key::Z)) {
    CancelRunFast();
    canShotNow = true;
  }
  if (released(key::Space)) cancelCanIncreaseJump();
  if (released(key::Up)) pauseClimbing();
  if (growingUp) return;
  // A direction held through the stop walks that way (also when it changed during the stop); a
  // jump or a shot is not repeated by itself.
  const bool left = any(kLeftKeys, held), right = any(kRightKeys, held);
  if (left != right) {
    const bool goLeft = left;
    const bool sameWay = walkActivated && walkRight != goLeft;
    if (!sameWay && (goLeft ? any(kLeftKeys, pressed) : any(kRightKeys, pressed)))
      StartWalk(goLeft);
  }
  if (pressed(key::Z)) RunFast();
}

}  // namespace teko
