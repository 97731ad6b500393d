/*
 * Turns the control scheme chosen in the settings into steering and throttle values for the bike.
 * Awake stores the scheme in `_controller` and configures its input object; Initialize, Update and
 * OnApplicationPause branch on that same value, so Awake has to run first. For the touch schemes,
 * the callbacks registered in Initialize decide which side of the screen steers and pass the
 * values on through onInput.
 */
#include "riding/UserInputController.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Screen.h"
#include "race/InGameManager.h"
#include "riding/LinkController.h"
#include "riding/RiderController.h"

using engine::TouchPhase;
using Code = InputController::InputCode;
using Scheme = GameSetting::Controller;

REGISTER_COMPONENT(UserInputController);

// Looks the player's rider up on each call; while there is no player link or rider, the input is
// dropped.
void UserInputController::SetUserRider(float handleTarget, float acceleratorBrake) {
  LinkController* user = InGameManager::PlayerLink();
  RiderController* rider = user ? user->rider.get() : nullptr;
  if (!rider) return;
  rider->set_handleTarget(handleTarget);
  rider->set_acceleratorBrake(acceleratorBrake);
}

void UserInputController::Awake() {
  GameSetting* setting = GameSetting::Current();
  // Without settings the scheme is -1 and the switch ends in its default branch, so the cases that
  // read `setting` are not entered with a null pointer.
  _controller = setting ? static_cast<int>(setting->controller) : -1;
  _reverse = setting && setting->controllerReverse;
  switch (static_cast<Scheme>(_controller)) {
    case Scheme::Button:
      _buttonController = _reverse ? &buttonControllerRevese : &buttonController;
      _buttonController->x_Sensitivity = static_cast<int>(setting->buttonHandleSensitivity);
      _buttonController->y_Sensitivity = static_cast<int>(setting->buttonAcceleratorSensitivity);
      break;
    case Scheme::Touch1:
    case Scheme::Touch2:
      touchController.x_Sensitivity = setting->inGameTouchHandleSensitivity();
      touchController.y_Sensitivity = setting->inGameTouchAcceleratorSensitivity();
      // Reversing swaps the jobs of the two sides, so the ratio is mirrored too: a default of 0.4
      // becomes 0.6 for the left, and the steering side keeps its share.
      touchController.leftAreaRatio =
          _reverse ? 1 - defaultPointControllerLeftAreaRatio : defaultPointControllerLeftAreaRatio;
      break;
    case Scheme::Accelerometer1:
      accelerationController1.sensitivity = setting->inGameAccelerometerSensitivity();
      break;
    case Scheme::Accelerometer2:
      accelerationController2.sensitivity = setting->inGameAccelerometerSensitivity();
      break;
    default:
      _controller = -1;  // an unknown scheme configures and polls nothing
      break;
  }
}

void UserInputController::Start() {
  // Awake picks a button layout only for the button scheme; with the others the manager's
  // positions are left as they are.
  if (!_buttonController) return;
  const InGameButtonController& b = *_buttonController;
  float W = static_cast<float>(engine::Screen::width());
  // Clamps a ratio to 0..1, fits it between screenMin and screenMax, then scales it to the screen
  // width. With limits 0.1 and 0.9 and a width of 1000, 0.25 becomes 0.1 + 0.25 * 0.8 = 0.3, which
  // is 300.
  auto map = [this, W](float r) { return (screenMin + std::clamp(r, 0.0f, 1.0f) * (screenMax - screenMin)) * W; };
  auto centre = [](const floatMinMax& band) { return (band.min + band.max) * 0.5f; };
  InGameManager* manager = InGameManager::instance();
  if (!manager) return;
  // The 0.02 shifts are ratios, so they are added before the mapping and grow with the screen; the
  // clamp keeps the result within the limits.
  manager->xLeft = map(centre(b.leftAreaRatio) + 0.02f);
  manager->xRight = map(centre(b.rightAreaRatio) - 0.02f);
  manager->xBrake = map(centre(b.brakeAreaRatio));
  manager->xHandle = map(b.acceleratorAreaRatio.min + 0.1f);
}

