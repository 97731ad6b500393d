/*
 * Plays the whole life of an advert locally, with one slot per format and one shared screen for
 * the full-screen formats. Load takes a slot from Empty to Loading, and after a wait on the clock
 * Answer makes it Ready or Empty again. Show spends a Ready full-screen slot on the screen, whose
 * overlay item counts down, reads touches and ends in Close; a view instead stays Ready while it
 * is shown and hidden. A load succeeds only if its network has finished Initialize by the time of
 * the answer. Event callbacks may call back into this class, so state is changed and callbacks are
 * copied before they are called.
 */
#include "services/platform/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenBatch.h"
#include "engine/render/ScreenText.h"

namespace {

using engine::Color;
using engine::Rect;

struct FormatFacts {
  const char* key;
  const char* title;
  const char* networkFormat;  // the format's name in the network's reports
  AdNetworkId network;
  bool fullScreen;
  bool rewarded;
  double revenue;  // default US dollars per impression
};

// The rows stand in the order of AdFormat's values, because Facts indexes them by the enum. A
// format added without a row at its place would read a zeroed entry with null texts.
const FormatFacts kFormats[AD_FORMAT_COUNT] = {
    {"interstitial", "Interstitial", "INTER", AdNetworkId::Main, true, false, 0.004},
    {"rewarded", "Rewarded video", "REWARDED", AdNetworkId::Main, true, true, 0.012},
    {"appOpen", "App-open advert", "APPOPEN", AdNetworkId::Main, true, false, 0.003},
    {"banner", "Banner", "BANNER", AdNetworkId::Main, false, false, 0.0003},
    {"mrec", "Medium rectangle", "MREC", AdNetworkId::Main, false, false, 0.0006},
    {"secondInterstitial", "Interstitial", "interstitial", AdNetworkId::Second, true, false, 0.003},
    {"secondAppOpen", "App-open advert", "app_open", AdNetworkId::Second, true, false, 0.002},
    {"secondBanner", "Banner", "banner", AdNetworkId::Second, false, false, 0.0002},
    {"secondRewardedInterstitial", "Rewarded interstitial", "rewarded_interstitial", AdNetworkId::Second, true, true,
     0.008},
};

const FormatFacts& Facts(AdFormat f) { return kFormats[static_cast<size_t>(f)]; }

const char* NetworkKey(AdNetworkId n) { return n == AdNetworkId::Main ? "main" : "second"; }

// Drawing helpers in screen pixels, origin bottom-left.
void Box(engine::ScreenBatch& batch, const Rect& r, const Color& c) {
  batch.SetTexture(static_cast<const engine::Texture2D*>(nullptr));
  batch.AddRect(r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1, c);
}

// A frame of `thickness` inside the rectangle.
void Outline(engine::ScreenBatch& batch, const Rect& r, float thickness, const Color& c) {
  Box(batch, {r.x, r.y, r.width, thickness}, c);
  Box(batch, {r.x, r.yMax() - thickness, r.width, thickness}, c);
  Box(batch, {r.x, r.y, thickness, r.height}, c);
  Box(batch, {r.xMax() - thickness, r.y, thickness, r.height}, c);
}

// A line of text centred in the rectangle.
void Label(engine::ScreenBatch& batch, const std::string& text, const Rect& r, float size, const Color& c) {
  // The text is drawn 0.35 of its size below the middle, so that the glyphs and not their base
  // line look centred: 9.8 pixels lower for size 28.
  engine::ScreenText::Draw(batch, text, {r.center().x, r.center().y - size * 0.35f}, size, c,
                           engine::TextAnchor::Center);
}

}  // namespace

const char* AdFormatKey(AdFormat format) { return Facts(format).key; }
const char* AdFormatTitle(AdFormat format) { return Facts(format).title; }
AdNetworkId AdFormatNetwork(AdFormat format) { return Facts(format).network; }
bool IsFullScreenAdFormat(AdFormat format) { return Facts(format).fullScreen; }
bool IsRewardedAdFormat(AdFormat format) { return Facts(format).rewarded; }

std::array<AdFormatSettings, AD_FORMAT_COUNT> AdsSettings::Defaults() {
  std::array<AdFormatSettings, AD_FORMAT_COUNT> formats;
  // Only the revenue differs between formats here; the other settings keep the initial values of
  // AdFormatSettings.
  for (size_t i = 0; i < formats.size(); ++i) formats[i].revenue = kFormats[i].revenue;
  return formats;
}

