// The process-wide game state: what Reset clears and keeps, the two reporting properties, and
// links that read as null once their scene is gone instead of dangling.
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "platform/Engine.h"

using namespace teko;
using teko::testing::RecordedUserProperties;

namespace {

// Checks the game state and its links into scenes against a real engine, which is new for each
// test. Tests of the values use a local GameManager, while the instance test changes the
// process-wide one and so has to put its level back. The link tests point a SceneLink or
// ObjectLink at a live object, then destroy the object or load a scene, and read the link again
// through get().
struct GameManagerTest : ::testing::Test {
  void SetUp() override { engine::log::setQuiet(true); }
  engine::Engine engine;
};

TEST_F(GameManagerTest, ResetClearsTheLevelAndKeepsTheRest) {
  engine.registerScene("S", [](engine::Scene&) {});
  GameManager gm;
  engine::GameObject& block = engine.scene().createObject("block");
  // The fields below get values that clearing could not produce, so both a forgotten clear and an
  // unwanted one show up: mapBoundsMin has to go from 3 to 0, while mapBoundsMax has to stay 200.
  gm.coinsEarnedAtLevelFail = 40;
  gm.playerShiftCoinsX3OnGameOver = true;
  gm.mapBoundsMin = 3;
  gm.mapBoundsMax = 200;
  gm.mapBoundsBottom = -5;
  gm.mapBoundsTop = 12;
  gm.maxScore = 9000;
  gm.score = 700;
  gm.checkpointReached = true;
  gm.gravityPlatforms.push_back(&block);
  gm.standDestroyBlocks.push_back(&block);
  gm.CurrentLevel = 17;
  gm.checkpointCoins = 33;
  gm.checkpointPosition = {4, 5};
  gm.scoreCheckpoint = 300;
  {
    // The two setters report to analytics. The recorder takes those calls, and its destructor puts
    // the previous receiver back at the end of the block, before Reset runs.
    RecordedUserProperties quiet;
    gm.setCoins(55);
    gm.setBulletsCount(6);
  }

  gm.Reset();

  EXPECT_EQ(gm.coinsEarnedAtLevelFail, 0);
  EXPECT_FALSE(gm.playerShiftCoinsX3OnGameOver);
  EXPECT_EQ(gm.mapBoundsMin, 0);
  EXPECT_EQ(gm.maxScore, 0);
  EXPECT_EQ(gm.score, 0);
  EXPECT_FALSE(gm.checkpointReached);
  EXPECT_TRUE(gm.gravityPlatforms.empty());
  EXPECT_TRUE(gm.standDestroyBlocks.empty());
  // Kept: the other bounds, the level, the money and the checkpoint snapshot.
  EXPECT_EQ(gm.mapBoundsMax, 200);
  EXPECT_EQ(gm.mapBoundsBottom, -5);
  EXPECT_EQ(gm.mapBoundsTop, 12);
  EXPECT_EQ(gm.CurrentLevel, 17);
  EXPECT_EQ(gm.coins(), 55);
  EXPECT_EQ(gm.bulletsCount(), 6);
  EXPECT_EQ(gm.checkpointCoins, 33);
  EXPECT_EQ(gm.checkpointPosition.x, 4);
  EXPECT_EQ(gm.scoreCheckpoint, 300);
}

TEST_F(GameManagerTest, CoinsAndBulletsReportTheirNewTotalsAndLeaveThePreferences) {
  RecordedUserProperties analytics;
  GameManager gm;
  gm.setCoins(120);
  gm.setCoins(-5);  // a spend below zero is still reported as it is
  gm.setBulletsCount(2);
  using Call = std::pair<std::string, std::string>;
  // The whole list is compared, so an extra report, a merged one or another order fails. The
  // second property's name is singular, "total_bullet".
  EXPECT_EQ(
      analytics.calls,
      (std::vector<Call>{{"total_coins", "120"}, {"total_coins", "-5"}, {"total_bullet", "2"}}));
  EXPECT_EQ(gm.coins(), -5);
  EXPECT_EQ(gm.bulletsCount(), 2);
  // Setting a total must not save it: neither key may exist afterwards.
  EXPECT_FALSE(engine.prefs().hasKey("COINS"));
  EXPECT_FALSE(engine.prefs().hasKey("BULLETS"));
}

TEST_F(GameManagerTest, WithoutAServiceThePropertiesAreLogged) {
  // No recorder is installed here, so the report takes the default way out, as one line below
  // warning level. The sink has to receive it even though SetUp made the log quiet.
  teko::testing::LogCapture log;
  GameManager gm;
  gm.setCoins(42);
  ASSERT_EQ(log.infos.size(), 1u);
  EXPECT_NE(log.infos[0].find("total_coins"), std::string::npos);
  EXPECT_NE(log.infos[0].find("42"), std::string::npos);
}

TEST_F(GameManagerTest, TheInstanceIsOneAndOutlivesSceneLoads) {
  engine.registerScene("S", [](engine::Scene&) {});
  GameManager& gm = GameManager::instance();
  gm.CurrentLevel = 9;
  engine.loadSceneNow("S");
  EXPECT_EQ(&GameManager::instance(), &gm);
  EXPECT_EQ(GameManager::instance().CurrentLevel, 9);
  // The instance lives on after this test, so level 9 would otherwise leak into later tests of the
  // same process.
  gm.CurrentLevel = 1;
}

struct Controller : engine::Component {};

TEST_F(GameManagerTest, LinksIntoAnUnloadedSceneReadAsNull) {
  engine.registerScene("S", [](engine::Scene&) {});
  engine.loadSceneNow("S");
  engine::GameObject& hero = engine.scene().createObject("hero");
  // The link is made from a plain pointer while the hero is alive; from then on it has to notice
  // the hero's end by itself.
  SceneLink<Controller> controller = &hero.addComponent<Controller>();
  ObjectLink object = &hero;
  EXPECT_EQ(controller.get(), hero.getComponent<Controller>());
  EXPECT_EQ(object.get(), &hero);

  engine.loadSceneNow("S");  // frees the hero
  EXPECT_EQ(controller.get(), nullptr);
  EXPECT_EQ(object.get(), nullptr);
  // The conversion to bool must agree with get(), since callers may test the link without reading
  // it.
  EXPECT_FALSE(controller);
}

TEST_F(GameManagerTest, LinksFollowDestroyedObjectsAndComponents) {
  engine::GameObject& a = engine.scene().createObject("a");
  engine::GameObject& b = engine.scene().createObject("b");
  SceneLink<Controller> onA = &a.addComponent<Controller>();
  ObjectLink toB = &b;
  engine.step(0.02);

  engine.scene().destroy(*a.getComponent<Controller>());
  engine.scene().destroy(b);
  EXPECT_EQ(toB.get(), nullptr);  // null from the destroy on, like a destroyed object reads
  engine.step(0.02);
  // The component's link is checked only after a step, unlike the object's above, so nothing is
  // promised here about what it reads in between.
  EXPECT_EQ(onA.get(), nullptr);
  EXPECT_EQ(toB.get(), nullptr);
  // Destroying a component must leave its object in the scene.
  EXPECT_NE(engine.scene().find("a"), nullptr);
}

TEST_F(GameManagerTest, ALinkToAKeptObjectSurvivesASceneLoad) {
  engine.registerScene("S", [](engine::Scene&) {});
  engine::GameObject& ads = engine.scene().createObject("ads");
  SceneLink<Controller> link = &ads.addComponent<Controller>();
  // Has to come before the load, which would otherwise free the object as it frees the hero above.
  // The link must then not turn null just because the scene changed.
  engine.dontDestroyOnLoad(ads);
  engine.loadSceneNow("S");
  EXPECT_EQ(link.get(), ads.getComponent<Controller>());
}

}  // namespace
