// The level's reward windows and the revive offer, with videos played by hand.
#include <gtest/gtest.h>

#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "objects/FairyQueen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenuWorld.h"
#include "ui/CoinWallet.h"
#include "ui/GetRewardGUIController.h"
#include "ui/MenuRunState.h"
#include "ui/ReviveGUIController.h"
#include "ui/RewardToast.h"
#include "ui/StoreGUIController.h"

namespace teko::menutest {
namespace {

using SS = StaticStrings;

// Reached through the menus of the level loaded now, so the pointer holds only as long as that
// level does.
GetRewardGUIController* levelReward(FlowWorld& w) {
  return w.menus()->randomRewardGUI->getComponent<GetRewardGUIController>();
}

// The level reward window open, its spin done.
GetRewardGUIController* spunLevelReward(FlowWorld& w) {
  // Opening the window starts the spin, and the amount is settled before any button can be
  // pressed.
  w.menus()->RandomRewardShow(false);
  GetRewardGUIController* r = levelReward(w);
  // The spin needs frames to run, so this steps until the buttons appear and gives up after 240
  // steps. Null tells the caller that the spin never ended, which is why the tests assert on the
  // pointer before they use it.
  if (!w.until([&] { return r->buttonsObject->activeSelf(); }, 60 * 4)) return nullptr;
  return r;
}

// The checks tie the spin's parts together by its loop count. Were loops 7, pickedIndex would be 7
// % 3 = 1, currentLoop would end at 8, and tile 1 alone would stay lit.
TEST(LevelReward, TheSpinStopsOnThePickAndItsAmountIsTheOneOffered) {
  VideoAdverts ads;
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  GetRewardGUIController* r = spunLevelReward(w);
  ASSERT_NE(r, nullptr);
  EXPECT_GE(r->loops, GetRewardGUIController::kMinLoops);
  EXPECT_LE(r->loops, GetRewardGUIController::kMaxLoops);
  EXPECT_EQ(r->pickedIndex, r->loops % 3);
  EXPECT_EQ(r->picked, SS::rewardGameFinishRandom[size_t(r->pickedIndex)]);
  EXPECT_EQ(r->currentLoop, r->loops + 1);
  EXPECT_TRUE(r->borderImages[size_t(r->pickedIndex)]->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r->tiles[size_t(i)]->activeSelf(), i == r->pickedIndex);
  // The button carries the tripled amount while the run state keeps the plain pick: a pick of 50
  // reads "+150" here and is stored as 50.
  EXPECT_EQ(r->rewardButtonText->text(), "+" + std::to_string(3 * r->picked));
  EXPECT_EQ(MenuRunState::of(w.engine()).rewardRandomWindow, r->picked);
}

// A reward report alone pays nothing; the payment waits for rewardComplete. Starting from 10 coins
// shows that the payout is added to the balance: a pick of 50 ends at 10 + 150 = 160.
TEST(LevelReward, ATripledRewardCreditsThreeTimesThePickOnceAndThenTheResultShows) {
  VideoAdverts ads;
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  w.gm().setCoins(10);
  GetRewardGUIController* r = spunLevelReward(w);
  ASSERT_NE(r, nullptr);
  r->tripleButton->click();
  ASSERT_EQ(ads.shown.size(), 1u);
  EXPECT_FALSE(r->takeButton->interactable()) << "no other choice while the video runs";
  rewards(w).grant(SS::PlacementIDRewardedLevelFinishRandomRewardx3);
  rewards(w).grant(SS::PlacementIDRewardedLevelFinishRandomRewardx3);  // reported twice
  // Frames pass between the report and the close so that a payment made too early would show in
  // the next check.
  w.frames(3);
  EXPECT_EQ(w.gm().coins(), 10) << "paid once the video is closed";
  rewards(w).rewardComplete();
  w.frames(2);
  EXPECT_EQ(w.gm().coins(), 10 + 3 * r->picked);
  EXPECT_TRUE(w.gm().playerShiftCoinsX3OnGameOver);
  // Both ways to be paid a second time are tried after the payout: the plain take, which would add
  // one more pick, and another report of the same placement, which would add three.
  r->takeButton->click();  // too late: paid
  rewards(w).grant(SS::PlacementIDRewardedLevelFinishRandomRewardx3);
  w.frames(2);
  EXPECT_EQ(w.gm().coins(), 10 + 3 * r->picked);
  // No further input is given: once paid, the reward window has to close and bring up the result
  // by itself.
  ASSERT_TRUE(w.until([&] { return w.menus()->LevelFinishGUI->activeSelf(); }, 60 * 4));
  EXPECT_FALSE(w.menus()->randomRewardGUI->activeSelf());
}

// The close can be reported before the reward, so a cancelled video first goes through a settling
// time in which a late reward still counts. The buttons must stay off meanwhile, or the player
// could take the pick and then get the tripled amount as well.
TEST(LevelReward, ARewardAfterTheCloseStillPaysOnceAndTheCancelAmountIsNotPaidBesideIt) {
  VideoAdverts ads;
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  // From a balance of 0 the final number is the whole payout. A pick of 50 must give 150; 200
  // would mean that the plain pick was paid beside it.
  w.gm().setCoins(0);
  GetRewardGUIController* r = spunLevelReward(w);
  ASSERT_NE(r, nullptr);
  r->tripleButton->click();
  rewards(w).videoCancelled();  // the close came first
  w.frames(10);
  r->takeButton->click();  // still settling: the buttons are off
  EXPECT_FALSE(r->takeButton->interactable());
  rewards(w).grant(SS::PlacementIDRewardedLevelFinishRandomRewardx3);
  w.frames(2);
  EXPECT_EQ(w.gm().coins(), 3 * r->picked);
}

TEST(LevelReward, AVideoClosedWithoutRewardGivesTheButtonsBackAndTakePaysThePick) {
  VideoAdverts ads;
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  w.gm().setCoins(0);
  GetRewardGUIController* r = spunLevelReward(w);
  ASSERT_NE(r, nullptr);
  r->tripleButton->click();
  rewards(w).videoCancelled();
  // Steps through the whole settling time at 60 frames a second, with 3 frames to spare, so that
  // the video is settled as unrewarded before the buttons are looked at.
  w.frames(int(VideoSettlement::kLateRewardSeconds * 60) + 3);
  EXPECT_TRUE(r->takeButton->interactable());
  // This report falls outside the settling time and must not count. The take that follows then
  // pays one pick, where an accepted report would have brought in the tripled amount.
  rewards(w).grant(SS::PlacementIDRewardedLevelFinishRandomRewardx3);  // far too late
  r->takeButton->click();
  w.frames(2);
  EXPECT_EQ(w.gm().coins(), r->picked);
}

TEST(LevelReward, AVideoWhoseWindowIsGoneWithItsLevelPaysNothingAndBreaksNothing) {
  VideoAdverts ads;
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  GetRewardGUIController* r = spunLevelReward(w);
  ASSERT_NE(r, nullptr);
  r->tripleButton->click();
  // Without a video under way the scene change below would prove nothing, so this is made sure of
  // first.
  ASSERT_TRUE(rewards(w).watching());
  // The controller in r belongs to the level that goes here, so r must not be used after this
  // line.
  w.engine().loadSceneNow("MenuScene");  // the level and its window are gone
  w.frames(2);
  EXPECT_FALSE(rewards(w).watching());
  // Read after the scene change, so the comparison covers just what the two late reports do.
  const int coins = w.gm().coins();
  rewards(w).grant(SS::PlacementIDRewardedLevelFinishRandomRewardx3);
  rewards(w).rewardComplete();
  w.frames(2);
  EXPECT_EQ(w.gm().coins(), coins);
}

TEST(LevelReward, TheEighthLevelOfTheRunTriplesTheAmounts) {
  VideoAdverts ads;
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  // One short of the threshold, so the finish that opens this window is the one that fills the
  // count.
  MenuRunState::of(w.engine()).levelsFinishedInSession = SS::howMuchLevelsInSessionToRewardUp - 1;
  GetRewardGUIController* r = spunLevelReward(w);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->coinsMultiply, 3);
  // The third tile shows its amount already multiplied: 3 * 150 = 450. These texts have a space
  // after the plus, unlike the one on the reward button.
  EXPECT_EQ(r->rewardTexts[2]->text(), "+ 450");
  // The next step is stored while this window still works with 3: the run state is already at 4,
  // and the count of finished levels starts again from 0.
  EXPECT_EQ(MenuRunState::of(w.engine()).howMuchMoreCoinsForLevelsFinish, 4);
  EXPECT_EQ(MenuRunState::of(w.engine()).levelsFinishedInSession, 0);
}

// No VideoAdverts is set up here. The same call that opens the reward window elsewhere must then
// show the result at once, so no frame is stepped before the checks.
TEST(LevelReward, WithoutAnAdvertServiceTheLevelEndGoesStraightToTheResult) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  w.menus()->RandomRewardShow(false);
  EXPECT_FALSE(w.menus()->randomRewardGUI->activeSelf());
  EXPECT_TRUE(w.menus()->LevelFinishGUI->activeSelf());
}

