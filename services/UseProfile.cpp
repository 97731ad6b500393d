/*
 * Reads and writes the player's profile through TavroPlayerPrefs, with no copy held here, so each
 * getter sees the latest stored value. File-local helpers turn flags, 64-bit numbers and dates
 * into what the store accepts; macros build the plain getter and setter pairs from them, and the
 * properties with limits, notifications or shared keys are written by hand. Item data uses one key
 * per kind, and item counts feed the rules for spending and using. Reading a date can itself write
 * to the store. The sign-in code alone bypasses the store and lives in its own file.
 */
#include "services/UseProfile.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "app/GameEvent.h"
#include "app/GameUtils.h"
#include "app/PlayerPrefs_T.h"
#include "engine/core/Debug.h"
#include "engine/io/File.h"
#include "services/FirebaseConfig.h"
#include "services/RemoteConfigController.h"
#include "services/StringHelper.h"
#include "services/TavroPlayerPrefs.h"
#include "services/platform/PlatformServices.h"

namespace {

using Prefs = TavroPlayerPrefs;

// Only a stored 1 reads as true; another number, such as 2, reads as false whatever the default.
bool GetBool(const std::string& key, bool defaultValue) { return Prefs::GetInt(key, defaultValue ? 1 : 0) == 1; }
void SetBool(const std::string& key, bool value) {
  Prefs::SetInt(key, value ? 1 : 0);
  Prefs::Save();
}
// In this file a plain SetInt writes and flushes, while Prefs::SetInt only writes. Mixing them up
// changes when a value reaches the disk.
void SetInt(const std::string& key, int value) {
  Prefs::SetInt(key, value);
  Prefs::Save();
}
void SetFloat(const std::string& key, float value) {
  Prefs::SetFloat(key, value);
  Prefs::Save();
}
void SetString(const std::string& key, const std::string& value) {
  Prefs::SetString(key, value);
  Prefs::Save();
}

// Accepts the text only if all of it is one number in range: "12x" fails because parsing stops at
// the x, and so do empty text and a leading space or plus sign. After "12x" `out` already holds
// 12, so callers must look at the result before using it.
bool ParseInt64(const std::string& text, int64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}
int64_t GetInt64(const std::string& key, int64_t defaultValue) {
  int64_t v = 0;
  return ParseInt64(Prefs::GetString(key), v) ? v : defaultValue;
}

// Kept as text because the date value has 64 bits and the store's numbers are handled here as int.
void SetDate(const std::string& key, const engine::DateTime& value) {
  SetString(key, std::to_string(Quorv::PlayerPrefs_T::ToBinary(value)));
}
// The stored date; when there is none, now minus one day, stored at once.
engine::DateTime GetDate(const std::string& key) {
  int64_t binary = 0;
  if (ParseInt64(Prefs::GetString(key), binary)) return Quorv::PlayerPrefs_T::FromBinary(binary);
  // A day ago is already past, so an unlimited period that was never granted counts as ended.
  // Storing it fixes the moment; otherwise each read would return a later date. Text that doesn't
  // parse is replaced in the same way.
  engine::DateTime value = UseProfile::Now().AddDays(-1);
  SetDate(key, value);
  return value;
}

// The kind's name is part of the key, so a changed name would leave the player's old values under
// a key that is no longer read.
std::string ItemKey(const char* prefix, GiftType type) { return prefix + GiftTypeName(type); }

}  // namespace

// End times are both built from this value and compared with it, which keeps the two sides in
// local time.
engine::DateTime UseProfile::Now() { return PlatformServices::Get().clock().UtcNow().ToLocalTime(); }

// Name is also pasted into the setter, so CurrentLevel yields CurrentLevel and set_CurrentLevel,
// and the header must declare both with the same types. Reading an absent value returns Default
// without storing it. Key is evaluated inside the member function, which is why the class's own
// constants, such as NAME_PLAYER, work unqualified.
#define QUINDLE_PROFILE_INT(Name, Key, Default)            \
  int UseProfile::Name() { return Prefs::GetInt(Key, Default); } \
  void UseProfile::set_##Name(int value) { SetInt(Key, value); }
#define QUINDLE_PROFILE_BOOL(Name, Key, Default)                 \
  bool UseProfile::Name() { return GetBool(Key, Default); } \
  void UseProfile::set_##Name(bool value) { SetBool(Key, value); }
#define QUINDLE_PROFILE_TEXT(Name, Key)                         \
  std::string UseProfile::Name() { return Prefs::GetString(Key, ""); } \
  void UseProfile::set_##Name(const std::string& value) { SetString(Key, value); }
