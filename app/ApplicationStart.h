// The start-up entry that runs once per launch before the first scene loads:
// it registers the message router in the service locator and resets the bus
// on every scene unload.
#pragma once

class ApplicationStart {
 public:
  static void OnStartBeforeSceneLoad();
  // Registers the router as a kept singleton; on every scene unload clears all
  // its handlers and makes the locator forget every other service.
  static void RegisterSceneEvent();
};
