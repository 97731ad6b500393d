/*
 * Keeps settings and progress in PlayerPrefs, with static fields as the copy in memory. Setters
 * write the store and save at once, and some also update a field and raise an event. Most getters
 * read the store with a default for a missing key, but LevelStar and GetCountStars look only at
 * the map in memory. The stored stars and level must therefore be loaded with GetLevelStar and
 * GetCurrLevel before their setters run.
 */
#include "devtools/Configs.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Screen.h"

using engine::PlayerPrefs;

namespace {

// Every write reaches the file at once.
void StoreInt(const char* key, int value) {
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Save();
}

// Succeeds only if the number takes up the whole text: "12" passes, while "", "5x" and "1_2" fail.
// On failure out may already hold the leading digits, so callers must not use it.
template <class N>
bool ParseWhole(std::string_view text, N& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int64_t Configs::GetTimeStamp() {
  engine::TimeSpan since = engine::DateTime::UtcNow() - engine::DateTime(2020, 1, 1);
  return since.ticks / engine::TimeSpan::TicksPerSecond;
}

// The day of the year stays below 10000, so later dates give larger numbers even across a new
// year: 31 December 2026 is 20260365 and 1 January 2027 is 20270001. The daily checks rely on this
// order.
int Configs::GetCurrDayTime() {
  engine::DateTime today = engine::DateTime::Now();
  return today.Year() * 10000 + today.DayOfYear();
}

// 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds, "01:02:05". Hours don't wrap at a
// day, so 90000 gives "25:00:00".
std::string Configs::FormatTime(int64_t time) {
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(time / 3600),
                static_cast<long long>(time % 3600 / 60), static_cast<long long>(time % 60));
  return text;
}

bool Configs::CheckWideScreen() {
  if (engine::Screen::height() <= 0) return false;
  // The comparison is strict, so a 1080 by 1920 screen, exactly 0.5625, does not count as wide.
  return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()) > 0.5625f;
}

Configs::SHOPITEM Configs::ConvertItemHelpTypeToShopItem(ITEMHELP_TYPE itemHelpType) {
  switch (itemHelpType) {
    case ITEMHELP_TYPE::UNDO:
      return SHOPITEM::UNDO;
    case ITEMHELP_TYPE::SUGGEST:
      return SHOPITEM::SUGGEST;
    default:
      return SHOPITEM::SHUFFLE;
  }
}

// These names are also the preference keys of the tutorial flags, so changing a string loses the
// flags already stored under it.
const char* Configs::Name(TUT tut) {
  return tut == TUT::TUT_NEXTLEVEL_LEVEL1 ? "TUT_NEXTLEVEL_LEVEL1" : "TUT_TOUCHSPIN_LEVEL5";
}

// The names double as the keys of the item counts, as with the tutorial names.
const char* Configs::Name(ITEMHELP_TYPE type) {
  switch (type) {
    case ITEMHELP_TYPE::UNDO:
      return "UNDO";
    case ITEMHELP_TYPE::SUGGEST:
      return "SUGGEST";
    default:
      return "SHUFFLE";
  }
}

// ------------------------------------------------------------------ coins and sound

void Configs::SetCoin(int coinValue) {
  StoreInt("coin", coinValue);
  currCoin = coinValue;
  // Listeners run last, so both the store and currCoin already hold the new amount when they read
  // them.
  OnChangeCoin.Invoke(coinValue);
}

int Configs::GetCoin() { return PlayerPrefs::GetInt("coin", 100); }

void Configs::SetSound(bool sound) {
  isSound = sound;
  StoreInt("sound", sound ? 1 : 0);
}

// Reading also refreshes the field, and only a stored 1 counts as on.
bool Configs::GetSound() { return isSound = PlayerPrefs::GetInt("sound", 1) == 1; }

void Configs::SetMusic(bool music) {
  isMusic = music;
  StoreInt("music", music ? 1 : 0);
}

bool Configs::GetMusic() { return isMusic = PlayerPrefs::GetInt("music", 1) == 1; }

// ------------------------------------------------------------------ spin and piggy bank

