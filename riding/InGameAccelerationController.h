// The devices of the two tilt schemes: the player steers by tilting the
// device sideways (the accelerometer, smoothed over five frames and cut to a
// coarse grid, then shaped by a curve) and throttles or brakes by touch. In
// the first scheme the right half of the screen opens the throttle and the
// left half brakes; in the second the bike accelerates by itself and any
// touch brakes. Both write the player's rider each frame.
#pragma once
#include <functional>

#include "core/Average.h"
#include "engine/input/Input.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rect.h"
#include "engine/scene/Content.h"

// The steering of both tilt devices.
class InGameAccelerationController {
 public:
  float sensitivity = 1;
  engine::AnimationCurve mulOffset = engine::AnimationCurve::Linear(0, 0, 1, 1);
  floatAverage average{5};
  float cutPoint = 1000;

  template <class F>
  static void Declare(F& f) {
    f.field("sensitivity", &InGameAccelerationController::sensitivity);
    f.field("mulOffset", &InGameAccelerationController::mulOffset);
    f.field("cutPoint", &InGameAccelerationController::cutPoint);
  }

  float x1() const { return _x1; }
  float x2() const { return _x2; }
  float y() const { return _y; }
  const engine::Rect& cameraRect() const { return _cameraRect; }

 protected:
  void InitializeSteering();
  void SteeringProcess();
  // The touch's height within the race view is below the skipped top band.
  bool InZone(const engine::Vector2& ratio) const;
  void WriteRider() const;
  engine::Rect _cameraRect{0, 0, 0, 0};
  float _x1 = 0, _x2 = 0, _y = 0;
};

class InGameAccelerationController1 : public InGameAccelerationController {
 public:
  class PointData {
   public:
    int id = -1;
    engine::TouchPhase phase = engine::TouchPhase::Ended;
  };

  template <class F>
  static void Declare(F& f) {
    InGameAccelerationController::Declare(f);
  }

  void Initialize(const std::function<void()>& callback = nullptr);
  void Process();
  // Frees both touch records and both zones; the throttle goes back to +1, so
  // a pause never leaves the bike braking.
  void Reset();

  bool leftAreaTouch() const { return _leftAreaTouch; }
  bool rightAreaTouch() const { return _rightAreaTouch; }

 private:
  PointData _leftArea, _rightArea;
  bool _leftAreaTouch = false, _rightAreaTouch = false;
};

class InGameAccelerationController2 : public InGameAccelerationController {
 public:
  template <class F>
  static void Declare(F& f) {
    InGameAccelerationController::Declare(f);
  }

  void Initialize(const std::function<void()>& callback = nullptr);
  void Process();
  // The throttle goes back to +1, as with no touch.
  void Reset();

  bool areaTouch() const { return _areaTouch; }

 private:
  bool _areaTouch = false;
};
