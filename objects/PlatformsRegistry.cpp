// The platforms' object templates. A platform's origin is the centre of its box (the map places
// it at the centre of the object's box: draw the box the size of the platform, 1 unit high); its
// picture hangs from the box's top. Moving platforms are kinematic bodies tagged
// "MovingPlatform" (ground for the hero's feet) whose collider has no friction: what carries the
// hero along is the platform's own step (MovingPlatformBase), exactly.
//   "MovingPlatformHorizontal"  back and forth to its `moveTo` marker (or `distance` to the right)
//   "MovingPlatformVertical"    up to its `moveTo` marker (or `distance` up) and back
//   "MovingPlatformZigZag"      four diagonal bands up between two columns `distance` apart, back
//   "Platform_Gravity"          falls when stepped on, back at its place on a checkpoint revive
//   "PlatformButtonActivated"   a platform on a rope under a pulley, driven by its `button`
//   "PlatformButton"            the floor button such a platform links
//   "GenerateBridge"            a hanging bridge of hinged pieces across its box
//   "BridgePiece"               one piece of it
//   "Platform_On_Path"          a platform moving along the path drawn for it, carrying the hero
//   "MovingPlatformVerticalMultiMain"  a lift of platforms that keep coming up or down its shaft
//   "MovingPlatformVerticalMultiSub"   one platform of it
//   "PlatformQuad"              four platforms circling its centre, each hung on a line
//   "MovingPlatformDoubleRope"  two platforms over one pulley trading height under the hero
#include "objects/PlatformsRegistry.h"

#include <string>

#include "core/Tags.h"
#include "objects/GenerateBridge.h"
#include "objects/MovingPlatformDoubleRope.h"
#include "objects/MovingPlatformHorizontal.h"
#include "objects/MovingPlatformVertical.h"
#include "objects/MovingPlatformVerticalMultiMain.h"
#include "objects/MovingPlatformVerticalMultiSub.h"
#include "objects/MovingPlatformZigZag.h"
#include "objects/Moving_Platform_Big.h"
#include "objects/PlatformButton.h"
#include "objects/PlatformButtonActivated.h"
#include "objects/PlatformPathMover.h"
#include "objects/PlatformQuad.h"
#include "objects/PlatformQuadLine.h"
#include "objects/Platform_Gravity.h"
#include "objects/Platform_On_Path_Controller.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MotionSmoothing.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr int kPlatformOrder = 4;
constexpr float kThickness = 1;    // a platform's box is 1 unit high
constexpr float kWideWidth = 6;    // the 96-pixel platforms
constexpr float kNarrowWidth = 4;  // the 64-pixel ones
constexpr std::string_view kMovingTag = "MovingPlatform";

const engine::Sprite* devices(const std::string& name) {
  return engine::findSprite("devices/" + name);
}

// The picture, its top on the box's top.
void look(GameObject& root, const std::string& sprite) {
  auto& r = root.createChild("Look", {0, kThickness / 2})
                .addComponent<engine::SpriteRenderer>(devices(sprite));
  r.sortingOrder = kPlatformOrder;
}

// A platform body with its box; friction 0 so that only the platform's own step carries a rider.
void platformBody(GameObject& o, engine::BodyType type, float width, std::string_view tag) {
  o.setTag(std::string(tag));
  o.setLayer(engine::layer::Default);
  auto& body = o.addComponent<engine::Rigidbody2D>(type);
  body.setFreezeRotation(true);
  o.addComponent<engine::BoxCollider2D>(Vec2{width, kThickness}).setFriction(0);
}

// Drawn between its last two physics steps, as the hero is: a rider and its platform move on
// screen together at any frame rate.
void smoothed(GameObject& o) { o.addComponent<engine::MotionSmoothing>(); }

template <typename Kind>
void buildMoving(GameObject& root) {
  platformBody(root, engine::BodyType::Kinematic, kWideWidth, kMovingTag);
  smoothed(root);
  look(root, "platform_moving");
  root.addComponent<Kind>();
}

