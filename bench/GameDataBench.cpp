// The game data of a well-played game (owned bikes, riders, suits and helmets,
// upgrades, stars, event states, pending rewards and twenty best-time records
// of ten times each) saved whole, as the quit and the pause do, and loaded
// whole, as a launch does: the guarded store's digests, the text records and
// the preferences database with its one transaction per flush.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/GameData.h"
#include "app/PlayerPrefsTool.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Resources.h"

using namespace engine;

namespace {

GameData* SetUpGame() {
  ResetEngine();
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "quindle-bench-gamedata";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Application::SetPersistentDataPath(dir.string());
  GameData* d = Resources::Load<GameData>(GameData::ASSET_PATH);
  if (!d) return nullptr;
  GameData::instance = d;
  d->Load();
  for (int id = 1; id < static_cast<int>(d->motorbikeDatas.size()); ++id) d->AddPurchaseMotorbike(id, 0, 0);
  for (int id = 1; id < static_cast<int>(d->riderDatas.size()); ++id) d->AddPurchaseRider(id);
  for (int id = 1; id < static_cast<int>(d->suitDatas.size()); ++id) d->AddPurchaseSuit(id);
  for (int id = 1; id < static_cast<int>(d->helmetDatas.size()); ++id) d->AddPurchaseHelmet(id);
  d->AddUpgradeSpeedLevel(7);
  d->AddUpgradeTorqueLevel(5);
  d->AddExperience(20000);
  d->AddMileage(1500000, false);
  d->ForEachCampaignRace([](GameData::CampaignData& race) { race.star = 2; });
  for (int i = 0; i < 6; ++i) d->eventDatas[static_cast<size_t>(i)].state = GameData::EventState::Achieve;
  d->notifyRewardDatas = {{"coin", 5000}, {"oil", 10}};
  for (int r = 0; r < 20; ++r) {
    GameData::LapTimeData& record = d->GetLapTimeData("Campaign - Road " + std::to_string(r));
    for (int t = 0; t < 10; ++t) {
      record.PutTotalTime(ResultBoard::LapTime(80.0f + static_cast<float>(t) * 1.37f));
      record.PutBestTime(ResultBoard::LapTime(40.0f + static_cast<float>(t) * 0.71f));
    }
  }
  d->Save();
  return d;
}

// Every value of the game changed, or (range 0) only the coins, as a quit
// after a stay in the lobby.
void ChangeEverything(GameData& d, int n) {
  for (intItemData* item : {&d.level, &d.experience, &d.coin, &d.oil, &d.mileage, &d.upgradeSpeedPiece,
                            &d.upgradeTorquePiece, &d.upgradeCurvePiece, &d.upgradeBrakePiece})
    item->set_value(10 + n % 2);
  for (TimeItemData* item : {&d.helmet, &d.worldRecord, &d.oil_UpgradePieceAdvertise, &d.helmetAdvertise,
                             &d.engineOilAdvertise, &d.iOS_engineOilAdvertise, &d.tireAdvertise,
                             &d.iOS_tireAdvertise, &d.worldRecordAdvertise})
    item->set_value(n % 2);
  for (auto& bike : d.purchaseMotorbikes) bike.mileage = bike.mileageAfterTireChange = n;
  d.ForEachCampaignRace([n](GameData::CampaignData& race) { race.star = 1 + n % 2; });
  for (auto& pack : d.oilDatas) pack.try_ = pack.maxTry == -1 ? -1 : n % 2;
  for (auto& [name, record] : d.lapTimeDatas) record.totalLapTimes[0].set_time(79.0f - static_cast<float>(n % 2));
}

void BM_GameDataSave(benchmark::State& state) {
  GameData* d = SetUpGame();
  if (!d) {
    state.SkipWithError("the game data does not load");
    return;
  }
  int n = 0;
  for (auto _ : state) {
    ++n;
    if (state.range(0) == 0)
      d->coin.set_value(1000 + n);
    else
      PlayerPrefsTool::Save([&] {
        ChangeEverything(*d, n);
        return true;
      });
    d->Save();
  }
  ResetEngine();
}
BENCHMARK(BM_GameDataSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A launch's load: the database read from the file and every value checked,
// the text records parsed, the selected motorbike, rider, suit and helmet built.
void BM_GameDataLoad(benchmark::State& state) {
  GameData* d = SetUpGame();
  if (!d) {
    state.SkipWithError("the game data does not load");
    return;
  }
  for (auto _ : state) {
    PlayerPrefs::Close();
    d->Load();
    World::Get().Step(0);  // the replaced live objects go
  }
  if (d->purchaseMotorbikes.size() != d->motorbikeDatas.size()) state.SkipWithError("the save did not read back");
  ResetEngine();
}
BENCHMARK(BM_GameDataLoad)->Unit(benchmark::kMillisecond);

}  // namespace
