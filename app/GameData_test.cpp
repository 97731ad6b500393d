/*
 * Checks the rules GameData applies to its tables: lookups by ID, class and map, which offers are
 * shown, the race time scale, event titles, and the language and country settings. Most tests
 * change a table or a value, call the Build or Get method that depends on it and compare the
 * result with worked cases. Others hold the shipped content to the properties that saving relies
 * on, or load faulty tables and check both the mended value and the logged report. The user ID and
 * the content root are shared by all tests, so they are set back after use.
 */
#include "app/GameData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

#include "app/GameDataFixture.h"
#include "app/GameSetting.h"
#include "core/Localization.h"
#include "engine/scene/Resources.h"
#include "riding/MotorbikeController.h"

using engine::PlayerPrefs;

namespace {

class GameDataModelTest : public GameDataTest {
 protected:
  // The user ID is static and outlives the fixture. Left at 42, it would move the keys of the next
  // test into another category.
  void TearDown() override {
    GameData::set_ID("");
    if (savedLocale_) setenv("LC_ALL", savedLocale_->c_str(), 1);
    else unsetenv("LC_ALL");
    GameDataTest::TearDown();
  }
  // Only the first call remembers LC_ALL; a later one would record the value the test itself had
  // set. An unset variable is kept as an empty text, because a std::string must not be built from
  // null.
  void SetLocale(const char* locale) {
    if (!savedLocale_) {
      const char* all = std::getenv("LC_ALL");
      savedLocale_ = std::string(all ? all : "");
    }
    setenv("LC_ALL", locale, 1);
  }
  GameSetting& Settings() { return *GameController::Instance()->dataContains->gameSetting; }

 private:
  std::optional<std::string> savedLocale_;
};

}  // namespace

TEST_F(GameDataModelTest, TheCategoryPrefixCarriesTheUserIDWhenThereIsOne) {
  EXPECT_EQ(GameData::playerPrefsCategory(), "[GameData] ");
  GameData::set_ID("42");
  EXPECT_EQ(GameData::playerPrefsCategory(), "[42.GameData] ");
  // set_value writes its key at once, even without a Load, and under the category in force at that
  // moment.
  Data().coin.set_value(77);
  EXPECT_TRUE(PlayerPrefs::HasKey("[42.GameData] coin.value"));
  EXPECT_FALSE(PlayerPrefs::HasKey("[GameData] coin.value"));
  GameData::set_ID("");
  EXPECT_EQ(GameData::playerPrefsCategory(), "[GameData] ");
}

TEST_F(GameDataModelTest, ClassLettersAndTheirNumbers) {
  struct Case {
    const char* letter;
    int number;
  };
  // Class names are matched exactly: "ss" and "SSS" are unknown and count as 0, the same as C. The
  // way back gives C for a number outside 0 to 4.
  for (Case c : {Case{"C", 0}, Case{"B", 1}, Case{"A", 2}, Case{"S", 3}, Case{"SS", 4}, Case{"ss", 0}, Case{"", 0},
                 Case{"SSS", 0}})
    EXPECT_EQ(GameData::ClassToInt(c.letter), c.number) << c.letter;
  for (auto [n, letter] : {std::pair{0, "C"}, std::pair{1, "B"}, std::pair{2, "A"}, std::pair{3, "S"},
                           std::pair{4, "SS"}, std::pair{5, "C"}, std::pair{-1, "C"}})
    EXPECT_EQ(GameData::IntToClass(n), letter) << n;
  EXPECT_LT(GameData::ClassCompareTo("B", "SS"), 0);
  EXPECT_GT(GameData::ClassCompareTo("S", "A"), 0);
  EXPECT_EQ(GameData::ClassCompareTo("C", "x"), 0);
}

