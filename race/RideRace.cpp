#include "race/RideRace.h"

#include <algorithm>
#include <cstdio>

#include "app/GameEnvironment.h"
#include "app/GameSetting.h"
#include "core/CTime.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UILabel.h"
#include "race/InGameCameraEffect.h"
#include "race/InGameManager.h"
#include "race/UI_InGame_Main.h"
#include "riding/AIController.h"
#include "riding/LensFlareHelper.h"
#include "riding/LinkController.h"
#include "riding/MotorbikeCamera.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/RiderController.h"
#include "riding/UserInputController.h"

using engine::Vector3;

REGISTER_COMPONENT(RideRace);

namespace {
template <class T>
T* Make(const engine::Object* original) {
  engine::GameObject* go = original ? engine::Instantiate(original) : nullptr;
  return go ? go->GetComponent<T>() : nullptr;
}
template <class T>
T* Make(const std::string& path) {
  return Make<T>(engine::Resources::Load(path));
}
// An input source's template from the environment, else from its usual path.
const engine::Object* TemplateOf(const engine::Ref<engine::Prefab>& prefab, const char* path) {
  return prefab ? static_cast<const engine::Object*>(prefab.get()) : engine::Resources::Load(path);
}
}  // namespace

void RideRace::Awake() {
  if (engine::Application::headless()) {
    userAutomatic = true;
    engine::Application::set_holdHeadlessRun(true);
  }
}

void RideRace::Start() { StartCoroutine(Run()); }

LinkController* RideRace::user() const {
  InGameManager* manager = InGameManager::instance();
  return manager ? manager->userLink : nullptr;
}

bool RideRace::Build(InGameManager& manager) {
  engine::GameObject* grid = engine::GameObject::Find("Grid");
  if (!grid) return false;
  GameEnvironment* env = GameEnvironment::Current();
  const engine::Object* aiTemplate =
      TemplateOf(env ? env->motorbike.AIController : nullptr, "Prefab/Motorbike/AIController");
  const engine::Object* userTemplate =
      TemplateOf(env ? env->motorbike.userInputControllerPath : nullptr, "Prefab/Motorbike/UserInputController");
  int count = std::min(racers, static_cast<int>(grid->transform()->childCount()));
  // The computer riders first, the player last, in the last grid place.
  for (int k = 0; k < count; ++k) {
    bool isUser = k == count - 1;
    engine::Transform* slot = grid->transform()->Find("Slot " + std::to_string(k + 1));
    auto* bike = slot ? Make<MotorbikeController>(motorbikePath) : nullptr;
    auto* rider = bike ? Make<RiderController>(riderPath) : nullptr;
    InputController* input = nullptr;
    if (rider) {
      if (isUser && !userAutomatic)
        input = Make<UserInputController>(userTemplate);
      else
        input = Make<AIController>(aiTemplate);
    }
    if (!input) {
      engine::Debug::LogError("RideRace: racer " + std::to_string(k + 1) + " could not be made");
      return false;
    }
    std::string name = isUser ? "YOU" : "R" + std::to_string(k + 1);
    bike->gameObject()->set_name("Motorbike " + name);
    bike->isUser = isUser;
    if (auto* ai = dynamic_cast<AIController*>(input)) ai->Init();
    manager.links.push_back(
        LinkController::InitializePlay(bike, k, slot->position(), slot->forward(), rider, input, isUser));
    LinkController* link = manager.links.back().get();
    if (isUser) manager.userLink = link;
    InGameManager::AddMotorbikeTrigger(bike);
    bike->set_neutralRPMEnable(true);
    bike->speed.isBooster = !isUser;
    results_.push_back({name, link, false, 0});
  }
  return !results_.empty();
}

