// The enemy kinds with a behaviour beside their EnemyControllerBase, their projectiles and the
// bosses, each with the frames of the enemies atlas. Like the plain enemies, each has a body box
// (layer "Enemy") and a trigger child ("EnemyTrigger") through which it meets other enemies,
// shots and traps. Pictures centred on their origin unless said: the ones whose frames stand on
// their pivot (frog, mole, cactus, seed plant and the bosses but the swooper) have their origin
// at their feet. docs/levels.md lists what each does and the properties a map may set.
#include "enemies/CastRegistry.h"

#include <string>
#include <vector>

#include "core/Tags.h"
#include "enemies/Boss_7_Bullet_Controller.h"
#include "enemies/Boss_7_Bullet_Static_Controller.h"
#include "enemies/Boss_8_Bullet_controller.h"
#include "enemies/Boss_9.h"
#include "enemies/EnemyBee.h"
#include "enemies/EnemyBird.h"
#include "enemies/EnemyBoss2.h"
#include "enemies/EnemyBoss6.h"
#include "enemies/EnemyBossBase.h"
#include "enemies/EnemyBossTrigger.h"
#include "enemies/EnemyCactus.h"
#include "enemies/EnemyCannonBall.h"
#include "enemies/EnemyControllerBase.h"
#include "enemies/EnemyFireball.h"
#include "enemies/EnemyFish.h"
#include "enemies/EnemyFlyingFish.h"
#include "enemies/EnemyFrog.h"
#include "enemies/EnemyFrogTrigger.h"
#include "enemies/EnemyGhost.h"
#include "enemies/EnemyGravitedToObstacle.h"
#include "enemies/EnemyMole.h"
#include "enemies/EnemyOctopus.h"
#include "enemies/EnemySeaBomb.h"
#include "enemies/EnemyShootingPlantSeed.h"
#include "enemies/EnemySpider.h"
#include "enemies/EnemySpiderWeb.h"
#include "enemies/EnemyStone.h"
#include "enemies/EnemyTriggerController.h"
#include "enemies/HideObjectAfterDieBoss.h"
#include "enemies/StartAnimationWhenEnemyStarted.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr int kEnemyOrder = 20;
constexpr int kBehindGroundOrder = -5;  // risers: hidden by the ground they come out of

// A missing atlas gives an empty list, which cast() accepts: the enemy is still built, only
// without a picture.
std::vector<const engine::Sprite*> frames(const std::string& prefix) {
  const engine::SpriteAtlas* atlas = engine::SpriteAtlas::load("enemies");
  return atlas ? atlas->frames(prefix) : std::vector<const engine::Sprite*>{};
}

const engine::Sprite* sprite(const std::string& name) {
  return engine::findSprite("enemies/" + name);
}

// Floating: dynamic without gravity; carried: no body of its own (a parent's moves it).
enum class Body { Dynamic, Kinematic, Floating, Carried };

// The common parts: `kind` names the walk and die frames (none when empty); `box` is the body
// box at `offset` from the origin.
EnemyControllerBase& cast(GameObject& root, const std::string& kind, Vec2 box, Vec2 offset,
                          Body body) {
  root.setTag(std::string(Tags::Enemy));
  root.setLayer(engine::layer::Enemy);
  if (body != Body::Carried) {
    auto& rb = root.addComponent<engine::Rigidbody2D>(
        body == Body::Kinematic ? engine::BodyType::Kinematic : engine::BodyType::Dynamic);
    // Without this a dynamic box could tip over when it is struck off centre.
    rb.setFreezeRotation(true);
    // Only Floating needs this: a kinematic body ignores gravity anyway, and Dynamic is meant to
    // fall.
    if (body == Body::Floating) rb.setGravityScale(0);
  }
  auto& collider = root.addComponent<engine::BoxCollider2D>(box, offset);
  // Contact with walls and floors must not drag on the speed that the behaviours set.
  collider.setFriction(0);
  auto& r = root.addComponent<engine::SpriteRenderer>();
  r.sortingOrder = kEnemyOrder;
  auto& e = root.addComponent<EnemyControllerBase>();
  // Carried counts as kinematic although it has no body of its own, so the flag is false only for
  // Dynamic and Floating.
  e.isKinematic = body == Body::Kinematic || body == Body::Carried;
  if (!kind.empty()) {
    e.walkSprites = frames(kind + "_walk");
    e.dieSprites = frames(kind + "_die");
    // Keeps just the first death frame. The min matters for an empty list: three frames become
    // one, but none stays none, where a plain resize to 1 would add a null sprite.
    e.dieSprites.resize(std::min<size_t>(e.dieSprites.size(), 1));
  }
  // With an empty kind nothing is shown yet; the mole and the projectiles set their picture after
  // this returns.
  if (!e.walkSprites.empty()) r.setSprite(e.walkSprites[0]);
  GameObject& sensor = root.scene().createObject("Trigger", &root);
  sensor.setTag("EnemyTrigger");
  // Bodies on the Enemy layer pass through one another, so the trigger sits on a different layer
  // to be able to meet them.
  sensor.setLayer(engine::layer::IgnoreRaycast);
  sensor.addComponent<engine::BoxCollider2D>(box, offset, true);
  sensor.addComponent<EnemyTriggerController>();
  return e;
}

