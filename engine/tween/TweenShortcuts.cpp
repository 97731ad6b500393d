/*
 * Builds the tweens behind the DO functions: each checks its target, takes a tween from
 * TweenManager::Make for one property and stores the end value in the field that fits its type.
 * The tween is already in the active list when it is returned, so set-up chained on it outside a
 * pass is in place before it first advances. A null object yields null, so a caller that may pass
 * one must check before chaining.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Debug.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Fills the values of a new tween.
struct TweenSetup {
  // Logs a warning for a null transform, where Float and Color_ return null silently.
  static Tween* Vector(TweenProperty p, Transform* t, const Vector3& end, float duration) {
    if (!t) {
      Debug::LogWarning("Tween: no transform to animate");
      return nullptr;
    }
    Tween* tw = TweenManager::Make(p, t, duration);
    tw->endV_ = end;
    return tw;
  }
  static Tween* Float(TweenProperty p, Object* target, Object* subject, float end, float duration) {
    if (!target || !subject) return nullptr;
    Tween* tw = TweenManager::Make(p, target, duration);
    // Make has set the subject to the target. The two differ for a rectangle, whose tween is filed
    // under its transform while the RectTransform is the subject.
    tw->subject_ = subject;
    tw->endF_ = end;
    return tw;
  }
  // Accepts null because Vector may have returned it. Jump and Path do not, so their callers check
  // first.
  static void Rotate(Tween* tw, RotateMode mode) {
    if (tw) tw->rotateMode_ = mode;
  }
  static Tween* Color_(Graphic* g, const Color& end, float duration) {
    if (!g) return nullptr;
    Tween* tw = TweenManager::Make(TweenProperty::GraphicColor, g, duration);
    tw->endC_ = end;
    return tw;
  }
  static void Jump(Tween* tw, float power, int jumps) {
    tw->jumpPower_ = power;
    // Zero or negative counts become one jump, so the way always has at least one arc.
    tw->numJumps_ = jumps < 1 ? 1 : jumps;
  }
  static void Path(Tween* tw, const std::vector<Vector3>& waypoints, PathType type, PathMode mode, int resolution) {
    tw->pathType_ = type;
    tw->pathMode_ = mode;
    tw->resolution_ = resolution;
    // Appends, so path_ must be empty on entry. Two waypoints make three points and two segments.
    tw->path_.push_back({});  // the start, read when the tween starts
    tw->path_.insert(tw->path_.end(), waypoints.begin(), waypoints.end());
  }
};

Tween* DOMove(Transform* t, const Vector3& endValue, float duration) {
  return TweenSetup::Vector(TweenProperty::Position, t, endValue, duration);
}

Tween* DOLocalMove(Transform* t, const Vector3& endValue, float duration) {
  return TweenSetup::Vector(TweenProperty::LocalPosition, t, endValue, duration);
}

Tween* DOScale(Transform* t, const Vector3& endValue, float duration) {
  return TweenSetup::Vector(TweenProperty::Scale, t, endValue, duration);
}

Tween* DOScale(Transform* t, float endValue, float duration) {
  return DOScale(t, Vector3{endValue, endValue, endValue}, duration);
}

Tween* DORotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode) {
  Tween* tw = TweenSetup::Vector(TweenProperty::Rotation, t, endEuler, duration);
  TweenSetup::Rotate(tw, mode);
  return tw;
}

Tween* DOLocalRotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode) {
  Tween* tw = TweenSetup::Vector(TweenProperty::LocalRotation, t, endEuler, duration);
  TweenSetup::Rotate(tw, mode);
  return tw;
}

Tween* DOAnchorPosY(RectTransform* rt, float endValue, float duration) {
  // A null rectangle gives a null target, and Float then returns null without taking a tween from
  // the pool.
  return TweenSetup::Float(TweenProperty::AnchorPosY, rt ? rt->transform() : nullptr, rt, endValue, duration);
}

Tween* DOFade(CanvasGroup* g, float endAlpha, float duration) {
  // The group itself is the target, and Kill compares pointers, so DOKill has to be given the
  // group. Its transform or game object does not match this tween.
  return TweenSetup::Float(TweenProperty::CanvasGroupAlpha, g, g, endAlpha, duration);
}

Tween* DOFade(Graphic* g, float endAlpha, float duration) {
  // As with groups, the tween is filed under the graphic and not under its object.
  return TweenSetup::Float(TweenProperty::GraphicAlpha, g, g, endAlpha, duration);
}

Tween* DOColor(Graphic* g, const Color& endValue, float duration) { return TweenSetup::Color_(g, endValue, duration); }

Tween* DOJump(Transform* t, const Vector3& endValue, float jumpPower, int numJumps, float duration) {
  Tween* tw = TweenSetup::Vector(TweenProperty::Jump, t, endValue, duration);
  if (tw) TweenSetup::Jump(tw, jumpPower, numJumps);
  return tw;
}

Tween* DOPath(Transform* t, const std::vector<Vector3>& waypoints, float duration, PathType pathType,
              PathMode pathMode, int resolution) {
  // The end value stays at its default here, because the last waypoint is where the path ends.
  Tween* tw = TweenSetup::Vector(TweenProperty::Path, t, {}, duration);
  if (tw) TweenSetup::Path(tw, waypoints, pathType, pathMode, resolution);
  return tw;
}

int DOKill(const Object* target, bool complete) { return TweenManager::Kill(target, complete); }

}  // namespace engine
