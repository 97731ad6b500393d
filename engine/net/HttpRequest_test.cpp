// Transfers against an HTTP server of the test's own on 127.0.0.1: every
// download is bounded in size, time and speed, and a redirect is followed
// only to the same host, over HTTP or HTTPS, at most three times.
#include "engine/net/HttpRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/testing/EngineTest.h"
#include "engine/testing/TestHttpServer.h"

namespace engine {
namespace {

// Gives each test a fresh server over a directory with one 5000-byte file; the size limits and
// expected lengths below rest on that number.
class HttpRequestTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    served = TempDir("served");
    server = std::make_unique<TestHttpServer>(served);
    std::ofstream(served + "/file", std::ios::binary) << std::string(5000, 'x');
  }
  void TearDown() override {
    server.reset();
    EngineTest::TearDown();
  }
  // Polls until the request ends; a request that never ends fails the test after 20 s.
  void Finish(HttpRequest& request) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (request.Poll() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A fatal assertion in a helper leaves only the helper, so the calling test still goes on to
    // its own checks.
    ASSERT_TRUE(request.done()) << "never ended";
  }
  std::string served;
  std::unique_ptr<TestHttpServer> server;
};

TEST_F(HttpRequestTest, ADownloadPastItsSizeTimeOrSpeedBoundFailsAndKeepsNoBody) {
  struct Case {
    const char* name;
    HttpRequest::Options options;
    TestHttpServer::Fault fault;
    bool succeeds;
    const char* error;
  };
  HttpRequest::Options small;
  small.maxSize = 1000;
  HttpRequest::Options roomy;
  // Equal to the file's length, to show that the limit itself is still allowed.
  roomy.maxSize = 5000;
  HttpRequest::Options slow;
  // Asks for 1 MiB a second and tolerates one second below it, so a 5 s stall breaks the bound.
  // The total time stays at its default of 300 s and cannot be what ends this case.
  slow.lowSpeedLimit = 1 << 20;
  slow.lowSpeedTime = 1;
  HttpRequest::Options brief;
  // Far shorter than the 5 s of silence, and shorter than the low-speed check's default 10 s, so
  // the total time is the bound that acts.
  brief.totalTimeout = 0.3;
  TestHttpServer::Fault chunked;
  chunked.chunked = true;
  TestHttpServer::Fault stall;
  stall.stallSeconds = 5;
  TestHttpServer::Fault silent;
  silent.silentSeconds = 5;
  const Case cases[] = {
      {"announced larger than the bound", small, {}, false, "larger than 1000 bytes"},
      {"larger, with no length announced", small, chunked, false, "larger than 1000 bytes"},
      {"exactly at the bound", roomy, {}, true, ""},
      {"at the bound, with no length announced", roomy, chunked, true, ""},
      {"a stall below the lowest speed", slow, stall, false, ""},
      {"longer than the whole time allowed", brief, silent, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets the fault of the same file anew before its request starts, so none carries
    // over from the case before.
    server->SetFault("file", c.fault);
    HttpRequest request(server->root() + "/file", c.options);
    Finish(request);
    EXPECT_EQ(request.succeeded(), c.succeeds) << request.error();
    EXPECT_NE(request.error().find(c.error), std::string::npos) << request.error();
    EXPECT_EQ(request.received(), c.succeeds ? 5000u : 0u) << "a failed request keeps nothing";
  }
}

TEST_F(HttpRequestTest, ARedirectIsFollowedOnlyToTheSameHostOverHttpAtMostThreeTimes) {
  // Serves the same directory, so a redirect followed to it would find the file; only the host
  // check makes that case fail.
  TestHttpServer other(served);
  auto redirect = [&](const std::string& from, const std::string& to) {
    TestHttpServer::Fault f;
    f.redirectTo = to;
    server->SetFault(from, f);
  };
  redirect("same", "/file");
  redirect("absolute", server->root() + "/file");
  redirect("elsewhere", "http://localhost:" + std::to_string(other.port()) + "/file");
  redirect("plain_file", "file:///etc/passwd");
  // The redirects form one chain, r0 to r1 to r2 to r3 to the file. Starting at r1 takes three
  // hops and is allowed; starting at r0 needs a fourth, which is refused with the count at 3.
  redirect("r1", "/r2");
  redirect("r2", "/r3");
  redirect("r3", "/file");
  redirect("r0", "/r1");
  struct Case {
    const char* path;
    bool succeeds;
    const char* error;
  };
  const Case cases[] = {{"same", true, ""},
                        {"absolute", true, ""},
                        {"r1", true, ""},  // three redirects
                        {"r0", false, "more than 3 redirects"},
                        {"elsewhere", false, "another host"},
                        {"plain_file", false, "not HTTP or HTTPS"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpRequest request(server->root() + "/" + c.path);
    Finish(request);
    EXPECT_EQ(request.succeeded(), c.succeeds) << request.error();
    EXPECT_NE(request.error().find(c.error), std::string::npos) << request.error();
    EXPECT_EQ(request.body().size(), c.succeeds ? 5000u : 0u) << "nothing of a redirect page is kept";
  }
  // Shows that the host was refused before any connection, not after an answer had come.
  EXPECT_EQ(other.TotalRequests(), 0) << "no other host was contacted";
}

}  // namespace
}  // namespace engine
