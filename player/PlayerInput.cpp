// The keyboard (and game controllers, whose buttons arrive as the same keys).
#include "core/GameManager.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"

namespace teko {

namespace {
void callHook(const std::function<void(PlayerController&)>& hook, PlayerController& p,
              std::string_view what) {
  if (hook)
    hook(p);
  else
    logMissingHook(what);
}
}  // namespace

void PlayerController::readKeyboard() {
  engine::Input* in = engine::Input::get();
  if (!in) return;
  namespace key = engine::key;
  PlayerHooks& hooks = playerHooks();
  if (keyEdgesMissed) {
    keyEdgesMissed = false;
    catchUpHeldKeys();
  }
  walkKeyHeld = in->getKey(key::Left) || in->getKey(key::Right);
  runKeyHeld = in->getKey(key::Z);

  // Releases first, so that a key let go and another pressed in the same frame end up as the
  // press (a quick change of direction walks the new way).
  if (in->getKeyUp(key::Left) || in->getKeyUp(key::Right) || in->getKeyUp(key::Down)) {
    CancelWalk();
    // An arrow still held from before walks on: rolling from one arrow to the other, or letting
    // go of one of two held arrows, must not leave the hero standing with an arrow down. One
    // pressed this very frame is left to the presses below.
    auto heldOn = [&](engine::KeyCode k) { return in->getKey(k) && !in->getKeyDown(k); };
    bool left = heldOn(key::Left), right = heldOn(key::Right);
    if (left != right && !growingUp) StartWalk(left);
  }
  if (in->getKeyUp(key::Z)) {
    CancelRunFast();
    canShotNow = true;
  }
  if (in->getKeyUp(key::Space)) cancelCanIncreaseJump();
  if (in->getKeyUp(key::A)) StartWalk(true);
  if (in->getKeyUp(key::D)) StartWalk(false);
  if (in->getKeyDown(key::U)) callHook(hooks.increaseLife, *this, "IncreaseLife");
  if (in->getKeyUp(key::Up)) pauseClimbing();
  if (in->getKeyDown(key::G)) setPlayerIndex(1);

  if (growingUp) return;
  if (in->getKeyDown(key::Left)) StartWalk(true);
  if (in->getKeyDown(key::Right)) StartWalk(false);
  if (in->getKeyDown(key::Down)) callHook(hooks.squat, *this, "Squat");
  if (in->getKeyDown(key::Space)) Jump();
  if (in->getKeyDown(key::Z)) {
    callHook(hooks.shot, *this, "Shot");
    RunFast();
  }
  if (in->getKeyDown(key::Up)) setClimbingOnLadder(true);
  if (in->getKeyDown(key::Q)) engine::log::info("Max Score: ", GameManager::instance().maxScore);
}

void PlayerController::catchUpHeldKeys() {
  engine::Input* in = engine::Input::get();
  if (!in) return;
  namespace key = engine::key;
  // Keys that changed this very frame are left to the edge table below.
  auto released = [&](engine::KeyCode k) { return !in->getKey(k) && !in->getKeyUp(k); };
  auto pressed = [&](engine::KeyCode k) { return in->getKey(k) && !in->getKeyDown(k); };
  // Only a walk or run of the keyboard's: one of the on-screen controls goes on while its finger
  // holds it.
  if (walkActivated && walkKeyHeld && released(key::Left) && released(key::Right)) CancelWalk();
  if (runKeyHeld && released(key::Z)) {
    CancelRunFast();
    canShotNow = true;
  }
  if (released(key::Space)) cancelCanIncreaseJump();
  if (released(key::Up)) pauseClimbing();
  if (growingUp) return;
  // A direction held through the stop walks that way (also when it changed during the stop); a
  // jump or a shot is not repeated by itself.
  if (in->getKey(key::Left) != in->getKey(key::Right)) {
    const bool goLeft = in->getKey(key::Left);
    const bool sameWay = walkActivated && walkRight != goLeft;
    if (!sameWay && pressed(goLeft ? key::Left : key::Right)) StartWalk(goLeft);
  }
  if (pressed(key::Z)) RunFast();
}

}  // namespace teko
