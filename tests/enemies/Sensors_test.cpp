// The enemy's sensor leaves plain terrain and other enemies' sensors out of its contacts, and
// still meets everything an enemy acts on: another enemy's body, even one on a static body.
#include <gtest/gtest.h>

#include "core/Tags.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/enemies/EnemyWorld.h"

namespace teko::enemytest {
namespace {

engine::BoxCollider2D* sensorOf(EnemyControllerBase& e) {
  engine::GameObject* s = e.gameObject().findChild("Trigger");
  return s ? s->getComponent<engine::BoxCollider2D>() : nullptr;
}

TEST(EnemySensor, TouchesNeitherTheGroundNorANeighboursSensorButTheirBodies) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  w.teleport({kHeroStartX + 2, kGroundY + 0.1f});
  auto& a = w.spawn("Walker", kHeroStartX + 14);
  auto& b = w.spawn("Walker", kHeroStartX + 15.2f);  // overlapping sensors from the start
  w.frames(3);
  engine::BoxCollider2D* sa = sensorOf(a);
  engine::BoxCollider2D* sb = sensorOf(b);
  ASSERT_TRUE(sa && sb);
  int groundTouches = 0;
  for (auto* c : w.engine().scene().findAllComponents<engine::Collider2D>()) {
    if (c->gameObject().tag() != Tags::Physics || c->isTrigger()) continue;
    groundTouches += sa->isTouching(*c) + sb->isTouching(*c);
  }
  EXPECT_EQ(groundTouches, 0);
  // The body stands on the ground (the walking motion carries it, with no contact).
  EXPECT_NEAR(a.getComponent<engine::BoxCollider2D>()->bounds().y, kGroundY, 0.02f);
  EXPECT_FALSE(sa->isTouching(*sb));
  EXPECT_TRUE(sa->isTouching(*b.getComponent<engine::BoxCollider2D>()));
}

TEST(EnemySensor, AWalkerTurnsAtAnEnemyOnAStaticBody) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  w.teleport({kHeroStartX + 2, kGroundY + 0.1f});
  auto& a = w.spawn("Walker", kHeroStartX + 14);
  auto& post = w.spawn("Walker", kHeroStartX + 20);
  post.getComponent<engine::Rigidbody2D>()->setBodyType(engine::BodyType::Static);
  a.flipToPlayer = false;
  a.setFlipped(true);  // walks right, into the post
  float closest = 100;
  bool turned = false;
  for (int i = 0; i < 150; ++i) {
    w.frame();
    closest = std::min(closest, xOf(post) - xOf(a));
    turned = turned || (a.started && !a.isFlipped());
  }
  EXPECT_TRUE(turned);
  EXPECT_GT(closest, 1.4f);
  EXPECT_LT(xOf(a), xOf(post));
}

}  // namespace
}  // namespace teko::enemytest