void buildLift(GameObject& root) {
  constexpr float kDefaultHeight = 12;
  root.createChild("Begin", {0, kDefaultHeight / 2});
  root.createChild("End", {0, -kDefaultHeight / 2});
  root.addComponent<MovingPlatformVerticalMultiMain>();
}

void buildLiftPlatform(GameObject& root) {
  platformBody(root, engine::BodyType::Kinematic, kNarrowWidth, kMovingTag);
  smoothed(root);
  look(root, "platform_moving_small");
  root.addComponent<MovingPlatformVerticalMultiSub>();
}

// The four platforms on the octagon's left, top, right and bottom vertices, each on its line.
void buildQuad(GameObject& root) {
  constexpr float kLineWidth = 0.125f;
  const Vec2 starts[4] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
  root.addComponent<engine::SpriteRenderer>(devices("rope_anchor")).sortingOrder = kPlatformOrder;
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Platform" + std::to_string(i);
    GameObject& p = root.createChild(name.c_str(), {});
    platformBody(p, engine::BodyType::Kinematic, kNarrowWidth, kMovingTag);
    smoothed(p);
    look(p, "platform_quad");
    auto& big = p.addComponent<Moving_Platform_Big>();
    big.index = i;
    p.setLocalPosition({starts[i].x * big.distance, starts[i].y * big.distance, 0});
    GameObject& l = root.createChild("Line", {});
    auto& line = l.addComponent<engine::LineRenderer>();
    line.width = kLineWidth;
    line.sortingOrder = -1;
    auto& ql = l.addComponent<PlatformQuadLine>();
    ql.platform = &p;
    ql.parent = &root;
  }
  root.addComponent<PlatformQuad>();
}

// The pulley at the origin; the left platform 4 units under it and 3 to the left, the right one
// 8 under it and 3 to the right.
void buildDoubleRope(GameObject& root) {
  constexpr float kSide = 3, kLeftDepth = 4, kRightDepth = 8;
  root.addComponent<engine::SpriteRenderer>(devices("platform_pulley")).sortingOrder =
      kPlatformOrder;
  GameObject* platforms[2];
  GameObject* ropes[2];
  const float xs[2] = {-kSide, kSide}, depths[2] = {kLeftDepth, kRightDepth};
  for (int i = 0; i < 2; ++i) {
    GameObject& rope = root.createChild(i == 0 ? "LeftRope" : "RightRope", {xs[i], 0});
    auto& r = rope.addComponent<engine::SpriteRenderer>(devices("rope_piece"));
    r.drawMode = engine::SpriteDrawMode::Tiled;
    r.size = {MovingPlatformDoubleRope::kRopeWidth, depths[i]};
    r.sortingOrder = kPlatformOrder - 1;
    ropes[i] = &rope;
    GameObject& p = root.createChild(i == 0 ? "Left" : "Right", {xs[i], -depths[i]});
    platformBody(p, engine::BodyType::Kinematic, kNarrowWidth, kMovingTag);
    smoothed(p);
    look(p, "platform_moving_small");
    platforms[i] = &p;
  }
  for (int i = 0; i < 2; ++i) {
    auto& d = platforms[i]->addComponent<MovingPlatformDoubleRope>();
    d.otherPlatform = platforms[1 - i];
    d.myRope = ropes[i];
    d.otherRope = ropes[1 - i];
    d.topRope = &root;
  }
}

void buildGravity(GameObject& root) {
  platformBody(root, engine::BodyType::Static, kNarrowWidth, Tags::Physics);
  smoothed(root);
  look(root, "platform_gravity");
  root.addComponent<Platform_Gravity>();
}

// The pulley at the origin, the platform 3 units under it, its lowest point 10 under it.
void buildButtonPlatform(GameObject& root) {
  constexpr float kStartDepth = 3, kLowest = 10;
  auto& roll = root.createChild("Roll", {});
  roll.addComponent<engine::SpriteRenderer>(devices("platform_pulley")).sortingOrder =
      kPlatformOrder;
  root.createChild("Bottom", {0, -kLowest});
  auto& rope = root.createChild("Rope", {});
  auto& r = rope.addComponent<engine::SpriteRenderer>(devices("rope_piece"));
  r.drawMode = engine::SpriteDrawMode::Tiled;
  r.size = {PlatformButtonActivated::kRopeWidth, kStartDepth};
  r.sortingOrder = kPlatformOrder - 1;
  GameObject& platform = root.createChild("Platform", {0, -kStartDepth});
  platformBody(platform, engine::BodyType::Kinematic, kWideWidth, kMovingTag);
  smoothed(platform);
  look(platform, "platform_button_activated");
  platform.addComponent<MovingPlatformBase>();
  root.addComponent<PlatformButtonActivated>();
}

