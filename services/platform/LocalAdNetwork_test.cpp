// The local ad network: fills and failures by services.json and the queued
// outcomes, the full-screen placeholder's countdown and close button pressed
// through the screen, the reward only for a watched advert, views at their
// anchors, and every event as a line of ads.jsonl.
#include "services/platform/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/OverlayLayer.h"
#include "engine/render/Screen.h"
#include "services/ServicesTestKit.h"

namespace {

// Drives the local ad network frame by frame and compares the recorded callbacks and log lines
// with what each case expects. Network() writes the settings first, then starts both networks and
// steps past their start. Record() turns callbacks into names in events, in the order they fire,
// while Press() feeds one touch through the real input path. The tests share events and paid, so a
// test that loops over cases resets the engine and clears these lists itself.
class LocalAdNetworkTest : public ServicesTest {
 protected:
  // The network from services.json's "ads", both networks started and ready.
  LocalAdNetwork& Network(const nlohmann::json& ads = nlohmann::json::object()) {
    // The settings go in before the network is fetched and started, so that it starts with this
    // case's values.
    UseServiceSettings(dataDir, {{"ads", ads}});
    LocalAdNetwork& network = PlatformServices::Get().localAds();
    network.Initialize(AdNetworkId::Main, "key", true, nullptr);
    network.Initialize(AdNetworkId::Second, "", false, nullptr);
    Step(30);
    return network;
  }
  // Records a format's events by name.
  void Record(LocalAdNetwork& network, AdFormat format) {
    // Each handler only appends a name, so a test compares order as well as content. Paid events
    // go to their own list and never appear in the compared names.
    AdEvents e;
    e.loaded = [this](const AdInfo&) { events.push_back("loaded"); };
    e.loadFailed = [this](const std::string&) { events.push_back("load failed"); };
    e.displayed = [this](const AdInfo&) { events.push_back("displayed"); };
    e.displayFailed = [this](const AdInfo&, const std::string&) { events.push_back("display failed"); };
    e.clicked = [this](const AdInfo&) { events.push_back("clicked"); };
    e.rewarded = [this](const AdInfo&, const AdReward&) { events.push_back("reward"); };
    e.hidden = [this](const AdInfo&) { events.push_back("hidden"); };
    e.paid = [this](const AdInfo& info) { paid.push_back(info); };
    network.SetEvents(format, std::move(e));
  }
  // Down and up need a frame each, so that the screen sees a press and then a release. One press
  // therefore moves time on by two frames.
  void Press(const engine::Vector2& at) {
    engine::Input::FeedTouch(3, at.x, at.y, engine::TouchAction::Down);
    Step();
    engine::Input::FeedTouch(3, at.x, at.y, engine::TouchAction::Up);
    Step();
  }
  std::vector<std::string> events;
  std::vector<AdInfo> paid;
};

TEST_F(LocalAdNetworkTest, LoadsAndShowsFollowTheSettingsAndTheQueuedOutcomes) {
  // An empty interstitial object leaves the default settings, so in those rows the queued outcome
  // alone causes the failure. With no outcome, the settings decide.
  struct Case {
    const char* name;
    nlohmann::json interstitial;
    std::optional<AdOutcome> outcome;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"filled and watched", {{"displayTime", 0}}, std::nullopt, {"loaded", "displayed", "hidden"}},
      {"no fill", {{"fillRate", 0}}, std::nullopt, {"load failed"}},
      {"next load fails", nlohmann::json::object(), AdOutcome::LoadFails, {"load failed"}},
      {"display failure rate", {{"displayFailureRate", 1}}, std::nullopt, {"loaded", "display failed"}},
      {"next display fails", nlohmann::json::object(), AdOutcome::DisplayFails, {"loaded", "display failed"}},
      {"closed early", {{"displayTime", 5}}, AdOutcome::CloseEarly, {"loaded", "displayed", "hidden"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ResetEngine();
    events.clear();
    LocalAdNetwork& network = Network({{"interstitial", c.interstitial}});
    Record(network, AdFormat::Interstitial);
    // Queued before Load, because LoadFails has to be waiting when the load is answered; the other
    // outcomes take effect at the later show.
    if (c.outcome) network.QueueOutcome(AdFormat::Interstitial, *c.outcome);
    network.Load(AdFormat::Interstitial);
    EXPECT_TRUE(events.empty()) << "the answer comes in a later frame";
    Step(40);  // the load delay, 0.5 s by default
    // A failed load leaves nothing ready, so Show is skipped and the list ends at "load failed".
    if (network.IsReady(AdFormat::Interstitial)) network.Show(AdFormat::Interstitial, "race");
    // Three frames are far shorter than the 5 s display time of "closed early", so its "hidden"
    // can only come from the queued outcome, not from the countdown running out.
    Step(3);
    EXPECT_EQ(events, c.events);
    // Whatever the outcome, nothing may stay on screen or keep holding the input, or the game
    // below would be stuck.
    EXPECT_FALSE(network.showing());
    EXPECT_FALSE(engine::OverlayLayer::Get().takesInput());
  }
}

TEST_F(LocalAdNetworkTest, APlaceholderCountsDownOnRealTimeAndItsCloseButtonEndsItOnlyWithTheRewardWhenWatched) {
  struct Case {
    const char* name;
    double pressAfter;  // seconds; negative: never pressed
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"watched to the end", -1, {"displayed", "reward", "hidden"}},
      {"closed after a second", 1, {"displayed", "hidden"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ResetEngine();
    LocalAdNetwork& network = Network({{"rewarded", {{"displayTime", 3}}}});
    network.Load(AdFormat::Rewarded);
    Step(40);
    // Recording starts after the load, so "loaded" is not in the lists below; the clear drops what
    // the previous case left.
    events.clear();
    Record(network, AdFormat::Rewarded);
    network.Show(AdFormat::Rewarded, "x_reward");
    ASSERT_EQ(network.showing(), AdFormat::Rewarded);
    EXPECT_TRUE(engine::OverlayLayer::Get().takesInput());
    engine::Time::set_timeScale(0);  // as the game does under an advert
    // 31 frames of 1/30 s make about 1.03 s, so a 3 s countdown stands near 1.97, inside the 0.05
    // tolerance around 2.
    Step(31, 1.0 / 30);
    EXPECT_NEAR(network.countdown(), 2, 0.05) << "the game's time stands still, the countdown does not";
    Press({10, 10});  // the advert itself, not the button
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "clicked"}));
    // The click has been checked; taking it out at index 1 leaves "displayed" first, so the final
    // list can be compared with the case's own.
    events.erase(events.begin() + 1);
    // Only the sign of pressAfter is tested here; the second itself has already passed in the
    // frames above. The button is pressed with about 2 s left, which is why no reward may follow.
    if (c.pressAfter >= 0) Press(network.closeButton().center());
    // 120 frames are 4 s, more than the rest of the countdown, so the unpressed advert has time to
    // finish, reward and hide by itself.
    Step(120, 1.0 / 30);
    EXPECT_FALSE(network.showing());
    EXPECT_EQ(events, c.events);
    // One show pays once, whether it was watched or closed. An assert, since the next lines read
    // paid[0].
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].placement, "x_reward");
    EXPECT_EQ(paid[0].networkName, LocalAdNetwork::MAIN_NETWORK_NAME);
    paid.clear();
    // Game time runs again before the next case loads its advert.
    engine::Time::set_timeScale(1);
  }
}

