/*
 * Turns touch input into an orbiting pose. The touch handlers only change stored angles, the zoom
 * ratio and the auto-turn flag; Update then builds the transform from them, so input shows at the
 * next Update.
 */
#include "menus/AutoTouchRotationZoom.h"

#include <cmath>

#include "core/CTime.h"

REGISTER_COMPONENT(AutoTouchRotationZoom);

void AutoTouchRotationZoom::OnRotationTouch(engine::Vector2 delta, engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began:
      // Remembered so that the drag's end restores a turn that was already off as off.
      beforeAutoRotation = autoRotation;
      autoRotation = false;
      break;
    case engine::TouchPhase::Moved:
      touchRotation.x = touchRotationXLimit.Clamp(touchRotation.x + delta.y);
      // Whole turns go, so the yaw stays within one turn either way.
      touchRotation.y = std::fmod(touchRotation.y + delta.x, 360.0f);
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      autoRotation = beforeAutoRotation;
      break;
    case engine::TouchPhase::Stationary:
      break;
  }
}

void AutoTouchRotationZoom::OnZoomTouch(float delta, engine::TouchPhase) {
  touchZoomRatio = touchZoomRatioLimit.Clamp(touchZoomRatio + delta);
}

void AutoTouchRotationZoom::Update() {
  TouchRotationZoom::Update();
  engine::Transform* t = transform();
  const float r = touchZoomRatio;
  const engine::Vector3& o = touchZoomPositionOffset;
  // Position and angles are set outright first, so the relative steps below do not pile up from
  // frame to frame.
  t->set_localPosition(engine::Vector3(0, basePosition.y, 0));
  t->set_localEulerAngles(touchRotation);
  t->Translate(engine::Vector3(basePosition.x + r * o.x, r * o.y, basePosition.z + touchZoomMax * r + r * o.z));
  t->Rotate(baseRotation);
  if (autoRotation) autoRotationAngle += autoRotationSpeed * (CTime::instance() ? CTime::instance()->deltaTime() : 0);
  // Takes the whole accumulated angle, not this frame's share, because the pose was just rebuilt
  // from its base.
  t->RotateAround(autoRotationAxis, engine::Vector3::up(), autoRotationAngle + beginRotationAngle);
}
