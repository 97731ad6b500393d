/*
 * Turns the game's calls into named events with parameter lists and hands them to the platform's
 * analytics service. Send drops an event while the ready flag is false, LogEventFirebase stores it
 * in a queue instead, and both end in SendNow, which turns a service error into a warning. Setting
 * the ready flag to true empties that queue through SendNow as well. The flag, the queue and the
 * drop count are static, so reports work without a component instance; the instance serves the
 * quit callback that sends the user properties. Advert revenue also goes to the attribution
 * service, whatever the flag says.
 */
#include "services/AnalyticsController.h"

#include "engine/core/Debug.h"
#include "engine/scene/Content.h"
#include "services/AppFlyerTavro.h"
#include "services/Config.h"
#include "services/GameServices.h"
#include "services/UseProfile.h"
#include "services/platform/PlatformServices.h"

REGISTER_COMPONENT(AnalyticsController);

// The int is unnamed and unused; it selects this constructor over the default one, which leaves
// all the texts empty. Here idUser, segemnt and country stay empty.
BaseEvent::BaseEvent(int) : idGame(Config::package_name), version(Config::versionName) {}

// Queued events are discarded unsent and without a warning, because the drop count is cleared with
// them.
void AnalyticsController::Reset() {
  m_firebaseInitialized = false;
  onFinishFirebaseInit.clear();
  droppedBeforeReady_ = 0;
  ad_duration = 0;
}

// Setting false leaves the queue and the drop count alone, so later LogEventFirebase calls add to
// what is already waiting.
void AnalyticsController::set_firebaseInitialized(bool value) {
  // The flag changes before the queue is sent, so an event logged during the loop below goes
  // straight out and is not queued again.
  m_firebaseInitialized = value;
  if (!value) return;
  if (droppedBeforeReady_ > 0)
    engine::Debug::LogWarning("AnalyticsController: " + std::to_string(droppedBeforeReady_) +
                              " events from before the service was ready were dropped; the queue keeps the last " +
                              std::to_string(QUEUE_LIMIT));
  droppedBeforeReady_ = 0;
  // The loop runs over a local copy, so nothing logged meanwhile can change the container under
  // it. A moved-from deque has no guaranteed content, hence the explicit clear; a second call with
  // true then finds nothing to repeat.
  auto queued = std::move(onFinishFirebaseInit);
  onFinishFirebaseInit.clear();
  for (auto& [name, parameters] : queued) SendNow(name, parameters);
}

// Does not look at the ready flag; that is left to the callers. The catch confines a failure to
// one event, so the rest of a queue, or the second event of a pair, still goes out.
void AnalyticsController::SendNow(const std::string& name, const Parameters& parameters) {
  try {
    PlatformServices::Get().analytics().LogEvent(name, parameters);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("AnalyticsController: ") + e.what() + "; the event is dropped");
  }
}

void AnalyticsController::Send(const std::string& name, const Parameters& parameters) {
  if (m_firebaseInitialized) SendNow(name, parameters);
}

// Runs while the parameters of LogInterShow are being built, so the connection is queried even
// when Send then drops the event.
bool AnalyticsController::DeviceReachable() { return GameServices::Instance()->IntenetAvaiable(); }

void AnalyticsController::LogEventFirebase(const std::string& eventName, const Parameters& parameters) {
  if (m_firebaseInitialized) {
    SendNow(eventName, parameters);
    return;
  }
  onFinishFirebaseInit.emplace_back(eventName, parameters);
  // The limit is tested after the insertion, so event 1,001 is stored first and then the oldest
  // one leaves. With 1,005 events the first five are gone and the count is 5.
  if (onFinishFirebaseInit.size() > QUEUE_LIMIT) {
    onFinishFirebaseInit.pop_front();
    ++droppedBeforeReady_;
  }
}

void AnalyticsController::LogRequestVideoReward(const std::string& placement) {
  Send("ads_reward_offer", {{"placement", placement}});
}

