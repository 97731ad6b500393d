/*
 * Turns touch events into drag values gathered in two slots, and reports changes through the
 * callback. A new touch claims a slot, moves add to its value, and a release frees it but leaves
 * the value for Process to spring back. InGameTouchController feeds the events before that step,
 * so a slot released this frame starts returning at once. Without a callback both steps do
 * nothing, so Initialize comes first.
 */
#include "riding/InGameTouchController.h"

#include <algorithm>

#include "core/CTime.h"
#include "core/ScreenTool.h"
#include "core/SingleTool.h"
#include "race/InGameCameraEffect.h"

using engine::TouchPhase;
using engine::Vector2;

void InGamePointController::Initialize(Callback callback) {
  _cameraRect = InGameCameraEffect::ViewRect();
  Reset();
  onInput = std::move(callback);
}

void InGamePointController::Reset() {
  _leftArea = PointData();
  _rightArea = PointData();
}

InGamePointController::PointData* InGamePointController::SlotOf(int id) {
  // A freed slot keeps its old id, so the phase must be checked as well.
  if (_leftArea.phase != TouchPhase::Ended && _leftArea.id == id) return &_leftArea;
  if (_rightArea.phase != TouchPhase::Ended && _rightArea.id == id) return &_rightArea;
  return nullptr;
}

void InGamePointController::InputProcess(int id, const Vector2& position, TouchPhase phase) {
  if (!onInput) return;
  Vector2 p = ScreenTool::ToRatio(position);
  switch (phase) {
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
      PointData* slot = SlotOf(id);
      if (!slot) return;
      // A canceled touch is stored as Ended too, the one phase that lets a slot be claimed again.
      slot->phase = TouchPhase::Ended;
      onInput(*slot);
      return;
    }
    case TouchPhase::Moved: {
      PointData* slot = SlotOf(id);
      if (!slot) return;
      Vector2 d = p - slot->basePositionRatio;
      slot->positionRatio.x = std::clamp(slot->positionRatio.x + d.x * x_Sensitivity, -1.0f, 1.0f);
      slot->positionRatio.y = std::clamp(slot->positionRatio.y + d.y * y_Sensitivity, -1.0f, 1.0f);
      // Each move counts from the previous one: from 0.4 to 0.5 at sensitivity 2 adds 0.2. As the
      // base advances even when the value is clamped, turning back takes effect immediately.
      slot->basePositionRatio = p;
      slot->phase = TouchPhase::Moved;
      onInput(*slot);
      return;
    }
    case TouchPhase::Began: {
      float r = _cameraRect.height != 0 ? (p.y - _cameraRect.y) / _cameraRect.height : p.y;
      if (r >= SKIP_TOP_POSITION_RATIO) return;
      PointData* first = p.x <= leftAreaRatio ? &_leftArea : &_rightArea;
      PointData* second = first == &_leftArea ? &_rightArea : &_leftArea;
      // A touch at x 0.6 prefers the left slot by default, takes the right if the left is held,
      // and is dropped if both are.
      PointData* slot = first->phase == TouchPhase::Ended ? first : second->phase == TouchPhase::Ended ? second : nullptr;
      if (!slot) return;
      slot->leftArea = slot == &_leftArea;
      slot->id = id;
      slot->phase = TouchPhase::Began;
      // positionRatio is left alone, so a new drag continues from wherever the spring-back had got
      // to.
      slot->basePositionRatio = p;
      onInput(*slot);
      return;
    }
    default:
      return;
  }
}

bool InGamePointController::SpringBack(PointData& slot, float dt) {
  if (slot.phase != TouchPhase::Ended) return false;
  auto back = [dt](float& v, float plus, float minus) {
    float before = v;
    if (v > 0 && plus > 0)
      v = std::max(v - dt * plus, 0.0f);
    else if (v < 0 && minus > 0)
      v = std::min(v + dt * minus, 0.0f);
    return v != before;
  };
  bool moved = back(slot.positionRatio.x, x_PlusReturn, x_MinusReturn);
  // The call stands before the ||, or a moving x would keep y from springing back.
  moved = back(slot.positionRatio.y, y_PlusReturn, y_MinusReturn) || moved;
  return moved;
}

void InGamePointController::Process() {
  if (!onInput) return;
  float dt = CTime::instance()->deltaTime();
  if (leftAreaReturn && SpringBack(_leftArea, dt)) onInput(_leftArea);
  if (rightAreaReturn && SpringBack(_rightArea, dt)) onInput(_rightArea);
}

void InGameTouchController::Process() {
  for (const engine::Touch& t : engine::Input::touches())
    if (t.phase != TouchPhase::Stationary) InputProcess(t.fingerId, t.position, t.phase);
  InGamePointController::Process();
}
