// Runs every tween of the tween library. Tweens advance once per frame at the
// start of the frame, by the scaled frame time or, when they run on unscaled
// time, by the real frame time; completion callbacks run there too. Tweens
// are pooled: once warm, a frame of running tweens allocates nothing.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class TweenManager {
 public:
  // The ease of tweens that set none.
  static inline Ease defaultEaseType = Ease::OutQuad;

  // A tween of a target's property, advancing from the next frame on.
  static Tween* Make(TweenProperty property, Object* target, float duration);
  // A float through a getter and a setter.
  static Tween* To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
  // Kills every tween of the target; with complete each ends first. Returns how many.
  static int Kill(const Object* target, bool complete = false);
  static void KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  static int TotalActiveTweens();
  // Tweens made so far (running or waiting in the pool).
  static int pooledCount() { return static_cast<int>(all_.size()); }

  // The frame's pass; installed in the frame loop when a tween is made.
  static void Update();
  static void Reset();

 private:
  friend class Tween;
  static void Compact();
  static inline std::vector<std::unique_ptr<Tween>> all_;
  static inline std::vector<Tween*> free_;
  static inline std::vector<Tween*> active_;
  // While above 0, killed tweens wait for the pool: a pass or a batch kill is running.
  static inline int holdCompaction_ = 0;
  static inline unsigned nextSerial_ = 1;
};

}  // namespace engine