void AnalyticsController::LogWatchVideo(const std::string& action, bool isHasVideo, bool isHasInternet,
                                        const std::string& level) {
  Send("watch_video_game", {{"actionWatch", action},
                            {"has_ads", BoolText(isHasVideo)},
                            {"has_internet", BoolText(isHasInternet)},
                            {"level", level}});
  // The action doubles as the placement of the completion event. A caller that also reports
  // LogVideoRewardShowDone for the same video would count it twice.
  LogVideoRewardShowDone(action);
}

void AnalyticsController::LogClickToVideoReward(const std::string& placement) {
  Send("ads_reward_click", {{"placement", placement}});
}

void AnalyticsController::LogVideoRewardShowDone(const std::string& placement) {
  Send("ads_reward_complete", {{"placement", placement}});
}

void AnalyticsController::LogWatchInter(const std::string& action, bool isHasVideo, const std::string& level) {
  Send("show_inter", {{"actionWatch", action}, {"has_ads", BoolText(isHasVideo)}, {"level", level}});
}

void AnalyticsController::LogOpenMaxShow() { Send("ads_openmax_show", {}); }

void AnalyticsController::LogAdsRevenue(const std::string& adSource, const std::string& adUnitName,
                                        const std::string& adFormat, double value, const std::string& currency,
                                        MediationType mediationType, bool isSubRevenue) {
  if (m_firebaseInitialized) {
    std::string level = std::to_string(UseProfile::CurrentLevel());
    // One list serves all the revenue events below. The source goes out under three keys and the
    // level, as text, under two, so a change to either value must reach each of its keys.
    Parameters parameters = {{"ad_source", adSource},
                             {"ad_unit_name", adUnitName},
                             {"ad_format", adFormat},
                             {"play_mode", "Free"},
                             {"location", adSource},
                             {"ad_network", adSource},
                             {AnalyticsService::ParameterValue, value},
                             {AnalyticsService::ParameterCurrency, currency},
                             {"Level_", level},
                             {AnalyticsService::ParameterLevel, level}};
    SendNow(Keys::RealtimeAdRevenue, parameters);
    SendNow(Keys::RealtimeAdRevenueGoogle, parameters);
    if (isSubRevenue) SendNow(Keys::AdSubRevenue, parameters);
  }
  // Stands outside the readiness test: revenue from before readiness reaches attribution, but it
  // is not queued and so never reaches analytics.
  AppFlyerTavro::LogRevenue(adSource, mediationType, adUnitName, adFormat, value, currency);
}

void AnalyticsController::SetUserProperties() {
  if (!m_firebaseInitialized) return;
  const std::pair<const char*, int> properties[] = {{"retent_type", UseProfile::RetentionD()},
                                                    {"days_played", UseProfile::DaysPlayed()},
                                                    {"level", UseProfile::CurrentLevel()}};
  for (auto& [name, value] : properties) {
    // The try sits inside the loop, so one refused property does not keep the following ones from
    // being sent.
    try {
      PlatformServices::Get().analytics().SetUserProperty(name, std::to_string(value));
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(std::string("AnalyticsController: ") + e.what() + "; the property is dropped");
    }
  }
}

// The transaction id is ignored. The event takes the queueing route, so a purchase made before
// readiness is still reported.
void AnalyticsController::LogBuyInapp(const std::string& inappID, const std::string&) {
  LogEventFirebase("inapp_event", {{"id", inappID}});
}

