/*
 * Checks the authored game tables when the asset is enabled and answers questions about them
 * afterwards. OnEnable drops empty catalogue entries, corrects some values in place and reports
 * the rest, and the later lookups work on the result. Those lookups are mostly linear scans that
 * give null or -1 when nothing matches. The shop lists are rebuilt on request from the tables and
 * the player's level. The instance and the ID that prefixes saved keys are shared static state,
 * cleared by an engine reset.
 */
#include "app/GameData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/GameController.h"
#include "app/GameEnvironment.h"
#include "app/ZorrelPlayerPrefs.h"
#include "core/AuthoredNumber.h"
#include "core/DoubleTool.h"
#include "core/Localization.h"
#include "core/StringBuilderTool.h"
#include "core/SystemTool.h"
#include "core/stringTool.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/scene/Content.h"
#include "engine/scene/Resources.h"
#include "riding/MotorbikeController.h"

REGISTER_COMPONENT(GameData);

namespace {
// The instance and the ID are static and would outlive an engine reset, so a hook returns them to
// their empty state.
const bool resetInstalled = [] {
  engine::AddResetHook([] {
    GameData::instance = nullptr;
    GameData::set_ID("");
  });
  return true;
}();
}  // namespace

// A published instance wins; until there is one, the object in the root's container is used. Null
// when neither exists.
GameData* GameData::Current() {
  if (GameData* published = instance.get()) return published;
  GameController* root = GameController::Instance();
  return root && root->dataContains ? root->dataContains->gameData.get() : nullptr;
}

void GameData::set_ID(const std::string& value) {
  _ID = value;
  // The prefix is stored, so it has to be rebuilt whenever the ID changes. ID 42 gives "[42."
  // before the category; an empty ID drops the dot as well, which is the form the guest key
  // migration produces.
  _playerPrefsCategory = "[" + (_ID.empty() ? std::string() : _ID + ".") + PLAYER_PREFS_CATEGORY + "] ";
}

// Tries the cached value, then the saved preference, then SystemTool. A value from SystemTool is
// saved at once, so later runs read the same ID back from the preferences.
const std::string& GameData::deviceUniqueID() {
  if (_deviceUniqueID.empty()) {
    _deviceUniqueID = Zorrel::PlayerPrefs::GetString("deviceUniqueID", "");
    if (_deviceUniqueID.empty()) {
      _deviceUniqueID = SystemTool::deviceUniqueID();
      Zorrel::PlayerPrefs::SetString("deviceUniqueID", _deviceUniqueID);
      Zorrel::PlayerPrefs::Save();
    }
  }
  return _deviceUniqueID;
}