// A flyer or swimmer: it keeps its height and does not follow the ground.
EnemyControllerBase& flyer(GameObject& root, const std::string& kind, Vec2 box, Body body) {
  // The zero offset centres the box on the origin, unlike the enemies that stand on their feet.
  auto& e = cast(root, kind, box, {}, body);
  e.walkingOnGround = false;
  return e;
}

void buildBee(GameObject& root) {
  // Kinematic with no walking speed: neither gravity nor a walk moves it, which leaves its motion
  // to the component added below. Several builders here follow the same pattern.
  auto& e = flyer(root, "bee", {1.4f, 1.4f}, Body::Kinematic);
  e.movementVelocity = 0;
  e.animationSpeed = 0.08f;
  root.addComponent<EnemyBee>();
}

void buildBird(GameObject& root) {
  // Floating rather than kinematic, so that the body is still stopped by solid obstacles while the
  // missing gravity lets it keep its height.
  auto& e = flyer(root, "bird", {1.5f, 1.2f}, Body::Floating);
  e.movementVelocity = 3;
  e.animationSpeed = 0.12f;
  e.collidesWithOtherEnemies = false;
  root.addComponent<EnemyBird>();
}

void buildCactus(GameObject& root) {
  // The box reaches from 0.1 to 2.9 above the origin: half of 2.8 on either side of 1.5.
  auto& e = cast(root, "cactus", {1.4f, 2.8f}, {0, 1.5f}, Body::Kinematic);
  e.movementVelocity = 0;
  e.walkingOnGround = false;
  e.animationSpeed = 0.3f;
  e.isKillableByStomp = false;  // spiny
  e.flipToPlayer = false;
  // cast() has already added the renderer, so the pointer can be used unchecked. This replaces the
  // order set there.
  root.getComponent<engine::SpriteRenderer>()->sortingOrder = kBehindGroundOrder;
  root.addComponent<EnemyCactus>();
}

void buildFireball(GameObject& root) {
  auto& e = flyer(root, "fireball", {1.1f, 1.5f}, Body::Kinematic);
  e.movementVelocity = 0;
  e.animationSpeed = 0.1f;
  e.isKillable = false;
  e.flipToPlayer = false;
  root.addComponent<EnemyFireball>();
}

void buildFish(GameObject& root) {
  auto& e = flyer(root, "fish", {1.6f, 1.1f}, Body::Floating);
  e.movementVelocity = 2.5f;
  e.animationSpeed = 0.15f;
  root.addComponent<EnemyFish>();
}

void buildFlyingFish(GameObject& root) {
  auto& e = flyer(root, "flying_fish", {1.4f, 1.4f}, Body::Kinematic);
  e.movementVelocity = 0;
  e.animationSpeed = 0.12f;
  auto& f = root.addComponent<EnemyFlyingFish>();
  // A quick leap and a slower fall (seconds per unit).
  f.moveSpeedUp = 0.08f;
  // At these rates a leap of 5 units takes 0.4 s up and 0.6 s down.
  f.moveSpeedDown = 0.12f;
}

