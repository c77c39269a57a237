// PlayerController: what the hero touches. The large trigger's contacts are dispatched by tag:
// enemies, pickups, traps and lava, checkpoints, bonus pipes, portals, the balloon and the finish
// flag; the hidden-place sensor fades hidden areas; Squat enters and leaves bonus areas.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/AnalyticsEventTracker.h"
#include "core/CameraFollowPlayer.h"
#include "core/CounterRange.h"
#include "core/GameBackground.h"
#include "core/GameManager.h"
#include "core/GameMenus.h"
#include "core/GameMusicManager.h"
#include "core/StaticStrings.h"
#include "core/Tags.h"
#include "enemies/EnemyContact.h"
#include "objects/BalloonRide.h"
#include "objects/BonusEnterObject.h"
#include "objects/CheckpointRestore.h"
#include "objects/LevelCoin.h"
#include "objects/LevelFinishFlag.h"
#include "objects/Portal.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Tilemap.h"
#include "platform/ui/Text.h"
#include "player/FinishRules.h"
#include "player/PlayerController.h"

namespace teko {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using SS = StaticStrings;

constexpr int kDiamondScore = 350;
constexpr int kPickupScore = 100;
constexpr int kShieldScore = 250;
// Used in both directions: Squat sinks the hero by this much, and ExitBonus starts it equally far
// below the exit before it rises.
constexpr float kPipeDepth = 4.f;
constexpr float kPipeTime = 1.5f;
constexpr int kBehindPipeOrder = -5;
constexpr float kExitLift = 0.04f;
constexpr float kHideOnLeaveTime = 0.2f;
constexpr float kPortalTime = 1.f;
constexpr float kBalloonDrop = 3.5f;
// The time of a ride grows with its length: 8 units take one second.
constexpr float kBalloonSecondsPerUnit = 0.125f;
constexpr int kBasketOrder = 4;
constexpr float kStillSpeed = 0.05f;
constexpr float kGroundSettle = 1.f;

GameManager& gm() { return GameManager::instance(); }
GameMenus* menus() { return gm().gameMenusController.get(); }
GameMusicManager* music() { return gm().MusicManager.get(); }
bool is(const GameObject& o, std::string_view tag) { return o.tag() == tag; }
Vec2 pos2(const GameObject& o) { return o.position().xy(); }

// Where the hero's state lives that this file keeps for the scene: the main map's bounds while
// the hero is in a bonus area, so that leaving one without its own tile map restores them.
struct BonusReturn : engine::SceneExtension {
  explicit BonusReturn(engine::Scene&) {}
  // True from the moment applyBonusConfiguration stores the main map's bounds until leaveBonusTo
  // puts them back. While it is true the four values below must not be overwritten.
  bool saved = false;
  float min = 0, max = 0, bottom = 0, top = 0;
};

void addScoreAt(Vec2 where, int score) {
  if (auto* m = menus()) {
    m->UpdateScoreText(score, false);
    m->instantiateFloatingText(where, score);
  } else {
    // Without menus there is no text to update, so the points go straight to the manager's score.
    gm().score += score;
  }
}

void sparkle(PlayerController& p, Vec2 where) {
  if (!p.collectibleParticleTemplate.empty())
    p.scene().instantiate(p.collectibleParticleTemplate, {where.x, where.y, 0});
}

// A collected item goes; one the map placed is only put away, so that a revive at the checkpoint
// can give it back (the counters go back to the checkpoint's).
void takeItem(PlayerController& p, GameObject& item) {
  if (!checkpointRestore(p.scene()).take(item)) p.scene().destroy(item);
}

// Collecting with score S: score, floating S, sparkle, the item goes.
void collect(PlayerController& p, GameObject& item, int score) {
  Vec2 at = pos2(item);
  addScoreAt(at, score);
  sparkle(p, at);
  // Comes last because it may destroy the item, whose position the text and the sparkle need.
  takeItem(p, item);
}

void level1Event(std::string_view name) {
  if (gm().CurrentLevel == 1) AnalyticsEventTracker::Instance().logEvent(name);
}

void showShield(PlayerController& p, bool show) {
  if (p.playerShield) p.playerShield->setActive(show);
}
void showShieldIfStar(PlayerController& p) { showShield(p, p.isProtectedByStar); }

void setBodyCollider(PlayerController& p, bool on) {
  if (p.coll) p.coll->setEnabled(on);
}
void setSpriteOrder(PlayerController& p, int order) {
  if (p.render) p.render->sortingOrder = order;
}
void setKinematic(PlayerController& p, bool kinematic) {
  if (p.rigid)
    p.rigid->setBodyType(kinematic ? engine::BodyType::Kinematic : engine::BodyType::Dynamic);
}
void idleIfAlive(PlayerController& p) {
  if (!p.isDead && !p.isSwimming) p.SetIdleFrame();
}
void showButton(GameObject* b, bool on) {
  if (b) b->setActive(on);
}

// ---- Bonus configuration ----------------------------------------------------------------------

void readBonusConfiguration(PlayerController& p, const BonusEnterObject* entrance) {
  // Clears what an earlier entrance left behind. Four zeros mean "no bounds", which is what
  // applyBonusConfiguration tests for, so an entrance without an area leaves the manager's bounds
  // alone.
  p.mapBoundsBonusLeft = p.mapBoundsBonusBottom = p.mapBoundsBonusRight = p.mapBoundsBonusTop = 0;
  p.bonusBack1.clear();
  p.bonusBack2.clear();
  p.bonusMusic = nullptr;
  if (!entrance) return;
  if (GameObject* area = entrance->bonusTilemap) {
    // An active child "BoundsTilemap" takes precedence over the area itself, so an area can have
    // bounds that differ from its drawn tiles. If the chosen object has no tile map, its children
    // are searched.
    GameObject* source = area;
    if (GameObject* b = area->findChild("BoundsTilemap"); b && b->activeSelf()) source = b;
    const engine::Tilemap* tm = source->getComponent<engine::Tilemap>();
    if (!tm) tm = source->getComponentInChildren<engine::Tilemap>(true);
    if (tm) {
      // The bounds are local to the tile map, so its position is added. A map from x -5 to 15
      // placed at x 100 gives 95 and 115. Scale and rotation are not taken into account.
      engine::Rect r = tm->localBounds();
      Vec2 at = pos2(tm->gameObject());
      p.mapBoundsBonusLeft = r.x + at.x;
      p.mapBoundsBonusBottom = r.y + at.y;
      p.mapBoundsBonusRight = r.xMax() + at.x;
      p.mapBoundsBonusTop = r.yMax() + at.y;
    } else {
      engine::log::warn("bonus area '", area->name(), "' has no tile map: its bounds are not used");
    }
  }
  p.bonusBack1 = entrance->background1;
  p.bonusBack2 = entrance->background2;
  p.bonusMusic = entrance->music;
}

GameBackground* background(PlayerController& p) {
  return p.backgroundObject ? p.backgroundObject->getComponent<GameBackground>() : nullptr;
}

// Puts the camera on the hero at once instead of letting it travel there. The camera keeps its own
// z, since taking the hero's would change its distance from the scene.
void snapCamera(PlayerController& p) {
  if (CameraFollowPlayer* cam = gm().cameraFollowPlayer.get()) {
    cam->fixedCameraFollow();
    GameObject& c = cam->gameObject();
    Vec3 hp = p.gameObject().position();
    c.setPosition({hp.x, hp.y, c.position().z});
  }
}

void applyBonusConfiguration(PlayerController& p) {
  if (p.mapBoundsBonusLeft != 0 || p.mapBoundsBonusRight != 0 || p.mapBoundsBonusBottom != 0 ||
      p.mapBoundsBonusTop != 0) {
    auto& back = p.scene().extension<BonusReturn>();
    // Only the first area stores the main map's bounds. Going from one bonus area straight into
    // another would otherwise store the first area's bounds, and leaving would not lead back to
    // the main map's.
    if (!back.saved) {
      back = BonusReturn(p.scene());
      back.saved = true;
      back.min = gm().mapBoundsMin;
      back.max = gm().mapBoundsMax;
      back.bottom = gm().mapBoundsBottom;
      back.top = gm().mapBoundsTop;
      // Also kept apart from the record, as the right edge that leaveBonusTo falls back on when
      // nothing is saved. With a main map from 0 to 200 and an area from 300 to 340, this holds
      // 200 while the manager's bounds become 300 and 340.
      gm().bonusMapPosition = back.max;
    }
    gm().mapBoundsMin = p.mapBoundsBonusLeft;
    gm().mapBoundsMax = p.mapBoundsBonusRight;
    gm().mapBoundsBottom = p.mapBoundsBonusBottom;
    gm().mapBoundsTop = p.mapBoundsBonusTop;
  }
  // Both names are needed; with only one of them the current background stays.
  if (!p.bonusBack1.empty() && !p.bonusBack2.empty())
    if (GameBackground* bg = background(p)) bg->setBackgroundsSprites(p.bonusBack1, p.bonusBack2);
  if (p.bonusMusic)
    if (auto* m = music()) m->PlayAudioClip(p.bonusMusic);
  snapCamera(p);
}

// ---- Enemy contact ----------------------------------------------------------------------------

// The hero says how it touches; the enemy decides what that does to it and what it means for the
// hero; the hero decides what to do about that.
void enemyContact(PlayerController& p, engine::Collider2D& other) {
  // The collider may sit on a child of the enemy, so the contact is looked up through the parents.
  // Objects tagged as enemies but without one are ignored.
  auto* e = other.gameObject().getComponentInParent<EnemyContact>();
  if (!e) return;
  HeroTouch touch;
  touch.position = p.position2();
  touch.width = p.coll ? p.coll->bounds().w : 0;
  touch.falling = p.GetYVelocity() < 0;
  touch.onGround = p.feetContact > 0;
  touch.starProtected = p.isProtectedByStar;
  touch.protectedNow = p.isProtected;
  switch (e->touchedByHero(touch)) {
    case TouchOutcome::Bounce:
      p.JumpEnemy();
      break;
    case TouchOutcome::Hurt:
      // The hero's protection is checked here too, so a protected hero loses no life even if the
      // enemy answers Hurt.
      if (!p.isProtected) p.DecreaseLife();
      break;
    case TouchOutcome::Nothing:
      break;
  }
}

// ---- Pickups ------------------------------------------------------------------------------------

bool pickup(PlayerController& p, GameObject& item) {
  // A copy, because takeItem may destroy the item before the tag is passed to the analytics. The
  // function returns true when it handled the tag and false when the caller's own list has to deal
  // with it.
  const std::string tag = item.tag();
  if (tag == Tags::Diamond) {
    addScoreAt(pos2(item), kDiamondScore);
    if (auto* m = music(); m && p.DiamondClip) m->PlayClip(p.DiamondClip);
    sparkle(p, pos2(item));
    takeItem(p, item);
    AnalyticsEventTracker::Instance().trackEatItem(tag);
  } else if (tag == Tags::Mushroom) {
    collect(p, item, kPickupScore);
    p.IncreaseLife();
    level1Event("Behaviour_Level_1_Mushroom");
    AnalyticsEventTracker::Instance().trackEatItem(tag);
  } else if (tag == Tags::BulletBonus) {
    collect(p, item, kPickupScore);
    p.IncreaseBullet(SS::increaseBulletsCount);
    level1Event("Behaviour_Level_1_Fire");
    AnalyticsEventTracker::Instance().trackEatItem(tag);
  } else if (tag == Tags::Shield) {
    collect(p, item, kShieldScore);
    p.shieldBonus();
    AnalyticsEventTracker::Instance().trackEatItem(tag);
  } else if (tag == Tags::Magnet) {
    if (auto* m = music()) m->PlayerPowerUpSound();
    collect(p, item, kPickupScore);
    p.magnetBonus();
    AnalyticsEventTracker::Instance().trackEatItem(tag);
  } else if (tag == Tags::Dynamite) {
    AnalyticsEventTracker::Instance().trackEatItem(tag);
    collect(p, item, kPickupScore);
    p.dynamiteBonus();
  } else if (tag == Tags::TimeBonus) {
    AnalyticsEventTracker::Instance().trackEatItem(tag);
    if (auto* m = music()) {
      m->PlayerPowerUpSound();
      m->PlayCoinSound();
    }
    sparkle(p, pos2(item));
    takeItem(p, item);
    // The time bonus gives no points. It lengthens the hero's remaining time, which start() sets
    // from the level's time.
    p.time += SS::AdditionalTimeBonus;
  } else if (tag == Tags::WeightBonus) {
    AnalyticsEventTracker::Instance().trackEatItem(tag);
    if (auto* m = music()) {
      m->PlayerPowerUpSound();
      m->PlayCoinSound();
    }
    collect(p, item, kPickupScore);
    p.weightBonus();
    level1Event("Behaviour_Level_1_1Kg");
  } else if (tag == Tags::Ladder) {
    // A ladder is not collected: touching it shows the up and down buttons and notes its x
    // position. TriggerStay2D keeps that position fresh while the contact lasts.
    if (auto* m = menus()) {
      m->setUpDownButtonsUnclicked();
      showButton(m->ControlsUpButton, true);
      showButton(m->ControlsDownButton, true);
    }
    p.isTouchingLadder = true;
    p.ladderPositionX = item.position().x;
  } else {
    return false;
  }
  return true;
}

// ---- Portal and balloon -------------------------------------------------------------------------

void enterPortal(PlayerController& p, GameObject& portalObject) {
  if (auto* m = music()) m->PlayPortalSound();
  auto* portal = portalObject.getComponentInParent<Portal>();
  if (portal && portal->moveToPosition)
    gm().bonusFallPosition = pos2(*portal->moveToPosition);
  else
    engine::log::warn("portal '", portalObject.name(), "' leads nowhere (no moveToPosition)");
  // From here TriggerEnter2D ignores new contacts, and Squat starts nothing, until PortalReenable
  // clears the flag. That takes two steps of kPortalTime: one second to fade out and one after the
  // move.
  p.isEnteringBonus = true;
  // Only the sideways movement stops; a hero that falls into the portal goes on falling.
  p.setVelocity({0, p.velocity().y});
  p.CancelWalk();
  idleIfAlive(p);
  p.isProtected = true;
  Vec3 hp = p.gameObject().position();
  p.gameObject().setPosition({portalObject.position().x, hp.y, hp.z});
  // The delay is shortened by the length of the fade, so the fade to black begins that much
  // earlier than MoveByPortal moves the hero.
  if (auto* m = menus()) m->fadeInAndOutBlackWithDelay(kPortalTime - SS::blackScreenFadeTime);
  showShield(p, false);
  // Read now and applied in MoveByPortal, so that bounds, background and music change with the
  // move and not while the portal is still in view.
  readBonusConfiguration(p, portalObject.getComponentInParent<BonusEnterObject>());
  if (p.isProtectedAfterLifeDecrease) {
    // The blinking of the protection drives the sprite's opacity: leave it alone.
    p.invoke("MoveByPortal", kPortalTime);
  } else if (p.spriteObject) {
    // This fade and the two timers take the same time and end in the same operation; exactly one
    // of the three branches starts, so the move is scheduled once.
    p.scene().tweens().fadeTo(*p.spriteObject, 0, kPortalTime).onComplete(p, "MoveByPortal");
  } else {
    p.invoke("MoveByPortal", kPortalTime);
  }
}

void boardBalloon(PlayerController& p, GameObject& balloonObject) {
  auto* ride = balloonObject.getComponentInParent<BalloonRide>();
  // BalloonRide is used as an interface, so the cast crosses over to the component to reach the
  // balloon's object. A null ride gives a null component, and the next line catches both.
  auto* rideComponent = dynamic_cast<engine::Component*>(ride);
  if (!ride || !rideComponent) return;
  GameObject& root = rideComponent->gameObject();
  engine::Collider2D* box = ride->boardingCollider();
  // A box switched off means that the balloon has been boarded: it is switched off further down
  // when the ride begins.
  if (box && !box->enabled()) return;
  // Boarded only from above, falling.
  const float centreY = box ? box->bounds().y + box->bounds().h / 2 : root.position().y;
  // A box that starts at y 10 and is 2 high has its centre at 11: a falling hero at 11.5 boards,
  // while one at 10.8 or one still rising does not. Without a box the balloon's own y is the
  // limit.
  if (!(p.position2().y >= centreY && p.GetYVelocity() < 0)) return;
  AnalyticsEventTracker::Instance().trackEatItem(balloonObject.tag());
  p.Flip(false);
  idleIfAlive(p);
  p.setVelocity({0, 0});
  p.walkActivated = false;
  p.isEnteringBonus = true;
  // A kinematic body leaves the movement to the tween; a dynamic one would be pulled down by
  // gravity during the ride.
  setKinematic(p, true);
  if (box) box->setEnabled(false);

  Vec3 bp = root.position();
  p.gameObject().setPosition({bp.x, bp.y - kBalloonDrop, 0});
  p.ballonBasket = ride->basket();
  if (p.ballonBasket)
    if (auto* r = p.ballonBasket->getComponent<engine::SpriteRenderer>())
      r->sortingOrder = kBasketOrder;
  if (auto* m = music()) m->PlayBaloonSound();
  showShield(p, false);

  const float F = ride->rideEnd().y;
  GameObject* anchor = root.child(0);
  Vec2 anchorPos = anchor ? pos2(*anchor) : pos2(root);
  // Measured after the hero was put in its place under the balloon, from there to the first child,
  // or to the balloon itself if it has none. A distance of 40 units gives a ride of 5 seconds.
  const float t = kBalloonSecondsPerUnit * Vec2::distance(p.position2(), anchorPos);
  gm().bonusCloudsSpawn = p.position2();  // a clouds exit leads back to where the ride began
  Vec3 hp = p.gameObject().position();
  p.scene().tweens().moveTo(p.gameObject(), {hp.x, F, hp.z}, t).onComplete(p, "MoveToClouds");
  // The balloon gets the same time and the same rise as the hero, so the gap between them stays.
  // With the end at y 50 the hero stops at 50 and the balloon 3.5 higher, at 53.5.
  p.scene().tweens().moveTo(root, {bp.x, F + (bp.y - hp.y), bp.z}, t);
  ride->goBack(t);
  if (anchor) gm().bonusFallPosition = pos2(*anchor);
}

// ---- Leaving a bonus area -----------------------------------------------------------------------

engine::Coroutine hideSpriteBriefly(PlayerController& p) {
  // See-through rather than switched off: a renderer switched off counts as out of the view, and
  // the hero leaving the view dies.
  engine::Color shown = p.render ? p.render->color() : engine::Color::white();
  if (p.render) p.render->setColor({shown.r, shown.g, shown.b, 0});
  co_await engine::waitSeconds(kHideOnLeaveTime);
  // Checked again because the coroutine resumes later, not in the call that started it.
  if (p.render) {
    p.render->setColor(shown);
    // Keeps the hero behind the pipe while ExitBonus lifts it out. The lift takes 1.5 seconds, far
    // longer than this wait, and ExitBonusFinish then restores the normal order.
    p.render->sortingOrder = kBehindPipeOrder;
  }
}

// The part that a pipe exit and a clouds exit share: it stops the hero, places it at the given
// point and gives the main map back its bounds, background and music. It does not touch the body
// type or isEnteringBonus; a pipe exit resets those later in ExitBonusFinish.
void leaveBonusTo(PlayerController& p, Vec2 to) {
  p.recountWaterContacts();
  p.moveVelocity = p.moveVelocitySlow;
  p.setVelocity({0, 0});
  p.walkActivated = false;
  p.gameObject().setPosition({to.x, to.y, 0});
  p.startCoroutine(hideSpriteBriefly(p));
  auto& back = p.scene().extension<BonusReturn>();
  if (back.saved) {
    // The main map's own bounds, kept when the hero went in.
    gm().mapBoundsMin = back.min;
    gm().mapBoundsMax = back.max;
    gm().mapBoundsBottom = back.bottom;
    gm().mapBoundsTop = back.top;
    // Cleared so that the next bonus area stores the bounds afresh; the left bound may have moved
    // on by then.
    back.saved = false;
  } else {
    // Nothing was stored, so no area bounds were put in. Only the left and right edges are set;
    // the bottom and top were not changed on the way in.
    gm().mapBoundsMin = 0;
    gm().mapBoundsMax = gm().bonusMapPosition;
  }
  if (GameBackground* bg = background(p)) bg->resetBackground();
  if (auto* m = music()) m->PlayMainClip();
}

void defineOperations(PlayerController& p) {
  // The operations are defined together, so finding the first one means that all are there. Tweens
  // and timers call them by name, which is why each entry point that starts one calls this
  // function first.
  if (p.hasOperation("MoveToBonus")) return;
  p.defineOperation("MoveToBonus", [&p] { p.MoveToBonus(); });
  p.defineOperation("ExitBonus", [&p] { p.ExitBonus(); });
  p.defineOperation("ExitBonusFinish", [&p] { p.ExitBonusFinish(); });
  p.defineOperation("MoveByPortal", [&p] { p.MoveByPortal(); });
  p.defineOperation("MoveToClouds", [&p] { p.MoveToClouds(); });
  p.defineOperation("MoveToBonusArrive", [&p] {
    setKinematic(p, false);
    p.pauseCameraFollow = false;
    p.isProtected = false;
    setSpriteOrder(p, p.sortingOrder);
    showShieldIfStar(p);
    p.gameObject().setPosition({gm().bonusFallPosition.x, gm().bonusFallPosition.y, 0});
    // The contacts counted at the entrance do not hold at the new place, so the count starts from
    // zero before the body collider is switched on again.
    p.feetContact = 0;
    p.setVelocity({0, 0});
    p.isEnteringBonus = false;
    setBodyCollider(p, true);
    // Must follow the change of position: it ends by centring the camera on the hero, which would
    // otherwise still be at the pipe.
    applyBonusConfiguration(p);
  });
  // Runs one second after MoveByPortal and gives control back. Clearing movedByPortal here lets
  // the next portal work.
  p.defineOperation("PortalReenable", [&p] {
    p.setVelocity({0, 0});
    p.isEnteringBonus = false;
    setBodyCollider(p, true);
    p.isProtected = false;
    p.movedByPortal = false;
    showShieldIfStar(p);
  });
}

}  // namespace