TEST_F(LocalAdNetworkTest, ViewsStandAtTheirAnchorsAndEveryEventIsAJsonLine) {
  LocalAdNetwork& network = Network();
  // Each view is shown straight after its load is asked for, so the request to show has to be
  // remembered until the load is answered.
  for (AdFormat view : {AdFormat::Banner, AdFormat::MRec, AdFormat::SecondBanner}) {
    network.Load(view);
    network.Show(view, "");
  }
  EXPECT_FALSE(network.IsVisible(AdFormat::Banner)) << "a view shows once it has loaded";
  Step(40);
  // Screen y grows upwards in these checks: a view at the top has yMax equal to the height, one at
  // the bottom has y equal to 0.
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  engine::Rect banner = network.ViewRect(AdFormat::Banner), mrec = network.ViewRect(AdFormat::MRec),
               second = network.ViewRect(AdFormat::SecondBanner);
  EXPECT_NEAR(banner.center().x, w / 2, 1) << "top centre";
  EXPECT_NEAR(banner.yMax(), h, 1);
  EXPECT_NEAR(mrec.x, 0, 1) << "bottom left";
  EXPECT_NEAR(mrec.y, 0, 1);
  EXPECT_NEAR(second.x, 0, 1) << "top left";
  EXPECT_NEAR(second.yMax(), h, 1);
  EXPECT_FALSE(engine::OverlayLayer::Get().takesInput()) << "views leave the input to the game";
  // Hiding one view must leave the others standing. It also writes the "view_hidden" line that
  // ends the list checked below.
  network.Hide(AdFormat::MRec);
  EXPECT_FALSE(network.IsVisible(AdFormat::MRec));
  EXPECT_TRUE(network.IsVisible(AdFormat::Banner));

  std::vector<std::string> mrecKinds;
  // Lines without a format, such as those of "initialize", fall back to an empty text and are
  // passed over.
  for (auto& line : Lines("ads")) {
    ASSERT_TRUE(line.contains("kind"));
    if (line.value("format", "") == "mrec") mrecKinds.push_back(line.value("kind", ""));
  }
  EXPECT_EQ(mrecKinds, (std::vector<std::string>{"load", "loaded", "view_shown", "paid", "view_hidden"}));
  auto init = Lines("ads", "initialize");
  // One line for each network, in the order Network() starts them: the first with a key and
  // consent, the second with neither.
  ASSERT_EQ(init.size(), 2u);
  EXPECT_EQ(init[0].value("sdkKey", ""), "present") << "the key itself is never written";
  // The fallback is true, so a line that lacks the field fails the check instead of passing as
  // false.
  EXPECT_EQ(init[1].value("consent", true), false);
}