TEST_F(GameDataModelTest, LookupsFindTheFirstEntryOfAnIDOrNothing) {
  GameData& d = Data();
  // In this table an ID is also its index, so both are 3 here, and the next new ID is 6 after the
  // last one, 5.
  EXPECT_EQ(d.GetMotorbikeDataIndex(3), 3);
  EXPECT_EQ(d.GetMotorbikeDataIndex(99), -1);
  EXPECT_EQ(d.GetMotorbikeData(99), nullptr);
  ASSERT_NE(d.GetMotorbikeData(5), nullptr);
  EXPECT_EQ(d.GetMotorbikeData(5)->fullName(), "Orca 2019 GT-X 1300 Green");
  EXPECT_EQ(d.GetTireDataIndex(5), 5);
  EXPECT_EQ(d.GetEngineOilData(-1), nullptr);
  const MotorbikeData& superbike = *d.GetMotorbikeData(5);
  // These are positions in the bike's own list of usable parts, not in the catalogue: tire 5 comes
  // second for this bike, and oil 0 is not in its list.
  EXPECT_EQ(GameData::GetTireSubDataIndex(superbike, 5), 1);
  EXPECT_EQ(GameData::GetEngineOilSubDataIndex(superbike, 0), -1);
  EXPECT_EQ(d.newMotorbikeID(), 6);
  EXPECT_EQ(d.newTireID(), 6);
  EXPECT_TRUE(d.isNewMotorbikeProduct());
  EXPECT_FALSE(d.isNewRiderProduct());

  ASSERT_NE(d.GetMotorbikeUpgradeSetupData("A"), nullptr);
  EXPECT_FLOAT_EQ(d.GetMotorbikeUpgradeSetupData("A")->diffSpeed(), 50);
  EXPECT_EQ(d.GetMotorbikeUpgradeSetupData("Z"), nullptr);
  EXPECT_NE(d.GetMapAIBalanceData("Hillside"), nullptr);
  EXPECT_EQ(d.GetMapAIBalanceData("Alps"), nullptr);
  ASSERT_EQ(d.mapAIPositionBalanceDatas.size(), 10u);
  // This lookup clamps where the others return null: with 10 rows, position 99 gives the last one
  // and 0 the first.
  EXPECT_EQ(d.GetMapAIPositionBalanceData(99), &d.mapAIPositionBalanceDatas[9]);
  EXPECT_EQ(d.GetMapAIPositionBalanceData(0), &d.mapAIPositionBalanceDatas[0]);

  struct Case {
    GameData::RaceType type;
    const char* name;
  };
  for (Case c : {Case{GameData::RaceType::Practice, "Practice - Alps"},
                 Case{GameData::RaceType::Campaign, "Campaign - Alps"},
                 Case{GameData::RaceType::WorldRecord, "WorldRecord - Alps"},
                 Case{static_cast<GameData::RaceType>(7), "Alps"}}) {
    d.lapTimeDatas.clear();
    GameData::LapTimeData& record = d.GetLapTimeData(c.type, "Alps");
    ASSERT_EQ(d.lapTimeDatas.count(c.name), 1u) << c.name;
    // The addresses must match, because the call hands out the stored record itself: a time put
    // into it becomes part of the next save.
    EXPECT_EQ(&record, &d.lapTimeDatas[c.name]) << "created once, then found";
    EXPECT_EQ(&d.GetLapTimeData(c.type, "Alps"), &record);
  }
}

