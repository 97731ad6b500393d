// The two ad networks as the ad wrapper sees them: the main mediation network
// (interstitial, rewarded video, app-open advert, banner, medium rectangle)
// and the second network (interstitial, app-open advert, banner, rewarded
// interstitial), each started once, every format loaded, shown and told
// about through the same calls and events. The second network also carries
// the device's application-state notifier (background and foreground).
// Everything is called and raised on the main thread.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

enum class AdNetworkId { Main, Second };

enum class AdFormat {
  Interstitial,
  Rewarded,
  AppOpen,
  Banner,
  MRec,
  SecondInterstitial,
  SecondAppOpen,
  SecondBanner,
  SecondRewardedInterstitial,
};
constexpr int AD_FORMAT_COUNT = 9;

// The settings name of a format ("interstitial", "secondBanner", ...).
const char* AdFormatKey(AdFormat format);
// What a person reads: "Interstitial", "Medium rectangle", ...
const char* AdFormatTitle(AdFormat format);
AdNetworkId AdFormatNetwork(AdFormat format);
// The full-screen formats take the screen and the input while they show;
// the others are views standing at their place.
bool IsFullScreenAdFormat(AdFormat format);
// The formats that pay a reward when watched to the end.
bool IsRewardedAdFormat(AdFormat format);

enum class AppState { Background = 0, Foreground = 1 };

// What a network says of one advert: the fields of its revenue callbacks.
struct AdInfo {
  AdFormat format = AdFormat::Interstitial;
  std::string networkName;  // the network that filled it
  std::string adUnitId;     // the unit's name in this build
  std::string adFormat;     // the network's own name of the format ("INTER", "BANNER", ...)
  std::string placement;
  double revenue = 0;       // US dollars (the main network's report)
  int64_t valueMicros = 0;  // the same in millionths (the second network's report)
  std::string currency = "USD";
};

struct AdReward {
  std::string type = "coins";
  double amount = 1;
};

// The events of one format; any may be left empty.
struct AdEvents {
  std::function<void(const AdInfo&)> loaded;
  std::function<void(const std::string& error)> loadFailed;
  std::function<void(const AdInfo&)> displayed;
  std::function<void(const AdInfo&, const std::string& error)> displayFailed;
  std::function<void(const AdInfo&)> clicked;
  std::function<void(const AdInfo&, const AdReward&)> rewarded;
  std::function<void(const AdInfo&)> hidden;
  std::function<void(const AdInfo&)> paid;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // Starts a network; `initialized` runs once it is ready, in a later frame.
  // The main network is handed its key, the user's consent and extra
  // parameters; the second network needs none of them.
  virtual void Initialize(AdNetworkId network, const std::string& sdkKey, bool userConsent,
                          std::function<void()> initialized) = 0;
  virtual bool IsInitialized(AdNetworkId network) const = 0;
  // A network-wide setting ("verbose_logging", "disable_all_logs",
  // "creative_debugger") or one of a format ("adaptive_banner",
  // "collapsible_request_id"); a network keeps what it knows and logs the rest.
  virtual void SetParameter(AdNetworkId network, const std::string& key, const std::string& value) = 0;
  virtual void SetFormatParameter(AdFormat format, const std::string& key, const std::string& value) = 0;
  // Replaces the format's events (empty ones: nothing is told).
  virtual void SetEvents(AdFormat format, AdEvents events) = 0;
  // Asks for an advert; a format that holds or awaits one ignores it. The
  // answer, loaded or load failed, comes in a later frame.
  virtual void Load(AdFormat format) = 0;
  virtual bool IsReady(AdFormat format) const = 0;
  // A full-screen format shows its loaded advert, or raises display failed;
  // a view shows itself, at its place, once it has loaded.
  virtual void Show(AdFormat format, const std::string& placement) = 0;
  // A view leaves the screen (it stays loaded).
  virtual void Hide(AdFormat format) = 0;
  // Drops the loaded advert or the view, unshown.
  virtual void Destroy(AdFormat format) = 0;
  // The application-state notifier: foreground and background, as the window
  // gains and loses the focus. Returns a handle for RemoveAppStateListener.
  virtual int AddAppStateListener(std::function<void(AppState)> listener) = 0;
  virtual void RemoveAppStateListener(int handle) = 0;
};
