// The showroom's orbit rig on its camera: it turns slowly round the stand on
// its own, lets the player orbit and pitch it with one finger and zoom with
// two, and resumes the slow turn when the finger lifts. Its pose is rebuilt
// every frame from the eased base pose, the player's pitch and yaw, the zoom
// and the automatic angle.
#pragma once
#include "core/floatMinMax.h"
#include "menus/TouchRotationZoom.h"

class AutoTouchRotationZoom : public TouchRotationZoom {
 public:
  engine::Vector3 basePosition, baseRotation;
  float beginRotationAngle = 0;
  bool autoRotation = true;
  bool beforeAutoRotation = true;
  // The world point about which the camera orbits, about the world up axis.
  engine::Vector3 autoRotationAxis;
  float autoRotationSpeed = -1.5f;  // degrees per second
  float autoRotationAngle = 0;
  // Pitch (x) and yaw (y), degrees.
  engine::Vector3 touchRotation;
  floatMinMax touchRotationXLimit{-90, 8};
  float touchZoomMax = 1;
  float touchZoomRatio = 0;
  floatMinMax touchZoomRatioLimit{-1, 1};
  engine::Vector3 touchZoomPositionOffset;

  template <class F>
  static void Declare(F& f) {
    TouchRotationZoom::Declare(f);
    f.field("basePosition", &AutoTouchRotationZoom::basePosition);
    f.field("baseRotation", &AutoTouchRotationZoom::baseRotation);
    f.field("beginRotationAngle", &AutoTouchRotationZoom::beginRotationAngle);
    f.field("autoRotation", &AutoTouchRotationZoom::autoRotation);
    f.field("autoRotationAxis", &AutoTouchRotationZoom::autoRotationAxis);
    f.field("autoRotationSpeed", &AutoTouchRotationZoom::autoRotationSpeed);
    f.field("touchRotationXLimit", &AutoTouchRotationZoom::touchRotationXLimit);
    f.field("touchZoomMax", &AutoTouchRotationZoom::touchZoomMax);
    f.field("touchZoomRatioLimit", &AutoTouchRotationZoom::touchZoomRatioLimit);
    f.field("touchZoomPositionOffset", &AutoTouchRotationZoom::touchZoomPositionOffset);
  }

  // Sets the state and the value a drag's end restores.
  void SetAutoRotation(bool value) { autoRotation = beforeAutoRotation = value; }

  void OnRotationTouch(engine::Vector2 delta, engine::TouchPhase phase) override;
  void OnZoomTouch(float delta, engine::TouchPhase phase) override;
  void Update() override;
};