// The stored records and the create operations rely on these properties of the
// shipped tables.
TEST_F(GameDataModelTest, TheShippedCatalogueAndTablesHoldTogether) {
  GameData& d = Data();
  EXPECT_EQ(CountLogs("GameData.json"), 0) << "the tables load without a fault";
  ASSERT_GE(d.motorbikeDatas.size(), 6u);
  EXPECT_EQ(d.riderDatas.size(), 3u);
  EXPECT_EQ(d.suitDatas.size(), 4u);
  EXPECT_EQ(d.helmetDatas.size(), 4u);
  std::set<std::string> bikeClasses, oilClasses;
  for (const auto& m : d.motorbikeDatas) {
    bikeClasses.insert(m->class_);
    EXPECT_TRUE(m->controller) << m->name << " has its driving model";
    EXPECT_LE(m->usableTireIDs.size(), d.tireDatas.size());
    EXPECT_NE(GameData::GetTireSubDataIndex(*m, m->defaultTireID), -1) << m->name;
    EXPECT_NE(GameData::GetEngineOilSubDataIndex(*m, m->defaultEngineOilID), -1) << m->name;
    for (int id : m->usableTireIDs) EXPECT_NE(d.GetTireData(id), nullptr) << m->name << " tire " << id;
    for (int id : m->usableEngineOilIDs) EXPECT_NE(d.GetEngineOilData(id), nullptr) << m->name << " oil " << id;
    EXPECT_EQ(m->upgradeRequireds.size(), 15u);
  }
  for (const auto& o : d.engineOilDatas) oilClasses.insert(o->class_);
  // A set drops repeats, so this says that every class has at least one bike and that no bike has
  // a class outside the five.
  EXPECT_EQ(bikeClasses, (std::set<std::string>{"C", "B", "A", "S", "SS"}));
  EXPECT_EQ(oilClasses, bikeClasses);
  d.BuildPlatformHelmetDatas();
  bool fitForComputer = false;
  for (const auto& h : d.platformHelmetDatas) fitForComputer = fitForComputer || h->modelName != "Droid";
  EXPECT_TRUE(fitForComputer);
  EXPECT_TRUE(std::is_sorted(d.levelExperienceDatas.begin(), d.levelExperienceDatas.end()));
  ASSERT_EQ(d.campaignGroupDatas.size(), 5u);
  for (size_t i = 0; i < d.campaignGroupDatas.size(); ++i)
    EXPECT_EQ(GameData::ClassToInt(d.campaignGroupDatas[i].class_), static_cast<int>(i));
  // Saved tries take one character for each pack, so a pack above the limit could not be written
  // in full.
  for (const auto& pack : d.oilDatas) EXPECT_LE(pack.maxTry, GameData::OilData::MAX_TRY_LIMIT);
  EXPECT_NE(d.GetMotorbikeData(d.DEFAULT_MOTORBIKE_ID), nullptr);
  EXPECT_NE(d.GetEngineOilData(d.DEFAULT_ENGINE_OIL_ID), nullptr);
  EXPECT_NE(d.GetTireData(d.DEFAULT_TIRE_ID), nullptr);
}

// A fresh game reaches its first upgrade after a few races of its first tier.
TEST_F(GameDataModelTest, TheFirstUpgradeIsInReachAfterAFewRaces) {
  GameData& d = Data();
  d.Load();
  const auto& first = d.selectPurchaseMotorbike()->data->upgradeRequireds[0];
  const auto& race = d.campaignGroupDatas[0].amateurs[0];
  EXPECT_GE(d.upgradeSpeedPiece.value(), first.piece);
  EXPECT_LT(d.coin.value(), first.coin) << "not before racing";
  int coins = d.coin.value() + race.rewardClearCoin;  // a first clear in the back of the field
  int races = 1;
  // The first race paid the clear reward; each later one pays the reward for the other positions.
  // With a price of 1000, a clear reward of 300 and 200 after that, 300 coins grow to 600, 800 and
  // 1000, which is 3 races. The loop needs a later reward above zero to end.
  while (coins < first.coin) {
    coins += race.rewardElsePositionCoin;
    ++races;
  }
  EXPECT_LE(races, 4) << "a fresh game needs " << races << " races for its first upgrade";
  EXPECT_LE(race.helmet * races, d.helmet.value() + 1) << "and has the helmets to ride them";
}