void buildFrog(GameObject& root) {
  // The offset is half the height, which puts the bottom of the box level with the origin at the
  // feet: 0.7 - 1.4 / 2 = 0. Change one and the other has to follow.
  auto& e = cast(root, "frog", {1.5f, 1.4f}, {0, 0.7f}, Body::Dynamic);
  e.walkingOnGround = false;  // it jumps; the ground's edges do not turn it
  e.movementVelocity = 0;
  e.animationSpeed = 0.25f;
  auto& f = root.addComponent<EnemyFrog>();
  f.jumpSprites = frames("frog_jump");
  f.xVel = 5;
  f.yVel = 12;
  // A thin trigger from -0.15 to 0.15 around the origin, so that it reaches a little below the
  // body box and overlaps the ground the frog stands on. It is 1.2 wide against the body's 1.5,
  // which keeps it from brushing a wall the body is pressed against.
  GameObject& feet = root.scene().createObject("Feet", &root);
  feet.setLayer(engine::layer::IgnoreRaycast);
  feet.addComponent<engine::BoxCollider2D>(Vec2{1.2f, 0.3f}, Vec2{0, 0}, true);
  feet.addComponent<EnemyFrogTrigger>();
}

void buildGhost(GameObject& root) {
  auto& e = flyer(root, "ghost", {1.4f, 1.5f}, Body::Kinematic);
  e.movementVelocity = 0;
  e.animationSpeed = 0.15f;
  e.collidesWithOtherEnemies = false;
  root.addComponent<EnemyGhost>();
}

// Splits the enemy in two: the mover holds the rigid body and the behaviour, and the child holds
// the picture, the controller and the colliders. The child must stay without a body of its own to
// be carried along.
void buildGravited(GameObject& mover) {
  mover.setLayer(engine::layer::Enemy);
  auto& rb = mover.addComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
  rb.setFreezeRotation(true);
  GameObject& child = mover.scene().createObject("Enemy", &mover);
  // Together with the box below, this rests the enemy on the mover's origin: 0.75 - 0.2 - 1.1 / 2
  // = 0.
  child.setLocalPosition({0, 0.75f, 0});
  auto& e = cast(child, "crawler", {1.5f, 1.1f}, {0, -0.2f}, Body::Carried);
  e.walkingOnGround = false;
  e.movementVelocity = 0;
  e.flipToPlayer = false;
  e.animationSpeed = 0.12f;
  e.isKillableByStomp = false;
  mover.addComponent<EnemyGravitedToObstacle>().enemy = &child;
}

void buildMole(GameObject& root) {
  // The empty kind skips the usual walk and die frames, so the mole's pictures are all assigned by
  // hand below.
  auto& e = cast(root, "", {1.5f, 1.5f}, {0, 0.75f}, Body::Kinematic);
  e.movementVelocity = 0;
  e.walkingOnGround = false;
  e.flipToPlayer = false;
  e.dieSprites = {sprite("mole_die_0")};
  auto& m = root.addComponent<EnemyMole>();
  m.fadeInSprites = frames("mole_fade_in");
  m.idleSprite = sprite("mole_idle");
  // There was no walk frame for cast() to show, so the first picture is set here, once idleSprite
  // has been filled.
  root.getComponent<engine::SpriteRenderer>()->setSprite(m.idleSprite);
}

void buildOctopus(GameObject& root) {
  auto& e = flyer(root, "", {1.5f, 1.5f}, Body::Kinematic);
  e.movementVelocity = 0;
  e.dieSprites = {sprite("octopus_die_0")};
  auto& o = root.addComponent<EnemyOctopus>();
  o.spr1 = sprite("octopus_spr1");
  o.spr2 = sprite("octopus_spr2");
  o.xVelocity = -4;
  o.yVelocity = 12;
  o.jumpEverySeconds = 2.5f;
}

void buildSeaBomb(GameObject& root) {
  auto& e = flyer(root, "sea_bomb", {1.5f, 1.5f}, Body::Kinematic);
  e.movementVelocity = 0;
  e.animationSpeed = 0.3f;
  e.isKillableByStomp = false;  // spikes
  e.flipToPlayer = false;
  root.addComponent<EnemySeaBomb>();
}

