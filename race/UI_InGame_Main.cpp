#include "race/UI_InGame_Main.h"

#include <algorithm>

#include "app/GameEnvironment.h"
#include "app/GameSetting.h"
#include "core/AudioController.h"
#include "core/AudioObject.h"
#include "core/CTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "race/InGameCameraEffect.h"
#include "race/InGameManager.h"
#include "riding/AIController.h"
#include "riding/LinkController.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/RiderController.h"

REGISTER_COMPONENT(UI_InGame_Main);

namespace {
void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
void DestroyObject(engine::Ref<engine::GameObject>& go) {
  if (go) engine::Destroy(go.get());
  go = nullptr;
}
float GameStep() {
  CTime* clock = CTime::instance();
  return clock ? clock->deltaTime() : engine::Time::deltaTime();
}
}  // namespace

void UI_InGame_Main::Awake() {
  instance_ = this;
  UI_BasicMonitor::Awake();
}

void UI_InGame_Main::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void UI_InGame_Main::Mirror(engine::Transform* t) {
  if (t) t->set_localRotation(t->localRotation() * engine::Quaternion::Euler(0, 180, 0));
}

void UI_InGame_Main::Start() {
  instance_ = this;
  isOnclickPause = true;
  set_quitInteractable(true);
  InGameCameraEffect* race = InGameCameraEffect::instance();
  if (race) motorbikeCamera = race->motorbikeCamera;
  InGameManager* manager = InGameManager::instance();
  if (!manager || !manager->fieldBuilt() || !manager->userLink) return;

  userLink = manager->userLink;
  LinkController* followed = manager->isTestMap && !manager->AILinks.empty() ? manager->AILinks[0] : userLink;
  motorbike = userLink->motorbike;
  rider = userLink->rider;
  userInput = userLink->input;
  if (CTime* clock = CTime::instance()) clock->timeScale = manager->timeScale;
  GameSetting* setting = GameSetting::Current();
  if (MotorbikeCamera* camera = motorbikeCamera.get()) {
    camera->set_enabled(true);
    int index = setting ? static_cast<int>(setting->camera) : 1;
    camera->Initialize(followed->motorbike.get(), followed->rider.get(), index, UI_Default_action.get(),
                       UI_Default_actionLeft.get(), UI_Default_actionRight.get());
  }
  if (UI_Default_speedUnit)
    UI_Default_speedUnit->set_text(GameEnvironment::localizeSpeedUnit());
  if (UI_Default_lap) UI_Default_lap->set_text("1/" + std::to_string(manager->lapCount));
  if (UI_automaticDriving) engine::Destroy(UI_automaticDriving->gameObject());
  UI_automaticDriving = nullptr;
  if (txtTimeCount) txtTimeCount->gameObject()->SetActive(true);
  isStopTime = false;
  StartCoroutine(ControllerGuideDirectProcess());
}

engine::Routine UI_InGame_Main::ControllerGuideDirectProcess() {
  GameSetting* setting = GameSetting::Current();
  GameSetting::Controller scheme = setting ? setting->controller : GameSetting::Controller::Button;
  bool reverse = setting && setting->controllerReverse;
  if (scheme != GameSetting::Controller::Button) {
    if (setting) setting->controllerGuide = false;
    SetShown(UI_controller, true);
    bool shown = true;
    switch (scheme) {
      case GameSetting::Controller::Touch1:
        SetShown(UI_controllerTouch1, true);
        if (reverse) {
          if (UI_controllerTouch1) Mirror(UI_controllerTouch1->transform());
          Mirror(UI_touch1HandleGrip.get());
        }
        engine::Debug::Log("[UI_InGame_Main] controller: Touch1");
        break;
      case GameSetting::Controller::Touch2:
        SetShown(UI_controllerTouch2, true);
        if (reverse && UI_controllerTouch2) Mirror(UI_controllerTouch2->transform());
        engine::Debug::Log("[UI_InGame_Main] controller: Touch2");
        break;
      case GameSetting::Controller::Accelerometer1:
        SetShown(UI_controllerAccelerometer1, true);
        if (reverse)
          for (engine::Transform* t : {UI_accelerometer1HandleGrip.get(), UI_accelerometer1Brake.get()})
            if (t) {
              engine::Vector3 p = t->localPosition();
              t->set_localPosition({-p.x, p.y, p.z});
            }
        engine::Debug::Log("[UI_InGame_Main] controller: Accelerometer1");
        break;
      case GameSetting::Controller::Accelerometer2:
        SetShown(UI_controllerAccelerometer2, true);
        engine::Debug::Log("[UI_InGame_Main] controller: Accelerometer2");
        break;
      default:
        shown = false;
        break;
    }
    if (shown) co_await engine::NextFrame();
  } else {
    DestroyObject(UI_controllerButtonSetup);
    DestroyObject(UI_controllerTouch1);
    DestroyObject(UI_controllerTouch2);
    DestroyObject(UI_controllerAccelerometer1);
    DestroyObject(UI_controllerAccelerometer2);
    SetShown(UI_controller, true);
    SetShown(UI_controllerButton, true);
    if (reverse) {
      if (UI_controllerButton) Mirror(UI_controllerButton->transform());
      Mirror(UI_buttonHandleGrip.get());
      std::swap(UI_buttonArrowLeft, UI_buttonArrowRight);
      if (engine::Transform* arrow = UI_buttonArrowRight.get()) {
        engine::Vector3 s = arrow->localScale();
        arrow->set_localScale({-s.x, s.y, s.z});
      }
    }
  }
  SetShown(UI_Default, true);
  StartCoroutine(SignalDirectProcess());
}

