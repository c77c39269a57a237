// PlayerController: how a level ends or goes on. The level timer with its hurry-up, dying (a hit,
// lava, the timer, a fall out of view) and the choice of the window that follows, the checkpoint
// snapshot and the revive at it, the finish flag with its height bonus, the castle walk, saving the
// result and the score count-up.
#include <algorithm>
#include <string>

#include "core/AnalyticsEventTracker.h"
#include "core/CameraFollowPlayer.h"
#include "core/CounterRange.h"
#include "core/GameBackground.h"
#include "core/GameManager.h"
#include "core/GameMenus.h"
#include "core/GameMusicManager.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "objects/CheckpointRestore.h"
#include "objects/LevelFinishFlag.h"
#include "objects/WorldText.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "player/ABButtonsController.h"
#include "player/DPadTouchController.h"
#include "player/FinishRules.h"
#include "player/PlayerController.h"
#include "services/Adverts.h"

namespace teko {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using SS = StaticStrings;

// Added to the post's position to give the revive point: a post at (10, 5) revives the hero at
// (10.7, 3.5). Without a post the hero's own position is stored and this offset is not used.
constexpr Vec2 kCheckpointOffset{0.7f, -1.5f};
constexpr float kDieRiseDelay = 0.8f;
constexpr float kDieFallTime = 2.f;
constexpr float kDieInViewWait = 1.5f;
constexpr Vec2 kDieImpulse{30, 40};
constexpr float kReviveStarSeconds = 4.f;
constexpr float kFlagTopAbove = 3.25f;
// Shorter than kFlagDropTime, so the hero is already walking to the castle while the flag is still
// coming down.
constexpr float kSlideTime = 1.105f;
constexpr float kFlagDrop = 8.75f;
constexpr float kFlagDropTime = 2.f;
constexpr float kBoundsBelowFlag = 15.f;
constexpr float kCastleWalkTime = 2.f;
constexpr float kFadeOutDelay = 3.f;
constexpr float kFadeOutTime = 1.f;
constexpr float kScoreTextAbove = 3.f;
constexpr float kScoreTextRise = 4.f;
constexpr float kScoreTextRiseTime = 1.f;
constexpr float kScoreTextFadeTime = 0.3f;
constexpr double kCountUpStepTime = 0.05;
// Together with kCountUpStepTime this sets the length of the count-up: 40 steps of 0.05 s, about 2
// s for larger scores.
constexpr int kCountUpSteps = 40;

GameManager& gm() { return GameManager::instance(); }
AnalyticsEventTracker& tracker() { return AnalyticsEventTracker::Instance(); }
GameMenus* menus() { return gm().gameMenusController.get(); }
GameMusicManager* music() { return gm().MusicManager.get(); }
CameraFollowPlayer* camera() { return gm().cameraFollowPlayer.get(); }

// Called both at a death and at a finish; the readiness check keeps a second request from going
// out while an advert is waiting.
void preloadInterstitial() {
  if (!adverts().isInterstitialReady()) adverts().preloadInterstitial();
}

void setBodyType(PlayerController& p, engine::BodyType type) {
  if (p.rigid) p.rigid->setBodyType(type);
}

// invokeRepeating() and cancelInvoke() find the countdown by this name, so it has to be registered
// before the timer starts. The check lets startTimer() run again without registering it twice.
void defineOperations(PlayerController& p) {
  if (p.hasOperation("CountDown")) return;
  p.defineOperation("CountDown", [&p] { p.CountDown(); });
}

void sendToAll(const std::vector<ObjectLink>& links, std::string_view operation) {
  for (const ObjectLink& l : links)
    if (GameObject* o = l.get()) o->sendMessage(operation);
}

void sendToBoss(std::string_view operation) {
  if (GameObject* boss = gm().bossObject.get()) boss->sendMessage(operation);
}

// ---- Dying --------------------------------------------------------------------------------------
engine::Coroutine dieSequence(PlayerController& p, bool addForce) {
  // Two ways to die. With addForce the hero hangs still for 0.8 s, then is thrown and falls for 2
  // s, so the window comes after 2.8 s. Without it he is already out of view and the window comes
  // after 1.5 s.
  if (addForce) {
    co_await engine::waitSeconds(kDieRiseDelay);
    // The hero falls through everything, off the screen.
    if (p.coll) p.coll->setIsTrigger(true);
    // Die() left the body kinematic, and an impulse only moves a dynamic one, so the type changes
    // before the throw. Body type and trigger flag are put back by reinstantiatePlayer().
    setBodyType(p, engine::BodyType::Dynamic);
    if (p.rigid)
      p.rigid->addImpulse({p.isFlipped() ? kDieImpulse.x : -kDieImpulse.x, kDieImpulse.y});
    co_await engine::waitSeconds(kDieFallTime);
  } else {
    co_await engine::waitSeconds(kDieInViewWait);
  }
  GameMenus* m = menus();
  // The order matters: a reached checkpoint offers the revive even when the clock ran out.
  // Otherwise the remaining time decides, so a hit during the last second, when the clock already
  // shows 0, also leads to the timeout window.
  if (gm().checkpointReached) {
    p.engine().emitEvent("revive_offer");
    if (m) m->ReviveGUIShow();
  } else if (p.time > 0) {
    p.engine().emitEvent("gameover");
    if (m) m->GameOverShow();
  } else {
    p.engine().emitEvent("timeout");
    if (m) m->TimeoutShow();
  }
  tracker().trackPlayerDie(p.position2());
  tracker().trackAttributionLevelFailed();
}

// ---- Revive -------------------------------------------------------------------------------------
engine::Coroutine showStartBannerAfterTwoFrames() {
  co_await engine::endOfFrame();
  co_await engine::endOfFrame();
  if (GameMenus* m = menus())
    if (m->GetReadyGUI) m->GetReadyGUI->setActive(true);
}

// ---- Count-up -----------------------------------------------------------------------------------
engine::Coroutine countUp(PlayerController& p, int score, int previousBest, bool newHighScore,
                          int stars) {
  // A score of 8230 gives a step of 205: forty steps reach 8200 and the forty-first is cut to
  // 8230. A score of 0 gives step 0, and the loop ends on its first pass because the counter
  // already equals the score.
  const int step = countUpStep(score);
  const int maxScore = gm().maxScore;
  int counter = 0;
  auto& record = p.scene().extension<LevelEndRecord>();
  while (true) {
    co_await engine::waitRealSeconds(kCountUpStepTime);
    if (auto* m = music()) m->PlayCoinSound();
    // Never beyond the score: the last step would otherwise light a star the score does not earn.
    counter = std::min(counter + step, score);
    GameMenus* menu = menus();
    // The first star is always lit; the others light as the counter passes their thresholds.
    const int lit = starsForScore(counter, maxScore);
    // The argument counts from 0, so 1 is the second star and 2 the third. Once a threshold is
    // passed the call repeats on each later step.
    if (menu && lit >= 2) menu->UpdateLevelFinishStars(1);
    if (menu && lit >= 3) menu->UpdateLevelFinishStars(2);
    // Leaves before the text update; the final number is written after the loop, together with the
    // high score line and the buttons.
    if (counter >= score) break;
    if (menu) menu->UpdateLevelFinishScoreText(counter);
  }
  tracker().trackLevelEnd(stars);
  counter = score;
  GameMenus* menu = menus();
  if (menu) menu->ShowLevelFinishHighScoreText();
  if (newHighScore) {
    if (menu) menu->UpdateLevelFinishHighScoreText(SS::newHighscoreText);
    if (auto* m = music()) m->PlayHighscoreSound();
  } else if (menu) {
    // previousBest was read before the new result was saved. It is shown only when it still
    // stands.
    menu->UpdateLevelFinishHighScoreText(std::string(SS::highscoreText) + " " +
                                         std::to_string(previousBest));
  }
  if (menu) {
    menu->UpdateLevelFinishScoreText(counter);
    menu->EnableLevelFinishButtons();
  }
  // Set last, so whoever reads the record finds the final texts and buttons already in place.
  record.countUpDone = true;
}

// Looks upward from the post first. Failing that, it climbs through parents that carry the post's
// tag and searches below the topmost one, which also finds an Animator on a sibling. A parent with
// another tag stops the climb, so the search stays within the post's own group. The result can be
// null.
engine::Animator* postAnimator(GameObject& post) {
  if (auto* a = post.getComponentInParent<engine::Animator>()) return a;
  GameObject* top = &post;
  while (top->parent() && top->parent()->getComponent<engine::Animator>() == nullptr &&
         top->parent()->tag() == post.tag())
    top = top->parent();
  return top->getComponentInChildren<engine::Animator>();
}

}  // namespace