void buildSpider(GameObject& root) {
  auto& e = flyer(root, "spider", {1.5f, 1.4f}, Body::Kinematic);
  e.movementVelocity = 0;
  e.animationSpeed = 0.15f;
  // Both lives are needed for that two-step death; with one, the first hit would already be the
  // last.
  e.lifes = 2;  // the first hit cuts it off its thread
  e.flipToPlayer = false;
  root.addComponent<EnemySpider>();
}

void buildSpiderWeb(GameObject& root) {
  // Does not go through cast(): the web has no controller, rigid body or enemy tag, only a tiled
  // picture and a trigger.
  root.setLayer(engine::layer::IgnoreRaycast);
  auto& r = root.addComponent<engine::SpriteRenderer>(sprite("spider_web"));
  r.drawMode = engine::SpriteDrawMode::Tiled;
  r.size = {0.5f, 1};
  // One step below the enemies, so the spider is drawn over its web.
  r.sortingOrder = kEnemyOrder - 1;
  // The trigger hangs from the origin down to -1, as its centre is half its height below.
  root.addComponent<engine::BoxCollider2D>(Vec2{0.5f, 1}, Vec2{0, -0.5f}, true);
  root.addComponent<EnemySpiderWeb>();
}

// A projectile that hurts, cannot be stomped or shot and counts nothing.
EnemyControllerBase& projectile(GameObject& root, const char* picture, float size) {
  // Starts kinematic, so it hangs in place until something moves it or makes it dynamic, as
  // buildSeeds() and Boss_7_Bullet_Controller do.
  auto& e = cast(root, "", {size, size}, {}, Body::Kinematic);
  root.getComponent<engine::SpriteRenderer>()->setSprite(sprite(picture));
  e.movementVelocity = 0;
  e.walkingOnGround = false;
  e.isKillable = false;
  e.DestroyImmediatelyAfterDie = true;
  e.collidesWithOtherEnemies = false;
  return e;
}

void buildStone(GameObject& root) {
  projectile(root, "stone", 1.2f);
  root.addComponent<EnemyStone>();
}

void buildSeedPlant(GameObject& root) {
  auto& e = cast(root, "seed_plant", {1.5f, 2.2f}, {0, 1.1f}, Body::Kinematic);
  e.movementVelocity = 0;
  e.walkingOnGround = false;
  e.animationSpeed = 0.3f;
  e.flipToPlayer = false;
  e.canShot = true;
  e.ShotSprites = frames("seed_plant_shot");
  e.shotEveryLoopCount = 4;
  e.BulletTemplate = "EnemyShootingPlantSeed";
  // The spawn height clears the top of the body box, which ends at 2.2.
  e.spawnBulletAtPosition = {0, 2.4f};
}

void buildSeeds(GameObject& root) {
  for (int i = 0; i < 2; ++i) {
    GameObject& seed = root.scene().createObject("Seed" + std::to_string(i), &root);
    auto& e = projectile(seed, "seed_plant_seed", 0.6f);
    // The controller's flag and the body's type are separate settings. projectile() made both
    // kinematic, so both have to be changed for the seed to fall.
    e.isKinematic = false;
    seed.getComponent<engine::Rigidbody2D>()->setBodyType(engine::BodyType::Dynamic);
  }
  root.addComponent<EnemyShootingPlantSeed>();
}

// ---- Bosses --------------------------------------------------------------------------------

EnemyControllerBase& boss(GameObject& root, const std::string& kind, Vec2 box, Vec2 offset,
                          Body body, int lifes) {
  auto& e = cast(root, kind, box, offset, body);
  // cast() has cut this list to a single frame, so it is loaded again here; the order of the two
  // steps matters.
  e.dieSprites = frames(kind + "_die");  // every frame: the death plays them through
  e.hurtSprites = frames(kind + "_hurt");
  e.isBoss = true;
  e.lifes = lifes;
  e.animateWhenDecreaseLife = true;
  e.firstBulletKill = false;
  e.flipAfterDieByBullet = false;
  e.isKillableWhenPlayerProtectedByStar = true;
  e.canFallDownFromGround = true;  // the arena's walls turn it
  e.destroyWhenInvisibleAfterDie = false;
  // Builders that change the boss script's settings fetch this component, so they can do so only
  // after boss() has returned.
  root.addComponent<EnemyBossBase>();
  return e;
}

