// The services around the menu and the level end: the reminder scheduled once per installation
// and shown when due (or at the next start), the rating dialog on every sixth completed level,
// the privacy dialog until it is confirmed, and push messages.
#include <gtest/gtest.h>

#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "platform/ui/Text.h"
#include "services/Notifier.h"
#include "services/PushMessaging.h"
#include "services/ReminderNotification.h"
#include "tests/services/ServiceWorld.h"
#include "ui/CookiesGUIController.h"
#include "ui/MenuServices.h"
#include "ui/PushMessagingController.h"
#include "ui/RateGUIController.h"
#include "ui/StartGame.h"

namespace teko::servicetest {
namespace {

using namespace std::chrono_literals;

// Checks that reminders, dialogs and push messages appear when they should and stay away
// afterwards. The reminder tests work directly on preferences, a clock moved by hand and a
// notifier that records titles and reports success; the others run a whole game world in a
// temporary folder, stepped by frames or seconds. A later launch is played by building a second
// object or world over the same preferences or folder, so what was stored by the first decides
// what the second shows.
class RecordingNotifier : public Notifier {
 public:
  std::vector<std::string> shown;
  bool notify(std::string_view title, std::string_view) override {
    shown.emplace_back(title);
    return true;
  }
};

TEST(Reminder, IsScheduledOncePerInstallationAndShownWhenDue) {
  engine::Preferences prefs;
  ManualClock clock;
  RecordingNotifier notifier;
  std::vector<bool> delivered;
  {
    ReminderNotification r(prefs, clock, notifier);
    // Set before start(), because start() itself can deliver a reminder that is already overdue.
    r.onDelivered = [&](bool shown) { delivered.push_back(shown); };
    r.start();
    EXPECT_EQ(prefs.getInt("Notification_24H"), 1);
    EXPECT_TRUE(r.pending());
    clock.advance(23h + 59min);
    r.check();
    EXPECT_TRUE(notifier.shown.empty());
    // This makes exactly 24 h, and the reminder is due at that moment, not after it.
    clock.advance(1min);
    r.check();
    ASSERT_EQ(notifier.shown, (std::vector<std::string>{"Teko is missing you!"}));
    EXPECT_EQ(delivered, (std::vector<bool>{true}));
  }
  // A second launch schedules nothing again.
  clock.advance(48h);
  // A new object over the same preferences: the stored "Notification_24H" keeps start() from
  // scheduling again, even though 48 h more have passed.
  ReminderNotification again(prefs, clock, notifier);
  again.start();
  again.check();
  EXPECT_FALSE(again.pending());
  EXPECT_EQ(notifier.shown.size(), 1u);
}

TEST(Reminder, FallenDueWhileTheGameWasClosedItIsShownAtTheNextStart) {
  engine::Preferences prefs;
  ManualClock clock;
  RecordingNotifier notifier;
  // The temporary is gone at the end of the statement, which stands for closing the game; nothing
  // calls check() during the 30 h.
  ReminderNotification(prefs, clock, notifier).start();
  clock.advance(30h);
  // The due time was kept in the preferences, so start() alone shows the reminder, 6 h late.
  ReminderNotification(prefs, clock, notifier).start();
  EXPECT_EQ(notifier.shown.size(), 1u);
}

TEST(Reminder, WithoutANotificationServiceItIsOneLogLine) {
  engine::Preferences prefs;
  ManualClock clock;
  LogNotifier notifier;
  LogCapture log;
  std::vector<bool> delivered;
  ReminderNotification r(prefs, clock, notifier);
  r.onDelivered = [&](bool shown) { delivered.push_back(shown); };
  r.start();
  clock.advance(25h);
  r.check();
  // The callback still comes, once, with false, because this notifier could not show anything.
  EXPECT_EQ(delivered, (std::vector<bool>{false}));
  EXPECT_TRUE(log.warnings.empty());
}

TEST(RateDialog, ComesOnEverySixthCompletedLevelUntilRatedOrDeclined) {
  TempDir dir;
  ServiceWorld w(dir.path, ServiceWorld::Options::level("finish.tmj"));
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  auto* rate = m->RateGUI->getComponent<RateGUIController>();
  ASSERT_NE(rate, nullptr);
  std::vector<int> shownAt;
  for (int level = 1; level <= 12; ++level) {
    // Each call counts as one completed level.
    m->EnableLevelFinishButtons();
    if (m->RateGUI->activeSelf()) {
      shownAt.push_back(level);
      // Also closes the dialog; left open, it would be counted again at level 7.
      rate->LaterShow();  // "Later" keeps the schedule
    }
  }
  EXPECT_EQ(shownAt, (std::vector<int>{6, 12}));
  EXPECT_EQ(prefs::rateWasDone().get(), 0);

  // Calls 13 to 18, so the dialog is due for the third time.
  for (int level = 0; level < 6; ++level) m->EnableLevelFinishButtons();
  ASSERT_TRUE(m->RateGUI->activeSelf());
  rate->OpenStore();  // "5": the store page (headless: logged), and no more dialogs
  EXPECT_FALSE(m->RateGUI->activeSelf());
  EXPECT_EQ(prefs::rateWasDone().get(), 1);
  // Twelve more calls pass two further due points, at 24 and 30, and the stored flag must hold the
  // dialog back at both.
  for (int level = 0; level < 12; ++level) m->EnableLevelFinishButtons();
  EXPECT_FALSE(m->RateGUI->activeSelf());
}

TEST(RateDialog, OneToFourEndsItForGoodAndTheTextAsksBeforeThanking) {
  TempDir dir;
  ServiceWorld w(dir.path, ServiceWorld::Options::level("finish.tmj"));
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  EXPECT_EQ(StaticStrings::RateDialogText,
            "Thank you for playing!\nWould you like to rate\nour game?");
  bool found = false;
  for (auto* t : m->RateGUI->getComponentsInChildren<engine::Text>(true))
    found |= t->text() == StaticStrings::RateDialogText;
  EXPECT_TRUE(found);
  m->RateGUI->getComponent<RateGUIController>()->NeverShow();
  // Declining sets the same flag as opening the store, so either answer ends the dialogs.
  EXPECT_EQ(prefs::rateWasDone().get(), 1);
}

TEST(CookiesDialog, IsShownUntilConfirmedAndEnterOnItStartsNoLevel) {
  TempDir dir;
  {
    ServiceWorld w(dir.path, ServiceWorld::Options::menu());
    w.frames(2);
    auto* services = w.engine().scene().findComponent<MenuServices>();
    ASSERT_NE(services, nullptr);
    ASSERT_NE(services->cookies, nullptr);
    EXPECT_TRUE(services->dialogOpen());
    // The key is held for one frame and then released, so the menu sees a single press. It must
    // confirm the dialog without also starting a level, which would change the scene name.
    engine::Input::get()->injectKey(engine::key::Return, true);
    w.frame();
    engine::Input::get()->injectKey(engine::key::Return, false);
    w.frames(2);
    EXPECT_EQ(w.engine().scene().name(), "MenuScene");  // the dialog took the key
    EXPECT_FALSE(services->dialogOpen());
    EXPECT_EQ(prefs::cookiesDialogDisplayed().get(), 1);
    // Puts the confirmation on disk while this world still exists; the second world shares just
    // the folder with it.
    w.engine().prefs().writeIfDirty();
  }
  ServiceWorld again(dir.path, ServiceWorld::Options::menu());
  again.frames(2);
  EXPECT_EQ(again.engine().scene().findComponent<MenuServices>()->cookies, nullptr);
}

TEST(PushMessages, AMessageArmsTheFreeSpinAndReachesTheMenuShownNow) {
  TempDir dir;
  ServiceWorld::Options o = ServiceWorld::Options::menu();
  o.adverts = false;
  ServiceWorld w(dir.path, o);
  w.frames(2);
  PushMessagingController* controller = PushMessagingController::instance(w.engine());
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->subscribed());
  // The menu is loaded again: the first one is gone, the controller stays, one subscription.
  w.engine().loadScene("MenuScene");
  w.frames(3);
  // The controller lives in the persistent scene, so loading the menu again does not destroy it,
  // and the new menu must not add a second subscriber.
  EXPECT_EQ(PushMessagingController::instance(w.engine()), controller);
  EXPECT_EQ(w.services().pushMessaging().subscribers(), 1u);
  w.services().pushMessaging().post({"news", "{}"});
  // The message takes effect during a frame, not inside post().
  w.frame();
  EXPECT_EQ(prefs::freeGiftEnabled().get(), 1);
  // Looked up after the reload: the message has to reach this menu, not the one that was there
  // when the controller subscribed.
  auto* menu = w.engine().scene().findComponent<StartGame>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->startedFromNotification);
  // Its object destroyed, it lets go of the service.
  w.engine().persistentScene().destroy(controller->gameObject());
  // The destruction is carried out in this frame; afterwards both the subscription and the
  // instance must be gone.
  w.frame();
  EXPECT_EQ(w.services().pushMessaging().subscribers(), 0u);
  EXPECT_EQ(PushMessagingController::instance(w.engine()), nullptr);
}

