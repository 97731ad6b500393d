/*
 * Drives the frame-rate sampler, its overlay display and the performance label with simulated
 * frames of chosen length, so the rates expected are exact. The fixture counts samples through its
 * own listener on the sampler, and the tests step until that count has grown by the number they
 * need. The developer-mode test runs the scene-load hooks by hand instead of loading a scene.
 */
#include "devtools/FPS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "devtools/FPSDisplayOnGUI.h"
#include "devtools/UI_PerformanceMonitor.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/UIBuild.h"

namespace {

class FPSTest : public engine::EngineTest {
 protected:
  // Steps frames of dt until the sampler has taken n more samples.
  void Samples(int n, double dt) {
    int want = taken + n;
    // Steps one frame at a time so the loop can stop right at the wanted sample. The frame limit
    // ends it if the sampler stands still, and the assertion then reports the shortfall.
    for (int i = 0; i < 100000 && taken < want; ++i) Step(1, dt);
    ASSERT_EQ(taken, want);
  }
  FPS* Sampler(float frequency) {
    FPS* fps = FPS::instance();
    fps->frequency = frequency;
    // This listener stays on the sampler, so it counts towards the listener totals checked below.
    fps->onChanged.Add([this] { ++taken; });
    return fps;
  }
  int taken = 0;
};

TEST(FPSRoundingTest, RatesRoundToTheNearestWholeNumberWithHalvesToEven) {
  struct Case {
    double rate;
    // Of the halves, 59.5 goes up to 60 and 60.5 down to 60, both even. A rate too large for an
    // int, such as 1e12, gives 0.
    int value;
  } cases[] = {{59.5, 60}, {60.5, 60}, {61.5, 62}, {0.5, 0}, {59.49, 59}, {60.51, 61}, {0, 0}, {1e12, 0}};
  for (const Case& c : cases) EXPECT_EQ(FPS::RoundRate(c.rate), c.value) << c.rate;
}

TEST_F(FPSTest, TheSamplerAveragesItsLastFiftySamplesAndStandsStillWithTheGame) {
  FPS* fps = Sampler(0.1f);
  // Fifty samples fill the averaging window, so each later sample pushes one out.
  Samples(50, 1.0 / 60);
  EXPECT_EQ(fps->value, 60);
  EXPECT_EQ(fps->averageValue, 60);
  // Twenty-five slower samples push out the oldest twenty-five.
  Samples(25, 1.0 / 30);
  EXPECT_EQ(fps->value, 30);
  // (25 x 60 + 25 x 30) / 50 = 45: the mean is taken over the rates. Averaging the frame times
  // would give 40.
  EXPECT_EQ(fps->averageValue, 45);
  Samples(25, 1.0 / 30);
  EXPECT_EQ(fps->averageValue, 30);

  fps->Reset();
  Samples(1, 1.0 / 40);
  EXPECT_EQ(fps->averageValue, 40) << "after Reset the average counts only the new sample";

  // The sampler waits in game time: a paused game takes no samples.
  engine::Time::set_timeScale(0);
  // With the time scale at 0, even 120 frames must leave the count as it was.
  int before = taken;
  Step(120);
  EXPECT_EQ(taken, before);
  engine::Time::set_timeScale(1);
  Samples(1, 1.0 / 60);
  EXPECT_EQ(fps->value, 60);
}

TEST_F(FPSTest, TheDisplayShowsTheSamplerInYellowAtTheTopLeftAndLeavesTheFrameCapAlone) {
  // Both settings get known values first, so that a change made by the display would show below.
  engine::QualitySettings::set_vSyncCount(1);
  engine::Application::set_targetFrameRate(60);
  FPS* fps = Sampler(0.25f);
  auto* go = new engine::GameObject("Display");
  go->AddComponent<FPSDisplayOnGUI>();
  // The display subscribes in Start, which needs a frame to run.
  Step();
  size_t listeners = fps->onChanged.size();
  // One listener is the fixture's counter, the other the display's.
  EXPECT_EQ(listeners, 2u);
  Samples(2, 1.0 / 50);
  auto* display = go->GetComponent<FPSDisplayOnGUI>();
  EXPECT_EQ(display->fpsText, "FPS: 50 (Avg: 50)");
  EXPECT_EQ(engine::QualitySettings::vSyncCount(), 1);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);

  const auto& items = engine::DebugOverlay::Get().items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].text, "FPS: 50 (Avg: 50)");
  EXPECT_EQ(items[0].rect, (engine::Rect{10, 10, 300, 40}));
  EXPECT_FLOAT_EQ(items[0].style.fontSize, 24);
  EXPECT_FLOAT_EQ(items[0].style.textColor.g, 0.92156863f);
  EXPECT_FLOAT_EQ(items[0].style.textColor.b, 0.015686275f);

  engine::DestroyImmediate(go);
  EXPECT_EQ(fps->onChanged.size(), listeners - 1) << "a destroyed display stops listening";
  // The overlay's list is checked after one more frame, drawn without the display.
  Step();
  EXPECT_TRUE(engine::DebugOverlay::Get().items().empty());
}

TEST_F(FPSTest, OnlyADeveloperRunStartsWithTheDisplay) {
  engine::RunBeforeSceneLoadHooks();
  EXPECT_EQ(engine::GameObject::Find(FPSDisplayOnGUI::DEVELOPER_OBJECT), nullptr);
  EXPECT_EQ(FPS::existing(), nullptr) << "a plain run makes no sampler either";

  engine::Application::set_developerMode(true);
  engine::RunBeforeSceneLoadHooks();
  // The second run checks that the hook does not place a second object.
  engine::RunBeforeSceneLoadHooks();
  // The sampler appears in this frame, when the display's Start asks for it.
  Step();
  int displays = 0;
  for (FPSDisplayOnGUI* d : engine::FindObjectsOfType<FPSDisplayOnGUI>()) displays += d != nullptr;
  EXPECT_EQ(displays, 1);
  EXPECT_NE(FPS::existing(), nullptr);
}

TEST_F(FPSTest, ThePerformanceLabelListsMemoryRatesAndSteps) {
  // Sizes are cut to whole megabytes: one byte short of 3MB prints as 2MB. Times go from seconds
  // to milliseconds with two decimals, so 1/60 becomes 16.67ms.
  EXPECT_EQ(UI_PerformanceMonitor::Text(1073741824LL + 5, 3 * 1048576LL - 1, 60, 59, 1.0f / 60, 0.02f, 0.017f),
            "Total memory: 1,024MB\nUsed memory: 2MB\nFPS: 60/59\nUpdate: 16.67ms\nTime.deltaTime: 20.00ms\n"
            "CTime.deltaTime: 17.00ms");

  engine::UIRoot* root = engine::UIBuild::Root();
  engine::UILabel* label = engine::UIBuild::Label(root->gameObject(), "Monitor", "", 20, 1);
  auto* monitor = label->gameObject()->AddComponent<UI_PerformanceMonitor>();
  monitor->UI_label = label;
  Step(30, 1.0 / 50);
  const std::string& text = label->text();
  // A match at position 0 means that the text begins with this label.
  EXPECT_EQ(text.rfind("Total memory: ", 0), 0u) << text;
  EXPECT_NE(text.find("\nUpdate: 20.00ms\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nTime.deltaTime: 20.00ms\n"), std::string::npos) << text;
  // Six lines have five breaks between them, with none at the end.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
}

}  // namespace
