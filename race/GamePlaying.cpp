/*
 * Holds the request for the next race and starts it: SetRace fills in the type, the copy and the
 * row, and StartRace then passes control to the loading overlay. The object is found through the
 * application root and cached.
 */
#include "race/GamePlaying.h"

#include "app/GameController.h"
#include "engine/scene/Content.h"
#include "menus/UI_Lobby.h"
#include "race/LoadingRace.h"

REGISTER_COMPONENT(GamePlaying);

GamePlaying* GamePlaying::instance() {
  if (!_instance)
    if (GameController* root = GameController::Instance(); root && root->dataContains)
      _instance = root->dataContains->gamePlaying.get();
  return _instance.get();
}

void GamePlaying::StartRace(int, const std::function<void()>& onStart) {
  // Runs even when no race is pending. Further down, onStart is called before the overlay is
  // looked up, so it runs without an overlay too.
  _preload.ReloadLevel();
  if (raceData.mapName.empty()) return;
  if (onStart) onStart();
  if (LoadingRace* overlay = LoadingRace::instance.get()) overlay->StartLoadRace();
}

void GamePlaying::SetRace(GameData::RaceType type, GameData::RaceData& row) {
  UI_Lobby::ui_RaceLoad = true;
  raceType = type;
  raceData.Copy(row);
  realRaceData = &row;
}

void GamePlaying::LoadDirectionCDN() {
  // If an asset id occurs twice, the later record wins.
  for (const AssetBundleCdn& record : lstAssetCDN) myDictionaryCDN[record.AssetId] = record.ResourceId;
}