LocalAdNetwork::LocalAdNetwork(const std::string& dataDir, AdsSettings settings,
                               const std::vector<std::string>& presentUnits, ServiceClock& clock,
                               ServiceRandom& random, bool headless)
    : settings_(std::move(settings)),
      presentUnits_(presentUnits),
      clock_(clock),
      random_(random),
      headless_(headless),
      log_(dataDir, LOG_NAME, clock) {
  // The handler captures this object, so the handle is kept for the destructor to take it off
  // again.
  focusHandle_ = engine::Application::focusChanged().Add(
      [this](bool focused) { NotifyAppState(focused ? AppState::Foreground : AppState::Background); });
}

LocalAdNetwork::~LocalAdNetwork() {
  *alive_ = false;
  // The focus event and the overlay layer hold pointers into this object, so both must let go
  // before its members are destroyed.
  engine::Application::focusChanged().Remove(focusHandle_);
  engine::OverlayLayer::Get().Remove(&fullScreenItem_);
  engine::OverlayLayer::Get().Remove(&viewsItem_);
}

void LocalAdNetwork::Write(const std::string& kind, AdFormat format, ServiceLog::Record fields) {
  ServiceLog::Record line = ServiceLog::Record::object();
  line["network"] = NetworkKey(AdFormatNetwork(format));
  line["format"] = AdFormatKey(format);
  // The caller's fields go in last, so one named "network" or "format" would replace the value set
  // above.
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  log_.Write(kind, line);
}

AdInfo LocalAdNetwork::Info(AdFormat format, const std::string& placement) const {
  AdInfo info;
  info.format = format;
  info.networkName = AdFormatNetwork(format) == AdNetworkId::Main ? MAIN_NETWORK_NAME : SECOND_NETWORK_NAME;
  // The build's unit ids are never shown or reported: the unit goes by the format's name.
  info.adUnitId = AdFormatKey(format);
  info.adFormat = Facts(format).networkFormat;
  info.placement = placement;
  info.revenue = settings_.of(format).revenue;
  // Rounded rather than cut off, since a product such as 0.0003 * 1e6 may fall just below the
  // whole number in binary; it gives 300.
  info.valueMicros = static_cast<int64_t>(std::llround(info.revenue * 1e6));
  return info;
}

double LocalAdNetwork::DisplayTime(AdFormat format) const {
  // What counts is whether a time is set, not its value: a configured 0 is returned as 0 even in a
  // window, and does not fall back to the default.
  const auto& time = settings_.of(format).displayTime;
  if (time) return *time;
  return headless_ ? 0 : AdsSettings::DISPLAY_TIME;
}

// ------------------------------------------------------------------ start-up

void LocalAdNetwork::Initialize(AdNetworkId network, const std::string& sdkKey, bool userConsent,
                                std::function<void()> initialized) {
  Net& n = net(network);
  // Consent is stored before the check for an earlier start, so starting again can change it.
  n.consent = userConsent;
  ServiceLog::Record fields = {{"network", NetworkKey(network)}, {"consent", userConsent}};
  // The log tells only whether a key was given, not the key itself.
  if (network == AdNetworkId::Main) fields["sdkKey"] = sdkKey.empty() ? "absent" : "present";
  log_.Write("initialize", fields);
  if (n.started) {
    // A second start changes nothing but the consent.
    if (n.initialized && initialized) clock_.After(0, std::move(initialized));
    return;
  }
  // Set before the wait begins, so a second call during the wait does not schedule another start.
  n.started = true;
  std::weak_ptr<bool> alive = alive_;
  clock_.After(settings_.initDelay, [this, alive, network, initialized = std::move(initialized)] {
    if (alive.expired()) return;
    // Set before the callback, so that loads asked for inside it find the network ready.
    net(network).initialized = true;
    log_.Write("initialized", {{"network", NetworkKey(network)}});
    if (initialized) initialized();
  });
}

void LocalAdNetwork::SetParameter(AdNetworkId network, const std::string& key, const std::string& value) {
  // Parameters are only written to the log; they change nothing in how adverts load or show.
  log_.Write("parameter", {{"network", NetworkKey(network)}, {"key", key}, {"value", value}});
}

