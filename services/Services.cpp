/*
 * Creates the outside services for one engine, installs them behind their global interfaces and
 * drives them each frame. setUp() reads the settings first, since they decide which services
 * exist, then builds each service after the objects it is given. frame() moves the clock, delivers
 * the remote settings and then updates the adverts, messaging and reminder. The destructor takes
 * out of the global slots only what this object put there.
 */
#include "services/Services.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Input.h"
#include "platform/Log.h"
#include "services/AdsController.h"
#include "services/AnalyticsJournal.h"
#include "services/AnalyticsUploader.h"
#include "services/HouseAdverts.h"
#include "services/Notifier.h"
#include "services/PushMessaging.h"
#include "services/ReminderNotification.h"
#include "services/RemoteSettings.h"
#include "services/RewardedVideoSession.h"

namespace teko {
namespace fs = std::filesystem;

Services::Services() = default;

Services::~Services() {
  // Only what is still ours goes back to the defaults.
  if (ads_) {
    // The setter returns what was installed before, so clearing the slot also tells who held it.
    // If it was someone else's service, it is put straight back.
    Adverts* before = setAdverts(nullptr);
    if (before != ads_.get()) setAdverts(before);
  }
  if (journal_) {
    if (AnalyticsEvents* e = setAnalyticsEvents(nullptr); e != journal_.get())
      setAnalyticsEvents(e);
    if (AnalyticsUserProperties* u = setAnalyticsUserProperties(nullptr); u != journal_.get())
      setAnalyticsUserProperties(u);
    if (Attribution* a = setAttribution(nullptr); a != journal_.get()) setAttribution(a);
  }
  // The journal hands records to the uploader: it goes first.
  journal_.reset();
  uploader_.reset();
}

void Services::setUp(engine::Engine& engine) {
  if (setUp_) return;
  setUp_ = true;
  const fs::path dataDir = engine.config().dataDir;
  const auto shipped = engine.resources().find(kSettingsFile);
  // When the resource lookup finds nothing, the path in the asset folder is passed anyway, so that
  // load() can name it in its warning.
  settings_ = ServiceSettings::load(
      shipped ? *shipped : fs::path(engine.resources().assetDir() / kSettingsFile),
      dataDir.empty() ? fs::path() : dataDir / kSettingsFile);
  if (engine.headless()) {
    auto manual = std::make_unique<ManualClock>();
    // The plain pointer is taken before ownership moves to clock_. It stays null outside headless
    // runs, which is how frame() knows whether to advance the clock.
    frameClock_ = manual.get();
    clock_ = std::move(manual);
    // Headless: adverts only when the player's own settings ask for them (their faults were
    // reported by the load above).
    bool asked = false;
    if (!dataDir.empty()) {
      std::ifstream in(dataDir / kSettingsFile);
      std::stringstream text;
      text << in.rdbuf();
      const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
      // Only the data folder's file is looked at, so a shipped "builtin" does not turn adverts on
      // here. A file that is missing or is not a JSON object leaves `asked` false.
      asked = doc.is_object() && doc.value("advertService", nlohmann::json()) == "builtin";
    }
    if (!asked) settings_.advertService = ServiceSettings::AdvertService::None;
  } else {
    clock_ = std::make_unique<WallClock>();
  }

  if (!settings_.analyticsCollectorUrl.empty())
    uploader_ = std::make_unique<AnalyticsUploader>(settings_.analyticsCollectorUrl, dataDir,
                                                    settings_.analyticsBatchSize);
  // Built after the uploader because it takes a pointer to it, which is null when no collector
  // address is set.
  journal_ = std::make_unique<AnalyticsJournal>(dataDir, settings_.analyticsLogMaxBytes, *clock_,
                                                uploader_.get());
  // A service installed before (a test's stand-in) stays in charge.
  if (AnalyticsEvents* e = setAnalyticsEvents(journal_.get())) setAnalyticsEvents(e);
  if (AnalyticsUserProperties* u = setAnalyticsUserProperties(journal_.get()))
    setAnalyticsUserProperties(u);
  if (Attribution* a = setAttribution(journal_.get())) setAttribution(a);

  if (settings_.advertService == ServiceSettings::AdvertService::BuiltIn) {
    playState_ = std::make_unique<EnginePlayState>();
    house_ = std::make_unique<HouseAdverts>(engine);
    AdsController::Config config{settings_.mediationAppKey, settings_.appOpenAdUnitId,
                                 settings_.interstitialsAndBanners};
    ads_ = std::make_unique<AdsController>(*house_, *house_, engine.prefs(), *clock_,
                                           std::move(config), *playState_);
    ads_->quitGame = [&engine] { engine.quit(); };
    // ads_ is still kept and updated when an earlier service holds the slot; it is just not the
    // one installed.
    if (Adverts* before = setAdverts(ads_.get())) setAdverts(before);
  } else {
    engine::log::info("adverts: off");
  }

  remote_ = std::make_unique<RemoteSettings>(settings_.remoteSettingsUrl, dataDir,
                                             settings_.remoteSettingsTimeoutSeconds);
  // The callback runs inside remote_->poll(), so the answer arrives during a later frame() and not
  // here. ads_ already has its final value by then, and is null when adverts are off.
  remote_->fetch([this](const RemoteSettingsAnswer& answer) {
    if (ads_) ads_->ApplyRemoteSettings(answer);
  });

  if (settings_.desktopNotifications && !engine.headless())
    notifier_ = std::make_unique<DesktopNotifier>();
  else
    notifier_ = std::make_unique<LogNotifier>();
  reminder_ = std::make_unique<ReminderNotification>(engine.prefs(), *clock_, *notifier_);
  push_ = std::make_unique<LocalPushMessaging>();
  social_ = std::make_unique<LocalSocialService>();
}

void Services::frame(engine::Engine& engine) {
  if (!setUp_) return;
  const engine::Time& t = engine.time();
  // The clock moves before anything else, so the services updated below see this frame's time.
  if (frameClock_) frameClock_->advance(std::chrono::duration<double>(t.unscaledDeltaTime));
  remote_->poll();
  // Only a change is passed on, so a pause lasting many frames is reported once.
  if (engine.applicationPaused() != paused_) {
    paused_ = engine.applicationPaused();
    if (ads_) ads_->onApplicationPause(paused_);
  }
  if (house_) {
    house_->update(t.unscaledDeltaTime);
    // Keys close or skip a shown advert, as the mouse does its button: a player on the keyboard
    // or a game controller is never stuck behind one.
    engine::Input* in = engine::Input::get();
    if (in && house_->showing() != HouseAdverts::Showing::None &&
        (in->getKeyDown(engine::key::Escape) || in->getKeyDown(engine::key::Return)))
      house_->pressClose();
  }
  if (ads_) ads_->update(t.deltaTime, t.unscaledDeltaTime);
  push_->pump();
  sinceReminderCheck_ += t.unscaledDeltaTime;
  // The count starts at zero, so the first check comes about 10 seconds after set-up. Going back
  // to 0 drops the overshoot: 10.02 seconds restarts at 0, not at 0.02.
  if (sinceReminderCheck_ >= kReminderCheckSeconds) {
    sinceReminderCheck_ = 0;
    reminder_->check();
  }
}

}  // namespace teko
