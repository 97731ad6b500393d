// The publisher layer's player profile: static properties over the platform
// preferences store, each bound to one key, and the per-item key families.
// Setters write and flush at once unless said otherwise. Dates are stored as
// the decimal text of a 64-bit date value (ticks and kind); the current time
// comes from the services' clock. Main thread only.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "services/GiftDatabase.h"

class UseProfile {
 public:
  // Called when Coin or Health is written; nothing in the game subscribes.
  static inline engine::Event<> evtCoinChange;
  // Interstitials shown in this run (the ad wrapper counts them); not stored.
  static inline int NumberOfAdsInPlay = 0;

  static inline const std::string IS_FIRST_INSTALL = "IsFirstInstall";
  static inline const std::string NAME_PLAYER = "FB_NAME_v2";
  static inline const std::string AVATAR_ID_LOCAL = "Avatar_ID";
  static inline const std::string SCORE_PVP = "ScorePvP";
  static inline const std::string PLAYFAB_ID = "PlayFabId";
  static inline const std::string _CurrentLevelMode = "Normal";

  static int CurrentLevel();
  static void set_CurrentLevel(int value);
  static int CurrentLevelPlay();
  static void set_CurrentLevelPlay(int value);
  static bool IsFirstInstall();
  static void set_IsFirstInstall(bool value);
  // True until something writes it; nothing in this game does.
  static bool IsFirstTimeInstall();
  static void set_IsFirstTimeInstall(bool value);
  static bool IsReInstallSyncData();
  static void set_IsReInstallSyncData(bool value);
  static bool IsRemoveAds();
  static void set_IsRemoveAds(bool value);
  static bool OnSound();
  static void set_OnSound(bool value);
  static bool OnMusic();
  static void set_OnMusic(bool value);
  static bool OnVibration();
  static void set_OnVibration(bool value);
  static bool OnNotification();
  static void set_OnNotification(bool value);
  // The consent value, true by default.
  static bool GDPRContentValue();
  static void set_GDPRContentValue(bool value);
  // True once a consent choice has been stored.
  static bool HasGDPRContentChoice();
  // What the adverts are told: consent only when the player gave it.
  static bool AdvertisingConsentGiven();
  // RetentionD and PayingType share the key "retent_type"; RetentionD stores
  // a negative value as 0, PayingType stores any value.
  static int RetentionD();
  static void set_RetentionD(int value);
  static int PayingType();
  static void set_PayingType(int value);
  static int DaysPlayed();
  static void set_DaysPlayed(int value);
  static bool LoggedRevenueCents();
  static void set_LoggedRevenueCents(bool value);
  static int PreviousRevenueD0_D1();
  static void set_PreviousRevenueD0_D1(int value);
  static float RevenueD0_D1();
  static void set_RevenueD0_D1(float value);
  static int NumberOfDisplayedInterstitialD0_D1();
  static void set_NumberOfDisplayedInterstitialD0_D1(int value);
  static int PreviousRevenueD1();
  static void set_PreviousRevenueD1(int value);
  static float RevenueD1();
  static void set_RevenueD1(float value);
  static int NumberOfDisplayedInterstitialD1();
  static void set_NumberOfDisplayedInterstitialD1(int value);
  // Absent: now minus one day, stored on the first read.
  static engine::DateTime FirstTimeOpenGame();
  static void set_FirstTimeOpenGame(const engine::DateTime& value);
  static engine::DateTime LastTimeOpenGame();
  static void set_LastTimeOpenGame(const engine::DateTime& value);
  static engine::DateTime LastTimeOnline();
  static void set_LastTimeOnline(const engine::DateTime& value);
  // Stored as the date's text ("yyyy-MM-dd HH:mm:ss"); absent: 0001-01-01 00:00:00.
  static engine::DateTime LastTimePlayFab();
  static void set_LastTimePlayFab(const engine::DateTime& value);
  // A 64-bit number stored as text; 0 when absent or not a number.
  static int64_t LastTimeSync();
  static bool CanShowRate();
  static void set_CanShowRate(bool value);
  static int LevelShowedRate();
  static void set_LevelShowedRate(int value);
  static int NumberOfAdsInDay();
  static void set_NumberOfAdsInDay(int value);
  static int NumberInterShowed();
  static void set_NumberInterShowed(int value);
  static int NumberRewardShowed();
  static void set_NumberRewardShowed(int value);
  // Writing also calls evtCoinChange and raises the gold message before the flush.
  static int Coin();
  static void set_Coin(int value);
  // The same stored value, written without callback or message.
  static int CoinSync();
  static void set_CoinSync(int value);
  // Reads 0 always; writing does nothing while health is unlimited.
  static int Health();
  static void set_Health(int value);
  static bool IsUnlimitedHealth();
  static engine::DateTime TimeEndUnlimitedHealth();
  static void set_TimeEndUnlimitedHealth(const engine::DateTime& value);
  static engine::DateTime TimeLastOverHealth();
  static void set_TimeLastOverHealth(const engine::DateTime& value);
  static bool IsRefillHealth();
  static void set_IsRefillHealth(bool value);
  static std::string PieceData();
  static void set_PieceData(const std::string& value);
  static int64_t VersionData();
  static void set_VersionData(int64_t value);
  static std::string NamePlayer();
  static void set_NamePlayer(const std::string& value);
  static std::string AvatarLink();
  static void set_AvatarLink(const std::string& value);
  static std::string FlagLink();
  static void set_FlagLink(const std::string& value);
  static int AvatarIDLocal();
  static void set_AvatarIDLocal(int value);
  static int ScorePvP();
  static void set_ScorePvP(int value);
  static std::string JsonDataPlay();
  static void set_JsonDataPlay(const std::string& value);
  static std::string PlayFabId();
  static void set_PlayFabId(const std::string& value);
  static bool IsLoggedIn();
  static void set_IsLoggedIn(bool value);
  static bool IsLoggedInByFBorGG() { return IsLoggedIn(); }
  // A sign-in code kept out of the plain preferences: in a file of the data
  // folder that only the user may read.
  static std::string AuthCodeGG();
  static void set_AuthCodeGG(const std::string& value);
  // The setter logs that it was set, never the value.
  static std::string LinkedId();
  static void set_LinkedId(const std::string& value);
  static bool IsTrackedPremission();
  static void set_IsTrackedPremission(bool value);
  static bool IsAcceptTracker();
  static void set_IsAcceptTracker(bool value);
  static int IQScore();
  static void set_IQScore(int value);
  static int NumberLoseLevelInDay();
  static void set_NumberLoseLevelInDay(int value);
  static int NumPlayedInDay();
  static void set_NumPlayedInDay(int value);

