#include "race/UI_InGame_Intro.h"

#include "app/GameSetting.h"
#include "core/CTime.h"
#include "core/TimeCount.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "race/GamePlaying.h"
#include "race/InGameCameraEffect.h"
#include "race/InGameManager.h"
#include "race/UI_InGame_Main.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "ui/UI_Curtain.h"

REGISTER_COMPONENT(UI_InGame_Intro);

namespace {
// Applies a pose offset to the map-name model: its scale, a turn by its
// angles, a move by its position in the model's own axes.
void ApplyOffset(engine::Transform* model, const TransformPRS& offset) {
  model->set_localScale(offset.scale);
  model->set_localRotation(model->localRotation() * engine::Quaternion::Euler(offset.rotation));
  model->set_localPosition(model->localPosition() + model->localRotation() * offset.position);
}
}  // namespace

void UI_InGame_Intro::Start() {
  time = CURTAIN_TIME1 + DEFAULT_VIEW_TIME + SKIP_VIEW_TIME + CURTAIN_TIME2;
  StartCoroutine(Process());
}

void UI_InGame_Intro::UI_OnAutomaticDrivingClick() {
  if (GameSetting* setting = GameSetting::Current(); setting && UI_automaticDriving)
    setting->automaticDriving = UI_automaticDriving->value();
}

void UI_InGame_Intro::SetTimeText() {
  time -= engine::Time::deltaTime();
  if (txtTimeCount) txtTimeCount->set_text(std::to_string(static_cast<int>(time)));
}

engine::Routine UI_InGame_Intro::Process() {
  engine::Ref<UI_InGame_Intro> self(this);
  // 1. The automatic-driving switch only for a practice race or a won road.
  GamePlaying* request = GamePlaying::instance();
  bool replay = request && (request->raceType == GameData::RaceType::Practice ||
                            (request->raceType == GameData::RaceType::Campaign && request->realRaceData &&
                             request->realRaceData->star > 0));
  if (engine::UIToggle* toggle = UI_automaticDriving.get()) {
    GameSetting* setting = GameSetting::Current();
    if (replay && setting)
      toggle->set_value(setting->automaticDriving);
    else
      engine::Destroy(toggle->gameObject());
  }
  isStopTime = false;

  // 2. One of two fly-overs; with only one authored, that one; with none, no fly-over.
  std::vector<engine::CameraPathAnimation*> paths;
  for (const auto& p : resource_cameraPaths)
    if (p && paths.size() < 2) paths.push_back(p.get());
  _flyOverIndex = paths.empty() ? -1 : (paths.size() == 1 ? 0 : engine::Random::Range(0, 2));

  // 3. The bike's pose, and the map-name model posed on it with the offset of the fly-over.
  InGameManager* manager = InGameManager::instance();
  MotorbikeController* bike = InGameManager::PlayerBike();
  engine::Transform* root = bike ? (bike->model && bike->model->root ? bike->model->root.get() : bike->transform())
                                 : nullptr;
  engine::Vector3 position = root ? root->position() : engine::Vector3();
  engine::Quaternion rotation = root ? root->rotation() : engine::Quaternion::identity();
  engine::Transform* mapName = manager ? manager->mapNameModel.get() : nullptr;
  if (mapName) {
    mapName->gameObject()->SetActive(false);
    mapName->set_position(position);
    mapName->set_rotation(rotation);
    ApplyOffset(mapName, _flyOverIndex == 1 ? direct2MapName : direct1MapName);
    mapName->gameObject()->SetActive(true);
  }

  // 4. The fly-over: a copy of the path, placed at the bike, moves the race camera.
  InGameCameraEffect* race = InGameCameraEffect::instance();
  engine::Camera* camera = race ? race->camera.get() : nullptr;
  if (_flyOverIndex >= 0 && camera) {
    engine::GameObject* copy = engine::Instantiate(paths[static_cast<size_t>(_flyOverIndex)]->gameObject());
    _flyOver = copy ? copy->GetComponent<engine::CameraPathAnimation>() : nullptr;
    if (_flyOver) {
      copy->transform()->set_position(position);
      copy->transform()->set_rotation(rotation);
      _flyOver->animationObject = camera->transform();
      _flyOver->Play();
    }
  }

  // 5. Out of black.
  engine::Ref<UI_Curtain> curtain(UI_Curtain::Show_1(nullptr));
  if (curtain) {
    curtain->set_stackIndex(0);
    // Named: this compiler destroys the temporaries of a co_await expression twice.
    engine::Routine fadeIn = curtain->RunHere(curtain->Fade_10_Process(CURTAIN_TIME1, 0, nullptr));
    co_await fadeIn;
  }
  if (!self) co_return;

  // 6. The moment that cannot be skipped.
  co_await engine::Seconds(DEFAULT_VIEW_TIME);
  if (!self) co_return;

  // 7. Then a tap, the back key or the end of the skippable time.
  TimeCount skipTimer(SKIP_VIEW_TIME, false);
  for (;;) {
    float step = CTime::instance() ? CTime::instance()->deltaTime() : engine::Time::deltaTime();
    if (skipTimer.Update(step) || _skip || engine::Input::GetButtonDown("Escape")) break;
    co_await engine::NextFrame();
    if (!self) co_return;
  }
  _handingOver = true;

  // 8. The hand-over: at full black the fly-over ends and the HUD opens.
  if (curtain) {
    engine::Routine toBlack = curtain->RunHere(curtain->Fade_01_Process(CURTAIN_TIME2, 0, nullptr));
    co_await toBlack;
  }
  if (!self) co_return;
  if (manager && manager->mapNameModel) engine::Destroy(manager->mapNameModel->gameObject());
  if (engine::CameraPathAnimation* fly = _flyOver.get()) {
    fly->Stop();
    engine::Destroy(fly->gameObject());
  }
  _flyOver = nullptr;
  isStopTime = true;
  UI::Show<UI_InGame_Main>();
  if (curtain) {
    engine::Routine clear = curtain->RunHere(curtain->Fade_10_Process(CURTAIN_TIME2, 0, nullptr));
    co_await clear;
  }
  if (!self) co_return;
  if (UI_Curtain* c = curtain.get()) c->Close();
  Close();
}
