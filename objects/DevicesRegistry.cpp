// The devices' and water's object templates. Where each one's origin is (a placed object's origin
// is the centre of its box in the level file, a point object's the point):
//   "PushButton"    a 2 x 1 button standing on the ground; origin at the middle of its box.
//   "Trampoline"    a 2 x 1.5 trampoline standing on the ground; origin at the middle of its box.
//   "Ladder"        the ladder's middle (its anchor); the box's height is the ladder's.
//   "Rope"          the anchor, where the rope hangs from (a point object).
//   "GratingObstacle"  the middle of its box; it hangs from the box's top.
//   "BubblesWhirl"  the middle of the whirl's box.
//   "WaterInstantiate" / "WaterArea"  the middle of the water's box.
//   "UnderwaterForeground"  the middle of the underwater stretch's box.
#include "objects/DevicesRegistry.h"

#include "core/Tags.h"
#include "objects/BubblesWhirl.h"
#include "objects/GratingObstacle.h"
#include "objects/HiddenPlaceController.h"
#include "objects/LadderController.h"
#include "objects/PushButton.h"
#include "objects/RopeController.h"
#include "objects/RopeObjectTest.h"
#include "objects/SwimBubble.h"
#include "objects/Trampoline.h"
#include "objects/UnderwaterForeground.h"
#include "objects/WaterInstantiate.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr int kDeviceOrder = 5;
constexpr int kLadderOrder = -3;  // behind the hero, in front of the terrain
constexpr int kOverWaterOrder = 62;
constexpr float kRopePieceMass = 0.5f;
constexpr float kRopeJointMass = 6.f;
constexpr float kRopeJointScale = 0.2f;  // the hero's on-rope scales assume this
constexpr float kRopeDrag = 0.2f;

const engine::Sprite* devices(const std::string& name) {
  return engine::findSprite("devices/" + name);
}
const engine::Sprite* effects(const std::string& name) {
  return engine::findSprite("effects/" + name);
}
std::vector<const engine::Sprite*> frames(const char* prefix, int count) {
  std::vector<const engine::Sprite*> out;
  for (int i = 0; i < count; ++i)
    if (const engine::Sprite* s = devices(std::string(prefix) + "_" + std::to_string(i)))
      out.push_back(s);
  return out;
}

engine::SpriteRenderer& sprite(GameObject& o, const engine::Sprite* s, int order = kDeviceOrder) {
  auto& r = o.addComponent<engine::SpriteRenderer>(s);
  r.sortingOrder = order;
  return r;
}

void endTrigger(GameObject& o, std::string_view tag) {
  o.setTag(std::string(tag));
  o.setLayer(engine::layer::IgnoreRaycast);
  o.addComponent<engine::BoxCollider2D>(Vec2{1.6f, 1.f}, Vec2{}, true);
}

// The button and the trampoline: a solid step (ground for the feet) with the picture standing on
// the box's bottom.
void solidStep(GameObject& root, Vec2 size) {
  root.setTag(std::string(Tags::Physics));
  root.setLayer(engine::layer::Default);
  root.addComponent<engine::BoxCollider2D>(size, Vec2{0, 0});
}

void buildPushButton(GameObject& root) {
  solidStep(root, {2, 1});
  auto& b = root.addComponent<PushButton>();
  b.render = &sprite(root.createChild("Look", {0, -0.5f}), devices("push_button_0"));
  b.sprites = frames("push_button", 3);
}

void buildTrampoline(GameObject& root) {
  solidStep(root, {2, 1.5f});
  auto& t = root.addComponent<Trampoline>();
  t.render = &sprite(root.createChild("Look", {0, -0.75f}), devices("trampoline_0"));
  t.sprites = frames("trampoline", 3);
}

void buildLadder(GameObject& root) {
  root.setTag(std::string(Tags::Ladder));
  root.setLayer(engine::layer::IgnoreRaycast);
  root.addComponent<engine::BoxCollider2D>(Vec2{2, 7}, Vec2{}, true);
  sprite(root, devices("World_1_ladder"), kLadderOrder);
  auto& l = root.addComponent<LadderController>();
  GameObject& top = root.createChild("LadderTop", {});
  endTrigger(top, Tags::LadderTop);
  GameObject& bottom = root.createChild("LadderBottom", {});
  endTrigger(bottom, Tags::LadderBottom);
  l.ladderTopTrigger = &top;
  l.ladderBottomTrigger = &bottom;
}

void buildRopePiece(GameObject& o) {
  o.setTag(std::string(Tags::Rope));
  o.setLayer(engine::layer::IgnoreRaycast);
  auto& body = o.addComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
  body.setMass(kRopePieceMass);
  body.setDrag(kRopeDrag);
  body.setSleepingAllowed(false);
  // The segment hangs below its origin (the picture's pivot is at its top).
  o.addComponent<engine::BoxCollider2D>(Vec2{0.6f, 1.f}, Vec2{0, -0.5f}, true);
  sprite(o, devices("rope_piece"), kDeviceOrder);
  o.addComponent<engine::HingeJoint2D>();
  // A body of triggers alone does not turn; this solid box, on the layer that touches nothing,
  // gives the segment its turning inertia.
  GameObject& inertia = o.createChild("Inertia", {0, -0.5f});
  inertia.setLayer(engine::layer::UI);
  inertia.addComponent<engine::BoxCollider2D>(Vec2{0.4f, 1.f});
}

