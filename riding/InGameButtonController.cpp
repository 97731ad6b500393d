#include "riding/InGameButtonController.h"

#include <algorithm>

#include "core/ScreenTool.h"
#include "race/InGameCameraEffect.h"
#include "race/RaceUIRoot.h"
#include "riding/UserInputController.h"

using engine::TouchPhase;

void InGameButtonController::Initialize(const std::function<void()>&) {
  _cameraRect = InGameCameraEffect::ViewRect();
  for (PointData& p : _touches) p = PointData();
}

void InGameButtonController::Reset() {
  for (PointData& p : _touches) p = PointData();
}

float InGameButtonController::GetFadeTime(float min, float max, float sensitivity) {
  float s = std::clamp(sensitivity, 1.0f, 10.0f);
  return max - (max - min) / 9 * (s - 1);
}

void InGameButtonController::Process() {
  _xDir = 0;
  _ySpeed = 0;
  const auto& touches = engine::Input::touches();
  for (const engine::Touch& t : touches) {
    if (t.fingerId < 0 || t.fingerId >= CHECK_TOUCH_COUNT) continue;
    PointData& p = _touches[t.fingerId];
    p.id = t.fingerId;
    p.phase = t.phase;
    p.position = t.position;
  }
  // The pressed flags are worked out afresh each frame from the fingers that
  // are down, so a lifted finger's button never stays lit under another one.
  bool left = false, right = false, grip = false, brake = false;
  if (!touches.empty()) {
    for (const PointData& p : _touches) {
      if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled) continue;
      engine::Vector2 ratio = ScreenTool::ToRatio(p.position);
      if (ratio.y > 0.5f) continue;
      float r = _cameraRect.width != 0 ? (ratio.x - _cameraRect.x) / _cameraRect.width : ratio.x;
      if (leftAreaRatio.Contains(r)) {
        _xDir = -1;
        left = true;
      } else if (rightAreaRatio.Contains(r)) {
        _xDir = 1;
        right = true;
      } else if (acceleratorAreaRatio.Contains(r)) {
        _ySpeed = 1;
        grip = true;
      } else if (brakeAreaRatio.Contains(r)) {
        _ySpeed = -1;
        brake = true;
      }
    }
  }
  if (RaceUIRoot* root = RaceUIRoot::instance()) root->SetBoolBUtton(left, right, grip, brake);
  UserInputController::SetUserRider(_xDir, _ySpeed);
}
