// The player's input controller: the input source of the player's bike. It
// holds one device per control scheme of the user settings, configures the
// chosen one when it is created and polls it once per frame. The touch
// device reports through callbacks that become `onInput` calls; the button
// and tilt devices write the player's rider directly.
#pragma once
#include <string>
#include <vector>

#include "app/GameSetting.h"
#include "riding/InGameAccelerationController.h"
#include "riding/InGameButtonController.h"
#include "riding/InGameTouchController.h"
#include "riding/InputController.h"

class UserInputController : public InputController {
 public:
  float defaultPointControllerLeftAreaRatio = 0.7f;
  InGameButtonController buttonController;
  InGameButtonController buttonControllerRevese;
  InGameTouchController touchController;
  InGameAccelerationController1 accelerationController1;
  InGameAccelerationController2 accelerationController2;
  float screenMin = 0, screenMax = 1;

  template <class F>
  static void Declare(F& f) {
    f.field("defaultPointControllerLeftAreaRatio", &UserInputController::defaultPointControllerLeftAreaRatio);
    f.field("buttonController", &UserInputController::buttonController);
    f.field("buttonControllerRevese", &UserInputController::buttonControllerRevese);
    f.field("touchController", &UserInputController::touchController);
    f.field("accelerationController1", &UserInputController::accelerationController1);
    f.field("accelerationController2", &UserInputController::accelerationController2);
    f.field("screenMin", &UserInputController::screenMin).field("screenMax", &UserInputController::screenMax);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  void Initialize(int motorbikePositionIndex, MotorbikeController* motorbike) override;
  void OnControllerButton(float, float) {}

  // The scheme taken from the user settings when the controller was made;
  // a change of the settings during a race does not swap devices under it.
  int controller() const { return _controller; }
  bool reverse() const { return _reverse; }
  InGameButtonController* activeButtonController() { return _buttonController; }

  // The touch schemes' callbacks.
  void OnTouchController1Input(const InGamePointController::PointData& data);
  void OnTouchController1ReverseInput(const InGamePointController::PointData& data);
  void OnTouchController2Input(const InGamePointController::PointData& data);
  void OnTouchController2ReverseInput(const InGamePointController::PointData& data);

  // Writes the steering target and the throttle/brake axis of the player's
  // rider (the race manager's player link), when there is one.
  static void SetUserRider(float handleTarget, float acceleratorBrake);

 private:
  void BrakeZone(const InGamePointController::PointData& data);
  int _controller = -1;
  bool _reverse = false;
  InGameButtonController* _buttonController = nullptr;
};

// Connected game controllers.
class InputTool {
 public:
  // Their names as the engine reports them, empty names left out.
  static std::vector<std::string> GetJoystickNames();
};