// ---- Rules --------------------------------------------------------------------------------------
int flagBonusForHeight(float h) {
  // The limits are exclusive: a height of exactly 8.5 earns 2000, not 2500. Anything at 4 or
  // below, negative heights included, earns 500.
  if (h > 8.5f) return 2500;
  if (h > 7.f) return 2000;
  if (h > 5.5f) return 1500;
  if (h > 4.f) return 1000;
  return 500;
}

int starsForScore(int score, int maxScore) {
  int stars = 1;
  // Thresholds are inclusive, at 60% and 75% of maxScore: with a maximum of 10000, 5999 gives one
  // star, 6000 two and 7500 three.
  if (float(maxScore) * 6.f / 10.f <= float(score)) {
    stars = 2;
    if (float(maxScore) * 7.5f / 10.f <= float(score)) stars = 3;
  }
  return stars;
}

// Integer division, but at least 1 so that a small score still advances: 25 counts up by 1, 8230
// by 205. Zero or less gives 0, and countUp() then relies on its end test to stop.
int countUpStep(int score) { return score > 0 ? std::max(1, score / kCountUpSteps) : 0; }

// ---- Timer --------------------------------------------------------------------------------------
void PlayerController::startTimer() {
  defineOperations(*this);
  if (gm().checkpointReached) {
    // Only a restart from a checkpoint sets the time here; otherwise the field keeps the value it
    // already has.
    time = gm().checkpointTime;
    if (auto* m = menus()) m->UpdateTimeText(time);
  }
  // Cancelled first so that a repeated start does not leave two countdowns running, which would
  // take two units each second.
  cancelInvoke("CountDown");
  invokeRepeating("CountDown", 1, 1);
}

