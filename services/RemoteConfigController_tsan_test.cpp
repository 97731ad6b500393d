// The remote configuration's hand-over between threads, built and run under
// ThreadSanitizer: the fetch ends on a worker thread, which replaces the key
// set whole and then sets the fetch-over flag, while the main thread goes on
// reading switches. A data race fails the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "services/RemoteConfigController.h"
#include "services/platform/LocalRemoteConfig.h"

namespace {

// Waits run at once; the time is fixed.
class FixedClock : public ServiceClock {
 public:
  engine::DateTime UtcNow() const override { return engine::DateTime(2025, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc); }
  // Runs the action at once on the calling thread and ignores the delay, so the tests do not wait
  // in real time.
  void After(double, std::function<void()> action) override { action(); }
};

class HandOverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs that go on side by side out of each other's
    // folder.
    dir = (std::filesystem::temp_directory_path() / ("quindle-tsan-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The reader's state is static and outlives a test, so it is cleared both before and after.
    RemoteConfigController::Reset();
    // The worker thread logs as well as the main one, hence the lock around the lines.
    engine::Debug::SetSink([this](engine::LogType, const std::string& line) {
      std::lock_guard<std::mutex> lock(linesMutex);
      lines.push_back(line);
    });
  }
  void TearDown() override {
    // Drops the pointer to the test's local service, which is already gone by now. The sink is
    // removed next because it refers to this fixture.
    RemoteConfigController::Reset();
    engine::Debug::SetSink(nullptr);
    std::filesystem::remove_all(dir);
  }
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before a fetch can read it.
  void WriteSource(const nlohmann::json& values) { std::ofstream(dir + "/remote-config.json") << values.dump(); }
  bool Logged(const std::string& part) {
    std::lock_guard<std::mutex> lock(linesMutex);
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::string dir;
  FixedClock clock;
  std::mutex linesMutex;
  std::vector<std::string> lines;
};

TEST_F(HandOverTest, ReadersSeeTheOldKeysOrAllTheNewOnesAndTheNewOnesOnceTheFetchIsOver) {
  constexpr int kKeys = 300;
  nlohmann::json values = nlohmann::json::object();
  for (int i = 0; i < kKeys; ++i) values["k" + std::to_string(i)] = i;
  // This makes 301 keys in all, the kKeys + 1 that the checks below expect.
  values["enable_inter_start"] = false;
  WriteSource(values);
  RemoteConfigSettings settings;
  settings.fetchDelay = 0;
  LocalRemoteConfig service(dir, settings, clock);
  RemoteConfigController::UseService(&service);

  std::atomic<bool> chainDone{false};
  RemoteConfigController::FetchData([&] { chainDone.store(true); });
  int partial = 0, reads = 0;
  while (!RemoteConfigController::isFetchDone.load()) {
    size_t known = RemoteConfigController::firebaseRemoteKeys()->size();
    // A snapshot may hold 0 keys or all 301; a size in between would be a set seen half filled.
    if (known != 0 && known != kKeys + 1) ++partial;
    // The last numbered key, k299, must read as -1 before the swap or as 299 after it.
    int last = RemoteConfigController::GetIntConfig("k" + std::to_string(kKeys - 1), -1);
    if (last != -1 && last != kKeys - 1) ++partial;
    // Either answer is right at this point, so it is not checked; the read is there to run against
    // the worker's swap.
    RemoteConfigController::GetBoolConfig("enable_inter_start", true);
    ++reads;
  }
  EXPECT_EQ(partial, 0) << "after " << reads << " reads";
  EXPECT_EQ(RemoteConfigController::firebaseRemoteKeys()->size(), static_cast<size_t>(kKeys + 1));
  EXPECT_EQ(RemoteConfigController::GetIntConfig("k7", -1), 7);
  EXPECT_FALSE(RemoteConfigController::GetBoolConfig("enable_inter_start", true));
  // The flag is set before the final log line and the done callback, so the worker has to finish
  // before those two are checked. It also must not touch chainDone after the test has returned.
  service.WaitForWorkers();
  EXPECT_TRUE(chainDone.load());
  EXPECT_TRUE(Logged("Remote data loaded and ready"));
}

TEST_F(HandOverTest, AThrottledFetchReportsItsEndTimeFromTheWorkerAndKeepsTheDefaults) {
  WriteSource({{"enable_inter_start", false}});
  RemoteConfigSettings settings;
  settings.fetchDelay = 0;
  settings.fetch = RemoteConfigSettings::Outcome::Throttled;
  settings.throttledUntil = engine::DateTime(2025, 6, 1, 13, 30, 0, 0, engine::DateTimeKind::Utc);
  LocalRemoteConfig service(dir, settings, clock);
  RemoteConfigController::UseService(&service);
  RemoteConfigController::FetchData();
  while (!RemoteConfigController::isFetchDone.load()) EXPECT_TRUE(RemoteConfigController::GetBoolConfig("enable_inter_start", true));
  service.WaitForWorkers();
  EXPECT_TRUE(Logged("Fetch throttled until 2025-06-01 13:30:00"));
  // Checked once more after the worker has ended, when no late change can follow.
  EXPECT_TRUE(RemoteConfigController::GetBoolConfig("enable_inter_start", true));
  EXPECT_EQ(service.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
}

}  // namespace
