/*
 * Brings the online services up in stages and loads the player's avatar and flag. Init starts a
 * repeating connection poll and one overall time limit; the first poll that finds a connection
 * starts the dependency check, whose success leads to service initialization and then the
 * remote-configuration fetch. The atomic state_ lets one path win each contested step, and the run
 * number makes callbacks of an earlier run do nothing. FetchFirebaseSubject hands the result to
 * early and late subscribers alike. The picture loaders are separate from these stages and read
 * their settings from RemoteConfigController.
 */
#include "services/GameServices.h"

#include "core/EventDispatcher.h"
#include "core/RunOnGameThread.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Thread.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Resources.h"
#include "services/AnalyticsController.h"
#include "services/AppFlyerTavro.h"
#include "services/RemoteConfigController.h"
#include "services/UseProfile.h"
#include "services/platform/PlatformServices.h"

namespace {
// One reset for the whole service layer, in this order: the workers end
// before the state they write is cleared.
const bool resetInstalled = [] {
  // Initializing the constant installs the hook during static initialization, so no start-up code
  // has to call it.
  engine::AddResetHook([] {
    PlatformServices::Shutdown();
    RemoteConfigController::Reset();
    TavroRemoteConfig::Reset();
    AnalyticsController::Reset();
    AppFlyerTavro::Reset();
    GameServices::Instance()->Reset();
    UseProfile::NumberOfAdsInPlay = 0;
    UseProfile::evtCoinChange.Clear();
  });
  return true;
}();
}  // namespace

// Keeps the first value only: after OnNext(true), a later OnNext(false) changes nothing and calls
// nobody. The handlers are moved out and run after the lock is released, so a handler may call
// Subscribe or value() without blocking on the mutex.
void OneShotResult::OnNext(bool value) {
  std::vector<std::function<void(bool)>> handlers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (value_) return;
    value_ = value;
    handlers.swap(handlers_);
  }
  for (auto& handler : handlers) handler(value);
}

// Stores the handler until a value arrives, or calls it at once on the caller's thread if there is
// one already. Test and insertion share one lock, so OnNext cannot slip in between and leave the
// handler uncalled.
void OneShotResult::Subscribe(std::function<void(bool)> handler) {
  std::optional<bool> value;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!value_) {
      handlers_.push_back(std::move(handler));
      return;
    }
    value = value_;
  }
  handler(*value);
}

std::optional<bool> OneShotResult::value() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return value_;
}

// Waiting handlers are dropped without being called, and the next OnNext counts as the first
// again.
void OneShotResult::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  value_.reset();
  handlers_.clear();
}

bool GameServices::IntenetAvaiable() { return PlatformServices::Get().reachability().IsReachable(); }

void GameServices::Reset() {
  // Outdates the timers and callbacks that captured the former run number; they compare it before
  // touching the state.
  ++run_;
  state_.store(StartState::Idle);
  lastReachable_.reset();
  pushHandles_.clear();
  dependencyStatus = AnalyticsService::DependencyStatus::UnavailableOther;
  SendToken.store(false);
  InternetSubject.Clear();
  FetchFirebaseSubject.Reset();
  MyAvatar.SetValue(nullptr);
  avatarDone_ = false;
  flag_ = nullptr;
  defaultAvatar_ = nullptr;
}

// Calling this again starts a new run, and the timers of the previous one stop at their run check.
// The first poll comes after REACHABILITY_POLL_TIME, not at once.
void GameServices::Init() {
  unsigned run = ++run_;
  state_.store(StartState::WaitingForConnection);
  lastReachable_.reset();
  ServiceClock& clock = PlatformServices::Get().clock();
  clock.After(REACHABILITY_POLL_TIME, [this, run] { Tick(run); });
  clock.After(START_UP_LIMIT, [this, run] { TimeOut(run); });
}

void GameServices::Tick(unsigned run) {
  if (run != run_.load()) return;
  bool reachable = IntenetAvaiable();
  // An empty lastReachable_ equals neither true nor false, so the first poll raises the event
  // whatever it finds. Polls of false, false, true raise it twice: for the first and the third.
  if (lastReachable_ != reachable) {
    lastReachable_ = reachable;
    InternetSubject.Invoke(reachable);
  }
  StartState waiting = StartState::WaitingForConnection;
  // The exchange succeeds only from WaitingForConnection, so later polls cannot start a second
  // check.
  if (reachable && state_.compare_exchange_strong(waiting, StartState::CheckingDependencies))
    CheckAndFixDependenciesAsync([this, run](bool available) {
      if (engine::IsMainThread())
        OnDependencies(run, available);
      else
        RunOnGameThread::Run([this, run, available] { OnDependencies(run, available); });
    });
  // Polling goes on after the start-up is done or has failed, so InternetSubject keeps reporting
  // connection changes.
  PlatformServices::Get().clock().After(REACHABILITY_POLL_TIME, [this, run] { Tick(run); });
}

void GameServices::CheckAndFixDependenciesAsync(std::function<void(bool)> done) {
  PlatformServices::Get().analytics().CheckAndFixDependencies(
      [this, done = std::move(done)](AnalyticsService::DependencyStatus status) {
        // Stored before done runs, because OnDependencies reads it for the failure message.
        dependencyStatus = status;
        if (done) done(status == AnalyticsService::DependencyStatus::Available);
      });
}

