// Whether the device can reach a network, as the game asks it.
#pragma once

class Reachability {
 public:
  virtual ~Reachability() = default;
  // Called on the main thread; answers at once.
  virtual bool IsReachable() = 0;
};