// Unlike the other generated getters, this one may write and flush, since GetDate stores a missing
// date.
#define QUINDLE_PROFILE_DATE(Name, Key)                    \
  engine::DateTime UseProfile::Name() { return GetDate(Key); } \
  void UseProfile::set_##Name(const engine::DateTime& value) { SetDate(Key, value); }

// The last argument is what a player without a stored value gets, so changing it affects those
// players only. CoinSync reads the same key as Coin but falls back to 50, whereas Coin takes its
// fallback from the gift table.
QUINDLE_PROFILE_INT(CurrentLevel, StringHelper::CURRENT_LEVEL, 1)
QUINDLE_PROFILE_INT(CurrentLevelPlay, StringHelper::CURRENT_LEVEL_PLAY, 1)
QUINDLE_PROFILE_BOOL(IsFirstInstall, IS_FIRST_INSTALL, false)
QUINDLE_PROFILE_BOOL(IsFirstTimeInstall, StringHelper::FIRST_TIME_INSTALL, true)
QUINDLE_PROFILE_BOOL(IsReInstallSyncData, StringHelper::IS_REINSTALL_SYNC_DATA, true)
QUINDLE_PROFILE_BOOL(IsRemoveAds, StringHelper::REMOVE_ADS, false)
QUINDLE_PROFILE_BOOL(OnSound, StringHelper::ONOFF_SOUND, true)
QUINDLE_PROFILE_BOOL(OnMusic, StringHelper::ONOFF_MUSIC, true)
QUINDLE_PROFILE_BOOL(OnVibration, StringHelper::ONOFF_VIBRATION, true)
QUINDLE_PROFILE_BOOL(OnNotification, StringHelper::ONOFF_NOTIFICATION, true)
QUINDLE_PROFILE_BOOL(GDPRContentValue, StringHelper::GDPRContentValue, true)
QUINDLE_PROFILE_INT(DaysPlayed, StringHelper::DAYS_PLAYED, 1)
QUINDLE_PROFILE_BOOL(LoggedRevenueCents, StringHelper::LOGGED_REVENUE_CENTS, false)
QUINDLE_PROFILE_INT(NumberOfDisplayedInterstitialD0_D1, StringHelper::NUMBER_OF_DISPLAYED_INTERSTITIAL_D0_D1, 0)
QUINDLE_PROFILE_INT(NumberOfDisplayedInterstitialD1, StringHelper::NUMBER_OF_DISPLAYED_INTERSTITIAL_D1, 0)
QUINDLE_PROFILE_DATE(FirstTimeOpenGame, StringHelper::FIRST_TIME_OPEN_GAME)
QUINDLE_PROFILE_DATE(LastTimeOpenGame, StringHelper::LAST_TIME_OPEN_GAME)
QUINDLE_PROFILE_DATE(LastTimeOnline, StringHelper::LAST_TIME_ONLINE)
QUINDLE_PROFILE_BOOL(CanShowRate, StringHelper::CAN_SHOW_RATE, true)
QUINDLE_PROFILE_INT(LevelShowedRate, StringHelper::LEVEL_SHOWED_RATE, 0)
QUINDLE_PROFILE_INT(NumberOfAdsInDay, StringHelper::NUMBER_OF_ADS_IN_DAY, 0)
QUINDLE_PROFILE_INT(NumberInterShowed, StringHelper::NUMBER_INTER_SHOWED, 0)
QUINDLE_PROFILE_INT(NumberRewardShowed, StringHelper::NUMBER_REWARD_SHOWED, 0)
QUINDLE_PROFILE_INT(CoinSync, StringHelper::COIN, 50)
QUINDLE_PROFILE_DATE(TimeEndUnlimitedHealth, StringHelper::TIME_END_UNLIMITED_HEALTH)
QUINDLE_PROFILE_DATE(TimeLastOverHealth, StringHelper::TIME_LAST_OVER_HEALTH)
QUINDLE_PROFILE_BOOL(IsRefillHealth, StringHelper::IS_REFILL_HEALTH, false)
QUINDLE_PROFILE_TEXT(PieceData, StringHelper::PIECE_DATA)
QUINDLE_PROFILE_TEXT(NamePlayer, NAME_PLAYER)
QUINDLE_PROFILE_TEXT(AvatarLink, StringHelper::AVATAR_LINK)
QUINDLE_PROFILE_TEXT(FlagLink, StringHelper::FLAG_LINK)
QUINDLE_PROFILE_INT(AvatarIDLocal, AVATAR_ID_LOCAL, 0)
QUINDLE_PROFILE_INT(ScorePvP, SCORE_PVP, 0)
QUINDLE_PROFILE_TEXT(JsonDataPlay, StringHelper::JSON_DATA_PLAY)
QUINDLE_PROFILE_TEXT(PlayFabId, PLAYFAB_ID)
QUINDLE_PROFILE_BOOL(IsLoggedIn, StringHelper::IS_LOGGED_IN, false)
QUINDLE_PROFILE_BOOL(IsTrackedPremission, StringHelper::IS_TRACKED_PREMISSION, false)
QUINDLE_PROFILE_BOOL(IsAcceptTracker, StringHelper::IS_ACCEPT_TRACKED_PREMISSION, false)
QUINDLE_PROFILE_INT(IQScore, StringHelper::IQ_SCORE, 0)
QUINDLE_PROFILE_INT(NumberLoseLevelInDay, StringHelper::NUM_LOSE_LEVEL_TO_DAY, 0)
QUINDLE_PROFILE_INT(NumPlayedInDay, StringHelper::NUM_PLAYED_IN_DAY, 0)

