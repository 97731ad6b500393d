/*
 * Runs the race HUD from the start lights to the finish. Start takes the player's bike, rider and
 * input from InGameManager, subscribes to input and lap events, and starts the controller set-up
 * routine, which ends by starting the signal routine that releases riders and bikes step by step.
 * Update then drives RaceFrame, which refreshes each group of widgets, some on their own timers,
 * until OnFinish closes the HUD and opens the result. `signalOff`, set at the end of the lights,
 * unlocks the pause menu and the turn signs. InGameManager's field must be built before Start, or
 * the HUD stays without a bike.
 */
#include "race/UI_InGame_Main.h"

#include <algorithm>

#include "app/GameEnvironment.h"
#include "app/GameSetting.h"
#include "core/AudioController.h"
#include "core/AudioObject.h"
#include "core/AudioController_T.h"
#include "core/CTime.h"
#include "core/SingleTool.h"
#include "core/Vector3Tool.h"
#include "engine/core/Application.h"
#include "engine/core/NumberFormat.h"
#include "engine/render/Screen.h"
#include "engine/ui/UITweener.h"
#include "race/RaceUIRoot.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "race/InGameCameraEffect.h"
#include "race/InGameManager.h"
#include "race/GamePlaying.h"
#include "race/UI_InGame_Pause.h"
#include "race/UI_InGame_Result.h"
#include "app/VariableSystem.h"
#include "menus/UI_Lobby.h"
#include "ui/ShowTool.h"
#include "ui/UI_Toast.h"
#include "riding/AIController.h"
#include "riding/LinkController.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/RiderController.h"

REGISTER_COMPONENT(UI_InGame_Main);

namespace {
// Clears the Ref as well as destroying the object, so later tests of it read null at once,
// whenever the engine really removes the object.
void DestroyObject(engine::Ref<engine::GameObject>& go) {
  if (go) engine::Destroy(go.get());
  go = nullptr;
}
// The step comes from CTime, the clock whose timeScale Pause sets to 0 and Resume restores. The
// engine's own delta is used only when there is no CTime.
float GameStep() {
  CTime* clock = CTime::instance();
  return clock ? clock->deltaTime() : engine::Time::deltaTime();
}
}  // namespace

// The instance is set before the base Awake, so code running inside that call can already find the
// HUD.
void UI_InGame_Main::Awake() {
  instance_ = this;
  UI_BasicMonitor::Awake();
}

void UI_InGame_Main::OnDestroy() {
  InGameManager* manager = InGameManager::instance();
  if (manager)
    for (size_t i = 0; i < manager->lstMoto.size() && i < _finishListeners.size(); ++i)
      if (MotorbikeController* bike = manager->lstMoto[i]->motoBikeCtr.get())
        bike->resultBoard.onFinish.Remove(_finishListeners[i]);
  // Cleared only while it still points here, so the late destruction of an old HUD does not wipe
  // out a newer one that has taken its place.
  if (instance_.get() == this) instance_ = nullptr;
}

// A half turn about the transform's own y axis, which swaps left and right for everything under
// it. A second call on the same transform turns it back, so it must run once per layout.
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
  // Leaving here keeps `motorbike` null, and RaceFrame then updates nothing but the countdown
  // text. The lines above it have already run, so the pause button's state is set either way.
  if (!manager || !manager->fieldBuilt() || !manager->userLink) return;

  userLink = manager->userLink;
  // On a test map with rivals the camera follows the first computer rider; the HUD's own readings
  // still come from the user's bike.
  LinkController* followed = manager->isTestMap && !manager->AILinks.empty() ? manager->AILinks[0] : userLink;
  motorbike = userLink->motorbike;
  rider = userLink->rider;
  userInput = userLink->input;
  if (CTime* clock = CTime::instance()) clock->timeScale = manager->timeScale;
  GameSetting* setting = GameSetting::Current();
  if (MotorbikeCamera* camera = motorbikeCamera.get()) {
    camera->set_enabled(true);
    // The saved camera choice is passed on as an index, with 1 standing in when there are no
    // settings. OnChangeCamera writes this same setting back.
    int index = setting ? static_cast<int>(setting->camera) : 1;
    camera->Initialize(followed->motorbike.get(), followed->rider.get(), index, UI_Default_action.get(),
                       UI_Default_actionLeft.get(), UI_Default_actionRight.get());
  }
  // The left arrow's authored colour becomes the unlit colour of all the controller buttons. It
  // must be read before the first OnInput call below, since that call may already tint the arrow.
  if (UI_buttonArrowLeft)
    if (auto* w = UI_buttonArrowLeft->gameObject()->GetComponent<engine::UIWidget>()) buttonBaseColor = w->color();
  SetupMinimap(*manager);
  if (UI_Default_speedUnit)
    UI_Default_speedUnit->set_text(GameEnvironment::localizeSpeedUnit());
  // Room is set aside once, so the lap text and the list of tweens can be refilled during the race
  // without growing.
  _lapText.reserve(64);
  _bestLapTweens.reserve(8);
  ShowLapTexts("1/" + std::to_string(manager->lapCount));
  // The player is shown last until ShowPosition finds another place: with six racers the labels
  // read "6" and "/6".
  if (!manager->AILinks.empty()) {
    std::string all = std::to_string(manager->allLinkCount), count = "/" + all;
    if (UI_Default_position) UI_Default_position->set_text(all);
    if (txtPosition) txtPosition->text = all;
    if (UI_Default_positionCount) UI_Default_positionCount->set_text(count);
    if (txtPositionCount) txtPositionCount->text = count;
  } else {
    // With no rivals the position group is hidden and the two lap groups move to other heights;
    // moveY keeps their x and z as authored.
    auto moveY = [](const engine::Ref<engine::GameObject>& go, float y) {
      if (!go) return;
      engine::Vector3 p = go->transform()->localPosition();
      go->transform()->set_localPosition({p.x, y, p.z});
    };
    moveY(UI_Default_lapGroup, 4);
    ShowTool::Show(UI_Default_positionGroup, false);
    moveY(UI_Default_lapTimeGroup, -21);
  }
  // Stays 0 without a bike; ShowGauges tests for that before it divides by it.
  topSpeed = motorbike ? motorbike->speed.totalTop() : 0;
  if (UI_automaticDriving) engine::Destroy(UI_automaticDriving->gameObject());
  UI_automaticDriving = nullptr;
  if (InputController* input = userInput.get()) {
    // The listener captures a Ref instead of `this`, so a call arriving after the HUD is destroyed
    // finds null and does nothing.
    engine::Ref<UI_InGame_Main> self(this);
    input->onInput.Add([self](InputController::InputCode code, float value) {
      if (UI_InGame_Main* hud = self.get()) hud->OnInput(code, value);
    });
  }
  if (RiderController* r = rider.get()) {
    // Sends the values the rider already holds through the normal handler, so the sliders, arc and
    // buttons are right from the start and not only after the next input event.
    OnInput(InputController::InputCode::Handle, r->handleTarget());
    OnInput(InputController::InputCode::AcceleratorBrake, r->acceleratorBrake());
  }
  // Every bike gets a listener, but OnFinish drops calls that do not concern the player's bike.
  for (Moto* moto : manager->lstMoto)
    if (MotorbikeController* bike = moto->motoBikeCtr.get()) {
      engine::Ref<UI_InGame_Main> self(this);
      _finishListeners.push_back(bike->resultBoard.onFinish.Add([self](MotorbikeController* b, bool best, bool before) {
        if (UI_InGame_Main* hud = self.get()) hud->OnFinish(b, best, before);
      }));
    }
  if (txtTimeCount) txtTimeCount->gameObject()->SetActive(true);
  // Lets SetTextTimeCout count down; the signal routine sets it to true at the green light.
  isStopTime = false;
  StartCoroutine(ControllerGuideDirectProcess());
}