// ---- Trigger handlers ---------------------------------------------------------------------------

void PlayerController::TriggerEnter2D(engine::Collider2D& other) {
  // Contacts during a bonus transition are dropped, so flying past a coin or an enemy in a tween
  // has no effect.
  if (isDead || isEnteringBonus) return;
  defineOperations(*this);
  GameObject& o = other.gameObject();
  if (is(o, Tags::Enemy)) {
    enemyContact(*this, other);
  } else if (pickup(*this, o)) {
    // A pickup may still carry a tag of the second table only by mistake; nothing more to do.
  }
  // The first part may have cost the hero its life or destroyed the item. In both cases the object
  // must not be handled any further.
  if (isDead || o.isDestroyed()) return;

  if (is(o, Tags::LadderPhysicsTerrain)) {
    collidedWithLadderPhysicsTerrain = true;
  } else if (is(o, Tags::Coin)) {
    if (auto* m = music()) m->PlayCoinSound();
    if (auto* m = menus()) {
      m->UpdateCoinsText(1, false);
      m->UpdateScoreText(LevelCoin::kValue, false);
    } else {
      // Without menus the same coin and the same points are entered in the manager directly.
      gm().setCoins(counters::coins.add(gm().coins(), 1));
      gm().score += LevelCoin::kValue;
    }
    // Copied before takeItem, which may destroy the coin, because the sparkle comes after it.
    Vec2 at = pos2(o);
    takeItem(*this, o);
    sparkle(*this, at);
  } else if (is(o, Tags::Trap) || is(o, Tags::TrapGratings)) {
    // Only a flag: fixedUpdate takes the life, and does so again while the hero stays on the trap
    // and its protection has run out.
    collidesWithTrap = true;
  } else if (is(o, Tags::Lava)) {
    Die(true);
  } else if (is(o, Tags::Checkpoint)) {
    checkpointReached(&other);
    if (auto* m = menus()) m->instantiateFloatingText(pos2(o), kCheckpointScore);
  } else if (is(o, Tags::BonusEnter)) {
    auto* entrance = o.getComponentInParent<BonusEnterObject>();
    const bool exit = entrance && entrance->isBonusExit;
    // One tag serves both directions, and isBonusExit decides which. An object without the
    // component counts as an entrance. Squat reads the two flags when the hero goes down.
    collidesWithBonusEnter = !exit;
    collidesWithBonusExit = exit;
    if (auto* m = menus()) showButton(m->ControlsDownButton, true);
    bonusEnterXPos = o.position().x;
    GameObject& holder = entrance ? entrance->gameObject() : o;
    // The first child marks where the hero comes out. It is stored on touching, since Squat no
    // longer knows which object was touched.
    if (GameObject* mark = holder.child(0)) gm().bonusFallPosition = pos2(*mark);
    readBonusConfiguration(*this, entrance);
  } else if (is(o, Tags::Portal)) {
    enterPortal(*this, o);
  } else if (is(o, Tags::BonusExit)) {
    collidesWithBonusExit = true;
    bonusEnterXPos = o.position().x;
  } else if (is(o, Tags::BonusCloudsExit)) {
    // A clouds exit works on contact, without a pipe or a fade, and leads to where boardBalloon
    // stored the start of the ride.
    leaveBonusTo(*this, gm().bonusCloudsSpawn);
  } else if (is(o, Tags::BonusBaloon)) {
    boardBalloon(*this, o);
  } else if (is(o, Tags::FinishFlag)) {
    if (!levelFinished) reachFinishFlag(*this, o);
  }
}