#undef QUINDLE_PROFILE_INT
#undef QUINDLE_PROFILE_BOOL
#undef QUINDLE_PROFILE_TEXT
#undef QUINDLE_PROFILE_DATE

bool UseProfile::HasGDPRContentChoice() { return Prefs::HasKey(StringHelper::GDPRContentValue); }
// The key test is needed because GDPRContentValue is true by default and would report consent
// nobody gave. No key gives false, a stored 0 false, a stored 1 true.
bool UseProfile::AdvertisingConsentGiven() { return HasGDPRContentChoice() && GDPRContentValue(); }

int UseProfile::RetentionD() { return Prefs::GetInt(StringHelper::RETENTION_D, 0); }
// The floor of 0 applies on writing only; the getter returns whatever is under the key, which
// set_PayingType writes too.
void UseProfile::set_RetentionD(int value) { SetInt(StringHelper::RETENTION_D, value < 0 ? 0 : value); }
int UseProfile::PayingType() { return Prefs::GetInt(StringHelper::PAYING_TYPE, 0); }
void UseProfile::set_PayingType(int value) { SetInt(StringHelper::PAYING_TYPE, value); }

int UseProfile::PreviousRevenueD0_D1() { return Prefs::GetInt(StringHelper::PREVIOUS_REVENUE_D0_D1, 0); }
void UseProfile::set_PreviousRevenueD0_D1(int value) {
  SetInt(StringHelper::PREVIOUS_REVENUE_D0_D1, value < 0 ? 0 : value);
}
float UseProfile::RevenueD0_D1() { return Prefs::GetFloat(StringHelper::REVENUE_D0_D1, 0); }
// Negative revenue is stored as 0, as for the other revenue values: -0.5 becomes 0.
void UseProfile::set_RevenueD0_D1(float value) { SetFloat(StringHelper::REVENUE_D0_D1, value < 0 ? 0 : value); }
int UseProfile::PreviousRevenueD1() { return Prefs::GetInt(StringHelper::PREVIOUS_REVENUE_D1, 0); }
void UseProfile::set_PreviousRevenueD1(int value) { SetInt(StringHelper::PREVIOUS_REVENUE_D1, value < 0 ? 0 : value); }
float UseProfile::RevenueD1() { return Prefs::GetFloat(StringHelper::REVENUE_D1, 0); }
void UseProfile::set_RevenueD1(float value) { SetFloat(StringHelper::REVENUE_D1, value < 0 ? 0 : value); }

engine::DateTime UseProfile::LastTimePlayFab() {
  std::string text = Prefs::GetString(StringHelper::LAST_TIME_PLAYFAB, engine::DateTime::MinValue().ToString());
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  // All six numbers must be read. Year and month are tested before DaysInMonth uses them, so the
  // order of the conditions matters. "2023-02-30 10:00:00" has six numbers but fails, as that
  // month has 28 days, and the result is MinValue.
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) != 6 || year < 1 ||
      month < 1 || month > 12 || day < 1 || day > engine::DateTime::DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59)
    return engine::DateTime::MinValue();
  return engine::DateTime(year, month, day, hour, minute, second);
}
void UseProfile::set_LastTimePlayFab(const engine::DateTime& value) {
  // The text must keep the layout the getter scans. It ends at whole seconds, so a fraction of a
  // second is lost on the way back.
  SetString(StringHelper::LAST_TIME_PLAYFAB, value.ToString());
}