void buildBoss(GameObject& root) {
  auto& e = boss(root, "boss", {3, 3.4f}, {0, 1.7f}, Body::Dynamic, 3);
  e.movementVelocity = 3;
  e.animationSpeed = 0.2f;
  e.canShot = true;
  e.ShotSprites = frames("boss_shot");
  e.shotEveryLoopCount = 4;
  e.pauseMovementWhenShot = true;
  e.BulletTemplate = "BossBullet";
  // The box's left edge is at -1.5 and a bullet is 0.9 wide, so at -2 its right edge is at -1.55
  // and it starts just clear of the boss.
  e.spawnBulletAtPosition = {-2, 1.8f};
}

void buildBoss2(GameObject& root) {
  auto& e = boss(root, "boss2", {3, 3.2f}, {0, 1.6f}, Body::Dynamic, 3);
  e.movementVelocity = 3;
  e.animationSpeed = 0.2f;
  root.getComponent<EnemyBossBase>()->playerDieAction = "setStartedFalse";
  auto& b = root.addComponent<EnemyBoss2>();
  b.jumpSprites = frames("boss2_jump");
  b.xVel = 6;
  b.yVel = 14;
  // The same arrangement as the frog's feet: 2.6 wide under a body of 3, so 0.2 short of it on
  // each side.
  GameObject& feet = root.scene().createObject("Feet", &root);
  feet.setLayer(engine::layer::IgnoreRaycast);
  feet.addComponent<engine::BoxCollider2D>(Vec2{2.6f, 0.3f}, Vec2{0, 0}, true);
  feet.addComponent<EnemyBossTrigger>();
}

void buildBoss6(GameObject& root) {
  // With no offset the box is centred on the origin, 1.3 up and 1.3 down, whereas the other
  // bosses' boxes start at their feet.
  auto& e = boss(root, "boss6", {4, 2.6f}, {}, Body::Kinematic, 3);
  e.movementVelocity = 0;
  e.walkingOnGround = false;
  e.animationSpeed = 0.2f;
  e.flipToPlayer = false;
  root.getComponent<EnemyBossBase>()->playerDieAction = "setStartedFalse";
  root.addComponent<EnemyBoss6>();
}

void buildBoss9(GameObject& root) {
  auto& e = boss(root, "boss9", {2.2f, 3.6f}, {0, 1.8f}, Body::Kinematic, 4);
  e.movementVelocity = 0;
  e.walkingOnGround = false;
  e.animationSpeed = 0.25f;
  e.canShot = true;
  e.ShotSprites = frames("boss9_shot");
  e.shotEveryLoopCount = 5;
  // This has to match the name under which Boss_9::awake() defines the operation, or the shooting
  // turn would not reach Boss_9::Move().
  e.shotStartEvent = "Move";
  e.BulletTemplate = "Boss8Bullet";
  e.spawnBulletAtPosition = {-1.5f, 2};
  auto* bb = root.getComponent<EnemyBossBase>();
  bb->isFinalBoss = true;
  // Also an operation of Boss_9: it puts the index back to 0, so the next round begins at the
  // first spot.
  bb->playerDieAction = "resetCurrentPos";
  // A default that the map may replace through configureFromLevel(). Each one is a volley of
  // three, so with three spots and the additional one a single move leaves 2 + 1 = 3 volleys, nine
  // bullets in all.
  root.addComponent<Boss_9>().bulletTemplate = "Boss7Bullets";
}

void buildBossBullet(GameObject& root) {
  projectile(root, "boss8_bullet_0", 0.9f);
  root.addComponent<EnemyCannonBall>().velocity = 8;
}

