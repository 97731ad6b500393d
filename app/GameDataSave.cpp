// Fresh-game defaults, loading and saving of the game data, its compact text
// records, and the two restarts.
#include <charconv>
#include <climits>
#include <cmath>
#include <map>

#include "app/GameData.h"
#include "app/GameRealtimeManager.h"
#include "app/PlayerPrefsTool.h"
#include "app/PlayerPrefs_T.h"
#include "app/UI_Initialize.h"
#include "app/VariableSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/JsonReader.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "menus/UI_Lobby.h"
#include "race/GameServiceHelper.h"
#include "race/LeaderboardHelper.h"
#include "race/UI_Race.h"
#include "riding/MotorbikeController.h"

using Tool = PlayerPrefsTool;

namespace {

// ReloadStartScene loads the scene by this text, so a renamed start scene needs the same change
// here or both restarts miss it.
const char* const kStartSceneName = "Initialize";

// One character of the packed records: a digit, "-" for -1, 0 for anything else.
int ReadChar(char c) {
  // Neither branch fails, so a damaged character still yields a number; callers with a narrower
  // range, such as the event states in Load, check it themselves.
  if (c >= '0' && c <= '9') return c - '0';
  return c == '-' ? -1 : 0;
}
// Squeezes a value into the one character ReadChar takes back: 12 becomes '9' and -3 becomes '-',
// which reads as -1. Only -1 to 9 survive the round trip unchanged.
char WriteDigit(int v) { return v < 0 ? '-' : static_cast<char>('0' + (v > 9 ? 9 : v)); }

// Keeps empty parts, so n separators give n + 1 parts: "5&" gives "5" and "", and an empty text
// gives one empty part. Callers count on this for the size checks and skip the empty parts
// themselves.
std::vector<std::string> SplitAt(const std::string& s, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the last character so that the end of the text closes the final part just
  // as a separator would.
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == separator) {
      parts.emplace_back(s, start, i - start);
      start = i + 1;
    }
  return parts;
}

// The shortest text that reads back as the same float, with "." whatever the
// locale.
void AppendTime(std::string& out, float t) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, t);
  out.append(buf, res.ptr);
}

// Also the decimal comma of texts written by a build that followed the
// device's number format.
bool ParseTime(std::string text, float& out) {
  // The text is taken by value because the commas are replaced in place. std::from_chars knows
  // only the point, so "83,25" has to become "83.25" first.
  for (char& c : text)
    if (c == ',') c = '.';
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, out);
  // The whole piece must be used up: "83.25x" stops at the x and is refused, though out already
  // holds 83.25 by then. The finite test is needed because from_chars also accepts "inf" and
  // "nan".
  return res.ec == std::errc() && res.ptr == end && std::isfinite(out);
}

// The pending rewards: a JSON object of whole amounts (a text of digits is
// taken too). A member that holds no amount is kept at 0, which pays nothing,
// and reported at its member path.
void ReadPendingRewards(const std::string& text, std::map<std::string, int>& out) {
  engine::JsonReader reader("preferences key " + GameData::playerPrefsCategory() + "notifyRewardDatas");
  engine::Json j;
  // Text that does not parse, or is not an object, leaves out untouched; for Load that is the
  // empty map made by Initialize.
  if (!reader.Parse(text, j) || !reader.ExpectObject(j)) return;
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto at = reader.Enter(it.key());
    int amount = 0;
    const engine::Json& value = it.value();
    if (value.is_string()) {
      const std::string& digits = value.get_ref<const std::string&>();
      auto res = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
      // from_chars stops at the first character it cannot use, so "12a" sets amount to 12 with no
      // error code. The pointer test catches that, and amount then goes back to 0.
      if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) {
        amount = 0;
        reader.Error("expected a whole amount, found " + engine::JsonReader::Describe(value));
      }
    } else {
      reader.ReadValue(value, amount);
    }
    // Stored even when the amount was refused, so the kind stays in the map and is written again
    // by SaveNotifyReward.
    out[it.key()] = amount;
  }
}

