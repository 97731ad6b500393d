/*
 * Runs one GET on a libcurl easy handle that a multi handle drives, so the caller's thread does
 * not wait for the network. The constructor sets the limits and calls Start; each Poll moves the
 * transfer on, during which OnData gathers the body. When libcurl reports the end, Finish settles
 * the state or passes a redirect to FollowRedirect, which calls Start again on the same handles.
 * OnData can only stop a transfer, so it leaves the tooLarge flag for Finish to name the reason.
 */
#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace engine {

namespace {
// libcurl's global set-up must come before its other use. The first request or Escape does it, and
// a second thread arriving meanwhile waits until it is complete.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Redirects are followed by hand, at most this many whatever the options say.
constexpr long kMostRedirects = 3;

// The scheme and host of an address, lower case; false when it has none.
bool SchemeAndHost(const std::string& url, std::string& scheme, std::string& host) {
  CURLU* u = curl_url();
  if (!u) return false;
  char* s = nullptr;
  char* h = nullptr;
  bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_SCHEME, &s, 0) == CURLUE_OK && curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK;
  if (ok) {
    scheme = s;
    host = h;
    for (std::string* part : {&scheme, &host})
      for (char& c : *part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // Freed on failure too, since the scheme may have been handed out before the host failed;
  // curl_free accepts null.
  curl_free(s);
  curl_free(h);
  curl_url_cleanup(u);
  return ok;
}

bool IsRedirect(long status) { return status >= 300 && status < 400; }
}  // namespace

struct HttpRequest::Handles {
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  // libcurl keeps a plain pointer to this buffer, so it has to live as long as the easy handle.
  char errorText[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;
  ~Handles() {
    // The easy handle must leave the multi handle before either is cleaned up.
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
  }
};

HttpRequest::HttpRequest(const std::string& url) : HttpRequest(url, Options()) {}

HttpRequest::HttpRequest(const std::string& url, const Options& options)
    : handles_(std::make_unique<Handles>()), options_(options) {
  GlobalInit();
  handles_->easy = curl_easy_init();
  handles_->multi = curl_multi_init();
  if (!handles_->easy || !handles_->multi) {
    Fail("the HTTP client could not start");
    return;
  }
  std::string scheme;
  SchemeAndHost(url, scheme, host_);
  CURL* e = handles_->easy;
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  // Redirects are looked at here, one by one, so none leads to another host.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  // Only HTTP and HTTPS: no file:// or other scheme.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout * 1000));
  if (options.totalTimeout > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout * 1000));
  // A body announced larger than the limit fails before it comes; the write callback stops one that was not announced.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxSize));
  if (options.lowSpeedTime > 0) {
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedLimit);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, options.lowSpeedTime);
  }
  // Keeps libcurl from using signals for time-outs, which would disturb a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpRequest::OnData);
  // libcurl holds this address for the whole transfer, so the object must not move; the deleted
  // copy operations ensure that.
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, handles_->errorText);
  Start(url);
}

void HttpRequest::Start(const std::string& url) {
  // A finished easy handle begins a new transfer only after it is removed and added again. On the
  // first start it is not in yet and the removal changes nothing.
  curl_multi_remove_handle(handles_->multi, handles_->easy);
  curl_easy_setopt(handles_->easy, CURLOPT_URL, url.c_str());
  announced_ = -1;
  body_.clear();
  handles_->errorText[0] = 0;
  curl_multi_add_handle(handles_->multi, handles_->easy);
}

// Defined here because unique_ptr needs the complete Handles type to delete it.
HttpRequest::~HttpRequest() = default;

