/*
 * Hands a stored device token and incoming messages to subscribers on worker threads. A token
 * subscription gets its token first, waits out the delay on the clock and then starts a worker,
 * while Deliver starts one at once. mutex_ guards the token, the handle counter and both handler
 * lists, and workersMutex_ guards the thread list. Handlers are copied out under the lock and
 * called without it.
 */
#include "services/platform/LocalPushMessaging.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/io/File.h"

LocalPushMessaging::LocalPushMessaging(std::string dataDir, PushSettings settings, ServiceClock& clock,
                                       ServiceRandom& random)
    : dataDir_(std::move(dataDir)), settings_(settings), clock_(clock), random_(random) {}

// The workers use this object's members, so they have to finish before those are destroyed.
LocalPushMessaging::~LocalPushMessaging() { WaitForWorkers(); }

// Looks in memory, then in the file, then makes a new token. The lock is held throughout, so two
// threads asking at once cannot make two different tokens.
std::string LocalPushMessaging::Token() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!token_.empty()) return token_;
  std::filesystem::path path = std::filesystem::path(dataDir_) / TOKEN_FILE;
  std::string kept;
  if (engine::ReadFile(path.string(), kept)) {
    // The file ends in a newline, which would otherwise fail the length test below. 128 bits at 4
    // bits a digit give the 32 digits expected; upper case is refused.
    kept.erase(std::remove_if(kept.begin(), kept.end(), [](unsigned char c) { return std::isspace(c); }), kept.end());
    bool hex = kept.size() == 32 && std::all_of(kept.begin(), kept.end(), [](unsigned char c) {
                 return std::isdigit(c) || (c >= 'a' && c <= 'f');
               });
    if (hex) return token_ = kept;
    engine::Debug::LogWarning("PushMessaging: " + path.string() + " holds no token; a new one is made");
  }
  token_ = random_.Hex(128);
  // The token names this device to the push service: only its owner reads it.
  if (!engine::WritePrivateFile(path.string(), token_ + "\n")) engine::Debug::LogWarning("PushMessaging: cannot keep the token in " + path.string());
  return token_;
}

int LocalPushMessaging::AddTokenReceived(std::function<void(const std::string& token)> handler) {
  // Token locks mutex_ itself, and a std::mutex cannot be locked twice by one thread, so this
  // comes before the lock below.
  std::string token = Token();
  int handle = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    handle = nextHandle_++;
    tokenHandlers_.emplace_back(handle, std::move(handler));
  }
  // Carries the handle instead of the handler, so a subscription removed during the delay is not
  // found later and gets nothing.
  clock_.After(settings_.tokenDelay, [this, handle, token] {
    RunOnWorker([this, handle, token] {
      std::function<void(const std::string&)> handler;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [h, fn] : tokenHandlers_)
          if (h == handle) handler = fn;
      }
      if (handler) handler(token);
    });
  });
  return handle;
}

int LocalPushMessaging::AddMessageReceived(std::function<void(const Message& message)> handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  int handle = nextHandle_++;
  messageHandlers_.emplace_back(handle, std::move(handler));
  return handle;
}

// Both lists draw from one counter, so a handle matches in one of them at most. A handler already
// copied by a worker may still run after this returns.
void LocalPushMessaging::Remove(int handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(tokenHandlers_, [handle](const auto& h) { return h.first == handle; });
  std::erase_if(messageHandlers_, [handle](const auto& h) { return h.first == handle; });
}

void LocalPushMessaging::Deliver(const Message& message) {
  RunOnWorker([this, message] {
    // The list is read when the worker runs, not when Deliver is called. The handlers then run one
    // after another on that thread.
    std::vector<std::function<void(const Message&)>> handlers;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (auto& [h, fn] : messageHandlers_) handlers.push_back(fn);
    }
    for (auto& handler : handlers) handler(message);
  });
}

void LocalPushMessaging::RunOnWorker(std::function<void()> body) {
  std::lock_guard<std::mutex> lock(workersMutex_);
  workers_.push_back(engine::Thread::Start([body = std::move(body)] {
    try {
      body();
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("PushMessaging: a handler failed: ") + e.what());
    }
  }));
}

void LocalPushMessaging::WaitForWorkers() {
  std::vector<engine::Thread> running;
  {
    std::lock_guard<std::mutex> lock(workersMutex_);
    // The threads are taken out under the lock and joined outside it, so a handler that starts
    // another delivery meanwhile is not blocked.
    running.swap(workers_);
  }
  for (engine::Thread& t : running) t.Join();
}
