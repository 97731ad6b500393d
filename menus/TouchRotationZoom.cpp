/*
 * Turns touches and the mouse wheel into rotation and zoom calls for the object under the pointer.
 * Each Update lets the touch controller sort raw touches into began, moved and ended fingers,
 * which it passes to OnTouch. There a first press on the target sets the flag "on", and later
 * moves and releases count only while it is set. Moves also feed a running average that keeps the
 * view turning after release and fades each frame.
 */
#include "menus/TouchRotationZoom.h"

#include <algorithm>

#include "core/ScreenTool.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenUI.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(TouchRotationZoom);

using engine::TouchPhase;
using engine::Vector2;

void TouchRotationZoom::CustomTouchController::Initialize(OnTouch callback) {
  Reset();
  onTouch = std::move(callback);
}

void TouchRotationZoom::CustomTouchController::Reset() {
  for (int i = 0; i < CHECK_MOUSE_BUTTON_COUNT; ++i) {
    inputBegan[i] = false;
    inputPosition[i] = Vector2();
  }
  inputCount = 0;
}

void TouchRotationZoom::CustomTouchController::Process() {
  const std::vector<engine::Touch>& touches = engine::Input::touches();
  count = static_cast<int>(touches.size());
  if (count == 0) {
    // Drops fingers whose end was not reported; no callback is made, so Update closes the gesture
    // itself.
    if (inputCount > 0) Reset();
    return;
  }
  for (f = 0; f < count; ++f) {
    touch = touches[f];
    fingerId = touch.fingerId;
    // The id indexes the fixed arrays below, so ids outside them are skipped.
    if (fingerId < 0 || fingerId >= CHECK_MOUSE_BUTTON_COUNT) continue;
    touchPhase = touch.phase;
    position = touch.position;
    switch (touchPhase) {
      case TouchPhase::Began:
        // A repeated press is ignored, which keeps inputCount equal to the number of set
        // inputBegan flags.
        if (inputBegan[fingerId]) break;
        inputBegan[fingerId] = true;
        inputPosition[fingerId] = position;
        ++inputCount;
        if (onTouch) onTouch(fingerId, position, Vector2(), touchPhase, inputCount);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (!inputBegan[fingerId]) break;
        // Measured from the finger's last stored position: from (100, 50) to (110, 50) gives (10,
        // 0).
        delta = position - inputPosition[fingerId];
        inputPosition[fingerId] = position;
        // Counted down before the callback, so the last finger's release reaches OnTouch with
        // inputCount 0, its sign to end the gesture.
        if (touchPhase != TouchPhase::Moved) {
          inputBegan[fingerId] = false;
          --inputCount;
        }
        if (onTouch) onTouch(fingerId, position, delta, touchPhase, inputCount);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
}

void TouchRotationZoom::Awake() {
  touchController.Initialize([this](int id, Vector2 position, Vector2 delta, TouchPhase phase, int inputCount) {
    OnTouch(id, position, delta, phase, inputCount);
  });
  // Rays test just the target's layer; layer 8 gives the mask 256, and "& 31" keeps the shift
  // within the int's bits.
  if (activeTarget) raycastLayerMask = 1 << (activeTarget->gameObject()->layer() & 31);
}

bool TouchRotationZoom::HitsTarget(Vector2 screen) {
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera || !activeTarget) return false;
  engine::Ray ray = camera->ScreenPointToRay(screen);
  if (!engine::Physics::Raycast(ray.origin, ray.direction, raycastHit, engine::Physics::kMaxRayDistance,
                                raycastLayerMask))
    return false;
  // Something else on the same layer may be hit first, so the hit itself is compared too.
  return raycastHit.transform.get() == activeTarget.get();
}

void TouchRotationZoom::OnTouch(int id, Vector2 position, Vector2 delta, TouchPhase phase, int inputCount) {
  using P = CustomTouchController;
  switch (phase) {
    case TouchPhase::Began:
      if (inputCount == 1) {
        if (on || (!rotation && !zoom)) return;
        // A press on a button or a popup over the showroom is the menu's, not the view's.
        if (engine::ScreenUI::Get().router().pressedBy(id)) return;
        // A press that misses leaves "on" unset, so that finger's later moves do nothing even if
        // it slides onto the target.
        if (!HitsTarget(position)) return;
        on = true;
        rotationDeltaAverage = Vector2();
        CallRotationTouch(Vector2(), TouchPhase::Began);
      } else if (on) {
        // Stored at the second press, so the first pinch move reports a change in distance rather
        // than the whole distance.
        zoomDistance = (ScreenTool::ToRatio(touchController.inputPosition[0]) -
                        ScreenTool::ToRatio(touchController.inputPosition[1]))
                           .magnitude();
        CallZoomTouch(0, TouchPhase::Began);
      }
      break;
    case TouchPhase::Moved:
      if (!on) return;
      if (inputCount == 1) {
        Vector2 v = ScreenTool::ToRatio(delta);
        CallRotationTouch(v * rotationSensitivity, TouchPhase::Moved);
        // The lower bound on the step stops a very short frame from turning a small move into a
        // huge speed.
        float step = std::max(engine::Time::deltaTime(), rotationMomentumLimitTime);
        // Half old, half new: steady samples of 8 starting from 0 give 4, 6, then 7.
        rotationDeltaAverage = (rotationDeltaAverage + v * rotationSensitivity / step * rotationMomentumAmount) * 0.5f;
      } else if (inputCount == P::CHECK_MOUSE_BUTTON_COUNT) {
        float d = (ScreenTool::ToRatio(touchController.inputPosition[0]) -
                   ScreenTool::ToRatio(touchController.inputPosition[1]))
                      .magnitude();
        // Positive when the fingers part: from 0.30 to 0.35 passes 0.05 times the sensitivity.
        CallZoomTouch((d - zoomDistance) * zoomSensitivity, TouchPhase::Moved);
        zoomDistance = d;
      }
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!on) return;
      if (inputCount == 0) {
        on = false;
        CallRotationTouch(Vector2(), phase);
      } else {
        // A finger is still down, so "on" stays set and rotation can go on with it.
        CallZoomTouch(0, TouchPhase::Ended);
      }
      break;
    case TouchPhase::Stationary:
      break;
  }
}