void PlayerController::StopTimer() {
  // The countdown keeps running in boss fights: the fight is part of the level's time.
}

void PlayerController::CountDown() {
  // While the first-play card waits to be read the clock stands (it closes once the hero moves).
  if (auto* m = menus(); m && m->tutorialWaiting()) return;
  if (time > 0) {
    // Tested before the decrement and for equality, so the warning comes once as the clock passes
    // this value. It comes again if increaseTime() lifts the clock back to or above it.
    if (time == SS::PlayHurryUpSoundWhenTime) {
      if (auto* m = menus()) m->ShowHurryUpText();
      if (auto* m = music()) m->PlayRunningTimeSound();
      engine().emitEvent("hurry_up");
    }
    time -= 1;
    if (auto* m = menus()) m->UpdateTimeText(time);
  } else if (time == 0) {
    // Reached one tick after the clock showed 0, so the hero still has that last second. The
    // cancel is needed here as well as in Die(), which returns early for an immortal hero and
    // would leave this tick repeating.
    cancelInvoke("CountDown");
    Die(true);
  }
}

// The HUD is not touched here; the next countdown tick shows the new total.
void PlayerController::increaseTime(int increase) { time += increase; }

// ---- Dying --------------------------------------------------------------------------------------
void PlayerController::Die(bool addForce) {
  // A second hit while dying must not start another dieSequence(), which would open a second
  // window.
  if (isPlayerImmortal || isDead) return;
  preloadInterstitial();
  if (playerShield) playerShield->setActive(false);
  sendToBoss("onPlayerDie");
  // Rope and ladder are let go before the body is changed below, so the settings made there have
  // the last word.
  if (isOnRope) leaveRope();
  endClimbing();
  if (auto* m = music()) {
    m->PlayGameOverSound();
    m->MuteMusic(true);
  }
  prefs::playerState().set("");
  // Only the ticking stops. The value of time stays, because dieSequence() uses it to choose the
  // window.
  cancelInvoke("CountDown");
  lifes = 0;
  if (auto* c = camera()) c->enableCameraFollow(false);
  if (GameObject* gui = gm().GameGUICanvas.get()) gui->setActive(false);
  isDead = true;
  walkActivated = false;
  setRendererSprite(dieFrames, 0);
  if (rigid) {
    // Holds the hero where he was hit. With addForce, dieSequence() makes the body dynamic again
    // for the fall; otherwise it stays like this until a revive.
    rigid->setBodyType(engine::BodyType::Kinematic);
    rigid->setFreezeRotation(true);
    rigid->setVelocity({0, 0});
  }
  engine().emitEvent("death");
  engine::log::info("hero died", addForce ? "" : " (out of view)", " at (", position2().x, ", ",
                    position2().y, ")");
  startCoroutine(dieSequence(*this, addForce));
}

