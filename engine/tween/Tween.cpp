/*
 * Runs one pooled tween from setup to completion. The chained setters fill in its options, then
 * Advance uses up the delay, has Begin read the start value once, and turns elapsed time into a
 * progress that Apply eases and writes to the subject. Finish writes the last value, marks the
 * tween inactive and runs the callback. The property decides which start and end pair is in use
 * (vector, quaternion, colour or float) and which type the subject is cast to, so the two must
 * agree.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
// Frame times add up in floats; a tween this close to its end is at its end.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

// Leaves the property, target, subject and serial alone, so these keep the last use's values until
// set again. The serial must survive because a TweenRef compares it to notice that its tween was
// handed out anew. Clearing the functions also releases whatever they captured.
void Tween::Reset() {
  active_ = false;
  playing_ = true;
  started_ = false;
  killed_ = false;
  unscaled_ = false;
  relative_ = false;
  from_ = false;
  startTaken_ = false;
  completing_ = false;
  ease_ = Ease::Unset;
  overshoot_ = Easing::kDefaultOvershoot;
  duration_ = delay_ = delayLeft_ = elapsed_ = 0;
  loops_ = 1;
  completedLoops_ = 0;
  loopType_ = LoopType::Restart;
  onComplete_ = nullptr;
  startV_ = endV_ = {};
  startQ_ = endQ_ = Quaternion::identity();
  startC_ = endC_ = {};
  startF_ = endF_ = 0;
  rotateMode_ = RotateMode::Fast;
  getter_ = nullptr;
  setter_ = nullptr;
  jumpPower_ = 0;
  numJumps_ = 1;
  pathType_ = PathType::CatmullRom;
  pathMode_ = PathMode::Full3D;
  resolution_ = 10;
  path_.clear();  // keeps the capacity for the next path
  pathLengths_.clear();
}

Tween* Tween::SetEase(Ease ease) {
  ease_ = ease;
  return this;
}

Tween* Tween::SetEase(Ease ease, float overshoot) {
  ease_ = ease;
  overshoot_ = overshoot;
  return this;
}

Tween* Tween::SetDelay(float seconds) {
  // A negative delay counts as none. Once the tween has started the remaining delay is no longer
  // read, so a later call changes nothing in its course.
  delay_ = delayLeft_ = seconds > 0 ? seconds : 0;
  return this;
}

Tween* Tween::SetLoops(int loops, LoopType type) {
  // Any negative count means endless and is stored as -1; 0 plays once, like 1.
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = type;
  return this;
}

Tween* Tween::SetUpdate(bool isIndependentUpdate) {
  unscaled_ = isIndependentUpdate;
  return this;
}

Tween* Tween::SetRelative(bool relative) {
  // Read only when the tween begins, so it must be set before then.
  relative_ = relative;
  return this;
}

Tween* Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return this;
}

Tween* Tween::SetTarget(Object* target) {
  target_ = target;
  // A getter and setter tween writes no object of its own: it lives as long as its target.
  if (property_ == TweenProperty::Float) subject_ = target;
  // Tells a target that has since been destroyed from one that was never given: both read as null,
  // but only the first ends the tween.
  hasTarget_ = target != nullptr;
  return this;
}

// ------------------------------------------------------------ values

Vector3 Tween::ReadVector() const {
  // The cast is unchecked, so call this only for properties whose subject is a Transform. Position
  // and Jump share the default branch, the world position.
  auto* t = static_cast<Transform*>(subject_.get());
  switch (property_) {
    case TweenProperty::LocalPosition:
      return t->localPosition();
    case TweenProperty::Scale:
      return t->localScale();
    case TweenProperty::Rotation:
      return t->eulerAngles();
    case TweenProperty::LocalRotation:
      return t->localEulerAngles();
    default:
      return t->position();
  }
}

// Takes no rotations: they would fall into the default branch and move the object. Apply writes
// them itself as quaternions.
void Tween::WriteVector(const Vector3& v) {
  auto* t = static_cast<Transform*>(subject_.get());
  switch (property_) {
    case TweenProperty::LocalPosition:
      t->set_localPosition(v);
      break;
    case TweenProperty::Scale:
      t->set_localScale(v);
      break;
    default:
      t->set_position(v);
      break;
  }
}

void Tween::Begin() {
  started_ = true;
  // From has already fixed both ends, and reading again would take the value it wrote as the end.
  if (startTaken_) return;
  startTaken_ = true;
  Object* s = subject_.get();
  switch (property_) {
    case TweenProperty::Position:
    case TweenProperty::LocalPosition:
    case TweenProperty::Scale:
    case TweenProperty::Jump:
      startV_ = ReadVector();
      // From here on the end is absolute: a start of 2 with a relative end of 3 runs to 5.
      if (relative_) endV_ = startV_ + endV_;
      break;
    case TweenProperty::Rotation:
    case TweenProperty::LocalRotation: {
      auto* t = static_cast<Transform*>(s);
      startQ_ = property_ == TweenProperty::Rotation ? t->rotation() : t->localRotation();
      // The start is kept both as Euler angles and as a quaternion, because the rotate mode
      // decides in Apply which pair is interpolated. The end quaternion is made after the relative
      // sum, so it includes it.
      startV_ = ReadVector();
      if (relative_) endV_ = startV_ + endV_;
      endQ_ = Quaternion::Euler(endV_);
      break;
    }
    case TweenProperty::AnchorPosY:
      startF_ = static_cast<RectTransform*>(s)->anchoredPosition().y;
      if (relative_) endF_ += startF_;
      break;
    case TweenProperty::CanvasGroupAlpha:
      startF_ = static_cast<CanvasGroup*>(s)->alpha;
      if (relative_) endF_ += startF_;
      break;
    case TweenProperty::GraphicAlpha:
      startF_ = static_cast<Graphic*>(s)->color.a;
      if (relative_) endF_ += startF_;
      break;
    case TweenProperty::GraphicColor:
      startC_ = static_cast<Graphic*>(s)->color;
      break;
    case TweenProperty::Path:
      // Slot 0 belongs to the start point, known only now; the waypoints follow it. The length
      // table must be built after the slot is filled, as it measures from there.
      if (path_.empty()) path_.push_back({});
      path_[0] = static_cast<Transform*>(s)->position();
      BuildPathTable();
      break;
    case TweenProperty::Float:
      startF_ = getter_ ? getter_() : 0.0f;
      if (relative_) endF_ += startF_;
      break;
  }
}

Tween* Tween::From() {
  // Too late once started, as the start value has been taken by then.
  if (!active_ || started_ || property_ == TweenProperty::Path) return this;
  // The current value becomes the end; the given end the start, shown at once.
  relative_ = false;
  Object* s = subject_.get();
  if (hasTarget_ && !s) return this;
  switch (property_) {
    case TweenProperty::Position:
    case TweenProperty::LocalPosition:
    case TweenProperty::Scale:
    case TweenProperty::Jump:
      // The given end must be saved before it is overwritten. A scale tween to 0 on an object at
      // scale 1 thus runs from 0 to 1.
      startV_ = endV_;
      endV_ = ReadVector();
      break;
    case TweenProperty::Rotation:
    case TweenProperty::LocalRotation: {
      auto* t = static_cast<Transform*>(s);
      endQ_ = property_ == TweenProperty::Rotation ? t->rotation() : t->localRotation();
      // Built from the given angles while endV_ still holds them; two lines on it holds the
      // current ones.
      startQ_ = Quaternion::Euler(endV_);
      startV_ = endV_;
      endV_ = ReadVector();
      break;
    }
    case TweenProperty::AnchorPosY:
      startF_ = endF_;
      endF_ = static_cast<RectTransform*>(s)->anchoredPosition().y;
      break;
    case TweenProperty::CanvasGroupAlpha:
      startF_ = endF_;
      endF_ = static_cast<CanvasGroup*>(s)->alpha;
      break;
    case TweenProperty::GraphicAlpha:
      startF_ = endF_;
      endF_ = static_cast<Graphic*>(s)->color.a;
      break;
    case TweenProperty::GraphicColor:
      startC_ = endC_;
      endC_ = static_cast<Graphic*>(s)->color;
      break;
    case TweenProperty::Float:
      startF_ = endF_;
      endF_ = getter_ ? getter_() : 0.0f;
      break;
    case TweenProperty::Path:
      break;
  }
  from_ = true;
  // Keeps Begin from reading the start again after the delay. The end is therefore the value at
  // the time of this call.
  startTaken_ = true;
  Apply(0);
  return this;
}

// Writes the value for a progress of 0..1. The eased fraction can pass either end with back or
// elastic curves, so the interpolation is unclamped to let the overshoot show.
void Tween::Apply(float progress) {
  Object* s = subject_.get();
  if (hasTarget_ && !s) return;
  float e = Easing::Evaluate(ease_, progress, overshoot_);
  switch (property_) {
    case TweenProperty::Position:
    case TweenProperty::LocalPosition:
    case TweenProperty::Scale:
      WriteVector(Vector3::LerpUnclamped(startV_, endV_, e));
      break;
    case TweenProperty::Rotation:
    case TweenProperty::LocalRotation: {
      auto* t = static_cast<Transform*>(s);
      // From 0 to 360 degrees the quaternions are the same orientation and Fast wouldn't turn at
      // all, while interpolating the angles makes the full turn.
      Quaternion q = rotateMode_ == RotateMode::Fast ? Quaternion::Slerp(startQ_, endQ_, e)
                                                     : Quaternion::Euler(Vector3::LerpUnclamped(startV_, endV_, e));
      if (property_ == TweenProperty::Rotation)
        t->set_rotation(q);
      else
        t->set_localRotation(q);
      break;
    }
    case TweenProperty::AnchorPosY: {
      auto* rt = static_cast<RectTransform*>(s);
      // Read afresh each time so that only y is written and other code may move x meanwhile.
      Vector2 a = rt->anchoredPosition();
      rt->set_anchoredPosition({a.x, Mathf::LerpUnclamped(startF_, endF_, e)});
      break;
    }
    case TweenProperty::CanvasGroupAlpha:
      static_cast<CanvasGroup*>(s)->alpha = Mathf::LerpUnclamped(startF_, endF_, e);
      break;
    case TweenProperty::GraphicAlpha:
      static_cast<Graphic*>(s)->color.a = Mathf::LerpUnclamped(startF_, endF_, e);
      break;
    case TweenProperty::GraphicColor:
      static_cast<Graphic*>(s)->color = startC_ + (endC_ - startC_) * e;
      break;
    case TweenProperty::Jump: {
      Vector3 p = Vector3::LerpUnclamped(startV_, endV_, e);
      // Each jump is a parabola of the given height over its share of the way.
      float phase = Mathf::Clamp01(e) * static_cast<float>(numJumps_);
      float f = phase - std::floor(phase);
      if (e >= 1) f = 0;
      // The lift is 0 at f = 0, full at f = 0.5 and 0 again towards 1. With two jumps, e = 0.25
      // gives phase 0.5, k = 0 and the whole jump height; at e = 1, f is 0 and the target lands on
      // the end point.
      float k = 2 * f - 1;
      p.y += jumpPower_ * (1 - k * k);
      WriteVector(p);
      break;
    }
    case TweenProperty::Path:
      static_cast<Transform*>(s)->set_position(PathPoint(e));
      break;
    case TweenProperty::Float:
      if (setter_) setter_(Mathf::LerpUnclamped(startF_, endF_, e));
      break;
  }
}

// --------------------------------------------------------------- path

Vector3 Tween::PathAt(int seg, float t) const {
  // The segment must lie in 0..n-2, since it runs from its own point to the next.
  const int n = static_cast<int>(path_.size());
  const Vector3& p1 = path_[seg];
  const Vector3& p2 = path_[seg + 1];
  if (pathType_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, t);
  // Ends continue straight, mirrored about the end points.
  Vector3 p0 = seg > 0 ? path_[seg - 1] : p1 * 2 - p2;
  Vector3 p3 = seg + 2 < n ? path_[seg + 2] : p2 * 2 - p1;
  float t2 = t * t, t3 = t2 * t;
  // A Catmull-Rom cubic: it gives p1 at t = 0 and p2 at t = 1, so the curve passes through every
  // waypoint.
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

// Stores the running length at each sample, measured along straight chords. Three points at
// resolution 10 give two segments and 21 entries, the first being 0. Fewer than two points leave
// the table empty, and PathPoint then returns the only point.
void Tween::BuildPathTable() {
  pathLengths_.clear();
  const int segments = static_cast<int>(path_.size()) - 1;
  if (segments < 1) return;
  const int res = std::max(resolution_, 1);
  pathLengths_.push_back(0);
  Vector3 prev = path_[0];
  for (int s = 0; s < segments; ++s)
    for (int k = 1; k <= res; ++k) {
      Vector3 p = PathAt(s, static_cast<float>(k) / res);
      pathLengths_.push_back(pathLengths_.back() + Vector3::Distance(prev, p));
      prev = p;
    }
}

Vector3 Tween::PathPoint(float fraction) const {
  if (path_.empty()) return {};
  if (pathLengths_.size() < 2) return path_[0];
  // Must be clamped as in BuildPathTable, or the table indices would map to the wrong segments.
  const int res = std::max(resolution_, 1);
  float total = pathLengths_.back();
  // Overshooting eases are held at the ends of the path.
  float d = Mathf::Clamp01(fraction) * total;
  // The sample span holding that distance; inside it the curve parameter is
  // taken as proportional to the distance.
  auto it = std::upper_bound(pathLengths_.begin(), pathLengths_.end(), d);
  int k = static_cast<int>(it - pathLengths_.begin()) - 1;
  int last = static_cast<int>(pathLengths_.size()) - 2;
  // At the full length the search runs past the last entry, so the index is brought back to the
  // last span, whose local part is then 1.
  k = std::clamp(k, 0, last);
  float span = pathLengths_[k + 1] - pathLengths_[k];
  // Points that coincide make a span of zero length, which must not be divided by.
  float local = span > 0 ? (d - pathLengths_[k]) / span : 0.0f;
  int seg = k / res;
  // With resolution 10, halfway through span 13 is segment 1 at t = (3 + 0.5) / 10 = 0.35.
  float t = (static_cast<float>(k % res) + local) / res;
  return PathAt(seg, t);
}

// --------------------------------------------------------------- time

void Tween::Advance(float dt) {
  // A paused tween doesn't use up its delay either.
  if (!active_ || !playing_) return;
  if (hasTarget_ && !subject_) {
    // Its target is gone: it ends quietly.
    active_ = false;
    // The completion callback isn't run on this way out.
    killed_ = true;
    return;
  }
  if (!started_) {
    delayLeft_ -= dt;
    if (delayLeft_ > kTimeEpsilon) return;
    // Time beyond the delay is played in the same frame: with 0.1 left and a step of 0.25, the
    // tween starts 0.15 in.
    dt = -delayLeft_;
    delayLeft_ = 0;
    Begin();
  }
  // Ends at once, even when set to loop for ever. The loop below could never use up a zero
  // duration, and the progress would divide by it.
  if (duration_ <= 0) {
    Finish();
    return;
  }
  elapsed_ += dt;
  // One long frame can cover several loops: with a duration of 1, 2.3 elapsed seconds count two
  // loops and leave 0.3.
  while (elapsed_ + kTimeEpsilon >= duration_) {
    if (loops_ >= 0 && completedLoops_ + 1 >= loops_) {
      Finish();
      return;
    }
    // The tolerance can end a loop slightly early, which would leave a negative time.
    elapsed_ = std::max(elapsed_ - duration_, 0.0f);
    ++completedLoops_;
    if (loopType_ == LoopType::Incremental) {
      // The next loop starts where this one ended and covers the same distance: 0 to 2 becomes 2
      // to 4.
      Vector3 dv = endV_ - startV_;
      startV_ = endV_;
      endV_ = endV_ + dv;
      float df = endF_ - startF_;
      startF_ = endF_;
      endF_ += df;
    }
  }
  float p = elapsed_ / duration_;
  // Odd loops run backwards. Progress is reversed before easing, so the way back retraces the same
  // curve.
  if (loopType_ == LoopType::Yoyo && (completedLoops_ & 1)) p = 1 - p;
  Apply(p);
}

void Tween::Finish() {
  // The Apply below may call a setter that completes this tween again; the flag stops that second
  // pass.
  if (!active_ || completing_) return;
  completing_ = true;
  // Index of the loop that decides the final value. Two yoyo loops end on index 1, a backward one,
  // so the start value is written. An endless tween ends by the loop it is in.
  int lastLoop = loops_ > 0 ? loops_ - 1 : completedLoops_;
  bool backwards = loopType_ == LoopType::Yoyo && (lastLoop & 1);
  Apply(backwards ? 0.0f : 1.0f);
  elapsed_ = duration_;
  if (loops_ > 0) completedLoops_ = loops_;
  active_ = false;
  // Moved out first, so the function being run survives if it causes this tween to be reset or
  // given another callback. The tween is already inactive then, and a TweenRef to it reads as
  // empty.
  std::function<void()> done = std::move(onComplete_);
  onComplete_ = nullptr;
  if (done) done();
  TweenManager::Compact();
}

void Tween::Complete() {
  if (!active_) return;
  // During the delay neither the start value nor a relative end is settled yet, and Finish needs
  // both. A paused tween can be completed too.
  if (!started_) Begin();
  Finish();
}

}  // namespace engine
