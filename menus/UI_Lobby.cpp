#include "menus/UI_Lobby.h"

#include <vector>

#include "app/GameData.h"
#include "app/GameRealtimeManager.h"
#include "app/PlayerPrefs_T.h"
#include "core/AudioObject.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "race/GameServiceHelper.h"
#include "riding/MotorbikeController.h"
#include "ui/UI_Top.h"

REGISTER_COMPONENT(UI_Lobby);

namespace {
// A new run (a test, a restart of the engine) starts the advert counts afresh.
const bool g_resetInstalled = (engine::AddResetHook([] {
                                 UI_Lobby::playAdvertiseOrder = 0;
                                 UI_Lobby::playSkippableAdvertiseReset = false;
                                 UI_Lobby::playSkippableAdvertiseCount = 0;
                                 UI_Lobby::BGM = nullptr;
                               }),
                               true);
}  // namespace

bool UI_Lobby::isFirstGamePlay() { return Quorv::PlayerPrefs_T::GetBool(IS_FIRST_GAME_PLAY_KEY, false); }
void UI_Lobby::set_isFirstGamePlay(bool value) { Quorv::PlayerPrefs_T::SetBool(IS_FIRST_GAME_PLAY_KEY, value, false); }

void UI_Lobby::Awake() {
  UI_BasicMonitor::Awake();
  _top = UI_Top::Show(std::string(), [this] { OnBack(); }, [] { GameRealtimeManager::instance()->ApplicationQuit(); },
                      this, true);
}

void UI_Lobby::Start() {
  GameData* data = GameData::instance.get();
  if (!data || !data->selectMotorbike || !motorbikeStand) return;
  engine::Transform* bike = data->selectMotorbike->transform();
  bike->set_position(motorbikeStand->position());
  bike->set_rotation(motorbikeStand->rotation());
  // A showpiece here: its body is held still on the stand, back at its rest pose.
  std::vector<engine::Rigidbody*> bodies;
  data->selectMotorbike->gameObject()->GetComponentsInChildren(bodies, true);
  for (engine::Rigidbody* body : bodies) {
    body->isKinematic = true;
    body->set_velocity(engine::Vector3(0, 0, 0));
    body->set_angularVelocity(engine::Vector3(0, 0, 0));
    body->transform()->set_localPosition(engine::Vector3(0, 0, 0));
    body->transform()->set_localRotation(engine::Quaternion::identity());
  }
}

void UI_Lobby::OnBack() {
  if (GameRealtimeManager* manager = GameRealtimeManager::instance()) manager->ApplicationQuit();
}

std::string UI_Lobby::GetExplainMessage(int index) {
  std::string key = "Explain" + std::to_string(index);
  if (index == 8) key += GameServiceHelper::gameServiceType() < 2 ? " Google" : " Apple";
  return key;
}

namespace {
void OpenAdvertise(bool skippable, const std::string& placement, const UI_Advertise::Callback& onResult) {
  if (UI_Lobby::playAdvertiseOrder == 0) {
    UI_Lobby::playAdvertiseOrder = 1;
    UI_Advertise::Show(UI_Advertise::Type::EngineAds, placement, skippable, onResult);
  } else {
    UI_Lobby::playAdvertiseOrder = 0;
    UI_Advertise::Show(UI_Advertise::Type::Vungle, std::string(), skippable, onResult);
  }
}
}  // namespace

void UI_Lobby::PlayAdvertise(const UI_Advertise::Callback& onResult) { OpenAdvertise(false, "rewardedVideo2", onResult); }

void UI_Lobby::PlaySkippableAdvertise(const UI_Advertise::Callback& onResult) {
  GameData* data = GameData::instance.get();
  auto complete = [&onResult] {
    if (onResult) onResult(UI_Advertise::Result::Complete);
  };
  if (data && data->removeAdvertise) return complete();
  if (playSkippableAdvertiseReset) {
    playSkippableAdvertiseReset = false;
    playSkippableAdvertiseCount = 0;
    return complete();
  }
  if (++playSkippableAdvertiseCount < PLAY_SKIPPABLE_ADVERTISE_COUNT) return complete();
  playSkippableAdvertiseReset = false;
  playSkippableAdvertiseCount = 0;
  OpenAdvertise(true, "video", onResult);
}

void UI_Lobby::LoadLevel(const std::string& name, AudioObject*) { engine::SceneManager::LoadScene(name); }