// ---- Checkpoint ---------------------------------------------------------------------------------
void PlayerController::checkpointReached(engine::Collider2D* post) {
  // The checkpoint's points are added before the snapshot is taken, so a revive keeps them.
  tracker().trackReachCheckpoint(false, position2());
  if (auto* m = menus())
    m->UpdateScoreText(kCheckpointScore, false);
  else
    gm().score += kCheckpointScore;
  if (auto* m = music()) m->PlayCheckpointSound();

  GameManager& g = gm();
  g.checkpointPosition =
      post ? post->gameObject().position().xy() + kCheckpointOffset : position2();
  g.checkpointReached = true;
  // Map bounds, background and music are stored along with the position, since the hero may die in
  // a part of the level that uses others. reinstantiatePlayer() puts the bounds and background
  // back.
  g.checkpointMaxMapBounds = g.mapBoundsMax;
  g.checkpointMinMapBounds = g.mapBoundsMin;
  g.checkpointMaxYMapBounds = g.mapBoundsTop;
  g.checkpointMinYMapBounds = g.mapBoundsBottom;
  g.checkpointIsSwimming = isSwimming;
  g.checkpointCoins = g.coins();
  g.scoreCheckpoint = g.score;
  g.checkpointBullets = g.bulletsCount();
  g.checkpointTime = time;
  if (backgroundObject)
    if (auto* bg = backgroundObject->getComponent<GameBackground>())
      g.checkpointBackgroundSprites = bg->GetSprites();
  // Without a current clip the one stored earlier is kept.
  if (auto* m = music())
    if (const engine::AudioClip* clip = m->GetAudioClip()) g.audioClipCheckpoint = clip;
  g.checkpointLifes = lifes;

  if (post) {
    post->setEnabled(false);  // a checkpoint works once
    if (engine::Animator* a = postAnimator(post->gameObject())) a->play("Checkpoint");
  }
  prefs::coins().set(g.coins());
  // Comes after the counters are stored, so the level's objects and the counters describe the same
  // moment.
  checkpointRestore(scene()).checkpoint();
  engine().emitEvent("checkpoint");
}

