// The race HUD, opened by the intro at its hand-over: it binds the chase
// camera to the player's bike, applies the race's time scale to the game
// clock, shows the speed and the lap, lays out the on-screen controls of the
// chosen scheme (mirrored for left-handed play) and runs the start sequence:
// the riders' gates, the red, yellow and green lights with their beeps, the
// computer riders' decisions at 2.95 s, the motorbikes and lap clocks at the
// green light (3.5 s), the race music at 4.5 s and the quit button at 4.6 s,
// then fades the player's engine up. The countdown text reads 3, 2, 1, GO.
// Published in `instance` while it lives; the riding code checks for absence.
#pragma once
#include <string>

#include "core/TimeCount.h"
#include "engine/canvas/Button.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "riding/MotorbikeCamera.h"
#include "ui/UI_BasicMonitor.h"

class AudioObject;
class LinkController;
class MotorbikeController;
class RiderController;
class InputController;

class UI_InGame_Main : public UI_BasicMonitor {
 public:
  static constexpr float CONTROLLER_GUIDE_DEFAULT_VIEW_TIME = 1;
  static constexpr float CONTROLLER_GUIDE_SKIP_VIEW_TIME = 2;
  static constexpr float CONTROLLER_GUIDE_SKIP_FADE_OUT_TIME = 0.2f;
  static constexpr float START_READY_DELAY = 1;
  static constexpr float START_SIGNAL1_DELAY = 1.15f;
  static constexpr float START_SIGNAL2_DELAY = 1.15f;
  static constexpr float START_AI_READY_DELAY = 0.8f;
  static constexpr float START_SIGNAL_RESPONSE_DELAY = 0.2f;
  static constexpr float START_AUDIO_DELAY = 1;
  static constexpr float START_SIGNAL3_DELAY = 0.1f;
  static inline const std::string START_BEEP1_AUDIO_ID = "Start Beep1";
  static inline const std::string START_BEEP2_AUDIO_ID = "Start Beep2";
  static constexpr float MOTORBIKE_ENGINE_AUDIO_VOLUME_FADE_TIME = 2;
  static constexpr float UPDATE_PERIOD = 0.05f;

  static UI_InGame_Main* instance() { return instance_.get(); }

  // The player's whole km/h as the speedometer last took it (negative taken as 0).
  float speedCheckCol = 0;
  // The quit button: not usable from a crash until the respawn.
  engine::Ref<engine::Button> btnQuit;
  engine::Ref<MotorbikeCamera> motorbikeCamera;
  LinkController* userLink = nullptr;
  engine::Ref<MotorbikeController> motorbike;
  engine::Ref<RiderController> rider;
  engine::Ref<InputController> userInput, userAI;
  bool signalOff = false;
  engine::Ref<AudioObject> BGM;
  bool isOnclickPause = true;
  float time = 4;
  bool isStopTime = false;
  engine::Ref<engine::UILabel> txtTimeCount;

