/*
 * Moves a target transform along keyed points given in the local space of the path's object. Play
 * rewinds and poses the target at once, then LateUpdate advances the clock, settles looping or
 * stopping, and calls Apply, which writes the result of Sample to the target. Sample itself
 * changes no state, so it can be asked for any time.
 */
#include "engine/anim/CameraPathAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

REGISTER_COMPONENT(CameraPathAnimation);

namespace {
// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents there.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}
}  // namespace

void CameraPathAnimation::Awake() {
  if (playOnAwake) Play();
}

float CameraPathAnimation::length() const { return points.empty() ? 0 : points.back().time; }

void CameraPathAnimation::Play() {
  time_ = 0;
  playing_ = !points.empty();
  Apply();
}

void CameraPathAnimation::Stop() { playing_ = false; }

void CameraPathAnimation::Sample(float t, Vector3& position, Quaternion& rotation, float& fieldOfView) const {
  // Zero tells Apply to leave the camera's field of view alone.
  fieldOfView = 0;
  if (points.empty()) {
    position = transform()->position();
    rotation = transform()->rotation();
    return;
  }
  size_t n = points.size();
  // The segment [i, i + 1] holding t; a time before the first point reads the first.
  size_t i = 0;
  while (i + 1 < n && points[i + 1].time <= t) ++i;
  const Point& a = points[i];
  // With times 0, 1, 2, t = 1.5 gives i = 1 and u = 0.5; at t = 2 both ends are the last point,
  // the span is 0 and u stays 0.
  const Point& b = points[std::min(i + 1, n - 1)];
  float span = b.time - a.time;
  float u = span > 0 ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 0.0f;
  // At either end of the path the missing neighbour is replaced by the end point itself.
  const Vector3& before = points[i > 0 ? i - 1 : 0].position;
  const Vector3& after = points[std::min(i + 2, n - 1)].position;
  Vector3 local = CatmullRom(before, a.position, b.position, after, u);
  Quaternion localRotation = Quaternion::Slerp(Quaternion::Euler(a.eulerAngles), Quaternion::Euler(b.eulerAngles), u);
  position = transform()->TransformPoint(local);
  rotation = transform()->rotation() * localRotation;
  // Blend only when both points set a value; otherwise the unset 0 would drag the view towards
  // nothing.
  if (a.fieldOfView > 0 && b.fieldOfView > 0)
    fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * u;
  else
    fieldOfView = a.fieldOfView > 0 ? a.fieldOfView : b.fieldOfView;
}

void CameraPathAnimation::Apply() {
  Transform* target = animationObject.get();
  if (!target || points.empty()) return;
  Vector3 position;
  Quaternion rotation;
  float fov = 0;
  Sample(time_, position, rotation, fov);
  target->set_position(position);
  target->set_rotation(rotation);
  if (fov > 0)
    if (Camera* camera = target->gameObject()->GetComponent<Camera>()) camera->fieldOfView = fov;
}

void CameraPathAnimation::LateUpdate() {
  if (!playing_) return;
  time_ += Time::deltaTime() * speed;
  float end = length();
  if (time_ >= end) {
    // A path of length 0 cannot wrap, so it stops even when looping.
    if (loop && end > 0) {
      time_ = std::fmod(time_, end);
    } else {
      // Clamped before Apply, so the last frame lands exactly on the last point.
      time_ = end;
      playing_ = false;
    }
  }
  Apply();
}

}  // namespace engine