void PlayerController::reinstantiatePlayer() {
  GameManager& g = gm();
  GameMenus* m = menus();
  if (m) {
    if (m->ControlsUpButton) m->ControlsUpButton->setActive(false);
    if (m->ControlsDownButton) m->ControlsDownButton->setActive(false);
  }
  // The pad's look and the action buttons start afresh: a finger held through the death does not
  // walk or jump the revived hero.
  if (auto* pad = g.dPadTouchController.get()) pad->resetSprites();
  if (auto* ab = g.aBButtonsController.get()) ab->cancelClicked();
  if (m) m->GameOverHide();

  // Die() set lifes to 0, so a revive after a death passes through here and starts from the small
  // size. The checkpoint's size follows further down, once lifes is restored.
  if (lifes <= 1) {
    if (spriteObject) spriteObject->setLocalScale(smallSpriteScale);
    applySmallScale();
    // Has to change before the redraw, because the sprite is looked up in the set of the current
    // colour.
    playerColor = 0;
    if (currentFrameArray) setRendererSprite(*currentFrameArray, currentFrameIndex);
  }
  // These counts belong to the place of death; left over, they would be carried along to the
  // checkpoint.
  hiddenPlaceColliderCount = 0;
  feetContact = 0;
  isDead = false;
  isEnteringBonus = false;
  movedByPortal = false;
  swimAnimationinished = true;
  collidedWithLadderPhysicsTerrain = false;
  // Climbing and swimming start afresh from where the hero is now: off any ladder, and in water
  // only if the water there says so.
  endClimbing();
  recountWaterContacts();

  gameObject().setPosition({g.checkpointPosition.x, g.checkpointPosition.y, 0});
  // Must come before setStateDependingOfLifes(), which would otherwise work from the 0 that Die()
  // left.
  lifes = g.checkpointLifes;
  setStateDependingOfLifes();

  if (auto* c = camera()) {
    c->enableCameraFollow(true);
    c->fixedCameraFollow();
    GameObject& co = c->gameObject();
    // Jumps straight to the checkpoint in x and y but keeps the camera's own z.
    co.setPosition({g.checkpointPosition.x, g.checkpointPosition.y, co.position().z});
  }
  SetJumpFrame();
  if (rigid) {
    rigid->setBodyType(engine::BodyType::Dynamic);
    rigid->setVelocity({0, 0});
  }
  // Undoes the trigger flag from dieSequence(); without this the hero would fall through the
  // ground at the checkpoint.
  if (coll) coll->setIsTrigger(false);

  g.mapBoundsMax = g.checkpointMaxMapBounds;
  g.mapBoundsMin = g.checkpointMinMapBounds;
  g.mapBoundsTop = g.checkpointMaxYMapBounds;
  g.mapBoundsBottom = g.checkpointMinYMapBounds;
  if (backgroundObject)
    if (auto* bg = backgroundObject->getComponent<GameBackground>())
      bg->SetSprites(g.checkpointBackgroundSprites);
  // Done after camera, bounds and sprites all hold the checkpoint's values.
  if (auto* c = camera()) c->setBackgroundPosition();

  StartProtectedByStarForSeconds(kReviveStarSeconds);
  startCoroutine(showStartBannerAfterTwoFrames());
  sendToBoss("onPlayerDieShowGameOver");
  sendToAll(g.gravityPlatforms, "reinstantiatePosition");
  sendToAll(g.standDestroyBlocks, "reinstantiatePosition");
  // What the counters give back below comes back into the level to be earned again.
  checkpointRestore(scene()).revive();

  // Coins earned since the failure are added to the checkpoint's: 30 stored and 10 earned give 40.
  // The earned count is cleared below so that another revive does not pay it again.
  const int coins = counters::coins.add(g.checkpointCoins, g.coinsEarnedAtLevelFail);
  if (m) {
    // With true the value replaces the shown total, while checkpointReached() passes false to add
    // points. The branch without menus does the same directly on the manager.
    m->UpdateCoinsText(coins, true);
    m->UpdateScoreText(g.scoreCheckpoint, true);
  } else {
    g.setCoins(coins);
    g.score = g.scoreCheckpoint;
  }
  g.setBulletsCount(g.checkpointBullets);
  if (m) m->updateBulletsCountText();
  g.coinsEarnedAtLevelFail = 0;
  // The HUD comes back with the start banner: it shows the checkpoint's time at once rather than
  // the time of the death until the banner closes.
  time = g.checkpointTime;
  if (m) m->UpdateTimeText(time);
  engine().emitEvent("revive");
}

