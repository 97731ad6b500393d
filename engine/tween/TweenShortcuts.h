// The tween library's short forms on the objects they animate, in the
// familiar vocabulary: DOMove, DOScale, DOFade, ... Each makes a tween that
// starts in the next frame and returns it for further set-up.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;

Tween* DOMove(Transform* t, const Vector3& endValue, float duration);
Tween* DOLocalMove(Transform* t, const Vector3& endValue, float duration);
// Moves the anchored y of a rectangle; the tween is found under its transform.
Tween* DOAnchorPosY(RectTransform* rt, float endValue, float duration);
Tween* DOScale(Transform* t, const Vector3& endValue, float duration);
Tween* DOScale(Transform* t, float endValue, float duration);
Tween* DORotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween* DOLocalRotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween* DOFade(CanvasGroup* g, float endAlpha, float duration);
Tween* DOFade(Graphic* g, float endAlpha, float duration);
Tween* DOColor(Graphic* g, const Color& endValue, float duration);
// Jumps to a world position: numJumps arcs of jumpPower height over the way.
Tween* DOJump(Transform* t, const Vector3& endValue, float jumpPower, int numJumps, float duration);
// Moves along a path from the current position through the waypoints;
// resolution is the number of samples per segment that even out the speed.
Tween* DOPath(Transform* t, const std::vector<Vector3>& waypoints, float duration,
              PathType pathType = PathType::Linear, PathMode pathMode = PathMode::Full3D, int resolution = 10);
// Kills every tween of the object; with complete each ends first.
int DOKill(const Object* target, bool complete = false);

}  // namespace engine
