// What the hero touches, in the game's own process (enemies have their own tests in
// tests/enemies): the bonus pipes of level 1 there and back,
// its hidden hollow, a portal, lava, traps and the time bonus.
#include "core/CameraFollowPlayer.h"
#include "objects/BalloonRide.h"
#include "objects/Portal.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Tilemap.h"
#include "tests/flow/FlowWorld.h"

namespace teko::flowtest {
namespace {

engine::GameObject& trigger(FlowWorld& w, std::string_view tag, engine::Vec2 at,
                            engine::Vec2 size = {1.2f, 1.2f}) {
  engine::GameObject& o = w.engine().scene().createObject(std::string(tag));
  o.setTag(std::string(tag));
  o.setLayer(engine::layer::Enemy);
  o.setPosition({at.x, at.y, 0});
  o.addComponent<engine::BoxCollider2D>(size, engine::Vec2{}, true);
  return o;
}

// Moves the hero and snaps the camera onto it (else the hero would leave the view and die).
void teleport(FlowWorld& w, engine::Vec2 to) {
  w.hero()->gameObject().setPosition({to.x, to.y, 0});
  w.hero()->setVelocity({0, 0});
  if (CameraFollowPlayer* c = w.gm().cameraFollowPlayer.get()) c->fixedCameraFollow();
}

// On the ground and still (a few frames on, so the landing is over).
bool standing(FlowWorld& w) {
  auto still = [&] {
    engine::Vec2 v = w.hero()->velocity();
    return w.hero()->feetContact > 0 && std::abs(v.y) < 0.01f && std::abs(v.x) < 0.01f;
  };
  if (!w.until(still, 120)) return false;
  w.frames(5);
  return still();
}

TEST(FlowContacts, LavaKillsATrapHurtsAndTheClockAddsFifty) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing() && standing(w));
  w.hero()->IncreaseLife();
  w.frames(30);
  const engine::Vec2 feet = w.hero()->position2();
  engine::GameObject& trap = trigger(w, "Trap", {feet.x, feet.y + 1});
  w.frames(2);
  EXPECT_TRUE(w.hero()->collidesWithTrap);
  w.frames(2);                    // the next physics step hurts
  EXPECT_EQ(w.hero()->lifes, 1);  // a big hero shrinks; the blinking then protects it
  w.frames(30);
  EXPECT_FALSE(w.hero()->isDead);
  w.engine().scene().destroy(trap);
  w.frames(2);
  EXPECT_FALSE(w.hero()->collidesWithTrap);

  const int time = w.hero()->time;
  const uint64_t clock = trigger(w, "TimeBonus", {feet.x, feet.y + 1}).id();
  w.frames(2);
  EXPECT_EQ(w.hero()->time, time + 50);
  EXPECT_EQ(w.engine().scene().findById(clock), nullptr);  // taken: the clock is gone

  trigger(w, "Lava", {feet.x, feet.y + 1});
  w.frames(2);
  EXPECT_TRUE(w.hero()->isDead);
}

TEST(FlowContacts, APortalCarriesTheHeroToItsTarget) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing() && standing(w));
  const engine::Vec2 feet = w.hero()->position2();
  engine::GameObject& target = w.engine().scene().createObject("PortalTarget");
  target.setPosition({feet.x + 20, feet.y + 3, 0});
  engine::GameObject* portal =
      w.engine().scene().instantiate("Portal", {feet.x + 3, feet.y + 1.3f, 0});
  ASSERT_NE(portal, nullptr);
  portal->getComponent<Portal>()->moveToPosition = &target;
  w.key(engine::key::Right, true);
  ASSERT_TRUE(w.until([&] { return w.hero()->isEnteringBonus; }, 60));
  w.key(engine::key::Right, false);
  EXPECT_NEAR(w.hero()->position2().x, feet.x + 3, 1e-3);  // drawn into the portal's middle
  // 1 s of fading, the jump, 1 s more before the hero is free again.
  ASSERT_TRUE(w.until([&] { return !w.hero()->isEnteringBonus; }, 3 * 60));
  EXPECT_NEAR(w.hero()->position2().x, feet.x + 20, 0.3f);
  EXPECT_FALSE(w.hero()->movedByPortal);
  EXPECT_FALSE(w.hero()->isProtected);
}

class FakeBalloon : public engine::Component, public BalloonRide {
 public:
  engine::GameObject* basketObject = nullptr;
  engine::Collider2D* box = nullptr;
  float endY = 0;
  float goneBackWith = -1;
  engine::GameObject* basket() const override { return basketObject; }
  engine::Vec2 rideEnd() const override { return {0, endY}; }
  engine::Collider2D* boardingCollider() const override { return box; }
  void goBack(float time) override { goneBackWith = time; }
};

