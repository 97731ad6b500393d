/*
 * Fills the labels of the user screen from the current GameData, once at start and again on every
 * update. Start also picks which buttons to show, and that choice is not repeated later. The name
 * and id are set on each pass, while the numbers go through cached fields so that an unchanged
 * value builds no new text.
 */
#include "menus/UI_User.h"

#include "app/GameData.h"
#include "app/GameEnvironment.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/Content.h"
#include "race/GameServiceHelper.h"
#include "ui/ShowTool.h"

REGISTER_COMPONENT(UI_User);

void UI_User::Start() {
  UI_BasicMonitor::Start();
  Refresh();
  if (GameServiceHelper::gameServiceType() == 2) {
    ShowTool::Show(UI_OKButton.get(), true);
  } else {
    bool signedIn = GameServiceHelper::isAuthenticated();
    ShowTool::Show(UI_logoutButton.get(), signedIn);
    ShowTool::Show(UI_loginButton.get(), !signedIn);
  }
}

void UI_User::Update() {
  UI_BasicMonitor::Update();
  Refresh();
}

void UI_User::Refresh() {
  GameData* data = GameData::Current();
  if (!data) return;
  ShowTool::SetText(UI_userName.get(), data->userName);
  ShowTool::SetText(UI_ID.get(), data->deviceUniqueID());
  if (level != data->level.value()) {
    level = data->level.value();
    ShowTool::SetText(UI_level.get(), engine::NumberFormat::N0(level));
  }
  GameSetting* setting = GameSetting::Current();
  int unit = setting ? static_cast<int>(setting->speedUnit) : 0;
  if (unit != speedUnit) {
    speedUnit = unit;
    // A distance of 0 is 0 in both units, so it would keep the old unit's text after a switch; -1
    // forces the rewrite.
    localizeMileage = -1;
  }
  mileage = data->mileage.value();
  int shown = unit == static_cast<int>(GameSetting::SpeedUnit::MPH)
                  ? static_cast<int>(GameEnvironment::km_to_mile(mileage))
                  : mileage;
  // Compared in whole shown units: in MPH, 10 km and 11 km both cut to 6 miles and cause no
  // rewrite.
  if (shown != localizeMileage) {
    localizeMileage = shown;
    ShowTool::SetText(UI_mileage.get(), GameEnvironment::ToLocalizeDistanceString(mileage, 1000, true));
  }
  if (experience != data->experience.value()) {
    experience = data->experience.value();
    ShowTool::SetText(UI_experience.get(), engine::NumberFormat::N0(experience));
  }
}

void UI_User::UI_OnLoginoutClick() {
  if (GameData* data = GameData::Current()) data->Restart(true, true, true);
}

void UI_User::OnBack() {
  UI_BasicMonitor::OnBack();
  Close();
}
