#include "services/platform/PlatformServices.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "services/platform/EngineServiceClock.h"

namespace {
// Workers must not outlive the run: the services go at the end of it.
const bool shutdownInstalled = (engine::AddShutdownHook(&PlatformServices::Shutdown), true);
// Only the function is stored here; the services are made when it is first called.
const bool sourceInstalled =
    (remoteConfigServiceSource.store([]() -> RemoteConfigService* { return &PlatformServices::Get().remoteConfig(); }),
     true);
}  // namespace

PlatformServices& PlatformServices::Get() {
  if (!current_) {
    std::string dir = engine::Application::persistentDataPath();
    ServiceSettings settings = ServiceSettings::Load(dir);
    // Read before the settings are moved into the new object. A seed in the settings wins over the
    // engine's.
    uint64_t seed = settings.seed ? *settings.seed : engine::Engine::seed();
    current_ = std::make_unique<PlatformServices>(dir, std::move(settings), std::make_unique<EngineServiceClock>(),
                                                  seed);
  }
  return *current_;
}

void PlatformServices::Shutdown() {
  if (!current_) return;
  // Workers finish while current_ is still set, so a continuation that calls Get finds these
  // services and does not make new ones.
  current_->StopWorkers();
  current_.reset();
}

PlatformServices::PlatformServices(std::string dataDir, ServiceSettings settings, std::unique_ptr<ServiceClock> clock,
                                   uint64_t seed)
    : dataDir_(std::move(dataDir)), settings_(std::move(settings)), clock_(std::move(clock)), random_(seed) {
  // clock_ and random_ are declared before the services, so they are destroyed after them.
  remoteConfig_ = std::make_unique<LocalRemoteConfig>(dataDir_, settings_.remoteConfig, *clock_);
  analytics_ = std::make_unique<LocalAnalytics>(dataDir_, settings_.analytics, *clock_, random_);
  attribution_ = std::make_unique<LocalAttribution>(dataDir_, settings_.attribution, *clock_);
  push_ = std::make_unique<LocalPushMessaging>(dataDir_, settings_.push, *clock_, random_);
  reachability_ = std::make_unique<LocalReachability>(settings_.online, settings_.loopback, *clock_);
  ads_ = std::make_unique<LocalAdNetwork>(dataDir_, settings_.ads, settings_.PresentAdUnits(), *clock_, random_,
                                          engine::Application::headless());
  consent_ = std::make_unique<LocalConsent>(dataDir_, settings_.consent, *clock_);
  notifications_ = std::make_unique<LocalNotifications>(dataDir_, settings_.notifications, *clock_,
                                                        engine::Application::headless());
  gameService_ = std::make_unique<LocalGameService>(dataDir_, settings_.gameService, *clock_);
  engine::Debug::Log("Services: local stand-ins in " + dataDir_ + "; " + settings_.BuildSummary());
}

PlatformServices::~PlatformServices() { StopWorkers(); }

// Runs twice on Shutdown, here and from the destructor; the second pass finds the remote
// configuration's worker list already empty.
void PlatformServices::StopWorkers() {
  if (remoteConfig_) remoteConfig_->WaitForWorkers();
  if (push_) push_->WaitForWorkers();
  if (reachability_) reachability_->WaitForProbe();
}