TEST(FlowContacts, ABalloonCarriesAHeroThatLandsOnIt) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing() && standing(w));
  const engine::Vec2 feet = w.hero()->position2();
  engine::Scene& scene = w.engine().scene();
  engine::GameObject& root = scene.createObject("Balloon");
  root.setPosition({feet.x + 4, feet.y + 6, 0});
  // The first child: where the ride goes, up in the clouds.
  engine::GameObject& anchor = scene.createObject("Anchor", &root);
  anchor.setLocalPosition({0, 6, 0});
  engine::GameObject& basket = scene.createObject("Basket", &root);
  engine::GameObject& body = scene.createObject("Trigger", &root);
  body.setTag("BonusBaloon");
  body.setLayer(engine::layer::Pickup);
  auto& box = body.addComponent<engine::BoxCollider2D>(engine::Vec2{2, 2}, engine::Vec2{}, true);
  auto& ride = root.addComponent<FakeBalloon>();
  ride.basketObject = &basket;
  ride.box = &box;
  ride.endY = feet.y + 12;

  // From below and rising it is not boarded; falling onto it from above it is.
  teleport(w, {feet.x + 4, feet.y + 4.5f});
  w.hero()->setVelocity({0, 5});
  w.frames(2);
  EXPECT_FALSE(w.hero()->isEnteringBonus);
  teleport(w, {feet.x + 4, feet.y + 9});
  ASSERT_TRUE(w.until([&] { return w.hero()->isEnteringBonus; }, 60));
  EXPECT_FALSE(box.enabled());
  EXPECT_EQ(w.hero()->ballonBasket, &basket);
  EXPECT_GT(ride.goneBackWith, 0);
  EXPECT_NEAR(w.gm().bonusFallPosition.x, anchor.position().x, 1e-3);
  EXPECT_NEAR(w.hero()->position2().y, feet.y + 6 - 3.5f, 0.3f);  // in the basket
  // 0.125 s per unit from the basket to the first child: 9.5 units, about 1.2 s.
  w.frames(60);
  EXPECT_TRUE(w.hero()->isEnteringBonus);
  ASSERT_TRUE(w.until([&] { return !w.hero()->isEnteringBonus; }, 30));
  EXPECT_NEAR(w.hero()->position2().y, feet.y + 12, 0.3f);
  EXPECT_TRUE(w.hero()->isDynamic());
}

