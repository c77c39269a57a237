// The built-in advert service in a running game: a rewarded "video" counts down and pays at its
// end, a skip before that cancels it, an interstitial can be closed after its count-down, and
// the game's time and sound stand while one is shown.
#include "services/HouseAdverts.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "tests/services/ServiceWorld.h"
#include "ui/ReviveGUIController.h"

namespace teko::servicetest {
namespace {

// Turns each callback into one line of text, so a single comparison covers which calls came, in
// what order and with what placement or advert unit. A payout reads "rewarded " plus the
// placement, for example "rewarded RewardedRevive", which keeps it apart from "rewarded opened"
// and "rewarded closed".
class EventLog : public AdvertNetworkListener {
 public:
  std::vector<std::string> events;
  void onInitialized() override { events.push_back("initialized"); }
  void onInterstitialReady() override { events.push_back("ready"); }
  void onInterstitialOpened() override { events.push_back("interstitial opened"); }
  void onInterstitialClicked() override { events.push_back("interstitial clicked"); }
  void onInterstitialClosed() override { events.push_back("interstitial closed"); }
  void onRewardedOpened() override { events.push_back("rewarded opened"); }
  void onRewardedRewarded(std::string_view p) override {
    events.push_back("rewarded " + std::string(p));
  }
  void onRewardedClosed() override { events.push_back("rewarded closed"); }
  void onImpression(const ImpressionData& i) override {
    events.push_back("impression " + i.adUnit);
  }
};

// Drives the service by hand, without a running game: time passes for it just when a test calls
// update. The engine is declared before the house because the house is built from a reference to
// it.
struct House : ::testing::Test {
  engine::Engine engine;
  HouseAdverts house{engine};
  EventLog log;
  void SetUp() override {
    house.initialize("key", log);
    // A step of no length: start-up is finished and "initialized" is logged before a test begins,
    // with no time taken from any count-down.
    house.update(0);
  }
  // Advances in steps of a sixtieth of a second. Adding 0.5 rounds to the nearest step, so a
  // product that lands just under a whole number does not lose one: 0.2 seconds is 12 steps.
  void run(double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) house.update(1.0 / 60);
  }
};

TEST_F(House, ARewardedVideoPaysAtTheEndOfItsCountDownAndClosesOnThePress) {
  house.showRewarded("RewardedRevive");
  EXPECT_EQ(house.showing(), HouseAdverts::Showing::Rewarded);
  // Stops six steps short of the end. The complete list below then proves that no payout has been
  // logged yet.
  run(HouseAdverts::kRewardedSeconds - 0.1);
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"initialized", "rewarded opened", "impression rewarded"}));
  // Carries the count-down from 0.1 seconds before its end to 0.1 seconds past it. The payout
  // comes from the time running out, while the advert stays up until the press.
  run(0.2);
  EXPECT_EQ(log.events.back(), "rewarded RewardedRevive");
  house.pressClose();
  EXPECT_EQ(log.events.back(), "rewarded closed");
  EXPECT_EQ(house.showing(), HouseAdverts::Showing::None);
}

TEST_F(House, ASkippedVideoIsACancelledOne) {
  house.showRewarded("RewardedGameOver");
  run(2);
  house.pressClose();
  EXPECT_EQ(log.events.back(), "rewarded closed");
  // A payout for this placement would contain "rewarded Rewarded". The capital letter keeps the
  // opened and closed lines from matching, so the loop can go over the whole log.
  for (auto& e : log.events) EXPECT_EQ(e.find("rewarded Rewarded"), std::string::npos);
}

TEST_F(House, AnInterstitialLoadsClosesOnlyAfterItsCountDownAndCountsClicks) {
  house.loadInterstitial();
  // A load takes time: asking for an advert does not make it ready in the same call.
  EXPECT_FALSE(house.interstitialReady());
  run(HouseAdverts::kLoadSeconds + 0.05);
  ASSERT_TRUE(house.interstitialReady());
  house.showInterstitial("PlacementRestartLevel");
  // Showing uses up the loaded advert, so another one needs a new load.
  EXPECT_FALSE(house.interstitialReady());
  // A press on the promo is logged as a click and leaves the advert open.
  house.pressPromo();
  house.pressClose();  // too early: nothing
  EXPECT_EQ(house.showing(), HouseAdverts::Showing::Interstitial);
  run(HouseAdverts::kInterstitialCloseAfter + 0.05);
  house.pressClose();
  EXPECT_EQ(house.showing(), HouseAdverts::Showing::None);
  // The list holds a single "interstitial closed", so the early press was ignored and not merely
  // delayed.
  EXPECT_EQ(log.events, (std::vector<std::string>{"initialized", "ready", "interstitial opened",
                                                  "impression interstitial", "interstitial clicked",
                                                  "interstitial closed"}));
}

TEST(HouseInGame, AVideoStopsTheGameAndItsSoundAndTheCheckpointButtonRevivesAtItsClose) {
  TempDir dir;
  ServiceWorld w(dir.path, ServiceWorld::Options::level("checkpoint.tmj"));
  ASSERT_NE(w.ads(), nullptr);
  ASSERT_TRUE(w.playing());
  w.seconds(1);  // the network starts with the remote settings' answer
  ASSERT_TRUE(w.ads()->isMediationInitialized());
  // Through the checkpoint, then a death.
  engine::Input::get()->injectKey(engine::key::Right, true);
  ASSERT_TRUE(w.until([&] { return w.gm().checkpointReached; }, 60 * 20));
  engine::Input::get()->injectKey(engine::key::Right, false);
  // An unusual volume, so that the check after the close shows the earlier setting coming back and
  // not some fixed level.
  engine::AudioListener::setVolume(0.9f);
  w.hero()->Die(false);
  // The revive offer after a death past the checkpoint.
  ASSERT_TRUE(w.until([&] { return w.menus()->reviveGUI->activeSelf(); }, 60 * 5));
  w.menus()->reviveGUI->getComponent<ReviveGUIController>()->reviveButton->click();
  ASSERT_EQ(w.house()->showing(), HouseAdverts::Showing::Rewarded);
  EXPECT_EQ(w.timeScale(), 0);
  EXPECT_EQ(engine::AudioListener::volume(), 0);
  // The time scale is 0 here, yet the count-down has to reach its end, so it must not run on
  // scaled game time. Closing before the end would cancel the video and there would be no revive.
  w.seconds(HouseAdverts::kRewardedSeconds + 0.1);
  EXPECT_TRUE(w.menus()->reviveGUI->activeSelf());  // the revive waits for the close
  w.house()->pressClose();
  EXPECT_EQ(engine::AudioListener::volume(), 0.9f);
  // The revive is looked for after two more frames, not straight after the press: the windows must
  // be gone and the hero alive by then.
  w.frames(2);
  EXPECT_FALSE(w.menus()->reviveGUI->activeSelf());
  EXPECT_FALSE(w.menus()->TimeoutGUI->activeSelf());
  EXPECT_FALSE(w.hero()->isDead);
}

}  // namespace
}  // namespace teko::servicetest