void UserInputController::Initialize(int, MotorbikeController*) {
  switch (static_cast<Scheme>(_controller)) {
    case Scheme::Button:
      _buttonController->Initialize();
      engine::Debug::LogDeveloper("OnButtonControllerInput");
      break;
    case Scheme::Touch1:
      touchController.leftAreaReturn = touchController.rightAreaReturn = true;
      // The callback keeps `this` and reads `_reverse` on each touch, so this component has to
      // outlive the controller's use of it.
      touchController.Initialize([this](const InGamePointController::PointData& d) {
        if (_reverse)
          OnTouchController1ReverseInput(d);
        else
          OnTouchController1Input(d);
      });
      break;
    case Scheme::Touch2:
      // The return flag goes to the steering side alone: left normally, right when reversed. The
      // other side is the brake zone.
      touchController.leftAreaReturn = !_reverse;
      touchController.rightAreaReturn = _reverse;
      touchController.Initialize([this](const InGamePointController::PointData& d) {
        if (_reverse)
          OnTouchController2ReverseInput(d);
        else
          OnTouchController2Input(d);
      });
      // The brake zone sends a value only when a touch begins or ends, so full throttle has to be
      // set here; otherwise none would be sent until a first braking touch ended.
      onInput(Code::AcceleratorBrake, 1);
      break;
    case Scheme::Accelerometer1:
      accelerationController1.Initialize();
      break;
    case Scheme::Accelerometer2:
      accelerationController2.Initialize();
      break;
    default:
      break;
  }
}

void UserInputController::Update() {
  switch (static_cast<Scheme>(_controller)) {
    case Scheme::Button:
      _buttonController->Process();
      break;
    case Scheme::Touch1:
    case Scheme::Touch2:
      touchController.Process();
      break;
    case Scheme::Accelerometer1:
      accelerationController1.Process();
      break;
    case Scheme::Accelerometer2:
      accelerationController2.Process();
      break;
    default:
      break;
  }
}

void UserInputController::OnDestroy() {
  // Hides the bands of both layouts, whichever was in use, so this needs no look at the scheme.
  buttonController.HideBands();
  buttonControllerRevese.HideBands();
}

void UserInputController::OnApplicationPause(bool paused) {
  // Only the start of a pause resets the input; coming back sends nothing.
  if (!paused) return;
  // Each reset leaves the bike neutral: no steering, and no braking that a
  // held zone had asked for.
  switch (static_cast<Scheme>(_controller)) {
    case Scheme::Button:
      _buttonController->Reset();
      break;
    case Scheme::Touch1:
      touchController.Reset();
      onInput(Code::Handle, 0);
      onInput(Code::AcceleratorBrake, 0);
      break;
    case Scheme::Touch2:
      touchController.Reset();
      onInput(Code::Handle, 0);
      // The resting value here is 1, as in Initialize, because no touch on the steering side would
      // bring the throttle back from 0.
      onInput(Code::AcceleratorBrake, 1);
      break;
    case Scheme::Accelerometer1:
      accelerationController1.Reset();
      break;
    case Scheme::Accelerometer2:
      accelerationController2.Reset();
      break;
    default:
      break;
  }
}

// One event carries one touch, so it sets one value and leaves the other as it was: x steers on
// the left, y drives or brakes on the right.
void UserInputController::OnTouchController1Input(const InGamePointController::PointData& d) {
  if (d.leftArea)
    onInput(Code::Handle, d.positionRatio.x);
  else
    onInput(Code::AcceleratorBrake, d.positionRatio.y);
}

void UserInputController::OnTouchController1ReverseInput(const InGamePointController::PointData& d) {
  if (d.leftArea)
    onInput(Code::AcceleratorBrake, d.positionRatio.y);
  else
    onInput(Code::Handle, d.positionRatio.x);
}

// Works as a switch: -1 when the touch begins and 1 when it ends. Moves in between send nothing,
// so the brake holds wherever the finger slides.
void UserInputController::BrakeZone(const InGamePointController::PointData& d) {
  if (d.phase == TouchPhase::Began)
    onInput(Code::AcceleratorBrake, -1);
  else if (d.phase == TouchPhase::Ended)
    onInput(Code::AcceleratorBrake, 1);
}

void UserInputController::OnTouchController2Input(const InGamePointController::PointData& d) {
  if (d.leftArea)
    onInput(Code::Handle, d.positionRatio.x);
  else
    BrakeZone(d);
}

// The mirrored layout: the right side steers and the left is the brake zone, matching the return
// flags set in Initialize.
void UserInputController::OnTouchController2ReverseInput(const InGamePointController::PointData& d) {
  if (!d.leftArea)
    onInput(Code::Handle, d.positionRatio.x);
  else
    BrakeZone(d);
}

std::vector<std::string> InputTool::GetJoystickNames() { return engine::SdlInput::JoystickNames(); }
