// Reachability by the settings' online mode: on and off as they say, auto by
// a TCP connection to the loopback address, kept for 5 s; an address that is
// not a loopback one is never tried.
#include "services/platform/LocalReachability.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "services/platform/EngineServiceClock.h"
#include "engine/testing/EngineTest.h"

namespace {

class LocalReachabilityTest : public engine::EngineTest {
 protected:
  // A listening socket on 127.0.0.1; its port.
  int Listen() {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listener, 4);
    socklen_t size = sizeof a;
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &size);
    return ntohs(a.sin_port);
  }
  void TearDown() override {
    if (listener >= 0) close(listener);
    EngineTest::TearDown();
  }
  // Asks, then waits for the try it started, and asks again.
  static bool Ask(LocalReachability& r) {
    r.IsReachable();
    r.WaitForProbe();
    return r.IsReachable();
  }
  int listener = -1;
  EngineServiceClock clock;
};

TEST_F(LocalReachabilityTest, OnAndOffAnswerAsTheySay) {
  LocalReachability on(OnlineMode::On, {}, clock), off(OnlineMode::Off, {}, clock);
  EXPECT_TRUE(on.IsReachable());
  EXPECT_FALSE(off.IsReachable());
}

TEST_F(LocalReachabilityTest, AutoConnectsToTheLoopbackAddressAndKeepsTheAnswerFiveSeconds) {
  engine::Clock::SetUtcNow(engine::DateTime(2025, 6, 1, 8, 0, 0, 0, engine::DateTimeKind::Utc));
  int port = Listen();
  LocalReachability r(OnlineMode::Auto, {"127.0.0.1", port}, clock);
  EXPECT_TRUE(Ask(r));
  close(listener);
  listener = -1;
  engine::Clock::Advance(engine::TimeSpan::FromSeconds(4));
  EXPECT_TRUE(Ask(r)) << "kept";
  engine::Clock::Advance(engine::TimeSpan::FromSeconds(1.5));
  EXPECT_FALSE(Ask(r)) << "tried again: nobody listens";
}

TEST_F(LocalReachabilityTest, AnAddressOutsideTheMachineIsNeverTried) {
  EXPECT_TRUE(LocalReachability::IsLoopback("127.0.0.1"));
  EXPECT_TRUE(LocalReachability::IsLoopback("127.9.8.7"));
  EXPECT_TRUE(LocalReachability::IsLoopback("::1"));
  EXPECT_TRUE(LocalReachability::IsLoopback("localhost"));
  EXPECT_FALSE(LocalReachability::IsLoopback("10.0.0.1"));
  EXPECT_FALSE(LocalReachability::IsLoopback("example.com"));
  LocalReachability r(OnlineMode::Auto, {"192.0.2.1", 80}, clock);
  EXPECT_FALSE(Ask(r));
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "\"192.0.2.1\" is not a loopback address"));
}

}  // namespace