  // Authored widgets: the default group (speed, lap, lights, quit button and
  // the camera's three anchors) and the controller group.
  engine::Ref<engine::GameObject> UI_Default;
  engine::Ref<engine::UILabel> UI_Default_speed, UI_Default_speedUnit, UI_Default_lap;
  engine::Ref<engine::GameObject> UI_Default_signal, UI_Default_signalRed, UI_Default_signalYellow,
      UI_Default_signalGreen;
  engine::Ref<engine::GameObject> UI_Default_quitButton;
  engine::Ref<engine::Transform> UI_Default_action, UI_Default_actionLeft, UI_Default_actionRight;
  engine::Ref<engine::UIToggle> UI_automaticDriving;
  engine::Ref<engine::GameObject> UI_controller;
  engine::Ref<engine::GameObject> UI_controllerButton, UI_controllerButtonSetup;
  engine::Ref<engine::Transform> UI_buttonArrowLeft, UI_buttonArrowRight, UI_buttonHandleGrip;
  engine::Ref<engine::GameObject> UI_controllerTouch1, UI_controllerTouch2;
  engine::Ref<engine::Transform> UI_touch1HandleGrip;
  engine::Ref<engine::GameObject> UI_controllerAccelerometer1, UI_controllerAccelerometer2;
  engine::Ref<engine::Transform> UI_accelerometer1HandleGrip, UI_accelerometer1Brake;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("btnQuit", &UI_InGame_Main::btnQuit).field("txtTimeCount", &UI_InGame_Main::txtTimeCount);
    f.field("time", &UI_InGame_Main::time).field("UI_Default", &UI_InGame_Main::UI_Default);
    f.field("UI_Default_speed", &UI_InGame_Main::UI_Default_speed);
    f.field("UI_Default_speedUnit", &UI_InGame_Main::UI_Default_speedUnit);
    f.field("UI_Default_lap", &UI_InGame_Main::UI_Default_lap);
    f.field("UI_Default_signal", &UI_InGame_Main::UI_Default_signal);
    f.field("UI_Default_signalRed", &UI_InGame_Main::UI_Default_signalRed);
    f.field("UI_Default_signalYellow", &UI_InGame_Main::UI_Default_signalYellow);
    f.field("UI_Default_signalGreen", &UI_InGame_Main::UI_Default_signalGreen);
    f.field("UI_Default_quitButton", &UI_InGame_Main::UI_Default_quitButton);
    f.field("UI_Default_action", &UI_InGame_Main::UI_Default_action);
    f.field("UI_Default_actionLeft", &UI_InGame_Main::UI_Default_actionLeft);
    f.field("UI_Default_actionRight", &UI_InGame_Main::UI_Default_actionRight);
    f.field("UI_automaticDriving", &UI_InGame_Main::UI_automaticDriving);
    f.field("UI_controller", &UI_InGame_Main::UI_controller);
    f.field("UI_controllerButton", &UI_InGame_Main::UI_controllerButton);
    f.field("UI_controllerButtonSetup", &UI_InGame_Main::UI_controllerButtonSetup);
    f.field("UI_buttonArrowLeft", &UI_InGame_Main::UI_buttonArrowLeft);
    f.field("UI_buttonArrowRight", &UI_InGame_Main::UI_buttonArrowRight);
    f.field("UI_buttonHandleGrip", &UI_InGame_Main::UI_buttonHandleGrip);
    f.field("UI_controllerTouch1", &UI_InGame_Main::UI_controllerTouch1);
    f.field("UI_controllerTouch2", &UI_InGame_Main::UI_controllerTouch2);
    f.field("UI_touch1HandleGrip", &UI_InGame_Main::UI_touch1HandleGrip);
    f.field("UI_controllerAccelerometer1", &UI_InGame_Main::UI_controllerAccelerometer1);
    f.field("UI_controllerAccelerometer2", &UI_InGame_Main::UI_controllerAccelerometer2);
    f.field("UI_accelerometer1HandleGrip", &UI_InGame_Main::UI_accelerometer1HandleGrip);
    f.field("UI_accelerometer1Brake", &UI_InGame_Main::UI_accelerometer1Brake);
    f.method("UI_OnQuitClick", &UI_InGame_Main::UI_OnQuitClick);
  }
  void set_quitInteractable(bool value) {
    if (engine::Button* b = btnQuit.get()) b->interactable = value;
  }

  // The countdown text, every frame step until the green light.
  void SetTextTimeCout();
  void HideAutomaticDriving();
  // Leaves the race for the lobby (the pause screen's quit, until that screen is part of the race).
  void UI_OnQuitClick();
  void OnChangeCamera() override;
  void OnBack() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine ControllerGuideDirectProcess();
  engine::Routine SignalDirectProcess();
  void PlayStartBeep(const std::string& id);
  static void Mirror(engine::Transform* t);
  void ShowSpeedAndLap();
  TimeCount _speedTimer{UPDATE_PERIOD, true};
  int _shownSpeed = -1, _shownLap = -1;
  static inline engine::Ref<UI_InGame_Main> instance_;
};