// Unlike the enter handler this one also works while the hero is dead or in a transition;
// otherwise a flag set before would remain after the contact has ended.
void PlayerController::TriggerExit2D(engine::Collider2D& other) {
  GameObject& o = other.gameObject();
  const std::string& tag = o.tag();
  if (isPlatformTag(tag)) return;
  if (tag == Tags::LadderPhysicsTerrain) {
    collidedWithLadderPhysicsTerrain = false;
  } else if (tag == Tags::Trap || tag == Tags::TrapGratings) {
    collidesWithTrap = false;
  } else if (tag == Tags::BonusEnter) {
    if (auto* m = menus()) showButton(m->ControlsDownButton, false);
    collidesWithBonusEnter = false;
    collidesWithBonusExit = false;
  } else if (tag == Tags::BonusExit) {
    collidesWithBonusExit = false;
  } else if (tag == Tags::Ladder || tag == Tags::LadderTop || tag == Tags::LadderBottom) {
    ladderTriggerExit(other);
  }
}

// Repeats the ladder's state for as long as the contact lasts, so it is also set when the enter
// contact was dropped in a transition. ladderPositionY is set here and not on entering.
void PlayerController::TriggerStay2D(engine::Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.tag() == Tags::Ladder) {
    isTouchingLadder = true;
    ladderPositionX = o.position().x;
    ladderPositionY = o.position().y;
  }
}