// Prepares the parts that depend on the map and the number of rivals: canvas camera, minimap
// texture, background, markers and finish mark. Each part is skipped when its widget is absent. It
// runs once from Start, because it uses up the marker templates that it copies.
void UI_InGame_Main::SetupMinimap(InGameManager& manager) {
  RaceUIRoot* root = RaceUIRoot::instance();
  if (!Cam && root) Cam = root->camCanvas;
  if (!Cam) {
    // A camera that draws nothing and maps a pixel to the same world x and y,
    // kept apart from the UI roots so their own cameras stay theirs.
    auto* go = new engine::GameObject("HUD Canvas Camera");
    Cam = go->AddComponent<engine::Camera>();
    Cam->cullingMask = 0;
    Cam->clearFlags = engine::CameraClearFlags::Nothing;
    Cam->depth = -20;
    // Stored on the root so that a later HUD finds this camera and does not make another.
    if (root) root->camCanvas = Cam;
  }
  if (engine::Camera* cam = Cam.get()) {
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    cam->orthographic = true;
    // An orthographic size is half the visible height. On a 1920 x 1080 screen it is 540 with the
    // camera at (960, 540), so the view spans x from 0 to 1920 and y from 0 to 1080, one unit per
    // pixel.
    cam->orthographicSize = h * 0.5f;
    cam->transform()->set_position({w * 0.5f, h * 0.5f, -10});
    cam->transform()->set_rotation(engine::Quaternion::identity());
  }
  if (engine::Canvas* canvas = canVas.get()) canvas->worldCamera = Cam;
  MinimapCamera* minimap = root ? root->camMinimap.get() : nullptr;
  if (minimap && minimap->Cam && rawImageMiniCamTexture) {
    // The texture is made only when the camera has none, so a HUD opened later shares the one
    // already there.
    if (!minimap->Cam->targetTexture) minimap->Cam->targetTexture = std::make_shared<engine::RenderTexture>(256, 256);
    rawImageMiniCamTexture->renderTexture = minimap->Cam->targetTexture;
  }
  const InGameManager::MiniMap& map = manager.miniMap;
  if (engine::Transform* t = UI_Default_miniMap.get())
    t->set_localPosition({MINI_MAP_POSITION.x + map.positionOffset.x, MINI_MAP_POSITION.y + map.positionOffset.y, 0});
  if (engine::UISprite* bg = UI_Default_miniMapBackground.get()) {
    bg->set_spriteName("Mini Map - " + manager.mapName);
    if (const engine::UISpriteData* d = bg->GetAtlasSprite()) {
      bg->SetDimensions(d->width, d->height);
      // Scales the sprite to MINI_MAP_HEIGHT and keeps its proportions: a 200 x 100 sprite becomes
      // twice as wide as that height. The test avoids dividing by 0, in which case the sprite's
      // own size, set above, remains.
      if (d->height > 0)
        bg->SetDimensions(static_cast<int>(std::lround(MINI_MAP_HEIGHT * d->width / static_cast<float>(d->height))),
                          static_cast<int>(MINI_MAP_HEIGHT));
    }
  }
  const size_t rivals = manager.AILinks.size();
  AIMiniMapPoints.clear();
  // One copy of the template per rival, in the order of AILinks. RaceFrame pairs copy and rival by
  // index, so the two orders must stay the same.
  if (engine::GameObject* point = UI_Default_AIMiniMapPoint.get()) {
    for (size_t i = 0; i < rivals; ++i) {
      engine::GameObject* copy = engine::Instantiate(point, point->transform()->parent());
      copy->transform()->set_localRotation(engine::Quaternion::identity());
      copy->transform()->set_localScale({1, 1, 1});
      copy->SetActive(true);
      AIMiniMapPoints.emplace_back(copy->transform());
    }
    // The template goes even when there are no rivals, so no stray marker is left on the map.
    engine::Destroy(point);
    UI_Default_AIMiniMapPoint = nullptr;
  }
  AIBacksidePoints.clear();
  // Without rivals the whole group of rear markers is removed, not just its template.
  if (rivals == 0) {
    if (UI_Default_backside) engine::Destroy(UI_Default_backside.get());
    UI_Default_backside = nullptr;
  } else if (engine::GameObject* point = UI_Default_AIBacksidePoint.get()) {
    for (size_t i = 0; i < rivals; ++i) {
      engine::GameObject* copy = engine::Instantiate(point, point->transform()->parent());
      AIBacksidePoint b;
      b.gameObject = copy;
      b.transform = copy->transform();
      b.UI_course = copy->GetComponent<engine::UISprite>();
      if (engine::Transform* d = copy->transform()->Find("Distance")) b.UI_distance = d->gameObject()->GetComponent<engine::UILabel>();
      b.set_active(false);
      AIBacksidePoints.push_back(b);
    }
    engine::Destroy(point);
    UI_Default_AIBacksidePoint = nullptr;
  }
  // The finish object is looked up under the map's name. If the road has none, the mark stays
  // where it was authored.
  if (engine::GameObject* finish = engine::GameObject::FindPath(manager.mapName + "/Finish Mark"))
    if (engine::Transform* mark = UI_Default_miniMapFinish.get()) {
      engine::Vector2 at = map.ToPosition(finish->transform()->localPosition());
      mark->set_localPosition({at.x + map.finishPositionOffset.x, at.y + map.finishPositionOffset.y, 0});
    }
}

