/*
 * Checks that what a player buys, earns and chooses survives saving, loading, a killed process,
 * edited storage, a restart and a factory reset. Play fills a loaded GameData with known values,
 * and the tests then look at the stored keys or compare text dumps of the state. For a restart, a
 * forked child loads, plays, saves and writes its dump; the parent loads the same store and
 * compares. The child's memory is a copy, so files are its only way back apart from its exit
 * status.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "app/GameDataFixture.h"
#include "app/PlayerPrefs_T.h"
#include "app/VariableSystem.h"
#include "engine/core/DateTime.h"
#include "riding/MotorbikeController.h"

using engine::PlayerPrefs;
using LapTime = ResultBoard::LapTime;

namespace {

// Runs fn in a child process of this test (a separate run of the game over
// the same data folder) and returns how it ended.
int RunInChild(const std::function<void()>& fn) {
  pid_t pid = fork();
  if (pid == 0) {
    fn();
    // _exit ends the child without exit handlers, static destructors or a second flush of buffers
    // copied from the parent. Returning instead would let the child run on through the rest of the
    // test program.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The temporary stream closes at the end of the statement, so the text has left the process before
// a child ends by _exit or SIGKILL, neither of which would flush it.
void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A session of play: purchases, selections, upgrades, rewards, best times.
void Play(GameData& d) {
  // A fresh game owns one bike at index 0, so this one lands at index 1. It is selected before the
  // upgrades and the mileage, because those go to the selected bike.
  d.AddPurchaseMotorbike(2, 1, 2);
  d.set_selectPurchaseMotorbikeIndex(1);
  d.SaveSelectPurchaseMotorbikeIndex();
  d.AddUpgradeSpeedLevel(3);
  d.AddUpgradeCurveLevel(2);
  d.AddPurchaseSuit(2);
  d.set_selectPurchaseSuitIndex(1);
  d.AddPurchaseHelmet(3);
  d.set_selectPurchaseHelmetIndex(1);
  d.AddPurchaseRider(1);
  d.AddExperience(700);
  d.coin.set_value(12345);
  d.oil.set_value(77);
  d.AddMileage(8000, false);
  d.upgradeTorquePiece.set_value(9);
  d.helmet.set_value(3);
  d.helmet.UpdateCharge();
  d.worldRecord.set_value(0);
  d.worldRecord.set_dayTry(2);
  d.removeAdvertise = true;
  d.campaignGroupDatas[0].amateurs[0].star = 3;
  d.campaignGroupDatas[0].amateurs[1].star = 0;
  d.SaveCampaign();
  GameData::TakeOil(d.oilDatas[1]);
  d.SaveOil();
  d.SetRewardEvent("FirstMotorbike");
  d.notifyRewardDatas["coin"] = 5000;
  GameData::LapTimeData& times = d.GetLapTimeData(GameData::RaceType::Campaign, "Hillside");
  times.PutTotalTime(LapTime(85.1f));
  times.PutTotalTime(LapTime(83.52f));
  times.PutBestTime(LapTime(40.77f));
  d.GetLapTimeData(GameData::RaceType::Practice, "Hillside").PutBestTime(LapTime(39.5f));  // no race time: not kept
}

class GameDataSaveTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    // A fixed clock, set before any fork, gives child and parent the same time, so their dumps
    // cannot differ because the day changed in between.
    engine::Clock::SetUtcNow(engine::DateTime(2024, 5, 17, 10, 0, 0, 0, engine::DateTimeKind::Utc));
  }
  std::string DumpFile(const std::string& name) { return dataDir + "/" + name + ".txt"; }
  // The child's game: a fresh start, play, a save; the dump of what it saved.
  void PlayInChild(const std::function<void(GameData&)>& after = nullptr) {
    // The order matters. Load comes first because Save writes nothing without it. The dump is
    // written after Save and before the extra step, so it describes the last whole save even when
    // that step kills the process.
    int status = RunInChild([&] {
      Data().Load();
      Play(Data());
      Data().Save();
      WriteAll(DumpFile("saved"), Dump(Data()));
      if (after) after(Data());
    });
    // With an extra step the child must have died by SIGKILL, which shows that the hook fired; a
    // normal exit would mean the save was never cut off.
    if (after)
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed inside the save: " << status;
    else
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  // This process takes the place of a new run of the game.
  std::string LoadInNewRun() {
    Restart();
    Data().Load();
    return Dump(Data());
  }
};

}  // namespace

// Save is held back while loaded() is false, so starting values in memory cannot replace a stored
// game that has not been read yet. Initialize on coin changes memory only, unlike set_value, which
// writes its key.
TEST_F(GameDataSaveTest, SaveBeforeLoadWritesNothing) {
  int flushes = PlayerPrefs::saveCount();
  Data().Initialize(false);
  Data().coin.Initialize();
  Data().Save();
  EXPECT_EQ(PlayerPrefs::saveCount(), flushes);
  EXPECT_FALSE(PlayerPrefs::HasKey("[GameData] coin.value"));
  EXPECT_FALSE(PlayerPrefs::HasKey("[GameData] purchaseMotorbikes.Count"));
  EXPECT_FALSE(Data().loaded());
}

TEST_F(GameDataSaveTest, AFreshGameHasTheStartingEquipmentSelectedAndTheFirstRaceOpen) {
  GameData& d = Data();
  d.Load();
  EXPECT_TRUE(d.loaded());
  EXPECT_EQ(d.level.value(), 1);
  EXPECT_EQ(d.coin.value(), 300);
  ASSERT_EQ(d.purchaseMotorbikes.size(), 1u);
  EXPECT_EQ(d.purchaseMotorbikes[0].ID, d.DEFAULT_MOTORBIKE_ID);
  EXPECT_EQ(d.purchaseMotorbikes[0].data.get(), d.GetMotorbikeData(d.DEFAULT_MOTORBIKE_ID));
  EXPECT_EQ(d.purchaseMotorbikes[0].engineOilData.get(), d.GetEngineOilData(d.DEFAULT_ENGINE_OIL_ID));
  for (int index : {d.selectPurchaseMotorbikeIndex(), d.selectPurchaseRiderIndex(), d.selectPurchaseSuitIndex(),
                    d.selectPurchaseHelmetIndex()})
    EXPECT_EQ(index, 0);
  ASSERT_TRUE(d.selectMotorbike && d.selectRider && d.selectSuit && d.selectHelmet);
  EXPECT_EQ(d.selectMotorbike->gameObject()->name(), "Motorbike_02") << "a copy keeps its template's name";
  EXPECT_EQ(d.selectHelmet->transform()->parent()->gameObject()->name(), "HelmetPosition");
  EXPECT_EQ(d.campaignGroupDatas[0].amateurs[0].star, 0);
  // A star of -1 marks a locked race and 0 an open one without stars. Only the first race is open,
  // so locked is one fewer than races.
  int locked = 0, races = 0;
  d.ForEachCampaignRace([&](const GameData::CampaignData& race) {
    ++races;
    locked += race.star == -1;
  });
  EXPECT_EQ(locked, races - 1);
  for (const auto& pack : d.oilDatas) EXPECT_EQ(pack.try_, pack.maxTry);
  for (const auto& e : d.eventDatas) EXPECT_EQ(e.state, GameData::EventState::None);
  ASSERT_FALSE(d.worldRecordDatas.empty());
  ASSERT_TRUE(d.worldRecordDatas[0].leaderboard);
  EXPECT_EQ(d.worldRecordDatas[0].leaderboard->ID, d.worldRecordDatas[0].googlePlayGamesID);
  EXPECT_EQ(d.userName, "") << "the signed-in user of the game service: none";
}

TEST_F(GameDataSaveTest, AFullSaveIsOneFlushInTheFixedKeyLayout) {
  GameData& d = Data();
  d.Load();
  Play(d);
  // Taken after Play, so that flushes made by its piecemeal saves are not counted against the full
  // save.
  int flushes = PlayerPrefs::saveCount();
  d.Save();
  EXPECT_EQ(PlayerPrefs::saveCount() - flushes, 1);
  // A list is stored as a count plus one key for each entry and member. A renamed key would leave
  // that value of existing saves unread.
  EXPECT_EQ(StoredInt("purchaseMotorbikes.Count"), 2);
  EXPECT_EQ(StoredInt("purchaseMotorbikes.1.ID"), 2);
  EXPECT_EQ(StoredInt("purchaseMotorbikes.1.engineOilID"), 1);
  EXPECT_EQ(StoredInt("purchaseMotorbikes.1.upgradeSpeedLevel"), 3);
  EXPECT_EQ(StoredInt("purchaseMotorbikes.1.mileageAfterTireChange"), 8000);
  EXPECT_EQ(StoredInt("selectPurchaseMotorbikeIndex"), 1);
  EXPECT_EQ(StoredInt("purchaseSuits.1.ID"), 2);
  EXPECT_EQ(StoredInt("removeAdvertise"), 1);
  EXPECT_EQ(StoredInt("coin.value"), 12345);
  EXPECT_EQ(StoredText("notifyRewardDatas"), "{\"coin\":5000}");
  // The layout is name:race times&lap times. Play put in 85.1 before 83.52, yet the faster time is
  // stored first.
  EXPECT_EQ(StoredText("lapTimeDatas"), "Campaign - Hillside:83.52 85.1&40.77");
  EXPECT_EQ(StoredText("campaignDatas").substr(0, 3), "30-");
  EXPECT_EQ(StoredText("eventDatas")[0], '1');
}

// The restart, the kill and the edit run the game in a child process and read
// its save in this one, as the next launch would.
TEST_F(GameDataSaveTest, EverySavedValueReadsBackAfterAProcessRestart) {
  PlayInChild();
  std::string saved = ReadAll(DumpFile("saved"));
  // Finds Play's second bike in the dump first, because two empty dumps would also pass the
  // comparison below.
  ASSERT_NE(saved.find("motorbike 2 8000 1 8000 2 8000 3 0 2 0"), std::string::npos) << saved;
  EXPECT_EQ(LoadInNewRun(), saved);
  EXPECT_EQ(CountLogs("fails its check"), 0);
  GameData& d = Data();
  ASSERT_TRUE(d.selectMotorbike);
  EXPECT_EQ(d.selectMotorbike->gameObject()->name(), "Motorbike_04") << "the selected bike is built again";
  EXPECT_EQ(d.lapTimeDatas.count("Practice - Hillside"), 0u);
}

TEST_F(GameDataSaveTest, AKillInTheMiddleOfASaveLeavesTheLastWholeSave) {
  PlayInChild([](GameData& d) {
    // The hook is installed after PlayInChild has saved and dumped, and only in the child, so it
    // hits the second save and never the parent's load.
    PlayerPrefs::SetRowWrittenHook([](int written) {
      // SIGKILL cannot be caught, so no destructor or rollback runs here. The next opening of the
      // SQLite file has to discard the unfinished transaction by itself.
      if (written == 4) kill(getpid(), SIGKILL);
    });
    // A change of many writes and a full save in one transaction, whose one
    // flush is cut off after 4 of the rows it writes.
    PlayerPrefsTool::Save([&] {
      d.coin.set_value(1);
      d.AddPurchaseSuit(3);
      d.campaignGroupDatas[0].amateurs[0].star = 1;
      d.GetLapTimeData("Campaign - Hillside").PutTotalTime(LapTime(80));
      d.Save();
      return true;
    });
  });
  EXPECT_EQ(LoadInNewRun(), ReadAll(DumpFile("saved")));
  EXPECT_EQ(CountLogs("fails its check"), 0);
}

TEST_F(GameDataSaveTest, AGuardedValueEditedInTheFileReadsAsItsDefaultAndTheRestStay) {
  PlayInChild();
  std::string saved = ReadAll(DumpFile("saved"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(PlayerPrefs::filePath().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET ival = 999999 WHERE key = '[GameData] coin.value'", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  // sqlite3_exec also reports success when the WHERE matches no row, so the count of changed rows
  // proves that the key was there.
  EXPECT_EQ(sqlite3_changes(db), 1);
  sqlite3_close(db);

  std::string expected = saved;
  // "coin 12345" is 10 characters long, and 300 is the amount a fresh game starts with. The rest
  // of the text stays as saved, so one damaged value must not reset the others.
  expected.replace(expected.find("coin 12345"), 10, "coin 300");
  EXPECT_EQ(LoadInNewRun(), expected);
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "[GameData] coin.value\" fails its check"));
}

TEST_F(GameDataSaveTest, PackedTriesSkipUnlimitedPacksAndReadBackInOrder) {
  GameData& d = Data();
  // The unlimited pack sits in the middle: if it took a character of the text, the third pack
  // would read the wrong one.
  d.oilDatas.resize(3);
  d.oilDatas[0].maxTry = 3;
  d.oilDatas[1].maxTry = -1;
  d.oilDatas[2].maxTry = 5;
  d.Load();
  d.oilDatas[0].try_ = 2;
  d.oilDatas[1].try_ = 7;
  d.oilDatas[2].try_ = 0;
  d.SaveOil();
  // The 7 of the unlimited pack is not written. Reading skips that pack too, so "2" goes to the
  // first pack and "0" to the third.
  EXPECT_EQ(StoredText("oilDatas"), "20");
  d.Load();
  EXPECT_EQ(d.oilDatas[0].try_, 2);
  EXPECT_EQ(d.oilDatas[1].try_, -1) << "the unlimited pack keeps its fresh value";
  EXPECT_EQ(d.oilDatas[2].try_, 0);

  // A text shorter than the packs leaves the later ones fresh; odd characters read 0.
  struct Case {
    const char* text;
    int first, third;
  };
  // "1" serves the first pack and then ends, which leaves the third at its fresh 5. In "-x" the
  // minus reads as -1 and the x as 0.
  for (Case c : {Case{"1", 1, 5}, Case{"-x", -1, 0}, Case{"", 3, 5}}) {
    Store("oilDatas", c.text);
    d.Load();
    EXPECT_EQ(d.oilDatas[0].try_, c.first) << c.text;
    EXPECT_EQ(d.oilDatas[2].try_, c.third) << c.text;
  }
  // Ten tries or more cannot be one character: they are written as 9.
  d.oilDatas[0].try_ = 12;
  // A negative number also takes one character: -3 becomes "-", which reads back as -1.
  d.oilDatas[2].try_ = -3;
  d.SaveOil();
  EXPECT_EQ(StoredText("oilDatas"), "9-");
}

TEST_F(GameDataSaveTest, CampaignStarsArePackedOneCharacterPerRaceInGroupAndTierOrder) {
  GameData& d = Data();
  auto races = [](int n) { return std::vector<GameData::CampaignData>(static_cast<size_t>(n)); };
  d.campaignGroupDatas.resize(2);
  d.campaignGroupDatas[0].amateurs = races(2);
  d.campaignGroupDatas[0].pros = races(1);
  d.campaignGroupDatas[0].championships = races(1);
  d.campaignGroupDatas[1].amateurs = races(3);
  d.campaignGroupDatas[1].pros = races(0);
  d.campaignGroupDatas[1].championships = races(1);
  d.Load();
  d.campaignGroupDatas[0].pros[0].star = 2;
  d.campaignGroupDatas[1].championships[0].star = 3;
  d.SaveCampaign();
  // Group 0 gives "0-" for its amateurs, "2" for the pro and "-" for the championship; group 1
  // gives "---", nothing for its empty pro tier, and "3". There are no separators, so a race added
  // anywhere but at the end of the table shifts the stars of existing saves.
  EXPECT_EQ(StoredText("campaignDatas"), "0-2----3");

  Store("campaignDatas", "31-");
  d.Load();
  std::vector<int> stars;
  d.ForEachCampaignRace([&stars](const GameData::CampaignData& race) { stars.push_back(race.star); });
  EXPECT_EQ(stars, (std::vector<int>{3, 1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(GameDataSaveTest, BestTimeRecordsParseTheirLinesAndSkipBrokenOnes) {
  GameData& d = Data();
  // The blank line, the line without a colon and the one without a name make no record. X,
  // Campaign - Alps, Broken, Old and Short do, even where their lists end up empty, which gives
  // the 5 counted below.
  Store("lapTimeDatas",
        "X:&12.5\n\nCampaign - Alps:83.52 85.1&40.77 41.02\nno colon\n:1&2\nBroken:1 x&2\nOld:83,52&40,5\nShort:5");
  d.Load();
  // count is asked before operator[], which would itself add a missing record.
  ASSERT_EQ(d.lapTimeDatas.count("X"), 1u);
  EXPECT_TRUE(d.lapTimeDatas["X"].totalLapTimes.empty());
  ASSERT_EQ(d.lapTimeDatas["X"].bestLapTimes.size(), 1u);
  EXPECT_FLOAT_EQ(d.lapTimeDatas["X"].bestLapTimes[0].time(), 12.5f);
  EXPECT_EQ(d.lapTimeDatas["Campaign - Alps"].ToSaveString(), "83.52 85.1&40.77 41.02");
  EXPECT_TRUE(d.lapTimeDatas["Broken"].totalLapTimes.empty() && d.lapTimeDatas["Broken"].bestLapTimes.empty())
      << "a number that does not read empties that record";
  EXPECT_FLOAT_EQ(d.lapTimeDatas["Old"].totalLapTimes.at(0).time(), 83.52f) << "older texts with a decimal comma";
  EXPECT_TRUE(d.lapTimeDatas["Short"].totalLapTimes.empty()) << "no \"&\": both lists empty";
  EXPECT_EQ(d.lapTimeDatas.count("no colon"), 0u);
  EXPECT_EQ(d.lapTimeDatas.size(), 5u);

  // Only records with a race time are written; X and the broken ones are left out.
  d.SaveLapTime();
  EXPECT_EQ(StoredText("lapTimeDatas"), "Campaign - Alps:83.52 85.1&40.77 41.02\nOld:83.52&40.5");
}

TEST_F(GameDataSaveTest, StoredSelectionsOutsideTheirListsSelectTheFirstEntry) {
  GameData& d = Data();
  d.Load();
  // AddPurchaseSuit writes the list at once, so the next Load finds two suits without a Save.
  // Index 7 lies past their end.
  d.AddPurchaseSuit(1);
  Store("selectPurchaseSuitIndex", 7);
  Store("selectPurchaseHelmetIndex", -4);
  d.Load();
  EXPECT_EQ(d.purchaseSuits.size(), 2u);
  EXPECT_EQ(d.selectPurchaseSuitIndex(), 0);
  EXPECT_EQ(d.selectPurchaseHelmetIndex(), 0);
}

// An owned item whose ID left the catalogue has no record to play with, but
// it stays owned: a later catalogue that has it again finds it.
TEST_F(GameDataSaveTest, OwnedItemsMissingFromTheCatalogueAreKeptLoggedAndLeftOutOfPlay) {
  GameData& d = Data();
  d.Load();
  // Bike 3 lands at index 2, behind the missing bike 99. The stored selection of 2 therefore stays
  // right only while the missing entry keeps its place in the list.
  d.AddPurchaseMotorbike(99, 0, 0);
  d.AddPurchaseMotorbike(3, 2, 3);
  d.AddPurchaseSuit(42);
  Store("selectPurchaseMotorbikeIndex", 2);
  d.Load();
  ASSERT_EQ(d.purchaseMotorbikes.size(), 3u);
  EXPECT_EQ(d.purchaseMotorbikes[1].ID, 99);
  EXPECT_EQ(d.purchaseMotorbikes[1].dataIndex, -1);
  EXPECT_EQ(d.selectPurchaseMotorbikeIndex(), 2) << "the selected bike stays selected at its place";
  ASSERT_TRUE(d.selectMotorbike);
  EXPECT_EQ(d.selectMotorbike->gameObject()->name(), "Motorbike_05");
  ASSERT_EQ(d.purchaseSuits.size(), 2u);
  EXPECT_NE(d.selectPurchaseSuit()->dataIndex, -1) << "the selection is a suit of the catalogue";
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "with ID 99 is not in the catalogue; it is kept"));
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "with ID 42 is not in the catalogue; it is kept"));

  // Saved again as they were: nothing is lost.
  d.SavePurchaseMotorbikes();
  d.SavePurchaseSuits();
  EXPECT_EQ(StoredInt("purchaseMotorbikes.Count"), 3);
  EXPECT_EQ(StoredInt("purchaseMotorbikes.1.ID"), 99);
  EXPECT_EQ(StoredInt("purchaseSuits.Count"), 2);

  // A selection on the missing bike falls to the first bike of the catalogue.
  Store("selectPurchaseMotorbikeIndex", 1);
  d.Load();
  EXPECT_EQ(d.selectPurchaseMotorbikeIndex(), 0);
  EXPECT_EQ(d.purchaseMotorbikes.size(), 3u);

  // With nothing playable owned, the starting item joins the kept one.
  Store("purchaseRiders.Count", 1);
  Store("purchaseRiders.0.ID", 77);
  d.Load();
  // Rider 77 stays at index 0 and the default rider is appended, so the selection moves to 1, the
  // first entry that can be played.
  ASSERT_EQ(d.purchaseRiders.size(), 2u);
  EXPECT_EQ(d.purchaseRiders[0].ID, 77);
  EXPECT_EQ(d.purchaseRiders[1].ID, d.DEFAULT_RIDER_ID);
  EXPECT_EQ(d.selectPurchaseRiderIndex(), 1);
}

// An edited count must not hold the start-up in a loop of millions of reads.
TEST_F(GameDataSaveTest, AStoredListCountAboveItsBoundIsReadAsDamaged) {
  GameData& d = Data();
  d.Load();
  d.AddPurchaseSuit(1);
  Store("purchaseSuits.Count", 2000000000);
  Store("purchaseMotorbikes.Count", 1 << 30);
  d.Load();
  ASSERT_EQ(d.purchaseSuits.size(), 2u) << "the entries the list holds, no more";
  EXPECT_EQ(d.purchaseSuits[1].ID, 1);
  EXPECT_EQ(d.purchaseMotorbikes.size(), 1u);
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "the list \"purchaseSuits\" is damaged: it counts 2000000000"));
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "the list \"purchaseMotorbikes\" is damaged"));
  // Below zero is not handled like a count that is too large: the list is taken as empty and gets
  // its starting item.
  Store("purchaseHelmets.Count", -5);
  d.Load();
  EXPECT_EQ(d.purchaseHelmets.size(), 1u) << "a negative count reads as none: the starting helmet";
}

TEST_F(GameDataSaveTest, PendingRewardsAreAJsonObjectOfAmounts) {
  GameData& d = Data();
  struct Case {
    const char* text;
    std::map<std::string, int> expected;
  };
  // A number in quotes is accepted, so "3" gives 3. A value of the wrong type costs only its own
  // entry, which stays with 0: oil here, while coin keeps its 7. An array or a text that breaks
  // off gives an empty map.
  for (const Case& c : std::vector<Case>{{"{\"coin\":5000,\"oil\":10}", {{"coin", 5000}, {"oil", 10}}},
                                         {"{\"helmet\":\"3\"}", {{"helmet", 3}}},
                                         {"{\"coin\":7,\"oil\":true}", {{"coin", 7}, {"oil", 0}}},
                                         {"[1, 2]", {}},
                                         {"{\"coin\":", {}},
                                         {"", {}}}) {
    Store("notifyRewardDatas", c.text);
    d.Load();
    EXPECT_EQ(d.notifyRewardDatas, c.expected) << c.text;
  }
  EXPECT_TRUE(HasLog(engine::LogType::Error,
                     "preferences key [GameData] notifyRewardDatas: oil: expected a whole number, found true"));
  EXPECT_TRUE(HasLog(engine::LogType::Error, "[GameData] notifyRewardDatas: expected an object"));
  d.SaveNotifyReward();
  EXPECT_EQ(StoredText("notifyRewardDatas"), "{}");
}

TEST_F(GameDataSaveTest, EventStatesArePackedAsDigits) {
  GameData& d = Data();
  d.Load();
  ASSERT_GE(d.eventDatas.size(), 4u);
  d.eventDatas[1].state = GameData::EventState::Reward;
  d.eventDatas[2].state = GameData::EventState::Achieve;
  d.SaveEvent();
  // None is 0, Reward 1 and Achieve 2, in table order. Saves hold these digits, so renumbering the
  // states or moving events changes what old saves mean.
  EXPECT_EQ(StoredText("eventDatas").substr(0, 4), "0120");
  Store("eventDatas", "2191");
  d.Load();
  EXPECT_EQ(d.eventDatas[0].state, GameData::EventState::Achieve);
  EXPECT_EQ(d.eventDatas[1].state, GameData::EventState::Reward);
  EXPECT_EQ(d.eventDatas[2].state, GameData::EventState::None) << "no state 9";
  EXPECT_EQ(d.eventDatas[4].state, GameData::EventState::None) << "beyond the text";
}

TEST_F(GameDataSaveTest, RestartSavesEverythingHidesTheLiveObjectsAndResetsTheScreens) {
  GameData& d = Data();
  GameController::Instance()->dataContains->gameSetting->Load();
  d.Load();
  d.coin.Initialize();  // a change the piecemeal saves have not written
  d.experience.Initialize();
  // These four screen values differ from what Restart sets, so the checks below cannot pass
  // without a reset.
  UI_Lobby::firstRun = false;
  UI_Lobby::ui_RaceLoad = true;
  UI_Race::showInsideIndex = 2;
  UI_Race::setWorldRecordPublicProfileMessage = false;
  engine::Ref<MotorbikeController> bike = d.selectMotorbike;
  engine::Ref<engine::GameObject> rider = d.selectRider;
  int flushes = PlayerPrefs::saveCount();
  d.Restart(true, false, true);
  EXPECT_EQ(PlayerPrefs::saveCount() - flushes, 1) << "settings and game data in one flush";
  EXPECT_TRUE(PlayerPrefs::HasKey("[GameSetting] graphics"));
  EXPECT_TRUE(PlayerPrefs::HasKey("[GameData] experience.value"));
  EXPECT_TRUE(UI_Initialize::skip);
  EXPECT_TRUE(UI_Lobby::firstRun);
  EXPECT_FALSE(UI_Lobby::ui_RaceLoad);
  EXPECT_EQ(UI_Race::showInsideIndex, -1);
  EXPECT_TRUE(UI_Race::setWorldRecordPublicProfileMessage);
  ASSERT_TRUE(bike && rider);
  EXPECT_FALSE(bike->gameObject()->activeSelf());
  EXPECT_FALSE(rider->activeSelf());

  flushes = PlayerPrefs::saveCount();
  d.Restart(false, false, false);
  EXPECT_EQ(PlayerPrefs::saveCount(), flushes) << "nothing saved without saveAll";
}

// A factory reset starts a fresh game: the game's own keys go, other owners of
// the store keep theirs.
TEST_F(GameDataSaveTest, FactoryResetDeletesTheGamesOwnKeysOnly) {
  GameData& d = Data();
  GameController::Instance()->dataContains->gameSetting->Load();
  GameController::Instance()->dataContains->gameSetting->Save();
  d.Load();
  Play(d);
  d.Save();
  // These values are stored outside the [GameData] category, under a name followed by the bike's
  // ID, as in isBuySucces2. Deleting by category alone would leave them behind.
  d.GetMotorbikeData(2)->set_isBuySucces(true);
  d.GetMotorbikeData(2)->set_indexReward(3);
  VariableSystem::set_isFirstRace(true);
  UI_Lobby::set_isFirstGamePlay(true);
  Quorv::PlayerPrefs_T::SetInt("FIRST_TIME_INSTALL", 0, true);
  PlayerPrefs::SetString("[Profile] name", "kept");
  UI_Lobby::firstRun = false;

  d.ResetFactory();
  EXPECT_FALSE(d.loaded()) << "no save until the next load";
  PlayerPrefs::Close();  // what reached the file
  EXPECT_FALSE(PlayerPrefs::HasKey("[GameData] coin.value"));
  EXPECT_FALSE(PlayerPrefs::HasKey("[GameData] coin.value_A"));
  EXPECT_FALSE(PlayerPrefs::HasKey("[GameData] purchaseMotorbikes.1.ID"));
  EXPECT_FALSE(PlayerPrefs::HasKey("[GameSetting] graphics"));
  EXPECT_FALSE(PlayerPrefs::HasKey("isBuySucces2"));
  EXPECT_FALSE(PlayerPrefs::HasKey("indexReward2"));
  EXPECT_FALSE(PlayerPrefs::HasKey("isFirstRace"));
  EXPECT_FALSE(PlayerPrefs::HasKey("isFirstGamePlay"));
  // The fallback is 1, so reading 0 proves that the stored key is still there.
  EXPECT_EQ(PlayerPrefs::GetInt("FIRST_TIME_INSTALL", 1), 0);
  EXPECT_EQ(PlayerPrefs::GetString("[Profile] name"), "kept");
  EXPECT_TRUE(UI_Lobby::firstRun);
  d.Load();
  EXPECT_EQ(d.coin.value(), 300);
  EXPECT_EQ(d.purchaseMotorbikes.size(), 1u);
}