// The stored selection when its entry is in the catalogue, else the first
// entry that is; -1 when none is.
template <class T>
int PlayableIndex(int stored, const std::vector<T>& list) {
  // The result is a position in the owned list, not an ID or a catalogue index. The range is
  // checked before the cast and the access: a stored 2 with two owned items falls through to the
  // search.
  if (stored >= 0 && stored < static_cast<int>(list.size()) && list[static_cast<size_t>(stored)].dataIndex != -1)
    return stored;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].dataIndex != -1) return static_cast<int>(i);
  return -1;
}

// An owned item the catalogue does not know is kept in the list (and in the
// next save), so a mended catalogue finds it again; play skips it.
void LogNotInCatalogue(const std::string& what, int ID) {
  engine::Debug::LogWarning("game data: an owned item of \"" + what + "\" with ID " + std::to_string(ID) +
                            " is not in the catalogue; it is kept and left out of play");
}

// The ID of an entry a stored list counts but does not hold.
constexpr int kAbsentID = INT_MIN;

// The most owned items a stored list is read with: each item of the
// catalogue once, and room for items kept after they left it.
int OwnedBound(size_t catalogue) { return static_cast<int>(catalogue) + GameData::MAX_KEPT_MISSING_ITEMS; }

// Shared by riders, suits and helmets, which store nothing but an ID per item; the member pointers
// supply the matching lookup and selection setter. Reads the stored list, resolves each ID, then
// makes sure that something playable is selected, adding the default item if need be.
template <class T>
void LoadPurchaseItems(GameData& data, const std::string& key, std::vector<T>& list, int defaultID,
                       const std::string& indexKey, int (GameData::*dataIndexOf)(int) const,
                       void (GameData::*select)(int), size_t catalogue) {
  Tool::CategoryScope scope(GameData::playerPrefsCategory());
  std::vector<T> stored;
  Tool::GetList<T>(
      key, stored,
      [] {
        T item;
        // HasKey tells a missing entry from a real ID of 0, which GetInt with its default of 0
        // could not.
        item.ID = Tool::HasKey("ID") ? Tool::GetInt("ID", 0) : kAbsentID;
        return item;
      },
      OwnedBound(catalogue));
  // Drops the default item Initialize put here. Left in place it would stand before the stored
  // items and shift the stored selection by one.
  list.clear();
  for (T& item : stored) {
    if (item.ID == kAbsentID) continue;  // past the end of a damaged list
    // Catalogue positions are not saved, so they are looked up from the ID at each load and may
    // change between builds without harm to the save.
    item.dataIndex = (data.*dataIndexOf)(item.ID);
    if (item.dataIndex == -1) LogNotInCatalogue(key, item.ID);
    // Unknown items are added too, which keeps the positions after them in step with the stored
    // selection index.
    list.push_back(item);
  }
  int selected = PlayableIndex(Tool::GetInt(indexKey, 0), list);
  if (selected < 0) {
    T item;
    item.ID = defaultID;
    item.dataIndex = (data.*dataIndexOf)(defaultID);
    // Taken before push_back, so it is the position the default item is about to get: after two
    // unknown items, the default lands at index 2.
    selected = static_cast<int>(list.size());
    list.push_back(item);
  }
  (data.*select)(selected);
}

// Only the ID is written; LoadPurchaseItems works out dataIndex again from it.
template <class T>
void SavePurchaseItems(const std::string& key, const std::vector<T>& list) {
  Tool::CategoryScope scope(GameData::playerPrefsCategory());
  Tool::SetList<T>(key, list, [](const T& item) { Tool::SetInt("ID", item.ID); });
  Tool::Save();
}

// Opens the game data category itself and ends with its own Tool::Save, so a selection can be
// saved alone as well as from GameData::Save.
void SaveIndex(const std::string& key, int index) {
  Tool::CategoryScope scope(GameData::playerPrefsCategory());
  Tool::SetInt(key, index);
  Tool::Save();
}

// The counterpart of SaveIndex for the packed records and the pending rewards, each of which is
// one string under one key.
void SaveText(const std::string& key, const std::string& text) {
  Tool::CategoryScope scope(GameData::playerPrefsCategory());
  Tool::SetString(key, text);
  Tool::Save();
}

}  // namespace

// ------------------------------------------------------------- best times

