// What water does to other objects: drawn behind it and slowed while in it
// (WaterChangeSortingOrderController), removed once out of all water (DisableObjectWhenLeaveWater).
#include <gtest/gtest.h>

#include "objects/DisableObjectWhenLeaveWater.h"
#include "objects/WaterChangeSortingOrderController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/devices/DevicesWorld.h"

namespace teko::devicetest {
namespace {

TEST(WaterSorting, TheOrderInWaterDependsOnTheSpritesOwnOrder) {
  struct Case {
    int order, offset, inWater;
  };
  for (Case c : {Case{5, 0, -7}, Case{-2, 3, -6}, Case{0, 0, -7}, Case{-10, 0, -17}}) {
    SCOPED_TRACE(c.order);
    EXPECT_EQ(WaterChangeSortingOrderController::orderInWater(c.order, c.offset), c.inWater);
  }
}

// A falling box over the pool of water tiles (columns 10-21, surface at y 12), with the camera
// there so the water is awake.
engine::GameObject& dropBox(DevicesWorld& world, float vy) {
  world.teleport({columnX(12), kGroundY + 0.1f});
  world.frames(10);
  engine::GameObject& o = world.engine().scene().createObject("Box");
  o.setPosition({columnX(16), kGroundY + 0.6f, 0});
  auto& body = o.addComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
  body.setVelocity({0, vy});
  o.addComponent<engine::BoxCollider2D>(engine::Vec2{1, 1});
  o.addComponent<engine::SpriteRenderer>(engine::whiteSprite()).sortingOrder = 5;
  return o;
}

TEST(WaterSorting, ABodyFallingInIsSlowedAndDrawnBehindUntilItLeaves) {
  DevicesWorld world{"pool.tmj"};
  ASSERT_TRUE(world.ready());
  engine::GameObject& box = dropBox(world, -10);
  auto& c = box.addComponent<WaterChangeSortingOrderController>();
  auto* body = box.getComponent<engine::Rigidbody2D>();
  float vBefore = 0;
  ASSERT_TRUE(world.until(
      [&] {
        if (c.waterTouchCount == 0) vBefore = body->velocity().y;
        return c.waterTouchCount > 0;
      },
      60));
  EXPECT_NEAR(body->velocity().y, vBefore * 0.3f, 1.f);
  EXPECT_FLOAT_EQ(body->gravityScale(), 0.5f);
  EXPECT_EQ(box.getComponent<engine::SpriteRenderer>()->sortingOrder, -7);
  // Lifted out of the water: the first order and full gravity again.
  box.setPosition({columnX(5), kGroundY + 3, 0});
  ASSERT_TRUE(world.until([&] { return c.waterTouchCount == 0; }, 30));
  EXPECT_FLOAT_EQ(body->gravityScale(), 1);
  EXPECT_EQ(box.getComponent<engine::SpriteRenderer>()->sortingOrder, 5);
}

TEST(WaterLeaving, AnObjectThatLivesInWaterGoesWhenItHasLeftIt) {
  DevicesWorld world{"pool.tmj"};
  ASSERT_TRUE(world.ready());
  engine::GameObject& box = dropBox(world, -10);
  auto& d = box.addComponent<DisableObjectWhenLeaveWater>();
  const uint64_t id = box.id();
  ASSERT_TRUE(world.until([&] { return d.contactsCount > 0; }, 60));
  world.frames(10);
  EXPECT_NE(world.engine().scene().findById(id), nullptr);
  box.setPosition({columnX(5), kGroundY + 3, 0});
  world.frames(10);
  auto* gone = world.engine().scene().findById(id);
  EXPECT_TRUE(gone == nullptr || gone->isDestroyed());
}

}  // namespace
}  // namespace teko::devicetest
