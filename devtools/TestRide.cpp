/*
 * Runs the ride in two strands. Start makes the texts and launches the Run coroutine, which loads
 * the race scene, places bikes and riders, counts down and then adds the drivers. Meanwhile Update
 * and LateUpdate are called each frame and return early until what they need exists. The strands
 * meet in riders_ and drivers_: Run fills them, player() is the first rider entry, and the first
 * driver is the one the arrow keys switch off.
 */
#include "devtools/TestRide.h"

#include <cstdio>

#include "devtools/RacingLineDriver.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "race/InGameCameraEffect.h"
#include "race/InGameManager.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/RiderController.h"

using engine::Vector3;

REGISTER_COMPONENT(TestRide);

engine::ScreenText* TestRide::Text(const char* name, const engine::Vector2& at, float size) {
  auto* go = new engine::GameObject(name);
  auto* text = go->AddComponent<engine::ScreenText>();
  text->position = at;
  text->fontSize = size;
  text->sortingOrder = 10;
  return text;
}

void TestRide::Start() {
  // The texts are made before the coroutine starts, because Run and LateUpdate write to them
  // without a null check.
  speedText_ = Text("Speed", {24, 24}, 28);
  lapText_ = Text("Laps", {24, static_cast<float>(engine::Screen::height() - 44)}, 24);
  bigText_ = Text("Countdown", {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f}, 64);
  bigText_->alignment = engine::TextAnchor::Center;
  StartCoroutine(Run());
}

engine::Routine TestRide::Run() {
  engine::SceneManager::LoadScene(raceScene, engine::LoadSceneMode::Additive);
  // The scene's objects are looked up a frame after the load call, when they have come up.
  co_await engine::NextFrame();
  InGameManager* manager = InGameManager::instance();
  engine::GameObject* grid = engine::GameObject::Find("Grid");
  // Leaving here keeps riders_ empty, so player() stays null and both frame methods do nothing.
  if (!manager || !grid) {
    engine::Debug::LogError("TestRide: \"" + raceScene + "\" has no race manager or grid");
    co_return;
  }
  for (int i = 0; i < bikes; ++i) {
    engine::Transform* slot = grid->transform()->Find("Slot " + std::to_string(i + 1));
    engine::GameObject* go = slot ? engine::Instantiate(engine::Resources::Load(motorbikePath)) : nullptr;
    auto* bike = go ? go->GetComponent<MotorbikeController>() : nullptr;
    // A missing slot or controller ends the placing, and the ride goes on with the bikes placed so
    // far.
    if (!bike) break;
    go->set_name("Bike " + std::to_string(i + 1));
    bool user = i == 0;
    bike->isUser = user;
    // The link is kept so that the rider made below can be stored in it.
    LinkController* link = manager->AddLink(bike, user);
    bike->InitializePlay(slot->position(), slot->forward(), user);
    bike->set_turnOn(true);
    // A rider on every bike, the player's thrown off by a wall hit at speed.
    if (engine::GameObject* r = engine::Instantiate(engine::Resources::Load(riderPath))) {
      r->set_name("Rider " + std::to_string(i + 1));
      if (auto* rider = r->GetComponent<RiderController>()) {
        rider->InitializePlay(bike);
        rider->accelerationBrakeHandleEnable = true;
        link->rider = rider;
      }
    }
    bike->set_neutralRPMEnable(true);
    riders_.push_back(bike);
  }
  // The countdown, engines revving.
  for (int n = static_cast<int>(countdown); n > 0; --n) {
    // The countdown is cut to whole seconds: 3 shows 3, 2, 1, and a value below 1 goes straight to
    // GO.
    bigText_->text = std::to_string(n);
    for (auto& bike : riders_)
      if (bike) bike->set_accelerator(n % 2 ? 0.7f : 0.3f);
    co_await engine::Seconds(1);
  }
  bigText_->text = "GO";
  green_ = true;
  for (size_t i = 0; i < riders_.size(); ++i) {
    MotorbikeController* bike = riders_[i].get();
    // A bike may have been destroyed during the waits of the countdown.
    if (!bike) continue;
    bike->accelerationBrakeHandleEnable = true;
    bike->set_neutralRPMEnable(false);
    bike->resultBoard.Start();
    auto* driver = bike->gameObject()->AddComponent<RacingLineDriver>();
    driver->motorbike = bike;
    driver->racingLine = static_cast<int>(i % 3);
    driver->cornerSpeedShare = 0.85f - 0.03f * static_cast<float>(i);
    drivers_.push_back(driver);
  }
  co_await engine::Seconds(1);
  bigText_->text.clear();
}