std::string GameData::LapTimeData::ToSaveString() const {
  // Total times, then '&', then best laps, with spaces within each list: totals 83.25 and 84.5
  // with a best lap of 41.5 give "83.25 84.5&41.5". The '&' is written even when both lists are
  // empty, since ParseSaveString needs it.
  std::string out;
  for (size_t i = 0; i < totalLapTimes.size(); ++i) {
    if (i > 0) out += ' ';
    AppendTime(out, totalLapTimes[i].time());
  }
  out += '&';
  for (size_t i = 0; i < bestLapTimes.size(); ++i) {
    if (i > 0) out += ' ';
    AppendTime(out, bestLapTimes[i].time());
  }
  return out;
}

// All or nothing: the old times are dropped first, and a text without '&' or with one bad number
// leaves both lists empty. Parts after a second '&' are ignored.
void GameData::LapTimeData::ParseSaveString(const std::string& text) {
  totalLapTimes.clear();
  bestLapTimes.clear();
  std::vector<std::string> parts = SplitAt(text, '&');
  if (parts.size() < 2) return;
  for (int list = 0; list < 2; ++list) {
    std::vector<LapTime>& times = list == 0 ? totalLapTimes : bestLapTimes;
    for (const std::string& piece : SplitAt(parts[static_cast<size_t>(list)], ' ')) {
      // SplitAt gives an empty piece for an empty list or a doubled space; neither counts as
      // damage.
      if (piece.empty()) continue;
      float t = 0;
      if (!ParseTime(piece, t)) {
        // The totals may already be filled when a best lap turns out bad, so both lists are
        // cleared and never hold half a record.
        totalLapTimes.clear();
        bestLapTimes.clear();
        return;
      }
      times.emplace_back(t);
    }
  }
}

// --------------------------------------------------------------- defaults

void GameData::Initialize(bool destroy) {
  // While this is false Save returns at once, so the defaults set below cannot overwrite the
  // stored game. Load sets it again right after this method.
  _load = false;
  GameRealtimeManager::instance();
  set_ID("");
  userName = "Guest";
  userImage = nullptr;

  level.Initialize();
  experience.Initialize();
  coin.Initialize();
  oil.Initialize();
  helmet.Initialize();
  mileage.Initialize();
  upgradeSpeedPiece.Initialize();
  upgradeTorquePiece.Initialize();
  upgradeCurvePiece.Initialize();
  upgradeBrakePiece.Initialize();
  worldRecord.Initialize();
  oil_UpgradePieceAdvertise.Initialize();
  helmetAdvertise.Initialize();
  engineOilAdvertise.Initialize();
  iOS_engineOilAdvertise.Initialize();
  tireAdvertise.Initialize();
  iOS_tireAdvertise.Initialize();
  worldRecordAdvertise.Initialize();

  purchaseMotorbikes.clear();
  purchaseMotorbikes.emplace_back(*this, DEFAULT_MOTORBIKE_ID, DEFAULT_ENGINE_OIL_ID, DEFAULT_TIRE_ID);

  purchaseRiders.assign(1, PurchaseRider());
  purchaseRiders[0].ID = DEFAULT_RIDER_ID;
  purchaseRiders[0].dataIndex = GetRiderDataIndex(DEFAULT_RIDER_ID);
  // With destroy set, the rider, suit and helmet selections go to -1 until Load chooses entries
  // from the stored lists; without it they are left alone.
  if (destroy) set_selectPurchaseRiderIndex(-1);
  purchaseSuits.assign(1, PurchaseSuit());
  purchaseSuits[0].ID = DEFAULT_SUIT_ID;
  purchaseSuits[0].dataIndex = GetSuitDataIndex(DEFAULT_SUIT_ID);
  if (destroy) set_selectPurchaseSuitIndex(-1);
  BuildPlatformHelmetDatas();
  purchaseHelmets.assign(1, PurchaseHelmet());
  purchaseHelmets[0].ID = DEFAULT_HELMET_ID;
  purchaseHelmets[0].dataIndex = GetHelmetDataIndex(DEFAULT_HELMET_ID);
  if (destroy) set_selectPurchaseHelmetIndex(-1);

  notifyRewardDatas.clear();
  readNotifyReward = true;
  // Load overwrites tries only for the packs its text reaches, so a pack beyond the end of a short
  // text keeps the full count set here.
  for (OilData& pack : oilDatas) pack.try_ = pack.maxTry;
  // The reward list points at events whose states go back to None here.
  showRewardEventDatas.clear();
  for (EventData& event : eventDatas) event.state = EventState::None;
  // All races go to -1 before the first amateur race of the first group is raised to 0; the other
  // order would undo that one.
  ForEachCampaignRace([](CampaignData& race) { race.star = -1; });
  if (!campaignGroupDatas.empty() && !campaignGroupDatas[0].amateurs.empty()) campaignGroupDatas[0].amateurs[0].star = 0;
  RefillOilBag();
  LeaderboardHelper* leaderboards = LeaderboardHelper::instance();
  // Without a LeaderboardHelper each race gets a null leaderboard, so users of the field must
  // allow for null.
  for (WorldRecordData& race : worldRecordDatas)
    race.leaderboard = leaderboards ? leaderboards->NewLeaderboard(race.googlePlayGamesID) : nullptr;
  lapTimeDatas.clear();
}

