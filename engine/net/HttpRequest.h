// One HTTP GET through libcurl, advanced without blocking from the frame loop:
// the bytes received so far, the announced length, the download progress, an
// abort, time-outs and HTTPS. Every transfer is bounded: a largest body, a
// total time and a lowest speed, so an endless or dribbling body fails rather
// than grow or hold on. Redirects are followed only to the same host, over
// HTTP or HTTPS, at most three times. A status of 400 or more counts as a
// failed request, and so does a body shorter or longer than the length the
// server announced. A failed request keeps no body.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class HttpRequest {
 public:
  struct Options {
    double connectTimeout = 10;              // seconds until the connection stands
    double totalTimeout = 300;               // seconds for the whole transfer; 0 for none
    uint64_t maxSize = 64ull * 1024 * 1024;  // bytes of body at most
    long lowSpeedLimit = 1024;               // bytes a second below which the transfer ...
    long lowSpeedTime = 10;                  // ... may stay for this many whole seconds; 0 for no check
    long maxRedirects = 3;                   // to the same host only, and never more than 3
  };
  enum class State { Running, Succeeded, Failed };

  explicit HttpRequest(const std::string& url);
  HttpRequest(const std::string& url, const Options& options);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // Moves the transfer on as far as it can go without waiting; true while it runs.
  bool Poll();
  // Ends a running transfer as failed ("aborted").
  void Abort();

  State state() const { return state_; }
  bool done() const { return state_ != State::Running; }
  bool succeeded() const { return state_ == State::Succeeded; }
  // The HTTP status of the last response, 0 before one arrived.
  long status() const { return status_; }
  uint64_t received() const { return body_.size(); }
  // The Content-Length of the response, -1 when the server gave none.
  int64_t announcedLength() const { return announced_; }
  // 0 to 1; 0 while the length is unknown.
  float progress() const;
  const std::string& body() const { return body_; }
  // Why the request failed; empty otherwise.
  const std::string& error() const { return error_; }

  // `text` percent-encoded for one path segment of an address.
  static std::string Escape(const std::string& text);

 private:
  struct Handles;
  static size_t OnData(char* data, size_t size, size_t count, void* self);
  void Start(const std::string& url);
  void Finish(int curlCode);
  // A redirect answer: true when it was followed, to the same host.
  bool FollowRedirect();
  void Fail(const std::string& why);

  std::unique_ptr<Handles> handles_;
  Options options_;
  std::string host_;  // the first address's host: redirects stay with it
  long redirects_ = 0;
  State state_ = State::Running;
  long status_ = 0;
  int64_t announced_ = -1;
  std::string body_;
  std::string error_;
};

}  // namespace engine
