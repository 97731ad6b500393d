// Test code only: an HTTP server on a free port of 127.0.0.1, run in the test's
// own process, serving the files of one folder, with fault switches for one
// path: silent before the first byte, a stall in the middle of the body, an
// error status, a body cut short, a Content-Length that does not match, a
// body sent without any length, or a redirect.
#pragma once
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace engine {

class TestHttpServer {
 public:
  struct Fault {
    double silentSeconds = 0;  // nothing at all is sent for this long
    double stallSeconds = 0;   // half the body, then nothing for this long, then the rest
    int status = 0;            // answer with this status and a short error page
    bool truncate = false;     // half the body, then the connection closes
    int lengthDelta = 0;       // announce this many bytes more than the body holds
    bool chunked = false;      // send the body in chunks, announcing no length
    std::string redirectTo{};  // answer 302 with this Location
  };

  explicit TestHttpServer(std::string folder);
  ~TestHttpServer();  // releases every waiting handler, then stops
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::string root() const;
  void SetFault(const std::string& name, const Fault& fault);
  // GET requests that reached a name (after decoding).
  int Requests(const std::string& name) const;
  int TotalRequests() const;

 private:
  void Serve(const std::string& name, void* request, void* response);
  // Waits up to `seconds`, sooner when the server stops; false when it stopped.
  bool Pause(double seconds);

  std::string folder_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::map<std::string, Fault> faults_;
  std::map<std::string, int> requests_;
};

}  // namespace engine
