/*
 * Checks the text and JSON forms of the log helpers, then drives an EventMonitor through engine
 * steps and compares the lines it logs. The fixture's tests switch developer mode on first,
 * because the monitor writes through LogDeveloper, and read the captured logs. Most comparisons
 * take the whole list, so an extra line, a missing one or a changed order fails the test.
 */
#include "devtools/DebugTool.h"

#include <gtest/gtest.h>

#include "devtools/DebugManager.h"
#include "devtools/EventMonitor.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"

namespace {

// Holds a text, numbers, a switch and a list, so that one dump goes through each branch of
// ValueText except the one for null.
struct Tuning {
  std::string name = "Kestrel";
  int gears = 6;
  float ratio = 0.5f;
  bool manual = true;
  std::vector<int> marks{1, 2};
  template <class F>
  static void Declare(F& f) {
    f.field("name", &Tuning::name).field("gears", &Tuning::gears).field("ratio", &Tuning::ratio);
    f.field("manual", &Tuning::manual).field("marks", &Tuning::marks);
  }
};

struct Bare {};

TEST(DebugToolTest, ColourMarkupCutsEachChannelToAByte) {
  // 0.5 gives 127.5, cut to 7F; 0.999 gives 254.7, cut to FE; 2 and -1 are held at FF and 00; 0.1
  // gives 25.5, cut to 19. The alpha of 0.2 leaves no trace.
  struct Case {
    engine::Color color;
    const char* text;
  } cases[] = {{{1, 0.5f, 0, 1}, "<color=#FF7F00>go</color>"},
               {{0.999f, 0, 1, 0.2f}, "<color=#FE00FF>go</color>"},
               {{2, -1, 0.1f, 1}, "<color=#FF0019>go</color>"}};
  for (const Case& c : cases) EXPECT_EQ(DebugTool::Color("go", c.color), c.text);
}

TEST(DebugToolTest, FieldDumpAndJsonGoThroughTheDeclaredFields) {
  Tuning t;
  EXPECT_EQ(DebugTool::GetInnerData(t),
            "Public name: Kestrel\nPublic gears: 6\nPublic ratio: 0.5\nPublic manual: True\nPublic marks: [1,2]\n");
  EXPECT_EQ(DebugTool::GetInnerData(Bare{}), "");

  // The keys come out in alphabetical order here, while the dump above follows the order of the
  // declarations.
  EXPECT_EQ(DebugTool::ToJson(t, false), R"({"gears":6,"manual":true,"marks":[1,2],"name":"Kestrel","ratio":0.5})");
  EXPECT_NE(DebugTool::ToJson(t, true).find("\n    \"gears\": 6"), std::string::npos);

  Tuning back = DebugTool::FromJson<Tuning>("ignored", R"({"name": "Vento", "gears": 5, "manual": false})");
  EXPECT_EQ(back.name, "Vento");
  EXPECT_EQ(back.gears, 5);
  EXPECT_FALSE(back.manual);
  EXPECT_FLOAT_EQ(back.ratio, 0.5f) << "a member left out keeps its default";
  EXPECT_EQ(DebugTool::FromJson<Tuning>("", "not json").gears, 6);
}

class EventMonitorTest : public engine::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::set_developerMode(true);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& [type, text] : logs) out.push_back(text);
    return out;
  }
};

TEST_F(EventMonitorTest, PrintsGoToTheLogAndTheOldFacadeWritesNothing) {
  DebugTool::DebugPrint(std::string("tuning"));
  DebugManager::Log("tag", "message");
  DebugManager::LogError("message");
  DebugManager::LogErrorFormat("{0}", 3);
  ASSERT_EQ(logs.size(), 1u);
  // A string adds no field lines, so only the text and the line feed after it remain.
  EXPECT_EQ(logs[0].second, "tuning\n");
  auto* go = new engine::GameObject("Named");
  DebugTool::DebugPrint(*go, engine::Color(1, 0, 0, 1));
  ASSERT_EQ(logs.size(), 2u);
  // rfind from position 0 can match only at the start, which makes this a prefix test. The line
  // feed after the colour tag is the one GetInnerData puts first for a scene object.
  EXPECT_EQ(logs[1].second.rfind("Named\n<color=#FF0000>\n", 0), 0u) << logs[1].second;
}

