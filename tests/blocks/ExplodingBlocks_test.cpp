// An exploding group: every block goes, one every `delay`, in an order the random source picks,
// and a second press of its button does nothing.
#include <gtest/gtest.h>

#include <vector>

#include "objects/ExplodingObstacle.h"
#include "objects/ExplodingObstaclePushButton.h"
#include "tests/blocks/BlockWorld.h"

namespace teko::blocktest {
namespace {

constexpr int kBlocks = 5;

// A controller with five blocks as its children, two units apart and placed relative to it. The
// children are added before the first frame runs, so the controller has its whole group from the
// start. Blocks are remembered by id because they are destroyed during the tests.
struct Group {
  BlockWorld w;
  ExplodingObstaclePushButton* button = nullptr;
  std::vector<uint64_t> ids;

  bool setUp() {
    if (!w.ready()) return false;
    engine::GameObject& controller =
        w.place("ExplodingObstaclePushButton", {kHeroStartX + 20, kGroundY + 1});
    for (int i = 0; i < kBlocks; ++i) {
      engine::GameObject* b = w.engine().scene().instantiate(
          "Block_Exploding_Obstacle", {2.f * static_cast<float>(i), 0, 0}, &controller);
      ids.push_back(b->id());
    }
    button = controller.getComponent<ExplodingObstaclePushButton>();
    w.frames(2);
    return button != nullptr;
  }
  int standing() {
    int n = 0;
    for (uint64_t id : ids) n += w.alive(id);
    return n;
  }
};

TEST(ExplodingGroup, AllBlocksGoOneAfterAnotherWithinTheDelays) {
  Group g;
  ASSERT_TRUE(g.setUp());
  g.button->callOperation("explodeBlocks");  // as its push button calls it
  g.w.frames(1);
  EXPECT_EQ(g.w.count("BlockExplosion"), 1);  // the first at once
  g.w.frames(14);                             // 0.25 s: the last went at 0.2 s, gone 0.1 s later
  EXPECT_EQ(g.w.count("BlockExplosion"), kBlocks);
  g.w.frames(10);
  EXPECT_EQ(g.standing(), 0);
}

TEST(ExplodingGroup, ASecondPressDoesNothing) {
  Group g;
  ASSERT_TRUE(g.setUp());
  g.button->explodeBlocks();
  g.w.frames(30);
  ASSERT_EQ(g.standing(), 0);
  // Explosions may still be on show after the half second, so the second press is judged by the
  // count not changing rather than by it being zero.
  const int explosions = g.w.count("BlockExplosion");
  g.button->explodeBlocks();
  g.w.frames(5);
  EXPECT_EQ(g.w.count("BlockExplosion"), explosions);
  EXPECT_TRUE(g.button->fired());
}

TEST(ExplodingGroup, TheOrderIsTheRandomSources) {
  auto order = [](uint64_t seed) {
    Group g;
    std::vector<int> gone;
    if (!g.setUp()) return gone;
    // Seeding comes after the set-up and right before the press, so numbers drawn earlier cannot
    // shift the order.
    g.w.engine().random().reseed(seed);
    g.button->explodeBlocks();
    for (int f = 0; f < 30 && int(gone.size()) < kBlocks; ++f) {
      g.w.frame();
      for (int i = 0; i < kBlocks; ++i) {
        engine::GameObject* o = g.w.engine().scene().findById(g.ids[size_t(i)]);
        auto* b = o ? o->getComponentInChildren<ExplodingObstacle>(true) : nullptr;
        // A block counts as gone when its object or component no longer exists, or when it is no
        // longer active. Checking after each frame records the order; two lost in the same frame
        // would be listed by index.
        bool down = !b || !b->active;
        if (down && std::find(gone.begin(), gone.end(), i) == gone.end()) gone.push_back(i);
      }
    }
    return gone;
  };
  std::vector<int> a = order(1), b = order(1), c = order(7);
  // A full list is needed first, since two empty ones would also compare equal.
  ASSERT_EQ(a.size(), size_t(kBlocks));
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

}  // namespace
}  // namespace teko::blocktest
