// The small scene behaviours: deferred activation by a visibility probe, drawing order after a
// parent, following, removal with an owner and fading out.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/ChangeSortingOrderFromParent.h"
#include "core/CoreRegistry.h"
#include "core/CreateEnableWhenVisibleObject.h"
#include "core/DestroyObjectIfOtherIsNull.h"
#include "core/EnableObjectWhenVisible.h"
#include "core/FadeOutAndDestroyObject.h"
#include "core/FollowOtherObject.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using namespace teko;
using engine::GameObject;
using engine::Vec3;

namespace {

// Every test gets its own engine with the core parts registered and a tagged main camera. The
// visibility tests leave their object where it is and move the camera to it.
struct SceneUtilitiesTest : ::testing::Test {
  SceneUtilitiesTest() {
    engine::log::setQuiet(true);
    registerCore(engine);
    GameObject& cam = scene().createObject("camera");
    cam.setTag("MainCamera");
    camera = &cam.addComponent<engine::Camera>();
  }
  engine::Scene& scene() { return engine.scene(); }
  // Tests count time in these frames of 0.02 s; the 0.2 s fade, for example, takes ten of them.
  void frame() { engine.step(0.02); }
  // A 1 x 1 unit sprite object, woken only when seen.
  GameObject& deferred(Vec3 at) {
    GameObject& o = scene().createObject("block");
    o.setPosition(at);
    o.addComponent<engine::SpriteRenderer>(engine::whiteSprite());
    o.addComponent<CreateEnableWhenVisibleObject>();
    return o;
  }
  // Looks the probe up again on each call, so it gives null once the probe has been removed. It
  // returns a single probe, which is enough because a test has at most one deferred object.
  EnableObjectWhenVisible* probe() { return scene().findComponent<EnableObjectWhenVisible>(); }
  void cameraAt(float x) { camera->gameObject().setPosition({x, 0, -10}); }