void LocalAdNetwork::SetFormatParameter(AdFormat format, const std::string& key, const std::string& value) {
  Write("parameter", format, {{"key", key}, {"value", value}});
}

// ------------------------------------------------------------------- loading

void LocalAdNetwork::Load(AdFormat format) {
  Slot& s = slot(format);
  // Only an empty slot starts a load. A call while one is loading or ready is dropped, without a
  // count or a log line.
  if (s.state != State::Empty) return;
  ++s.loads;
  s.state = State::Loading;
  // The number ties the answer to this load. If load 1 is destroyed (2) and a new load starts (3),
  // the late answer for 1 is dropped, although the slot is Loading again.
  int generation = ++s.generation;
  // Whether the unit is present is only logged; it has no part in the answer.
  bool unit = std::find(presentUnits_.begin(), presentUnits_.end(), AdFormatKey(format)) != presentUnits_.end();
  Write("load", format, {{"unit", unit ? "present" : "absent"}});
  std::weak_ptr<bool> alive = alive_;
  // Before the network is ready the wait is 0, as the answer will most likely be a failure. Answer
  // checks again for itself and goes by the state at that moment.
  double delay = net(AdFormatNetwork(format)).initialized ? settings_.of(format).loadDelay : 0;
  clock_.After(delay, [this, alive, format, generation] {
    if (!alive.expired()) Answer(format, generation);
  });
}

void LocalAdNetwork::Answer(AdFormat format, int generation) {
  Slot& s = slot(format);
  if (s.generation != generation || s.state != State::Loading) return;
  std::string error;
  // The order of the checks matters: a failure for want of a ready network uses up no queued
  // outcome, and a queued failure draws no random number.
  if (!net(AdFormatNetwork(format)).initialized)
    error = "the network is not initialised";
  else if (s.failLoads > 0) {
    --s.failLoads;
    error = "no fill (as the test asked)";
  } else if (random_.Unit() >= settings_.of(format).fillRate) {
    // With a fill rate of 0.7, a draw of 0.8 is no fill and a draw of 0.3 brings an advert.
    error = "no fill";
  }
  if (!error.empty()) {
    // Empty again before the callback, so the listener may call Load from inside it.
    s.state = State::Empty;
    Write("load_failed", format, {{"error", error}});
    // The callback is copied because it may set new events for this format, which would replace
    // the function while it runs.
    if (auto failed = s.events.loadFailed) failed(error);
    return;
  }
  s.state = State::Ready;
  Write("loaded", format);
  AdInfo info = Info(format, "");
  if (auto loaded = s.events.loaded) loaded(info);
  // A view that was asked for while it loaded comes up now. The slot is read afresh, since the
  // loaded callback may have hidden or destroyed the view.
  if (!IsFullScreenAdFormat(format) && slot(format).wanted && slot(format).state == State::Ready) ShowView(format);
}

// True for a view also while it is on screen; a full-screen format stops being ready as soon as
// its advert is used by Show.
bool LocalAdNetwork::IsReady(AdFormat format) const { return slot(format).state == State::Ready; }

void LocalAdNetwork::Destroy(AdFormat format) {
  Slot& s = slot(format);
  // Remembered before the slot is cleared, so that destroying an empty slot leaves no log line.
  bool had = s.state != State::Empty || s.visible;
  s.state = State::Empty;
  // Makes the answer of a load still under way out of date. A full-screen advert already on screen
  // is not touched and runs on to its own end.
  ++s.generation;
  s.wanted = false;
  if (s.visible) {
    s.visible = false;
    UpdateViewsItem();
  }
  if (had) Write("destroy", format);
}

// ------------------------------------------------------------------- showing