void buildRope(GameObject& root) {
  auto& rope = root.addComponent<RopeController>();
  GameObject& begin = root.createChild("RopeBegin", {});
  begin.addComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
  sprite(begin, devices("rope_anchor"));
  sprite(root.createChild("Anchor", {0, 0.25f}), devices("rope_anchor"), kDeviceOrder + 1);
  GameObject& end = root.createChild("RopeEnd", {});
  auto& weight = end.addComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
  weight.setMass(kRopePieceMass);
  weight.setSleepingAllowed(false);
  end.addComponent<engine::HingeJoint2D>();
  rope.ropeBegin = &begin;
  rope.ropeEnd = &end;
  rope.lastNodeSprite = devices("rope_last_piece");
}

void buildRopeJoint(GameObject& o) {
  o.setLocalScale({kRopeJointScale, kRopeJointScale, 1});
  auto& body = o.addComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
  body.setMass(kRopeJointMass);
  body.setFreezeRotation(true);
  body.setSleepingAllowed(false);
  o.addComponent<engine::HingeJoint2D>();
  o.addComponent<RopeObjectTest>();
}

void buildGrating(GameObject& root) {
  root.setTag(std::string(Tags::Physics));
  root.setLayer(engine::layer::Default);
  root.addComponent<engine::BoxCollider2D>(Vec2{1.8f, 6}, Vec2{0, -3});
  GameObject& bars = root.createChild("Bars", {0, -3});
  auto& r = sprite(bars, devices("grating"), kDeviceOrder);
  r.drawMode = engine::SpriteDrawMode::Tiled;
  r.size = {2, 6};
  root.addComponent<GratingObstacle>();
}

void buildHiddenPlace(GameObject& root) { root.addComponent<HiddenPlaceController>(); }

void buildBubblesWhirl(GameObject& root) {
  root.setTag(std::string(Tags::BubblesWhirl));
  root.setLayer(engine::layer::IgnoreRaycast);
  root.addComponent<engine::BoxCollider2D>(Vec2{3, 8}, Vec2{}, true);
  sprite(root, devices("bubbles_whirl_0"));
  GameObject& column = root.createChild("Bubbles", {0, -4});
  auto& p = column.addComponent<engine::ParticleSystem>();
  p.sprite = effects("bubble_small");
  p.sortingOrder = kOverWaterOrder;
  auto& s = p.settings;
  s.looping = true;
  s.rateOverTime = 14;
  s.speedMin = 5;
  s.speedMax = 8;
  s.angleMin = 84;
  s.angleMax = 96;
  s.lifetimeMin = s.lifetimeMax = 1.f;
  s.spawnRadius = 1.2f;
  s.sizeStart = 0.35f;
  s.sizeEnd = 0.5f;
  s.colorStart = {1, 1, 1, 0.9f};
  s.colorEnd = {1, 1, 1, 0.2f};
  root.addComponent<BubblesWhirl>();
}

void buildWaterArea(GameObject& root) {
  root.setTag(std::string(Tags::Untagged));
  root.addComponent<WaterInstantiate>();
}

void buildUnderwater(GameObject& root) { root.addComponent<UnderwaterForeground>(); }

void buildSwimBubble(GameObject& o) {
  o.setLayer(engine::layer::IgnoreRaycast);
  o.addComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
  o.addComponent<engine::BoxCollider2D>(Vec2{0.3f, 0.3f}, Vec2{}, true);
  sprite(o, effects("bubble_small"), kOverWaterOrder);
  o.addComponent<SwimBubble>();
}

void buildWaterSplash(GameObject& o) {
  sprite(o, effects("splash_0"), kOverWaterOrder);
  o.addComponent<engine::Animator>().addState("Splash", "effects", "splash", 0.07f, false);
  o.scene().destroy(o, 0.3f);
}

}  // namespace

void registerDevices(engine::Engine& engine) {
  engine.registerTemplate("PushButton", buildPushButton);
  engine.registerTemplate("Trampoline", buildTrampoline);
  engine.registerTemplate("Ladder", buildLadder);
  engine.registerTemplate("LadderController", buildLadder);
  engine.registerTemplate("RopePiece", buildRopePiece);
  engine.registerTemplate("Rope", buildRope);
  engine.registerTemplate("RopeController", buildRope);
  engine.registerTemplate("PlayerRopeJoint", buildRopeJoint);
  engine.registerTemplate("GratingObstacle", buildGrating);
  engine.registerTemplate("HiddenPlaceController", buildHiddenPlace);
  engine.registerTemplate("BubblesWhirl", buildBubblesWhirl);
  engine.registerTemplate("WaterInstantiate", buildWaterArea);
  engine.registerTemplate("WaterArea", buildWaterArea);
  engine.registerTemplate("UnderwaterForeground", buildUnderwater);
  engine.registerTemplate("SwimBubble", buildSwimBubble);
  engine.registerTemplate("WaterSplash", buildWaterSplash);
}

}  // namespace teko