void AnalyticsController::ResouceLog(GiftType typeSource, ActionGiftType method, int value,
                                     const std::string& placement) {
  // Default construction leaves the five common texts empty, so their keys go out with empty
  // values.
  BaseEvent common;
  // The level is read now, so a queued event carries the level of the moment it was logged, not
  // that of readiness. It stays a number, while the value is sent as text.
  LogEventFirebase(RESOUCE_LOG, {{"id_user", common.idUser},
                                 {"id_game", common.idGame},
                                 {"version", common.version},
                                 {"segment", common.segemnt},
                                 {"country", common.country},
                                 {"level", UseProfile::CurrentLevel()},
                                 {"type_source", GiftTypeName(typeSource)},
                                 {"method", ActionGiftTypeName(method)},
                                 {"value", std::to_string(value)},
                                 {"placement", placement}});
}

void AnalyticsController::SelectLevelEditorChoice(int level) { Send("select_level_editorChoice", {{"level", level}}); }

// The unlock condition is ignored and the mode is fixed text. The level goes out as text here, but
// as a number in SelectLevelEditorChoice.
void AnalyticsController::LogStartLevel(int level, UnlockCondition) {
  Send(AnalyticsService::EventLevelStart, {{AnalyticsService::ParameterLevel, std::to_string(level)},
                                           {"level_mode", "Normal"}});
}

void AnalyticsController::LogLevelEnd(int level, UnlockCondition, bool succes) {
  Send(AnalyticsService::EventLevelEnd, {{AnalyticsService::ParameterLevel, std::to_string(level)},
                                         {"level_mode", "Normal"},
                                         {AnalyticsService::ParameterSuccess, BoolText(succes)}});
}

void AnalyticsController::LogIAPSDK(const std::string& currentLevel, const std::string& currentMode, double iapValue,
                                    const std::string& iapCurrency) {
  SendNow("iap_sdk", {{AnalyticsService::ParameterLevel, currentLevel},
                      {"level_mode", currentMode},
                      {AnalyticsService::ParameterValue, iapValue},
                      {AnalyticsService::ParameterCurrency, iapCurrency}});
}

void AnalyticsController::LogOpenFirstStory(const std::string& value) {
  Send("first_open_story", {{"first_open", value}});
}

void AnalyticsController::LogVideoRewardShow(const std::string& placement, int level) {
  Send("ads_reward_show", {{"placement", placement}, {"level", level}});
}

// Shares its event name with the overload above, so "ads_reward_show" arrives both with and
// without a level.
void AnalyticsController::LogVideoRewardShow(const std::string& placement) {
  Send("ads_reward_show", {{"placement", placement}});
}

void AnalyticsController::LogVideoRewardLoadFail(const std::string& placement, const std::string& errormsg) {
  Send("ads_reward_fail", {{"placement", placement}, {"errormsg", errormsg}});
}

void AnalyticsController::LogInterLoadFail(const std::string& errormsg) { Send("ad_inter_fail", {{"errormsg", errormsg}}); }

void AnalyticsController::LogInterLoad() { Send("ad_inter_load", {}); }

void AnalyticsController::LogInterShow(const std::string& action, int level) {
  Send("ad_inter_show",
       {{"actionWatch", action}, {"has_internet", BoolText(DeviceReachable())}, {"level", level}});
}

// The text travels under "action_watch" here and under "actionWatch" in the other overload, so
// anything reading "ad_inter_show" has to know both keys.
void AnalyticsController::LogInterShow(const std::string& actionWatchLog) {
  Send("ad_inter_show", {{"action_watch", actionWatchLog}, {"has_internet", BoolText(DeviceReachable())}});
  // An empty text gives an event without a name; if the service refuses it, SendNow logs that and
  // the first event has already gone out.
  Send(actionWatchLog, {});
}

void AnalyticsController::LogInterClick() { Send("ad_inter_click", {}); }

// The level is part of the event name: level 3 gives "tutorial_start_3", with no parameters.
void AnalyticsController::LogTutLevelStart(int level) { Send("tutorial_start_" + std::to_string(level), {}); }

void AnalyticsController::LogTutLevelEnd(int level) { Send("tutorial_end_" + std::to_string(level), {}); }

void AnalyticsController::LogDayPlayed(int day) { Send("day_played", {{"day", day}}); }