size_t HttpRequest::OnData(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<HttpRequest*>(self);
  long code = 0;
  curl_easy_getinfo(request->handles_->easy, CURLINFO_RESPONSE_CODE, &code);
  // An error page is not the resource: stop reading it.
  if (code >= 400) return 0;
  // The page of a redirect is not the resource either, but the answer goes on.
  if (IsRedirect(code)) return size * count;
  // Read with the first piece of the body, so that progress() has a length to divide by while the
  // transfer runs.
  if (request->announced_ < 0) {
    curl_off_t length = -1;
    curl_easy_getinfo(request->handles_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    request->announced_ = length;
  }
  // Compares the piece with the room left; the min keeps the unsigned subtraction from wrapping.
  // With maxSize 1000 and 900 bytes held, 100 more pass and 101 stop the transfer, because
  // returning fewer bytes than given makes libcurl abort.
  if (size * count > request->options_.maxSize - std::min<uint64_t>(request->body_.size(), request->options_.maxSize)) {
    request->handles_->tooLarge = true;
    return 0;
  }
  request->body_.append(data, size * count);
  return size * count;
}

bool HttpRequest::Poll() {
  if (state_ != State::Running) return false;
  int running = 0;
  curl_multi_perform(handles_->multi, &running);
  int left = 0;
  // The result code is passed by value, as the message does not outlive the removal of the handle
  // in Start. After a followed redirect the state is still Running, and the next Poll drives the
  // new transfer.
  while (CURLMsg* msg = curl_multi_info_read(handles_->multi, &left))
    if (msg->msg == CURLMSG_DONE) Finish(msg->data.result);
  return state_ == State::Running;
}

void HttpRequest::Finish(int curlCode) {
  curl_easy_getinfo(handles_->easy, CURLINFO_RESPONSE_CODE, &status_);
  curl_off_t length = -1;
  curl_easy_getinfo(handles_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  announced_ = length;
  // The size and the status are tested before curlCode: stopping in OnData makes libcurl report a
  // write error, which would hide the real reason.
  if (handles_->tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED)
    return Fail("the body is larger than " + std::to_string(options_.maxSize) + " bytes");
  if (status_ >= 400) return Fail("HTTP status " + std::to_string(status_));
  if (curlCode != CURLE_OK) {
    std::string why = handles_->errorText[0] ? handles_->errorText : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    return Fail(why);
  }
  if (IsRedirect(status_)) {
    FollowRedirect();
    return;
  }
  if (announced_ >= 0 && static_cast<uint64_t>(announced_) != body_.size())
    return Fail("received " + std::to_string(body_.size()) + " bytes of " + std::to_string(announced_));
  state_ = State::Succeeded;
}

bool HttpRequest::FollowRedirect() {
  char* location = nullptr;
  curl_easy_getinfo(handles_->easy, CURLINFO_REDIRECT_URL, &location);
  if (!location) {
    Fail("a redirect without an address");
    return false;
  }
  // Copied because libcurl owns the string and Start reuses the handle it belongs to.
  std::string next = location;
  // The count is of redirects already followed: with a limit of 3, counts 0, 1 and 2 go on and the
  // fourth redirect fails.
  if (redirects_ >= std::min(options_.maxRedirects, kMostRedirects)) {
    Fail("more than " + std::to_string(redirects_) + " redirects");
    return false;
  }
  std::string scheme, host;
  if (!SchemeAndHost(next, scheme, host) || (scheme != "http" && scheme != "https")) {
    Fail("a redirect to an address that is not HTTP or HTTPS");
    return false;
  }
  if (host.empty() || host != host_) {
    Fail("a redirect to another host (" + host + ")");
    return false;
  }
  ++redirects_;
  Start(next);
  return true;
}

void HttpRequest::Fail(const std::string& why) {
  state_ = State::Failed;
  error_ = why;
  body_.clear();
}

void HttpRequest::Abort() {
  if (state_ == State::Running) Fail("aborted");
}

float HttpRequest::progress() const {
  if (state_ == State::Succeeded) return 1;
  // Covers both an unknown length (-1) and an announced length of 0, which could not be divided
  // by.
  if (announced_ <= 0) return 0;
  double p = static_cast<double>(body_.size()) / static_cast<double>(announced_);
  return static_cast<float>(p > 1 ? 1 : p);
}

std::string HttpRequest::Escape(const std::string& text) {
  GlobalInit();
  char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
  if (!escaped) return {};
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

}  // namespace engine
