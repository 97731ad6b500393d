/*
 * Exercises the overlay through whole engine frames: clients are added, Step runs frames, and the
 * tests read back recorded items, press counts and quads. The same stepping then checks gizmo
 * lines with developer mode off and on, and the frame count across a change of renderer. The last
 * test needs no frames: it parses fixed memory texts and then reads the running process.
 */
#include "engine/render/DebugOverlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Application.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameCount.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class DebugOverlayTest : public EngineTest {};

// A client with one label and one button, counting the button's presses.
struct Panel : DebugGUIClient {
  Rect button{100, 50, 200, 40};
  float buttonFont = 0;  // 0: the skin's
  int presses = 0;
  void OnGUI() override {
    if (buttonFont > 0) DebugOverlay::buttonStyle().fontSize = buttonFont;
    DebugOverlay::Label({10, 10, 300, 40}, "first\nsecond");
    if (DebugOverlay::Button(button, "Press")) ++presses;
  }
};

TEST_F(DebugOverlayTest, AButtonCountsATouchThatWentDownInsideItOnce) {
  Screen::SetSize(800, 600);
  Panel panel;
  DebugOverlay::Get().Add(&panel);
  DebugOverlay::Get().Add(&panel);  // kept once
  // Touches are from the bottom-left; the button lies 50 to 90 pixels from the top.
  struct Case {
    // Two hits, 60 and 89 pixels from the top, then three misses: 95 is below the button, x 90 is
    // left of its edge at 100, and x 310 is right of its edge at 300.
    float x, y;
    int presses;
  } cases[] = {{150, 600 - 60, 1}, {299, 600 - 89, 1}, {150, 600 - 95, 0}, {90, 600 - 60, 0}, {310, 600 - 60, 0}};
  for (const Case& c : cases) {
    panel.presses = 0;
    Tap(c.x, c.y);
    // Runs more frames than the press needs, so a touch counted again after its first frame would
    // give more than one press.
    Step(3);
    EXPECT_EQ(panel.presses, c.presses) << c.x << ", " << c.y;
  }
  const auto& items = DebugOverlay::Get().items();
  ASSERT_EQ(items.size(), 2u) << "one pass's items, not an accumulation";
  EXPECT_EQ(items[0].kind, DebugGUIItem::Kind::Label);
  EXPECT_EQ(items[0].text, "first\nsecond");
  EXPECT_EQ(items[1].kind, DebugGUIItem::Kind::Button);
  EXPECT_EQ(items[1].rect, panel.button);
}

TEST_F(DebugOverlayTest, AClientsSkinChangeLastsOnlyForItsPassAndTheOverlayDrawsQuads) {
  Screen::SetSize(800, 600);
  auto first = std::make_unique<Panel>();
  first->buttonFont = 10;
  Panel second;
  DebugOverlay::Get().Add(first.get());
  DebugOverlay::Get().Add(&second);
  Step();
  // A reference to the overlay's own list, so after a later Step it shows the new pass without
  // being fetched again.
  const auto& items = DebugOverlay::Get().items();
  ASSERT_EQ(items.size(), 4u);
  // Each panel records its label and then its button, so the buttons sit at 1 and 3.
  EXPECT_FLOAT_EQ(items[1].style.fontSize, 10);
  EXPECT_FLOAT_EQ(items[3].style.fontSize, 10) << "the skin is shared by the clients after it";
  EXPECT_GT(Renderer::Current().screenBatch().quadCount(), 0);

  // The destructor removes the client, but the old four items stay until the next pass because
  // another client is still registered.
  first.reset();  // a client that goes leaves the overlay
  Step();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FLOAT_EQ(items[1].style.fontSize, 14) << "the skin returns to its default each pass";

  // Outside a pass nothing is recorded and no button is pressed.
  DebugOverlay::Label({0, 0, 10, 10}, "stray");
  EXPECT_FALSE(DebugOverlay::Button({0, 0, 800, 600}, "stray"));
  EXPECT_EQ(items.size(), 2u);
}

// A client that counts its passes and may take another off the overlay.
struct Counter : DebugGUIClient {
  int passes = 0;
  // Removed from inside OnGUI, which changes the client list while the pass is walking it.
  DebugGUIClient* drop = nullptr;
  void OnGUI() override {
    ++passes;
    if (drop) DebugOverlay::Get().Remove(drop);
  }
};