  // Item counts ("num_item_" + the kind's name), not flushed. The default is
  // the table's count for the kind (else defaultNum), overridden by the
  // remote integer "default_num_<kind>_item".
  static int GetNumItem(GiftType typeItem, int defaultNum);
  static void SetItem(GiftType typeItem, int amount);
  // Nothing for a spend while the kind is unlimited; no lower bound.
  static void AddItem(GiftType typeItem, int amount);
  // Never for ReturnItem, MangetItem, FanItem and IceItem; else while the end time is later than now.
  static bool IsUnlimitedItem(GiftType typeItem);
  static bool IsUseItem(GiftType typeItem);
  static void UseItem(GiftType typeItem, bool isUse);
  static engine::DateTime GetTimeEndUnlimitedItem(GiftType typeItem);
  // From the stored end time, or from now when that has passed.
  static void AddTimeEndUnlimitedItem(GiftType typeItem, int seccons);
  static void SetTimeEndUnlimitedItem(GiftType typeItem, int64_t timeEnd);
  static void AddTimeEndUnlimitedHealth(int seconds);
  static int GetCurrentTurnSuggetBuyItemVideo(GiftType typeItem);
  static void AddTurnSuggetBuyItemVideo(GiftType typeItem, int value);
  static void SetTurnSuggetBuyItemVideo(GiftType typeItem, int value);
  static engine::DateTime GetLastTimeOverSuggetVideoBuyItem(GiftType typeItem);
  static void SetLastTimeOverSuggetVideoBuyItem(GiftType typeItem, const engine::DateTime& time);

  // The profile's current (local) time.
  static engine::DateTime Now();
  // Where AuthCodeGG is kept.
  static std::string CredentialPath();
};
