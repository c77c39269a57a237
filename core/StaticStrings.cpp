/*
 * Reads the account settings from a JSON document and keeps only values of the expected form.
 * settings() finds the file once, load() reads its text and parse() checks each field against the
 * kFields table. No step throws on bad input: a missing file, broken JSON or malformed field
 * becomes a warning and leaves the values concerned empty. The log names the field and the form
 * wanted, not the rejected value.
 */
#include "core/StaticStrings.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace teko {
namespace {

// The cast to unsigned char matters: the character tests of <cctype> are undefined for negative
// values, which a plain char can hold for non-ASCII bytes.
bool allOf(std::string_view s, size_t length, int (*accept)(int)) {
  return s.size() == length && std::all_of(s.begin(), s.end(), [&](char c) {
           return accept(static_cast<unsigned char>(c));
         });
}
int isHex(int c) { return std::isxdigit(c); }
int isLowerAlnum(int c) { return std::islower(c) || std::isdigit(c); }
bool isWebAddress(std::string_view s) {
  return s.starts_with("https://") || s.starts_with("http://");
}

struct Field {
  const char* key;
  std::string AccountSettings::*member;
  bool (*valid)(std::string_view);
  const char* form;
};

// One row per setting, so a new field needs only a member and a row here; parse() has no code of
// its own for any key. Keys that are not listed are ignored.
const Field kFields[] = {
    {"mediationAppKeyAndroid", &AccountSettings::mediationAppKeyAndroid,
     [](std::string_view s) { return allOf(s, 8, isHex); }, "8 hexadecimal digits"},
    {"mediationAppKeyAndroidPublisher", &AccountSettings::mediationAppKeyAndroidPublisher,
     [](std::string_view s) { return allOf(s, 9, isHex); }, "9 hexadecimal digits"},
    {"attributionTokenLevelStart", &AccountSettings::attributionTokenLevelStart,
     [](std::string_view s) { return allOf(s, 6, isLowerAlnum); }, "6 lower-case letters/digits"},
    {"attributionTokenLevelPassed", &AccountSettings::attributionTokenLevelPassed,
     [](std::string_view s) { return allOf(s, 6, isLowerAlnum); }, "6 lower-case letters/digits"},
    {"attributionTokenLevelFailed", &AccountSettings::attributionTokenLevelFailed,
     [](std::string_view s) { return allOf(s, 6, isLowerAlnum); }, "6 lower-case letters/digits"},
    {"privacyPolicyUrl", &AccountSettings::privacyPolicyUrl, isWebAddress, "an http(s) address"},
    {"termsOfUseUrl", &AccountSettings::termsOfUseUrl, isWebAddress, "an http(s) address"},
};

}  // namespace

AccountSettings AccountSettings::parse(std::string_view text, std::string_view source) {
  AccountSettings out;
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test catches together with valid JSON that is no object, such as an array.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::log::warn("settings: ", source, " is not a JSON object; account settings left empty");
    return out;
  }
  // All faults of one document go into one line, so a broken file is one clear message.
  std::vector<std::string> faults;
  for (const Field& f : kFields) {
    auto it = doc.find(f.key);
    if (it == doc.end()) {
      faults.push_back(std::string(f.key) + " missing");
    } else if (!it->is_string()) {
      faults.push_back(std::string(f.key) + " is not a string");
    } else if (auto value = it->get<std::string>(); !f.valid(value)) {
      faults.push_back(std::string(f.key) + " is not " + f.form);
    } else {
      // Reached only by a value that passed its test, so one bad field does not cost the others.
      out.*f.member = std::move(value);
    }
  }
  if (!faults.empty()) {
    std::string joined;
    for (auto& s : faults) joined += (joined.empty() ? "" : ", ") + s;
    engine::log::warn("settings: ", source, ": ", joined, "; those settings left empty");
  }
  return out;
}

AccountSettings AccountSettings::load(const std::filesystem::path& file) {
  std::string error;
  auto text = engine::Resources::readFile(file, &error);
  if (!text) {
    engine::log::warn("settings: cannot read ", file.string(), " (", error,
                      "); account settings left empty");
    return {};
  }
  return parse(*text, file.string());
}

const AccountSettings& StaticStrings::settings() {
  // A function-local static runs its initialiser once, on the first call, even with several
  // threads. An empty result is kept as well: a file added later is not seen until the next start.
  static const AccountSettings loaded = [] {
    engine::Resources fallback(engine::Resources::defaultAssetDir());
    const engine::Resources& resources =
        engine::Engine::current() ? engine::Engine::get().resources() : fallback;
    auto file = resources.find(kSettingsFile);
    if (!file) {
      engine::log::warn("settings: no ", kSettingsFile, " in ", resources.assetDir().string(),
                        "; account settings left empty");
      return AccountSettings{};
    }
    return AccountSettings::load(*file);
  }();
  return loaded;
}

}  // namespace teko