TEST_F(DebugOverlayTest, AClientTakenOffDuringThePassIsNotCalledAndTheRestStillAre) {
  Counter first, second, third;
  first.drop = &second;
  // The order of adding matters: first has to run before second for second's count to stay at 0.
  for (Counter* c : {&first, &second, &third}) DebugOverlay::Get().Add(c);
  Step();
  EXPECT_EQ(first.passes, 1);
  EXPECT_EQ(second.passes, 0);
  EXPECT_EQ(third.passes, 1);
  EXPECT_FALSE(DebugOverlay::Get().Contains(&second));
}

struct Box : GizmoDrawer {
  void OnDrawGizmos() override {
    Gizmos::color = Color(1, 0, 0, 1);
    Gizmos::DrawWireCube({0, 0, 5}, {2, 2, 2});
    Gizmos::DrawRay({0, 0, 5}, {0, 1, 0});
  }
};

TEST_F(DebugOverlayTest, GizmoLinesExistOnlyInADeveloperRun) {
  Screen::SetSize(800, 600);
  auto* cam = new GameObject("Main Camera");
  cam->set_tag("MainCamera");
  cam->AddComponent<Camera>();
  Box box;
  Gizmos::Get().Add(&box);
  Application::set_developerMode(false);
  Step();
  EXPECT_TRUE(Gizmos::Get().lines().empty());
  // The quads drawn without gizmos, the base from which the developer run's 13 extra are counted.
  int plainQuads = Renderer::Current().screenBatch().quadCount();

  Application::set_developerMode(true);
  Step();
  const auto& lines = Gizmos::Get().lines();
  ASSERT_EQ(lines.size(), 13u) << "a box's twelve edges and the ray";
  for (const GizmoLine& l : lines) {
    EXPECT_FLOAT_EQ(l.color.r, 1);
    EXPECT_FLOAT_EQ(l.color.g, 0);
  }
  // The ray is drawn after the cube, so it comes last; its end is origin plus direction, (0, 0, 5)
  // + (0, 1, 0).
  EXPECT_EQ(lines[12].to, (Vector3{0, 1, 5}));
  // Every box edge is one unit from its centre on two axes.
  for (size_t i = 0; i < 12; ++i) {
    // For example, the edge from (-1, 1, 4) to (1, 1, 4) has its middle at (0, 1, -1) from the
    // centre: two axes at 1.
    Vector3 mid = (lines[i].from + lines[i].to) * 0.5f - Vector3{0, 0, 5};
    int onFace = (std::abs(mid.x) == 1) + (std::abs(mid.y) == 1) + (std::abs(mid.z) == 1);
    EXPECT_EQ(onFace, 2) << i;
  }
  EXPECT_EQ(Renderer::Current().screenBatch().quadCount(), plainQuads + 13) << "each line in front of the camera is a quad";
  Application::set_developerMode(false);
}

TEST_F(DebugOverlayTest, TheFrameCountCountsEveryDrawnFrameAcrossRenderers) {
  int64_t before = FrameCount::rendered();
  Step(5);
  EXPECT_EQ(FrameCount::rendered(), before + 5);
  // The count belongs to no renderer, so replacing one must not restart it: 5 frames before and 2
  // after make 7.
  Renderer::Set(std::make_unique<NullRenderer>());
  Step(2);
  EXPECT_EQ(FrameCount::rendered(), before + 7);
}

TEST(ProcessMemoryTest, ReadsTheProcFiles) {
  bool found = false;
  // Only the two private lines add up, 10 + 30 kB; found tells a text without such lines from a
  // real sum of zero.
  EXPECT_EQ(ProcessMemory::PrivateFromRollup("Rss: 900 kB\nPrivate_Clean: 10 kB\nPrivate_Dirty: 30 kB\n", found), 40 * 1024);
  EXPECT_TRUE(found);
  EXPECT_EQ(ProcessMemory::PrivateFromRollup("Rss: 900 kB\n", found), 0);
  EXPECT_FALSE(found);
  struct Case {
    // The fields are page counts. Private memory is the second less the third, 40 - 10 = 30 pages;
    // 2 - 5 would be negative and gives 0, as does text that isn't numbers.
    const char* statm;
    int64_t virt, priv;
  } cases[] = {{"100 40 10 1 0 5 0", 100 * 4096, 30 * 4096}, {"", 0, 0}, {"x y z", 0, 0}, {"10 2 5", 10 * 4096, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ProcessMemory::VirtualFromStatm(c.statm, 4096), c.virt) << c.statm;
    EXPECT_EQ(ProcessMemory::PrivateFromStatm(c.statm, 4096), c.priv) << c.statm;
  }
  // This process: some private memory, within its virtual size.
  EXPECT_GT(ProcessMemory::privateBytes(), 0);
  EXPECT_GT(ProcessMemory::virtualBytes(), ProcessMemory::privateBytes());
}

}  // namespace
}  // namespace engine
