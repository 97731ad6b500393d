// The local stand-in of push messaging. Its registration token is 128 random
// bits in hexadecimal, made on first use and kept in the data folder
// ("service-state/push-token"); each token handler gets it from a worker
// thread shortly after it subscribed. The token is never written to a log.
// No message ever arrives by itself; Deliver hands one to the handlers.
#pragma once
#include <mutex>
#include <vector>

#include "engine/core/Thread.h"
#include "services/platform/PushMessaging.h"
#include "services/platform/ServiceClock.h"
#include "services/platform/ServiceRandom.h"

struct PushSettings {
  double tokenDelay = 0.5;  // seconds from a subscription to its token
};

class LocalPushMessaging : public PushMessaging {
 public:
  static constexpr const char* TOKEN_FILE = "service-state/push-token";

  LocalPushMessaging(std::string dataDir, PushSettings settings, ServiceClock& clock, ServiceRandom& random);
  // Waits for the deliveries still running.
  ~LocalPushMessaging() override;

  int AddTokenReceived(std::function<void(const std::string& token)> handler) override;
  int AddMessageReceived(std::function<void(const Message& message)> handler) override;
  void Remove(int handle) override;

  // Hands a message to the message handlers from a worker thread.
  void Deliver(const Message& message);
  void WaitForWorkers();
  // The token (made and kept on the first call).
  std::string Token();

 private:
  void RunOnWorker(std::function<void()> body);

  std::string dataDir_;
  PushSettings settings_;
  ServiceClock& clock_;
  ServiceRandom& random_;
  std::mutex mutex_;
  std::string token_;
  int nextHandle_ = 1;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> tokenHandlers_;
  std::vector<std::pair<int, std::function<void(const Message&)>>> messageHandlers_;
  std::mutex workersMutex_;
  std::vector<engine::Thread> workers_;
};
