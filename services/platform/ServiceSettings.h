// The stand-ins' settings: "services.json" in the data folder, one section per
// service. A missing file means the built-in defaults; a broken one is logged
// with its line and the defaults stand; a member that does not fit is logged
// with its path and keeps its default. Build ids and keys are read here and
// are only ever reported as present or absent.
//
//   {
//     "seed": 7,                            the stand-ins' random source (default: the run's seed)
//     "online": "on",                       "on", "off", or "auto": try a TCP connection to "loopback"
//     "loopback": {"host": "127.0.0.1", "port": 8080},
//     "build": {"mediationSdkKey": "...", "attributionDevKey": "...", "attributionAppId": "...",
//               "adUnits": {"interstitial": "...", ...}},
//     "remoteConfig": {"fetchDelay": 0.5, "fetch": "success", "throttledUntil": "2030-01-01 00:00:00",
//                      "activation": "success"},
//     "analytics": {"dependencies": "available", "checkDelay": 0.2},
//     "attribution": {"conversionData": {"status": "organic"}, "conversionDelay": 0.5},
//     "push": {"tokenDelay": 0.5},
//     "ads": {"initDelay": 0.2,
//             "interstitial": {"fillRate": 1, "loadDelay": 0.5, "displayFailureRate": 0,
//                              "displayTime": 3, "revenue": 0.004}, ...}
//     "resourceCache": {"serverRoot": "http://127.0.0.1:8080/static", "stallCheck": 3, "connectTimeout": 10},
//     "notifications": {"desktop": true},
//     "consent": {"region": "not_required", "answerDelay": 0, "fetchWait": 3, "formWait": 600},
//     "gameService": {"localProfile": false, "type": 1, "playerId": "local-player", "playerName": "Rider"}
//   }
//
// The ad formats of "ads": interstitial, rewarded, appOpen, banner, mrec,
// secondInterstitial, secondAppOpen, secondBanner, secondRewardedInterstitial.
//
// A later service adds its own section (and its name to the known ones) and
// reads it from `document`.
#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/platform/LocalAdNetwork.h"
#include "services/platform/LocalGameService.h"
#include "services/platform/LocalAnalytics.h"
#include "services/platform/LocalAttribution.h"
#include "services/platform/LocalPushMessaging.h"
#include "services/platform/LocalReachability.h"
#include "services/platform/LocalRemoteConfig.h"

// The resource cache's network: the root address of the files (empty: the
// loopback address followed by "/static"), the stall check period and the
// connection time-out, in seconds.
struct ResourceCacheSettings {
  std::string serverRoot;
  double stallCheck = 3;
  double connectTimeout = 10;
  // The bounds of one download and of one picture.
  double totalTimeout = 300;
  uint64_t maxSize = 64ull * 1024 * 1024;
  long lowSpeedLimit = 1024;  // bytes a second ...
  long lowSpeedTime = 10;     // ... for this many whole seconds
  uint64_t maxPicturePixels = 4096ull * 4096;
};

// The desktop reminders: shown on the desktop while the game runs, unless off.
struct NotificationServiceSettings {
  bool desktop = true;
};

// The consent form service's answer for this device's region.
enum class ConsentRegion { NotRequired, Required, Error };
struct ConsentSettings {
  ConsentRegion region = ConsentRegion::NotRequired;
  double answerDelay = 0;  // seconds before the service answers a request
  double fetchWait = 3;    // seconds the flow waits for the remote configuration
  double formWait = 600;   // seconds the flow waits for the service and the form
};

// Ids and keys that a phone build would compile in.
struct BuildSettings {
  std::string mediationSdkKey;
  std::string attributionDevKey;
  std::string attributionAppId;
  std::map<std::string, std::string> adUnits;  // format name -> unit id
};

class ServiceSettings {
 public:
  static constexpr const char* FILE_NAME = "services.json";

  // The settings of the data folder.
  static ServiceSettings Load(const std::string& dataDir);

  std::optional<uint64_t> seed;
  OnlineMode online = OnlineMode::On;
  LoopbackAddress loopback;
  BuildSettings build;
  RemoteConfigSettings remoteConfig;
  AnalyticsSettings analytics;
  AttributionSettings attribution;
  PushSettings push;
  AdsSettings ads;
  ResourceCacheSettings resourceCache;
  NotificationServiceSettings notifications;
  ConsentSettings consent;
  GameServiceSettings gameService;
  // The whole file as read (an empty object without one).
  nlohmann::json document = nlohmann::json::object();

  // "mediation SDK key present, attribution developer key absent, ..."
  std::string BuildSummary() const;
  // The formats whose ad unit id is set in "build".
  std::vector<std::string> PresentAdUnits() const;
};