void Configs::SetSpin_LastTime() {
  // The stamp is 64 bits wide, so it is stored as text and not through StoreInt.
  PlayerPrefs::SetString("spin_lastTime", std::to_string(GetTimeStamp()));
  PlayerPrefs::Save();
  OnChangeSpin_LastTime.Invoke();
}

int64_t Configs::GetSpinLastTime() {
  int64_t stamp = 0;
  // Text that isn't a whole number reads as 0, the same as a spin that never happened.
  if (!ParseWhole(PlayerPrefs::GetString("spin_lastTime", "0"), stamp)) return 0;
  return stamp;
}

// The comparison is strict: after a spin at second 1000 the next is available from 87401, not at
// 87400.
bool Configs::CheckSpinAvaiable() { return GetSpinLastTime() + TIME_SPIN < GetTimeStamp(); }

void Configs::SetPiggyBank(int piggyBankCoin) {
  currPiggyBankCoin = piggyBankCoin;
  StoreInt("piggyBank", piggyBankCoin);
  OnChange_PiggyBank_Coin.Invoke();
}

int Configs::GetPiggyBank() { return PlayerPrefs::GetInt("piggyBank", 0); }

void Configs::AddPiggyBank_Coin() {
  // The limit is tested before the deposit, so the last one may pass it: 1998 becomes 2003, and
  // further calls change nothing.
  if (currPiggyBankCoin <= PIGGYBANK_COIN_MAX) SetPiggyBank(currPiggyBankCoin + ADD_PIGGYBANK_COIN);
}

void Configs::SetChestCountStar(int countStar) { StoreInt("chest_countStar", std::min(countStar, CHEST_STAR_MAX)); }

int Configs::GetChestCountStar() { return PlayerPrefs::GetInt("chest_countStar", 0); }

// ------------------------------------------------------------------ level stars

void Configs::SetLevelStar(int level, int star) {
  // try_emplace leaves an existing entry alone, so the next line can keep the better result: 2
  // stars followed by 1 stay 2.
  auto [it, added] = currDic_LevelStars.try_emplace(level, star);
  if (!added) it->second = std::max(it->second, star);
  nlohmann::json list = nlohmann::json::array();
  // The whole map replaces the stored list, so stored levels that were not loaded into it would be
  // lost. The map is sorted by level, giving for example ["3_2","7_3"].
  for (auto& [l, s] : currDic_LevelStars) list.push_back(std::to_string(l) + "_" + std::to_string(s));
  PlayerPrefs::SetString("levelStar", list.dump());
  PlayerPrefs::Save();
}

void Configs::GetLevelStar() {
  // Clearing comes first, so a missing key or an unreadable list leaves no stars from an earlier
  // read.
  currDic_LevelStars.clear();
  if (!PlayerPrefs::HasKey("levelStar")) return;
  // With exceptions turned off, bad JSON gives a discarded value, which the array test below
  // rejects.
  nlohmann::json list = nlohmann::json::parse(PlayerPrefs::GetString("levelStar"), nullptr, false);
  if (!list.is_array()) {
    engine::Debug::LogWarning("Configs: the stored level stars are not a list; none read");
    return;
  }
  for (auto& entry : list) {
    // An entry that isn't a string is turned into its JSON text, so it can be tested and logged
    // like the others.
    std::string text = entry.is_string() ? entry.get<std::string>() : entry.dump();
    size_t cut = text.find('_');
    int level = 0, stars = 0;
    if (cut == std::string::npos || !ParseWhole(std::string_view(text).substr(0, cut), level) ||
        !ParseWhole(std::string_view(text).substr(cut + 1), stars)) {
      engine::Debug::LogWarning("Configs: skipped the level stars entry " + text);
      continue;
    }
    // If a level occurs twice in the list, the later entry wins, even with fewer stars.
    currDic_LevelStars[level] = stars;
  }
}

int Configs::LevelStar(int level) {
  // find is used because operator[] would insert the level, and the next SetLevelStar would then
  // store it.
  auto it = currDic_LevelStars.find(level);
  return it == currDic_LevelStars.end() ? 0 : it->second;
}

int Configs::GetCountStars() {
  int total = 0;
  for (auto& [level, stars] : currDic_LevelStars) total += stars;
  return total;
}

