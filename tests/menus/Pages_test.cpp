// Which page of the level selection opens, and the level buttons on it.
#include <gtest/gtest.h>

#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenuWorld.h"
#include "ui/LevelButton.h"
#include "ui/LevelMapController.h"
#include "ui/LevelSelectWorldView.h"
#include "ui/WorldPages.h"

namespace teko::menutest {
namespace {

// Checks which page of the level selection a saved progress opens, and how the buttons, the
// sliding strip and the map's arrows behave there. The page arithmetic is tested on its own; the
// other tests write preferences in FlowWorld's callback, then open the menu scene or build a map
// by hand. Slides, shakes and scene changes need frames, so the tests step them explicitly. Pages
// and buttons count from 0 but levels from 1: level n is levelButtons[n - 1].
struct PageCase {
  int maxUnlocked;
  int stripPage;  // pages of 20
  int mapPage;    // pages of 10
};

TEST(WorldPages, TheFurthestUnlockedLevelsPageWithinThePagesThereAre) {
  // Within range the page is (level - 1) / size: level 20 gives 19 / 20 = 0 and 19 / 10 = 1, level
  // 21 gives 1 and 2. Values outside the levels are held to the first or last page, so 500 gives 5
  // and 11.
  const PageCase cases[] = {
      {0, 0, 0},    {1, 0, 0},    {19, 0, 1},   {20, 0, 1}, {21, 1, 2},
      {119, 5, 11}, {120, 5, 11}, {500, 5, 11}, {-3, 0, 0},
  };
  for (const PageCase& c : cases) {
    EXPECT_EQ(worldpages::pageFor(c.maxUnlocked, worldpages::kStripPageSize), c.stripPage)
        << c.maxUnlocked;
    EXPECT_EQ(worldpages::pageFor(c.maxUnlocked, worldpages::kMapPageSize), c.mapPage)
        << c.maxUnlocked;
  }
  // Both ways of paging cover 120 levels: 6 * 20 and 12 * 10.
  EXPECT_EQ(worldpages::pageCount(worldpages::kStripPageSize), 6);
  EXPECT_EQ(worldpages::pageCount(worldpages::kMapPageSize), 12);
}

TEST(WorldStrip, OpensOnThePageOfTheFurthestLevelAndThatPageHasItOpen) {
  // An empty progress, both sides of a page's last level, and the end of the last page.
  for (int m : {0, 19, 20, 119, 120}) {
    FlowWorld w("finish.tmj", [m](engine::Preferences& p) {
      p.setInt("MAX_UNLOCKED_LVL", m);
      for (int l = 2; l <= m; ++l) p.setInt("UNLOCKED_LEVELS" + std::to_string(l), 1);
    });
    StartGame* menu = openMenu(w);
    ASSERT_NE(menu, nullptr);
    LevelSelectWorldView* strip = menu->worlds;
    EXPECT_EQ(strip->currentPage, worldpages::pageFor(m, 20)) << m;
    // The page shown holds an open level: a page of nothing but locks never opens.
    const int first = strip->currentPage * 20;
    bool anyOpen = false;
    // For m = 119 the page is 5, so buttons 100 to 119 are searched. For m = 0 no unlock key was
    // written, yet the first page must still have an open button.
    for (int i = first; i < first + 20; ++i)
      anyOpen = anyOpen || !strip->levelButtons[size_t(i)]->locked;
    EXPECT_TRUE(anyOpen) << m;
  }
}

TEST(WorldStrip, ASecondSlideDuringTheFirstIsIgnoredAndThePageIsKept) {
  FlowWorld w("finish.tmj", [](engine::Preferences& p) { p.setInt("MAX_UNLOCKED_LVL", 1); });
  StartGame* menu = openMenu(w);
  menu->ShowLevelSelectGUI();
  LevelSelectWorldView* strip = menu->worlds;
  ASSERT_EQ(strip->currentPage, 0);
  strip->NextWorld();
  strip->NextWorld();  // while the first slide runs
  // No frame has run yet: the page number changes when a slide starts, not when it ends.
  EXPECT_EQ(strip->currentPage, 1);
  // The slide's length in frames at 60 a second, with four to spare.
  w.frames(int(LevelSelectWorldView::kSlideSeconds * 60) + 4);
  EXPECT_TRUE(strip->canSlideWorlds);
  const float x = strip->ButtonsGUI->getComponent<engine::RectTransform>()->anchoredPosition().x;
  EXPECT_NEAR(x, -LevelSelectWorldView::kPageWidth, 0.5f);
  // The page is kept for the next visit.
  menu = openMenu(w);
  // The furthest level is 1, which alone would open page 0, so a 1 here comes from the kept page.
  EXPECT_EQ(menu->worlds->currentPage, 1);
}

TEST(LevelButtons, LockedOnesShakeAndStartNothingOpenOnesShowCastlesAndStars) {
  FlowWorld w("finish.tmj", [](engine::Preferences& p) {
    for (int l = 2; l <= 10; ++l) p.setInt("UNLOCKED_LEVELS" + std::to_string(l), 1);
    p.setInt("STARS2", 2);
    p.setInt("STARS3", 9);   // a damaged value: shown as 3 stars
    p.setInt("STARS4", -2);  // shown as none
  });
  StartGame* menu = openMenu(w);
  auto& b = menu->worlds->levelButtons;
  EXPECT_FALSE(b[9]->textObject->activeSelf());
  EXPECT_TRUE(b[9]->castleImage->activeSelf());  // level 10: a castle
  EXPECT_TRUE(b[8]->textObject->activeSelf());
  EXPECT_EQ(LevelButton::storedStars(3), 3);
  EXPECT_EQ(LevelButton::storedStars(4), 0);
  EXPECT_FALSE(b[3]->stars->gameObject().activeSelf());
  EXPECT_TRUE(b[2]->stars->gameObject().activeSelf());
  // Level 11 is the first one without an unlock key. Fatal, since an open button would start a
  // level below.
  ASSERT_TRUE(b[10]->locked);
  // A copy, so it keeps the resting position while the button moves.
  const engine::Vec2 home =
      b[10]->gameObject().getComponent<engine::RectTransform>()->anchoredPosition();
  b[10]->LoadLevel();
  w.frames(4);
  const engine::Vec2 now =
      b[10]->gameObject().getComponent<engine::RectTransform>()->anchoredPosition();
  EXPECT_NE(now.x, home.x) << "a locked button shakes";
  // Long enough for the shake to end; the button must then be back at exactly its old x.
  w.frames(30);
  EXPECT_EQ(w.engine().scene().name(), "MenuScene");
  EXPECT_EQ(b[10]->gameObject().getComponent<engine::RectTransform>()->anchoredPosition().x,
            home.x);
  // This leaves the menu scene, so the buttons are not used afterwards.
  b[1]->LoadLevel();
  w.frames(2);
  EXPECT_EQ(w.engine().scene().name(), "GameScene");
  EXPECT_EQ(w.gm().CurrentLevel, 2);
}

TEST(LevelMap, PagesOfTenOpenOnTheFurthestLevelAndTheArrowsStopAtTheEnds) {
  FlowWorld w("finish.tmj", [](engine::Preferences& p) { p.setInt("MAX_UNLOCKED_LVL", 120); });
  engine::GameObject& root = w.engine().scene().createObject("Map");
  // Switched off while the pages and arrows are filled in, so that the controller starts with a
  // complete set.
  root.setActive(false);
  auto& map = root.addComponent<LevelMapController>();
  for (int i = 0; i < 12; ++i)
    map.worldsObjects.push_back(&w.engine().scene().createObject("Page", &root));
  map.prevWorldButton = &w.engine().scene().createObject("Prev", &root);
  map.nextWorldButton = &w.engine().scene().createObject("Next", &root);
  root.setActive(true);
  w.frame();
  EXPECT_EQ(map.currentWorld, 11);
  EXPECT_TRUE(map.worldsObjects[11]->activeSelf());
  EXPECT_FALSE(map.worldsObjects[10]->activeSelf());
  EXPECT_FALSE(map.nextWorldButton->activeSelf());
  // A step past the last page is ignored and does not wrap around.
  map.loadNextWorld(1);
  EXPECT_EQ(map.currentWorld, 11);
  // Eleven steps reach page 0; the other nine must not take it below.
  for (int i = 0; i < 20; ++i) map.loadNextWorld(-1);
  EXPECT_EQ(map.currentWorld, 0);
  EXPECT_FALSE(map.prevWorldButton->activeSelf());
  EXPECT_TRUE(map.nextWorldButton->activeSelf());
}

}  // namespace
}  // namespace teko::menutest