// ------------------------------------------------------------------ load

void GameData::Load() {
  // Defaults come first, because much of what follows replaces a value only when stored text
  // exists for it; with no text the default stands.
  Initialize(true);
  // Must follow Initialize, which clears the flag; set earlier, it would be lost and later calls
  // to Save would write nothing.
  _load = true;
  set_ID(GameServiceHelper::ID());
  userName = GameServiceHelper::userName();
  userImage = GameServiceHelper::userImage();

  level.Load();
  experience.Load();
  coin.Load();
  oil.Load();
  helmet.Load();
  mileage.Load();
  upgradeSpeedPiece.Load();
  upgradeTorquePiece.Load();
  upgradeCurvePiece.Load();
  upgradeBrakePiece.Load();
  worldRecord.Load();
  {
    Tool::CategoryScope scope(playerPrefsCategory());
    removeAdvertise = Tool::GetBool("removeAdvertise", false);
  }
  oil_UpgradePieceAdvertise.Load();
  helmetAdvertise.Load();
  engineOilAdvertise.Load();
  iOS_engineOilAdvertise.Load();
  tireAdvertise.Load();
  iOS_tireAdvertise.Load();
  worldRecordAdvertise.Load();

  {
    Tool::CategoryScope scope(playerPrefsCategory());
    std::vector<PurchaseMotorbike> stored;
    Tool::GetList<PurchaseMotorbike>("purchaseMotorbikes", stored, [] {
      PurchaseMotorbike m;
      // As in LoadPurchaseItems, a counted entry without an ID is marked absent and skipped below,
      // rather than becoming a bike with ID 0.
      m.ID = Tool::HasKey("ID") ? Tool::GetInt("ID", 0) : kAbsentID;
      m.mileage = Tool::GetInt("mileage", 0);
      m.engineOilID = Tool::GetInt("engineOilID", 0);
      m.mileageAfterEngineOilChange = Tool::GetInt("mileageAfterEngineOilChange", 0);
      m.tireID = Tool::GetInt("tireID", 0);
      m.mileageAfterTireChange = Tool::GetInt("mileageAfterTireChange", 0);
      m.upgradeSpeedLevel = Tool::GetInt("upgradeSpeedLevel", 0);
      m.upgradeTorqueLevel = Tool::GetInt("upgradeTorqueLevel", 0);
      m.upgradeCurveLevel = Tool::GetInt("upgradeCurveLevel", 0);
      m.upgradeBrakeLevel = Tool::GetInt("upgradeBrakeLevel", 0);
      return m;
    }, OwnedBound(motorbikeDatas.size()));
    purchaseMotorbikes.clear();
    for (PurchaseMotorbike& m : stored) {
      if (m.ID == kAbsentID) continue;
      // Has to come before the dataIndex test here and before PlayableIndex, which both rely on
      // the catalogue position.
      m.Lookup(*this);
      if (m.dataIndex == -1) LogNotInCatalogue("purchaseMotorbikes", m.ID);
      purchaseMotorbikes.push_back(m);
    }
    int selected = PlayableIndex(Tool::GetInt("selectPurchaseMotorbikeIndex", 0), purchaseMotorbikes);
    // On a first run nothing is stored, so PlayableIndex gives -1 for the empty list and the
    // default bike is added and selected at index 0.
    if (selected < 0) {
      selected = static_cast<int>(purchaseMotorbikes.size());
      purchaseMotorbikes.emplace_back(*this, DEFAULT_MOTORBIKE_ID, DEFAULT_ENGINE_OIL_ID, DEFAULT_TIRE_ID);
    }
    set_selectPurchaseMotorbikeIndex(selected);
  }
  LoadPurchaseItems(*this, "purchaseRiders", purchaseRiders, DEFAULT_RIDER_ID, "selectPurchaseRiderIndex",
                    &GameData::GetRiderDataIndex, &GameData::set_selectPurchaseRiderIndex, riderDatas.size());
  LoadPurchaseItems(*this, "purchaseSuits", purchaseSuits, DEFAULT_SUIT_ID, "selectPurchaseSuitIndex",
                    &GameData::GetSuitDataIndex, &GameData::set_selectPurchaseSuitIndex, suitDatas.size());
  LoadPurchaseItems(*this, "purchaseHelmets", purchaseHelmets, DEFAULT_HELMET_ID, "selectPurchaseHelmetIndex",
                    &GameData::GetHelmetDataIndex, &GameData::set_selectPurchaseHelmetIndex, helmetDatas.size());

  // Stays open to the end of the method and covers all the text keys below.
  Tool::CategoryScope scope(playerPrefsCategory());
  std::string text = Tool::GetString("notifyRewardDatas", "");
  if (!text.empty()) ReadPendingRewards(text, notifyRewardDatas);

  text = Tool::GetString("oilDatas", "");
  size_t at = 0;
  for (OilData& pack : oilDatas) {
    if (at >= text.size()) break;
    // A pack with maxTry of -1 has no character in the text, so it must not use one up. With
    // limits 3, -1, 5 and the text "25", the first pack gets 2 and the third gets 5. SaveOil skips
    // by the same test.
    if (pack.maxTry == -1) continue;
    pack.try_ = ReadChar(text[at++]);
  }

  text = Tool::GetString("eventDatas", "");
  for (size_t i = 0; i < text.size() && i < eventDatas.size(); ++i) {
    int state = ReadChar(text[i]);
    // The range test comes before the cast so that no value outside the enum gets in: '7' and '-'
    // both become None. Characters match events by position, so reordering eventDatas changes what
    // an old save means.
    eventDatas[i].state = state >= 0 && state <= 2 ? static_cast<EventState>(state) : EventState::None;
  }

  text = Tool::GetString("campaignDatas", "");
  size_t n = 0;
  ForEachCampaignRace([&](CampaignData& race) {
    // Stars match races purely by visiting order, the one SaveCampaign also uses. Races past the
    // end of the text keep the values from Initialize.
    if (n < text.size()) race.star = ReadChar(text[n++]);
  });

  lapTimeDatas.clear();
  text = Tool::GetString("lapTimeDatas", "");
  if (text.empty()) return;
  for (const std::string& line : SplitAt(text, '\n')) {
    if (line.empty()) continue;
    std::vector<std::string> pieces = SplitAt(line, ':');
    // A line needs a name and a record around the ':'; a damaged line is passed over and the other
    // lines still load.
    if (pieces.size() < 2 || pieces[0].empty() || pieces[1].empty()) continue;
    GetLapTimeData(pieces[0]).ParseSaveString(pieces[1]);
  }
}