void LocalAdNetwork::Show(AdFormat format, const std::string& placement) {
  Slot& s = slot(format);
  if (!IsFullScreenAdFormat(format)) {
    // For a view, Show is a lasting wish: if nothing is loaded yet, Answer brings the view up
    // later with this placement. Showing a visible view again only changes the stored placement
    // and pays nothing.
    s.wanted = true;
    s.placement = placement;
    if (s.state == State::Ready && !s.visible) ShowView(format);
    return;
  }
  Write("show", format, {{"placement", placement}});
  AdInfo info = Info(format, placement);
  std::string error;
  if (s.state != State::Ready)
    error = "no advert is loaded";
  else if (screen_.open)
    error = "another advert is on screen";
  // The two refusals above leave the slot alone, so an advert refused because another is on screen
  // stays Ready for a later Show. Only past this point is it spent.
  if (error.empty()) {
    s.state = State::Empty;  // the advert is used up, whatever happens to it
    if (s.failDisplays > 0) {
      --s.failDisplays;
      error = "the advert failed to display (as the test asked)";
    } else if (random_.Unit() < settings_.of(format).displayFailureRate) {
      // With a failure rate of 0.1, a draw of 0.05 fails and a draw of 0.5 displays.
      error = "the advert failed to display";
    }
  }
  if (!error.empty()) {
    Write("display_failed", format, {{"placement", placement}, {"error", error}});
    if (auto failed = s.events.displayFailed) failed(info, error);
    return;
  }
  ++s.displays;
  // A fresh Screen clears the pressed finger and the early-close flag left by the advert before.
  screen_ = Screen();
  screen_.open = true;
  screen_.info = info;
  screen_.duration = screen_.remaining = DisplayTime(format);
  // OnOverlayFrame skips this frame, so the time that passed before the advert came up is not
  // taken off its countdown.
  screen_.frame = engine::Time::frameCount();
  if (s.closeEarly > 0) {
    --s.closeEarly;
    screen_.closeEarly = true;
  }
  engine::OverlayLayer::Get().Add(&fullScreenItem_);
  Write("displayed", format, {{"placement", placement}, {"displayTime", screen_.duration}});
  if (auto displayed = s.events.displayed) displayed(info);
  // The impression is paid on display, not on closing, so a rewarded advert closed early brings
  // revenue but no reward.
  Write("paid", format, {{"placement", placement}, {"revenue", info.revenue}, {"currency", info.currency}});
  if (auto paid = slot(format).events.paid) paid(info);
}

// Puts a loaded view on screen; callers make sure that the slot is Ready. Each appearance counts
// as a new display and pays again, so Hide followed by Show pays a second time without a new load.
void LocalAdNetwork::ShowView(AdFormat format) {
  Slot& s = slot(format);
  s.visible = true;
  ++s.displays;
  UpdateViewsItem();
  AdInfo info = Info(format, s.placement);
  Write("view_shown", format);
  Write("paid", format, {{"revenue", info.revenue}, {"currency", info.currency}});
  if (auto paid = s.events.paid) paid(info);
}

void LocalAdNetwork::Hide(AdFormat format) {
  Slot& s = slot(format);
  if (IsFullScreenAdFormat(format)) return;
  // Cleared even when the view is not on screen, so that a view still loading does not pop up once
  // its answer comes. The loaded advert is kept, and a later Show can use it at once.
  s.wanted = false;
  if (!s.visible) return;
  s.visible = false;
  UpdateViewsItem();
  Write("view_hidden", format);
}

// Brings the overlay in line with the visible flags, so callers change the flag first. One item
// draws all the views and is on the layer only while at least one of them is visible.
void LocalAdNetwork::UpdateViewsItem() {
  bool any = false;
  for (size_t i = 0; i < slots_.size(); ++i) any = any || slots_[i].visible;
  engine::OverlayLayer& overlay = engine::OverlayLayer::Get();
  if (!any) {
    overlay.Remove(&viewsItem_);
    return;
  }
  // A further view is drawn by the item already there, so the order of the layer stays as it is.
  if (overlay.Contains(&viewsItem_)) return;
  overlay.Add(&viewsItem_);
  // A view that comes while a full-screen advert shows stays beneath it.
  if (screen_.open) {
    overlay.Remove(&fullScreenItem_);
    overlay.Add(&fullScreenItem_);
  }
}