// ---- Hidden areas -------------------------------------------------------------------------------

namespace {

void applyHiddenAlpha(engine::Tilemap* layer, float v) {
  if (!layer) return;
  // White with the given opacity: a tint that the layer or its children had is replaced.
  const engine::Color c{1, 1, 1, v};
  layer->setColor(c);
  for (auto& child : layer->gameObject().children())
    if (auto* tm = child->getComponentInParent<engine::Tilemap>()) tm->setColor(c);
}

}  // namespace

void PlayerController::TriggerEnter2DHiddenPlaceTrigger(engine::Collider2D& other) {
  if (isDead) return;
  if (other.gameObject().tag() != Tags::HiddenPlace) return;
  currentHiddenPlace = other.gameObject().getComponentInParent<engine::Tilemap>();
  // Counts overlapping colliders so that only the first starts the fade. Entering A and then B
  // gives 1 and 2; leaving A gives 1 and changes nothing, and leaving B gives 0 and allows the
  // fade back.
  if (hiddenPlaceColliderCount++ == 0 && currentHiddenPlace) {
    // The fade keeps the layer it began with, because currentHiddenPlace may point to another one
    // before the fade ends.
    engine::Tilemap* layer = currentHiddenPlace;
    scene().tweens().value(
        1, hiddenPlaceAlpha, hiddenPlaceFadeTime, [layer](float v) { applyHiddenAlpha(layer, v); },
        &layer->gameObject());
  }
}