// The stored records rely on a few properties of the tables; a table that
// breaks one is reported with its member and, where it can be, mended.
void GameData::OnEnable() {
  // Reports begin with the asset's file and name the member, so a log line leads straight to the
  // entry to edit.
  const std::string source = engine::Resources::ContentPath(assetPath()) + ".json";
  auto report = [&source](const std::string& member, const std::string& what) {
    engine::Debug::LogError(source + ": " + member + ": " + what);
  };
  for (size_t i = 0; i < oilDatas.size(); ++i) {
    // Taken by reference, so the corrections below change the table itself: a maxTry of -5 becomes
    // -1, while -1 is left alone.
    OilData& pack = oilDatas[i];
    const std::string member = "oilDatas[" + std::to_string(i) + "].maxTry";
    if (pack.maxTry > OilData::MAX_TRY_LIMIT) {
      report(member, std::to_string(pack.maxTry) + " is above " + std::to_string(OilData::MAX_TRY_LIMIT) +
                         " (tries are saved as one digit); taken as " + std::to_string(OilData::MAX_TRY_LIMIT));
      pack.maxTry = OilData::MAX_TRY_LIMIT;
    } else if (pack.maxTry < -1) {
      report(member, std::to_string(pack.maxTry) + " is below -1; taken as -1 (unlimited)");
      pack.maxTry = -1;
    }
  }
  // Starts at 1 because each entry is compared with the one before it. Equal neighbours pass, and
  // a falling entry is reported but not changed.
  for (size_t i = 1; i < levelExperienceDatas.size(); ++i)
    if (levelExperienceDatas[i] < levelExperienceDatas[i - 1])
      report("levelExperienceDatas[" + std::to_string(i) + "]", "falls below the entry before it");
  // Group 0 has to be class C, then B, A, S and SS up to group 4. Class numbers end at 4, so a
  // sixth group would be reported whatever its class.
  for (size_t i = 0; i < campaignGroupDatas.size(); ++i)
    if (ClassToInt(campaignGroupDatas[i].class_) != static_cast<int>(i))
      report("campaignGroupDatas[" + std::to_string(i) + "].class_",
             "\"" + campaignGroupDatas[i].class_ + "\" is not class " + IntToClass(static_cast<int>(i)) +
                 " (groups go by class number)");
  if (campaignGroupDatas.empty() || campaignGroupDatas[0].amateurs.empty())
    report("campaignGroupDatas", "the first group has no amateur race to open a fresh game with");
  // An entry without a record is left out, so every entry read later has one.
  auto unique = [&report](auto& table, const char* name) {
    // IDs seen so far in this table; a repeated ID is reported and its entry kept.
    std::set<int> seen;
    for (size_t i = 0; i < table.size(); ++i) {
      const std::string member = std::string(name) + "[" + std::to_string(i) + "]";
      if (!table[i])
        report(member, "refers to no catalogue record; left out");
      else if (!seen.insert(table[i]->ID).second)
        report(member + ".ID", std::to_string(table[i]->ID) + " is used twice");
    }
    // Erased after the scan, so the indexes in the reports still match the authored table.
    std::erase_if(table, [](const auto& e) { return !e; });
  };
  // Has to run before the index check further down. Erasing an empty entry moves later ones up:
  // with IDs 0, none, 2 the last one lands at index 1 and is reported there too.
  unique(motorbikeDatas, "motorbikeDatas");
  // Dereferences each entry, which is possible only because the empty ones are already gone.
  for (const auto& m : motorbikeDatas) m->controller = m->GetComponent<MotorbikeController>();
  // The shop and the garage find a motorbike's entry by its ID.
  for (size_t i = 0; i < motorbikeDatas.size(); ++i)
    if (motorbikeDatas[i]->ID != static_cast<int>(i))
      report("motorbikeDatas[" + std::to_string(i) + "].ID",
             std::to_string(motorbikeDatas[i]->ID) + " is not its index " + std::to_string(i));
  unique(riderDatas, "riderDatas");
  unique(suitDatas, "suitDatas");
  unique(helmetDatas, "helmetDatas");
  unique(engineOilDatas, "engineOilDatas");
  unique(tireDatas, "tireDatas");
  CheckBalanceTables(source);
}