// Ends the advert on screen; `finished` tells whether the countdown ran out, and only then does a
// rewarded format pay. The reward is told before hidden, so a listener knows the result by the
// time the advert is gone.
void LocalAdNetwork::Close(bool finished) {
  if (!screen_.open) return;
  // Copied, because a callback below may show another advert and so overwrite screen_.
  AdInfo info = screen_.info;
  // Closed before any callback, so a listener may show the next advert, and a second Close from
  // inside a callback does nothing.
  screen_.open = false;
  engine::OverlayLayer::Get().Remove(&fullScreenItem_);
  Slot& s = slot(info.format);
  if (finished && IsRewardedAdFormat(info.format)) {
    AdReward reward;
    Write("reward", info.format, {{"placement", info.placement}, {"type", reward.type}, {"amount", reward.amount}});
    if (auto rewarded = s.events.rewarded) rewarded(info, reward);
  }
  Write("hidden", info.format, {{"placement", info.placement}, {"watched", finished}});
  if (auto hidden = slot(info.format).events.hidden) hidden(info);
}

// Pressing with 1.5 seconds left closes without a reward. With a display time of 0 nothing is left
// from the start, so a press counts as watched to the end.
void LocalAdNetwork::PressClose() { Close(screen_.open && screen_.remaining <= 0); }

void LocalAdNetwork::PressAdvert() {
  if (!screen_.open) return;
  Write("clicked", screen_.info.format, {{"placement", screen_.info.placement}});
  // A click leaves the advert open. The copy keeps the callback's argument valid if the listener
  // closes this advert and shows another.
  AdInfo info = screen_.info;
  if (auto clicked = slot(info.format).events.clicked) clicked(info);
}

std::optional<AdFormat> LocalAdNetwork::showing() const {
  if (!screen_.open) return std::nullopt;
  return screen_.info.format;
}

void LocalAdNetwork::QueueOutcome(AdFormat format, AdOutcome outcome) {
  Slot& s = slot(format);
  // Outcomes add up: queued twice, a failure hits the next two chances. A load failure is used up
  // when the answer comes, a display failure when a loaded advert is shown, and an early close
  // when one displays.
  if (outcome == AdOutcome::LoadFails) ++s.failLoads;
  if (outcome == AdOutcome::DisplayFails) ++s.failDisplays;
  if (outcome == AdOutcome::CloseEarly) ++s.closeEarly;
}

// ----------------------------------------------------------- app state

int LocalAdNetwork::AddAppStateListener(std::function<void(AppState)> listener) {
  // Handles count up from 1 and are not used again, so removing an old one cannot hit a newer
  // listener.
  int handle = nextListener_++;
  appStateListeners_.emplace_back(handle, std::move(listener));
  return handle;
}

void LocalAdNetwork::RemoveAppStateListener(int handle) {
  std::erase_if(appStateListeners_, [handle](const auto& l) { return l.first == handle; });
}

void LocalAdNetwork::NotifyAppState(AppState state) {
  log_.Write("app_state", {{"state", state == AppState::Foreground ? "foreground" : "background"}});
  // The loop runs over a copy, so listeners may add or remove listeners while they are told. One
  // removed during the round is still called in it.
  auto listeners = appStateListeners_;
  for (auto& [handle, listener] : listeners)
    if (listener) listener(state);
}

// ---------------------------------------------------------------- placeholders

Rect LocalAdNetwork::CloseRectOn(float width, float height) {
  // Sizes follow the height alone. On 1920 x 1080 the scale is 1.5, so the button is 96 pixels
  // square with a margin of 36, at x 1788 and y 948.
  float s = height / 720.0f, size = 64 * s;
  return {width - size - 24 * s, height - size - 24 * s, size, size};
}