TEST(FlowContacts, ACheckpointWorksOnce) {
  FlowWorld w("checkpoint.tmj");
  ASSERT_TRUE(w.playing());
  engine::GameObject* post = w.engine().scene().find("checkpoint");
  ASSERT_NE(post, nullptr);
  w.key(engine::key::Right, true);
  ASSERT_TRUE(w.until([&] { return w.gm().checkpointReached; }, 300));
  const int score = w.gm().score;
  EXPECT_FALSE(post->getComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(post->findChild("Post")->getComponent<engine::Animator>()->currentState(),
            "Checkpoint");
  EXPECT_EQ(w.engine().prefs().getInt("COINS"), w.gm().coins());  // saved at the post
  // Walking back over it gives nothing more.
  w.key(engine::key::Right, false);
  w.key(engine::key::Left, true);
  w.frames(40);
  EXPECT_EQ(w.gm().score, score);
}

TEST(FlowContacts, Level1CheckpointBringsTheHeroBackOnTheGround) {
  FlowWorld w(kLevel1.string());
  ASSERT_TRUE(w.playing() && standing(w));
  teleport(w, {168, 4.2f});
  ASSERT_TRUE(standing(w));
  w.key(engine::key::Right, true);
  ASSERT_TRUE(w.until([&] { return w.gm().checkpointReached; }, 120));
  // The post stands on the ground at y 4: the hero comes back standing there, not hanging
  // above it through the start banner.
  EXPECT_NEAR(w.gm().checkpointPosition.x, 174.7f, 0.05f);
  EXPECT_NEAR(w.gm().checkpointPosition.y, 4.f, 0.05f);
}

// Level 1: the pipe at x 113-117 (top at y 8) leads to the bonus room (x 353-393); its exit
// pipe at x 383-387 leads back up out of the first pipe, onto its top.
TEST(FlowBonusPipes, Level1ThereAndBack) {
  FlowWorld w(kLevel1.string());
  ASSERT_TRUE(w.playing() && standing(w));
  GameManager& gm = w.gm();
  const float mainMin = gm.mapBoundsMin, mainMax = gm.mapBoundsMax;
  const float mainBottom = gm.mapBoundsBottom, mainTop = gm.mapBoundsTop;

  // Pressing down while walking does nothing.
  teleport(w, {115, 8.2f});
  ASSERT_TRUE(standing(w));
  w.key(engine::key::Right, true);
  w.frames(2);
  w.key(engine::key::Down, true);
  w.frames(2);
  EXPECT_FALSE(w.hero()->isEnteringBonus);
  w.key(engine::key::Down, false);
  w.key(engine::key::Right, false);
  teleport(w, {115, 8.2f});
  ASSERT_TRUE(standing(w));
  ASSERT_TRUE(w.hero()->collidesWithBonusEnter);

  w.press(engine::key::Down);
  EXPECT_TRUE(w.hero()->isEnteringBonus);
  EXPECT_NEAR(w.hero()->position2().x, 115, 0.01f);  // lined up with the pipe
  ASSERT_TRUE(w.until([&] { return !w.hero()->isEnteringBonus; }, 3 * 60));
  EXPECT_NEAR(w.hero()->position2().x, 5584.f / 16 + 9, 0.5f);  // the marker "BonusSpawn"
  EXPECT_NEAR(gm.mapBoundsMin, 353, 0.01f);
  EXPECT_NEAR(gm.mapBoundsMax, 393, 0.01f);
  EXPECT_NEAR(gm.mapBoundsBottom, 0, 0.01f);
  EXPECT_NEAR(gm.mapBoundsTop, 24, 0.01f);

  teleport(w, {385, 8.2f});
  ASSERT_TRUE(standing(w));
  ASSERT_TRUE(w.hero()->collidesWithBonusExit);
  w.press(engine::key::Down);
  EXPECT_TRUE(w.hero()->isEnteringBonus);
  ASSERT_TRUE(w.until([&] { return !w.hero()->isEnteringBonus; }, 4 * 60));
  EXPECT_NEAR(w.hero()->position2().x, 115, 0.5f);  // the marker "BonusReturn", on the pipe
  EXPECT_NEAR(w.hero()->position2().y, 8, 0.1f);    // standing on its top, not beside it
  EXPECT_EQ(gm.mapBoundsMin, mainMin);
  EXPECT_EQ(gm.mapBoundsMax, mainMax);
  EXPECT_EQ(gm.mapBoundsBottom, mainBottom);
  EXPECT_EQ(gm.mapBoundsTop, mainTop);
  EXPECT_FALSE(w.hero()->isDead);
}

// A walking key pressed while the hero rises out of the pipe, and held, walks as soon as the hero
// is out: the press is not lost to the ride.
TEST(FlowBonusPipes, AWalkPressedOnTheWayOutWalksOnceOut) {
  FlowWorld w(kLevel1.string());
  ASSERT_TRUE(w.playing() && standing(w));
  teleport(w, {115, 8.2f});
  ASSERT_TRUE(standing(w));
  w.press(engine::key::Down);
  ASSERT_TRUE(w.until([&] { return !w.hero()->isEnteringBonus; }, 3 * 60));
  teleport(w, {385, 8.2f});
  ASSERT_TRUE(standing(w));
  w.press(engine::key::Down);
  ASSERT_TRUE(w.hero()->isEnteringBonus);
  w.frames(10);
  w.key(engine::key::Right, true);
  ASSERT_TRUE(w.until([&] { return !w.hero()->isEnteringBonus; }, 4 * 60));
  const float out = w.hero()->position2().x;
  w.frames(60);
  EXPECT_GT(w.hero()->position2().x, out + 2) << "the held key walks the hero on";
  w.key(engine::key::Right, false);
}

TEST(FlowHiddenPlaces, Level1HollowFadesWhileInside) {
  FlowWorld w(kLevel1.string());
  ASSERT_TRUE(w.playing() && standing(w));
  engine::GameObject* layer = w.engine().scene().find("HiddenHill");
  ASSERT_NE(layer, nullptr);
  auto* tm = layer->getComponent<engine::Tilemap>();
  teleport(w, {217, 4.2f});
  w.frames(20);
  EXPECT_NEAR(tm->color().a, w.hero()->hiddenPlaceAlpha, 1e-3);
  EXPECT_EQ(w.hero()->hiddenPlaceColliderCount, 1);
  teleport(w, {250, 4.2f});
  w.frames(20);
  EXPECT_EQ(w.hero()->hiddenPlaceColliderCount, 0);
  EXPECT_NEAR(tm->color().a, 1, 1e-3);
  EXPECT_FALSE(w.hero()->isDead);

  // Left again during the fade: the layer stays as faded as it was.
  teleport(w, {217, 4.2f});
  w.frames(4);
  const float during = tm->color().a;
  ASSERT_GT(during, w.hero()->hiddenPlaceAlpha + 0.05f);
  teleport(w, {250, 4.2f});
  w.frames(30);
  EXPECT_LT(tm->color().a, 1);
}

}  // namespace
}  // namespace teko::flowtest