void UI_InGame_Main::PlayStartBeep(const std::string& id) {
  MotorbikeController* bike = motorbike.get();
  engine::Transform* at = bike && bike->model && bike->model->audioListener ? bike->model->audioListener.get()
                                                                          : transform();
  if (AudioController* sounds = AudioController::instance()) sounds->Play(id, at);
}

engine::Routine UI_InGame_Main::SignalDirectProcess() {
  engine::Ref<UI_InGame_Main> self(this);
  InGameManager* manager = InGameManager::instance();
  if (!manager) co_return;
  engine::Ref<InGameManager> managerRef(manager);
  auto links = [managerRef]() -> const std::vector<std::unique_ptr<LinkController>>& {
    static const std::vector<std::unique_ptr<LinkController>> none;
    return managerRef ? managerRef->allLinks : none;
  };
  // 0 s: the riders take throttle and brake.
  for (const auto& link : links())
    if (RiderController* r = link->rider.get()) r->accelerationBrakeHandleEnable = true;
  co_await engine::Seconds(START_READY_DELAY);
  if (!self || !managerRef) co_return;
  // 1 s: all three lights.
  SetShown(UI_Default_signal, true);
  SetShown(UI_Default_signalRed, true);
  SetShown(UI_Default_signalYellow, true);
  SetShown(UI_Default_signalGreen, true);
  PlayStartBeep(START_BEEP1_AUDIO_ID);
  co_await engine::Seconds(START_SIGNAL1_DELAY);
  if (!self || !managerRef) co_return;
  // 2.15 s: red off.
  SetShown(UI_Default_signalRed, false);
  PlayStartBeep(START_BEEP1_AUDIO_ID);
  co_await engine::Seconds(START_AI_READY_DELAY);
  if (!self || !managerRef) co_return;
  // 2.95 s: the computer riders decide.
  for (const auto& link : links())
    if (AIController* ai = link->AI.get()) ai->ready = true;
  HideAutomaticDriving();
  co_await engine::Seconds(START_SIGNAL2_DELAY - START_AI_READY_DELAY);
  if (!self || !managerRef) co_return;
  // 3.3 s: yellow off.
  SetShown(UI_Default_signalYellow, false);
  PlayStartBeep(START_BEEP2_AUDIO_ID);
  co_await engine::Seconds(START_SIGNAL_RESPONSE_DELAY);
  if (!self || !managerRef) co_return;
  // 3.5 s: green, go.
  isStopTime = true;
  if (txtTimeCount) txtTimeCount->gameObject()->SetActive(false);
  managerRef->isStartLogicAI = true;
  GameSetting* setting = GameSetting::Current();
  if (managerRef->indexLevelMap == 1 && setting && setting->controller == GameSetting::Controller::Button)
    managerRef->isTutorial = true;
  for (const auto& link : links()) {
    MotorbikeController* bike = link->motorbike.get();
    if (!bike) continue;
    bike->accelerationBrakeHandleEnable = true;
    bike->set_neutralRPMEnable(false);
    bike->resultBoard.Start();
  }
  co_await engine::Seconds(START_AUDIO_DELAY);
  if (!self || !managerRef) co_return;
  // 4.5 s: the race music.
  if (!managerRef->audioID.empty()) {
    MotorbikeController* bike = motorbike.get();
    engine::Transform* at = bike && bike->model && bike->model->audioListener ? bike->model->audioListener.get()
                                                                            : transform();
    if (AudioController* sounds = AudioController::instance()) BGM = sounds->Play(managerRef->audioID, at);
  }
  co_await engine::Seconds(START_SIGNAL3_DELAY);
  if (!self || !managerRef) co_return;
  // 4.6 s: green off, the quit button.
  SetShown(UI_Default_signalGreen, false);
  SetShown(UI_Default_signal, false);
  signalOff = true;
  SetShown(UI_Default_quitButton, true);
  // The player's engine comes up to full volume.
  for (;;) {
    MotorbikeController* bike = motorbike.get();
    if (!bike) co_return;
    bike->engineAudioMasterVolume += GameStep() / MOTORBIKE_ENGINE_AUDIO_VOLUME_FADE_TIME;
    if (bike->engineAudioMasterVolume > 1) {
      bike->engineAudioMasterVolume = 1;
      co_return;
    }
    co_await engine::NextFrame();
    if (!self) co_return;
  }
}

