// Registers this folder's scenes, object templates and trace writers with the engine.
//
// The plain enemies: each is an EnemyControllerBase with settings and the frames of the enemies
// atlas. The object's origin is the centre of the picture (the map places it at the centre of
// the object's box: a tile object of the picture's size standing on the ground puts the enemy's
// feet on the ground). Each has a body box standing on the picture's bottom (layer "Enemy":
// enemies' bodies pass through one another) and a trigger child ("EnemyTrigger", layer "Ignore
// Raycast") a little larger than the box, through which it meets other enemies, shots and traps.
//   "Walker"       walks, turns at walls, ledges and other enemies; one stomp or shot kills it
//   "RedWalker"    a walker with two lives that blinks (and cannot be hurt) after the first
//   "ShellWalker"  two lives: the first stomp leaves its shell, which wakes after 5 s, or is
//                  kicked into a slide that kills the enemies it meets
//   "Crawler"      a slow spiky walker: landing on it hurts; bullets and shells kill it
//   "Cannon"       stands and shoots "CannonBall"s at the hero's side every few seconds
//   "CannonBall"   flies straight until it leaves the screen; it hurts and cannot be stomped
//   "EnemyDieSmoke"  the puff where dynamite makes an enemy vanish
#include "enemies/EnemiesRegistry.h"

#include <string>
#include <vector>

#include "core/Tags.h"
#include "enemies/BossTrace.h"
#include "enemies/CastRegistry.h"
#include "enemies/EnemyCannonBall.h"
#include "enemies/EnemyControllerBase.h"
#include "enemies/EnemyTriggerController.h"
#include "enemies/HazardsRegistry.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr int kEnemyOrder = 20;
constexpr std::string_view kTriggerTag = "EnemyTrigger";

// The picture: a square of 2 x 2 units (32 pixels), or the crawler's 2 x 1.5.
constexpr Vec2 kTile{2, 2};

std::vector<const engine::Sprite*> frames(const std::string& prefix) {
  const engine::SpriteAtlas* atlas = engine::SpriteAtlas::load("enemies");
  return atlas ? atlas->frames(prefix) : std::vector<const engine::Sprite*>{};
}

const engine::Sprite* sprite(const std::string& name) {
  return engine::findSprite("enemies/" + name);
}

// The common parts; `kind` names its frames (none when empty); `box` is the body box, standing on
// the picture's bottom (`picture` high).
EnemyControllerBase& enemy(GameObject& root, const std::string& kind, Vec2 box, float picture) {
  root.setTag(std::string(Tags::Enemy));
  root.setLayer(engine::layer::Enemy);
  auto& body = root.addComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
  body.setFreezeRotation(true);
  body.setWalkingMotion(true);  // moved by the engine along the ground, not by the solver
  auto& collider = root.addComponent<engine::BoxCollider2D>(box, Vec2{0, -picture / 2 + box.y / 2});
  collider.setFriction(0);  // the walk sets the speed; friction would glue it to walls
  auto& r = root.addComponent<engine::SpriteRenderer>();
  r.sortingOrder = kEnemyOrder;
  auto& e = root.addComponent<EnemyControllerBase>();
  if (!kind.empty()) {
    e.walkSprites = frames(kind + "_walk");
    e.dieSprites = frames(kind + "_die");
  }
  if (!e.walkSprites.empty()) r.setSprite(e.walkSprites[0]);

  GameObject& sensor = root.scene().createObject("Trigger", &root);
  sensor.setTag(std::string(kTriggerTag));
  sensor.setLayer(engine::layer::IgnoreRaycast);  // meets other enemies' bodies
  sensor.addComponent<engine::BoxCollider2D>(box, Vec2{}, true);
  sensor.addComponent<EnemyTriggerController>();
  return e;
}

void buildWalker(GameObject& root) {
  auto& e = enemy(root, "walker", {1.5f, 1.6f}, kTile.y);
  e.flipDieSprite = sprite("walker_knockout_0");
  // The squashed frame only: one death frame is shown and fades.
  e.dieSprites.resize(std::min<size_t>(e.dieSprites.size(), 1));
  e.animationSpeed = 0.15f;
}

void buildRedWalker(GameObject& root) {
  auto& e = enemy(root, "walker_red", {1.5f, 1.6f}, kTile.y);
  e.flipDieSprite = sprite("walker_red_knockout_0");
  e.dieSprites.resize(std::min<size_t>(e.dieSprites.size(), 1));
  e.animationSpeed = 0.15f;
  e.lifes = 2;
  e.animateWhenDecreaseLife = true;
}

void buildShellWalker(GameObject& root) {
  auto& e = enemy(root, "shell_walker", {1.6f, 1.5f}, kTile.y);
  e.dieSprites.resize(std::min<size_t>(e.dieSprites.size(), 1));  // the shell
  e.animationSpeed = 0.15f;
  e.lifes = 2;
  e.pauseEnemyWhenLifesCount = 1;
  e.canSlide = true;
}

void buildCrawler(GameObject& root) {
  auto& e = enemy(root, "crawler", {1.6f, 1.1f}, 1.5f);
  e.flipDieSprite = sprite("crawler_knockout_0");
  e.animationSpeed = 0.12f;
  e.movementVelocity = 2;
  e.isKillableByStomp = false;
}

void buildCannon(GameObject& root) {
  auto& e = enemy(root, "cannon", {1.8f, 1.9f}, kTile.y);
  e.flipDieSprite = sprite("cannon_knockout_0");
  e.isKinematic = true;
  e.movementVelocity = 0;
  e.animationSpeed = 0.25f;
  e.canShot = true;
  e.ShotSprites = frames("cannon_shot");
  e.shotEveryLoopCount = 6;
  e.BulletTemplate = "CannonBall";
  e.spawnBulletAtPosition = {-1.3f, 0.15f};
  e.isKillableByDynamite = true;
}

void buildCannonBall(GameObject& root) {
  auto& e = enemy(root, "", {0.8f, 0.8f}, 1);
  if (auto* r = root.getComponent<engine::SpriteRenderer>()) r->setSprite(sprite("cannon_ball"));
  e.isKinematic = true;
  e.movementVelocity = 0;
  e.walkingOnGround = false;
  e.isKillable = false;  // it hurts whoever lands on it, and counts nothing to the level's score
  e.DestroyImmediatelyAfterDie = true;
  root.addComponent<EnemyCannonBall>();
}

void buildDieSmoke(GameObject& o) {
  auto& r = o.addComponent<engine::SpriteRenderer>();
  r.sortingOrder = kEnemyOrder + 1;
  o.addComponent<engine::Animator>().addState("puff", "effects", "enemy_die_smoke", 0.06f, false);
  o.scene().destroy(o, 0.3f);
}

}  // namespace

void registerEnemies(engine::Engine& engine) {
  engine.registerTemplate("Walker", buildWalker);
  engine.registerTemplate("RedWalker", buildRedWalker);
  engine.registerTemplate("ShellWalker", buildShellWalker);
  engine.registerTemplate("Crawler", buildCrawler);
  engine.registerTemplate("Cannon", buildCannon);
  engine.registerTemplate("CannonBall", buildCannonBall);
  engine.registerTemplate("EnemyDieSmoke", buildDieSmoke);
  registerHazards(engine);
  registerCast(engine);
  registerBossTrace(engine);
}

}  // namespace teko
