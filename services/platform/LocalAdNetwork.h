// The local stand-in of both ad networks. It fills and fails loads by the
// settings of each format in services.json (fill rate, load delay,
// display-failure rate, display time, revenue), and plays what it fills as
// visible placeholders on the engine's overlay layer: a full-screen format
// covers the screen with a dark panel naming the format, the placement, the
// network and the consent, with a countdown and a close button, and takes
// the input while it shows; it raises displayed at once and hidden when the
// countdown ends or close is pressed, and a rewarded format pays its reward
// only when the countdown ran out first. Banners and the medium rectangle
// are labelled rectangles at their anchors. Every call and event is one line
// of "service-log/ads.jsonl". Tests may queue outcomes ("the next load
// fails", "the next display fails", "close early") and press the buttons.
// The window's focus is the application-state notifier: lost is the
// background, gained the foreground. Main thread only.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/OverlayLayer.h"
#include "services/platform/AdNetwork.h"
#include "services/platform/ServiceClock.h"
#include "services/platform/ServiceLog.h"
#include "services/platform/ServiceRandom.h"

struct AdFormatSettings {
  double fillRate = 1;            // share of loads that bring an advert
  double loadDelay = 0.5;         // seconds from a load to its answer
  double displayFailureRate = 0;  // share of shows that fail to display
  // Seconds a full-screen advert counts down; unset: 3 s in a window, 0 in a
  // headless run (where a full-screen advert closes in the next frame).
  std::optional<double> displayTime;
  double revenue = 0.001;         // US dollars paid per impression
};

struct AdsSettings {
  static constexpr double DISPLAY_TIME = 3;
  double initDelay = 0.2;  // seconds from a network's start to its readiness
  std::array<AdFormatSettings, AD_FORMAT_COUNT> formats = Defaults();
  AdFormatSettings& of(AdFormat f) { return formats[static_cast<size_t>(f)]; }
  const AdFormatSettings& of(AdFormat f) const { return formats[static_cast<size_t>(f)]; }
  static std::array<AdFormatSettings, AD_FORMAT_COUNT> Defaults();
};

enum class AdOutcome { LoadFails, DisplayFails, CloseEarly };

class LocalAdNetwork : public AdNetwork {
 public:
  static constexpr const char* MAIN_NETWORK_NAME = "Local Mediation";
  static constexpr const char* SECOND_NETWORK_NAME = "Local Ad Network";
  static constexpr const char* LOG_NAME = "ads";

  LocalAdNetwork(const std::string& dataDir, AdsSettings settings, const std::vector<std::string>& presentUnits,
                 ServiceClock& clock, ServiceRandom& random, bool headless);
  ~LocalAdNetwork() override;

  void Initialize(AdNetworkId network, const std::string& sdkKey, bool userConsent,
                  std::function<void()> initialized) override;
  bool IsInitialized(AdNetworkId network) const override { return net(network).initialized; }
  void SetParameter(AdNetworkId network, const std::string& key, const std::string& value) override;
  void SetFormatParameter(AdFormat format, const std::string& key, const std::string& value) override;
  void SetEvents(AdFormat format, AdEvents events) override { slot(format).events = std::move(events); }
  void Load(AdFormat format) override;
  bool IsReady(AdFormat format) const override;
  void Show(AdFormat format, const std::string& placement) override;
  void Hide(AdFormat format) override;
  void Destroy(AdFormat format) override;
  int AddAppStateListener(std::function<void(AppState)> listener) override;
  void RemoveAppStateListener(int handle) override;

