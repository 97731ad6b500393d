/*
 * Serves the files of one folder to a test over local HTTP, on a thread of its own, and misbehaves
 * as the test asks. The route hands each GET path to Serve, which counts it, copies the fault set
 * for that name and answers. A fault stays set until SetFault replaces it. One mutex guards the
 * faults, the counts and the stop flag, since the test thread and the server's threads share them.
 */
#include "engine/testing/TestHttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

namespace engine {

TestHttpServer::TestHttpServer(std::string folder)
    : folder_(std::move(folder)), server_(std::make_unique<httplib::Server>()) {
  server_->Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
    Serve(req.matches[1].str(), (void*)&req, &res);
  });
  port_ = server_->bind_to_any_port("127.0.0.1");
  // The port is bound before the thread starts, so root() holds a real port. The wait below keeps
  // the constructor from returning before the server runs, as httplib's stop() does nothing until
  // then.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();
}

TestHttpServer::~TestHttpServer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, so a handler about to wait in Pause can't miss the wake-up. Handlers
    // are woken before the join, which would otherwise sit through their whole delay.
    stopping_ = true;
  }
  stopped_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string TestHttpServer::root() const { return "http://127.0.0.1:" + std::to_string(port_); }

void TestHttpServer::SetFault(const std::string& name, const Fault& fault) {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_[name] = fault;
}

int TestHttpServer::Requests(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = requests_.find(name);
  return it == requests_.end() ? 0 : it->second;
}

int TestHttpServer::TotalRequests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (auto& [name, count] : requests_) n += count;
  return n;
}

bool TestHttpServer::Pause(double seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  return !stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

void TestHttpServer::Serve(const std::string& name, void*, void* response) {
  auto& res = *static_cast<httplib::Response*>(response);
  Fault fault;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counted before any fault is applied, so failed and redirected requests count too. The fault
    // is copied because Pause takes this same mutex.
    ++requests_[name];
    if (auto it = faults_.find(name); it != faults_.end()) fault = it->second;
  }
  if (fault.silentSeconds > 0 && !Pause(fault.silentSeconds)) return;
  if (!fault.redirectTo.empty()) {
    res.status = 302;
    res.set_header("Location", fault.redirectTo);
    res.set_content("moved", "text/plain");
    return;
  }
  if (fault.status) {
    res.status = fault.status;
    res.set_content("error page", "text/plain");
    return;
  }
  std::ifstream in(folder_ + "/" + name, std::ios::binary);
  if (name.find("..") != std::string::npos || !in) {
    res.status = 404;
    res.set_content("not found", "text/plain");
    return;
  }
  std::ostringstream data;
  data << in.rdbuf();
  // Shared with the provider lambdas below, which httplib calls after Serve has returned.
  auto body = std::make_shared<std::string>(data.str());
  size_t half = body->size() / 2;
  if (fault.chunked) {
    res.set_chunked_content_provider("application/octet-stream", [body](size_t offset, httplib::DataSink& sink) {
      if (offset < body->size()) sink.write(body->data() + offset, std::min<size_t>(4096, body->size() - offset));
      // For 5000 bytes the first call sends 4096, the second 904 and ends the body.
      if (offset + 4096 >= body->size()) sink.done();
      return true;
    });
    return;
  }
  size_t announced = body->size() + static_cast<size_t>(fault.lengthDelta > 0 ? fault.lengthDelta : 0);
  res.set_content_provider(announced, "application/octet-stream",
                           [this, body, half, fault](size_t offset, size_t, httplib::DataSink& sink) {
                             if (offset >= body->size()) return false;  // announced more than there is
                             // Of 10 bytes the first call sends 5. The next comes with offset 5
                             // and either breaks off (truncate) or pauses and sends the rest.
                             if (offset < half && (fault.truncate || fault.stallSeconds > 0)) {
                               sink.write(body->data(), half);
                               return true;
                             }
                             if (fault.truncate) return false;
                             if (fault.stallSeconds > 0 && !Pause(fault.stallSeconds)) return false;
                             sink.write(body->data() + offset, body->size() - offset);
                             return true;
                           });
}

}  // namespace engine