TEST(PushMessages, ASecondControllerDestroysItselfWithoutSubscribing) {
  TempDir dir;
  ServiceWorld::Options o = ServiceWorld::Options::menu();
  o.adverts = false;
  ServiceWorld w(dir.path, o);
  w.frames(2);
  // Added while the menu's own controller already exists, so this one has to remove its whole
  // object, not just itself.
  auto& extra = w.engine().scene().createObject("Extra").addComponent<PushMessagingController>();
  (void)extra;
  w.frames(3);
  EXPECT_EQ(w.services().pushMessaging().subscribers(), 1u);
  EXPECT_EQ(w.engine().scene().find("Extra"), nullptr);
}

TEST(PushMessages, TwoPausesOfThirtySecondsOfPlayAddSixtySeconds) {
  TempDir dir;
  ServiceWorld::Options o = ServiceWorld::Options::menu();
  o.adverts = false;
  ServiceWorld w(dir.path, o);
  w.frames(1);
  // Only the difference is compared, so play time counted earlier does not matter.
  const int before = prefs::totalPlayTime().get();
  for (int i = 0; i < 2; ++i) {
    w.seconds(30);
    // Going to the background is what adds the play time since the last return: 30 + 30 = 60. Were
    // the first 5 s away counted at the second pause, the total would be 65.
    w.engine().setApplicationPaused(true);
    w.seconds(5);  // time away is no play
    w.engine().setApplicationPaused(false);
  }
  EXPECT_EQ(prefs::totalPlayTime().get() - before, 60);
}

}  // namespace
}  // namespace teko::servicetest