void PlayerController::TriggerExit2DHiddenPlaceTrigger(engine::Collider2D& other) {
  if (other.gameObject().tag() != Tags::HiddenPlace) return;
  // An exit can come without a counted entry, since entering is not counted while the hero is
  // dead. The check keeps the count from falling below zero.
  if (hiddenPlaceColliderCount > 0) --hiddenPlaceColliderCount;
  if (hiddenPlaceColliderCount != 0 || !currentHiddenPlace) return;
  // Left during the fade: the layer stays as it is. The fade back starts once the fade reached
  // hiddenPlaceAlpha (not 0: with a partial fade the area would never come back).
  if (std::abs(currentHiddenPlace->color().a - hiddenPlaceAlpha) > 1e-4f) return;
  engine::Tilemap* layer = currentHiddenPlace;
  scene().tweens().value(
      hiddenPlaceAlpha, 1, hiddenPlaceFadeTime, [layer](float v) { applyHiddenAlpha(layer, v); },
      &layer->gameObject());
}

// ---- Pipes --------------------------------------------------------------------------------------
void PlayerController::Squat() {
  defineOperations(*this);
  // On a ladder, or standing at one (on the floor its top leads to): down climbs down.
  if (isOnLadder || (isTouchingLadder && !isEnteringBonus && !isDead)) {
    setClimbingOnLadder(false);
    return;
  }
  if (isEnteringBonus || isDead || growingUp) return;
  // Standing still. On the ground the step's gravity and the contact that holds the hero up
  // leave a small downward speed in some frames: that is standing, not moving.
  Vec2 v = velocity();
  // On the ground a v.y of -0.6 still counts as standing, while -1.2 or +0.1 does not. In the air
  // or in water v.y must stay within 0.05 in both directions.
  const bool stillY =
      feetContact > 0 ? v.y <= kStillSpeed && v.y > -kGroundSettle : std::abs(v.y) <= kStillSpeed;
  if (std::abs(v.x) > kStillSpeed || !stillY) return;
  if (!isSwimming) SetSquatFrame();
  // Away from a pipe, going down ends with the squat frame.
  if (!collidesWithBonusEnter && !collidesWithBonusExit) return;
  // If the hero touches an entrance and an exit at once, the entrance wins.
  const bool exit = !collidesWithBonusEnter && collidesWithBonusExit;
  // For the way down the tween alone moves the hero: the kinematic body is free of gravity, and
  // with its collider off it does not catch on the pipe. ExitBonusFinish or MoveToBonusArrive
  // undoes all these settings.
  setKinematic(*this, true);
  Vec3 hp = gameObject().position();
  gameObject().setPosition({bonusEnterXPos, hp.y, hp.z});
  isEnteringBonus = true;
  setBodyCollider(*this, false);
  setSpriteOrder(*this, kBehindPipeOrder);
  showShield(*this, false);
  isProtected = true;
  pauseCameraFollow = true;
  // The way out is darkened during the descent, so that the fade begins ahead of ExitBonus. The
  // way in is darkened afterwards, by MoveToBonus.
  if (exit)
    if (auto* m = menus()) m->fadeInAndOutBlackWithDelay(kPipeTime - SS::blackScreenFadeTime);
  scene()
      .tweens()
      .moveBy(gameObject(), {0, -kPipeDepth, 0}, kPipeTime)
      .onComplete(*this, exit ? "ExitBonus" : "MoveToBonus");
  if (auto* m = music()) m->PlayEnterPipeSound();
}

