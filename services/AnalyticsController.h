// The analytics facade on the application root: the game's events, user
// properties and advert revenue, sent to the analytics service once it is
// ready. Until then LogEventFirebase keeps its events in a queue (the last
// 1,000; older ones are dropped and counted in one line) that goes out in
// order at readiness; every other report of that time is lost. Nothing here
// raises an error to its caller. Every reporting operation is static.
#pragma once
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "services/GiftDatabase.h"
#include "services/MediationType.h"
#include "services/platform/AnalyticsService.h"

// The common parameters of the publisher's events.
struct BaseEvent {
  std::string idUser, idGame, version, segemnt, country;
  BaseEvent() = default;
  // The package id and version name; the country comes with the backend context, which this build does not start.
  explicit BaseEvent(int);
};

// The one member of the level modes.
enum class UnlockCondition : int { Normal = 0 };

class AnalyticsController : public engine::Component {
 public:
  using Parameters = std::vector<AnalyticsParameter>;
  static constexpr size_t QUEUE_LIMIT = 1000;

  static constexpr const char* FIRST_OPEN = "g_first_open";
  static constexpr const char* SESSION_LOG = "g_session_log";
  static constexpr const char* LEVEL_LOG = "g_level_log";
  static constexpr const char* FUNCTION_LOG = "g_function_log";
  static constexpr const char* ADS_LOG = "g_ads_log";
  static constexpr const char* IAP_LOG = "g_iap_log";
  static constexpr const char* RESOUCE_LOG = "g_resouce_log";
  class Keys {
   public:
    static constexpr const char* RealtimeAdRevenueGoogle = "ad_impression";
    static constexpr const char* RealtimeAdRevenue = "ad_revenue_sdk";
    static constexpr const char* AdSubRevenue = "sub_revenue";
  };

  // Seconds spent in interstitials and rewarded videos this run.
  static inline double ad_duration = 0;

  static bool firebaseInitialized() { return m_firebaseInitialized; }
  // Setting it true sends what LogEventFirebase queued, in order, once.
  static void set_firebaseInitialized(bool value);
  static size_t queuedCount() { return onFinishFirebaseInit.size(); }

  // Queued while the service is not ready.
  static void LogEventFirebase(const std::string& eventName, const Parameters& parameters = {});
  static void LogRequestVideoReward(const std::string& placement);
  // "watch_video_game", then the completion of the video's placement.
  static void LogWatchVideo(const std::string& action, bool isHasVideo, bool isHasInternet, const std::string& level);
  static void LogClickToVideoReward(const std::string& placement);
  static void LogVideoRewardShowDone(const std::string& placement);
  static void LogWatchInter(const std::string& action, bool isHasVideo, const std::string& level);
  static void LogOpenMaxShow();
  // Analytics when ready; the attribution service always.
  static void LogAdsRevenue(const std::string& adSource, const std::string& adUnitName, const std::string& adFormat,
                            double value, const std::string& currency, MediationType mediationType,
                            bool isSubRevenue);
  // "retent_type", "days_played" and "level" as user properties; runs at quit.
  static void SetUserProperties();
  static void LogBuyInapp(const std::string& inappID, const std::string& trancstionID);
  static void ResouceLog(GiftType typeSource, ActionGiftType method, int value, const std::string& placement);
  static void SelectLevelEditorChoice(int level);
  static void LogStartLevel(int level, UnlockCondition unlockCondition);
  static void LogLevelEnd(int level, UnlockCondition unlockCondition, bool succes);
  // Sent without the readiness test.
  static void LogIAPSDK(const std::string& currentLevel, const std::string& currentMode, double iapValue,
                        const std::string& iapCurrency);
  static void LogOpenFirstStory(const std::string& value);
  static void LogVideoRewardShow(const std::string& placement, int level);
  static void LogVideoRewardShow(const std::string& placement);
  static void LogVideoRewardLoadFail(const std::string& placement, const std::string& errormsg);
  static void LogInterLoadFail(const std::string& errormsg);
  static void LogInterLoad();
  static void LogInterShow(const std::string& action, int level);
  // "ad_inter_show", then an event named by the text itself.
  static void LogInterShow(const std::string& actionWatchLog);
  static void LogInterClick();
  static void LogTutLevelStart(int level);
  static void LogTutLevelEnd(int level);
  static void LogDayPlayed(int day);
  static void LogBuyInappAdjust(const std::string&, const std::string&) {}
  static void LogVideoRewardEligible() {}
  static void LoadInterEligible() {}
  static void LogInterReady() {}
  static void LogVideoRewardReady() {}

  // True and False, as the service's parameters spell them.
  static const char* BoolText(bool value) { return value ? "True" : "False"; }

  void OnApplicationQuit() override { SetUserProperties(); }
  static void Reset();

 private:
  // Sends when ready; an error of the service is dropped with a line.
  static void Send(const std::string& name, const Parameters& parameters);
  static void SendNow(const std::string& name, const Parameters& parameters);
  static bool DeviceReachable();

  static inline bool m_firebaseInitialized = false;
  static inline std::deque<std::pair<std::string, Parameters>> onFinishFirebaseInit;
  static inline size_t droppedBeforeReady_ = 0;
};