  // For tests and tools.
  bool IsStarted(AdNetworkId network) const { return net(network).started; }
  // The consent the network was last started with.
  bool HasConsent(AdNetworkId network) const { return net(network).consent; }
  void QueueOutcome(AdFormat format, AdOutcome outcome);
  // The full-screen format on screen, if any, and what it shows.
  std::optional<AdFormat> showing() const;
  const std::string& showingPlacement() const { return screen_.info.placement; }
  // Seconds left on the countdown of the advert on screen (0 when none).
  double countdown() const { return screen_.open ? screen_.remaining : 0; }
  // Presses the close button, or the advert itself (a click), as a player would.
  void PressClose();
  void PressAdvert();
  // Where the close button of the advert on screen lies, in screen pixels.
  engine::Rect closeButton() const;
  // The placeholder's close button and views on a screen of that size.
  static engine::Rect CloseRectOn(float width, float height);
  static engine::Rect ViewRectOn(AdFormat view, float width, float height);
  // A view is on screen, and where.
  bool IsVisible(AdFormat view) const { return slot(view).visible; }
  engine::Rect ViewRect(AdFormat view) const;
  // Counts of this run: loads asked for, full-screen shows that displayed,
  // times a view came on screen.
  int loadsAsked(AdFormat format) const { return slot(format).loads; }
  int displays(AdFormat format) const { return slot(format).displays; }
  // Tells the app-state listeners, as the window's focus does.
  void NotifyAppState(AppState state);
  const std::string& logPath() const { return log_.path(); }
  const AdsSettings& settings() const { return settings_; }

 private:
  enum class State { Empty, Loading, Ready };
  struct Slot {
    AdEvents events;
    State state = State::Empty;
    int generation = 0;  // a load answer for an older generation is dropped
    bool wanted = false;   // a view asked to show
    bool visible = false;  // a view on screen
    std::string placement;
    int failLoads = 0, failDisplays = 0, closeEarly = 0;
    int loads = 0, displays = 0;
  };
  struct Net {
    bool started = false;
    bool initialized = false;
    bool consent = false;
  };
  // The full-screen advert on screen.
  struct Screen {
    bool open = false;
    AdInfo info;
    double duration = 0;
    double remaining = 0;
    bool closeEarly = false;
    int frame = 0;         // the frame it was shown in
    bool pressed = false;  // a finger went down on the close button
    int finger = -1;
  };
  class FullScreenItem : public engine::OverlayItem {
   public:
    explicit FullScreenItem(LocalAdNetwork& owner) : owner_(owner) {}
    void DrawOverlay(engine::ScreenBatch& batch, float width, float height) override;
    bool modal() const override { return true; }
    void OnOverlayFrame(float unscaledDeltaTime, const std::vector<engine::Touch>* touches) override;

   private:
    LocalAdNetwork& owner_;
  };
  class ViewsItem : public engine::OverlayItem {
   public:
    explicit ViewsItem(LocalAdNetwork& owner);
    void DrawOverlay(engine::ScreenBatch& batch, float width, float height) override;

   private:
    LocalAdNetwork& owner_;
    // Each view's title, network and one-line label, made once: a banner
    // stays up through a race, drawn every frame.
    struct Texts {
      std::string name, network, line;
    };
    std::array<Texts, AD_FORMAT_COUNT> texts_;
  };

  Slot& slot(AdFormat f) { return slots_[static_cast<size_t>(f)]; }
  const Slot& slot(AdFormat f) const { return slots_[static_cast<size_t>(f)]; }
  Net& net(AdNetworkId n) { return nets_[n == AdNetworkId::Main ? 0 : 1]; }
  const Net& net(AdNetworkId n) const { return nets_[n == AdNetworkId::Main ? 0 : 1]; }
  AdInfo Info(AdFormat format, const std::string& placement) const;
  double DisplayTime(AdFormat format) const;
  void Write(const std::string& kind, AdFormat format, ServiceLog::Record fields = ServiceLog::Record::object());
  void Answer(AdFormat format, int generation);
  void ShowView(AdFormat format);
  void Close(bool finished);
  void UpdateViewsItem();

  AdsSettings settings_;
  std::vector<std::string> presentUnits_;
  ServiceClock& clock_;
  ServiceRandom& random_;
  bool headless_;
  ServiceLog log_;
  std::array<Slot, AD_FORMAT_COUNT> slots_;
  std::array<Net, 2> nets_;
  Screen screen_;
  FullScreenItem fullScreenItem_{*this};
  ViewsItem viewsItem_{*this};
  std::vector<std::pair<int, std::function<void(AppState)>>> appStateListeners_;
  int nextListener_ = 1;
  int focusHandle_ = 0;
  // Answers still to come hold a weak flag, so they do nothing once this is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
