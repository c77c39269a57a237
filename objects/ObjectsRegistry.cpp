// Registers this folder's scenes, object templates and trace writers with the engine.
//
// Device templates and where their origin is (a placed object's origin is the centre of its box
// in the level file):
//   "Checkpoint"  the post; origin 1.5 above the ground (a 1 x 1.5 tile box standing on it).
//   "FinishFlag"  the flag pole with the waving flag, the castle 14.6 to its right and the
//                 fireworks over the castle; origin 7.8 above the ground (a 1 x 7.8 tile box
//                 standing on it), so the hero's slide ends on the ground at the pole's foot.
//   "Castle"      a castle on its own; origin at the ground.
//   "BonusEnter"  a pipe mouth (tag "BonusEnter"), with "isBonusExit" the way back; its child
//                 "ExitPoint" (property exitX / exitY, local) marks where the hero comes out.
//   "BonusExit"   a plain exit pipe (tag "BonusExit") of a bonus area.
//   "Portal"      a portal (tag "Portal") to the object its "moveToPosition" property names.
//   "FloatingScore"  the rising score number.
#include "objects/ObjectsRegistry.h"

#include "core/Tags.h"
#include "objects/BlocksRegistry.h"
#include "objects/BonusEnterObject.h"
#include "objects/CheckpointPost.h"
#include "objects/DevicesRegistry.h"
#include "objects/Firework.h"
#include "objects/FloatingScore.h"
#include "objects/LevelCoin.h"
#include "objects/LevelFinishFlag.h"
#include "objects/PlatformsRegistry.h"
#include "objects/Portal.h"
#include "objects/WorldText.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr int kDeviceOrder = 5;
constexpr float kPostHalfHeight = 1.5f;
constexpr int kFireworks = 10;

const engine::Sprite* devices(const char* name) {
  return engine::findSprite(std::string("devices/") + name);
}

engine::SpriteRenderer& sprite(GameObject& o, const engine::Sprite* s, int order = kDeviceOrder) {
  auto& r = o.addComponent<engine::SpriteRenderer>(s);
  r.sortingOrder = order;
  return r;
}

void trigger(GameObject& o, std::string_view tag, Vec2 size, Vec2 offset = {}) {
  o.setTag(std::string(tag));
  o.setLayer(engine::layer::IgnoreRaycast);
  o.addComponent<engine::BoxCollider2D>(size, offset, true);
}

void buildCheckpoint(GameObject& root) {
  trigger(root, Tags::Checkpoint, {2, 2 * kPostHalfHeight});
  GameObject& post = root.createChild("Post", {0, -kPostHalfHeight});
  sprite(post, devices("checkpoint_off"));
  auto& anim = post.addComponent<engine::Animator>();
  anim.addState("Idle", {devices("checkpoint_off")}, 0.1f, false);
  anim.addState("Checkpoint", {devices("checkpoint_on")}, 0.1f, false);
  root.addComponent<CheckpointPost>();
}

void buildCoin(GameObject& root) {
  root.setTag(std::string(Tags::Coin));
  root.setLayer(engine::layer::Pickup);
  root.addComponent<engine::BoxCollider2D>(Vec2{1.2f, 1.2f}, Vec2{}, true);
  sprite(root, engine::findSprite("items/coin_0"));
  root.addComponent<engine::Animator>().addState("Spin", "items", "coin", 0.1f, true);
  root.addComponent<LevelCoin>();
}

void buildSparkle(GameObject& root) {
  sprite(root, engine::findSprite("effects/sparkle_0"), 40);
  root.addComponent<engine::Animator>().addState("Sparkle", "effects", "sparkle", 0.06f, false);
  root.scene().destroy(root, 0.3f);
}

void buildCastle(GameObject& root) {
  // Behind the hero: it walks in through the door.
  sprite(root, devices("castle"), -20);
}

void buildFirework(GameObject& o) {
  static const char* colours[] = {"red", "yellow", "teal", "pink"};
  const char* colour = colours[engine::random().range(0, 4)];
  sprite(o, nullptr, 30);
  auto& anim = o.addComponent<engine::Animator>();
  anim.addState("Burst", "effects", std::string("firework_") + colour, 0.09f, false);
  o.addComponent<Firework>();
}

void buildFinishFlag(GameObject& root) {
  auto& finish = root.addComponent<LevelFinishFlag>();
  GameObject& trig = root.createChild("FlagTrigger", {});
  trig.setTag(std::string(Tags::FinishFlag));
  trig.setLayer(engine::layer::IgnoreRaycast);
  trig.addComponent<engine::BoxCollider2D>(Vec2{0.8f, 1}, Vec2{}, true);
  sprite(root.createChild("Pole", {}), devices("finish_flag_pole"));
  GameObject& flag = root.createChild("WavingFlag", {});
  sprite(flag, devices("finish_flag_0"), kDeviceOrder + 1);
  flag.addComponent<engine::Animator>().addState("Wave", "devices", "finish_flag", 0.12f, true);
  buildCastle(root.createChild("Castle", {}));
  for (int i = 0; i < kFireworks; ++i) {
    GameObject& f = root.createChild("Firework", {});
    buildFirework(f);
    finish.fireworks.push_back(&f);
  }
  auto& t = root.createChild("FinishScoreText", {}).addComponent<WorldText>();
  t.fontSize = 16;
  t.setColor({1, 1, 1, 0});
  finish.layOut(-LevelFinishFlag::kTriggerAboveGround, 0);
}

void buildBonusEnter(GameObject& root) {
  trigger(root, Tags::BonusEnter, {1.6f, 1.f}, {0, 0.5f});
  root.addComponent<BonusEnterObject>();
  root.createChild("ExitPoint", {0, 1});
}

void buildBonusExit(GameObject& root) {
  trigger(root, Tags::BonusExit, {1.6f, 1.f}, {0, 0.5f});
  auto& e = root.addComponent<BonusEnterObject>();
  e.isBonusExit = true;
  root.createChild("ExitPoint", {0, 1});
}

void buildPortal(GameObject& root) {
  trigger(root, Tags::Portal, {1.2f, 2.6f});
  GameObject& look = root.createChild("Look", {0, -1.5f});
  sprite(look, devices("portal_0"), -2);
  look.addComponent<engine::Animator>().addState("Spin", "devices", "portal", 0.1f, true);
  root.addComponent<Portal>();
  root.addComponent<BonusEnterObject>();
}

void buildFloatingScore(GameObject& root) {
  auto& t = root.addComponent<WorldText>();
  t.fontSize = 11;
  root.addComponent<FloatingScore>().text = &t;
}

}  // namespace

void registerObjects(engine::Engine& engine) {
  registerBlocks(engine);
  engine.registerTemplate("Checkpoint", buildCheckpoint);
  engine.registerTemplate("LevelFinishFlag", buildFinishFlag);
  engine.registerTemplate("FinishFlag", buildFinishFlag);
  engine.registerTemplate("Castle", buildCastle);
  engine.registerTemplate("Firework", buildFirework);
  engine.registerTemplate("BonusEnterObject", buildBonusEnter);
  engine.registerTemplate("BonusEnter", buildBonusEnter);
  engine.registerTemplate("BonusExit", buildBonusExit);
  engine.registerTemplate("Portal", buildPortal);
  engine.registerTemplate("FloatingScore", buildFloatingScore);
  engine.registerTemplate("CollectSparkle", buildSparkle);
  registerDevices(engine);
  // The plain level coin, until the collectibles bring their own.
  if (!engine.hasTemplate("Coin")) engine.registerTemplate("Coin", buildCoin);
  registerPlatforms(engine);
}

}  // namespace teko
