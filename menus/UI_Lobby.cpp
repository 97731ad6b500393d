#include "menus/UI_Lobby.h"

#include <vector>

#include "app/GameData.h"
#include "app/GameRealtimeManager.h"
#include "app/PlayerPrefs_T.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Content.h"
#include "race/GameServiceHelper.h"
#include "riding/MotorbikeController.h"
#include "ui/UI_Top.h"

REGISTER_COMPONENT(UI_Lobby);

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