TEST(FairyQueen, HerWindowStandsTheClockStillAndHerTripledRewardPaysOnce) {
  VideoAdverts ads;
  // The first-play card would stand the clock by itself.
  FlowWorld w("finish.tmj", [](engine::Preferences& p) { p.setInt("TUTORIAL_SHOWED", 1); });
  ASSERT_TRUE(w.playing());
  // At 60 frames a second this is a little over one second, enough for the whole-number clock to
  // drop at least once.
  w.frames(70);
  ASSERT_LT(w.hero()->time, SS::TimeForLevel) << "the clock runs before she comes";
  w.gm().setCoins(0);
  // She is placed right on the hero, so her bubble comes up within a few steps and nobody has to
  // walk to her.
  engine::GameObject* queenObject =
      w.engine().scene().instantiate("FairyQueen", w.hero()->gameObject().position());
  ASSERT_NE(queenObject, nullptr);
  auto* queen = queenObject->getComponent<FairyQueen>();
  ASSERT_TRUE(w.until([&] { return queen->bubbleShown(); }, 10));
  // Her offer and the tripling in her window have separate placements. This first one opens the
  // window as soon as it is granted, and the second is granted further down for the coins.
  rewards(w).grant(SS::PlacementIDRewardedPrincess);  // her video paid: the window opens
  EXPECT_FALSE(queen->bubbleShown()) << "her paid offer is put away";
  auto* r = w.menus()->randomRewardPrincessGUI->getComponent<GetRewardGUIController>();
  ASSERT_TRUE(w.menus()->randomRewardPrincessGUI->activeSelf());
  const int time = w.hero()->time;
  ASSERT_TRUE(w.until([&] { return r->buttonsObject->activeSelf(); }, 60 * 4));
  // Three more seconds on top of the spin: a clock that still ran would have lost time by now.
  w.frames(60 * 3);
  EXPECT_EQ(w.hero()->time, time) << "the level's clock stands while she offers";
  EXPECT_EQ(w.timeScale(), 0);
  EXPECT_EQ(r->picked, SS::rewardPrincess[size_t(r->pickedIndex)]);
  r->tripleButton->click();
  rewards(w).grant(SS::PlacementIDRewardedPrincess_x3);
  rewards(w).rewardComplete();
  w.frames(2);
  EXPECT_EQ(w.gm().coins(), 3 * r->picked);
  ASSERT_TRUE(w.until([&] { return !w.menus()->randomRewardPrincessGUI->activeSelf(); }, 60 * 4));
  // Closing the window has to undo what it held: the time scale goes back to 1 and the hero can be
  // hurt again. If either stayed, the rest of the level would be frozen or without danger.
  EXPECT_EQ(w.timeScale(), 1);
  EXPECT_FALSE(w.hero()->isPlayerImmortal);
  w.frames(70);
  EXPECT_LT(w.hero()->time, time) << "the clock runs again";
}

