// One network echo to an address, timed on a worker thread so the frame
// never waits for it: an ICMP echo where the system lets a normal user send
// one, else the time a TCP connection to the echo port takes to be answered
// (accepted or refused). No answer within the time-out ends it as timed out.
#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Thread.h"

class Ping {
 public:
  Ping(const std::string& address, float timeoutSeconds);
  // A dropped ping's worker finishes on its own (it holds its own state).
  ~Ping() = default;
  Ping(const Ping&) = delete;
  Ping& operator=(const Ping&) = delete;

  const std::string& address() const { return address_; }
  bool isDone() const { return shared_->done.load(); }
  // The echo time in whole milliseconds once done; -1 when none came (time-out or a bad address).
  int time() const { return shared_->time.load(); }
  bool timedOut() const { return shared_->timedOut.load(); }

 private:
  struct Shared {
    std::atomic<bool> done{false};
    std::atomic<bool> timedOut{false};
    std::atomic<int> time{-1};
  };
  static void Run(const std::string& address, int timeoutMs, Shared& shared);
  std::string address_;
  std::shared_ptr<Shared> shared_;
  engine::Thread worker_;
};
