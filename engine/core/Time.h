// Engine time of the current frame: scaled and unscaled deltas, the fixed step,
// the time scale, frame count and times since start-up.
#pragma once

namespace engine {

class Time {
 public:
  static float deltaTime();  // inside FixedUpdate this is the fixed step
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static void set_fixedDeltaTime(float v) { fixedDeltaTime_ = v > 0.0001f ? v : 0.0001f; }
  static float timeScale() { return timeScale_; }
  static void set_timeScale(float v) { timeScale_ = v < 0 ? 0 : v; }
  static float maximumDeltaTime() { return maximumDeltaTime_; }
  static void set_maximumDeltaTime(float v) { maximumDeltaTime_ = v; }
  static int frameCount() { return frameCount_; }
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
  static float fixedTime() { return static_cast<float>(fixedTime_); }
  static bool inFixedTimeStep() { return inFixedStep_; }

 private:
  friend class World;
  static void Reset();
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float timeScale_ = 1;
  static inline float maximumDeltaTime_ = 1.0f / 3.0f;
  static inline int frameCount_ = 0;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline double fixedTime_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
