// The publisher services' start-up, run once per launch by the start-up entry.
// It returns at once and goes on on the main thread: it looks for a network
// every second and, the first time it finds one, starts the analytics
// backend and the remote-configuration fetch. This build's services are
// local, so the network is there unless a test takes it away, and the fetch
// brings no values; it still ends, which is what the loaders wait for.
#pragma once
#include "core/SingletonClass.h"

class GameServices : public SingletonClass<GameServices> {
 public:
  static constexpr double REACHABILITY_POLL_TIME = 1;
  // Whether a network can be reached (tests take it away).
  static inline bool internetReachable = true;

  void Init();
  bool started() const { return started_; }

 private:
  void Poll();
  bool started_ = false;
};