void TestRide::Update() {
  if (engine::Input::GetButtonDown("Escape")) engine::Application::Quit();
  MotorbikeController* bike = player();
  // Drivers exist only from GO on, so the arrow keys have no effect during the countdown.
  if (!bike || drivers_.empty() || !drivers_[0]) return;
  // Held arrow keys ride the first bike; let go and its driver takes over again.
  using engine::Input;
  using engine::KeyCode;
  bool left = Input::GetKey(KeyCode::LeftArrow), right = Input::GetKey(KeyCode::RightArrow);
  bool up = Input::GetKey(KeyCode::UpArrow), down = Input::GetKey(KeyCode::DownArrow);
  bool manual = left || right || up || down;
  // The driver is off while a key is held, or its own Update would steer against the player.
  drivers_[0]->set_enabled(!manual);
  if (!manual) return;
  // Left and right held together cancel out to 0.
  bike->handle.target = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
  // Down wins over up; steering alone leaves the accelerator at 0.
  if (down)
    bike->set_brake(1);
  else
    bike->set_accelerator(up ? 1.0f : 0.0f);
}

void TestRide::LateUpdate() {
  MotorbikeController* bike = player();
  InGameCameraEffect* race = InGameCameraEffect::instance();
  if (!bike || !bike->model || !bike->model->render || !race || !race->camera) return;
  // A chase camera at a fixed distance behind and above the visible body; only
  // its heading is eased, so it never falls back at speed.
  engine::Transform* body = bike->model->render.get();
  Vector3 forward = body->forward();
  // Flattened so that slopes and a pitching bike do not swing the camera up or down.
  forward.y = 0;
  forward = forward.normalized();
  // At 60 frames a second this closes about 0.083 of the gap; the clamp keeps a frame longer than
  // 0.2 s from overshooting.
  float step = engine::Mathf::Clamp01(engine::Time::deltaTime() * 5);
  // The first frame has no earlier heading to ease from. Blending two headings shortens the
  // vector, so it is normalised again to hold the distance of 5.5.
  cameraAt_ = cameraPlaced_ ? Vector3::Lerp(cameraAt_, forward, step).normalized() : forward;
  cameraPlaced_ = true;
  engine::Transform* cam = race->camera->transform();
  cam->set_position(body->position() - cameraAt_ * 5.5f + Vector3(0, 2.1f, 0));
  cam->LookAt(body->position() + cameraAt_ * 4 + Vector3(0, 0.8f, 0));

  char line[96];
  std::snprintf(line, sizeof line, "%3d km/h   gear %d", bike->speed.int_uNow, bike->gearPosition);
  speedText_->text = line;
  const ResultBoard& board = bike->resultBoard;
  InGameManager* manager = InGameManager::instance();
  int laps = manager ? manager->lapCount : 3;
  std::string best = board.bestLapTime.record ? "   best " + board.bestLapTime.sTime : "";
  // The lap is capped because the board may count past the last one: lap 4 of 3 shows as 3/3.
  lapText_->text = "lap " + std::to_string(std::min(board.lap, laps)) + "/" + std::to_string(laps) + "   " +
                   bike->resultBoard.CalculateNowLapTime().sTime + best;
}
