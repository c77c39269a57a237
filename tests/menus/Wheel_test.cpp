// The fortune wheel: the turn, the piece under the pointer, the spins and their charges, the claim.
#include <gtest/gtest.h>

#include <cmath>

#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "tests/menus/MenuWorld.h"
#include "ui/FortuneWheel.h"
#include "ui/LuckyWheelController.h"
#include "ui/Stopper.h"

namespace teko::menutest {
namespace {

// Steps until the turn ended; false if it never did.
bool turnEnds(MenuStartWorld& w, FortuneWheel& wheel) {
  // The limit is seven seconds of frames, so a wheel that never stops gives false and does not
  // hang the test.
  for (int i = 0; i < 60 * 7 && wheel.isStarted; ++i) w.frames(1);
  return !wheel.isStarted;
}

TEST(WheelPieces, EveryRestAngleNamesThePieceUnderThePointer) {
  for (int i = 0; i < FortuneWheel::kPieces; ++i) {
    const int angle = int(FortuneWheel::sectorsAngles[size_t(i)]);
    EXPECT_EQ(FortuneWheel::pieceForAngle(angle), i);
    // Whole turns must not matter: a rest angle of -90 after six turns is -90 - 2160 = -2250 and
    // still names the same piece.
    EXPECT_EQ(FortuneWheel::pieceUnderPointer(float(angle) - 360.f * 6), i);
  }
  EXPECT_EQ(FortuneWheel::pieceForAngle(0), 6);  // -360 rests as -0
  // An angle that is no rest angle, here one just past -90, gives -1 and not the nearest piece.
  EXPECT_EQ(FortuneWheel::pieceForAngle(-100), -1);
  // Both curves have to start at 0 and end at 1; otherwise the wheel would jump at the start or
  // stop beside its piece.
  for (int change : {0, 1}) {
    EXPECT_FLOAT_EQ(FortuneWheel::eased(0, change), 0);
    EXPECT_FLOAT_EQ(FortuneWheel::eased(1, change), 1);
  }
  EXPECT_FLOAT_EQ(FortuneWheel::eased(0.5f, 0), 0.75f);  // ease-out
  // Halfway, smootherstep gives 6/32 - 15/16 + 10/8 = 0.5.
  EXPECT_FLOAT_EQ(FortuneWheel::eased(0.5f, 2), 0.5f);   // smootherstep
  // The pointer tips over the pins between pieces, not over a piece at rest.
  EXPECT_TRUE(Stopper::pinUnder(-67.5f));
  // The pins lie midway between rest angles, such as -67.5 between -45 and -90. Five full turns
  // added to -22.5 must find the pin just the same.
  EXPECT_TRUE(Stopper::pinUnder(-360 * 5 - 22.5f));
  EXPECT_FALSE(Stopper::pinUnder(-90));
  EXPECT_FALSE(Stopper::pinUnder(0));
}

TEST(Wheel, TheChosenPieceEndsUnderThePointerForBothCurves) {
  MenuStartWorld w([](engine::Preferences& p) { p.setInt("COINS", 100000); });
  StartGame* menu = w.menu();
  menu->ShowWheelGUI();
  w.frames(1);
  FortuneWheel& wheel = *menu->wheel;
  bool seen[2] = {false, false};
  // The curve is drawn anew for each turn, so the loop goes on until both have come up, for at
  // most 12 turns. At 300 coins each these cost 3600, far below the starting balance.
  for (int turn = 0; turn < 12 && !(seen[0] && seen[1]); ++turn) {
    ASSERT_TRUE(menu->wheelController->normalSpinButtonClick());
    // The piece is fixed when the turn starts and is noted before the wheel moves. The end of the
    // turn must agree with it both in the wheel's rotation and in rewardIndex.
    const int chosen = wheel.rewardIndex;
    seen[wheel.randomChange == 0 ? 0 : 1] = true;
    ASSERT_TRUE(turnEnds(w, wheel));
    EXPECT_EQ(FortuneWheel::pieceUnderPointer(wheel.wheelParent->localRotation()), chosen);
    EXPECT_EQ(wheel.rewardIndex, chosen);
    // The popup comes a little after the wheel has stopped. It is claimed before the next turn is
    // asked for.
    w.frames(10);
    ASSERT_TRUE(wheel.popupPanel->activeSelf());
    wheel.ClaimReward();
  }
  EXPECT_TRUE(seen[0] && seen[1]) << "both curves were tried";
}

TEST(Wheel, APaidSpinWith299CoinsIsRefusedAndChargesNothing) {
  // One coin below the price of 300. The refusal has to leave the button usable as well.
  MenuStartWorld w([](engine::Preferences& p) { p.setInt("COINS", 299); });
  StartGame* menu = w.menu();
  menu->ShowWheelGUI();
  w.frames(1);
  EXPECT_FALSE(menu->wheelController->normalSpinButtonClick());
  EXPECT_FALSE(menu->wheel->isStarted);
  EXPECT_EQ(prefs::coins().get(), 299);
  EXPECT_TRUE(menu->wheelController->coinsSpin->interactable());
}

TEST(Wheel, ATurnTheWheelRefusesChargesNothingAndLeavesTheButtonsWorking) {
  MenuStartWorld w([](engine::Preferences& p) {
    p.setInt("COINS", 1000);
    p.setInt("totalGold", 0);
  });
  StartGame* menu = w.menu();
  menu->ShowWheelGUI();
  w.frames(1);
  // The 1000 coins would pay for the spin, so the refusal comes from the wheel alone. The charge
  // must therefore wait until the wheel has accepted the turn, and the same goes for using up the
  // free gift.
  menu->wheel->turnCost = 10;  // more of the wheel's gold than there is
  EXPECT_FALSE(menu->wheelController->normalSpinButtonClick());
  EXPECT_EQ(prefs::coins().get(), 1000);
  EXPECT_TRUE(menu->wheelController->coinsSpin->interactable());
  // A free gift is not used up either.
  prefs::freeGiftEnabled().set(1);
  EXPECT_FALSE(menu->wheelController->normalSpinButtonClick());
  EXPECT_EQ(prefs::freeGiftEnabled().get(), 1);
}

TEST(Wheel, AFreeSpinIsFreeOnceThenTheNextCosts300) {
  MenuStartWorld w([](engine::Preferences& p) {
    p.setInt("COINS", 500);
    p.setInt("FREE_GIFT_ENABLED", 1);
  });
  StartGame* menu = w.menu();
  menu->ShowWheelGUI();
  w.frames(1);
  FortuneWheel& wheel = *menu->wheel;
  ASSERT_TRUE(menu->wheelController->normalSpinButtonClick());
  EXPECT_EQ(prefs::coins().get(), 500);
  // The gift is used up as the turn starts, so a second click during the turn cannot spin on it
  // again.
  EXPECT_EQ(prefs::freeGiftEnabled().get(), 0);
  EXPECT_FALSE(menu->wheelController->normalSpinButtonClick()) << "one turn at a time";
  ASSERT_TRUE(turnEnds(w, wheel));
  w.frames(10);
  // The balance and a copy of the piece are taken before the claim, to compare with afterwards.
  const int before = prefs::coins().get();
  const PieceFeatures piece = wheel.PiecesOfWheel[size_t(wheel.rewardIndex)];
  wheel.ClaimReward();
  // The piece is left to chance, and just a gold one is checked to pay its amount into the coins.
  if (piece.rewardCategory == RewardEnum::Gold) {
    EXPECT_EQ(prefs::coins().get(), before + piece.rewardAmount);
  }
  // Measured after the claim, so the price of the second spin comes out right whatever the first
  // one won.
  const int afterClaim = prefs::coins().get();
  ASSERT_TRUE(menu->wheelController->normalSpinButtonClick());
  EXPECT_EQ(prefs::coins().get(), afterClaim - StaticStrings::paidSpinPrice);
}

TEST(Wheel, TheDoubleIsBehindAVideoAndPaysTwice) {
  VideoAdverts ads;
  flowtest::RecordedEvents events;
  // Just enough for one spin, which brings the balance to 0, so the coins at the end are the
  // reward alone.
  MenuStartWorld w([](engine::Preferences& p) { p.setInt("COINS", 300); });
  StartGame* menu = w.menu();
  menu->ShowWheelGUI();
  w.frames(1);
  FortuneWheel& wheel = *menu->wheel;
  // All pieces are made equal so that the amount does not depend on where the wheel stops: twice
  // 50 gives the 100 expected below.
  wheel.PiecesOfWheel.fill({RewardEnum::Gold, 50, 100});
  ASSERT_TRUE(menu->wheelController->normalSpinButtonClick());
  ASSERT_TRUE(turnEnds(w, wheel));
  w.frames(10);
  menu->wheelController->doubleRewardButtonClick();
  ASSERT_EQ(ads.shown,
            (std::vector<std::string>{std::string(LuckyWheelController::kDoublePlacement)}));
  EXPECT_TRUE(wheel.popupPending) << "nothing paid before the video";
  // The grant pays and clears the pending popup in one go. With nothing pending any more, the
  // second report finds nothing to pay.
  rewards(w).grant(LuckyWheelController::kDoublePlacement);
  EXPECT_EQ(prefs::coins().get(), 100);
  EXPECT_FALSE(wheel.popupPending);
  rewards(w).grant(LuckyWheelController::kDoublePlacement);  // a second report pays nothing
  EXPECT_EQ(prefs::coins().get(), 100);
  EXPECT_EQ(events.count("lucky_spin"), 1);
}

TEST(Wheel, TheWheelOfARebuiltMenuIsTheOneFound) {
  MenuStartWorld w;
  w.menu()->ShowWheelGUI();
  w.frames(1);
  FortuneWheel* first = w.menu()->wheel;
  // The wheel of the scene can be looked up once its window has been shown.
  EXPECT_EQ(FortuneWheel::ins(w.engine()), first);
  w.engine().loadSceneNow("MenuScene");
  w.frames(2);
  // Between the rebuild and the next showing there is no wheel to find. Returning the earlier one
  // would hand out a pointer into a scene that is gone.
  EXPECT_EQ(FortuneWheel::ins(w.engine()), nullptr) << "the old menu's wheel is forgotten";
  w.menu()->ShowWheelGUI();
  w.frames(1);
  EXPECT_EQ(FortuneWheel::ins(w.engine()), w.menu()->wheel);
}

}  // namespace
}  // namespace teko::menutest