// Passes the balance numbers to Sane, each with a lower bound, an upper bound, a fallback and the
// name to report it under. Values are corrected in place, so this has to finish before the tables
// are used.
void GameData::CheckBalanceTables(const std::string& source) {
  using AuthoredNumber::Sane;
  // Builds the name used in a report: "mapAIBalanceDatas", 2 and "topSpeedOffset" give
  // "mapAIBalanceDatas[2].topSpeedOffset".
  auto at = [](const char* table, size_t i, const char* member) {
    std::string name(table);
    name.append("[").append(std::to_string(i)).append("].").append(member);
    return name;
  };
  // Ranges: a minimum above its maximum is taken as the single maximum.
  auto range = [&source](auto& r, auto lo, auto hi, const std::string& member) {
    Sane(r.min, lo, hi, lo, source, member + ".min");
    // The fallback is the minimum, so the minimum has to be checked first.
    Sane(r.max, lo, hi, r.min, source, member + ".max");
    if (r.min > r.max) {
      engine::Debug::LogError(source + ": " + member + ": min " + std::to_string(r.min) + " is above max " +
                              std::to_string(r.max) + "; " + std::to_string(r.max) + " is used for both");
      // A range of 8 to 5 becomes 5 to 5, so max minus min is not negative afterwards.
      r.min = r.max;
    }
  };
  for (size_t i = 0; i < motorbikeUpgradeSetupDatas.size(); ++i) {
    MotorbikeUpgradeSetupData& u = motorbikeUpgradeSetupDatas[i];
    // Pairs the address of each member with its name, so one loop can correct and report all
    // eight.
    for (auto [value, name] : {std::pair{&u.beginSpeed, "beginSpeed"}, {&u.endSpeed, "endSpeed"},
                               {&u.beginTorque, "beginTorque"}, {&u.endTorque, "endTorque"},
                               {&u.beginCurve, "beginCurve"}, {&u.endCurve, "endCurve"},
                               {&u.beginBrake, "beginBrake"}, {&u.endBrake, "endBrake"}})
      Sane(*value, 0.0f, 10000.0f, 0.0f, source, at("motorbikeUpgradeSetupDatas", i, name));
  }
  range(gameSpeedData.torqueRange, 0.0f, 100000.0f, "gameSpeedData.torqueRange");
  // The lower bound is 1 because GetTimeScale multiplies by maxTimeScale - 1, which would turn
  // negative below it.
  Sane(gameSpeedData.maxTimeScale, 1.0f, 4.0f, 1.0f, source, "gameSpeedData.maxTimeScale");
  auto follow = [&](AIFollowData& f, const std::string& member) {
    // The rubber band fades over its distance: a length, never near 0.
    Sane(f.distance, 1.0f, 100000.0f, 100.0f, source, member + ".distance");
    // Offsets can work in either direction, so their bounds lie evenly around 0.
    Sane(f.offsetRatio, -10.0f, 10.0f, 0.0f, source, member + ".offsetRatio");
    for (auto [value, name] : {std::pair{&f.topSpeedOffset, ".topSpeedOffset"}, {&f.torqueOffset, ".torqueOffset"},
                               {&f.curveResistanceOffset, ".curveResistanceOffset"},
                               {&f.brakeTorqueOffset, ".brakeTorqueOffset"}})
      Sane(*value, -1000.0f, 1000.0f, 0.0f, source, member + name);
  };
  for (size_t i = 0; i < mapAIBalanceDatas.size(); ++i) {
    MapAIBalanceData& b = mapAIBalanceDatas[i];
    for (auto [value, name] : {std::pair{&b.cornerTopSpeedOffset, "cornerTopSpeedOffset"},
                               {&b.topSpeedOffset, "topSpeedOffset"}, {&b.torqueOffset, "torqueOffset"},
                               {&b.curveResistanceOffset, "curveResistanceOffset"},
                               {&b.brakeTorqueOffset, "brakeTorqueOffset"}})
      Sane(*value, -1000.0f, 1000.0f, 0.0f, source, at("mapAIBalanceDatas", i, name));
    follow(b.AIFollowFrontData, at("mapAIBalanceDatas", i, "AIFollowFrontData"));
    follow(b.AIFollowBackwardData, at("mapAIBalanceDatas", i, "AIFollowBackwardData"));
  }
  for (size_t i = 0; i < mapAIPositionBalanceDatas.size(); ++i)
    range(mapAIPositionBalanceDatas[i].upgrade, 0.0f, 10.0f, at("mapAIPositionBalanceDatas", i, "upgrade"));
  // Upgrade pieces are handed out a few at a time: a count of millions would hang the draw.
  PracticeRewardData& p = practiceRewardData;
  range(p.upgradePiece, 0, 1000, "practiceRewardData.upgradePiece");
  range(p.newRecordUpgradePiece, 0, 1000, "practiceRewardData.newRecordUpgradePiece");
  for (auto [value, name] : {std::pair{&p.experience, "experience"}, {&p.coin, "coin"},
                             {&p.newRecordExperience, "newRecordExperience"}, {&p.newRecordCoin, "newRecordCoin"}})
    Sane(*value, 0, 100000000, 0, source, std::string("practiceRewardData.") + name);
  for (size_t i = 0; i < worldRecordRewardDatas.size(); ++i) {
    // Ranks count from 1, while the oil amount below may be 0.
    range(worldRecordRewardDatas[i].rank, 1, 100000000, at("worldRecordRewardDatas", i, "rank"));
    Sane(worldRecordRewardDatas[i].oil, 0, 100000000, 0, source, at("worldRecordRewardDatas", i, "oil"));
  }
  range(campaignETCRewardData.oil, 1, 1000, "campaignETCRewardData.oil");
}

// ----------------------------------------------------------- owned items

GameData::PurchaseMotorbike::PurchaseMotorbike(const GameData& gameData, int ID_, int engineOilID_, int tireID_)
    : ID(ID_), engineOilID(engineOilID_), tireID(tireID_) {
  // The IDs are stored by now; Lookup reads them to fill the index and the data references.
  Lookup(gameData);
}

// Everything set here is derived from the three IDs, so it has to run again after one of them
// changes.
void GameData::PurchaseMotorbike::Lookup(const GameData& gameData) {
  dataIndex = gameData.GetMotorbikeDataIndex(ID);
  data = gameData.GetMotorbikeData(ID);
  engineOilData = gameData.GetEngineOilData(engineOilID);
  tireData = gameData.GetTireData(tireID);
}

