// The local stand-ins of the platform's online services, made together on
// first use from the data folder's services.json, on one clock and one seeded
// random source: remote configuration, analytics, attribution, push messaging,
// reachability, the ad networks, the consent form service, local notifications and the game service. Game code reaches them through their
// interfaces; tests and tools may reach the stand-ins themselves. Made and
// used from the main thread; workers only hold what they were handed.
#pragma once
#include <memory>
#include <string>

#include "services/platform/LocalConsent.h"
#include "services/platform/LocalGameService.h"
#include "services/platform/LocalNotifications.h"
#include "services/platform/ServiceClock.h"
#include "services/platform/ServiceRandom.h"
#include "services/platform/ServiceSettings.h"

class PlatformServices {
 public:
  // The services of this run, made on first use.
  static PlatformServices& Get();
  static bool exists() { return static_cast<bool>(current_); }
  // Waits for every worker of the services, then forgets them; the next Get
  // makes them again (from the data folder's settings of that moment).
  static void Shutdown();

  const ServiceSettings& settings() const { return settings_; }
  const std::string& dataDir() const { return dataDir_; }
  ServiceClock& clock() { return *clock_; }
  ServiceRandom& random() { return random_; }

  RemoteConfigService& remoteConfig() { return *remoteConfig_; }
  AnalyticsService& analytics() { return *analytics_; }
  AttributionService& attribution() { return *attribution_; }
  PushMessaging& push() { return *push_; }
  Reachability& reachability() { return *reachability_; }
  AdNetwork& ads() { return *ads_; }

  // The stand-ins themselves.
  LocalRemoteConfig& localRemoteConfig() { return *remoteConfig_; }
  LocalAnalytics& localAnalytics() { return *analytics_; }
  LocalAttribution& localAttribution() { return *attribution_; }
  LocalPushMessaging& localPush() { return *push_; }
  LocalReachability& localReachability() { return *reachability_; }
  LocalAdNetwork& localAds() { return *ads_; }
  LocalConsent& consent() { return *consent_; }
  LocalNotifications& notifications() { return *notifications_; }
  GameService& gameService() { return *gameService_; }
  LocalGameService& localGameService() { return *gameService_; }

  PlatformServices(std::string dataDir, ServiceSettings settings, std::unique_ptr<ServiceClock> clock,
                   uint64_t seed);
  ~PlatformServices();

 private:
  void StopWorkers();

  std::string dataDir_;
  ServiceSettings settings_;
  std::unique_ptr<ServiceClock> clock_;
  ServiceRandom random_;
  std::unique_ptr<LocalRemoteConfig> remoteConfig_;
  std::unique_ptr<LocalAnalytics> analytics_;
  std::unique_ptr<LocalAttribution> attribution_;
  std::unique_ptr<LocalPushMessaging> push_;
  std::unique_ptr<LocalReachability> reachability_;
  std::unique_ptr<LocalAdNetwork> ads_;
  std::unique_ptr<LocalConsent> consent_;
  std::unique_ptr<LocalNotifications> notifications_;
  std::unique_ptr<LocalGameService> gameService_;

  static inline std::unique_ptr<PlatformServices> current_;
};