// `active_` remembers the last state so repeated calls cost nothing. The object must be switched
// only through here, or the remembered state goes stale and a needed change is skipped.
void UI_InGame_Main::AIBacksidePoint::set_active(bool on) {
  if (active_ == on) return;
  active_ = on;
  if (gameObject) gameObject->SetActive(on);
}

void UI_InGame_Main::AIBacksidePoint::set_distance(float value) {
  if (engine::UISprite* s = UI_course.get()) {
    engine::Color c = color;
    // Opacity falls in a straight line with distance: 1 right behind the player, 0.5 at half of
    // BACKSIDE_CHECK_DISTANCE1 and 0 at the full distance. The clamp keeps larger distances at 0.
    c.a = std::clamp(BACKSIDE_CHECK_DISTANCE1 - value, 0.0f, BACKSIDE_CHECK_DISTANCE1) / BACKSIDE_CHECK_DISTANCE1;
    s->set_color(c);
  }
  int metres = static_cast<int>(std::lround(value));
  // The colour follows every call, but the label is rewritten only when the rounded metres change:
  // 7.6 and 8.4 both round to 8, so moving between them builds no text.
  if (metres == shownMetres_ || !UI_distance) return;
  shownMetres_ = metres;
  // A whole number of metres, grouped; written into the label's own text without a new string each time.
  std::string text = engine::NumberFormat::N0(metres);
  text += "m";
  UI_distance->set_text(text);
}

// Takes a signed sideways distance, negative for the left. It is scaled by BACKSIDE_X_RATIO and
// held within BACKSIDE_X_RANGE, so a rival far to the side sticks at the edge of the strip.
void UI_InGame_Main::AIBacksidePoint::set_rightDistance(float value) {
  if (engine::Transform* t = transform.get()) {
    engine::Vector3 p = t->localPosition();
    t->set_localPosition({std::clamp(BACKSIDE_X_RATIO * value, -BACKSIDE_X_RANGE, BACKSIDE_X_RANGE), p.y, p.z});
  }
}