void PlayerController::MoveToBonus() {
  defineOperations(*this);
  if (auto* m = menus()) m->fadeInAndOutBlack();
  // The hero stays down in the pipe until the fade has had its time, and only then is it moved, so
  // the jump to the area is not seen.
  invoke("MoveToBonusArrive", SS::blackScreenFadeTime);
}

void PlayerController::ExitBonus() {
  defineOperations(*this);
  const Vec2 fall = gm().bonusFallPosition;
  // The hero starts below the exit and rises out of it. With the exit at y 10 it is placed at 6
  // and the tween takes it to 10.04.
  leaveBonusTo(*this, {fall.x, fall.y - kPipeDepth});
  // Must follow leaveBonusTo, which puts back the main map's bounds, background and music and
  // would replace a configuration applied earlier.
  applyBonusConfiguration(*this);
  Vec3 hp = gameObject().position();
  scene()
      .tweens()
      .moveTo(gameObject(), {hp.x, fall.y + kExitLift, hp.z}, kPipeTime)
      .onComplete(*this, "ExitBonusFinish");
  idleIfAlive(*this);
}

// Ends the rise and takes back what Squat set. The body collider and gravity return only now, when
// the hero is above the pipe; earlier they would act on it while it is still inside.
void PlayerController::ExitBonusFinish() {
  setKinematic(*this, false);
  isProtected = false;
  setSpriteOrder(*this, sortingOrder);
  feetContact = 0;
  setVelocity({0, 0});
  isEnteringBonus = false;
  setBodyCollider(*this, true);
  pauseCameraFollow = false;
  showShieldIfStar(*this);
}

