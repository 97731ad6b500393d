/*
 * Two separate paths read the touches. Update casts a ray from the main camera through a touch and
 * logs its phase when the ray hits a collider. Process copies touches into two slots indexed by
 * finger id, derives a steering direction from them and passes it to the user's rider. Initialize
 * prepares the second path by clearing the slots and turning the sensitivities into fade times.
 */
#include "devtools/IngameBtnController.h"

#include <algorithm>

#include "core/TouchController.h"
#include "engine/core/Debug.h"
#include "race/InGameCameraEffect.h"
#include "race/InGameManager.h"
#include "riding/LinkController.h"
#include "riding/RiderController.h"

REGISTER_COMPONENT(IngameBtnController);

void IngameBtnController::Start() { _camera = engine::Camera::main(); }

void IngameBtnController::Update() {
  const auto& touches = TouchController::touches();
  if (touches.empty()) return;
  for (const engine::Touch& t : touches) {
    // Each pass overwrites the last, so with several touches only the final one in the list is
    // tested.
    _touch = t;
    if (_camera) _ray = _camera->ScreenPointToRay(t.position);
  }
  const char* line = nullptr;
  switch (_touch.phase) {
    case engine::TouchPhase::Began:
      line = "============= Began =============";
      break;
    case engine::TouchPhase::Stationary:
      line = "============= Stationary =============";
      break;
    case engine::TouchPhase::Ended:
      line = "============= Ended =============";
      break;
    default:
      // Moved and cancelled touches end here, before any ray is cast.
      return;
  }
  if (!_camera) return;
  if (engine::Physics::Raycast(_ray.origin, _ray.direction, _rayHit, engine::Physics::kMaxRayDistance, lay.value))
    engine::Debug::Log(line);
}

void IngameBtnController::Initialize(const std::function<void(float, float)>&) {
  if (InGameCameraEffect* effect = InGameCameraEffect::instance(); effect && effect->camera)
    _cameraRect = effect->camera->rect;
  _xFadeTime = GetFadeTime(FADE_TIME_MIN, FADE_TIME_MAX, x_Sensitivity);
  _yFadeTime = GetFadeTime(FADE_TIME_MIN, FADE_TIME_MAX, y_Sensitivity);
  _x = floatFollow();
  _y = floatFollow();
  _touches = {PointData{}, PointData{}};
}

float IngameBtnController::GetFadeTime(float min, float max, int sensitivity) {
  // Sensitivity 5 gives k = 4, so with 0.05 and 0.5 the time is 0.5 - 0.05 x 4 = 0.3. Values below
  // 1 act as 1 and values above 10 as 10.
  const int k = std::clamp(sensitivity - 1, 0, 9);
  return max - (max - min) / 9 * static_cast<float>(k);
}

void IngameBtnController::Reset() {
  for (PointData& p : _touches) p.Reset();
}

void IngameBtnController::Process() {
  _x.target = 0;
  _y.target = 0;
  _xDir = 0;
  _ySpeed = 0;
  for (const engine::Touch& t : TouchController::touches()) {
    engine::Debug::Log("_fingerId =  " + std::to_string(t.fingerId));
    // The id is the slot index, so a third finger is logged but takes no part in steering.
    if (t.fingerId >= 0 && t.fingerId < CHECK_TOUCH_COUNT) {
      PointData& p = _touches[static_cast<size_t>(t.fingerId)];
      p.id = t.fingerId;
      p.phase = t.phase;
      p.position = t.position;
    }
  }
  // A slot keeps its phase between calls, so a finger counts as held until an Ended or Canceled
  // touch is copied in.
  for (const PointData& p : _touches)
    if (p.phase != engine::TouchPhase::Ended && p.phase != engine::TouchPhase::Canceled) _xDir = -1;
  InGameManager* manager = InGameManager::instance();
  // Sent on every call, so that 0 releases the handle once no finger is held.
  if (manager && manager->userLink && manager->userLink->rider) manager->userLink->rider->set_handleTarget(_xDir);
}
