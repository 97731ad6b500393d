// The local stand-in of network reachability, set by "online" in
// services.json: "on" and "off" answer as they say; "auto" tries a TCP
// connection to the configured loopback address on a worker thread, at most
// 1 s, and keeps the answer for 5 s. Until the first try has answered, and
// for an address that is not a loopback address (refused, never tried), the
// answer is "not reachable".
#pragma once
#include <atomic>
#include <mutex>
#include <string>

#include "engine/core/Thread.h"
#include "services/platform/Reachability.h"
#include "services/platform/ServiceClock.h"

enum class OnlineMode { On, Off, Auto };

// A local address of the stand-ins: the reachability probe here, local
// servers of later services.
struct LoopbackAddress {
  std::string host = "127.0.0.1";
  int port = 0;
};

class LocalReachability : public Reachability {
 public:
  static constexpr double CONNECT_LIMIT = 1.0;  // seconds
  static constexpr double CACHE_TIME = 5.0;     // seconds

  LocalReachability(OnlineMode mode, LoopbackAddress address, ServiceClock& clock);
  // Waits for a try still running.
  ~LocalReachability() override;
  bool IsReachable() override;
  void WaitForProbe();
  OnlineMode mode() const { return mode_; }
  // True for "localhost", 127.0.0.0/8 and ::1.
  static bool IsLoopback(const std::string& host);
  // A TCP connection to host:port within `limit` seconds (numeric loopback
  // addresses and "localhost" only).
  static bool TryConnect(const std::string& host, int port, double limit);

 private:
  OnlineMode mode_;
  LoopbackAddress address_;
  ServiceClock& clock_;
  std::atomic<bool> reachable_{false};
  std::atomic<bool> probing_{false};
  bool tried_ = false;
  engine::DateTime lastTry_;
  std::mutex probeMutex_;
  engine::Thread probe_;
};
