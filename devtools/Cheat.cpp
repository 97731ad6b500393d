/*
 * Drives a press counter and the buttons of a hidden panel. While isCheat is set, CheckCheat
 * counts a press and SetCheat then tests the count, so the two must be called in that order for
 * each press. The button handlers change GameData first and then refresh the lobby's texts if they
 * exist.
 */
#include "devtools/Cheat.h"

#include <algorithm>
#include <climits>

#include "app/GameData.h"
#include "engine/core/Application.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_Lobby_TotalInformation.h"

REGISTER_COMPONENT(Cheat);

void Cheat::CheckCheat() {
  // Starting from 0, the third press reaches DISARM_MIN, and SetCheat then resets both fields.
  if (!isCheat) return;
  ++countCheat;
  if (countCheat >= COUNT_WRAP) countCheat = 0;
}

void Cheat::SetCheat() {
  if (!isCheat || countCheat < DISARM_MIN || countCheat > DISARM_MAX) return;
  countCheat = 0;
  isCheat = false;
  // Players make the same presses around the settings; only a developer run opens the panel.
  if (engine::Application::developerMode() && imgCheat) imgCheat->gameObject()->SetActive(true);
}

void Cheat::OnclickClose() {
  if (imgCheat) imgCheat->gameObject()->SetActive(false);
  countCheat = 0;
  isCheat = false;
}

void Cheat::OnclickPlusUSD() {
  GameData* data = GameData::instance.get();
  if (!data) return;
  // The sum is made in long long and cut to INT_MAX, because a balance near the top would overflow
  // an int.
  data->coin.set_value(static_cast<int>(std::min<long long>(static_cast<long long>(data->coin.value()) + PLUS_COINS, INT_MAX)));
  UI_Lobby* lobby = UI_Lobby::Instance.get();
  // The text rereads the coin value, since the item can cap what was set.
  if (lobby && lobby->UI_totalInformation && lobby->UI_totalInformation->MoneyText)
    lobby->UI_totalInformation->MoneyText->text = std::to_string(data->coin.value());
}

void Cheat::OnclickPlusEXP() {
  GameData* data = GameData::instance.get();
  if (!data) return;
  data->AddExperience(PLUS_EXPERIENCE);
  UI_Lobby* lobby = UI_Lobby::Instance.get();
  if (lobby && lobby->UI_totalInformation && lobby->UI_totalInformation->LevelText)
    lobby->UI_totalInformation->LevelText->text = "LEVEL " + engine::NumberFormat::N0(data->level.value());
}

void Cheat::OnclickLoadScene() { engine::SceneManager::LoadScene("Lobby"); }