// Touches are tested against the same CloseRectOn that the drawing uses, so the button reacts
// where it is seen.
Rect LocalAdNetwork::closeButton() const {
  return CloseRectOn(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

Rect LocalAdNetwork::ViewRectOn(AdFormat view, float width, float height) {
  // The smaller ratio wins, so views keep their proportions on narrow screens. On 1920 x 1080 the
  // scale is 1.5 and the banner is 480 x 75 at x 720, y 1005.
  float s = std::min(width / 1280.0f, height / 720.0f);
  switch (view) {
    case AdFormat::Banner: {  // top centre, the phone banner's size on the 1280 x 720 design
      float w = std::min(width, 320 * s), h = 50 * s;
      return {(width - w) * 0.5f, height - h, w, h};
    }
    case AdFormat::MRec:  // bottom left
      return {0, 0, 300 * s, 250 * s};
    case AdFormat::SecondBanner:  // top left, the standard size
      return {0, height - 50 * s, 320 * s, 50 * s};
    default:
      return {};
  }
}

Rect LocalAdNetwork::ViewRect(AdFormat view) const {
  if (!slot(view).visible) return {};
  return ViewRectOn(view, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

void LocalAdNetwork::FullScreenItem::OnOverlayFrame(float dt, const std::vector<engine::Touch>* touches) {
  Screen& screen = owner_.screen_;
  // An advert shown during this frame starts counting in the next one.
  if (!screen.open || screen.frame == engine::Time::frameCount()) return;
  // A queued early close ends the advert in the first frame after it was shown, whatever time is
  // left, and so without a reward.
  if (screen.closeEarly) {
    owner_.Close(false);
    return;
  }
  // The countdown runs on real time: the game's time stands still under the advert.
  bool wasRunning = screen.remaining > 0;
  screen.remaining = std::max(0.0, screen.remaining - dt);
  // The end of the countdown closes the advert by itself, as watched. A display time of 0 comes
  // here in the first counted frame, so a rewarded format still pays in a headless run.
  if (!wasRunning || screen.remaining <= 0) {
    owner_.Close(true);
    return;
  }
  // Without touches for this frame only the countdown above has run.
  if (!touches) return;
  Rect close = owner_.closeButton();
  for (const engine::Touch& t : *touches) {
    // A press on the button counts only if the same finger goes down and comes up on it, so
    // sliding off cancels it. A finger going down anywhere else is a click on the advert at once.
    if (t.phase == engine::TouchPhase::Began) {
      if (close.Contains(t.position)) {
        screen.pressed = true;
        screen.finger = t.fingerId;
      } else {
        owner_.PressAdvert();
        // The clicked callback may have closed the advert; the other touches are then no longer
        // meant for it.
        if (!screen.open) return;
      }
    } else if (t.phase == engine::TouchPhase::Ended && screen.pressed && t.fingerId == screen.finger) {
      screen.pressed = false;
      if (close.Contains(t.position)) {
        // Time is still left here, as the end of the countdown returned above, so closing by touch
        // earns no reward.
        owner_.PressClose();
        return;
      }
    } else if (t.phase == engine::TouchPhase::Canceled && t.fingerId == screen.finger) {
      screen.pressed = false;
    }
  }
}

void LocalAdNetwork::FullScreenItem::DrawOverlay(engine::ScreenBatch& batch, float width, float height) {
  const Screen& screen = owner_.screen_;
  if (!screen.open) return;
  const AdInfo& info = screen.info;
  bool main = AdFormatNetwork(info.format) == AdNetworkId::Main;
  float s = height / 720.0f;
  const Color text(0.92f, 0.93f, 0.96f, 1), dim(0.62f, 0.65f, 0.72f, 1), accent(1.0f, 0.78f, 0.16f, 1);

  Box(batch, {0, 0, width, height}, {0.05f, 0.06f, 0.09f, 0.97f});
  // The "AD" badge in the top-left corner.
  Rect badge{24 * s, height - 64 * s, 76 * s, 40 * s};
  Box(batch, badge, accent);
  Label(batch, "AD", badge, 28 * s, {0.08f, 0.08f, 0.1f, 1});
  engine::ScreenText::Draw(batch, "Advertisement placeholder", {badge.xMax() + 16 * s, badge.y + 11 * s}, 24 * s, dim);

  // The creative's frame in the middle, with what stands in it.
  Rect creative{width * 0.5f - 420 * s, height * 0.5f - 190 * s, 840 * s, 380 * s};
  Box(batch, creative, {0.12f, 0.14f, 0.2f, 1});
  Outline(batch, creative, 3 * s, accent * 0.8f);
  float y = creative.yMax() - 78 * s;
  // Draws one centred line and moves down by its gap. On a 720-high screen the lines stand at y
  // 472, 408, 364, 320 and 264.
  auto line = [&](const std::string& t, float size, const Color& c, float gap) {
    engine::ScreenText::Draw(batch, t, {creative.center().x, y}, size * s, c, engine::TextAnchor::Center);
    y -= gap * s;
  };
  line(AdFormatTitle(info.format), 52, text, 64);
  line("Placement: " + (info.placement.empty() ? std::string("(none)") : "\"" + info.placement + "\""), 28, text,
       44);
  line(std::string("Network: ") + info.networkName + (main ? " (main)" : " (second)"), 28, text, 44);
  line(std::string("Personalised: ") + (owner_.net(AdFormatNetwork(info.format)).consent ? "yes, consent given"
                                                                                          : "no, no consent given"),
       28, text, 56);
  if (IsRewardedAdFormat(info.format))
    line(screen.remaining > 0 ? "Watch to the end to earn the reward" : "Reward earned", 26, accent, 0);
  else
    line("Your advert would play here", 26, dim, 0);

  // The countdown beside the close button, and its bar along the bottom.
  Rect close = CloseRectOn(width, height);
  // Rounded up, so 2.1 seconds read as 3, and 1 stays until the time is fully gone.
  int seconds = static_cast<int>(std::ceil(screen.remaining));
  engine::ScreenText::Draw(batch, seconds > 0 ? "Closes in " + std::to_string(seconds) : "Closing",
                           {close.x - 16 * s, close.y + 22 * s}, 28 * s, text, engine::TextAnchor::Right);
  Box(batch, close, {0.85f, 0.28f, 0.24f, 1});
  Label(batch, "X", close, 36 * s, Color::white());
  Rect bar{creative.x, creative.y - 48 * s, creative.width, 12 * s};
  Box(batch, bar, {0.2f, 0.22f, 0.28f, 1});
  // The filled share of the bar: with 0.75 of 3 seconds left it is 0.75. A duration of 0 shows a
  // full bar instead of dividing by zero.
  float shown = screen.duration > 0 ? static_cast<float>(1 - screen.remaining / screen.duration) : 1;
  Box(batch, {bar.x, bar.y, bar.width * shown, bar.height}, accent);
}

// Texts are made for every format, so DrawOverlay can index them by the format's value. This runs
// while the owner is still being built, so it only keeps the reference and reads nothing through
// it.
LocalAdNetwork::ViewsItem::ViewsItem(LocalAdNetwork& owner) : owner_(owner) {
  for (size_t f = 0; f < texts_.size(); ++f) {
    auto view = static_cast<AdFormat>(f);
    Texts& t = texts_[f];
    t.name = std::string(AdFormatTitle(view)) + " advert";
    bool main = AdFormatNetwork(view) == AdNetworkId::Main;
    t.network = main ? LocalAdNetwork::MAIN_NETWORK_NAME : LocalAdNetwork::SECOND_NETWORK_NAME;
    t.line = t.name + " \xC2\xB7 " + t.network;
  }
}

void LocalAdNetwork::ViewsItem::DrawOverlay(engine::ScreenBatch& batch, float width, float height) {
  float s = std::min(width / 1280.0f, height / 720.0f);
  // Only these three formats have a rectangle in ViewRectOn; a full-screen format would get an
  // empty one.
  for (AdFormat view : {AdFormat::Banner, AdFormat::MRec, AdFormat::SecondBanner}) {
    if (!owner_.slot(view).visible) continue;
    Rect r = ViewRectOn(view, width, height);
    const Texts& t = texts_[static_cast<size_t>(view)];
    Box(batch, r, {0.94f, 0.94f, 0.9f, 0.96f});
    Outline(batch, r, 2 * s, {0.25f, 0.5f, 0.9f, 1});
    Rect badge{r.x + 6 * s, r.yMax() - 26 * s, 34 * s, 20 * s};
    Box(batch, badge, {1.0f, 0.78f, 0.16f, 1});
    Label(batch, "AD", badge, 15 * s, {0.08f, 0.08f, 0.1f, 1});
    // The medium rectangle has room for the name and the network on two lines, while the flat
    // banners use the single joined line.
    if (view == AdFormat::MRec) {
      Label(batch, t.name, {r.x, r.center().y + 10 * s, r.width, 30 * s}, 24 * s, {0.15f, 0.16f, 0.2f, 1});
      Label(batch, t.network, {r.x, r.center().y - 30 * s, r.width, 30 * s}, 18 * s, {0.35f, 0.36f, 0.4f, 1});
    } else {
      // The badge ends 40 units from the left edge (6 + 34), so the label is centred in what
      // remains beside it.
      Label(batch, t.line, {r.x + 40 * s, r.y, r.width - 40 * s, r.height}, 18 * s, {0.15f, 0.16f, 0.2f, 1});
    }
  }
}
