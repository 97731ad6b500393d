// The start-up of the publisher services: the connection tick, the chain of
// the dependency check, analytics, push messaging and the first fetch under
// one 60 s limit, and what a failed or late chain leaves off.
#include "services/GameServices.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "services/AnalyticsController.h"
#include "services/ServicesTestKit.h"

namespace {

// A TCP listener on 127.0.0.1 that can close and open again on its port.
class LoopbackListener {
 public:
  // Port 0 lets the system pick a free port, which Open records in port_. Closing at once leaves
  // the port number known while nothing listens on it, so a test can pass it to the settings first
  // and bring the network up later with Open().
  LoopbackListener() {
    Open(0);
    Close();
  }
  ~LoopbackListener() { Close(); }
  void Open(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    // Lets bind take the same port again after a Close, even while connections from the earlier
    // opening linger in the TCP wait state.
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 8);
    socklen_t size = sizeof a;
    // Reads back the port really bound: for port 0 this is the one the system chose, and for a
    // reopening it is the same number again.
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size);
    port_ = ntohs(a.sin_port);
  }
  void Open() { Open(port_); }
  void Close() {
    if (fd_ >= 0) close(fd_);
    // The -1 marks the listener as closed, so the destructor's Close after an explicit one does
    // not close a descriptor number that may since belong to something else.
    fd_ = -1;
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Drives the chain on simulated time: StepTo moves the engine and the clock together, so the 60 s
// limit passes without waiting for it. Start must come first, since it writes the settings before
// Init.
class GameServicesTest : public ServicesTest {
 protected:
  GameServices& services() { return *GameServices::Instance(); }
  // Starts the chain with the given settings; the connection states it reports are kept.
  void Start(nlohmann::json settings) {
    settings["analytics"] = {{"checkDelay", settings.value("checkDelay", 0.0)}};
    if (settings.contains("dependencies")) settings["analytics"]["dependencies"] = settings["dependencies"];
    settings.erase("checkDelay");
    settings.erase("dependencies");
    settings["remoteConfig"] = {{"fetchDelay", 0}};
    UseServiceSettings(dataDir, settings);
    engine::Clock::SetUtcNow(engine::DateTime(2025, 6, 1, 8, 0, 0, 0, engine::DateTimeKind::Utc));
    // Added before Init so that the first reported state is caught too.
    GameServices::InternetSubject.Add([this](bool online) { states.push_back(online); });
    services().Init();
  }
  // Steps to `until` seconds since Start in steps of 0.1 s; `each` runs at every step with the time.
  template <class F>
  void StepTo(double until, F&& each) {
    // The time is a sum of 0.1 steps and so not exact; the small margin prevents an extra step
    // when the sum ends just below `until`. `now` carries over between calls, so StepTo(3)
    // followed by StepTo(70) runs only the remaining 67 s.
    for (; now < until - 1e-9; now += 0.1) {
      each(now);
      Step(1, 0.1);
      engine::Clock::Advance(engine::TimeSpan::FromSeconds(0.1));
      // The probe runs apart from the step, so waiting for it here keeps the results independent
      // of thread timing.
      PlatformServices::Get().localReachability().WaitForProbe();
      // Keeps only the first moment of readiness, as the time at which the step began, because
      // `now` is raised after the loop body.
      if (ready < 0 && AnalyticsController::firebaseInitialized()) ready = now;
    }
  }
  void StepTo(double until) {
    StepTo(until, [](double) {});
  }
  int TimeOutLines() { return CountLogs("did not finish within 60 s"); }

  // Simulated seconds since Start, moved on only by StepTo.
  double now = 0;
  double ready = -1;  // when analytics became ready
  std::vector<bool> states;
};

TEST_F(GameServicesTest, WithANetworkAtLaunchTheChainStartsAtTheFirstTickAndEndsWithItsFetch) {
  Start({{"online", "on"}});
  StepTo(3);
  // The tick comes every 1 s; 0.99 allows for rounding in the summed time and 1.2 for two more
  // steps of 0.1 s.
  EXPECT_GE(ready, 0.99);
  EXPECT_LE(ready, 1.2) << "the check starts about 1 s after Init";
  ASSERT_TRUE(FinishFetches());
  EXPECT_EQ(services().state(), GameServices::StartState::Done);
  EXPECT_EQ(GameServices::FetchFirebaseSubject.value(), std::optional<bool>(true));
  EXPECT_TRUE(RemoteConfigController::isFetchDone.load());
  EXPECT_TRUE(RemoteConfigController::isInit);
  EXPECT_EQ(states, std::vector<bool>{true});
  // Runs well past the 60 s limit to show that a finished chain is not timed out afterwards.
  StepTo(70);
  EXPECT_EQ(TimeOutLines(), 0);
}

TEST_F(GameServicesTest, ANetworkFrom30SecondsStartsTheChainAtTheNextTryAndItsDropsAreReported) {
  LoopbackListener network;
  // With "auto" the connection state follows the listener's port, which stays closed until
  // network.Open().
  Start({{"online", "auto"}, {"loopback", {{"host", "127.0.0.1"}, {"port", network.port()}}}});
  StepTo(30);
  EXPECT_FALSE(AnalyticsController::firebaseInitialized());
  network.Open();
  StepTo(40);
  EXPECT_GT(ready, 30);
  // A negative answer from just before 30 s may be kept for CACHE_TIME; after that come at most
  // one 1 s tick and two steps of 0.1 s.
  EXPECT_LE(ready, 30 + LocalReachability::CACHE_TIME + 1.2) << "the first try after the kept answer";
  ASSERT_TRUE(FinishFetches());
  EXPECT_EQ(services().state(), GameServices::StartState::Done);
  network.Close();
  StepTo(50);
  network.Open();
  StepTo(60);
  // Offline from launch, online after 30 s, offline after the close at 40 s and online after the
  // reopening at 50 s. Each state lasts many ticks but appears once, because only changes are
  // reported.
  EXPECT_EQ(states, (std::vector<bool>{false, true, false, true}));
  StepTo(70);
  EXPECT_EQ(TimeOutLines(), 0);
  EXPECT_EQ(services().state(), GameServices::StartState::Done);
}

TEST_F(GameServicesTest, NoNetworkForSixtySecondsLeavesOneTimeOutLineAndTheServicesOffForTheRun) {
  LoopbackListener network;
  Start({{"online", "auto"}, {"loopback", {{"host", "127.0.0.1"}, {"port", network.port()}}}});
  // Logged before analytics is ready, so it has to wait in the queue; the count further down shows
  // that the failed chain neither sends nor drops it.
  AnalyticsController::LogEventFirebase("early_event");
  StepTo(61);
  EXPECT_EQ(TimeOutLines(), 1);
  EXPECT_TRUE(HasLog(engine::LogType::Error, "GameServices: checking and fixing the service dependencies failed"));
  network.Open();
  StepTo(90);
  // The tick outlives the failed chain: the connection opened at 61 s is still reported, though it
  // starts nothing.
  EXPECT_EQ(states, (std::vector<bool>{false, true}));
  EXPECT_FALSE(AnalyticsController::firebaseInitialized()) << "a later connection starts nothing";
  EXPECT_EQ(AnalyticsController::queuedCount(), 1u) << "the queued event stays queued";
  EXPECT_EQ(PlatformServices::Get().localRemoteConfig().fetchesStarted(), 0);
  EXPECT_FALSE(RemoteConfigController::isFetchDone.load());
  EXPECT_EQ(TimeOutLines(), 1);
  EXPECT_EQ(services().state(), GameServices::StartState::Failed);
}

TEST_F(GameServicesTest, AnUnavailableOrLateDependencyCheckEndsTheChainWithOneLine) {
  struct Case {
    const char* name;
    const char* dependencies;
    double checkDelay;
    const char* line;
  };
  // The first case fails by its answer, the second by the limit. In the second the check starts
  // about 1 s after Init and answers 61 s later, near 62 s, so the steps up to 70 s also cover a
  // good answer that arrives after the failure and must change nothing.
  const Case cases[] = {
      {"unavailable", "unavailable", 0, "the analytics dependencies are unresolved (UnavailableOther)"},
      {"answered after the limit", "available", 61, "did not finish within 60 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The chain starts once per run, so each case needs a fresh engine. Without now = 0,
    // StepTo(70) would take no step at all in the second case.
    engine::ResetEngine();
    logs.clear();
    now = 0;
    Start({{"online", "on"}, {"dependencies", c.dependencies}, {"checkDelay", c.checkDelay}});
    StepTo(70);
    EXPECT_EQ(CountLogs("checking and fixing the service dependencies failed"), 1);
    EXPECT_EQ(CountLogs(c.line), 1);
    // Only the unavailable case writes this line; the late check does answer "available", so there
    // the count is 0.
    EXPECT_EQ(CountLogs("could not resolve the analytics dependencies: UnavailableOther"),
              std::string(c.dependencies) == "unavailable" ? 1 : 0);
    EXPECT_FALSE(AnalyticsController::firebaseInitialized());
    EXPECT_EQ(PlatformServices::Get().localRemoteConfig().fetchesStarted(), 0);
    EXPECT_EQ(services().state(), GameServices::StartState::Failed);
  }
}

TEST_F(GameServicesTest, ThePushTokenIsMadeOnceKeptAndHandedOnFromAWorkerButNeverLogged) {
  Start({{"online", "on"}});
  StepTo(3);
  // The token is handed on from a worker thread, so the checks below wait for it to finish.
  PlatformServices::Get().localPush().WaitForWorkers();
  EXPECT_TRUE(services().SendToken.load());
  std::string token = PlatformServices::Get().localPush().Token();
  ASSERT_EQ(token.size(), 32u);
  std::string kept;
  std::getline(std::ifstream(dataDir + "/" + LocalPushMessaging::TOKEN_FILE), kept);
  EXPECT_EQ(kept, token);
  // Kept as the sign-in code is: the owner's alone, in a folder of the owner's alone.
  struct stat info {};
  ASSERT_EQ(stat((dataDir + "/" + LocalPushMessaging::TOKEN_FILE).c_str(), &info), 0);
  // The mask leaves only the permission bits, as st_mode also holds the file type.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((dataDir + "/service-state").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  auto tokens = Lines("attribution", "uninstall_token");
  ASSERT_EQ(tokens.size(), 1u);
  // The attribution record states only that a token exists, not its value.
  EXPECT_EQ(tokens[0]["token"], "present");
  for (auto& [type, line] : logs) EXPECT_EQ(line.find(token), std::string::npos) << line;
  for (const char* name : {"attribution", "analytics", "remote-config"})
    for (auto& line : Lines(name)) EXPECT_EQ(line.dump().find(token), std::string::npos) << name;

  PlatformServices::Shutdown();  // the next run keeps the token
  EXPECT_EQ(PlatformServices::Get().localPush().Token(), token);
}

TEST_F(GameServicesTest, APushMessageIsOnlyWrittenAsADeveloperLine) {
  Start({{"online", "on"}});
  // Two seconds take the run past the first tick at about 1 s, where the chain starts, before a
  // message is delivered.
  StepTo(2);
  PlatformServices::Get().localPush().Deliver({"sender", {{"title", "hello"}}});
  PlatformServices::Get().localPush().WaitForWorkers();
  EXPECT_TRUE(HasLog(engine::LogType::Error, "Received a new message"));
}

}  // namespace
