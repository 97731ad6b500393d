// One running tween of the tween library: a value of a target (a transform's
// position, scale or rotation, a rectangle's anchored y, a canvas group's
// alpha, a graphic's colour, a jump, a path, or any float) animated from its
// value when the tween starts (after the delay) to an end value over a
// duration, eased, looped, on scaled or unscaled time, with a completion
// callback. Tweens are pooled by TweenManager; set a tween up right after
// making it, and keep a TweenRef rather than the pointer.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/Easing.h"

namespace engine {

class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };
enum class PathType { Linear = 0, CatmullRom = 1 };
// How a path orients its target; no orientation is asked in this game, so
// every mode only moves it.
enum class PathMode { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };
// Fast takes the shortest turn; FastBeyond360 turns through the Euler angles as given.
enum class RotateMode { Fast = 0, FastBeyond360 = 1 };

enum class TweenProperty {
  Position,
  LocalPosition,
  AnchorPosY,
  Scale,
  Rotation,
  LocalRotation,
  CanvasGroupAlpha,
  GraphicColor,
  GraphicAlpha,
  Jump,
  Path,
  Float,
};

class Tween {
 public:
  Tween* SetEase(Ease ease);
  Tween* SetEase(Ease ease, float overshoot);
  // Seconds before the tween starts; it reads its start value then.
  Tween* SetDelay(float seconds);
  // loops: how often it plays (-1: forever).
  Tween* SetLoops(int loops, LoopType type = LoopType::Restart);
  // True: unscaled time (keeps moving while the time scale is 0).
  Tween* SetUpdate(bool isIndependentUpdate);
  // The end value counts from the start value.
  Tween* SetRelative(bool relative = true);
  // Plays from the given value to the current one; the target jumps to the given value at once.
  Tween* From();
  Tween* OnComplete(std::function<void()> callback);
  Tween* SetTarget(Object* target);

  // Stops it; with complete the end value is applied and the callback runs first.
  void Kill(bool complete = false);
  // Applies the end value and runs the completion callback (also for endless loops).
  void Complete();
  void Pause() { playing_ = false; }
  void Play() { playing_ = true; }

  bool IsActive() const { return active_; }
  bool IsPlaying() const { return active_ && playing_; }
  bool isIndependentUpdate() const { return unscaled_; }
  float Duration() const { return duration_; }
  // Seconds played in the current loop.
  float Elapsed() const { return elapsed_; }
  int CompletedLoops() const { return completedLoops_; }
  Object* target() const { return target_.get(); }
  TweenProperty property() const { return property_; }
  Ease ease() const { return ease_; }
  float delay() const { return delay_; }
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  // Grows each time the pooled tween is handed out again.
  unsigned serial() const { return serial_; }

  // A point on the path at a fraction of its length (tests and previews).
  Vector3 PathPoint(float fraction) const;

 private:
  friend class TweenManager;
  friend struct TweenSetup;
  void Reset();
  void Advance(float dt);
  void Begin();
  void Apply(float progress);
  void Finish();
  Vector3 ReadVector() const;
  void WriteVector(const Vector3& v);
  void BuildPathTable();
  Vector3 PathAt(int segment, float t) const;

  bool active_ = false;
  bool playing_ = true;
  bool started_ = false;
  bool killed_ = false;
  bool unscaled_ = false;
  bool relative_ = false;
  bool from_ = false;
  bool completing_ = false;
  unsigned serial_ = 0;
  TweenProperty property_ = TweenProperty::Float;
  Ref<Object> target_;   // what kills by target find it under
  Ref<Object> subject_;  // what it writes (a rectangle's tween is found under its transform)
  bool hasTarget_ = false;
  bool startTaken_ = false;
  Ease ease_ = Ease::Unset;
  float overshoot_ = Easing::kDefaultOvershoot;
  float duration_ = 0;
  float delay_ = 0;
  float delayLeft_ = 0;
  float elapsed_ = 0;
  int loops_ = 1;
  int completedLoops_ = 0;
  LoopType loopType_ = LoopType::Restart;
  std::function<void()> onComplete_;

  // Values: vectors (positions, scales, Euler angles), colours, floats.
  Vector3 startV_, endV_;
  Quaternion startQ_, endQ_;
  Color startC_, endC_;
  float startF_ = 0, endF_ = 0;
  RotateMode rotateMode_ = RotateMode::Fast;
  std::function<float()> getter_;
  std::function<void(float)> setter_;
  // Jump.
  float jumpPower_ = 0;
  int numJumps_ = 1;
  // Path: the start point, then the waypoints; lengths at each sample.
  PathType pathType_ = PathType::CatmullRom;
  PathMode pathMode_ = PathMode::Full3D;
  int resolution_ = 10;
  std::vector<Vector3> path_;
  std::vector<float> pathLengths_;
};

// A handle that knows whether its tween is still the one it was given.
class TweenRef {
 public:
  TweenRef() = default;
  TweenRef(Tween* t) : tween_(t), serial_(t ? t->serial() : 0) {}
  Tween* get() const { return tween_ && tween_->serial() == serial_ && tween_->IsActive() ? tween_ : nullptr; }
  Tween* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  Tween* tween_ = nullptr;
  unsigned serial_ = 0;
};

}  // namespace engine