TEST_F(EventMonitorTest, DefaultSwitchesLogTheLifeButNoPerFrameLines) {
  auto* go = new engine::GameObject("Watched");
  go->AddComponent<EventMonitor>();
  Step(5);
  go->SetActive(false);
  // The object is already inactive, so destroying it adds OnDestroy but no second OnDisable.
  engine::DestroyImmediate(go);
  std::vector<std::string> want = {"Awake() Watched", "OnEnable() Watched", "Start() Watched", "OnDisable() Watched",
                                   "OnDestroy() Watched"};
  EXPECT_EQ(Lines(), want);
}

TEST_F(EventMonitorTest, SwitchedOnKindsLogTheirArguments) {
  auto* go = new engine::GameObject("Watched");
  auto* monitor = go->AddComponent<EventMonitor>();
  monitor->logAwake = monitor->logOnEnable = monitor->logStart = false;
  Step();
  // Drops whatever the set-up wrote, so that the list below starts with the step after the
  // switches go on.
  logs.clear();
  monitor->logUpdate = monitor->logLateUpdate = true;
  Step();
  monitor->logUpdate = monitor->logLateUpdate = false;
  // The handlers are called directly, so these lines depend on the switches alone and not on the
  // engine raising the events.
  monitor->OnApplicationFocus(false);
  monitor->OnApplicationPause(true);
  // A null collider has no name to give, so the brackets stay empty.
  monitor->OnTriggerEnter(nullptr);
  std::vector<std::string> want = {"Update() Watched", "LateUpdate() Watched", "OnApplicationFocus(False) Watched",
                                   "OnApplicationPause(True) Watched", "OnTriggerEnter() Watched"};
  EXPECT_EQ(Lines(), want);
  logs.clear();
  monitor->logOnApplicationPause = false;
  monitor->OnApplicationPause(false);
  EXPECT_TRUE(logs.empty());

  // Without --developer nothing is written.
  engine::Application::set_developerMode(false);
  monitor->OnApplicationFocus(true);
  EXPECT_TRUE(logs.empty());
}

TEST_F(EventMonitorTest, APointerOverTheCollidersObjectGivesTheMouseEvents) {
  engine::Screen::SetSize(800, 600);
  auto* cam = new engine::GameObject("Main Camera");
  cam->set_tag("MainCamera");
  cam->AddComponent<engine::Camera>();
  auto* go = new engine::GameObject("Box");
  go->transform()->set_position({0, 0, 10});
  go->AddComponent<engine::BoxCollider>();
  auto* monitor = go->AddComponent<EventMonitor>();
  monitor->logAwake = monitor->logOnEnable = monitor->logStart = false;
  // These two would add a line in every frame the finger rests on the box, and the list would then
  // depend on the number of steps.
  monitor->logOnMouseOver = monitor->logOnMouseDrag = false;
  Step(2);
  logs.clear();
  // (400, 300) is the middle of the 800 by 600 screen, with the box straight ahead; (10, 10) is
  // near a corner and misses it.
  engine::Input::FeedTouch(0, 400, 300, engine::TouchAction::Down);
  Step(2);
  engine::Input::FeedTouch(0, 400, 300, engine::TouchAction::Up);
  Step(2);
  engine::Input::FeedTouch(0, 10, 10, engine::TouchAction::Down);
  Step(1);
  engine::Input::FeedTouch(0, 10, 10, engine::TouchAction::Up);
  Step(2);
  // The second press begins off the box, so it adds neither a down nor an up line.
  std::vector<std::string> want = {"OnMouseEnter() Box", "OnMouseDown() Box", "OnMouseUp() Box",
                                   "OnMouseUpAsButton() Box", "OnMouseExit() Box"};
  EXPECT_EQ(Lines(), want);
}

}  // namespace
