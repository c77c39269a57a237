// A block bumped from below under an enemy (its trigger tagged "BlockTrigger", a child of the
// block) knocks the enemy out: a dynamic walker always, a kinematic one only with
// canBeKilledByBlock, one that walks around obstacles only while the block is active and the
// enemy stands above it. The block is a stand-in for the blocks of objects/.
#include <gtest/gtest.h>

#include "core/BumpedBlock.h"
#include "core/Tags.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "tests/enemies/EnemyWorld.h"

namespace teko::enemytest {
namespace {

class StandInBlock : public engine::Component, public BumpedBlock {
 public:
  bool active = true;
  bool bumpActive() const override { return active; }
};

// A block whose bump trigger appears under the enemy's feet, as a bump does.
void bump(EnemyWorld& w, const EnemyControllerBase& e, bool blockActive, float belowFeet = 0.5f) {
  engine::GameObject& block = w.engine().scene().createObject("Block");
  block.addComponent<StandInBlock>().active = blockActive;
  engine::GameObject& trigger = w.engine().scene().createObject("BumpTrigger", &block);
  trigger.setTag(std::string(Tags::BlockTrigger));
  trigger.setLayer(engine::layer::IgnoreRaycast);
  const engine::Vec2 c = e.centre();
  trigger.setPosition({c.x, c.y - 0.8f - belowFeet + 0.6f, 0});
  trigger.addComponent<engine::BoxCollider2D>(engine::Vec2{2, 1.2f}, engine::Vec2{}, true);
}

struct Case {
  const char* what;
  bool kinematic, canBeKilledByBlock, movesAround, blockActive, dies;
};

TEST(EnemyBlockBump, KnocksOutTheEnemiesItMay) {
  const Case cases[] = {
      {"a walker", false, false, false, true, true},
      {"a kinematic walker", true, false, false, true, false},
      {"a kinematic walker killable by blocks", true, true, false, true, true},
      {"one that walks around obstacles, active block", false, false, true, true, true},
      {"one that walks around obstacles, spent block", false, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyWorld w;
    ASSERT_TRUE(w.ready());
    auto& e = w.spawn("Walker", kHeroStartX + 14);
    e.isKinematic = c.kinematic;
    e.canBeKilledByBlock = c.canBeKilledByBlock;
    e.canMoveAroundTheObstacle = c.movesAround;
    e.movementVelocity = 0;  // stays over the block
    w.frames(10);
    bump(w, e, c.blockActive);
    w.frames(3);
    EXPECT_EQ(e.isDead(), c.dies);
  }
}

}  // namespace
}  // namespace teko::enemytest