engine::Routine RideRace::Run() {
  engine::SceneManager::LoadScene(raceScene, engine::LoadSceneMode::Additive);
  co_await engine::NextFrame();
  InGameManager* manager = InGameManager::instance();
  if (!manager || !Build(*manager)) {
    engine::Debug::LogError("RideRace: \"" + raceScene + "\" has no race manager or grid");
    co_return;
  }
  LinkController* player = user();
  InGameCameraEffect* race = InGameCameraEffect::instance();
  GameSetting* setting = GameSetting::Current();
  if (race && race->motorbikeCamera) {
    int index = setting ? static_cast<int>(setting->camera) : 1;
    race->motorbikeCamera->Initialize(player->motorbike.get(), player->rider.get(), index, action.get(),
                                      actionLeft.get(), actionRight.get());
    if (engine::GameObject* flare = engine::GameObject::Find("Lens Flare"))
      if (auto* helper = flare->GetComponent<LensFlareHelper>()) helper->target = race->transform();
  }
  CTime::instance()->timeScale = manager->timeScale;

  // The countdown: the riders' gates open, then the computer riders get ready, then green.
  for (auto& r : results_)
    if (RiderController* rider = r.link->rider.get()) rider->accelerationBrakeHandleEnable = true;
  for (int n = static_cast<int>(countdown); n > 0; --n) {
    if (countdownLabel) countdownLabel->set_text(std::to_string(n));
    if (n == 1)
      for (auto& r : results_)
        if (r.link->AI) r.link->AI->ready = true;
    co_await engine::Seconds(1);
  }
  for (auto& r : results_) {
    MotorbikeController* bike = r.link->motorbike.get();
    bike->accelerationBrakeHandleEnable = true;
    bike->set_neutralRPMEnable(false);
    bike->resultBoard.Start();
    if (r.link->AI) r.link->AI->ready = true;
  }
  raceStart_ = CTime::instance()->realtimeSinceStartup;
  green_ = true;
  if (countdownLabel) countdownLabel->set_text("GO");
  co_await engine::Seconds(1);
  if (countdownLabel && !over_) countdownLabel->set_text("");
}

void RideRace::Update() {
  if (engine::Input::GetButtonDown("Escape")) engine::Application::Quit();
  InGameCameraEffect* race = InGameCameraEffect::instance();
  if (engine::Input::GetButtonDown("Change Camera") && race && race->motorbikeCamera) {
    race->motorbikeCamera->ChangeCamera(false);
    if (GameSetting* setting = GameSetting::Current())
      setting->camera = static_cast<GameSetting::Camera>(std::clamp(race->motorbikeCamera->selectCameraIndex, 0, 2));
  }
  if (!green_ || over_) {
    ShowHud();
    return;
  }
  InGameManager* manager = InGameManager::instance();
  int laps = manager ? manager->lapCount : 3;
  bool all = true;
  for (Racer& r : results_) {
    MotorbikeController* bike = r.link->motorbike.get();
    if (!r.finished && bike && static_cast<int>(bike->resultBoard.lapTimes.size()) >= laps) {
      r.finished = true;
      r.time = bike->resultBoard.lapTimes[static_cast<size_t>(laps - 1)].time();
    }
    all = all && r.finished;
  }
  ShowHud();
  if (all || CTime::instance()->realtimeSinceStartup - raceStart_ > timeLimit) Finish();
}

void RideRace::ShowHud() {
  LinkController* player = user();
  MotorbikeController* bike = player ? player->motorbike.get() : nullptr;
  if (!bike) return;
  InGameManager* manager = InGameManager::instance();
  int laps = manager ? manager->lapCount : 3;
  int speed = std::max(bike->speed.int_now, 0);
  if (speed != shownSpeed_) {
    shownSpeed_ = speed;
    if (speedLabel) speedLabel->set_text(std::to_string(speed) + " km/h");
    // The race screen's speed, which the crash test reads.
    if (UI_InGame_Main* hud = UI_InGame_Main::instance()) hud->speedCheckCol = static_cast<float>(speed);
  }
  int lap = std::min(bike->resultBoard.lap, laps);
  if (lapLabel && lap != shownLap_) {
    shownLap_ = lap;
    lapLabel->set_text("LAP " + std::to_string(lap) + "/" + std::to_string(laps));
  }
}

std::string RideRace::FinishLine() const {
  std::vector<const Racer*> order;
  for (const Racer& r : results_) order.push_back(&r);
  std::stable_sort(order.begin(), order.end(), [](const Racer* a, const Racer* b) {
    if (a->finished != b->finished) return a->finished;
    return a->finished && a->time < b->time;
  });
  std::string line;
  for (const Racer* r : order) {
    if (!line.empty()) line += ", ";
    line += r->name + " " + (r->finished ? ResultBoard::LapTime(r->time).sTime : std::string("DNF"));
  }
  return line;
}

void RideRace::Finish() {
  over_ = true;
  std::string line = FinishLine();
  engine::Debug::Log("Race over: " + line);
  if (countdownLabel) countdownLabel->set_text("FINISH");
  if (engine::Application::headless()) {
    engine::Application::set_summaryNote("finish: " + line);
    engine::Application::Quit();
  }
}