TEST_F(GameDataModelTest, OilPacksAreOfferedByLevelTriesAdvertAndPlatform) {
  GameData& d = Data();
  d.Load();
  auto pack = [](int min, int max, int maxTry, int try_, bool advert, Platform platform = Platform::All) {
    GameData::OilData p;
    p.level = {min, max};
    p.maxTry = maxTry;
    p.try_ = try_;
    p.advertise = advert;
    p.platform = platform;
    return p;
  };
  // Pack 0 is bound to levels 5 to 10 with both ends included: it is offered at 5 and 10, not at 4
  // or 11. Pack 1 is unlimited and pack 2 is an advert pack; both appear at 11 as well, although
  // their ranges end earlier. Pack 3 has no tries left and pack 4 is for another platform, so
  // neither is shown.
  d.oilDatas = {pack(5, 10, 3, 1, false), pack(0, 3, -1, -1, false), pack(5, 10, 3, 0, true),
                pack(0, 0, 3, 0, false),  pack(0, 0, -1, 0, false, Platform::iOS)};
  struct Case {
    int level;
    std::vector<size_t> offered;
  };
  for (const Case& c : std::vector<Case>{{4, {1, 2}}, {5, {0, 1, 2}}, {10, {0, 1, 2}}, {11, {1, 2}}}) {
    d.level.set_value(c.level);
    d.BuildShowOilDatas();
    std::vector<size_t> offered;
    // showOilDatas holds pointers into oilDatas, so subtracting the start gives the index.
    // Replacing or resizing oilDatas leaves the pointers dangling until the list is built again.
    for (auto* p : d.showOilDatas) offered.push_back(static_cast<size_t>(p - d.oilDatas.data()));
    EXPECT_EQ(offered, c.offered) << "level " << c.level;
  }
  GameData::TakeOil(d.oilDatas[0]);
  GameData::TakeOil(d.oilDatas[1]);
  GameData::TakeOil(d.oilDatas[2]);
  EXPECT_EQ(d.oilDatas[0].try_, 0);
  EXPECT_EQ(d.oilDatas[1].try_, -1) << "unlimited";
  EXPECT_EQ(d.oilDatas[2].try_, 0) << "advert packs are not counted";

  d.BuildShowCoinDatas();
  ASSERT_FALSE(d.showCoinDatas.empty());
  for (auto* p : d.showCoinDatas) EXPECT_FALSE(p->advertise);
  EXPECT_EQ(d.showCoinDatas.size(), d.coinDatas.size() - 1);

  d.helmetDatas[1]->platform = Platform::iOS;
  d.helmetDatas[2]->platform = Platform::Android;
  d.BuildPlatformHelmetDatas();
  EXPECT_EQ(d.platformHelmetDatas.size(), 3u);
  EXPECT_EQ(d.CreateHelmet(d.helmetDatas[1]->ID), nullptr) << "a helmet of the other platform";
  const std::string* price = d.inappPurchaseData.GetPrice("oil_550");
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(*price, "$4.99");
  EXPECT_EQ(d.inappPurchaseData.GetPrice("oil_9"), nullptr);
}

TEST_F(GameDataModelTest, WeakerBikesRaceAtAFasterTimeScale) {
  GameData::GameSpeedData speed;
  speed.torqueRange = {30, 50};
  speed.maxTimeScale = 1.4f;
  struct Case {
    float torque, scale;
  };
  // The scale climbs by 0.4 as torque falls across the 20 points from 50 to 30: torque 40 gives 1
  // + 0.4 * 10 / 20 = 1.2. Above the range it stays at 1. Below it the line simply goes on, so
  // torque 20 gives 1 + 0.4 * 30 / 20 = 1.6, more than maxTimeScale.
  for (Case c : {Case{50, 1}, Case{70, 1}, Case{30, 1.4f}, Case{40, 1.2f}, Case{20, 1.6f}})
    EXPECT_FLOAT_EQ(speed.GetTimeScale(c.torque), c.scale) << c.torque;
  // Equal ends would make the formula divide by zero, so a range without width gives the normal
  // scale of 1, as a reversed one does.
  speed.torqueRange = {40, 40};
  EXPECT_FLOAT_EQ(speed.GetTimeScale(10), 1) << "an empty range";
  speed.torqueRange = {50, 30};
  EXPECT_FLOAT_EQ(speed.GetTimeScale(10), 1) << "an upside-down range";
  EXPECT_FLOAT_EQ(Data().GetTimeScale(Data().gameSpeedData.torqueRange.min), Data().gameSpeedData.maxTimeScale);
}