// ------------------------------------------------------------------ save

void GameData::Save() {
  // Before the first Load, and after a factory reset until the next one, memory holds only
  // defaults, which must not replace stored data.
  if (!_load) return;
  // The savers of this class called here also end with their own Tool::Save, so they can be used
  // singly after a small change.
  Tool::Save([this] {
    level.Save();
    experience.Save();
    coin.Save();
    oil.Save();
    helmet.Save();
    mileage.Save();
    upgradeSpeedPiece.Save();
    upgradeTorquePiece.Save();
    upgradeCurvePiece.Save();
    upgradeBrakePiece.Save();
    worldRecord.Save();
    SaveRemoveAdvertise();
    oil_UpgradePieceAdvertise.Save();
    helmetAdvertise.Save();
    engineOilAdvertise.Save();
    iOS_engineOilAdvertise.Save();
    tireAdvertise.Save();
    iOS_tireAdvertise.Save();
    worldRecordAdvertise.Save();
    SavePurchaseMotorbikes();
    SaveSelectPurchaseMotorbikeIndex();
    SavePurchaseRiders();
    SaveSelectPurchaseRiderIndex();
    SavePurchaseSuits();
    SaveSelectPurchaseSuitIndex();
    SavePurchaseHelmets();
    SaveSelectPurchaseHelmetIndex();
    SaveNotifyReward();
    SaveOil();
    SaveEvent();
    SaveCampaign();
    SaveLapTime();
    return true;
  });
}