TEST(FairyQueen, WithoutAVideoHerButtonSaysSo) {
  VideoAdverts ads;
  // There is an advert service, but it has no video to show. Her bubble therefore still appears,
  // and the lack is told only when the button is pressed.
  ads.available = false;
  FlowWorld w("finish.tmj", [](engine::Preferences& p) { p.setInt("TUTORIAL_SHOWED", 1); });
  ASSERT_TRUE(w.playing());
  engine::GameObject* queenObject =
      w.engine().scene().instantiate("FairyQueen", w.hero()->gameObject().position());
  ASSERT_NE(queenObject, nullptr);
  auto* queen = queenObject->getComponent<FairyQueen>();
  ASSERT_TRUE(w.until([&] { return queen->bubbleShown(); }, 10));
  queen->getRewardButtonClick();
  // The toast has to come instead of a request, so nothing may have reached the service.
  EXPECT_TRUE(ads.shown.empty());
  auto* toast = w.engine().scene().findComponent<RewardToast>();
  ASSERT_NE(toast, nullptr);
  auto* text = toast->gameObject().getComponentInChildren<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), RewardToast::kNoVideo);
}

// Through the checkpoint of the fixture map.
void passCheckpoint(FlowWorld& w) {
  // Holds Right until the checkpoint is noted, then lets go so that the hero does not run on into
  // the next part of the map. The helper returns void because the ASSERT macros need that; a
  // failure here leaves only the helper, not the test that called it.
  w.key(engine::key::Right, true);
  ASSERT_TRUE(w.until([&] { return w.gm().checkpointReached; }, 300));
  w.key(engine::key::Right, false);
}