// Share of a part's life that is used up: 3000 of 4000 gives 0.75, and 5000 of 4000 is capped at
// 1. No distance or no part gives 0. A part with no mileage of its own counts as used up after any
// distance, which also avoids a division by zero.
float GameData::PurchaseMotorbike::UseRatio(int mileageAfterChange, const PerformanceData* part) {
  if (mileageAfterChange <= 0 || !part) return 0;
  if (part->mileage <= 0) return 1;
  return std::min(1.0f, static_cast<float>(mileageAfterChange) / static_cast<float>(part->mileage));
}

// --------------------------------------------------------------- lookups

bool GameData::isDifferent() const {
  // A negative difference counts as much as a positive one.
  for (const intItemData* item : {&level, &experience, &coin, &oil, &upgradeSpeedPiece, &upgradeTorquePiece,
                                  &upgradeCurvePiece, &upgradeBrakePiece})
    if (item->different != 0) return true;
  return helmet.different != 0;
}

// Position in the motorbike's own list of usable oils, not in the game-wide oil table; -1 when the
// motorbike cannot use that oil.
int GameData::GetEngineOilSubDataIndex(const MotorbikeData& motorbike, int ID) {
  auto& ids = motorbike.usableEngineOilIDs;
  auto it = std::find(ids.begin(), ids.end(), ID);
  return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

// The same search over the motorbike's usable tires, with -1 for one that does not fit.
int GameData::GetTireSubDataIndex(const MotorbikeData& motorbike, int ID) {
  auto& ids = motorbike.usableTireIDs;
  auto it = std::find(ids.begin(), ids.end(), ID);
  return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

// The result points into the table, so it must not be kept across a change in the table's size.
// Null when the class has no row.
const GameData::MotorbikeUpgradeSetupData* GameData::GetMotorbikeUpgradeSetupData(const std::string& class_) const {
  for (const auto& row : motorbikeUpgradeSetupDatas)
    if (row.class_ == class_) return &row;
  return nullptr;
}

// The map name has to match exactly; a map without a row gives null, which callers have to handle.
const GameData::MapAIBalanceData* GameData::GetMapAIBalanceData(const std::string& mapName) const {
  for (const auto& row : mapAIBalanceDatas)
    if (row.mapName == mapName) return &row;
  return nullptr;
}

const GameData::MapAIPositionBalanceData* GameData::GetMapAIPositionBalanceData(int position) const {
  if (mapAIPositionBalanceDatas.empty()) return nullptr;
  // The empty table is ruled out first, since size() - 1 would wrap around.
  size_t last = mapAIPositionBalanceDatas.size() - 1;
  // Positions outside the table take the nearest row: with 8 rows, -1 gives row 0 and 20 gives row
  // 7. The negative test has to precede the cast, which would turn -1 into a huge number and pick
  // the last row.
  size_t i = position < 0 ? 0 : std::min(static_cast<size_t>(position), last);
  return &mapAIPositionBalanceDatas[i];
}

// Scans to the end instead of stopping at the first closed group: open, closed, open gives 2. The
// result is -1 when no group is open.
int GameData::lastOpenCampaignGroupIndex() {
  int last = -1;
  for (size_t i = 0; i < campaignGroupDatas.size(); ++i)
    if (campaignGroupDatas[i].ResearchOnlyEnable()) last = static_cast<int>(i);
  return last;
}

int GameData::GetLastOpenCampaignIndex(const std::vector<CampaignData>& races) {
  // The index is tested and then lowered, so the unsigned counter visits 0 without wrapping. Only
  // a star of -1 marks a closed race: stars of 3, 0, -1 give index 1.
  for (size_t i = races.size(); i-- > 0;)
    if (races[i].star != -1) return static_cast<int>(i);
  return -1;
}

GameData::LapTimeData& GameData::GetLapTimeData(const std::string& name) { return lapTimeDatas[name]; }

GameData::LapTimeData& GameData::GetLapTimeData(RaceType raceType, const std::string& mapName) {
  // The race type is part of the key, so one map keeps separate times for each type. Changing
  // these texts would cut the link to times stored under the old ones.
  switch (raceType) {
    case RaceType::Campaign:
      return GetLapTimeData("Campaign - " + mapName);
    case RaceType::WorldRecord:
      return GetLapTimeData("WorldRecord - " + mapName);
    case RaceType::Practice:
      return GetLapTimeData("Practice - " + mapName);
  }
  return GetLapTimeData(mapName);
}

// Whatever is not listed counts as 0, the lowest class; that covers "C" and an empty text.
int GameData::ClassToInt(const std::string& class_) {
  if (class_ == "B") return 1;
  if (class_ == "A") return 2;
  if (class_ == "S") return 3;
  if (class_ == "SS") return 4;
  return 0;
}

// Reverses ClassToInt for 0 to 4; a number outside that range gives "C".
std::string GameData::IntToClass(int n) {
  switch (n) {
    case 1:
      return "B";
    case 2:
      return "A";
    case 3:
      return "S";
    case 4:
      return "SS";
    default:
      return "C";
  }
}

// Compares by class number because the letters sort the other way: "B" against "A" gives -1, since
// 1 is below 2.
int GameData::ClassCompareTo(const std::string& a, const std::string& b) {
  int x = ClassToInt(a), y = ClassToInt(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// ------------------------------------------------------ language and links

const GameData::LocalizeData* GameData::FindLocalize(const std::string& language) const {
  for (const LocalizeData& row : localizeDatas)
    if (row.language == language) return &row;
  return nullptr;
}

// A system language without a row in localizeDatas is replaced by English, whether or not English
// has a row itself.
std::string GameData::systemLanguage() const {
  std::string language = engine::Application::systemLanguage();
  return FindLocalize(language) ? language : "English";
}

const GameData::LocalizeData* GameData::SetLocalize(const std::string& language) {
  const LocalizeData* row = FindLocalize(language);
  if (!row) row = FindLocalize("English");
  // Kept as an index, which stays usable if the table is reallocated. It is -1 when neither the
  // language nor English has a row.
  _localizeDataIndex = row ? static_cast<int>(row - localizeDatas.data()) : -1;
  return row;
}

const GameData::LocalizeData* GameData::localizeData() const {
  // Checked against the current size on each call, since the table may have changed after
  // SetLocalize stored the index.
  if (_localizeDataIndex < 0 || _localizeDataIndex >= static_cast<int>(localizeDatas.size())) return nullptr;
  return &localizeDatas[static_cast<size_t>(_localizeDataIndex)];
}

GameSetting::SpeedUnit GameData::speedUnit() const {
  const LocalizeData* row = localizeData();
  // The default unit applies as long as no language row is selected.
  return row ? row->speedUnit : defaultSpeedUnit;
}

// Returns a reference, so both branches have to name a stored string and not a temporary. An empty
// entry in the row counts as missing.
const std::string& GameData::helpMailURL() const {
  const LocalizeData* row = localizeData();
  return row && !row->helpMailURL.empty() ? row->helpMailURL : defaultHelpMailURL;
}

// Version "1.2" with code 34 gives "v1.2 (34)".
std::string GameData::version_versionCode() const {
  return "v" + version + " (" + std::to_string(versionCode) + ")";
}

std::string GameData::removeAdvertiseInappPurchasePrice() const {
  const GameSetting* setting = GameSetting::Current();
  // Without settings the language is empty, which leads to the dollar price at the end.
  const std::string language = setting ? setting->language() : std::string();
  // The literal is split after the escape because a hex escape takes in every hex digit that
  // follows, here the 360.
  if (language == "Japanese") return "\xEF\xBF\xA5" "360";
  if (language == "Korean") return "\xEF\xBF\xA6" "3,300";
  return "$2.99";
}

std::string GameData::systemCountry() const { return CountryOfLanguage(engine::Application::systemLanguage()); }

std::string GameData::CountryOfLanguage(const std::string& language) {
  // Searched from the top with exact names. A language stands for one country, so English gives
  // United-States wherever the player is.
  static const std::pair<const char*, const char*> kCountries[] = {
      {"Afrikaans", "South-Africa"}, {"Arabic", "Bahrain"},       {"Basque", "World"},
      {"Belarusian", "Belarus"},     {"Bulgarian", "Bulgaria"},   {"Catalan", "Spain"},
      {"Chinese", "China"},          {"Czech", "Czech-Republic"}, {"Danish", "Denmark"},
      {"Dutch", "Netherlands"},      {"English", "United-States"}, {"Estonian", "Estonia"},
      {"Faroese", "Faroes"},         {"Finnish", "Finland"},      {"French", "France"},
      {"German", "Germany"},         {"Greek", "Greece"},         {"Hebrew", "Israel"},
      {"Hungarian", "Hungary"},      {"Icelandic", "Iceland"},    {"Indonesian", "Indonesia"},
      {"Italian", "Italy"},          {"Japanese", "Japan"},       {"Korean", "South-Korea"},
      {"Latvian", "Latvia"},         {"Lithuanian", "Lithuania"}, {"Norwegian", "Norway"},
      {"Polish", "Poland"},          {"Portuguese", "Portugal"},  {"Romanian", "Romania"},
      {"Russian", "Russia"},         {"Serbo-Croatian", "Croatia"}, {"Slovak", "Slovakia"},
      {"Slovenian", "Slovenia"},     {"Spanish", "Spain"},        {"Swedish", "Sweden"},
      {"Thai", "Thailand"},          {"Turkish", "Turkey"},       {"Ukrainian", "Ukraine"},
      {"Vietnamese", "Vietnam"}};
  for (const auto& [name, country] : kCountries)
    if (language == name) return country;
  return "World";
}

// ------------------------------------------------------------ shop lists

void GameData::BuildShowCoinDatas() {
  // Cleared first, so repeated calls do not add packs twice. The list points into coinDatas and
  // has to be rebuilt after that table changes size.
  showCoinDatas.clear();
  for (const CoinData& pack : coinDatas)
    if (!pack.advertise) showCoinDatas.push_back(&pack);
}

void GameData::BuildShowOilDatas() {
  showOilDatas.clear();
  // Read once, so all packs are judged by the same level.
  const int now = level.value();
  for (OilData& pack : oilDatas) {
    // Comes before the other tests, so even an advertised pack is left out when it is meant for
    // iOS.
    if (pack.platform == Platform::iOS) continue;
    // A minimum of 0 means that the pack has no level limit.
    bool atLevel = pack.level.min == 0 || pack.level.Contains(now);
    bool triesLeft = pack.maxTry == -1 || pack.try_ > 0;
    // Advertised packs skip the level and try tests. For the others both must hold: at level 5, a
    // pack for levels 6 to 9 stays hidden even with tries left.
    if (pack.advertise || (atLevel && triesLeft)) showOilDatas.push_back(&pack);
  }
}

void GameData::BuildPlatformHelmetDatas() {
  platformHelmetDatas.clear();
  // Accepts named platforms, so helmets for a further platform would stay out until added here.
  for (const auto& h : helmetDatas)
    if (h && (h->platform == Platform::All || h->platform == Platform::Android)) platformHelmetDatas.push_back(h);
}

void GameData::TakeOil(OilData& pack) {
  // Advertised and unlimited packs use up no tries. A pack that reaches 0 leaves the shop at the
  // next BuildShowOilDatas, not at once.
  if (!pack.advertise && pack.maxTry != -1) --pack.try_;
}

float GameData::GameSpeedData::GetTimeScale(float torque) const {
  float span = torqueRange.max - torqueRange.min;
  // Written as a negation so that a span that is not a number ends here as well as zero, before
  // the division below.
  if (!(span > 0)) return 1;
  // Less torque gives a larger scale. With a range of 100 to 300 and a maxTimeScale of 2, torque
  // 300 gives 1, 200 gives 1.5 and 100 gives 2; torque above 300 would fall below 1 and is held
  // there.
  float scale = 1 + (torqueRange.max - torque) * (maxTimeScale - 1) / span;
  return scale < 1 ? 1 : scale;
}

// Null means that the item has no row; otherwise the result points into the table and lives as
// long as the row does.
const std::string* GameData::InappPurchaseData::GetPrice(const std::string& item) const {
  for (const ItemPrice& row : itemPrices)
    if (row.item == item) return &row.price;
  return nullptr;
}

// Relies on Range leaving out its upper bound, since the slots are counted from 0.
int GameData::CampaignETCRewardData::randomOil() const { return oils[static_cast<size_t>(engine::Random::Range(0, OIL_COUNT))]; }

std::string GameData::EventData::localizeTitle() const {
  std::string text = Localization::Get(title);
  if (titleFormat == EventTitleFormat::None) return text;
  // Mileage goals are written as a distance in the player's terms, other goals as a plain number.
  std::string valueText = check == EventCheck::Mileage ? GameEnvironment::ToLocalizeDistanceString(value, 1000, true)
                                                       : DoubleTool::ToStringN_(value);
  // The two formats differ only in argument order, to suit how the translated text places them:
  // class B and value 5 are passed as B, 5 here and as 5, B below.
  if (titleFormat == EventTitleFormat::ClassValue) return stringTool::Format(text, {class_, valueText});
  return stringTool::Format(text, {valueText, class_});
}
