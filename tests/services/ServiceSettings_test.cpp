// The services' settings: the shipped file, the player's file over it, and bad values that keep
// the earlier ones with one warning naming the keys and never their values.
#include "services/ServiceSettings.h"

#include <gtest/gtest.h>

#include "tests/services/ServicesTestSupport.h"

namespace teko::servicetest {
namespace {

// The path starts from the compile-time TEKO_TEST_DIR, so the test does not depend on the
// directory it is started in.
const std::filesystem::path kShipped =
    std::filesystem::path(TEKO_TEST_DIR) / ".." / "assets" / "settings.json";

TEST(ServiceSettings, TheShippedFileIsValidAndKeepsTheAdvertsOnWithNothingSent) {
  LogCapture log;
  ServiceSettings s = ServiceSettings::load(kShipped, {});
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
  EXPECT_EQ(s.advertService, ServiceSettings::AdvertService::BuiltIn);
  EXPECT_TRUE(s.interstitialsAndBanners);
  // Only the lengths are compared, so another identifier of the same length passes without a
  // change here.
  EXPECT_EQ(s.mediationAppKey.size(), 8u);
  EXPECT_EQ(s.testDeviceId.size(), 32u);
  EXPECT_NE(s.appOpenAdUnitId.find('/'), std::string::npos);
  EXPECT_TRUE(s.remoteSettingsUrl.empty());
  EXPECT_TRUE(s.analyticsCollectorUrl.empty());
  EXPECT_TRUE(s.storePageUrl.starts_with("https://"));
}

TEST(ServiceSettings, ThePlayersFileOverridesOnlyItsOwnKeys) {
  TempDir dir;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before load reads it.
  std::ofstream(dir.path / "settings.json")
      << R"({"interstitialsAndBanners": false, "advertService": "none"})";
  ServiceSettings s = ServiceSettings::load(kShipped, dir.path / "settings.json");
  EXPECT_FALSE(s.interstitialsAndBanners);
  EXPECT_EQ(s.advertService, ServiceSettings::AdvertService::None);
  EXPECT_EQ(s.mediationAppKey.size(), 8u);  // from the shipped file
}

TEST(ServiceSettings, BadValuesKeepTheEarlierOnesWithOneWarningWithoutTheValues) {
  ServiceSettings s;
  // A value set by hand differs from the default, so the check below tells "kept" from "reset to
  // the default".
  s.remoteSettingsUrl = "https://settings.example/a.json";
  LogCapture log;
  // Five keys fail in one text, each in its own way: the URL's scheme, a zero, an unknown name,
  // text for a flag, and 600 where 5 stays.
  s.overlay(R"({"remoteSettingsUrl": "file:///etc/hidden-path", "analyticsBatchSize": 0,
                "advertService": "other", "desktopNotifications": "yes",
                "remoteSettingsTimeoutSeconds": 600})",
            "player.json");
  EXPECT_EQ(s.remoteSettingsUrl, "https://settings.example/a.json");
  EXPECT_EQ(s.analyticsBatchSize, 20);
  EXPECT_EQ(s.advertService, ServiceSettings::AdvertService::BuiltIn);
  EXPECT_TRUE(s.desktopNotifications);
  EXPECT_EQ(s.remoteSettingsTimeoutSeconds, 5);
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("remoteSettingsUrl"), std::string::npos);
  EXPECT_NE(log.warnings[0].find("analyticsBatchSize"), std::string::npos);
  EXPECT_EQ(log.warnings[0].find("hidden-path"), std::string::npos);

  // The second capture takes over the sink while the first still exists. It is destroyed first and
  // hands the sink back, so the two nest correctly.
  LogCapture broken;
  s.overlay("{not json", "player.json");
  EXPECT_EQ(broken.warnings.size(), 1u);
  EXPECT_EQ(s.remoteSettingsUrl, "https://settings.example/a.json");
}

}  // namespace
}  // namespace teko::servicetest
