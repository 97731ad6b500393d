// The game clock: the engine's frame step scaled again by the game's own time
// scale (which a race pause sets to 0) and capped, and the game time since the
// last scene load.
#pragma once
#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

class CTime : public SingletonComponent<CTime> {
 public:
  // The one clock; made (and kept across scene loads) on the first touch.
  static CTime* instance();

  float realtimeSinceStartup = 0;
  float maximumAllowedTimestep = 0.017f;
  float timeScale = 1;

  // The current step: engine frame time x timeScale, at most the cap. Every
  // read computes it afresh and stores it.
  float deltaTime();
  void set_deltaTime(float v) { deltaTime_ = v; }
  float storedDeltaTime() const { return deltaTime_; }
  float frameRateLimit() const { return 1.0f / maximumAllowedTimestep; }
  void set_frameRateLimit(float fps) { maximumAllowedTimestep = 1.0f / fps; }
  float fixedDeltaTime() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<CTime> instance_;
  static inline bool made_ = false;
  float deltaTime_ = 0;
  int sceneLoadedHandler_ = 0;
};