// Shows the widgets of the chosen control scheme, mirrors them if the controls are reversed, then
// opens the main panel and starts the signal routine. Missing settings count as the button scheme.
// The layout is complete before the panel appears, so nobody sees it being rearranged.
engine::Routine UI_InGame_Main::ControllerGuideDirectProcess() {
  GameSetting* setting = GameSetting::Current();
  GameSetting::Controller scheme = setting ? setting->controller : GameSetting::Controller::Button;
  bool reverse = setting && setting->controllerReverse;
  if (scheme != GameSetting::Controller::Button) {
    if (setting) setting->controllerGuide = false;
    ShowTool::Show(UI_controller, true);
    bool shown = true;
    switch (scheme) {
      case GameSetting::Controller::Touch1:
        ShowTool::Show(UI_controllerTouch1, true);
        if (reverse) {
          if (UI_controllerTouch1) Mirror(UI_controllerTouch1->transform());
          Mirror(UI_touch1HandleGrip.get());
        }
        engine::Debug::Log("[UI_InGame_Main] controller: Touch1");
        break;
      case GameSetting::Controller::Touch2:
        ShowTool::Show(UI_controllerTouch2, true);
        if (reverse && UI_controllerTouch2) Mirror(UI_controllerTouch2->transform());
        engine::Debug::Log("[UI_InGame_Main] controller: Touch2");
        break;
      case GameSetting::Controller::Accelerometer1:
        ShowTool::Show(UI_controllerAccelerometer1, true);
        // Here nothing is turned; the grip and the brake move to the mirrored place by negating x,
        // so 300 becomes -300 and each widget keeps its own orientation.
        if (reverse)
          for (engine::Transform* t : {UI_accelerometer1HandleGrip.get(), UI_accelerometer1Brake.get()})
            if (t) {
              engine::Vector3 p = t->localPosition();
              t->set_localPosition({-p.x, p.y, p.z});
            }
        engine::Debug::Log("[UI_InGame_Main] controller: Accelerometer1");
        break;
      case GameSetting::Controller::Accelerometer2:
        ShowTool::Show(UI_controllerAccelerometer2, true);
        engine::Debug::Log("[UI_InGame_Main] controller: Accelerometer2");
        break;
      // A scheme without widgets of its own skips the one-frame wait below, and the race start
      // still goes ahead.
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
    ShowTool::Show(UI_controller, true);
    ShowTool::Show(UI_controllerButton, true);
    if (reverse) {
      if (UI_controllerButton) Mirror(UI_controllerButton->transform());
      Mirror(UI_buttonHandleGrip.get());
      // The half turn has put each arrow on the opposite side. Swapping the Refs makes OnInput
      // light the arrow that now lies on the side being steered to.
      std::swap(UI_buttonArrowLeft, UI_buttonArrowRight);
      if (engine::Transform* arrow = UI_buttonArrowRight.get()) {
        engine::Vector3 s = arrow->localScale();
        arrow->set_localScale({-s.x, s.y, s.z});
      }
    }
  }
  ShowTool::Show(UI_Default, true);
  // The start sequence begins here, so the times noted in SignalDirectProcess count from the
  // moment the main panel opens.
  StartCoroutine(SignalDirectProcess());
}

// Plays a sound at the audio listener on the player's bike, or at the HUD's own transform when the
// bike or its model is absent. ShowBestLap uses it too.
void UI_InGame_Main::PlayStartBeep(const std::string& id) {
  MotorbikeController* bike = motorbike.get();
  engine::Transform* at = bike && bike->model && bike->model->audioListener ? bike->model->audioListener.get()
                                                                          : transform();
  if (AudioController* sounds = AudioController::instance()) sounds->Play(id, at);
}

// Each wait is relative to the one before, so changing one delay shifts every later step. The HUD
// or the race can be destroyed during a wait, so both Refs are tested after each one before
// anything is touched.
engine::Routine UI_InGame_Main::SignalDirectProcess() {
  engine::Ref<UI_InGame_Main> self(this);
  InGameManager* manager = InGameManager::instance();
  if (!manager) co_return;
  engine::Ref<InGameManager> managerRef(manager);
  // Reads the racers afresh for each loop and gives an empty list once the manager is gone. That
  // list is static because the lambda returns a reference, which must outlive the call.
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
  ShowTool::Show(UI_Default_signal, true);
  ShowTool::Show(UI_Default_signalRed, true);
  ShowTool::Show(UI_Default_signalYellow, true);
  ShowTool::Show(UI_Default_signalGreen, true);
  PlayStartBeep(START_BEEP1_AUDIO_ID);
  co_await engine::Seconds(START_SIGNAL1_DELAY);
  if (!self || !managerRef) co_return;
  // 2.15 s: red off.
  ShowTool::Show(UI_Default_signalRed, false);
  PlayStartBeep(START_BEEP1_AUDIO_ID);
  co_await engine::Seconds(START_AI_READY_DELAY);
  if (!self || !managerRef) co_return;
  // 2.95 s: the computer riders decide.
  for (const auto& link : links())
    if (AIController* ai = link->AI.get()) ai->ready = true;
  HideAutomaticDriving();
  // Only the rest of the yellow light's delay is waited: that delay counts from red going off and
  // part of it has passed. From the times noted here, 1.15 - 0.8 = 0.35 s. START_AI_READY_DELAY
  // therefore has to stay below START_SIGNAL2_DELAY.
  co_await engine::Seconds(START_SIGNAL2_DELAY - START_AI_READY_DELAY);
  if (!self || !managerRef) co_return;
  // 3.3 s: yellow off.
  ShowTool::Show(UI_Default_signalYellow, false);
  PlayStartBeep(START_BEEP2_AUDIO_ID);
  co_await engine::Seconds(START_SIGNAL_RESPONSE_DELAY);
  if (!self || !managerRef) co_return;
  // 3.5 s: green, go.
  isStopTime = true;
  if (txtTimeCount) txtTimeCount->gameObject()->SetActive(false);
  managerRef->isStartLogicAI = true;
  GameSetting* setting = GameSetting::Current();
  // The tutorial is switched on only for level map 1 and only with the button scheme.
  if (managerRef->indexLevelMap == 1 && setting && setting->controller == GameSetting::Controller::Button)
    managerRef->isTutorial = true;
  // Throttle, gear and lap clock are released in one pass without a wait, so all the racers start
  // in the same frame and their lap times can be compared.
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
  ShowTool::Show(UI_Default_signalGreen, false);
  ShowTool::Show(UI_Default_signal, false);
  // From here on ShowDrivingGuide shows turn signs and Back opens the pause menu instead of a
  // toast.
  signalOff = true;
  ShowTool::Show(UI_Default_quitButton, true);
  // The player's engine comes up to full volume.
  for (;;) {
    // Fetched again each frame, because the bike may be destroyed during the fade.
    MotorbikeController* bike = motorbike.get();
    if (!bike) co_return;
    // A rise from 0 to 1 takes MOTORBIKE_ENGINE_AUDIO_VOLUME_FADE_TIME seconds of game time. The
    // last step would overshoot, so the value is set to exactly 1 before the routine ends.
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
  // The number is the time left less one second, rounded: 3.7 gives 3 and 1.6 gives 1. From 1.5
  // down the rounding would soon give 0, so "GO" is shown instead.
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

void UI_InGame_Main::ShowLapTexts(const std::string& text) {
  if (UI_Default_lap) UI_Default_lap->set_text(text);
  if (txtLap) txtLap->text = text;
}

void UI_InGame_Main::Update() {
  UI_BasicMonitor::Update();
  RaceFrame(GameStep());
}

void UI_InGame_Main::LateUpdate() {
  if (RaceUIRoot* root = RaceUIRoot::instance())
    if (MinimapCamera* minimap = root->camMinimap.get()) minimap->OnLateUpdate();
}

// One frame of the HUD. The shown helpers use `motorbike` without testing it, so the test at the
// top must stay ahead of them. After the finish, or without a bike, only the countdown text is
// handled.
void UI_InGame_Main::RaceFrame(float deltaTime) {
  InGameManager* manager = InGameManager::instance();
  if (!motorbike || !manager || _closed) {
    SetTextTimeCout();
    return;
  }
  _minimapTimer.Update(deltaTime);
  if (_speedTimer.Update(deltaTime)) ShowSpeedTexts();
  const bool rivals = !manager->AILinks.empty();
  // The rivals test comes first, so in a race alone neither the timer nor the rear markers are
  // touched.
  if (rivals && _backsideTimer.Update(deltaTime)) CheckBackside();
  if (_wrongWayTimer.Update(deltaTime)) CheckWrongWay();
  ShowDrivingGuide();
  ShowGauges(deltaTime);
  if (rivals && _positionTimer.Update(deltaTime)) ShowPosition();
  ShowBestLap(deltaTime);
  manager->ManageMiniMap();
  // The riders' points on the road's map follow their bikes.
  for (size_t i = 0; i < AIMiniMapPoints.size() && i < manager->AILinks.size(); ++i) {
    const LinkController* link = manager->AILinks[i];
    SetMiniMapPoint(link ? link->motorbike.get() : nullptr, AIMiniMapPoints[i].get());
  }
  SetMiniMapPoint(motorbike.get(), UI_Default_playerMiniMapPoint.get());
  SetTextTimeCout();
}

void UI_InGame_Main::SetMiniMapPoint(const MotorbikeController* bike, engine::Transform* point) const {
  InGameManager* manager = InGameManager::instance();
  const engine::Transform* root = bike && bike->model ? bike->model->root.get() : nullptr;
  if (!manager || !root || !point) return;
  engine::Vector2 at = manager->miniMap.ToPosition(root->position());
  point->set_localPosition({at.x, at.y, 0});
  // Seen from above, the bike's yaw grows clockwise while a turn about z on the screen grows
  // anticlockwise, hence the minus: a yaw of 90 degrees turns the marker by -90, to point right.
  point->set_localEulerAngles({0, 0, -root->eulerAngles().y});
}

void UI_InGame_Main::ShowSpeedTexts() {
  MotorbikeController* bike = motorbike.get();
  // Rolling backwards reads as 0 here. The texts below are rebuilt only when the whole number
  // changes.
  speed1.set_now(std::max(bike->speed.int_now, 0));
  if (speed1.isChanged()) {
    int kph = speed1.now();
    GameSetting* setting = GameSetting::Current();
    bool mph = setting && setting->speedUnit == GameSetting::SpeedUnit::MPH;
    int shown = mph ? static_cast<int>(GameEnvironment::fkm_to_mile(static_cast<float>(kph))) : kph;
    if (UI_Default_speed) UI_Default_speed->set_text(std::to_string(shown));
    if (txtSpeed) {
      txtSpeed->text.clear();
      engine::NumberFormat::AppendN0(txtSpeed->text, kph);
    }
    speedCheckCol = static_cast<float>(kph);
  }
  // Stands outside the speed test, since the lap time runs on even while the speed is steady.
  if (txtLapTime) ShowTool::SetText(txtLapTime, bike->resultBoard.CalculateNowLapTime().sTime);
}

// Marks rivals behind the camera, working on the ground plane with y set to 0. A line is drawn
// through the camera across its view, and each rival is projected forward on to it. With the
// camera at the origin looking along +z and a rival at (3, 0, -8), the line is met at (3, 0, 0):
// the rival is 8 behind and 3 to the right.
void UI_InGame_Main::CheckBackside() {
  MotorbikeCamera* camera = motorbikeCamera.get();
  InGameManager* manager = InGameManager::instance();
  if (!camera || !manager) return;
  engine::Vector3 C = camera->transform()->localPosition();
  C.y = 0;
  engine::Vector3 F = camera->transform()->forward();
  F.y = 0;
  // With y dropped, a camera tilted down has a forward vector shorter than 1; it is normalised so
  // the check distances keep their true length.
  F = F.normalized();
  engine::Vector3 R = Vector3Tool::forward_to_right(F);
  engine::Vector3 lineA = C - R * BACKSIDE_CHECK_DISTANCE2, lineB = C + R * BACKSIDE_CHECK_DISTANCE2;
  for (size_t i = 0; i < AIBacksidePoints.size() && i < manager->AILinks.size(); ++i) {
    AIBacksidePoint& point = AIBacksidePoints[i];
    MotorbikeController* bike = manager->AILinks[i]->motorbike.get();
    MotorbikeModel* model = bike ? bike->model.get() : nullptr;
    engine::Transform* root = model && model->root ? model->root.get() : nullptr;
    if (!root) {
      point.set_active(false);
      continue;
    }
    engine::Vector3 P = root->localPosition();
    P.y = 0;
    engine::Vector3 X;
    // Three conditions: the rival is not ahead of the line, lies within BACKSIDE_CHECK_DISTANCE1
    // of the camera, and its forward projection meets the line. The intersection comes last and
    // fills X, so X may be used only when `show` is true.
    bool show = !Vector3Tool::IsLeftZ(P, C, lineB) && engine::Vector3::Distance(C, P) <= BACKSIDE_CHECK_DISTANCE1 &&
                Vector3Tool::IntersectionZ(P, P + F * BACKSIDE_CHECK_DISTANCE2, lineA, lineB, X);
    if (!show) {
      point.set_active(false);
      continue;
    }
    X.y = 0;
    point.set_active(true);
    point.set_distance(engine::Vector3::Distance(P, X));
    float side = engine::Vector3::Distance(C, X);
    // The distance along the line has no sign, so the side test supplies it: negative when the
    // rival is left of the camera's view direction.
    point.set_rightDistance(Vector3Tool::IsLeftZ(P, C, C + F) ? -side : side);
  }
}

void UI_InGame_Main::HideDrivingGuide() {
  if (drivingGuideVisible) drivingGuideVisible->SetActive(false);
  drivingGuideVisible = nullptr;
}

// The warning needs both the average and the present angle above 90 degrees. The average keeps a
// short spin from raising it, and the present angle takes it down as soon as the bike faces
// forward: with an average of 100 and 80 now, it goes off.
void UI_InGame_Main::CheckWrongWay() {
  forwardDriveAngle = motorbike->forwardDriveAngle();
  forwardDriveAngleAverage = _angleAverage.Put(forwardDriveAngle);
  if (forwardDriveAngleAverage > 90 && forwardDriveAngle > 90) {
    if (wrongWay) return;
    HideDrivingGuide();
    wrongWay = true;
    ShowTool::Show(imgWrongWay, true);
    ShowTool::Show(UI_Default_wrongWay, true);
    if (UI_Default_wrongWay) {
      std::vector<engine::UITweener*> tweens;
      UI_Default_wrongWay->GetComponentsInChildren(tweens);
      for (engine::UITweener* t : tweens) {
        // The tweens may have run to their end in an earlier warning, so they are rewound before
        // playing.
        t->ResetToBeginning();
        t->PlayForward();
      }
    }
  } else if (wrongWay) {
    wrongWay = false;
    // Drops the angles gathered while riding the wrong way, so they cannot weigh on the next
    // judgement.
    _angleAverage.Reset();
    ShowTool::Show(imgWrongWay, false);
    ShowTool::Show(UI_Default_wrongWay, false);
  }
}

void UI_InGame_Main::ShowDrivingGuide() {
  GameSetting* setting = GameSetting::Current();
  InGameManager* manager = InGameManager::instance();
  RoadData* road = manager ? manager->roadData.get() : nullptr;
  if (!setting || !setting->drivingGuide || !road || !signalOff || road->datas.empty()) return;
  // The bike's line index is held inside the road's data, so an index before the first or past the
  // last entry uses the nearest one. The empty road was ruled out above.
  int line = std::clamp(motorbike->roadLineIndex, 0, static_cast<int>(road->datas.size()) - 1);
  drivingGuideTemp = road->datas[static_cast<size_t>(line)].drivingGuide;
  if (drivingGuideTemp == drivingGuide) return;
  // Stored before the wrong-way test, so a guide that changes during the warning shows no sign,
  // and the next sign comes with the next change.
  drivingGuide = drivingGuideTemp;
  if (wrongWay) return;
  HideDrivingGuide();
  // Stays null for a stretch without a guide; the old sign has already been hidden, so nothing is
  // shown there.
  const engine::Ref<engine::GameObject>* shown = nullptr;
  switch (drivingGuide) {
    case RoadData::DrivingGuide::LeftLong: shown = &UI_Default_turnLeftLong; break;
    case RoadData::DrivingGuide::RightLong: shown = &UI_Default_turnRightLong; break;
    case RoadData::DrivingGuide::LeftShort: shown = &UI_Default_turnLeftShort; break;
    case RoadData::DrivingGuide::RightShrot: shown = &UI_Default_turnRightShrot; break;
    default: break;
  }
  if (shown && *shown) {
    drivingGuideVisible = *shown;
    drivingGuideVisible->SetActive(true);
    // The text is made only for a developer run: the guide changes many times a lap.
    if (engine::Application::developerMode())
      engine::Debug::LogDeveloper("[UI_InGame_Main] driving guide " + std::to_string(static_cast<int>(drivingGuide)));
  }
}

// Speed and gear are written only on a change, while the rev needle and the blinking colours are
// set each frame. The speed needle turns from its base angle by its share of the full sweep: 60
// with a top speed of 120 gives half of it.
void UI_InGame_Main::ShowGauges(float deltaTime) {
  MotorbikeController* bike = motorbike.get();
  speed2.set_now(bike->speed.int_now);
  if (speed2.isChanged()) {
    // A top speed of 0 reads as a needle at rest.
    speedRatio = topSpeed > 0 ? static_cast<float>(speed2.now()) / topSpeed : 0;
    if (UI_Default_speedGaugePoint)
      UI_Default_speedGaugePoint->set_localEulerAngles({0, 0, SPEED_GAUGE_POINT_BASE_ANGLE - speedRatio * SPEED_GAUGE_POINT_MAX_ANGLE});
  }
  if (engine::UISprite* blink = UI_Default_speedDashboardBlink.get()) {
    // Blinking starts only at full throttle or full brake. The timer flips between the blink
    // colour and the default one, and anything less than full restores the default at once.
    if (acceleratorBrake >= 1 || acceleratorBrake <= -1) {
      if (_yBlinkTimer.Update(deltaTime)) _yBlinkOn = !_yBlinkOn;
      const engine::Color& on = acceleratorBrake >= 1 ? INPUT_PLUS_Y_BLINK_COLOR : INPUT_MINUS_Y_BLINK_COLOR;
      blink->set_color(_yBlinkOn ? on : INPUT_Y_BLINK_DEFAULT_COLOR);
    } else {
      blink->set_color(INPUT_Y_BLINK_DEFAULT_COLOR);
    }
  }
  // Bikes with the CVT flag leave the gear label untouched.
  if (!bike->CVT) {
    gearPosition.set_now(bike->gearPosition);
    if (gearPosition.isChanged() && UI_Default_gear) UI_Default_gear->set_text(std::to_string(gearPosition.now()));
  }
  // The needle is eased towards the engine's value: a step of a tenth of the fade time closes a
  // tenth of the remaining gap, so sudden jumps are smoothed out.
  RPMRatio = SingleTool::Lerp(RPMRatio, bike->nowRPMRatio, deltaTime / RPM_GAUGE_POINT_FADE_TIME);
  if (UI_Default_rpmGaugePoint)
    UI_Default_rpmGaugePoint->set_localEulerAngles({0, 0, RPM_GAUGE_POINT_BASE_ANGLE - RPMRatio * RPM_GAUGE_POINT_MAX_ANGLE});
  auto foreground = [](const engine::Ref<engine::UISlider>& s) -> engine::UIWidget* {
    return s ? s->foregroundWidget.get() : nullptr;
  };
  engine::UIWidget* minus = foreground(UI_Default_inputMinusX);
  engine::UIWidget* plus = foreground(UI_Default_inputPlusX);
  if (handle <= -1 || handle >= 1) {
    if (_xBlinkTimer.Update(deltaTime)) _xBlinkOn = !_xBlinkOn;
    // The sign of the steering picks the side that blinks. The other side is reset too, so a swing
    // straight from full left to full right leaves no blink colour behind.
    engine::UIWidget* blinking = handle <= -1 ? minus : plus;
    engine::UIWidget* still = handle <= -1 ? plus : minus;
    if (blinking) blinking->set_color(_xBlinkOn ? INPUT_X_BLINK_COLOR : INPUT_X_BLINK_DEFAULT_COLOR);
    if (still) still->set_color(INPUT_X_BLINK_DEFAULT_COLOR);
  } else {
    if (minus) minus->set_color(INPUT_X_BLINK_DEFAULT_COLOR);
    if (plus) plus->set_color(INPUT_X_BLINK_DEFAULT_COLOR);
  }
}

void UI_InGame_Main::ShowPosition() {
  int position = LapPositionProcess();
  // Only a change of the player's place goes further, so the texts are not rebuilt and the list is
  // not sorted on every tick.
  if (position == checkLapPosition) return;
  checkLapPosition = position;
  std::string text = std::to_string(position);
  if (UI_Default_position) UI_Default_position->set_text(text);
  if (txtPosition) txtPosition->text = text;
  if (InGameManager* manager = InGameManager::instance()) {
    // The sort works on the manager's own list and not on a copy, so the new order is what other
    // users of `lstMoto` see.
    BubbleSortMoto(manager->lstMoto);
    std::reverse(manager->lstMoto.begin(), manager->lstMoto.end());
  }
}

void UI_InGame_Main::ShowBestLap(float deltaTime) {
  if (bestLapTime) {
    // OnFinish raises this flag and it is used up here, so each best lap is announced once.
    // Another best lap while the text is still up restarts its timer and tweens.
    bestLapTime = false;
    bestlapTimeShow = true;
    _bestLapTimer.Reset(false);
    ShowTool::Show(UI_Default_lapTime, false);
    ShowTool::Show(UI_Default_bestLapTime, true);
    if (UI_Default_bestLapTime) {
      _bestLapTweens.clear();
      UI_Default_bestLapTime->GetComponentsInChildren(_bestLapTweens);
      for (engine::UITweener* t : _bestLapTweens) {
        t->ResetToBeginning();
        t->PlayForward();
      }
    }
    PlayStartBeep(BEST_LAP_BEEP_AUDIO_ID);
    if (AudioController_T* sfx = AudioController_T::Instance())
      if (sfx->bestBeepClip) sfx->PlayerSfx(sfx->bestBeepClip.get());
    return;
  }
  if (bestlapTimeShow && _bestLapTimer.Update(deltaTime)) {
    bestlapTimeShow = false;
    ShowTool::Show(UI_Default_bestLapTime, false);
    ShowTool::Show(UI_Default_lapTime, true);
  }
}

int UI_InGame_Main::LapPositionProcess() {
  InGameManager* manager = InGameManager::instance();
  MotorbikeController* own = motorbike.get();
  // Without a bike to compare, the last known place is returned.
  if (!manager || !own) return lapPosition;
  const Moto* you = nullptr;
  for (const Moto* moto : manager->lstMoto)
    if (moto->isPlayer) you = moto;
  // Starts from last place and moves up one for each rival that is not ahead: of four racers with
  // one ahead, 4 - 2 = 2. If the player's own entry is not in the list, the bikes' position values
  // are compared instead.
  int position = manager->allLinkCount;
  // A tie counts in the player's favour.
  for (const Moto* moto : manager->lstMoto)
    if (!moto->isPlayer && moto->motoBikeCtr &&
        (you ? !InGameManager::IsAhead(*moto, *you) : moto->motoBikeCtr->positionValue <= own->positionValue))
      --position;
  lapPosition = position;
  return position;
}

void UI_InGame_Main::BubbleSortMoto(std::vector<Moto*>& list) { InGameManager::BubbleSortMoto2(list); }

// Lights a button by raising its opacity above the base colour: 0.4 with a brightness of 0.3 gives
// 0.7, and the sum is held within 0 and 1. A brightness of 0 restores the base, so no earlier tint
// adds up.
void UI_InGame_Main::Light(const engine::Ref<engine::Transform>& button, const engine::Color& base, float bright) {
  if (!button) return;
  auto* w = button->gameObject()->GetComponent<engine::UIWidget>();
  if (!w) return;
  engine::Color c = base;
  c.a = std::clamp(base.a + bright, 0.0f, 1.0f);
  w->set_color(c);
}

void UI_InGame_Main::OnInput(InputController::InputCode inputCode, float value) {
  GameSetting* setting = GameSetting::Current();
  bool buttons = !setting || setting->controller == GameSetting::Controller::Button;
  if (inputCode == InputController::InputCode::Handle) {
    // Repeated values are dropped, but 0 is let through, so the first call from Start resets the
    // widgets even if the stored value is already 0.
    if (value == handle && value != 0) return;
    handle = value;
    // One signed value is split over two sliders: -0.4 sets the minus slider to 0.4 and the plus
    // slider to 0.
    if (UI_Default_inputMinusX) UI_Default_inputMinusX->set_value(value < 0 ? -value : 0);
    if (UI_Default_inputPlusX) UI_Default_inputPlusX->set_value(value > 0 ? value : 0);
    if (buttons) {
      Light(UI_buttonArrowRight, buttonBaseColor, value > 0 ? CONTROLLER_BUTTON_PUSH_BRIGHT * value : 0);
      Light(UI_buttonArrowLeft, buttonBaseColor, value < 0 ? CONTROLLER_BUTTON_PUSH_BRIGHT * -value : 0);
    }
  } else if (inputCode == InputController::InputCode::AcceleratorBrake) {
    if (value == acceleratorBrake && value != 0) return;
    acceleratorBrake = value;
    if (engine::UISprite* arc = UI_Default_speedDashboardInnerGuide.get()) {
      if (value > 0) {
        arc->set_color(INPUT_PLUS_Y_COLOR);
        // The arc is filled only up to SPEED_DASHBOARD_INNER_GUIDE_MAX, so half throttle fills
        // half of that share and not half of the sprite.
        arc->set_fillAmount(value * SPEED_DASHBOARD_INNER_GUIDE_MAX);
      } else if (value < 0) {
        arc->set_color(INPUT_MINUS_Y_COLOR);
        arc->set_fillAmount(-value * SPEED_DASHBOARD_INNER_GUIDE_MAX);
      } else {
        arc->set_fillAmount(0);
      }
    }
    if (buttons) {
      Light(UI_buttonHandleGrip, buttonBaseColor, value > 0 ? CONTROLLER_BUTTON_PUSH_BRIGHT * value : 0);
      Light(UI_buttonBrake, buttonBaseColor, value < 0 ? CONTROLLER_BUTTON_PUSH_BRIGHT * -value : 0);
    }
  }
}

// Called at the end of each lap of each bike. For the player's bike a lap before the last updates
// the lap texts, and the last one records the outcome and closes the HUD.
void UI_InGame_Main::OnFinish(MotorbikeController* bike, bool best, bool beforeBestLapTimeRecorded) {
  InGameManager* manager = InGameManager::instance();
  if (!bike || !manager || bike != motorbike.get() || _closed) return;
  const ResultBoard& board = bike->resultBoard;
  // The board counts the lap it just closed; its counter moves on after the call.
  int lap = board.lap;
  if (lap > manager->lapCount) return;
  // In a race of three laps, closing lap 1 shows "2/3". Closing lap 3 skips this block and ends
  // the race below.
  if (lap < manager->lapCount) {
    if (UI_Default_totalLapTime) UI_Default_totalLapTime->set_text(board.totalLapTime.sTime);
    if (UI_Default_bestLapTimeText) {
      _lapText.assign(board.bestLapTime.sTime);
      // The difference is added only if there was an earlier best lap to compare with.
      if (beforeBestLapTimeRecorded) _lapText.append(" ").append(board.nowToBestLapDiffTime.sTime);
      UI_Default_bestLapTimeText->set_text(_lapText);
    }
    // Only a flag is raised; the next RaceFrame shows the text and plays the sound.
    if (best) bestLapTime = true;
    _lapText.clear();
    engine::NumberFormat::AppendN0(_lapText, lap + 1);
    _lapText.push_back('/');
    engine::NumberFormat::AppendN0(_lapText, manager->lapCount);
    ShowLapTexts(_lapText);
    return;
  }
  engine::Debug::Log(" CLose " + std::string(isClose ? "true" : "false"));
  // Place and mileage are stored on the manager before the result screen opens, while the player's
  // bike is still at hand.
  manager->lapPosition = LapPositionProcess();
  manager->mileage = bike->mileage;
  BubbleSortMoto(manager->lstMoto);
  std::reverse(manager->lstMoto.begin(), manager->lstMoto.end());
  // Set before the result opens, so RaceFrame stops refreshing the race widgets and a further
  // finish call is ignored, even if closing the HUD takes time.
  _closed = true;
  engine::Debug::Log("[UI_InGame_Main] finish: place " + std::to_string(manager->lapPosition) + " of " +
                     std::to_string(manager->allLinkCount) + ", time " + board.totalLapTime.sTime);
  UI_InGame_Result::Show(BGM.get());
  Close();
}

void UI_InGame_Main::OnChangeCamera() {
  MotorbikeCamera* camera = motorbikeCamera.get();
  if (!camera) return;
  camera->ChangeCamera(false);
  // Saved so that Start opens the next race with the same camera. The clamp keeps the index within
  // 0 to 2 before it becomes an enum value.
  if (GameSetting* setting = GameSetting::Current())
    setting->camera = static_cast<GameSetting::Camera>(std::clamp(camera->selectCameraIndex, 0, 2));
}

// Before the lights are over there is no pause menu: the player gets at most one toast at a time,
// and `applicationPause` is cleared so the request does not linger. Once they are over the race is
// paused first, and the menu's answer comes back through OnPauseButton.
void UI_InGame_Main::Back(bool toast) {
  if (!isOnclickPause) return;
  if (signalOff) {
    Pause();
    engine::Ref<UI_InGame_Main> self(this);
    UI_InGame_Pause::Show([self](UI_InGame_Pause* pause, const std::string& name) {
      if (UI_InGame_Main* hud = self.get()) hud->OnPauseButton(pause, name);
    });
    return;
  }
  if (toast && UI::IsNullOrClose(ui_Toast.get())) ui_Toast = UI_Toast::Show(nullptr, "You cannot go back at this stage.");
  if (InGameManager* manager = InGameManager::instance()) manager->applicationPause = false;
}

void UI_InGame_Main::Pause() {
  // Pauses are counted and only the first takes effect. After two calls, two Resume calls are
  // needed before the race runs again.
  if (pauseCount++ != 0) return;
  set_visible(false);
  if (CTime* clock = CTime::instance()) clock->timeScale = 0;
  if (InGameCameraEffect* race = InGameCameraEffect::instance()) race->set_blurEnable(true);
  if (AudioController* sounds = AudioController::existingInstance()) sounds->allVolume = 0;
}

void UI_InGame_Main::Resume() {
  if (--pauseCount > 0) return;
  set_visible(true);
  InGameManager* manager = InGameManager::instance();
  if (CTime* clock = CTime::instance()) clock->timeScale = manager ? manager->timeScale : 1;
  if (InGameCameraEffect* race = InGameCameraEffect::instance()) race->set_blurEnable(false);
  // The volume comes from the saved setting, because Pause overwrote the running value with 0.
  if (AudioController* sounds = AudioController::existingInstance()) sounds->allVolume = VariableSystem::volumeMusic();
  if (manager) manager->applicationPause = false;
  // A Resume without a matching Pause takes the count to -1 and still runs through. Setting it to
  // 0 keeps the next Pause working, since that acts only on a count of 0.
  pauseCount = 0;
}

// Handles the pause menu's buttons by name: "1" starts the race again after an advert, "2"
// continues it, and "3" leaves for the lobby after an advert. The adverts answer later, so the
// callbacks hold a Ref and test the HUD again before using it.
void UI_InGame_Main::OnPauseButton(UI_InGame_Pause* pause, const std::string& name) {
  engine::Ref<UI_InGame_Main> self(this);
  auto clearCrash = [self] {
    if (UI_InGame_Main* hud = self.get(); hud && hud->motorbike) hud->motorbike->isCrashed = false;
  };
  if (name == "1") {
    UI_Lobby::PlaySkippableAdvertise([self, clearCrash](UI_Advertise::Result) {
      clearCrash();
      GamePlaying* request = GamePlaying::instance();
      if (!request) return;
      // Resume is left to StartRace's callback, so the race stays paused until that callback is
      // called.
      request->StartRace(1, [self] {
        if (UI_InGame_Main* hud = self.get()) hud->Resume();
      });
    });
  } else if (name == "2") {
    Resume();
    if (pause) pause->Close();
  } else if (name == "3") {
    UI_Lobby::PlaySkippableAdvertise([self, clearCrash](UI_Advertise::Result) {
      clearCrash();
      // Resumes before leaving, so the clock's scale, the blur and the volume are restored before
      // the lobby loads.
      if (UI_InGame_Main* hud = self.get()) hud->Resume();
      InGameManager::ShowLoadingCover();
      engine::SceneManager::LoadScene("Lobby");
    });
  }
}
