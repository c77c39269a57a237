#pragma once
// The outside services of one game set-up, made by registerServices() and kept with its engine
// (an engine extension: one per run, across scene changes): the advert controller on the chosen
// advert service, the remote settings, the analytics journal and its uploader, the reminder
// notification, push messaging and the social service. Each is installed behind its interface
// (adverts(), analyticsEvents(), analyticsUserProperties(), attribution()) and taken out again
// when the engine ends. A frame hook hands over what the worker threads finished and drives the
// advert service's count-downs.
//
// Headless runs (the tests, the runner's --headless) use a clock that moves with the frames, so
// a replay paces adverts the same way every time, and play without adverts unless the data
// folder's settings.json asks for the built-in service.
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "services/ServiceSettings.h"
#include "services/WallClock.h"

namespace teko {

class AdsController;
class HouseAdverts;
class RemoteSettings;
class AnalyticsJournal;
class AnalyticsUploader;
class Notifier;
class ReminderNotification;
class LocalPushMessaging;
class LocalSocialService;
class EnginePlayState;

class Services : public engine::EngineExtension {
 public:
  static constexpr std::string_view kSettingsFile = "settings.json";
  static constexpr double kReminderCheckSeconds = 10;

  Services();
  ~Services() override;

  static Services& of(engine::Engine& engine) { return engine.extension<Services>(); }
  static Services* find(engine::Engine& engine) { return engine.findExtension<Services>(); }

  // Reads the settings and starts every service; once per engine.
  void setUp(engine::Engine& engine);
  bool isSetUp() const { return setUp_; }

  const ServiceSettings& settings() const { return settings_; }
  WallClock& clock() { return *clock_; }
  AdsController* ads() { return ads_.get(); }  // null when adverts are off
  HouseAdverts* houseAdverts() { return house_.get(); }
  RemoteSettings& remoteSettings() { return *remote_; }
  AnalyticsJournal& journal() { return *journal_; }
  AnalyticsUploader* uploader() { return uploader_.get(); }
  ReminderNotification& reminder() { return *reminder_; }
  LocalPushMessaging& pushMessaging() { return *push_; }
  LocalSocialService& social() { return *social_; }

  // Once a frame, after everything else of the frame.
  void frame(engine::Engine& engine);

 private:
  bool setUp_ = false;
  ServiceSettings settings_;
  std::unique_ptr<WallClock> clock_;
  ManualClock* frameClock_ = nullptr;  // the clock when it moves with the frames
  std::unique_ptr<EnginePlayState> playState_;
  std::unique_ptr<HouseAdverts> house_;
  std::unique_ptr<AdsController> ads_;
  std::unique_ptr<RemoteSettings> remote_;
  std::unique_ptr<AnalyticsUploader> uploader_;
  std::unique_ptr<AnalyticsJournal> journal_;
  std::unique_ptr<Notifier> notifier_;
  std::unique_ptr<ReminderNotification> reminder_;
  std::unique_ptr<LocalPushMessaging> push_;
  std::unique_ptr<LocalSocialService> social_;
  bool paused_ = false;
  double sinceReminderCheck_ = 0;
};

}  // namespace teko