TEST_F(GameDataModelTest, EventTitlesPutTheClassAndTheValueInTheTranslatedTitle) {
  GameSetting& settings = Settings();
  settings.Load();
  settings.set_language("English");
  using F = GameData::EventTitleFormat;
  using C = GameData::EventCheck;
  struct Case {
    const char* title;
    F format;
    C check;
    const char* class_;
    int value;
    GameSetting::SpeedUnit unit;
    const char* expected;
  };
  using U = GameSetting::SpeedUnit;
  // ClassValue puts the class at {0} and the value at {1}; ValueClass puts the value first.
  // Mileage counts metres: 100000 is 100km, or 62.1mi at about 1609 metres to the mile. A level
  // gets a thousands separator. None leaves the title unfilled, and a placeholder without an
  // argument, such as {2}, stays in the text.
  for (const Case& c : std::vector<Case>{
           {"Class {0}: {1} stars", F::ClassValue, C::CampaignStar, "A", 30, U::KPH, "Class A: 30 stars"},
           {"Ride {0}", F::ValueClass, C::Mileage, "", 100000, U::KPH, "Ride 100km"},
           {"Ride {0}", F::ValueClass, C::Mileage, "", 100000, U::MPH, "Ride 62.1mi"},
           {"Reach level {0}", F::ValueClass, C::Level, "", 1500, U::KPH, "Reach level 1,500"},
           {"Class {0}: {1} stars", F::None, C::CampaignStar, "A", 30, U::KPH, "Class {0}: {1} stars"},
           {"{2} for {0}", F::ClassValue, C::CampaignStar, "S", 3, U::KPH, "{2} for S"},
           {"Untranslated {1}", F::ClassValue, C::Level, "B", 4, U::KPH, "Untranslated 4"}}) {
    settings.speedUnit = c.unit;
    GameData::EventData e;
    e.title = c.title;
    e.titleFormat = c.format;
    e.check = c.check;
    e.class_ = c.class_;
    e.value = c.value;
    EXPECT_EQ(e.localizeTitle(), c.expected) << c.title;
  }
  settings.set_language("Vietnamese");
  GameData::EventData e;
  e.title = "Class {0}: {1} stars";
  e.titleFormat = F::ClassValue;
  e.class_ = "SS";
  e.value = 27;
  // The title is translated with its placeholders still in it and filled afterwards, so one
  // translation serves every class and value.
  EXPECT_EQ(e.localizeTitle(), "Hạng SS: 27 sao");
}

