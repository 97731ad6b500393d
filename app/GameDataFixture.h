// The test fixture of the game-data tests: the first scene with its
// application root as the game starts, a process-like restart, and a text
// dump of everything the game data saves, to compare runs with.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/PlayerPrefsTool.h"
#include "app/UI_Initialize.h"
#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "menus/UI_Lobby.h"
#include "race/UI_Race.h"

class GameDataTest : public engine::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UI_Lobby::firstRun = true;
    UI_Lobby::ui_RaceLoad = false;
    UI_Race::showInsideIndex = -1;
    UI_Race::setWorldRecordPublicProfileMessage = true;
    UI_Initialize::skip = false;
    Boot();
  }
  void Boot() {
    engine::RunBeforeSceneLoadHooks();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
    Step(1);
    ASSERT_NE(GameController::Instance(), nullptr);
    GameData::instance = GameController::Instance()->dataContains->gameData.get();
  }
  // Everything in memory goes, the data folder stays.
  void Restart() {
    engine::ResetEngine();
    Boot();
  }
  GameData& Data() { return *GameData::instance; }

  // The stored value of a game-data key, read through the guarded store.
  static std::string StoredText(const std::string& key) {
    PlayerPrefsTool::CategoryScope scope(GameData::playerPrefsCategory());
    return PlayerPrefsTool::GetString(key, "<none>");
  }
  static int StoredInt(const std::string& key) {
    PlayerPrefsTool::CategoryScope scope(GameData::playerPrefsCategory());
    return PlayerPrefsTool::GetInt(key, -999);
  }
  // Writes a game-data key as the game would, with its check entries.
  static void Store(const std::string& key, const std::string& text) {
    PlayerPrefsTool::CategoryScope scope(GameData::playerPrefsCategory());
    PlayerPrefsTool::SetString(key, text);
  }
  static void Store(const std::string& key, int value) {
    PlayerPrefsTool::CategoryScope scope(GameData::playerPrefsCategory());
    PlayerPrefsTool::SetInt(key, value);
  }

  // Every value the game data saves, one per line (best times only of the
  // records that are saved: those with a race time).
  static std::string Dump(GameData& d) {
    std::ostringstream o;
    for (const intItemData* item : {&d.level, &d.experience, &d.coin, &d.oil, &d.mileage, &d.upgradeSpeedPiece,
                                    &d.upgradeTorquePiece, &d.upgradeCurvePiece, &d.upgradeBrakePiece})
      o << item->key << " " << item->value() << "\n";
    for (const TimeItemData* item : {&d.helmet, &d.worldRecord, &d.oil_UpgradePieceAdvertise, &d.helmetAdvertise,
                                     &d.engineOilAdvertise, &d.iOS_engineOilAdvertise, &d.tireAdvertise,
                                     &d.iOS_tireAdvertise, &d.worldRecordAdvertise})
      o << item->key << " " << item->value() << " " << item->dayTry() << " " << item->day << " "
        << item->timeToCount.ticks << " " << item->timeToCount.countTicks << "\n";
    o << "removeAdvertise " << d.removeAdvertise << "\n";
    for (const auto& m : d.purchaseMotorbikes)
      o << "motorbike " << m.ID << " " << m.mileage << " " << m.engineOilID << " " << m.mileageAfterEngineOilChange
        << " " << m.tireID << " " << m.mileageAfterTireChange << " " << m.upgradeSpeedLevel << " "
        << m.upgradeTorqueLevel << " " << m.upgradeCurveLevel << " " << m.upgradeBrakeLevel << "\n";
    for (const auto& r : d.purchaseRiders) o << "rider " << r.ID << "\n";
    for (const auto& s : d.purchaseSuits) o << "suit " << s.ID << "\n";
    for (const auto& h : d.purchaseHelmets) o << "helmet " << h.ID << "\n";
    o << "selected " << d.selectPurchaseMotorbikeIndex() << " " << d.selectPurchaseRiderIndex() << " "
      << d.selectPurchaseSuitIndex() << " " << d.selectPurchaseHelmetIndex() << "\n";
    for (const auto& [kind, amount] : d.notifyRewardDatas) o << "notify " << kind << " " << amount << "\n";
    o << "tries";
    for (const auto& pack : d.oilDatas) o << " " << pack.try_;
    o << "\nevents";
    for (const auto& e : d.eventDatas) o << " " << static_cast<int>(e.state);
    o << "\nstars";
    d.ForEachCampaignRace([&o](const GameData::CampaignData& race) { o << " " << race.star; });
    o << "\n";
    for (const auto& [name, record] : d.lapTimeDatas)
      if (!record.totalLapTimes.empty()) o << "times " << name << ":" << record.ToSaveString() << "\n";
    return o.str();
  }
};
