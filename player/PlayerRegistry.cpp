// Registers the hero's object templates and the hero's part of the runner's trace.
//
// The "Player" template, in the hero's local units (the root is scaled by smallScale/bigScale,
// so a small hero is about one tile of 2 units tall and a big one about 1.3 tiles): the origin
// is at the feet, the body box stands on it, the feet sensor straddles the feet line.
#include "player/PlayerRegistry.h"

#include <string>

#include "core/FadeOutAndDestroyObject.h"
#include "core/GameManager.h"
#include "core/Tags.h"
#include "platform/Engine.h"
#include "platform/TraceLine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/MotionSmoothing.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "player/ABButtonsController.h"
#include "player/BulletController.h"
#include "player/DPadTouchController.h"
#include "player/OnScreenControls.h"
#include "player/PlayerController.h"
#include "player/PlayerFeetController.h"
#include "player/PlayerLeavesView.h"
#include "player/PlayerRopeTriggerController.h"
#include "player/PlayerShield.h"
#include "player/PlayerTriggerController.h"
#include "player/PlayerTriggerControllerForHiddenPlaces.h"

namespace teko {

namespace {

// Body box in local units: 1.2 x 1.9 world units when small (scale 0.9 x 0.65).
constexpr engine::Vec2 kBodySize{1.3333f, 2.9231f};
constexpr float kFeetWidthShare = 0.8f;  // narrower than the body: walls are not ground
constexpr float kFeetHeight = 0.4f;
constexpr float kHeadHeight = 0.3f;
constexpr float kHeadWidthShare = 0.7f;
constexpr float kRopeSensorHeight = 0.8f;
constexpr float kHiddenSensorSize = 0.6f;
constexpr int kSpriteOrder = 50;  // over terrain, items and hidden-place layers
constexpr float kDustFade = 0.25f;
constexpr float kBulletSize = 0.5f;
constexpr float kShieldOffsetSmall = 0.95f;
constexpr float kShieldOffsetBig = 1.3f;
// Tag of the hidden-place and rope sensors: one no handler reacts to.
constexpr std::string_view kSensorTag = "PlayerSensor";

constexpr const char* kHeroNames[] = {"teko", "zerer", "davi", "vaz"};

PlayerController::FrameSet frameSet(const engine::SpriteAtlas& atlas, const std::string& hero,
                                    const char* kind) {
  // The atlas has one palette per hero: both colour variants show it.
  PlayerController::ArraySprite2D sprites{atlas.frames(hero + "_big_" + kind)};
  return {sprites, sprites};
}

void fillFrames(PlayerController& p) {
  const engine::SpriteAtlas* atlas = engine::SpriteAtlas::load("heroes");
  PlayerController::FrameSet* sets[4][8] = {
      {&p.idleFrames_1, &p.jumpFrames_1, &p.squatFrames_1, &p.shotFrames_1, &p.dieFrames_1,
       &p.walkFrames_1, &p.swimFrames_1, &p.climbFrames_1},
      {&p.idleFrames_2, &p.jumpFrames_2, &p.squatFrames_2, &p.shotFrames_2, &p.dieFrames_2,
       &p.walkFrames_2, &p.swimFrames_2, &p.climbFrames_2},
      {&p.idleFrames_3, &p.jumpFrames_3, &p.squatFrames_3, &p.shotFrames_3, &p.dieFrames_3,
       &p.walkFrames_3, &p.swimFrames_3, &p.climbFrames_3},
      {&p.idleFrames_4, &p.jumpFrames_4, &p.squatFrames_4, &p.shotFrames_4, &p.dieFrames_4,
       &p.walkFrames_4, &p.swimFrames_4, &p.climbFrames_4}};
  const char* kinds[8] = {"idle", "jump", "squat", "shot", "die", "walk", "swim", "climb"};
  for (int h = 0; h < 4; ++h)
    for (int k = 0; k < 8; ++k) *sets[h][k] = frameSet(*atlas, kHeroNames[h], kinds[k]);
  p.idleFrames = p.idleFrames_1;
  p.jumpFrames = p.jumpFrames_1;
  p.squatFrames = p.squatFrames_1;
  p.shotFrames = p.shotFrames_1;
  p.dieFrames = p.dieFrames_1;
  p.walkFrames = p.walkFrames_1;
  p.swimFrames = p.swimFrames_1;
  p.climbFrames = p.climbFrames_1;
}

engine::GameObject& sensor(engine::GameObject& root, const char* name, std::string_view tag,
                           engine::Vec2 size, engine::Vec2 offset) {
  engine::GameObject& o = root.scene().createObject(name, &root);
  o.setTag(std::string(tag));
  o.setLayer(engine::layer::Player);
  o.addComponent<engine::BoxCollider2D>(size, offset, true);
  return o;
}

void buildPlayer(engine::GameObject& root) {
  root.setName("Player");
  root.setTag(std::string(Tags::Player));
  root.setLayer(engine::layer::Player);
  auto& body = root.addComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
  body.setConstraints(false, false, true);
  body.setCollisionDetection(engine::CollisionDetection::Continuous);
  body.setSleepingAllowed(false);
  auto& box = root.addComponent<engine::BoxCollider2D>(kBodySize, engine::Vec2{0, kBodySize.y / 2});
  box.setFriction(0);  // walking sets the speed; friction would only glue the hero to walls
  // Drawn between physics steps, so the hero glides at any screen rate instead of judder.
  root.addComponent<engine::MotionSmoothing>();

  auto& p = root.addComponent<PlayerController>();
  p.enableFastRun = true;
  p.walkSmokeTemplate = "WalkSmoke";
  p.cameraColliderTemplate = "PlayerCameraCollider";
  p.BulletTemplate = "Bullet";
  p.playerShieldTemplate = "PlayerShield";
  p.dynamiteEnemyDieParticle = "EnemyDieSmoke";
  p.ropeJointObjectTemplate = "PlayerRopeJoint";
  p.bubble = "SwimBubble";
  p.waterSplashTemplate = "WaterSplash";
  fillFrames(p);

  engine::GameObject& sprite = root.scene().createObject("Sprite", &root);
  auto& sr = sprite.addComponent<engine::SpriteRenderer>();
  sr.sortingOrder = kSpriteOrder;
  sr.setSprite(p.frameSprite(p.idleFrames, 0));
  p.spriteObject = &sprite;

  engine::GameObject& feet = sensor(root, "PlayerFeet", Tags::PlayerFeet,
                                    {kBodySize.x * kFeetWidthShare, kFeetHeight}, {});
  feet.addComponent<PlayerFeetController>();
  p.feetCollider = feet.getComponent<engine::BoxCollider2D>();

  p.playerTrigger =
      &sensor(root, "PlayerTrigger", Tags::PlayerTrigger, kBodySize, {0, kBodySize.y / 2});
  engine::GameObject& hidden = sensor(root, "HiddenPlaceSensor", kSensorTag,
                                      {kHiddenSensorSize, kHiddenSensorSize}, {0, kBodySize.y / 2});
  sensor(root, "RopeSensor", kSensorTag, {kBodySize.x, kRopeSensorHeight}, {0, kBodySize.y * 0.75f})
      .addComponent<PlayerRopeTriggerController>();
  p.playerHead =
      &sensor(root, "PlayerHead", Tags::PlayerHead, {kBodySize.x * kHeadWidthShare, kHeadHeight},
              {0, kBodySize.y + kHeadHeight / 2});

  // The sensors' forwarders: the large trigger's contacts, the hidden-place sensor and the
  // leaving-the-view watcher on the sprite.
  p.collectibleParticleTemplate = "CollectSparkle";
  p.playerTrigger->addComponent<PlayerTriggerController>();
  hidden.addComponent<PlayerTriggerControllerForHiddenPlaces>();
  sprite.addComponent<PlayerLeavesView>();
}

void buildWalkSmoke(engine::GameObject& o) {
  auto& sr = o.addComponent<engine::SpriteRenderer>();
  sr.sortingOrder = kSpriteOrder - 1;
  auto& anim = o.addComponent<engine::Animator>();
  anim.addState("puff", "effects", "dust_puff", 0.06f, false);
  auto& fade = o.addComponent<FadeOutAndDestroyObject>();
  fade.fadeDuration = kDustFade;
}

// The hero's shot: a small box on the "Bullet" layer that hops along the ground.
void buildBullet(engine::GameObject& o) {
  o.setTag(std::string(Tags::Bullet));
  o.setLayer(engine::layer::Bullet);
  auto& body = o.addComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
  body.setFreezeRotation(true);
  body.setCollisionDetection(engine::CollisionDetection::Continuous);
  body.setSleepingAllowed(false);
  o.addComponent<engine::BoxCollider2D>(engine::Vec2{kBulletSize, kBulletSize}).setFriction(0);
  auto& sr = o.addComponent<engine::SpriteRenderer>();
  sr.sortingOrder = kSpriteOrder + 1;
  auto& anim = o.addComponent<engine::Animator>();
  anim.addState("Fly", "effects", "bullet", 0.05f, true);
  auto& explode = anim.addState("Explode", "effects", "bullet_explosion", 0.05f, false);
  anim.addEvent("Explode", int(explode.frames.size()) - 1, "DestroyBullet");
  o.addComponent<BulletController>();
}

// The star protection's bubble, sized for this hero: over the middle of a small (1.9 high) or
// big (2.6 high) hero.
void buildShield(engine::GameObject& o) {
  auto& sr = o.addComponent<engine::SpriteRenderer>();
  sr.sortingOrder = kSpriteOrder + 2;
  o.addComponent<engine::Animator>().addState("Shine", "effects", "player_shield", 0.08f, true);
  auto& shield = o.addComponent<PlayerShield>();
  shield.offsetSmall = kShieldOffsetSmall;
  shield.offsetBig = kShieldOffsetBig;
}

// The left-bound blocker: a wall whose right face stands at its x, tall enough for any map.
void buildCameraCollider(engine::GameObject& o) {
  o.setLayer(engine::layer::Default);
  o.addComponent<engine::BoxCollider2D>(engine::Vec2{1, 4000}, engine::Vec2{-0.5f, 0});
}

void writeTrace(engine::TraceLine& line) {
  GameManager& gm = GameManager::instance();
  if (PlayerController* p = gm.playerController.get()) {
    engine::Vec3 pos = p->gameObject().position();
    engine::Vec2 v = p->velocity();
    using engine::TraceLine;
    nlohmann::ordered_json hero = {{"x", TraceLine::round4(pos.x)},
                                   {"y", TraceLine::round4(pos.y)},
                                   {"vx", TraceLine::round4(v.x)},
                                   {"vy", TraceLine::round4(v.y)},
                                   {"lifes", p->lifes},
                                   {"feetContact", p->feetContact},
                                   {"isDead", p->isDead},
                                   {"levelFinished", p->levelFinished},
                                   {"isSwimming", p->isSwimming},
                                   {"isOnLadder", p->isOnLadder},
                                   {"isOnRope", p->isOnRope},
                                   {"walkActivated", p->walkActivated},
                                   {"jumpCount", p->jumpCount}};
    line.set("hero", std::move(hero));
  } else {
    line.set("hero", nullptr);
  }
  line.set("coins", gm.coins());
  line.set("bullets", gm.bulletsCount());
}

}  // namespace

void registerPlayer(engine::Engine& engine) {
  engine.registerTemplate("Player", buildPlayer);
  engine.registerTemplate("WalkSmoke", buildWalkSmoke);
  engine.registerTemplate("PlayerCameraCollider", buildCameraCollider);
  engine.registerTemplate("Bullet", buildBullet);
  engine.registerTemplate("PlayerShield", buildShield);
  registerOnScreenControls(engine);
  engine.addTraceWriter(writeTrace);
}

}  // namespace teko