TEST_F(GameDataModelTest, LanguageRowsGiveTheUnitTheHelpAddressAndTheCountry) {
  GameData& d = Data();
  // Row 0 is English and row 1 Vietnamese. Each gets one changed member, so that a row's own value
  // and the fallback can be told apart.
  d.localizeDatas[1].speedUnit = GameSetting::SpeedUnit::MPH;
  d.localizeDatas[0].helpMailURL.clear();
  ASSERT_NE(d.SetLocalize("Vietnamese"), nullptr);
  EXPECT_EQ(d.speedUnit(), GameSetting::SpeedUnit::MPH);
  EXPECT_EQ(d.helpMailURL(), "mailto:hotro@quindle.example");
  EXPECT_EQ(d.SetLocalize("Klingon")->language, "English") << "falls back to English";
  EXPECT_EQ(d.helpMailURL(), d.defaultHelpMailURL) << "an empty address: the default";
  EXPECT_EQ(d.speedUnit(), GameSetting::SpeedUnit::KPH);
  EXPECT_EQ(d.marketURL(), d.androidMarketURL);
  EXPECT_EQ(d.version_versionCode(), "v1.0.0 (1)");

  SetLocale("vi_VN.UTF-8");
  EXPECT_EQ(d.systemLanguage(), "Vietnamese");
  EXPECT_EQ(d.systemCountry(), "Vietnam");
  SetLocale("fr_FR.UTF-8");
  // The language needs a row in the table but the country does not: a French system plays in
  // English and still counts as France.
  EXPECT_EQ(d.systemLanguage(), "English") << "no French row";
  EXPECT_EQ(d.systemCountry(), "France");
  for (auto [language, country] : {std::pair{"Serbo-Croatian", "Croatia"}, std::pair{"Basque", "World"},
                                   std::pair{"Hindi", "World"}, std::pair{"English", "United-States"},
                                   std::pair{"", "World"}})
    EXPECT_EQ(GameData::CountryOfLanguage(language), country) << language;

  GameSetting& settings = Settings();
  // The literals are split before the digits because \x takes every hex digit that follows, and
  // the price would become part of the escape.
  for (auto [language, price] : {std::pair{"Japanese", "\xEF\xBF\xA5" "360"}, std::pair{"Korean", "\xEF\xBF\xA6" "3,300"},
                                 std::pair{"English", "$2.99"}}) {
    settings.set_language(language);
    EXPECT_EQ(d.removeAdvertiseInappPurchasePrice(), price) << language;
  }
}

TEST_F(GameDataModelTest, TheDeviceIDIsMadeOnceAndKeptInTheFileStore) {
  std::string id = Data().deviceUniqueID();
  EXPECT_EQ(id.size(), 40u);
  Restart();
  EXPECT_EQ(Data().deviceUniqueID(), id);
}

// A table that would break the stored records is reported at its member and
// mended where it can be.
TEST_F(GameDataModelTest, FaultsOfTheAuthoredTablesAreReportedAtTheirMember) {
  WriteContent("Prefab/Manager/BadData.json", R"({"data": {"type": "GameData",
      "motorbikeDatas": [{"asset": "Prefab/Motorbike/Motorbike_02"}, {"asset": "Prefab/Motorbike/Motorbike_02"},
                         {"asset": "Prefab/Manager/GameEnvironment"}],
      "oilDatas": [{"maxTry": 12}, {"maxTry": -4}, {"maxTry": 9}],
      "levelExperienceDatas": [0, 100, 50],
      "campaignGroupDatas": [{"class_": "B"}]}})");
  engine::Resources::SetContentRoot(testContentDir);
  GameData* bad = engine::Resources::Load<GameData>("Prefab/Manager/BadData");
  // The content root is set back before the assertions, because a failed ASSERT leaves the test at
  // once and later tests would then load from the wrong folder.
  engine::Resources::SetContentRoot(QUINDLE_CONTENT_DIR);
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->oilDatas[0].maxTry, 9);
  EXPECT_EQ(bad->oilDatas[1].maxTry, -1);
  EXPECT_EQ(bad->oilDatas[2].maxTry, 9);
  // Of three entries, the last has no record and is dropped. The repeated one stays and is
  // reported twice: its ID 0 is already used, and it stands at index 1.
  EXPECT_EQ(bad->motorbikeDatas.size(), 2u) << "the entry without a record is left out";
  EXPECT_TRUE(HasLog(engine::LogType::Error, "BadData.json: oilDatas[0].maxTry: 12 is above 9"));
  EXPECT_TRUE(HasLog(engine::LogType::Error, "oilDatas[1].maxTry: -4 is below -1"));
  EXPECT_TRUE(HasLog(engine::LogType::Error, "motorbikeDatas[1].ID: 0 is used twice"));
  EXPECT_TRUE(HasLog(engine::LogType::Error, "motorbikeDatas[1].ID: 0 is not its index 1"));
  EXPECT_TRUE(HasLog(engine::LogType::Error, "motorbikeDatas[2]: refers to no catalogue record"));
  EXPECT_TRUE(HasLog(engine::LogType::Error, "levelExperienceDatas[2]: falls below"));
  EXPECT_TRUE(HasLog(engine::LogType::Error, "campaignGroupDatas[0].class_: \"B\" is not class C"));
  EXPECT_TRUE(HasLog(engine::LogType::Error, "the first group has no amateur race"));
}

