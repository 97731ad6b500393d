#include "menus/UI_Lobby.h"

#include "app/GameData.h"
#include "app/GameRealtimeManager.h"
#include "app/PlayerPrefs_T.h"
#include "engine/scene/Content.h"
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
}

void UI_Lobby::OnBack() {
  if (GameRealtimeManager* manager = GameRealtimeManager::instance()) manager->ApplicationQuit();
}
