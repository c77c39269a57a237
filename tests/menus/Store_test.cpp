// The store: items in a level, heroes everywhere, the balance saved after every purchase.
#include <gtest/gtest.h>

#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenuWorld.h"
#include "ui/HeroRoster.h"
#include "ui/RewardToast.h"
#include "ui/StoreGUIController.h"

namespace teko::menutest {
namespace {

using Item = StoreGUIController::Item;

// Collects the text of each toast in the scene, so a test can check the wording and also that
// nothing else was said. A toast without a text child is left out.
std::vector<std::string> toasts(engine::Scene& scene) {
  std::vector<std::string> out;
  for (RewardToast* t : scene.findAllComponents<RewardToast>())
    if (auto* text = t->gameObject().getComponentInChildren<engine::Text>())
      out.push_back(text->text());
  return out;
}

// The window gets one frame after it is shown, before a test starts to buy from it.
StoreGUIController* levelStore(FlowWorld& w) {
  w.menus()->ShowStoreGUI();
  w.frame();
  return w.menus()->StoreGUI->getComponent<StoreGUIController>();
}

TEST(Store, TooFewCoinsChangeNothingAndSayNotEnoughCoins) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  w.gm().setCoins(199);
  // In a level the balance lives in two places, the game manager and the preferences. Both are set
  // to the same amount, and both are checked, because a purchase has to keep them equal.
  prefs::coins().set(199);
  StoreGUIController* s = levelStore(w);
  ASSERT_NE(s, nullptr);
  const int lifes = w.hero()->lifes;
  EXPECT_FALSE(s->buy(Item::Potion));
  EXPECT_EQ(w.gm().coins(), 199);
  EXPECT_EQ(prefs::coins().get(), 199);
  EXPECT_EQ(w.hero()->lifes, lifes);
  // Comparing the whole list shows that the refusal is told exactly once.
  EXPECT_EQ(toasts(w.engine().scene()), (std::vector<std::string>{"Not enough coins!"}));
}

TEST(Store, EachItemChargesItsPriceSavesTheBalanceAndActsOnTheHero) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  w.gm().setCoins(1000);
  prefs::coins().set(1000);
  StoreGUIController* s = levelStore(w);
  const int bullets = w.gm().bulletsCount();
  const int time = w.hero()->time;
  ASSERT_TRUE(s->buy(Item::Bullets));
  // The balance goes 1000 - 250 = 750 for the bullets, then 750 - 200 = 550 for the time. Each
  // step is read from the preferences straight after the purchase, without a frame, so saving
  // cannot be put off.
  EXPECT_EQ(w.gm().coins(), 750);
  EXPECT_EQ(prefs::coins().get(), 750);
  EXPECT_EQ(w.gm().bulletsCount(), bullets + 5);
  EXPECT_EQ(prefs::bulletsCount().get(), bullets + 5);
  ASSERT_TRUE(s->buy(Item::Time));
  EXPECT_EQ(w.hero()->time, time + StaticStrings::StoreTimeIncrease);
  EXPECT_EQ(prefs::coins().get(), 550);
  // The fixture map hides no blocks: nothing to reveal, nothing charged.
  EXPECT_FALSE(s->available(Item::HiddenBlocks));
  // Buying is refused by the store itself and not just by the button, since this call goes past
  // the button.
  EXPECT_FALSE(s->buy(Item::HiddenBlocks));
  EXPECT_EQ(prefs::coins().get(), 550);
  // The button is read after a frame, which gives the store time to switch it off.
  w.frame();
  EXPECT_FALSE(s->itemButtons[size_t(Item::HiddenBlocks)]->interactable());
}

TEST(Store, AHeroIsPaidForOnceThenChosenForNothingAndTheLevelShowsHim) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  w.gm().setCoins(1500);
  prefs::coins().set(1500);
  StoreGUIController* s = levelStore(w);
  // Hero 1 costs 1000, so 500 of the 1500 are left. The purchase also puts him in use, and the
  // owned heroes are saved as their indexes with semicolons between them.
  ASSERT_TRUE(s->buyCharacter(1));
  EXPECT_EQ(w.gm().coins(), 500);
  EXPECT_EQ(prefs::characterOwned().get(), "0;1");
  EXPECT_EQ(prefs::characterUsedIndex().get(), 1);
  EXPECT_FALSE(s->heroButtons[1]->interactable()) << "the hero in use";
  EXPECT_EQ(s->charactersPrice[1]->text(), StoreGUIController::kInUseText);
  // Going back to hero 0 first makes the next call a real change of hero. The balance and the
  // owned list must come out of both calls as they were.
  ASSERT_TRUE(s->buyCharacter(0));
  ASSERT_TRUE(s->buyCharacter(1));  // owned: chosen again for nothing
  EXPECT_EQ(w.gm().coins(), 500);
  EXPECT_EQ(prefs::characterOwned().get(), "0;1");
  // With 500 coins left this is refused, so hero 1 stays the chosen one for the restart below.
  EXPECT_FALSE(s->buyCharacter(3));  // 25 000 coins
  EXPECT_EQ(w.gm().coins(), 500);
  // The next level shows the chosen hero.
  w.menus()->RestartLevel("test");
  ASSERT_TRUE(w.playing());
  // An empty list of idle frames becomes null, so the test fails with a message at the next check
  // and does not read past the end.
  const engine::Sprite* shown =
      w.hero()->idleFrames.empty() ? nullptr : w.hero()->idleFrames[0].array[0];
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown->name.find("zerer"), std::string::npos) << shown->name;
}