// Balance tables edited into numbers the race cannot take are mended as the
// data loads: a rubber band over no distance, a time scale that stops the
// game, upgrade pieces by the million, a range upside down.
TEST_F(GameDataModelTest, BalanceTableNumbersOutsideTheirRangeAreRefusedAtTheirMember) {
  WriteContent("Prefab/Manager/BadBalance.json", R"({"data": {"type": "GameData",
      "gameSpeedData": {"torqueRange": {"min": 60, "max": 20}, "maxTimeScale": 0},
      "mapAIBalanceDatas": [{"mapName": "Hillside", "topSpeedOffset": 1e12,
          "AIFollowFrontData": {"distance": 0, "offsetRatio": 0.5},
          "AIFollowBackwardData": {"distance": 250, "torqueOffset": -1e9}}],
      "mapAIPositionBalanceDatas": [{"name": "P1", "upgrade": {"min": 0.2, "max": 0.6}}],
      "practiceRewardData": {"upgradePiece": {"min": 0, "max": 2000000000}, "coin": -5},
      "campaignETCRewardData": {"oil": {"min": 0, "max": 5}}}})");
  engine::Resources::SetContentRoot(testContentDir);
  GameData* bad = engine::Resources::Load<GameData>("Prefab/Manager/BadBalance");
  engine::Resources::SetContentRoot(QUINDLE_CONTENT_DIR);
  ASSERT_NE(bad, nullptr);
  const GameData::MapAIBalanceData& map = bad->mapAIBalanceDatas[0];
  struct Case {
    const char* member;
    double value, want;
  };
  // A reversed range is turned round, so 60 to 20 gets 20 as its minimum. The other members take a
  // fixed value instead of the nearest limit: an offset of 1e12 becomes 0, a distance of 0 becomes
  // 100 and 2000000000 pieces become 0.
  for (Case c : {Case{"gameSpeedData.torqueRange", bad->gameSpeedData.torqueRange.min, 20},
                 Case{"gameSpeedData.maxTimeScale", bad->gameSpeedData.maxTimeScale, 1},
                 Case{"mapAIBalanceDatas[0].topSpeedOffset", map.topSpeedOffset, 0},
                 Case{"mapAIBalanceDatas[0].AIFollowFrontData.distance", map.AIFollowFrontData.distance, 100},
                 Case{"mapAIBalanceDatas[0].AIFollowBackwardData.torqueOffset", map.AIFollowBackwardData.torqueOffset, 0},
                 Case{"practiceRewardData.upgradePiece.max", static_cast<double>(bad->practiceRewardData.upgradePiece.max), 0},
                 Case{"practiceRewardData.coin", static_cast<double>(bad->practiceRewardData.coin), 0},
                 Case{"campaignETCRewardData.oil.min", static_cast<double>(bad->campaignETCRewardData.oil.min), 1}}) {
    EXPECT_DOUBLE_EQ(c.value, c.want) << c.member;
    EXPECT_TRUE(HasLog(engine::LogType::Error, std::string("BadBalance.json: ") + c.member)) << c.member;
  }
  EXPECT_FLOAT_EQ(map.AIFollowFrontData.offsetRatio, 0.5f) << "numbers in range are kept";
  // A refused number does not take its neighbours along: torqueOffset in this same block fell to
  // 0, and the distance of 250 stays.
  EXPECT_FLOAT_EQ(map.AIFollowBackwardData.distance, 250);
  EXPECT_FLOAT_EQ(bad->mapAIPositionBalanceDatas[0].upgrade.max, 0.6f);
  EXPECT_EQ(bad->campaignETCRewardData.oil.max, 5);
  EXPECT_FLOAT_EQ(bad->GetTimeScale(30), 1) << "no faster game than the normal one";
}