TEST_F(LocalAdNetworkTest, TheAdsSectionOfServicesJsonIsReadAndAWrongFormatIsNamed) {
  // Nothing is initialised here: the settings are read straight from the network. The unknown
  // "popunder" stands beside good sections to show that it is logged while the others still take
  // effect.
  UseServiceSettings(dataDir, {{"ads", {{"initDelay", 1},
                                        {"interstitial", {{"fillRate", 0.25}, {"displayTime", 4}, {"revenue", 0.01}}},
                                        {"mrec", {{"loadDelay", 2}}},
                                        {"popunder", {{"fillRate", 1}}}}}});
  const AdsSettings& s = PlatformServices::Get().localAds().settings();
  EXPECT_DOUBLE_EQ(s.initDelay, 1);
  EXPECT_DOUBLE_EQ(s.of(AdFormat::Interstitial).fillRate, 0.25);
  // displayTime is optional, so a set 4 is told apart from no value, which the rewarded format has
  // below.
  EXPECT_EQ(s.of(AdFormat::Interstitial).displayTime, std::optional<double>(4));
  EXPECT_DOUBLE_EQ(s.of(AdFormat::Interstitial).revenue, 0.01);
  EXPECT_DOUBLE_EQ(s.of(AdFormat::MRec).loadDelay, 2);
  EXPECT_FALSE(s.of(AdFormat::Rewarded).displayTime) << "3 s in a window, 0 headless";
  EXPECT_TRUE(HasLog(engine::LogType::Error, "ads.popunder: not an ad format of this build"));
}

}  // namespace