void PlayerController::onBossKilled() {
  // From here until bossLevelFinished() the countdown may still run out, but Die() ignores an
  // immortal hero. The static body keeps him in place meanwhile.
  isPlayerImmortal = true;
  setBodyType(*this, engine::BodyType::Static);
}

// ---- Finish -------------------------------------------------------------------------------------
void reachFinishFlag(PlayerController& p, GameObject& flag) {
  p.levelFinishFlagScript = flag.getComponentInParent<LevelFinishFlag>();
  if (auto* m = music()) {
    m->MuteMusic(true);
    m->PlayFlagDownSound();
  }
  const float flagY = flag.position().y;
  // Adding 7 puts the zero point 7 units below the flag object. With the flag at y 10 and the hero
  // at y 9 the height is 6, which earns 1500.
  const float h = p.position2().y - flagY + 7;
  const int bonus = flagBonusForHeight(h);
  gm().score += bonus;
  p.scene().extension<LevelEndRecord>().flagBonus = bonus;
  engine::log::info("finish flag touched ", h, " above its foot: bonus ", bonus);
  // Asks the table for a height beyond its top limit instead of repeating the top bonus, so the
  // two cannot drift apart.
  if (bonus == flagBonusForHeight(100.f) && gm().CurrentLevel == 1 && gm().score == gm().maxScore)
    tracker().logEvent("Behaviour_Level_1_maxEnd");
  p.engine().emitEvent("flag");

  if (GameObject* t = p.scene().find("FinishScoreText")) {
    p.ScoreText = t;
    auto* text = t->getComponent<WorldText>();
    if (text) {
      text->setText(std::to_string(bonus));
      text->setColor({1, 1, 1, 1});
    }
    Vec3 tp = t->position();
    t->setPosition({tp.x, p.position2().y + kScoreTextAbove, tp.z});
    auto& tweens = p.scene().tweens();
    tweens.moveBy(*t, {0, kScoreTextRise, 0}, kScoreTextRiseTime);
    // The delay equals the rise time, so the text fades only once it has stopped rising.
    tweens.fadeTo(*t, 0, kScoreTextFadeTime).delay(kScoreTextRiseTime);
  }
  // Set before LevelFinish(), which lowers this object; when it is not found, the hero's slide and
  // walk still run.
  p.flagObject = p.scene().find("WavingFlag");
  p.LevelFinish(flag.position().x, flagY);
}

void PlayerController::LevelFinish(float x, float flagY) {
  // The clock must not kill the hero during the slide and the walk.
  cancelInvoke("CountDown");
  if (auto* m = menus()) m->HideMainGUI();
  levelFinished = true;
  walkActivated = false;
  CancelWalkAnimation();
  isEnteringBonus = true;
  isProtected = true;
  SetJumpFrame();
  if (rigid) {
    // Tweens move the hero from here on, so gravity and leftover speed must not act on him.
    rigid->setBodyType(engine::BodyType::Kinematic);
    rigid->setVelocity({0, 0});
  }
  animationSpeed = animationSpeedSlow;

  const float hx = x - (lifes <= 1 ? 0.75f : 1.f);
  // A hero who touched above the top starts the slide at the top: with flagY 10, at most 13.25.
  // The bonus was already worked out from the real height.
  const float hy = std::min(position2().y, flagY + kFlagTopAbove);
  gameObject().setPosition({hx, hy, 0});
  // The lower bound is only ever moved down here, to 15 below the flag: a flag at y 10 brings a
  // bound of 0 to -5, while one of -8 stays.
  if (flagObject && gm().mapBoundsBottom < flagObject->position().y - kBoundsBelowFlag)
    gm().mapBoundsBottom = flagObject->position().y - kBoundsBelowFlag;
  if (coll) coll->setEnabled(false);

  auto& tweens = scene().tweens();
  // The steps are chained by their completion callbacks: 1.105 s slide, 2 s walk, 3 s pause and 1
  // s fade, so LevelFinished() runs about 7.1 s after the touch. The slide takes equally long from
  // any height.
  tweens.moveTo(gameObject(), {hx, flagY - LevelFinishFlag::kTriggerAboveGround, 0}, kSlideTime)
      .onComplete([this, x] {
        // The walk into the castle.
        WalkAnimation();
        // Read when the slide has ended, so the walk stays at the height the hero landed on.
        Vec3 at = gameObject().position();
        scene()
            .tweens()
            .moveTo(gameObject(), {x + LevelFinishFlag::kCastleOffset, at.y, at.z}, kCastleWalkTime)
            .onComplete([this] {
              if (levelFinishFlagScript) levelFinishFlagScript->playFireworks();
              CancelWalkAnimation();
              if (!isDead && !isSwimming) SetIdleFrame();
              scene()
                  .tweens()
                  .fadeTo(gameObject(), 0, kFadeOutTime)
                  .delay(kFadeOutDelay)
                  .onComplete([this] { LevelFinished(false); });
            });
      });
  // Runs alongside the slide and is not part of the chain that ends the level.
  if (flagObject) tweens.moveBy(*flagObject, {0, -kFlagDrop, 0}, kFlagDropTime);
  tracker().trackAttributionLevelPassed();
}