TEST(Revive, TheCountDownEndsInTheGameOverWindow) {
  VideoAdverts ads;
  FlowWorld w("checkpoint.tmj",
              [](engine::Preferences& p) { p.setInt("TUTORIAL_RESUME_CHECKPOINT_SHOWED", 1); });
  ASSERT_TRUE(w.playing());
  passCheckpoint(w);
  // The checkpoint has to be passed before the death, since the offer is to go on from there. The
  // preference set above marks the first offer as already seen, which is what lets the count run.
  w.hero()->Die(false);
  ASSERT_TRUE(w.until([&] { return w.menus()->reviveGUI->activeSelf(); }, 60 * 5));
  auto* r = w.menus()->reviveGUI->getComponent<ReviveGUIController>();
  EXPECT_EQ(r->timeText->text(), "5");
  // Two seconds and five frames after the window came up, the text has gone from 5 to 3. The rest
  // of the count then fits into the 240 steps allowed below.
  w.frames(60 * 2 + 5);
  EXPECT_EQ(r->timeText->text(), "3");
  EXPECT_FALSE(w.menus()->TimeoutGUI->activeSelf());
  ASSERT_TRUE(w.until([&] { return w.menus()->TimeoutGUI->activeSelf(); }, 60 * 4));
  EXPECT_FALSE(w.menus()->reviveGUI->activeSelf());
}

TEST(Revive, TheFirstOfferEverWaitsAndEscapeDeclinesIt) {
  VideoAdverts ads;
  FlowWorld w("checkpoint.tmj");
  ASSERT_TRUE(w.playing());
  passCheckpoint(w);
  w.hero()->Die(false);
  ASSERT_TRUE(w.until([&] { return w.menus()->reviveGUI->activeSelf(); }, 60 * 5));
  // The preference is left unset here, so this is the first offer. Seven seconds are 420 frames,
  // well over the 300 of a full count, so a running count would have closed the window by now.
  w.frames(60 * 7);
  EXPECT_TRUE(w.menus()->reviveGUI->activeSelf());
  // The offer records that it has been seen, so that later ones count down.
  EXPECT_EQ(prefs::resumeFromCheckpointTutorial().get(), 1);
  w.press(engine::key::Escape);
  EXPECT_FALSE(w.menus()->reviveGUI->activeSelf());
  EXPECT_TRUE(w.menus()->TimeoutGUI->activeSelf());
}

TEST(Revive, AVideoRewardedAfterItsCloseStillRevivesAndKeepsTheCoinsWonSinceTheCheckpoint) {
  VideoAdverts ads;
  FlowWorld w("checkpoint.tmj",
              [](engine::Preferences& p) { p.setInt("TUTORIAL_RESUME_CHECKPOINT_SHOWED", 1); });
  ASSERT_TRUE(w.playing());
  passCheckpoint(w);
  // The balance is noted before the extra 100 so that the end can tell the two cases apart: coming
  // back with the checkpoint's own balance would lose what was added since.
  const int atCheckpoint = w.gm().coins();
  wallet::add(100);  // a store video or the fairy queen after the checkpoint
  w.hero()->Die(false);
  ASSERT_TRUE(w.until([&] { return w.menus()->reviveGUI->activeSelf(); }, 60 * 5));
  auto* r = w.menus()->reviveGUI->getComponent<ReviveGUIController>();
  r->reviveButtonClick();
  ASSERT_EQ(ads.shown, (std::vector<std::string>{std::string(SS::PlacementIDRewardedRevive)}));
  rewards(w).videoCancelled();  // closed first
  // Five frames keep the reward inside the settling time that follows a close. As the close has
  // already been reported, the grant is enough to revive and no rewardComplete is needed.
  w.frames(5);
  rewards(w).grant(SS::PlacementIDRewardedRevive);
  w.frames(2);
  EXPECT_FALSE(w.menus()->reviveGUI->activeSelf());
  EXPECT_FALSE(w.hero()->isDead);
  EXPECT_EQ(w.gm().coins(), atCheckpoint + 100);
}

TEST(Revive, NoVideoSaysSoAndTheOfferGoesOn) {
  VideoAdverts ads;
  ads.available = false;
  FlowWorld w("checkpoint.tmj",
              [](engine::Preferences& p) { p.setInt("TUTORIAL_RESUME_CHECKPOINT_SHOWED", 1); });
  ASSERT_TRUE(w.playing());
  passCheckpoint(w);
  w.hero()->Die(false);
  ASSERT_TRUE(w.until([&] { return w.menus()->reviveGUI->activeSelf(); }, 60 * 5));
  auto* r = w.menus()->reviveGUI->getComponent<ReviveGUIController>();
  r->reviveButtonClick();
  // The refused click must not use up the offer: the button stays usable, and the count still has
  // to run out into the game over window, for which 360 steps leave room beyond its 300 frames.
  EXPECT_NE(w.engine().scene().findComponent<RewardToast>(), nullptr);
  EXPECT_TRUE(r->reviveButton->interactable());
  ASSERT_TRUE(w.until([&] { return w.menus()->TimeoutGUI->activeSelf(); }, 60 * 6));
}

}  // namespace
}  // namespace teko::menutest