void Configs::SetCurrLevel(int level) {
  // Progress only moves forward, measured against the field and not the store. With 8 stored but
  // not yet loaded, currLevel is still 1 and a call with 3 would overwrite the 8.
  if (level <= currLevel) return;
  currLevel = level;
  StoreInt("CURR_LEVEL", level);
}

int Configs::GetCurrLevel() { return currLevel = PlayerPrefs::GetInt("CURR_LEVEL", 1); }

// ------------------------------------------------------------------ tutorials, items, flags

void Configs::SetTut_1_Finished() { StoreInt("tut_1", 1); }
bool Configs::GetTut_1_Finished() { return PlayerPrefs::GetInt("tut_1", 0) == 1; }
void Configs::SetTut_2_Finished() { StoreInt("tut_2", 1); }
bool Configs::GetTut_2_Finished() { return PlayerPrefs::GetInt("tut_2", 1) == 1; }
void Configs::SetTut_3_Finished() { StoreInt("tut_3", 1); }
bool Configs::GetTut_3_Finished() { return PlayerPrefs::GetInt("tut_3", 0) == 1; }
void Configs::SetTut_4_Finished() { StoreInt("tut_4", 1); }
bool Configs::GetTut_4_Finished() { return PlayerPrefs::GetInt("tut_4", 0) == 1; }
void Configs::SetTut_Finished(TUT tut) { StoreInt(Name(tut), 1); }
bool Configs::GetTut_Finished(TUT tut) { return PlayerPrefs::GetInt(Name(tut), 0) == 1; }

void Configs::SetCount_ItemHelp(ITEMHELP_TYPE itemHelpType, int count) { StoreInt(Name(itemHelpType), count); }

int Configs::GetCount_ItemHelp(ITEMHELP_TYPE itemHelpType) {
  // Until a count is stored, undo starts with 3 and the other kinds with 4.
  return PlayerPrefs::GetInt(Name(itemHelpType), itemHelpType == ITEMHELP_TYPE::UNDO ? 3 : 4);
}

void Configs::SetRate() { StoreInt("rate", 1); }
bool Configs::GetRate() { return PlayerPrefs::GetInt("rate", 0) == 1; }
void Configs::SetRemoveAd() { StoreInt("remove_Ad", 1); }
bool Configs::GetRemoveAd() { return PlayerPrefs::GetInt("remove_Ad", 0) == 1; }

// ------------------------------------------------------------------ daily rewards

void Configs::SetDaily_FreeCoin() { StoreInt("daily_freecoin", GetCurrDayTime()); }
int Configs::GetDaily_FreeCoin() { return PlayerPrefs::GetInt("daily_freecoin", 0); }
// A key never written reads as 0, which is before any current day, so the reward starts out
// available and returns when the local date changes.
bool Configs::CheckDaily_FreeCoin() { return GetDaily_FreeCoin() < GetCurrDayTime(); }
void Configs::SetDaily_VideoCoin() { StoreInt("daily_videocoin", GetCurrDayTime()); }
int Configs::GetDaily_VideoCoin() { return PlayerPrefs::GetInt("daily_videocoin", 0); }
bool Configs::CheckDaily_VideoCoin() { return GetDaily_VideoCoin() < GetCurrDayTime(); }
void Configs::SetDaily_VideoCoin_Count(int count) { StoreInt("daily_videocoin_count", count); }

void Configs::SetDaily_VideoCoin_AddCount() {
  int count = GetDaily_VideoCoin_Count();
  // The stored number is what remains of DAILY_VIDEOCOIN_MAX, so a use takes one away and the
  // count stops at 0.
  if (count > 0) SetDaily_VideoCoin_Count(count - 1);
}

int Configs::GetDaily_VideoCoin_Count() { return PlayerPrefs::GetInt("daily_videocoin_count", DAILY_VIDEOCOIN_MAX); }
void Configs::SetDaily_FreeRevive() { StoreInt("daily_freerevive", GetCurrDayTime()); }
int Configs::GetDaily_FreeRevive() { return PlayerPrefs::GetInt("daily_freerevive", 0); }
bool Configs::CheckDaily_FreeRevive() { return true; }
