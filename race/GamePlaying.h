// The race request: which race is to be run next (its type, a working copy
// of the chosen race and the catalogue row itself, the races queued after
// it). The one authored object lives for the whole run, held by the
// application root, and survives the change into the race scene and back.
// StartRace hands a pending request to the race loading overlay.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/EasyDataAsset.h"
#include "app/GameData.h"
#include "engine/core/Ref.h"
#include "services/LevelPreload.h"

class GamePlaying : public EasyDataAsset<GamePlaying> {
 public:
  static inline const std::string ASSET_PATH = "Prefab/Manager/GamePlaying";

  // One map resource of the content delivery network: its asset id and the cache's resource id.
  struct AssetBundleCdn {
    std::string AssetId;
    std::string ResourceId;
    template <class F>
    static void Declare(F& f) {
      f.field("AssetId", &AssetBundleCdn::AssetId).field("ResourceId", &AssetBundleCdn::ResourceId);
    }
  };

  GameData::RaceType raceType = GameData::RaceType::Campaign;
  // The working copy; an empty map name: no race pending.
  GameData::RaceData raceData;
  // The chosen catalogue row itself (the game data's, which lives for the
  // whole run); the result screen writes the stars into it.
  GameData::RaceData* realRaceData = nullptr;
  // The catalogue rows that a win of this race opens.
  std::vector<GameData::RaceData*> nextRaceDatas;
  std::string adbrixRetentionName;
  // Developer switches kept in the asset; nothing reads them.
  bool lobbyIgnoreCheck = false, inGameSkipIntro = false, inGameSkipSignal = false, inGameUserOnly = false;
  bool inGameUserAI = false, inGameAI_SameMotorbike = false, inGameSkipItem = false, inGameGUI = false;
  bool setupEnviroment = false, riderPositionSetup = false, captureMode = false, captureUIMode = true;
  // The map resources of the content delivery network, by road, and their asset records.
  std::vector<std::string> lstStringIDMap;
  std::vector<AssetBundleCdn> lstAssetCDN;
  std::map<std::string, std::string> myDictionaryCDN;
  LevelPreload _preload;

  template <class F>
  static void Declare(F& f) {
    f.field("raceType", &GamePlaying::raceType).field("raceData", &GamePlaying::raceData);
    f.field("adbrixRetentionName", &GamePlaying::adbrixRetentionName);
    f.field("lobbyIgnoreCheck", &GamePlaying::lobbyIgnoreCheck).field("inGameSkipIntro", &GamePlaying::inGameSkipIntro);
    f.field("inGameSkipSignal", &GamePlaying::inGameSkipSignal).field("inGameUserOnly", &GamePlaying::inGameUserOnly);
    f.field("inGameUserAI", &GamePlaying::inGameUserAI);
    f.field("inGameAI_SameMotorbike", &GamePlaying::inGameAI_SameMotorbike);
    f.field("inGameSkipItem", &GamePlaying::inGameSkipItem).field("inGameGUI", &GamePlaying::inGameGUI);
    f.field("setupEnviroment", &GamePlaying::setupEnviroment);
    f.field("riderPositionSetup", &GamePlaying::riderPositionSetup);
    f.field("captureMode", &GamePlaying::captureMode).field("captureUIMode", &GamePlaying::captureUIMode);
    f.field("lstStringIDMap", &GamePlaying::lstStringIDMap).field("lstAssetCDN", &GamePlaying::lstAssetCDN);
  }

  // The application root's race request, kept once taken; null without a root.
  static GamePlaying* instance();
  // No race pending.
  void Initialize() { raceData.mapName.clear(); }
  // Moves the preloader's target, then, when a race is pending, runs onStart
  // and asks the race loading overlay for the race scene. `check` is not read.
  void StartRace(int check, const std::function<void()>& onStart);
  // The campaign road `row` of the selection as the next race, in the order
  // every start follows: the lobby reopens the selection on return, the type,
  // the copy and the row itself. The caller spends the cost before and calls
  // StartRace after.
  void SetRace(GameData::RaceType type, GameData::RaceData& row);
  // Asset id to resource id for every record of lstAssetCDN, in order.
  void LoadDirectionCDN();

 private:
  static inline engine::Ref<GamePlaying> _instance;
};