void TouchRotationZoom::CancelGesture() {
  // Clearing the fingers makes their further moves ignored until a new press, even if they are
  // still held.
  touchController.Reset();
  if (!on) return;
  on = false;
  CallRotationTouch(Vector2(), TouchPhase::Canceled);
}

void TouchRotationZoom::Update() {
  touchController.Process();
  if (on && touchController.inputCount == 0) CancelGesture();
  // The clamp lets a long frame bring the average to zero but not past it; a rate of 5 over 0.02 s
  // removes a tenth. It also fades under a resting finger, so pausing before release leaves little
  // drift.
  float reduce = std::clamp(rotationMomentumReduce * engine::Time::deltaTime(), 0.0f, 1.0f);
  rotationDeltaAverage = rotationDeltaAverage + (Vector2() - rotationDeltaAverage) * reduce;
  if (rotationMomentum && !on && rotationDeltaAverage.sqrMagnitude() >= 1e-10f && rotation)
    OnRotationTouch(rotationDeltaAverage, TouchPhase::Moved);
  float wheel = engine::Input::mouseScrollDelta().y;
  // The wheel needs no press, so it makes its own checks that no menu element is hovered and the
  // pointer is on the target.
  if (wheel != 0 && zoom && !engine::ScreenUI::Get().router().hovered() && HitsTarget(engine::Input::mousePosition()))
    CallZoomTouch(wheel * WHEEL_ZOOM_STEP, TouchPhase::Moved);
}

void TouchRotationZoom::OnApplicationFocus(bool focused) {
  if (!focused) CancelGesture();
}