void UI_InGame_Main::SetTextTimeCout() {
  if (isStopTime) return;
  time -= engine::Time::deltaTime();
  if (!txtTimeCount) return;
  if (time > 1.5f)
    txtTimeCount->set_text(std::to_string(static_cast<int>(std::lround(time - 1))));
  else
    txtTimeCount->set_text("GO");
}

void UI_InGame_Main::HideAutomaticDriving() {
  if (!UI_automaticDriving) return;
  GameSetting* setting = GameSetting::Current();
  bool automatic = setting && setting->automaticDriving;
  engine::Destroy(UI_automaticDriving->gameObject());
  UI_automaticDriving = nullptr;
  if (InputController* unused = (automatic ? userInput : userAI).get()) engine::Destroy(unused->gameObject());
}

void UI_InGame_Main::ShowSpeedAndLap() {
  MotorbikeController* bike = motorbike.get();
  if (!bike) return;
  if (_speedTimer.Update(GameStep())) {
    int kph = std::max(bike->speed.int_now, 0);
    if (kph != _shownSpeed) {
      _shownSpeed = kph;
      speedCheckCol = static_cast<float>(kph);
      GameSetting* setting = GameSetting::Current();
      bool mph = setting && setting->speedUnit == GameSetting::SpeedUnit::MPH;
      int shown = mph ? static_cast<int>(GameEnvironment::fkm_to_mile(static_cast<float>(kph))) : kph;
      if (UI_Default_speed) UI_Default_speed->set_text(std::to_string(shown));
    }
  }
  InGameManager* manager = InGameManager::instance();
  int laps = manager ? manager->lapCount : 1;
  int lap = std::clamp(bike->resultBoard.lap, 1, std::max(laps, 1));
  if (lap != _shownLap && UI_Default_lap) {
    _shownLap = lap;
    UI_Default_lap->set_text(std::to_string(lap) + "/" + std::to_string(laps));
  }
}

void UI_InGame_Main::Update() {
  UI_BasicMonitor::Update();
  ShowSpeedAndLap();
  SetTextTimeCout();
}

void UI_InGame_Main::OnChangeCamera() {
  MotorbikeCamera* camera = motorbikeCamera.get();
  if (!camera) return;
  camera->ChangeCamera(false);
  if (GameSetting* setting = GameSetting::Current())
    setting->camera = static_cast<GameSetting::Camera>(std::clamp(camera->selectCameraIndex, 0, 2));
}

void UI_InGame_Main::OnBack() {
  if (!signalOff) return;
  UI_OnQuitClick();
}

void UI_InGame_Main::UI_OnQuitClick() {
  InGameManager* manager = InGameManager::instance();
  if (manager && manager->loading) manager->loading->SetActive(true);
  engine::SceneManager::LoadScene("Lobby");
}
