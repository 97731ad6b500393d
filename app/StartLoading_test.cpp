// The publisher template's loading screen: without internet it loads at
// once; otherwise it waits for the remote configuration, at most three
// seconds; its dots cycle every second.
#include "app/StartLoading.h"

#include <gtest/gtest.h>

#include "core/Localization.h"
#include "services/RemoteConfigController.h"
#include "services/ServicesTestKit.h"
#include "ui/UITestKit.h"

namespace {

class StartLoadingTest : public UITest {
 protected:
  // The progress bar is left unset, so these tests also run the loading code without one.
  StartLoading* Make() {
    auto* go = new engine::GameObject("StartLoading");
    auto* loading = go->AddComponent<StartLoading>();
    auto* text = (new engine::GameObject("Text"))->AddComponent<engine::Text>();
    loading->txtLoading = text;
    return loading;
  }
};

TEST_F(StartLoadingTest, TheSceneLoadsAfterTheConfigurationOrTheTimeOutAndAtOnceOffline) {
  struct Case {
    const char* name;
    bool internet;
    double fetchAt;  // seconds; < 0: never
    double loadsAt;
  };
  const Case cases[] = {
      {"offline", false, -1, 0},
      {"configuration after a second", true, 1, 1},
      {"no configuration: the time-out", true, -1, StartLoading::CONFIG_TIME_OUT},
      {"configuration too late", true, 5, StartLoading::CONFIG_TIME_OUT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a reset engine, because the objects and routines of the case before
    // would still be running.
    engine::ResetEngine();
    UseServiceSettings(dataDir, {{"online", c.internet ? "on" : "off"}});
    StartLoading* loading = Make();
    loading->Init();
    double t = 0;
    // The ten-second bound ends the loop if no load ever starts. Offline the name is already set
    // when Init returns, so the loop body never runs and t stays 0.
    while (loading->loadingScene().empty() && t < 10) {
      if (c.fetchAt >= 0 && t >= c.fetchAt) RemoteConfigController::isFetchDone = true;
      Step(1, 0.05);
      t += 0.05;
    }
    // Time moves in steps of 0.05 s, so a load may be seen one step late; 0.06 allows for that and
    // for rounding.
    EXPECT_NEAR(t, c.loadsAt, 0.06);
    EXPECT_EQ(loading->loadingScene(), StartLoading::SCENE_NAME);
  }
}

TEST_F(StartLoadingTest, TheLoadingDotsCycleEverySecond) {
  UseServiceSettings(dataDir, {{"online", "off"}});
  StartLoading* loading = Make();
  loading->Init();
  std::string word = Localization::Get("s_loading");
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    seen.push_back(loading->txtLoading->text);
    // Twenty steps of 0.05 s make one second, the time one ending stays. The first text is read
    // before any step because Init already sets it, and the fourth reading shows the wrap to the
    // first ending.
    Step(20, 0.05);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{word + " .", word + "..", word + "...", word + " ."}));
}

}  // namespace