void GameData::SaveRemoveAdvertise() {
  Tool::CategoryScope scope(playerPrefsCategory());
  Tool::SetBool("removeAdvertise", removeAdvertise);
  Tool::Save();
}

void GameData::SavePurchaseMotorbikes() {
  Tool::CategoryScope scope(playerPrefsCategory());
  // The key names must match those read in Load: a number under another key would come back as 0,
  // and a bike without "ID" would be dropped.
  Tool::SetList<PurchaseMotorbike>("purchaseMotorbikes", purchaseMotorbikes, [](const PurchaseMotorbike& m) {
    Tool::SetInt("ID", m.ID);
    Tool::SetInt("mileage", m.mileage);
    Tool::SetInt("engineOilID", m.engineOilID);
    Tool::SetInt("mileageAfterEngineOilChange", m.mileageAfterEngineOilChange);
    Tool::SetInt("tireID", m.tireID);
    Tool::SetInt("mileageAfterTireChange", m.mileageAfterTireChange);
    Tool::SetInt("upgradeSpeedLevel", m.upgradeSpeedLevel);
    Tool::SetInt("upgradeTorqueLevel", m.upgradeTorqueLevel);
    Tool::SetInt("upgradeCurveLevel", m.upgradeCurveLevel);
    Tool::SetInt("upgradeBrakeLevel", m.upgradeBrakeLevel);
  });
  Tool::Save();
}

void GameData::SaveSelectPurchaseMotorbikeIndex() {
  SaveIndex("selectPurchaseMotorbikeIndex", _selectPurchaseMotorbikeIndex);
}
void GameData::SavePurchaseRiders() { SavePurchaseItems("purchaseRiders", purchaseRiders); }
void GameData::SaveSelectPurchaseRiderIndex() { SaveIndex("selectPurchaseRiderIndex", _selectPurchaseRiderIndex); }
void GameData::SavePurchaseSuits() { SavePurchaseItems("purchaseSuits", purchaseSuits); }
void GameData::SaveSelectPurchaseSuitIndex() { SaveIndex("selectPurchaseSuitIndex", _selectPurchaseSuitIndex); }
void GameData::SavePurchaseHelmets() { SavePurchaseItems("purchaseHelmets", purchaseHelmets); }
void GameData::SaveSelectPurchaseHelmetIndex() {
  SaveIndex("selectPurchaseHelmetIndex", _selectPurchaseHelmetIndex);
}

// A text that cannot be built leaves the stored one as it was.
void GameData::SaveNotifyReward() {
  // Starting from an object means that an empty map is still written as an object, the only shape
  // ReadPendingRewards accepts.
  engine::Json j = engine::Json::object();
  for (const auto& [kind, amount] : notifyRewardDatas) j[kind] = amount;
  std::string text;
  try {
    text = j.dump();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("game data: the pending rewards cannot be written: ") + e.what());
    return;
  }
  SaveText("notifyRewardDatas", text);
}

// Tries above 9 cannot be one character; they are written as 9.
void GameData::SaveOil() {
  std::string text;
  // Must leave out the same packs as the loop in Load, or each later pack would read its
  // neighbour's character.
  for (const OilData& pack : oilDatas)
    if (pack.maxTry != -1) text += WriteDigit(pack.try_);
  SaveText("oilDatas", text);
}

void GameData::SaveEvent() {
  std::string text;
  // One character per event, in table order. The states Load accepts, 0 to 2, all fit in a digit.
  for (const EventData& event : eventDatas) text += WriteDigit(static_cast<int>(event.state));
  SaveText("eventDatas", text);
}

void GameData::SaveCampaign() {
  std::string text;
  ForEachCampaignRace([&text](const CampaignData& race) { text += WriteDigit(race.star); });
  SaveText("campaignDatas", text);
}

