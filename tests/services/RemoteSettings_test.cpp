// The remote settings against a local HTTP server: the remote document (and its cache), the
// cache when the server is gone, the defaults without either, and documents that are broken,
// of the wrong types or too slow.
#include "services/RemoteSettings.h"

#include <gtest/gtest.h>

#include "tests/services/LocalHttpServer.h"
#include "tests/services/ServicesTestSupport.h"

namespace teko::servicetest {
namespace {

using Origin = RemoteSettingsAnswer::Origin;

// Runs one fetch to its end. The callback writes to locals by reference, so wait() has to come
// before the return. The count checks that a fetch answers exactly once, whether it succeeds,
// falls back or has no address to ask.
RemoteSettingsAnswer fetchOnce(RemoteSettings& r) {
  RemoteSettingsAnswer got;
  int answers = 0;
  r.fetch([&](const RemoteSettingsAnswer& a) {
    got = a;
    ++answers;
  });
  r.wait();
  EXPECT_EQ(answers, 1);
  return got;
}

TEST(RemoteSettings, ARemoteDocumentIsUsedAndCachedThenTheCacheServesWhenOffline) {
  TempDir dir;
  LogCapture log;
  std::string url;
  {
    LocalHttpServer server([](const HttpRequest&) {
      // The document also holds a key that the test never asks for; the answer must still count as
      // remote.
      return HttpAnswer{200, R"({"show_interstitial_ads_interval": 25, "DebugSetting": "x"})"};
    });
    // Copied out of the block because the second half of the test needs the address after the
    // server has been destroyed.
    url = server.url("/settings.json");
    RemoteSettings remote(url, dir.path);
    RemoteSettingsAnswer a = fetchOnce(remote);
    EXPECT_EQ(a.origin, Origin::Remote);
    EXPECT_EQ(a.getInt("show_interstitial_ads_interval"), 25);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].path, "/settings.json");
  }
  // The server is gone: the cached values, with one line that names no address.
  RemoteSettings offline(url, dir.path, 1.0);
  // Same address and same directory as before: nobody listens there now, so the 25 can come just
  // from the file that the first fetch left behind.
  RemoteSettingsAnswer b = fetchOnce(offline);
  EXPECT_EQ(b.origin, Origin::Cached);
  EXPECT_EQ(b.getInt("show_interstitial_ads_interval"), 25);
  EXPECT_TRUE(log.contains("using the cached values"));
  EXPECT_FALSE(log.contains(url));
  EXPECT_FALSE(log.contains("127.0.0.1"));
}

TEST(RemoteSettings, NoAddressGivesTheDefaultsAtOnceAndAsksNobody) {
  TempDir dir;
  RemoteSettings remote("", dir.path);
  RemoteSettingsAnswer a = fetchOnce(remote);
  EXPECT_EQ(a.origin, Origin::Default);
  // Without a fallback argument the getter returns an empty optional, so a caller can tell a
  // missing setting from a stored one.
  EXPECT_FALSE(a.getInt("show_interstitial_ads_interval").has_value());
  EXPECT_FALSE(std::filesystem::exists(dir.path / RemoteSettings::kCacheFile));
}

// The answer the server gives and the words that the log line must contain to explain why it was
// refused.
struct BadCase {
  const char* name;
  HttpAnswer answer;
  const char* reason;
};

class BadAnswers : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadAnswers, GiveOneLineAndTheCachedOrDefaultValues) {
  const BadCase c = GetParam();
  // The handler refers to c from the server's thread; c is declared first and therefore outlives
  // the server.
  LocalHttpServer server([&](const HttpRequest&) { return c.answer; });
  for (bool cached : {false, true}) {
    TempDir dir;
    // The temporary stream is closed at the end of the statement, so the cache file is complete
    // before RemoteSettings is created.
    if (cached) std::ofstream(dir.path / RemoteSettings::kCacheFile) << R"({"DestroyGame": false})";
    LogCapture log;
    // The last argument is the time limit in seconds. Half a second is well under the 2.0 that the
    // "TooSlow" answer waits.
    RemoteSettings remote(server.url(), dir.path, 0.5);
    RemoteSettingsAnswer a = fetchOnce(remote);
    EXPECT_EQ(a.origin, cached ? Origin::Cached : Origin::Default) << c.name;
    // False in both rounds, once from the cache and once from the fallback. In the "WrongType"
    // case this also shows that the text "yes" is not taken for true.
    EXPECT_FALSE(a.getBool("DestroyGame", false));
    int lines = 0;
    // Adds 1 for each log line that holds the reason, so a repeated complaint fails the test just
    // as a missing one does.
    for (auto& l : log.infos) lines += l.find(c.reason) != std::string::npos;
    EXPECT_EQ(lines, 1) << c.name;
    // A bad answer never replaces the cache.
    if (cached)
      EXPECT_EQ(readAll(dir.path / RemoteSettings::kCacheFile), R"({"DestroyGame": false})");
    else
      EXPECT_FALSE(std::filesystem::exists(dir.path / RemoteSettings::kCacheFile));
  }
}

// "ServerError" and "TooSlow" carry a valid empty object, so the status or the delay alone must
// cause the refusal. "NegativeInterval" has the right JSON type but a value out of range, and is
// refused with the same words as a wrong type.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAnswers,
    ::testing::Values(BadCase{"NotJson", {200, "<html>sorry</html>"}, "not JSON"},
                      BadCase{"NotAnObject", {200, "[1, 2]"}, "not a JSON object"},
                      BadCase{"WrongType", {200, R"({"DestroyGame": "yes"})"}, "wrong type"},
                      BadCase{"NegativeInterval",
                              {200, R"({"show_interstitial_ads_interval": -5})"},
                              "wrong type"},
                      BadCase{"ServerError", {500, "{}"}, "HTTP status 500"},
                      BadCase{"TooSlow", {200, "{}", 2.0}, "Timeout"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RemoteSettings, OnlyHttpAddressesAreFetched) {
  TempDir dir;
  LogCapture log;
  // A path that normally exists on a Unix system, so the empty values below mean that the scheme
  // was refused and not that a file was missing.
  RemoteSettings remote("file:///etc/passwd", dir.path);
  RemoteSettingsAnswer a = fetchOnce(remote);
  EXPECT_EQ(a.origin, Origin::Default);
  EXPECT_TRUE(a.values.empty());
}

}  // namespace
}  // namespace teko::servicetest