int64_t UseProfile::LastTimeSync() { return GetInt64(StringHelper::LAST_TIME_SYNC, 0); }

// The table is consulted on each read, even when a count is stored, and `at` throws if it has no
// Coin entry.
int UseProfile::Coin() { return Prefs::GetInt(StringHelper::COIN, GiftDatabase::DefaultItem().at(GiftType::Coin)); }
void UseProfile::set_Coin(int value) {
  // The value is written before the callback and the message, so a listener that calls Coin gets
  // the new amount. Prefs::SetInt is used to leave the flush until after both.
  Prefs::SetInt(StringHelper::COIN, value);
  evtCoinChange.Invoke();
  GameUtils::RaiseMessage(*GameEvent::HomeMessages::GoldMessage::Instance());
  Prefs::Save();
}

int UseProfile::Health() { return 0; }
void UseProfile::set_Health(int value) {
  if (IsUnlimitedHealth()) return;
  Prefs::SetInt(StringHelper::HEALTH, value);
  evtCoinChange.Invoke();
  Prefs::Save();
}
// The comparison is strict: an end time equal to now has run out.
bool UseProfile::IsUnlimitedHealth() { return TimeEndUnlimitedHealth() > Now(); }

int64_t UseProfile::VersionData() { return GetInt64(StringHelper::VERSION_DATA, 0); }
void UseProfile::set_VersionData(int64_t value) { SetString(StringHelper::VERSION_DATA, std::to_string(value)); }

// AUTH_CODE_GG serves as a file name here, not as a preferences key.
std::string UseProfile::CredentialPath() {
  return PlatformServices::Get().dataDir() + "/service-state/credentials/" + StringHelper::AUTH_CODE_GG;
}

std::string UseProfile::AuthCodeGG() {
  std::string value;
  // A file that can't be read gives the same empty text as no code at all, so callers can't tell
  // the two apart.
  return engine::ReadFile(CredentialPath(), value) ? value : std::string();
}

void UseProfile::set_AuthCodeGG(const std::string& value) {
  std::filesystem::path path = CredentialPath();
  std::error_code ec;
  // An empty code means sign-out of the stored value: the file is deleted instead of written
  // empty. Passing `ec` keeps a failed removal from throwing.
  if (value.empty()) {
    std::filesystem::remove(path, ec);
    return;
  }
  // The caller isn't told about a failed write; only the warning shows it, and that leaves the
  // code itself out.
  if (!engine::WritePrivateFile(path.string(), value)) engine::Debug::LogWarning("UseProfile: the sign-in code cannot be kept");
}

std::string UseProfile::LinkedId() { return Prefs::GetString(StringHelper::LINKED_ID, ""); }
void UseProfile::set_LinkedId(const std::string& value) {
  engine::Debug::Log("UseProfile: the linked id was set");
  SetString(StringHelper::LINKED_ID, value);
}

int UseProfile::GetNumItem(GiftType typeItem, int defaultNum) {
  const std::string name = GiftTypeName(typeItem);
  auto& table = GiftDatabase::DefaultItem();
  // The caller's number matters only for kinds missing from the table. With 5 passed and 3 in the
  // table the default is 3; a remote 7 makes it 7; a stored count, even 0, beats them all.
  if (auto it = table.find(typeItem); it != table.end()) defaultNum = it->second;
  std::string remoteKey = FirebaseConfig::DEFAULT_NUM_ITEM;
  // The template must contain {0}: without it find returns npos and replace throws.
  remoteKey.replace(remoteKey.find("{0}"), 3, name);
  int fallback = RemoteConfigController::GetIntConfig(remoteKey, defaultNum);
  std::string key = StringHelper::NUM_ITEM + name;
  return Prefs::HasKey(key) ? Prefs::GetInt(key, fallback) : fallback;
}

// From the first write on, the table and remote defaults no longer reach this kind, because
// GetNumItem then finds a stored count.
void UseProfile::SetItem(GiftType typeItem, int amount) { Prefs::SetInt(ItemKey(StringHelper::NUM_ITEM, typeItem), amount); }

void UseProfile::AddItem(GiftType typeItem, int amount) {
  if (amount < 0 && IsUnlimitedItem(typeItem)) return;
  // The sum starts from the effective count, not from 0. With nothing stored and a default of 5,
  // adding -1 stores 4. Gains are added even while the kind is unlimited.
  SetItem(typeItem, GetNumItem(typeItem, 5) + amount);
}

