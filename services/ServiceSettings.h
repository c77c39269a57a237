#pragma once
// Which outside services run and how they are reached: read from "settings.json" in the asset
// folder, then from a "settings.json" in the data folder whose keys override the shipped ones (a
// player's own choices, such as switching interstitials and the banner off). A value of the wrong
// type or form keeps the shipped (or built-in) value, with one log line per file naming the keys,
// never their values.
#include <filesystem>
#include <string>
#include <string_view>

namespace teko {

struct ServiceSettings {
  enum class AdvertService { BuiltIn, None };
  AdvertService advertService = AdvertService::BuiltIn;
  std::string mediationAppKey;  // the account's app key ("mediationAppKeyAndroid")
  bool interstitialsAndBanners = true;
  std::string appOpenAdUnitId;    // "<publisher id>/<unit number>"
  std::string testDeviceId;       // 32 hexadecimal digits
  std::string remoteSettingsUrl;  // empty: the defaults apply
  double remoteSettingsTimeoutSeconds = 5;
  std::string analyticsCollectorUrl;  // empty: nothing is sent
  int analyticsBatchSize = 20;
  long analyticsLogMaxBytes = 1 << 20;  // analytics.jsonl is rotated past this size
  bool desktopNotifications = true;
  std::string storePageUrl;  // the game's page, opened by the rating dialog

  // Overlays the keys present in `text` on this (the rest stays). `source` names the file in the
  // one log line about faults.
  void overlay(std::string_view text, std::string_view source);
  // The keys of a file; a missing file changes nothing.
  void overlayFile(const std::filesystem::path& file);
  // The shipped file, then the player's. A missing player's file is no fault.
  static ServiceSettings load(const std::filesystem::path& shipped,
                              const std::filesystem::path& player);
};

}  // namespace teko
