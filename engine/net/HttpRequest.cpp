#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

namespace {
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

struct HttpRequest::Handles {
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  ~Handles() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
  }
};

HttpRequest::HttpRequest(const std::string& url) : HttpRequest(url, Options()) {}

HttpRequest::HttpRequest(const std::string& url, const Options& options) : handles_(std::make_unique<Handles>()) {
  GlobalInit();
  handles_->easy = curl_easy_init();
  handles_->multi = curl_multi_init();
  if (!handles_->easy || !handles_->multi) {
    Fail("the HTTP client could not start");
    return;
  }
  CURL* e = handles_->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, options.maxRedirects);
  // Only HTTP and HTTPS, also after a redirect: no file:// or other scheme.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout * 1000));
  if (options.totalTimeout > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout * 1000));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpRequest::OnData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, handles_->errorText);
  curl_multi_add_handle(handles_->multi, e);
}

HttpRequest::~HttpRequest() = default;

size_t HttpRequest::OnData(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<HttpRequest*>(self);
  long code = 0;
  curl_easy_getinfo(request->handles_->easy, CURLINFO_RESPONSE_CODE, &code);
  // An error page is not the resource: stop reading it.
  if (code >= 400) return 0;
  if (request->announced_ < 0) {
    curl_off_t length = -1;
    curl_easy_getinfo(request->handles_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    request->announced_ = length;
  }
  request->body_.append(data, size * count);
  return size * count;
}

bool HttpRequest::Poll() {
  if (state_ != State::Running) return false;
  int running = 0;
  curl_multi_perform(handles_->multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(handles_->multi, &left))
    if (msg->msg == CURLMSG_DONE) Finish(msg->data.result);
  return state_ == State::Running;
}

void HttpRequest::Finish(int curlCode) {
  curl_easy_getinfo(handles_->easy, CURLINFO_RESPONSE_CODE, &status_);
  curl_off_t length = -1;
  curl_easy_getinfo(handles_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  announced_ = length;
  if (status_ >= 400) return Fail("HTTP status " + std::to_string(status_));
  if (curlCode != CURLE_OK) {
    std::string why = handles_->errorText[0] ? handles_->errorText : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    return Fail(why);
  }
  if (announced_ >= 0 && static_cast<uint64_t>(announced_) != body_.size())
    return Fail("received " + std::to_string(body_.size()) + " bytes of " + std::to_string(announced_));
  state_ = State::Succeeded;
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
