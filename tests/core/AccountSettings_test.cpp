// The account settings file: the shipped one is complete, and every kind of damage gives one
// log line and empty (safe) values instead of a crash or a half-read key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "CoreTestSupport.h"
#include "core/StaticStrings.h"
#include "platform/Engine.h"

namespace fs = std::filesystem;
using teko::AccountSettings;
using teko::StaticStrings;
using teko::testing::LogCapture;
using teko::testing::ScratchDir;

namespace {

// Loads the account settings from the shipped asset, through StaticStrings, and from scratch files
// that are each damaged in one way, then checks the fields and the captured log lines together. A
// LogCapture has to exist before the load, because it collects only what is logged while it is
// alive. The cases that damage a single field are edits of one valid text, so the untouched fields
// show whether the rest of the file was still read.
const fs::path kShipped = fs::path(TEKO_TEST_DIR) / ".." / "assets" / "settings.json";

// The two addresses use different schemes on purpose of the checks below: termsOfUseUrl is plain
// http and must still be read in the single-field cases, so refusing http would fail them.
const char* kValid = R"({
  "mediationAppKeyAndroid": "0a1b2c3d",
  "mediationAppKeyAndroidPublisher": "0a1b2c3d4",
  "attributionTokenLevelStart": "abc123",
  "attributionTokenLevelPassed": "def456",
  "attributionTokenLevelFailed": "ghi789",
  "privacyPolicyUrl": "https://a.example/p",
  "termsOfUseUrl": "http://a.example/t"
})";

// Changes the first occurrence only, in a copy. The searched text must be present: otherwise find
// gives npos and replace throws std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST(AccountSettings, TheShippedFileIsCompleteAndValid) {
  LogCapture log;
  AccountSettings s = AccountSettings::load(kShipped);
  // The streamed front() is evaluated only when the expectation fails, so it never runs on an
  // empty list.
  EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
  // Only lengths and schemes are checked, so the shipped values can change without touching this
  // test.
  EXPECT_EQ(s.mediationAppKeyAndroid.size(), 8u);
  EXPECT_EQ(s.mediationAppKeyAndroidPublisher.size(), 9u);
  EXPECT_EQ(s.attributionTokenLevelStart.size(), 6u);
  EXPECT_EQ(s.attributionTokenLevelPassed.size(), 6u);
  EXPECT_EQ(s.attributionTokenLevelFailed.size(), 6u);
  EXPECT_TRUE(s.privacyPolicyUrl.starts_with("https://"));
  EXPECT_TRUE(s.termsOfUseUrl.starts_with("https://"));
}

TEST(AccountSettings, StaticStringsReadThemFromTheAssetFolder) {
  LogCapture log;
  engine::Engine e;
  AccountSettings shipped = AccountSettings::load(kShipped);
  EXPECT_EQ(StaticStrings::MediationAppKeyAndroidPublisher(),
            shipped.mediationAppKeyAndroidPublisher);
  EXPECT_EQ(StaticStrings::AttributionTokenLevelFailed(), shipped.attributionTokenLevelFailed);
  // The cookies address has no field of its own; it is expected to be the privacy policy's.
  EXPECT_EQ(StaticStrings::cookiesPolicyUrl(), shipped.privacyPolicyUrl);
  EXPECT_EQ(StaticStrings::termsOfUseUrl(), shipped.termsOfUseUrl);
  EXPECT_TRUE(log.warnings.empty());
}

struct DamageCase {
  const char* name;
  std::optional<std::string> text;  // nullopt: no file at all
  const char* mentioned;            // a word the one warning must contain
  bool othersKept;                  // the undamaged fields still read
};

// GoogleTest finds this through the argument's namespace and prints the case name instead of raw
// bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class AccountSettingsDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(AccountSettingsDamage, GivesOneLineAndEmptyValues) {
  const DamageCase& c = GetParam();
  ScratchDir dir;
  fs::path file = dir.path / "settings.json";
  // Tests whether there is a text, not whether it is empty: "Missing" creates no file, "Empty"
  // creates one of zero bytes. The temporary stream closes at the end of the statement, so the
  // text is on disk before the load.
  if (c.text) std::ofstream(file) << *c.text;

  LogCapture log;
  AccountSettings s = AccountSettings::load(file);
  // Stops the test here on failure, since the next line reads warnings[0].
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find(c.mentioned), std::string::npos) << log.warnings[0];
  // No case damages these two fields on their own, so they stand for the rest of the file.
  EXPECT_EQ(!s.attributionTokenLevelStart.empty(), c.othersKept);
  EXPECT_EQ(!s.termsOfUseUrl.empty(), c.othersKept);
  // The damaged field is never half-read.
  EXPECT_TRUE(s.mediationAppKeyAndroid.empty() || s.mediationAppKeyAndroid == "0a1b2c3d");
  EXPECT_TRUE(s.privacyPolicyUrl.empty() || s.privacyPolicyUrl == "https://a.example/p");
}

// The 60 characters of "Truncated" end inside the second key's name, after the first pair is
// complete, so the case shows that a broken file does not pass on what came before the break.
// Names become part of the test names and must be unique, with no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountSettingsDamage,
    ::testing::Values(
        DamageCase{"Missing", std::nullopt, "settings.json", false},
        DamageCase{"Truncated", std::string(kValid).substr(0, 60), "not a JSON object", false},
        DamageCase{"Empty", "", "not a JSON object", false},
        DamageCase{"NotAnObject", "[1, 2, 3]", "not a JSON object", false},
        DamageCase{"KeyIsANumber", replaced(kValid, "\"0a1b2c3d\",", "12345678,"),
                   "mediationAppKeyAndroid is not a string", true},
        DamageCase{"KeyHasTheWrongForm", replaced(kValid, "\"0a1b2c3d\",", "\"0a1b2c3\","),
                   "mediationAppKeyAndroid is not 8 hexadecimal digits", true},
        DamageCase{"AddressIsNotAWebAddress",
                   replaced(kValid, "https://a.example/p", "file:///etc/passwd"),
                   "privacyPolicyUrl is not an http(s) address", true},
        DamageCase{"FieldMissing", replaced(kValid, "\"privacyPolicyUrl\"", "\"privacy\""),
                   "privacyPolicyUrl missing", true}),
    [](const auto& param) { return std::string(param.param.name); });

// One field has the wrong type and the others are missing, yet a single line must carry both the
// source name given to parse and the missing field.
TEST(AccountSettings, SeveralFaultsStillGiveOneLine) {
  LogCapture log;
  AccountSettings s = AccountSettings::parse(R"({"mediationAppKeyAndroid": 1})", "test.json");
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("test.json"), std::string::npos);
  EXPECT_NE(log.warnings[0].find("termsOfUseUrl missing"), std::string::npos);
  EXPECT_TRUE(s.mediationAppKeyAndroid.empty());
}

}  // namespace