TEST(Store, TheItemVideosAskForTheirPlacementAndPayTheHero) {
  VideoAdverts ads;
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  StoreGUIController* s = levelStore(w);
  // Index 1 is the bullets' video, as the placement asked for below shows.
  ASSERT_TRUE(s->videoItemButtons[1]->gameObject().activeInHierarchy());
  const int bullets = w.gm().bulletsCount();
  s->videoItemButtons[1]->click();
  ASSERT_EQ(ads.shown,
            (std::vector<std::string>{std::string(StaticStrings::PlacementIDRewardedGameBullet)}));
  // Unlike the reward window, the store pays on the grant itself: neither rewardComplete nor a
  // frame comes before the check. The video gives 5 bullets, as many as a purchase does.
  rewards(w).grant(StaticStrings::PlacementIDRewardedGameBullet);
  EXPECT_EQ(w.gm().bulletsCount(), bullets + 5);
}

TEST(Store, WithoutAnAdvertServiceNoVideoIsOffered) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  StoreGUIController* s = levelStore(w);
  // No VideoAdverts is set up, so both the videos of the items and the store's general one must be
  // hidden.
  for (engine::Button* b : s->videoItemButtons) EXPECT_FALSE(b->gameObject().activeInHierarchy());
  EXPECT_FALSE(s->watchVideoButton->gameObject().activeInHierarchy());
}

TEST(Store, TheLevelsStoreOpensFromThePauseByKeysAndEscapeGoesBackToTheGame) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  w.press(engine::key::Escape);
  ASSERT_TRUE(w.menus()->PauseGUI->activeSelf());
  w.press(engine::key::Right);  // from RESUME to the store's icon
  w.press(engine::key::Return);
  ASSERT_TRUE(w.menus()->StoreGUI->activeSelf());
  EXPECT_FALSE(w.menus()->PauseGUI->activeSelf());
  EXPECT_EQ(w.timeScale(), 0);
  // Escape leads from the store straight to the game and not back to the pause it was opened from,
  // so the time scale must return to 1 here.
  w.press(engine::key::Escape);
  EXPECT_FALSE(w.menus()->StoreGUI->activeSelf());
  EXPECT_EQ(w.timeScale(), 1);
}

TEST(HeroRoster, StoredHeroesOutsideTheFourAreLeftOutAndPricesReadInThousands) {
  // From "0;1;7;-1;1;3" the 7 and the -1 are dropped as out of range and the second 1 as a repeat,
  // which leaves 0, 1 and 3. Hero 0 is owned even when the text does not name him, so "2" gives 0
  // and 2, and text without a number gives 0 alone.
  EXPECT_EQ(heroes::owned("0;1;7;-1;1;3"), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(heroes::owned("2"), (std::vector<int>{0, 2}));
  EXPECT_EQ(heroes::owned("x;;"), (std::vector<int>{0}));
  // A chosen index outside the roster falls back to hero 0.
  EXPECT_EQ(heroes::chosen(9), 0);
  EXPECT_EQ(heroes::priceLabel(1000), "1 000");
  EXPECT_EQ(heroes::priceLabel(10000), "10 000");
  EXPECT_EQ(heroes::priceLabel(25000), "25 000");
}

TEST(Store, TheMenusStoreBuysZererAndTheTitleShowsHim) {
  // Exactly the price of hero 1: the full amount is enough, and the balance ends at 0.
  MenuStartWorld w([](engine::Preferences& p) { p.setInt("COINS", 1000); });
  StartGame* menu = w.menu();
  menu->ShowStoreGUI();
  w.frames(1);
  ASSERT_TRUE(menu->store->buyCharacter(1));
  // The title's name and coins are read after a frame, so they can follow the purchase.
  w.frames(1);
  EXPECT_EQ(prefs::coins().get(), 0);
  EXPECT_EQ(menu->heroName->text(), "Zerer");
  EXPECT_EQ(menu->coinsText->text(), "0");
}

}  // namespace
}  // namespace teko::menutest