  engine::Engine engine;
  engine::Camera* camera = nullptr;
};

TEST_F(SceneUtilitiesTest, AnObjectWakesWhenItsProbeThreeTimesItsSizeIsSeen) {
  GameObject& block = deferred({50, 0, 0});
  frame();
  frame();
  EXPECT_FALSE(block.activeSelf());
  ASSERT_NE(probe(), nullptr);
  auto* sprite = probe()->getComponent<engine::SpriteRenderer>();
  // The sprite is 1 x 1, so three times its size is 3 x 3, centred on the block.
  EXPECT_FLOAT_EQ(sprite->worldBounds().w, 3);
  EXPECT_FLOAT_EQ(sprite->worldBounds().h, 3);
  EXPECT_FLOAT_EQ(probe()->gameObject().position().x, 50);

  // The probe reaches 1.5 units left of the block's centre: one block width beyond its edge.
  float half = camera->halfWidth();
  // The probe spans x 48.5 to 51.5. Here the camera's right edge stands at 48.45, just short of
  // it; the next move puts the edge at 48.55, just inside, and the block wakes although it is
  // still out of view itself.
  cameraAt(50 - 1.5f - half - 0.05f);
  frame();
  EXPECT_FALSE(block.activeSelf());
  cameraAt(50 - 1.5f - half + 0.05f);
  frame();
  EXPECT_TRUE(block.activeSelf());
  // The probe's removal is checked one frame after the waking, not in the same frame.
  frame();
  EXPECT_EQ(probe(), nullptr);
}

// A single frame covers making the probe, the visibility check and the waking, so an object that
// starts in view is active again when the frame ends.
TEST_F(SceneUtilitiesTest, AnObjectInViewWakesInTheFirstFrameItsProbeIsDrawn) {
  GameObject& block = deferred({2, 1, 0});
  frame();
  // Woken by the visibility check of the frame the probe was made in, before it is ever drawn off.
  EXPECT_TRUE(block.activeSelf());
}

TEST_F(SceneUtilitiesTest, AnObjectWithoutRenderersGetsAZeroSizeProbeAtItsPosition) {
  GameObject& marker = scene().createObject("marker");
  marker.setPosition({300, 4, 0});
  marker.addComponent<CreateEnableWhenVisibleObject>();
  frame();
  frame();
  ASSERT_NE(probe(), nullptr);
  EXPECT_FALSE(marker.activeSelf());
  // With no width or height, the rectangle's x and y are the object's position itself, here 300
  // and 4.
  engine::Rect b = probe()->getComponent<engine::SpriteRenderer>()->worldBounds();
  EXPECT_FLOAT_EQ(b.w, 0);
  EXPECT_FLOAT_EQ(b.h, 0);
  EXPECT_FLOAT_EQ(b.x, 300);
  EXPECT_FLOAT_EQ(b.y, 4);
  cameraAt(300);  // a point probe in view still wakes it
  frame();
  EXPECT_TRUE(marker.activeSelf());
}

TEST_F(SceneUtilitiesTest, TheProbeTakesTheBoxColliderSizeOfTheObject) {
  // The template's collider is 1 x 1 and the object's is 2 x 3, so the size found on the probe can
  // only have been copied from the object.
  engine.registerTemplate("BoxProbe", [](GameObject& o) {
    o.addComponent<engine::SpriteRenderer>(engine::whiteSprite());
    o.addComponent<engine::BoxCollider2D>(engine::Vec2{1, 1}, engine::Vec2{}, true);
    o.addComponent<EnableObjectWhenVisible>();
  });
  GameObject& o = deferred({80, 0, 0});
  o.addComponent<engine::BoxCollider2D>(engine::Vec2{2, 3});
  // Has to be set before the first frame, in which the probe is made from the named template.
  o.getComponent<CreateEnableWhenVisibleObject>()->templateName = "BoxProbe";
  frame();
  ASSERT_NE(probe(), nullptr);
  engine::Vec2 size = probe()->getComponent<engine::BoxCollider2D>()->size();
  EXPECT_FLOAT_EQ(size.x, 2);
  EXPECT_FLOAT_EQ(size.y, 3);
}

TEST_F(SceneUtilitiesTest, WithoutAProbeTemplateTheObjectStaysActive) {
  teko::testing::LogCapture log;
  GameObject& o = deferred({90, 0, 0});
  o.getComponent<CreateEnableWhenVisibleObject>()->templateName = "NoSuchProbe";
  frame();
  EXPECT_TRUE(o.activeSelf());
  bool named = false;
  // Searches all the warnings for the template's name, so the test does not depend on how many
  // others are logged or in which order.
  for (auto& w : log.warnings) named |= w.find("NoSuchProbe") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(SceneUtilitiesTest, AProbeWhoseObjectIsGoneRemovesItselfWhenSeen) {
  GameObject& block = deferred({60, 0, 0});
  frame();
  // The block goes away before it was ever seen, leaving a probe with nothing to wake. When the
  // camera reaches it, it must clean itself up without touching the block.
  scene().destroy(block);
  frame();
  cameraAt(60);
  frame();
  frame();
  EXPECT_EQ(probe(), nullptr);
}

TEST_F(SceneUtilitiesTest, TheDrawingOrderFollowsTheParentsWithinTheSameFrame) {
  GameObject& parent = scene().createObject("parent");
  auto& parentSprite = parent.addComponent<engine::SpriteRenderer>(engine::whiteSprite());
  parentSprite.sortingOrder = 5;
  GameObject& child = scene().createObject("shadow");
  auto& childSprite = child.addComponent<engine::SpriteRenderer>(engine::whiteSprite());
  auto& order = child.addComponent<ChangeSortingOrderFromParent>();
  // The child is drawn at the parent's order plus this offset: 5 - 2 = 3 at first, and 40 - 2 = 38
  // once the parent has been raised.
  order.offset = -2;
  order.parent = &parent;
  frame();
  EXPECT_EQ(childSprite.sortingOrder, 3);

  // Changes the parent's order while the game is running, so a child that read it only once at the
  // start would stay at 3.
  struct Raise : engine::Component {
    engine::SpriteRenderer* target = nullptr;
    void update() override { target->sortingOrder = 40; }
  };
  parent.addComponent<Raise>().target = &parentSprite;
  frame();
  frame();
  EXPECT_EQ(childSprite.sortingOrder, 38);
  scene().destroy(parent);
  frame();
  frame();  // a gone parent leaves the order as it was
  EXPECT_EQ(childSprite.sortingOrder, 38);
}

TEST_F(SceneUtilitiesTest, AFollowerTakesTheOthersXYWithZeroZWhileItExists) {
  GameObject& leader = scene().createObject("leader");
  // The z of 7 is there to show that the follower takes 0 for its own z instead of copying the
  // leader's.
  leader.setPosition({3, 4, 7});
  GameObject& follower = scene().createObject("follower");
  follower.addComponent<FollowOtherObject>().followedOtherObject = &leader;
  frame();
  EXPECT_EQ(follower.position().x, 3);
  EXPECT_EQ(follower.position().y, 4);
  EXPECT_EQ(follower.position().z, 0);
  leader.setPosition({-1, 2, 0});
  frame();
  EXPECT_EQ(follower.position().x, -1);
  // Once its leader is gone, the follower stays at the last position it took, x -1, and does not
  // jump back to the origin.
  scene().destroy(leader);
  frame();
  frame();
  EXPECT_EQ(follower.position().x, -1);
}

TEST_F(SceneUtilitiesTest, AnObjectIsRemovedOnceTheOneItBelongsToIsGone) {
  GameObject& owner = scene().createObject("owner");
  GameObject& part = scene().createObject("part");
  part.addComponent<DestroyObjectIfOtherIsNull>().other = &owner;
  // Runs two frames with the owner alive first, to show that the part is not removed before its
  // owner is.
  frame();
  frame();
  EXPECT_NE(scene().find("part"), nullptr);
  scene().destroy(owner);
  frame();
  frame();
  EXPECT_EQ(scene().find("part"), nullptr);
}

TEST_F(SceneUtilitiesTest, FadingOutTakesTheObjectAndItsChildrenToZeroThenRemovesIt) {
  GameObject& o = scene().createObject("puff");
  auto& sprite = o.addComponent<engine::SpriteRenderer>(engine::whiteSprite());
  GameObject& child = scene().createObject("puff child", &o);
  auto& childSprite = child.addComponent<engine::SpriteRenderer>(engine::whiteSprite());
  o.addComponent<FadeOutAndDestroyObject>();  // 0.2 s
  // Five frames are 0.1 s, half of the 0.2 s fade, so alpha should be near 0.5. One frame changes
  // it by 0.1, so the tolerance of 0.11 allows the fade to be one frame ahead or behind.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_NEAR(sprite.color().a, 0.5f, 0.11f);
  EXPECT_NEAR(childSprite.color().a, sprite.color().a, 1e-5);
  // Twelve frames in all make 0.24 s, which is past the end of the fade with two frames to spare
  // for the removal.
  for (int i = 0; i < 7; ++i) frame();
  EXPECT_EQ(scene().find("puff"), nullptr);
}

}  // namespace
