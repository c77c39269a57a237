// The hero's start: what it reads from the saved data and sets up in the game state.
#include <gtest/gtest.h>

#include "PlayerWorld.h"
#include "core/StaticStrings.h"
#include "platform/physics/BoxCollider2D.h"

namespace teko::test {
namespace {

const std::vector<std::string> kFlat = {
    "....................", "....................", "....................",
    "....................", "....................", "####################",
};

TEST(HeroStart, ReadsCoinsBulletsAndAWaitingPotion) {
  GameManager::instance().checkpointReached = true;  // left over from the level before
  PlayerWorld w(kFlat, {10, 4}, [](engine::Scene&) {
    engine::prefs().setInt("COINS", 42);
    engine::prefs().setInt("BULLETS", 3);
    engine::prefs().setInt("POTIONS", 1);
  });
  GameManager& gm = GameManager::instance();
  PlayerController& p = *w.hero;
  EXPECT_EQ(gm.coins(), 42);
  EXPECT_EQ(gm.bulletsCount(), 3);
  EXPECT_FALSE(gm.checkpointReached);
  EXPECT_EQ(gm.playerController.get(), &p);
  EXPECT_EQ(gm.player.get(), &p.gameObject());
  EXPECT_EQ(engine::prefs().getInt("POTIONS"), 0);  // the potion is used up
  EXPECT_EQ(p.lifes, 2);
  EXPECT_EQ(p.gameObject().localScale(), p.bigScale);
  EXPECT_EQ(p.spriteObject->localScale(), p.bigSpriteScale);
  EXPECT_FLOAT_EQ(p.feetCollider->size().y, p.initFeetColliderSizeY);
  EXPECT_EQ(p.time, StaticStrings::TimeForLevel);
  EXPECT_FLOAT_EQ(p.moveVelocity, p.moveVelocitySlow);
  EXPECT_FLOAT_EQ(p.animationSpeed, p.animationSpeedSlow);
  EXPECT_EQ(p.currentFrameArray, &p.idleFrames);
  EXPECT_NE(p.playerTriggerCollider, nullptr);
}

TEST(HeroStart, SmallHeroKeepsTheFeetBoxWorldHeight) {
  PlayerWorld w(kFlat, {10, 4});
  PlayerController& p = *w.hero;
  EXPECT_EQ(p.lifes, 1);
  EXPECT_EQ(p.gameObject().localScale(), p.smallScale);
  EXPECT_EQ(p.spriteObject->localScale(), p.smallSpriteScale);
  // The feet box grows in local units so that its world height is the big hero's.
  float worldSmall = p.feetCollider->bounds().h;
  EXPECT_FLOAT_EQ(p.feetCollider->size().y,
                  p.initFeetColliderSizeY * p.bigScale.y / p.smallScale.y);
  // A small hero is about one tile tall.
  EXPECT_NEAR(p.coll->bounds().h, 2.f, 0.15f);
  p.applyBigScale();
  w.frame();
  EXPECT_NEAR(p.feetCollider->bounds().h, worldSmall, 1e-4f);
}

TEST(HeroStart, LeftBoundBlockerStandsAtTheMapsLeftBound) {
  PlayerWorld w(kFlat, {10, 4}, [](engine::Scene&) { GameManager::instance().mapBoundsMin = 4; });
  ASSERT_TRUE(w.settle());
  ASSERT_NE(w.hero->cameraCollider, nullptr);
  EXPECT_FLOAT_EQ(w.hero->cameraCollider->position().x, 4.f);
  w.key(engine::key::Left, true);
  w.frames(60);
  EXPECT_NEAR(w.x(), 4.f + w.hero->coll->bounds().w / 2, 0.05f);
}

}  // namespace
}  // namespace teko::test