void buildBoss7Bullets(GameObject& root) {
  for (int i = 0; i < 3; ++i) {
    GameObject& b = root.scene().createObject("Bullet" + std::to_string(i), &root);
    // For i = 0, 1, 2 this gives x = -1.2, 0, 1.2 and y = 0, 0.8, 0: a row with its middle bullet
    // raised.
    b.setLocalPosition({float(i - 1) * 1.2f, float(i % 2) * 0.8f, 0});
    projectile(b, "boss7_bullet_0", 1.2f);
    b.addComponent<EnemyStone>();
  }
  // Given no list of its own, the controller takes the children made above.
  root.addComponent<Boss_7_Bullet_Controller>();
  root.scene().destroy(root, 6);  // whatever is left of the volley
}

void buildBoss7StaticBullets(GameObject& root) {
  for (int i = 0; i < 3; ++i) {
    GameObject& b = root.scene().createObject("Bullet" + std::to_string(i), &root);
    // Bullets 1.1 wide set 1.5 apart leave gaps of 0.4 between them.
    b.setLocalPosition({float(i - 1) * 1.5f, 0, 0});
    projectile(b, "boss7_bullet_1", 1.1f);
  }
  // The children and their renderers must exist before this line, since the call turns the
  // gathered bullets transparent.
  root.addComponent<Boss_7_Bullet_Static_Controller>().invokeBullet();
  // Of the four seconds, one is spent hidden and one fading in, which leaves two fully visible.
  root.scene().destroy(root, 4);
}

void buildBoss8Shot(GameObject& root) {
  root.addComponent<Boss_8_Bullet_controller>().bullet = "EnemyStone";
  // The short life gives start() time to make the stone, which is put into the scene and not under
  // this object, so it is not removed along with it.
  root.scene().destroy(root, 0.1f);
}

void buildHideAfterBoss(GameObject& root) { root.addComponent<HideObjectAfterDieBoss>(); }
void buildStartAnimation(GameObject& root) { root.addComponent<StartAnimationWhenEnemyStarted>(); }

}  // namespace

// The names are what templates are looked up by, including the strings in the builders above, such
// as "EnemyStone" and "Boss7Bullets". Renaming one here means changing each place that uses it.
void registerCast(engine::Engine& engine) {
  engine.registerTemplate("EnemyBee", buildBee);
  engine.registerTemplate("EnemyBird", buildBird);
  engine.registerTemplate("EnemyCactus", buildCactus);
  engine.registerTemplate("EnemyFireball", buildFireball);
  engine.registerTemplate("EnemyFish", buildFish);
  engine.registerTemplate("EnemyFlyingFish", buildFlyingFish);
  engine.registerTemplate("EnemyFrog", buildFrog);
  engine.registerTemplate("EnemyGhost", buildGhost);
  engine.registerTemplate("EnemyGravitedToObstacle", buildGravited);
  engine.registerTemplate("EnemyMole", buildMole);
  engine.registerTemplate("EnemyOctopus", buildOctopus);
  engine.registerTemplate("EnemySeaBomb", buildSeaBomb);
  engine.registerTemplate("EnemySpider", buildSpider);
  engine.registerTemplate("EnemySpiderWeb", buildSpiderWeb);
  engine.registerTemplate("EnemyStone", buildStone);
  engine.registerTemplate("EnemyShootingPlant", buildSeedPlant);
  engine.registerTemplate("EnemyShootingPlantSeed", buildSeeds);
  engine.registerTemplate("Boss", buildBoss);
  engine.registerTemplate("EnemyBoss2", buildBoss2);
  engine.registerTemplate("EnemyBoss6", buildBoss6);
  engine.registerTemplate("Boss_9", buildBoss9);
  engine.registerTemplate("BossBullet", buildBossBullet);
  // Shares its builder with the line above: the first boss shoots under one name and Boss_9 under
  // the other, so a change to the bullet affects both.
  engine.registerTemplate("Boss8Bullet", buildBossBullet);
  engine.registerTemplate("Boss7Bullets", buildBoss7Bullets);
  engine.registerTemplate("Boss7StaticBullets", buildBoss7StaticBullets);
  engine.registerTemplate("Boss8Shot", buildBoss8Shot);
  engine.registerTemplate("HideObjectAfterDieBoss", buildHideAfterBoss);
  engine.registerTemplate("StartAnimationWhenEnemyStarted", buildStartAnimation);
}

}  // namespace teko