void buildPlatformButton(GameObject& root) {
  root.setLayer(engine::layer::IgnoreRaycast);
  // Drawn as a 2 x 1 box on the ground: the trigger reaches down to the ground's surface, where
  // the hero's feet are.
  root.addComponent<engine::BoxCollider2D>(Vec2{1.6f, 0.8f}, Vec2{0, -0.3f}, true);
  auto& r = root.createChild("Look", {0, -0.5f})
                .addComponent<engine::SpriteRenderer>(devices("push_button_0"));
  r.sortingOrder = kPlatformOrder;
  root.addComponent<PlatformButton>();
}

void buildBridge(GameObject& root) {
  constexpr float kDefaultSpan = 8;
  for (auto [name, x] :
       {std::pair{"Begin", -kDefaultSpan / 2}, std::pair{"End", kDefaultSpan / 2}}) {
    GameObject& anchor = root.createChild(name, {x, 0});
    anchor.addComponent<engine::Rigidbody2D>(engine::BodyType::Static);
    anchor.addComponent<engine::SpriteRenderer>(devices("rope_anchor")).sortingOrder =
        kPlatformOrder;
  }
  root.addComponent<GenerateBridge>();
}

void buildBridgePiece(GameObject& root) {
  constexpr float kPieceHeight = 0.5f;
  root.setTag(std::string(Tags::PhysicsJointPlatform));
  root.setLayer(engine::layer::Default);
  constexpr float kPieceDrag = 8;  // a hinged chain springs; damped, it carries a hero still
  auto& body = root.addComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
  body.setDrag(kPieceDrag);
  body.setAngularDrag(kPieceDrag);
  // Thin and light: a hero landing from a jump would go through it between two steps.
  body.setCollisionDetection(engine::CollisionDetection::Continuous);
  root.addComponent<engine::BoxCollider2D>(Vec2{1, kPieceHeight});
  root.addComponent<engine::SpriteRenderer>(devices("bridge_piece")).sortingOrder = kPlatformOrder;
  root.addComponent<engine::HingeJoint2D>();
}

void buildPathPlatform(GameObject& root) {
  platformBody(root, engine::BodyType::Kinematic, kWideWidth, kMovingTag);
  look(root, "platform_wood");
  root.addComponent<PlatformPathMover>();
  root.addComponent<Platform_On_Path_Controller>();
}

}  // namespace

void registerPlatforms(engine::Engine& engine) {
  engine.registerTemplate("MovingPlatformHorizontal", buildMoving<MovingPlatformHorizontal>);
  engine.registerTemplate("MovingPlatformVertical", buildMoving<MovingPlatformVertical>);
  engine.registerTemplate("MovingPlatformZigZag", buildMoving<MovingPlatformZigZag>);
  engine.registerTemplate("Platform_Gravity", buildGravity);
  engine.registerTemplate("PlatformButtonActivated", buildButtonPlatform);
  engine.registerTemplate("PlatformButton", buildPlatformButton);
  engine.registerTemplate("GenerateBridge", buildBridge);
  engine.registerTemplate("BridgePiece", buildBridgePiece);
  engine.registerTemplate("Platform_On_Path", buildPathPlatform);
  engine.registerTemplate("MovingPlatformVerticalMultiMain", buildLift);
  engine.registerTemplate("MovingPlatformVerticalMultiSub", buildLiftPlatform);
  engine.registerTemplate("PlatformQuad", buildQuad);
  engine.registerTemplate("MovingPlatformDoubleRope", buildDoubleRope);
}

}  // namespace teko
