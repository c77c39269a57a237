/*
 * Builds the service settings in layers: the built-in member values, then the shipped file, then
 * the player's file. load() reads each file's text and passes it to overlay(), which checks every
 * key it knows separately and collects the names of the bad ones for a single warning. A bad value
 * therefore costs only its own key, while text that is not a JSON object changes nothing at all.
 */
#include "services/ServiceSettings.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <type_traits>
#include <vector>

#include "platform/Log.h"
#include "services/HttpClient.h"

namespace teko {
namespace {

bool addressOrEmpty(const std::string& s) { return s.empty() || HttpClient::allowedUrl(s); }

bool hexDigits(const std::string& s, size_t n) {
  if (s.size() != n) return false;
  // The unsigned char matters: isxdigit() is undefined for negative values, which a plain char can
  // hold for non-ASCII bytes.
  for (unsigned char c : s)
    if (!std::isxdigit(c)) return false;
  return true;
}

// Needs text before the first slash and only digits after it: "abc/12" passes, while "abc/", "/12"
// and "a/1/2" fail, the last because its second slash is not a digit.
bool unitId(const std::string& s) {
  const size_t slash = s.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == s.size()) return false;
  for (size_t i = slash + 1; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

std::optional<std::string> readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void ServiceSettings::overlay(std::string_view text, std::string_view source) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::log::warn("settings: ", source, " is not a JSON object; service settings unchanged");
    return;
  }
  std::vector<std::string> faults;
  // The helpers share one pattern: an absent key leaves the member alone, a good value replaces
  // it, and a bad one only adds the key to `faults`.
  auto str = [&](const char* key, std::string& out, bool (*valid)(const std::string&)) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_string() && valid(it->get<std::string>()))
      out = it->get<std::string>();
    else
      faults.push_back(key);
  };
  auto flag = [&](const char* key, bool& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_boolean())
      out = it->get<bool>();
    else
      faults.push_back(key);
  };
  auto whole = [&](const char* key, auto& out, long lo, long hi) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    // Both bounds are included and are checked as long before the cast to the member's own type.
    // For analyticsBatchSize 1 and 1000 pass, while 0, 1001 and 20.0 are faults.
    if (it->is_number_integer() && it->get<long>() >= lo && it->get<long>() <= hi)
      out = static_cast<std::remove_reference_t<decltype(out)>>(it->get<long>());
    else
      faults.push_back(key);
  };
  if (auto it = doc.find("advertService"); it != doc.end()) {
    if (*it == "builtin")
      advertService = AdvertService::BuiltIn;
    else if (*it == "none")
      advertService = AdvertService::None;
    else
      faults.push_back("advertService");
  }
  str("mediationAppKeyAndroid", mediationAppKey,
      [](const std::string& s) { return hexDigits(s, 8); });
  flag("interstitialsAndBanners", interstitialsAndBanners);
  str("appOpenAdUnitId", appOpenAdUnitId, unitId);
  str("testDeviceId", testDeviceId, [](const std::string& s) { return hexDigits(s, 32); });
  str("remoteSettingsUrl", remoteSettingsUrl, addressOrEmpty);
  if (auto it = doc.find("remoteSettingsTimeoutSeconds"); it != doc.end()) {
    // Unlike whole(), this takes fractions: 2.5 and 60 pass, 0 and 60.5 do not.
    if (it->is_number() && it->get<double>() > 0 && it->get<double>() <= 60)
      remoteSettingsTimeoutSeconds = it->get<double>();
    else
      faults.push_back("remoteSettingsTimeoutSeconds");
  }
  str("analyticsCollectorUrl", analyticsCollectorUrl, addressOrEmpty);
  whole("analyticsBatchSize", analyticsBatchSize, 1, 1000);
  whole("analyticsLogMaxBytes", analyticsLogMaxBytes, 1024, 1L << 30);
  flag("desktopNotifications", desktopNotifications);
  str("storePageUrl", storePageUrl, addressOrEmpty);
  if (!faults.empty()) {
    std::string joined;
    for (auto& f : faults) joined += (joined.empty() ? "" : ", ") + f;
    engine::log::warn("settings: ", source, ": bad ", joined, "; those keep their earlier values");
  }
}

void ServiceSettings::overlayFile(const std::filesystem::path& file) {
  if (auto text = readText(file)) overlay(*text, file.string());
}

ServiceSettings ServiceSettings::load(const std::filesystem::path& shipped,
                                      const std::filesystem::path& player) {
  ServiceSettings s;
  if (auto text = readText(shipped))
    s.overlay(*text, shipped.string());
  else
    engine::log::warn("settings: cannot read ", shipped.string(), "; built-in service settings");
  // The player's file must come second to win. If the shipped file sets a batch size of 50 and the
  // player's says 0, the 0 is refused and 50 stays.
  if (!player.empty()) s.overlayFile(player);
  return s;
}

}  // namespace teko
