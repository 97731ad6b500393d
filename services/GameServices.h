// Brings the publisher's online services up once per run. It is made and
// started before the first scene loads and never blocks the game: a 1 s tick
// on unscaled time reports each change of the connection state, and the
// first tick that finds a connection starts the chain: the analytics
// service's dependency check, then push messaging, analytics and a
// remote-configuration fetch with a 6-hour cache. The whole chain has 60 s
// from Init; a chain that fails or runs out of time writes one error line
// and leaves analytics and remote configuration off for the rest of the run.
// It also carries dormant helpers for a profile picture and a country flag,
// fetched through the service context's picture cache; nothing calls them.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/ReactiveProperty.h"
#include "core/SingletonClass.h"
#include "engine/core/Event.h"
#include "services/Context.h"
#include "services/platform/AnalyticsService.h"
#include "services/platform/PushMessaging.h"

// A value that arrives once, from any thread; late subscribers hear it at once.
class OneShotResult {
 public:
  void OnNext(bool value);
  void Subscribe(std::function<void(bool)> handler);
  std::optional<bool> value() const;
  void Reset();

 private:
  mutable std::mutex mutex_;
  std::optional<bool> value_;
  std::vector<std::function<void(bool)>> handlers_;
};

class GameServices : public SingletonClass<GameServices> {
 public:
  static constexpr double REACHABILITY_POLL_TIME = 1;
  static constexpr double START_UP_LIMIT = 60;
  // The built-in flag MyFlag gives while none was downloaded; the game ships
  // none, so until a download there is no flag.
  static constexpr const char* DEFAULT_FLAG = "UI/Sprites/Flag";
  enum class StartState { Idle, WaitingForConnection, CheckingDependencies, Fetching, Done, Failed };

  // The connection state at each change, the first value included (main thread).
  static inline engine::Event<bool> InternetSubject;
  // True once the chain's fetch has finished; told on the fetch's worker thread.
  static inline OneShotResult FetchFirebaseSubject;

  AnalyticsService::DependencyStatus dependencyStatus = AnalyticsService::DependencyStatus::UnavailableOther;
  engine::Event<int> OnDataChange;
  // A push registration token has arrived.
  std::atomic<bool> SendToken{false};

  // The device reports a network.
  bool IntenetAvaiable();
  // Starts the tick and the chain; once per run.
  void Init();
  // `done` hears true when the status is available; the status is kept in dependencyStatus.
  void CheckAndFixDependenciesAsync(std::function<void(bool)> done);
  // Push messaging's handlers, the remote configuration's start and analytics' readiness.
  void InitializeFirebase();
  void OnMessageReceived(const PushMessaging::Message& message);

  StartState state() const { return state_.load(); }
  void Reset();

  // The dormant picture helpers (main thread).
  // The downloaded profile picture; empty until one arrived.
  static inline ReactiveProperty<Context::Picture> MyAvatar;
  static bool isLoadAvatarDone() { return avatarDone_; }
  // The built-in avatar, loaded on first use and kept.
  static Context::Picture defaultAvatar();
  // The downloaded country flag, or the built-in one (read afresh each time, none is shipped) while none arrived.
  static Context::Picture MyFlag();
  // Keeps the social network's large picture of the id as the profile's
  // avatar address (remote switch "load_avatar_by_id", default on) and fetches it.
  void LoadMyAvatar(const std::string& socialUserId);
  // Fetches the flag of the player's country from the remote pattern "flag_url", once.
  void LoadMyFlag();
  // Hooks of services this build does not start; empty, and nothing calls them.
  void InitAppsFlyer() {}
  void RequestAdvertisingId() {}
  void SetUserProperties() {}
  void InitFacebook() {}
  void OnFacebookInit() {}
  void OnHideUnity(bool) {}
  // The addresses the helpers fetch from: on this machine's loopback service.
  static std::string SocialPicturePattern();
  static std::string DefaultFlagPattern();

 private:
  void Tick(unsigned run);
  void OnDependencies(unsigned run, bool available);
  void TimeOut(unsigned run);
  // Ends the chain with the error line; false when it had already ended.
  bool Fail(const std::string& message);

  std::atomic<StartState> state_{StartState::Idle};
  std::atomic<unsigned> run_{0};
  std::optional<bool> lastReachable_;
  std::vector<int> pushHandles_;
  static inline bool avatarDone_ = false;
  static inline Context::Picture flag_;
  static inline Context::Picture defaultAvatar_;
};