bool UseProfile::IsUnlimitedItem(GiftType typeItem) {
  int v = static_cast<int>(typeItem);
  // This relies on the enum's numeric order: a kind inserted between ReturnItem and IceItem would
  // also never be unlimited. Returning first also avoids storing an end time for these kinds.
  if (v >= static_cast<int>(GiftType::ReturnItem) && v <= static_cast<int>(GiftType::IceItem)) return false;
  return GetTimeEndUnlimitedItem(typeItem) > Now();
}

bool UseProfile::IsUseItem(GiftType typeItem) {
  std::string key = ItemKey(StringHelper::USE_ITEM, typeItem);
  if (!IsUnlimitedItem(typeItem) && GetNumItem(typeItem, 5) <= 0) {
    // Running out clears the mark for good, not just for this answer. With count 0 and mark 1 the
    // mark becomes 0, and after restocking the item stays off until UseItem turns it on again.
    Prefs::SetInt(key, 0);
    return false;
  }
  return Prefs::GetInt(key, 0) != 0;
}

// Only marks the kind as in use; the count is left for AddItem to change.
void UseProfile::UseItem(GiftType typeItem, bool isUse) {
  Prefs::SetInt(ItemKey(StringHelper::USE_ITEM, typeItem), isUse ? 1 : 0);
}

engine::DateTime UseProfile::GetTimeEndUnlimitedItem(GiftType typeItem) {
  return GetDate(ItemKey(StringHelper::TIME_END_UNLIMITED_ITEM, typeItem));
}

void UseProfile::AddTimeEndUnlimitedItem(GiftType typeItem, int seccons) {
  engine::DateTime end = GetTimeEndUnlimitedItem(typeItem);
  engine::DateTime now = Now();
  // Remaining time is extended, but a gap in the past isn't charged. At 12:10, adding 600 seconds
  // turns an end of 12:30 into 12:40 and an end of 12:00 into 12:20.
  if (end < now) end = now;
  SetDate(ItemKey(StringHelper::TIME_END_UNLIMITED_ITEM, typeItem), end.AddSeconds(seccons));
}

// timeEnd must be a date in ToBinary form, not a number of seconds, because GetDate later decodes
// this text with FromBinary.
void UseProfile::SetTimeEndUnlimitedItem(GiftType typeItem, int64_t timeEnd) {
  SetString(ItemKey(StringHelper::TIME_END_UNLIMITED_ITEM, typeItem), std::to_string(timeEnd));
}

void UseProfile::AddTimeEndUnlimitedHealth(int seconds) {
  engine::DateTime end = TimeEndUnlimitedHealth();
  engine::DateTime now = Now();
  // An expired end is first moved up to now and stored, then the seconds are added. This takes two
  // writes, where the item version needs one, but the final end follows the same rule.
  if (end < now) {
    set_TimeEndUnlimitedHealth(now);
    end = now;
  }
  set_TimeEndUnlimitedHealth(end.AddSeconds(seconds));
}

int UseProfile::GetCurrentTurnSuggetBuyItemVideo(GiftType typeItem) {
  return Prefs::GetInt(ItemKey(StringHelper::CURRENT_TURN_SUGGET_VIDEO_BUY_ITEM, typeItem), 0);
}
// Goes through the setter and so is flushed at once, unlike AddItem. A negative value lowers the
// count, with no floor.
void UseProfile::AddTurnSuggetBuyItemVideo(GiftType typeItem, int value) {
  SetTurnSuggetBuyItemVideo(typeItem, GetCurrentTurnSuggetBuyItemVideo(typeItem) + value);
}
void UseProfile::SetTurnSuggetBuyItemVideo(GiftType typeItem, int value) {
  SetInt(ItemKey(StringHelper::CURRENT_TURN_SUGGET_VIDEO_BUY_ITEM, typeItem), value);
}

// For a kind with no stored time, the first read returns a day ago and keeps it, so later reads
// measure from that same moment.
engine::DateTime UseProfile::GetLastTimeOverSuggetVideoBuyItem(GiftType typeItem) {
  return GetDate(ItemKey(StringHelper::LAST_TIME_OVER_SUGGET_VIDEO_BUY_ITEM, typeItem));
}
void UseProfile::SetLastTimeOverSuggetVideoBuyItem(GiftType typeItem, const engine::DateTime& time) {
  SetDate(ItemKey(StringHelper::LAST_TIME_OVER_SUGGET_VIDEO_BUY_ITEM, typeItem), time);
}
