// The race HUD, opened by the intro at its hand-over: it binds the chase
// camera to the player's bike, applies the race's time scale to the game
// clock, shows the speed and the lap, lays out the on-screen controls of the
// chosen scheme (mirrored for left-handed play) and runs the start sequence:
// the riders' gates, the red, yellow and green lights with their beeps, the
// computer riders' decisions at 2.95 s, the motorbikes and lap clocks at the
// green light (3.5 s), the race music at 4.5 s and the quit button at 4.6 s,
// then fades the player's engine up. The countdown text reads 3, 2, 1, GO.
// While racing it shows the speed, gear and rev needles, the throttle and
// steering echo, lap, lap time and best lap, the position, the wrong-way
// warning and turn guides, the rivals close behind and the minimap, runs the
// race manager's standings and catch-up step each frame, and at the player's
// last lap closes with the finish logged.
// Published in `instance` while it lives; the riding code checks for absence.
#pragma once
#include <string>
#include <vector>

#include "core/Average.h"
#include "core/BeforeNow.h"
#include "core/TimeCount.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Text.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "riding/InputController.h"
#include "riding/MotorbikeCamera.h"
#include "riding/RoadData.h"
#include "ui/UI_BasicMonitor.h"

namespace engine {
class UITweener;
}
class AudioObject;
class InGameManager;
class UI_InGame_Pause;
class UI_Toast;
class Moto;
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
  static constexpr float CONTROLLER_BUTTON_PUSH_BRIGHT = 0.4f;
  static inline const engine::Vector2 MINI_MAP_POSITION{-575, 315};
  static constexpr float MINI_MAP_HEIGHT = 200;
  static constexpr float BACKSIDE_CHECK_DISTANCE1 = 30;
  static constexpr float BACKSIDE_CHECK_DISTANCE2 = 1000;
  static constexpr float BACKSIDE_X_RATIO = 25, BACKSIDE_X_RANGE = 250;
  static constexpr float SPEED_DASHBOARD_INNER_GUIDE_MAX = 0.744f;
  static constexpr float SPEED_GAUGE_POINT_BASE_ANGLE = 0, SPEED_GAUGE_POINT_MAX_ANGLE = 263.53f;
  static constexpr float RPM_GAUGE_POINT_FADE_TIME = 0.05f;
  static constexpr float RPM_GAUGE_POINT_BASE_ANGLE = 26, RPM_GAUGE_POINT_MAX_ANGLE = 181;
  static constexpr float INPUT_X_BLINK_TIME = 0.07f;
  static inline const engine::Color INPUT_X_BLINK_DEFAULT_COLOR{1, 147 / 255.0f, 15 / 255.0f, 240 / 255.0f};
  static inline const engine::Color INPUT_X_BLINK_COLOR{1, 0, 0, 240 / 255.0f};
  static inline const engine::Color INPUT_PLUS_Y_COLOR{1, 0, 0, 1};
  static inline const engine::Color INPUT_MINUS_Y_COLOR{0, 0, 1, 1};
  static constexpr float INPUT_Y_BLINK_TIME = 0.1f;
  static inline const engine::Color INPUT_Y_BLINK_DEFAULT_COLOR{0, 0, 0, 0};
  static inline const engine::Color INPUT_PLUS_Y_BLINK_COLOR{1, 90 / 255.0f, 0, 1};
  static inline const engine::Color INPUT_MINUS_Y_BLINK_COLOR{0, 76 / 255.0f, 1, 1};
  static constexpr float MINIMAP_UPDATE_PERIOD = 0.1f;
  static constexpr float BACKSIDE_UPDATE_PERIOD = 0.05f;
  static constexpr float WRONG_WAY_UPDATE_PERIOD = 1;
  static constexpr float LAP_POSITION_UPDATE_PERIOD = 0.1f;
  static constexpr float BEST_LAP_TIME_SHOW_TIME = 5;
  static inline const std::string BEST_LAP_BEEP_AUDIO_ID = "Best Beep";

  // One rival's close-behind indicator: its distance behind the camera line
  // fades it and reads in metres; its side places it left or right.
  struct AIBacksidePoint {
    static inline const engine::Color color{0, 114 / 255.0f, 225 / 255.0f, 1};
    engine::Ref<engine::UILabel> UI_distance;
    engine::Ref<engine::UISprite> UI_course;
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    bool active() const { return active_; }
    void set_active(bool on);
    void set_distance(float value);
    void set_rightDistance(float value);

   private:
    bool active_ = true;
    int shownMetres_ = -1;
  };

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
  engine::Ref<engine::Camera> Cam;
  engine::Ref<engine::Canvas> canVas;
  engine::Ref<engine::RawImage> rawImageMiniCamTexture;
  int pauseCount = 0;
  float acceleratorBrake = 0, handle = 0;
  engine::Color buttonBaseColor = engine::Color::white();
  intBeforeNow speed1, speed2, gearPosition;
  float topSpeed = 0, speedRatio = 0, RPMRatio = 0;
  float forwardDriveAngle = 0, forwardDriveAngleAverage = 0;
  bool wrongWay = false;
  RoadData::DrivingGuide drivingGuide = RoadData::DrivingGuide::Forward, drivingGuideTemp = RoadData::DrivingGuide::Forward;
  engine::Ref<engine::GameObject> drivingGuideVisible;
  int lapPosition = 0, checkLapPosition = -1, LapRank = 0;
  float positionValue = 0, AIPositionValue = 0;
  bool bestLapTime = false, bestlapTimeShow = false;
  std::vector<AIBacksidePoint> AIBacksidePoints;
  // The computer riders' points on the minimap, one per racer link in order.
  std::vector<engine::Ref<engine::Transform>> AIMiniMapPoints;
  engine::Ref<engine::GameObject> imgWrongWay;

  // Authored widgets: the default group (speed, lap, lights, quit button and
  // the camera's three anchors) and the controller group.
  engine::Ref<engine::GameObject> UI_Default;
  engine::Ref<engine::UILabel> UI_Default_speed, UI_Default_speedUnit, UI_Default_lap;
  engine::Ref<engine::UILabel> UI_Default_gear, UI_Default_position, UI_Default_positionCount;
  engine::Ref<engine::UILabel> UI_Default_totalLapTime, UI_Default_bestLapTimeText;
  engine::Ref<engine::Text> txtSpeed, txtLap, txtLapTime, txtPosition, txtPositionCount;
  engine::Ref<engine::GameObject> UI_Default_lapGroup, UI_Default_positionGroup, UI_Default_lapTimeGroup;
  engine::Ref<engine::GameObject> UI_Default_lapTime, UI_Default_bestLapTime;
  engine::Ref<engine::Transform> UI_Default_speedGaugePoint, UI_Default_rpmGaugePoint;
  engine::Ref<engine::UISprite> UI_Default_speedDashboardInnerGuide, UI_Default_speedDashboardBlink;
  engine::Ref<engine::UISlider> UI_Default_inputMinusX, UI_Default_inputPlusX;
  engine::Ref<engine::GameObject> UI_Default_wrongWay;
  engine::Ref<engine::GameObject> UI_Default_turnLeftLong, UI_Default_turnRightLong, UI_Default_turnLeftShort,
      UI_Default_turnRightShrot;
  engine::Ref<engine::Transform> UI_Default_miniMap;
  engine::Ref<engine::UISprite> UI_Default_miniMapBackground;
  engine::Ref<engine::GameObject> UI_Default_AIMiniMapPoint;
  engine::Ref<engine::Transform> UI_Default_playerMiniMapPoint;
  engine::Ref<engine::Transform> UI_Default_miniMapFinish;
  engine::Ref<engine::GameObject> UI_Default_backside, UI_Default_AIBacksidePoint;
  engine::Ref<engine::GameObject> UI_Default_signal, UI_Default_signalRed, UI_Default_signalYellow,
      UI_Default_signalGreen;
  engine::Ref<engine::GameObject> UI_Default_quitButton;
  engine::Ref<engine::Transform> UI_Default_action, UI_Default_actionLeft, UI_Default_actionRight;
  engine::Ref<engine::UIToggle> UI_automaticDriving;
  engine::Ref<engine::GameObject> UI_controller;
  engine::Ref<engine::GameObject> UI_controllerButton, UI_controllerButtonSetup;
  engine::Ref<engine::Transform> UI_buttonArrowLeft, UI_buttonArrowRight, UI_buttonHandleGrip, UI_buttonBrake;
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
    f.field("UI_buttonBrake", &UI_InGame_Main::UI_buttonBrake);
    f.field("Cam", &UI_InGame_Main::Cam).field("canVas", &UI_InGame_Main::canVas);
    f.field("rawImageMiniCamTexture", &UI_InGame_Main::rawImageMiniCamTexture);
    f.field("imgWrongWay", &UI_InGame_Main::imgWrongWay);
    f.field("UI_Default_gear", &UI_InGame_Main::UI_Default_gear);
    f.field("UI_Default_position", &UI_InGame_Main::UI_Default_position);
    f.field("UI_Default_positionCount", &UI_InGame_Main::UI_Default_positionCount);
    f.field("UI_Default_totalLapTime", &UI_InGame_Main::UI_Default_totalLapTime);
    f.field("UI_Default_bestLapTimeText", &UI_InGame_Main::UI_Default_bestLapTimeText);
    f.field("txtSpeed", &UI_InGame_Main::txtSpeed).field("txtLap", &UI_InGame_Main::txtLap);
    f.field("txtLapTime", &UI_InGame_Main::txtLapTime).field("txtPosition", &UI_InGame_Main::txtPosition);
    f.field("txtPositionCount", &UI_InGame_Main::txtPositionCount);
    f.field("UI_Default_lapGroup", &UI_InGame_Main::UI_Default_lapGroup);
    f.field("UI_Default_positionGroup", &UI_InGame_Main::UI_Default_positionGroup);
    f.field("UI_Default_lapTimeGroup", &UI_InGame_Main::UI_Default_lapTimeGroup);
    f.field("UI_Default_lapTime", &UI_InGame_Main::UI_Default_lapTime);
    f.field("UI_Default_bestLapTime", &UI_InGame_Main::UI_Default_bestLapTime);
    f.field("UI_Default_speedGaugePoint", &UI_InGame_Main::UI_Default_speedGaugePoint);
    f.field("UI_Default_rpmGaugePoint", &UI_InGame_Main::UI_Default_rpmGaugePoint);
    f.field("UI_Default_speedDashboardInnerGuide", &UI_InGame_Main::UI_Default_speedDashboardInnerGuide);
    f.field("UI_Default_speedDashboardBlink", &UI_InGame_Main::UI_Default_speedDashboardBlink);
    f.field("UI_Default_inputMinusX", &UI_InGame_Main::UI_Default_inputMinusX);
    f.field("UI_Default_inputPlusX", &UI_InGame_Main::UI_Default_inputPlusX);
    f.field("UI_Default_wrongWay", &UI_InGame_Main::UI_Default_wrongWay);
    f.field("UI_Default_turnLeftLong", &UI_InGame_Main::UI_Default_turnLeftLong);
    f.field("UI_Default_turnRightLong", &UI_InGame_Main::UI_Default_turnRightLong);
    f.field("UI_Default_turnLeftShort", &UI_InGame_Main::UI_Default_turnLeftShort);
    f.field("UI_Default_turnRightShrot", &UI_InGame_Main::UI_Default_turnRightShrot);
    f.field("UI_Default_miniMap", &UI_InGame_Main::UI_Default_miniMap);
    f.field("UI_Default_miniMapBackground", &UI_InGame_Main::UI_Default_miniMapBackground);
    f.field("UI_Default_AIMiniMapPoint", &UI_InGame_Main::UI_Default_AIMiniMapPoint);
    f.field("UI_Default_playerMiniMapPoint", &UI_InGame_Main::UI_Default_playerMiniMapPoint);
    f.field("UI_Default_miniMapFinish", &UI_InGame_Main::UI_Default_miniMapFinish);
    f.field("UI_Default_backside", &UI_InGame_Main::UI_Default_backside);
    f.field("UI_Default_AIBacksidePoint", &UI_InGame_Main::UI_Default_AIBacksidePoint);
    f.method("UI_OnQuitClick", &UI_InGame_Main::UI_OnQuitClick);
  }
  void set_quitInteractable(bool value) {
    if (engine::Button* b = btnQuit.get()) b->interactable = value;
  }

  // The countdown text, every frame step until the green light.
  void SetTextTimeCout();
  void HideAutomaticDriving();
  // The quit button: as the back key, with its toast.
  void UI_OnQuitClick() { Back(true); }
  void OnChangeCamera() override;
  void OnBack() override { Back(true); }
  // After the start sequence: pause and open the pause screen; before it,
  // the "cannot go back" toast (once while it shows).
  void Back(bool toast);
  // Pauses nest: the first stops the game clock, hides the HUD, blurs the
  // race camera and mutes the sound; only the last Resume undoes that.
  void Pause();
  void Resume();
  // What the pause screen's buttons do: "1" restart, "2" continue, "3" quit.
  void OnPauseButton(UI_InGame_Pause* pause, const std::string& name);
  engine::Ref<UI_Toast> ui_Toast;
  // Echo of the player's inputs: the steering bars, the throttle and brake
  // gauge and, under the button scheme, the lit buttons.
  void OnInput(InputController::InputCode inputCode, float value);
  void OnFinish(MotorbikeController* motorbike, bool bestLapTime, bool beforeBestLapTimeRecorded);
  // The player's place (1 leads; a tie counts in the player's favour).
  int LapPositionProcess();
  static void BubbleSortMoto(std::vector<Moto*>& list);
  // Puts a minimap point where the motorbike is, turned with its heading.
  void SetMiniMapPoint(const MotorbikeController* motorbike, engine::Transform* point) const;
  // The frame step of the race readouts, run from Update after the screen base's step.
  void RaceFrame(float deltaTime);

  void Awake() override;
  void Start() override;
  void Update() override;
  // After every frame step: the minimap camera follows the player.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Kept so a lap's texts and the best-lap tweens need no new memory mid-race.
  std::string _lapText;
  std::vector<engine::UITweener*> _bestLapTweens;
  engine::Routine ControllerGuideDirectProcess();
  engine::Routine SignalDirectProcess();
  void PlayStartBeep(const std::string& id);
  static void Mirror(engine::Transform* t);
  void SetupMinimap(InGameManager& manager);
  void ShowSpeedTexts();
  void CheckBackside();
  void CheckWrongWay();
  void ShowDrivingGuide();
  void ShowGauges(float deltaTime);
  void ShowPosition();
  void ShowBestLap(float deltaTime);
  void ShowLapTexts(const std::string& text);
  void HideDrivingGuide();
  static void Light(const engine::Ref<engine::Transform>& button, const engine::Color& base, float bright);
  TimeCount _speedTimer{UPDATE_PERIOD, true}, _backsideTimer{BACKSIDE_UPDATE_PERIOD, true},
      _wrongWayTimer{WRONG_WAY_UPDATE_PERIOD, true}, _positionTimer{LAP_POSITION_UPDATE_PERIOD, true},
      _minimapTimer{MINIMAP_UPDATE_PERIOD, true};
  TimeCount _xBlinkTimer{INPUT_X_BLINK_TIME, false}, _yBlinkTimer{INPUT_Y_BLINK_TIME, false},
      _bestLapTimer{BEST_LAP_TIME_SHOW_TIME, false};
  bool _xBlinkOn = false, _yBlinkOn = false;
  Average<float> _angleAverage{5};
  std::vector<int> _finishListeners;
  bool _closed = false;
  static inline engine::Ref<UI_InGame_Main> instance_;
};
