// The lobby's watcher of pending rewards and repair reminders, as far as the
// game data reaches it: the condition at which a repair is offered.
#pragma once

class LobbyMonitor {
 public:
  // An engine-oil or tire condition ratio at or below this offers a repair.
  static constexpr float REPAIR_RATIO = 0.7f;
};