void GameData::SaveLapTime() {
  // The builder is a member that keeps its text between calls, so it has to be emptied first.
  _sb.Clear();
  bool first = true;
  for (const auto& [name, record] : lapTimeDatas) {
    if (record.totalLapTimes.empty()) continue;
    // The line break goes in front of each written record but the first. A flag is used because
    // records without total times are skipped, so the first one written need not be the first in
    // the map.
    if (!first) _sb.Append('\n');
    first = false;
    // Gives lines such as "name:83.25&41.5". Load splits at line breaks and then at ':', so a name
    // must contain neither.
    _sb.Append(name).Append(':').Append(record.ToSaveString());
  }
  SaveText("lapTimeDatas", _sb.str());
}

// --------------------------------------------------------------- restarts

void GameData::DeactivateLiveObjects() {
  // Any of these may be null when nothing is selected or built, hence the separate tests.
  if (selectMotorbike) selectMotorbike->gameObject()->SetActive(false);
  if (selectRider) selectRider->SetActive(false);
  if (selectHelmet) selectHelmet->SetActive(false);
  if (selectSuit) selectSuit->SetActive(false);
}

void GameData::ReloadStartScene() { engine::SceneManager::LoadScene(kStartSceneName); }

void GameData::Restart(bool initializeSkip, bool /*logout*/, bool saveAll) {
  // These are static and outlive the scene, so loading the start scene would not reset them; they
  // are set by hand before it.
  UI_Initialize::skip = initializeSkip;
  UI_Lobby::firstRun = true;
  UI_Lobby::ui_RaceLoad = false;
  UI_Race::showInsideIndex = -1;
  UI_Race::setWorldRecordPublicProfileMessage = true;
  // Saving comes before the live objects are switched off and the scene is replaced.
  // GameSetting::Current may give null, in which case only the game data is saved, and that only
  // if it was loaded.
  if (saveAll) {
    Tool::Save([this] {
      if (GameSetting* setting = GameSetting::Current()) setting->Save();
      Save();
      return true;
    });
  }
  DeactivateLiveObjects();
  ReloadStartScene();
}

// Only the game's own keys go: the settings, the game data and the flags of
// the game. Other owners of the store (the publisher layer) keep theirs.
void GameData::ResetFactory() {
  UI_Initialize::skip = false;
  UI_Lobby::firstRun = true;
  UI_Race::showInsideIndex = -1;
  UI_Race::setWorldRecordPublicProfileMessage = true;
  // Also clears _load, so no call to Save can put the deleted keys back before the next Load.
  Initialize(false);
  // Deleting by prefix also removes the entries of stored lists, with no need to know how many
  // there are.
  engine::PlayerPrefs::DeleteKeysWithPrefix(GameSetting::PLAYER_PREFS_CATEGORY);
  engine::PlayerPrefs::DeleteKeysWithPrefix(playerPrefsCategory());
  VariableSystem::DeleteKeys();
  engine::PlayerPrefs::DeleteKey(UI_Lobby::IS_FIRST_GAME_PLAY_KEY);
  // Generic because the catalogue tables hold different record types. A table may have null
  // entries, which are skipped. Each mark is the key text followed by the ID, so ID 7 ends in "7";
  // it is built without the category and is therefore deleted by name.
  auto deleteMarks = [](const auto& table) {
    for (const auto& record : table)
      if (record) engine::PlayerPrefs::DeleteKey(SceneObjectData::IS_BUY_SUCCES_KEY + std::to_string(record->ID));
  };
  deleteMarks(motorbikeDatas);
  deleteMarks(riderDatas);
  deleteMarks(suitDatas);
  deleteMarks(helmetDatas);
  deleteMarks(engineOilDatas);
  deleteMarks(tireDatas);
  for (const auto& record : motorbikeDatas)
    if (record) engine::PlayerPrefs::DeleteKey(MotorbikeData::INDEX_REWARD_KEY + std::to_string(record->ID));
  // The deletions are saved before the start scene is loaded, so what loads next finds the store
  // already emptied of them.
  Tool::Save();
  // Outside play the stored keys are still cleared, but there is no running scene to switch off or
  // reload.
  if (engine::Application::isPlaying()) {
    DeactivateLiveObjects();
    ReloadStartScene();
  }
}
