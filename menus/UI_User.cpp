#include "menus/UI_User.h"

#include "app/GameData.h"
#include "engine/scene/Content.h"
#include "race/GameServiceHelper.h"

REGISTER_COMPONENT(UI_User);

void UI_User::Start() {
  GameData* data = GameData::instance.get();
  if (UI_name) UI_name->set_text(data ? data->userName : std::string());
  if (UI_level) UI_level->set_text(data ? "LEVEL " + std::to_string(data->level.value()) : std::string());
  if (UI_signIn) UI_signIn->set_text(GameServiceHelper::isAuthenticated() ? "Signed in" : "Not signed in");
}