void GameServices::OnDependencies(unsigned run, bool available) {
  // An answer that arrives after the time limit finds the state Failed and is ignored, as is one
  // from an earlier run.
  if (run != run_.load() || state_.load() != StartState::CheckingDependencies) return;
  if (!available) {
    std::string status = AnalyticsService::StatusName(dependencyStatus);
    engine::Debug::LogError("GameServices: could not resolve the analytics dependencies: " + status);
    Fail("the analytics dependencies are unresolved (" + status + ")");
    return;
  }
  InitializeFirebase();
  state_.store(StartState::Fetching);
  RemoteConfigController::FetchData([this, run] {
    StartState fetching = StartState::Fetching;
    // If TimeOut has already moved the state to Failed, the exchange fails and a late fetch raises
    // nothing.
    if (run == run_.load() && state_.compare_exchange_strong(fetching, StartState::Done))
      FetchFirebaseSubject.OnNext(true);
  });
}

void GameServices::InitializeFirebase() {
  PushMessaging& push = PlatformServices::Get().push();
  AttributionService* attribution = &PlatformServices::Get().attribution();
  pushHandles_.push_back(push.AddTokenReceived([this, attribution](const std::string& token) {
    attribution->UpdateServerUninstallToken(token);
    // Set after the token is passed on, so whoever sees the flag true knows that the update call
    // has been made.
    SendToken.store(true);
  }));
  pushHandles_.push_back(push.AddMessageReceived([this](const PushMessaging::Message& m) { OnMessageReceived(m); }));
  RemoteConfigController::RemoteConfigFirebaseInit();
  AnalyticsController::set_firebaseInitialized(true);
}

void GameServices::OnMessageReceived(const PushMessaging::Message&) { engine::Debug::LogError("Received a new message"); }

// Acts only while a stage is in progress; once the state is Done or Failed, the limit has no
// effect.
void GameServices::TimeOut(unsigned run) {
  if (run != run_.load()) return;
  StartState s = state_.load();
  if (s == StartState::WaitingForConnection || s == StartState::CheckingDependencies || s == StartState::Fetching)
    Fail("the start-up did not finish within " + std::to_string(static_cast<int>(START_UP_LIMIT)) + " s");
}

// Moves any unfinished state to Failed and returns true only to the caller that made the change,
// so a failure is logged once. A failed exchange reloads s, and the loop then tests again whether
// the start-up has ended meanwhile.
bool GameServices::Fail(const std::string& message) {
  StartState s = state_.load();
  while (s != StartState::Done && s != StartState::Failed)
    if (state_.compare_exchange_weak(s, StartState::Failed)) {
      engine::Debug::LogError("GameServices: checking and fixing the service dependencies failed: " + message);
      return true;
    }
  return false;
}

// ------------------------------------------------------------ dormant pictures

std::string GameServices::SocialPicturePattern() {
  const LoopbackAddress& loop = PlatformServices::Get().settings().loopback;
  return "http://" + loop.host + ":" + std::to_string(loop.port) + "/social/{0}/picture?type=large";
}

std::string GameServices::DefaultFlagPattern() {
  const LoopbackAddress& loop = PlatformServices::Get().settings().loopback;
  return "http://" + loop.host + ":" + std::to_string(loop.port) + "/flags/{0}.png";
}

Context::Picture GameServices::defaultAvatar() {
  // A failed load is not remembered, so the next call tries again.
  if (!defaultAvatar_) {
    engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>(Context::DEFAULT_AVATAR);
    // The resource store keeps its pictures for the run.
    if (sprite) defaultAvatar_ = Context::Picture(sprite, [](engine::Sprite*) {});
  }
  return defaultAvatar_;
}

Context::Picture GameServices::MyFlag() {
  if (flag_) return flag_;
  engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>(DEFAULT_FLAG);
  // The default is returned without being stored in flag_, since a set flag_ would make LoadMyFlag
  // skip the download.
  return sprite ? Context::Picture(sprite, [](engine::Sprite*) {}) : nullptr;
}

void GameServices::LoadMyAvatar(const std::string& socialUserId) {
  if (RemoteConfigController::GetBoolConfig("load_avatar_by_id", true) && !socialUserId.empty()) {
    std::string address = SocialPicturePattern();
    address.replace(address.find("{0}"), 3, engine::HttpRequest::Escape(socialUserId));
    // The address is saved in the profile, so a later call with an empty id can still use the
    // stored link.
    UseProfile::set_AvatarLink(address);
  }
  std::string link = UseProfile::AvatarLink();
  if (link.empty()) return;
  // Errors end the stream without a picture and are not looked at.
  Context::DownloadOrCache(link, true).Subscribe([](const Context::Picture& picture) {
    if (!picture) return;
    // The picture is set before the event is posted, so listeners can read it from MyAvatar.
    MyAvatar.SetValue(picture);
    avatarDone_ = true;
    EventDispatcher::EventDispatcher::Instance()->PostEvent(EventID::LOAD_AVATAR_SUCCESS);
  });
}

void GameServices::LoadMyFlag() {
  if (flag_) return;
  std::string address = RemoteConfigController::GetStringConfig("flag_url", DefaultFlagPattern());
  size_t at = address.find("{0}");
  // Without a placeholder or a known country there is no address to build, and MyFlag keeps giving
  // the default.
  if (at == std::string::npos || Context::CountryCode() == ::CountryCode::NONE) return;
  // Replaces the three characters of "{0}"; for VN the default pattern ends in "/flags/VN.png".
  address.replace(at, 3, engine::HttpRequest::Escape(CountryCodeName(Context::CountryCode())));
  Context::DownloadOrCache(address, false).Subscribe([](const Context::Picture& picture) {
    // An empty picture leaves flag_ unset, so a later call can try the download again.
    if (picture) flag_ = picture;
  });
}