void PlayerController::MoveByPortal() {
  defineOperations(*this);
  // True from the move until PortalReenable. A second call in that time moves nothing and only
  // clears the flag.
  if (movedByPortal) {
    movedByPortal = false;
    return;
  }
  feetContact = 1;
  invoke("PortalReenable", kPortalTime);
  // Brings back the opacity that enterPortal faded out, in the same second in which the hero still
  // ignores contacts.
  if (spriteObject) scene().tweens().fadeTo(*spriteObject, 1, kPortalTime);
  applyBonusConfiguration(*this);
  if (auto* m = music()) m->PlayPortalSound();
  gameObject().setPosition({gm().bonusFallPosition.x, gm().bonusFallPosition.y, 0});
  movedByPortal = true;
}

// Ends the ride at its top: the basket goes back to order 0, and the body is dynamic again, so the
// hero falls from there. Contacts count again from here on, which lets it land and use the clouds
// exit.
void PlayerController::MoveToClouds() {
  if (ballonBasket)
    if (auto* r = ballonBasket->getComponent<engine::SpriteRenderer>()) r->sortingOrder = 0;
  isEnteringBonus = false;
  setKinematic(*this, false);
  isProtected = false;
  setSpriteOrder(*this, sortingOrder);
  feetContact = 0;
  setVelocity({0, 0});
  setBodyCollider(*this, true);
  showShieldIfStar(*this);
}

}  // namespace teko