// A boss's death ends the level where the hero stands: no flag, no castle walk.
void PlayerController::bossLevelFinished(bool gameComplete) {
  // Keeps a level that has already ended, by the flag or by an earlier call, from being counted
  // and saved twice.
  if (levelFinished) return;
  cancelInvoke("CountDown");
  levelFinished = true;
  walkActivated = false;
  tracker().trackAttributionLevelPassed();
  LevelFinished(gameComplete);
}

void PlayerController::LevelFinished(bool gameComplete) {
  preloadInterstitial();
  // Kept in a field because levelFinishedShowCompleteGUI() takes no argument. Without menus there
  // is no reward window, and that method is called at once.
  gameCompleted = gameComplete;
  if (auto* m = menus())
    m->RandomRewardShow(gameComplete);
  else
    levelFinishedShowCompleteGUI();
}

void PlayerController::levelFinishedShowCompleteGUI() {
  GameManager& g = gm();
  // Otherwise the next startTimer() would take over this level's checkpoint time.
  g.checkpointReached = false;
  if (auto* m = menus()) m->LevelFinishShow(gameCompleted);
  const int n = g.CurrentLevel;
  // Read before the new score is written; countUp() shows this value when it was not beaten.
  const int best = prefs::points(n).get();
  const int score = g.score;
  const int stars = starsForScore(score, g.maxScore);
  // An equal score is not a new best. Stars are saved only along with a new best, so the stored
  // stars belong to the stored score.
  const bool newHighScore = best < score;
  if (newHighScore) {
    prefs::points(n).set(score);
    prefs::stars(n).set(stars);
  }
  // Only raises the stored level: replaying level 3 with level 8 unlocked changes nothing.
  if (prefs::maxUnlockedLevel().get() < n + 1 && n + 1 <= SS::LevelsCount) {
    prefs::maxUnlockedLevel().set(n + 1);
  }
  tracker().trackLevelMax(n + 1);
  // The last level unlocks nothing: there is no level after it.
  if (n + 1 <= SS::LevelsCount) prefs::unlockedLevel(n + 1).set(1);
  prefs::coins().set(g.coins());
  // Lives and level number joined by a semicolon: 2 lives after level 5 are stored as "2;5".
  prefs::playerState().set(std::to_string(lifes) + ";" + std::to_string(n));
  prefs::bulletsCount().set(g.bulletsCount());
  // Written out before the count-up starts, so closing the game during it does not lose the
  // result.
  engine().prefs().flush();

  auto& record = scene().extension<LevelEndRecord>();
  record.stars = stars;
  record.newHighScore = newHighScore;
  engine::log::info("level ", n, " finished: score ", score, " of ", g.maxScore, ", ", stars,
                    newHighScore ? " stars, new high score" : " stars");
  engine().emitEvent("finish");
  startCoroutine(countUp(*this, score, best, newHighScore, stars));
}

}  // namespace teko
