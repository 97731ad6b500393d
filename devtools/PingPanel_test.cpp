/*
 * Runs the panel against real echoes, so frames are stepped while real time passes. The label
 * doubles as the signal that a result has come: it starts empty and is first written when an echo
 * ends.
 */
#include "devtools/PingPanel.h"

#include <gtest/gtest.h>


#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Waits.h"

namespace {

class PingPanelTest : public engine::EngineTest {
 protected:
  PingPanel* Panel(const std::string& address, float timeout) {
    auto* go = new engine::GameObject("Ping");
    auto* text = go->AddComponent<engine::Text>();
    auto* panel = go->AddComponent<PingPanel>();
    panel->infoText = text;
    panel->address = address;
    panel->timeout = timeout;
    return panel;
  }
  // Steps frames while real time passes, until the panel has shown a result.
  bool StepUntilAnswered(PingPanel* panel) {
    return engine::StepFramesUntil([panel] { return !panel->infoText->text.empty(); });
  }
  void TearDown() override {
    // PingMs is static and would carry its value into the next test.
    PingPanel::PingMs = 0;
    EngineTest::TearDown();
  }
};

TEST_F(PingPanelTest, ALoopbackEchoShowsItsTimeWithTheVersionAndSegment) {
  PingPanel* panel = Panel("127.0.0.1", 30);  // answered at once; the bound only ends a lost echo
  Step();
  EXPECT_EQ(panel->InfoText(23), "23 ms-A.2025100802.-3");
  // After 21 steps the first wait is still running; the 12 that follow take it past the half
  // second.
  Step(20);
  EXPECT_FALSE(panel->newPing());
  Step(12);
  ASSERT_TRUE(panel->newPing()) << "the first echo goes out after half a second";
  ASSERT_TRUE(StepUntilAnswered(panel));
  EXPECT_GE(PingPanel::PingMs, 0);
  EXPECT_EQ(panel->infoText->text, panel->InfoText(PingPanel::PingMs));
}

TEST_F(PingPanelTest, AnEchoWithoutAnAnswerShowsATimeOut) {
  // Names that resolve to nothing get no answer.
  for (const char* address : {"not an address..", ""}) {
    engine::ResetEngine();
    PingPanel* panel = Panel(address, 0.2f);
    ASSERT_TRUE(StepUntilAnswered(panel)) << address;
    EXPECT_EQ(PingPanel::PingMs, -1) << address;
    EXPECT_EQ(panel->infoText->text, "timeout-A.2025100802.-3") << address;
  }
}

TEST_F(PingPanelTest, ASecondOverlayDestroysItselfAndTheFirstKeepsRunning) {
  PingPanel* first = Panel("127.0.0.1", 1);
  Step();
  PingPanel* second = Panel("127.0.0.1", 1);
  // Already true before any step, since Awake runs as the component is added. The steps below let
  // the destruction take place.
  EXPECT_TRUE(second->duplicate());
  Step(2);
  EXPECT_EQ(PingPanel::_instance.get(), first);
  EXPECT_EQ(engine::FindObjectsOfType<PingPanel>().size(), 1u);
  ASSERT_TRUE(StepUntilAnswered(first));
}

}  // namespace
