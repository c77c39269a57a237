// The hero's bullets and shooting, and the short power-ups it holds: the magnet (coins come to
// the hero), the dynamite (visible enemies that allow it vanish) and the weight (coins drop).
// Each power-up has one end timer, restarted by every pickup, so a second pickup is never cut
// short by the first one's end.
#include <string>

#include "core/AnalyticsEventTracker.h"
#include "core/GameManager.h"
#include "core/GameMenus.h"
#include "core/GameMusicManager.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace teko {

namespace {
constexpr float kBurstTime = 0.1f;  // how long dynamite and weight act
constexpr engine::Vec2 kMuzzle{0.71f, 1.2f};
constexpr float kShotPoseTime = 0.16f;

GameManager& gm() { return GameManager::instance(); }
GameMusicManager* music() { return gm().MusicManager.get(); }
}  // namespace

void PlayerController::definePowerUpOperations() {
  if (hasOperation("endMagnet")) return;
  defineOperation("endMagnet", [this] { magnetActivated = false; });
  defineOperation("endDynamite", [this] { dynamiteActivated = false; });
  defineOperation("endWeight", [this] { weightBonusActivated = false; });
  defineOperation("resumeAfterShot", [this] { resumeAfterShot(); });
}

void PlayerController::IncreaseBullet(int count) {
  gm().setBulletsCount(gm().bulletsCount() + count);
  if (GameMenus* m = gm().gameMenusController.get()) m->updateBulletsCountText();
}

void PlayerController::Shot() {
  definePowerUpOperations();
  if (!canShotNow || isEnteringBonus || growingUp || isDead || isOnLadder || isOnRope) return;
  // A bullet is spent only when one flies: a refused press keeps it.
  if (gm().bulletsCount() <= 0) return;
  gm().setBulletsCount(gm().bulletsCount() - 1);
  prefs::bulletsCount().set(gm().bulletsCount());
  if (GameMenus* m = gm().gameMenusController.get()) m->updateBulletsCountText();

  if (auto* m = music()) m->PlayShotSound();
  canShotNow = false;
  const engine::Vec3 at = gameObject().position();
  const float dx = isFlipped() ? -kMuzzle.x : kMuzzle.x;
  if (!BulletTemplate.empty() && engine().hasTemplate(BulletTemplate))
    scene().instantiate(BulletTemplate, {at.x + dx, at.y + kMuzzle.y, 0});
  CancelWalkAnimation();
  setRendererSprite(shotFrames, 0);
  cancelInvoke("resumeAfterShot");
  invoke("resumeAfterShot", kShotPoseTime);
  engine().emitEvent("shot");
  if (gm().CurrentLevel == 1)
    AnalyticsEventTracker::Instance().logEvent("Behaviour_Level_1_Fire_Used");
}

void PlayerController::resumeAfterShot() {
  if (isDead) return;
  if (feetContact > 0) {
    if (walkActivated)
      ResumeWalkAnimation();
    else if (!isSwimming)
      SetIdleFrame();
  } else {
    SetJumpFrame();
  }
}

void PlayerController::magnetBonus() {
  definePowerUpOperations();
  magnetActivated = true;
  cancelInvoke("endMagnet");
  invoke("endMagnet", StaticStrings::MagnetBonusTime);
}

void PlayerController::dynamiteBonus() {
  definePowerUpOperations();
  dynamiteActivated = true;
  if (auto* m = music()) m->PlayExplosionSound();
  cancelInvoke("endDynamite");
  invoke("endDynamite", kBurstTime);
}

void PlayerController::weightBonus() {
  definePowerUpOperations();
  weightBonusActivated = true;
  cancelInvoke("endWeight");
  invoke("endWeight", kBurstTime);
}

}  // namespace teko
