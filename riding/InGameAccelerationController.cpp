/*
 * Turns device tilt and screen touches into the steering and throttle values of the player's
 * rider. In both schemes Process first runs SteeringProcess, which leaves the shaped tilt in _x2,
 * then settles _y from the touches and sends the pair through WriteRider. The first scheme
 * remembers between frames which finger owns each half, while the second decides on braking afresh
 * each frame. Initialize comes before Process, because it copies the view rectangle that InZone
 * measures against.
 */
#include "riding/InGameAccelerationController.h"

#include "core/ScreenTool.h"
#include "core/SingleTool.h"
#include "race/InGameCameraEffect.h"
#include "race/RaceUIRoot.h"
#include "riding/InGameTouchController.h"
#include "riding/UserInputController.h"

using engine::TouchPhase;
using engine::Vector2;

void InGameAccelerationController::InitializeSteering() {
  average.Reset();
  _cameraRect = InGameCameraEffect::ViewRect();
}

void InGameAccelerationController::SteeringProcess() {
  float a = engine::Input::acceleration().x * sensitivity;
  _x1 = SingleTool::CutPoint(average.Put(a), cutPoint);
  _x2 = mulOffset.Evaluate(_x1);
  if (_x1 < 0) _x2 = -_x2;
}

bool InGameAccelerationController::InZone(const Vector2& ratio) const {
  // For a view at y 0.25 with height 0.5, a touch at 0.6 gives 0.7 and counts, while one at 0.7
  // gives 0.9 and is refused. A height of 0 falls back to the screen ratio.
  float r = _cameraRect.height != 0 ? (ratio.y - _cameraRect.y) / _cameraRect.height : ratio.y;
  return r < InGamePointController::SKIP_TOP_POSITION_RATIO;
}

void InGameAccelerationController::WriteRider() const { UserInputController::SetUserRider(_x2, _y); }

// ------------------------------------------------------------ first scheme

void InGameAccelerationController1::Initialize(const std::function<void()>&) {
  InitializeSteering();
  _leftArea = PointData();
  _rightArea = PointData();
  _leftAreaTouch = _rightAreaTouch = false;
}

void InGameAccelerationController1::Reset() {
  _leftArea = PointData();
  _rightArea = PointData();
  _leftAreaTouch = _rightAreaTouch = false;
  _y = 1;
  UserInputController::SetUserRider(0, _y);
}

void InGameAccelerationController1::Process() {
  SteeringProcess();
  RaceUIRoot* root = RaceUIRoot::instance();
  for (const engine::Touch& t : engine::Input::touches()) {
    if (t.phase == TouchPhase::Began) {
      Vector2 p = ScreenTool::ToRatio(t.position);
      // Only a new touch is tested, so a finger that later slides into the top band or across the
      // middle keeps its side.
      if (!InZone(p)) continue;
      if (p.x < 0.5f) {
        // The first finger owns the half until it lifts; a second one landing there is ignored and
        // does not take over afterwards.
        if (_leftArea.phase != TouchPhase::Ended) continue;
        _leftArea = {t.fingerId, TouchPhase::Began};
        _leftAreaTouch = true;
        _y = -1;
        if (root) root->isBrake = true;
      } else {
        if (_rightArea.phase != TouchPhase::Ended) continue;
        _rightArea = {t.fingerId, TouchPhase::Began};
        _rightAreaTouch = true;
        _y = 1;
        if (root) root->isHandleGrip = true;
      }
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      if (_leftArea.phase != TouchPhase::Ended && _leftArea.id == t.fingerId) {
        _leftArea = PointData();
        _leftAreaTouch = false;
        if (root) root->isBrake = false;
        // The throttle is still held: it opens again.
        if (_rightAreaTouch) _y = 1;
      } else if (_rightArea.phase != TouchPhase::Ended && _rightArea.id == t.fingerId) {
        _rightArea = PointData();
        _rightAreaTouch = false;
        // Once both halves are free after a release, _y rests at -1, not 0.
        _y = -1;
        if (root) root->isHandleGrip = false;
      }
    }
  }
  WriteRider();
}

// ------------------------------------------------------------ second scheme

void InGameAccelerationController2::Initialize(const std::function<void()>&) {
  InitializeSteering();
  _areaTouch = false;
}

void InGameAccelerationController2::Reset() {
  _areaTouch = false;
  _y = 1;
  UserInputController::SetUserRider(0, _y);
}

void InGameAccelerationController2::Process() {
  SteeringProcess();
  RaceUIRoot* root = RaceUIRoot::instance();
  _y = 1;
  _areaTouch = false;
  if (root) root->isBrake = false;
  for (const engine::Touch& t : engine::Input::touches()) {
    // The phase is not looked at, so a touch brakes in each frame that lists it, and sliding into
    // the top band lets the brake go.
    if (!InZone(ScreenTool::ToRatio(t.position))) continue;
    _areaTouch = true;
    _y = -1;
    if (root) root->isBrake = true;
  }
  WriteRider();
}
