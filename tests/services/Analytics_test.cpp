// The analytics journal (JSON Lines in the data folder, size-capped and rotated, stopping with
// one warning when it cannot write) and the uploader (batches by POST, an on-disk queue that
// outlives an outage and a restart: every record delivered once, in order).
#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "services/AnalyticsJournal.h"
#include "services/AnalyticsUploader.h"
#include "tests/services/LocalHttpServer.h"
#include "tests/services/ServicesTestSupport.h"

namespace teko::servicetest {
namespace {

// A collector that is down (503) until told otherwise, and keeps what it took.
struct Collector {
  // Atomic, because the test flips it while the server may be answering a request.
  std::atomic<bool> up{false};
  std::mutex mutex;
  std::vector<nlohmann::json> taken;
  // Declared last and so destroyed first: the handler uses the members above, which must outlive
  // the server.
  LocalHttpServer server{[this](const HttpRequest& r) {
    if (!up) return HttpAnswer{503, "{}"};
    // With exceptions turned off, a malformed body gives a discarded value, which is not an array
    // and so gets the 400 below instead of throwing inside the handler.
    nlohmann::json batch = nlohmann::json::parse(r.body, nullptr, false);
    if (!batch.is_array()) return HttpAnswer{400, "{}"};
    std::lock_guard lock(mutex);
    for (auto& record : batch) taken.push_back(record);
    return HttpAnswer{200, "{}"};
  }};
  // Takes the mutex itself, and std::mutex is not recursive, so it must not be called by a test
  // that already holds the lock.
  std::vector<std::string> names() {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (auto& t : taken) out.push_back(t["name"].get<std::string>());
    return out;
  }
};

TEST(AnalyticsJournal, WritesOneJsonObjectALineWithTheParametersInOrder) {
  TempDir dir;
  ManualClock clock;
  // The null last argument means no uploader: the records go to the file alone.
  AnalyticsJournal journal(dir.path, 1 << 20, clock, nullptr);
  journal.logEvent("level_end", {{"level", 3}, {"pass", std::string("True")}, {"star", 2}});
  journal.setUserProperty("total_coins", "150");
  journal.trackEvent("level_passed", "p7m2xd");
  auto l = lines(readAll(dir.path / AnalyticsJournal::kFileName));
  ASSERT_EQ(l.size(), 3u);
  auto event = nlohmann::ordered_json::parse(l[0]);
  EXPECT_EQ(event["type"], "event");
  EXPECT_EQ(event["name"], "level_end");
  EXPECT_EQ(event["params"].dump(), R"({"level":3,"pass":"True","star":2})");
  EXPECT_EQ(nlohmann::json::parse(l[1])["value"], "150");
  // The attribution token is the account's: it stays out of the file.
  EXPECT_EQ(l[2].find("p7m2xd"), std::string::npos);
}

TEST(AnalyticsJournal, AFirstStartMakesTheDataFolderItWritesTo) {
  TempDir dir;
  ManualClock clock;
  const auto folder = dir.path / "new" / "data";
  AnalyticsJournal journal(folder, 1 << 20, clock, nullptr);
  journal.logEvent("game_start", {});
  EXPECT_TRUE(journal.writing());
  EXPECT_EQ(lines(readAll(folder / AnalyticsJournal::kFileName)).size(), 1u);
}

TEST(AnalyticsJournal, PastItsCapTheFileMovesAsideAndANewOneStarts) {
  TempDir dir;
  ManualClock clock;
  AnalyticsJournal journal(dir.path, 2048, clock, nullptr);
  // A record takes over 40 bytes, so a hundred of them exceed twice the cap and the file moves
  // aside more than once. The older ".1" has to be replaced, since no ".2" may appear.
  for (int i = 0; i < 100; ++i) journal.logEvent("e" + std::to_string(i), {{"n", i}});
  const auto file = dir.path / AnalyticsJournal::kFileName;
  const auto old = dir.path / (std::string(AnalyticsJournal::kFileName) + ".1");
  EXPECT_LE(std::filesystem::file_size(file), 2048u);
  EXPECT_LE(std::filesystem::file_size(old), 2048u);
  EXPECT_FALSE(std::filesystem::exists(dir.path / "analytics.jsonl.2"));
  auto last = lines(readAll(file));
  // The newest record is in the current file, not in the one moved aside.
  EXPECT_EQ(nlohmann::json::parse(last.back())["name"], "e99");
}

TEST(AnalyticsJournal, AnUnwritableDataFolderGivesOneWarningAndTheGamePlaysOn) {
  // A folder that is not one (a file in its place) cannot be written, even by root.
  TempDir dir;
  // The temporary stream closes at the end of this statement, so the file is in place before the
  // journal tries to use its path as a folder.
  std::ofstream(dir.path / "not-a-folder") << "x";
  LogCapture log;
  ManualClock clock;
  AnalyticsJournal journal(dir.path / "not-a-folder", 1 << 20, clock, nullptr);
  for (int i = 0; i < 5; ++i) journal.logEvent("e", {});
  EXPECT_FALSE(journal.writing());
  // Five events but one warning: after the first failure the journal gives up instead of trying,
  // and warning, again for each event.
  EXPECT_EQ(log.warnings.size(), 1u);
}

TEST(AnalyticsJournal, AFullDiskStopsTheWritingWithOneWarning) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  // /dev/full can be opened but refuses writes for lack of space, so the failure comes at the
  // write and not, as in the test above, at the folder.
  std::filesystem::create_symlink("/dev/full", dir.path / AnalyticsJournal::kFileName);
  LogCapture log;
  ManualClock clock;
  AnalyticsJournal journal(dir.path, 1 << 20, clock, nullptr);
  for (int i = 0; i < 5; ++i) journal.logEvent("e", {});
  EXPECT_FALSE(journal.writing());
  EXPECT_EQ(log.warnings.size(), 1u);
}

TEST(AnalyticsUploader, OfflineThenOnlineDeliversEveryRecordOnceInOrder) {
  TempDir dir;
  Collector collector;
  {
    AnalyticsUploader up(collector.server.url("/collect"), dir.path, 3);
    // The raw strings join around the number, giving {"name":"e0"} to {"name":"e6"}.
    for (int i = 0; i < 7; ++i) up.enqueue(R"({"name":"e)" + std::to_string(i) + R"("})");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The pause leaves time for a delivery attempt; a 503 answer must leave all seven records
    // queued.
    EXPECT_EQ(up.queued(), 7u);  // the collector is down
    // Set before the retry, which would otherwise meet another 503.
    collector.up = true;
    up.retryNow();
    ASSERT_TRUE(up.waitUntilEmpty(10));
  }
  EXPECT_EQ(collector.names(),
            (std::vector<std::string>{"e0", "e1", "e2", "e3", "e4", "e5", "e6"}));
  for (const auto& r : collector.server.requests()) EXPECT_EQ(r.method, "POST");
  // Read after the uploader is gone. Delivered records must have left the file too, or the next
  // start would send them again.
  EXPECT_EQ(readAll(dir.path / AnalyticsUploader::kQueueFile), "");
}

TEST(AnalyticsUploader, TheQueueSurvivesARestartDuringAnOutage) {
  TempDir dir;
  Collector collector;
  {
    AnalyticsUploader up(collector.server.url(), dir.path, 10);
    for (int i = 0; i < 4; ++i) up.enqueue(R"({"name":"a)" + std::to_string(i) + R"("})");
  }  // the game quits while the collector is down
  // The destructor has run and nothing was delivered, so the file must hold all four records, one
  // a line.
  EXPECT_EQ(lines(readAll(dir.path / AnalyticsUploader::kQueueFile)).size(), 4u);
  collector.up = true;
  {
    AnalyticsUploader up(collector.server.url(), dir.path, 10);
    // Queued behind the four records read back from the folder, so it must arrive after them.
    up.enqueue(R"({"name":"b0"})");
    ASSERT_TRUE(up.waitUntilEmpty(10));
  }
  // Called before the lock below is taken, because names() locks the same mutex.
  EXPECT_EQ(collector.names(), (std::vector<std::string>{"a0", "a1", "a2", "a3", "b0"}));
  // Sequence numbers go on across the restart.
  std::lock_guard lock(collector.mutex);
  // The first uploader's records carry 1 to 4 and "b0" carries 5; a counter starting again would
  // give it 1.
  for (size_t i = 0; i < collector.taken.size(); ++i)
    EXPECT_EQ(collector.taken[i]["seq"].get<int>(), int(i + 1));
}

TEST(AnalyticsUploader, TheJournalHandsItsRecordsOverWithTheToken) {
  TempDir dir;
  Collector collector;
  collector.up = true;
  ManualClock clock;
  // Declared before the journal, which holds a pointer to it and is therefore destroyed first.
  AnalyticsUploader up(collector.server.url(), dir.path, 20);
  AnalyticsJournal journal(dir.path, 1 << 20, clock, &up);
  journal.logEvent("level_start", {{"level", 1}});
  journal.trackEvent("level_passed", "p7m2xd");
  ASSERT_TRUE(up.waitUntilEmpty(10));
  std::lock_guard lock(collector.mutex);
  ASSERT_EQ(collector.taken.size(), 2u);
  EXPECT_EQ(collector.taken[0]["params"]["level"], 1);
  // The token that the journal keeps out of its file does reach the collector.
  EXPECT_EQ(collector.taken[1]["token"], "p7m2xd");
}

}  // namespace
}  // namespace teko::servicetest
