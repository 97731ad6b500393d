/*
 * Feeds simulated touches through the engine's input and checks both halves of the prototype: the
 * phases Update logs over a collider, and the steering Process derives from held fingers. Each fed
 * touch needs a Step before it can be read, and Process is called by hand because no frame
 * callback runs it. The fade-time table needs no scene and tests the static function alone.
 */
#include "devtools/IngameBtnController.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::TouchAction;
using engine::TouchPhase;

class IngameBtnControllerTest : public engine::EngineTest {
 protected:
  // Builds a camera, a box ahead of it and the controller. On the 800 by 600 screen the centre,
  // (400, 300), looks straight at the box.
  IngameBtnController* Make() {
    engine::Screen::SetSize(800, 600);
    auto* cam = new engine::GameObject("Main Camera");
    cam->set_tag("MainCamera");
    cam->AddComponent<engine::Camera>();
    auto* box = new engine::GameObject("Button");
    box->transform()->set_position({0, 0, 10});
    box->AddComponent<engine::BoxCollider>();
    auto* go = new engine::GameObject("Prototype");
    auto* c = go->AddComponent<IngameBtnController>();
    // All bits set, so the ray accepts every layer.
    c->lay.value = -1;
    // Lets Start run, which looks up the main camera; the camera must exist by then.
    Step();
    return c;
  }
};

TEST(IngameBtnFadeTest, FadeTimeRunsFromHalfASecondDownToAFifthOfATenth) {
  struct Case {
    int sensitivity;
    // Each step of sensitivity takes off 0.45 / 9 = 0.05, so 5 gives 0.3. The entries -3, 0 and 12
    // lie outside 1 to 10 and get the end values.
    float time;
  } cases[] = {{-3, 0.5f}, {0, 0.5f}, {1, 0.5f}, {5, 0.3f}, {10, 0.05f}, {12, 0.05f}};
  for (const Case& c : cases)
    EXPECT_NEAR(IngameBtnController::GetFadeTime(0.05f, 0.5f, c.sensitivity), c.time, 1e-6) << c.sensitivity;
}

TEST_F(IngameBtnControllerTest, OnlyBeganStationaryAndEndedTouchesOnAColliderAreLogged) {
  Make();
  engine::Input::FeedTouch(0, 400, 300, TouchAction::Down);  // over the box
  Step();
  // A moved touch adds no line, though it is still over the box.
  engine::Input::FeedTouch(0, 420, 300, TouchAction::Move);
  Step();
  engine::Input::FeedTouch(0, 420, 300, TouchAction::Up);
  Step();
  // This touch begins too, but its ray misses the box, so no second Began line is expected.
  engine::Input::FeedTouch(0, 10, 10, TouchAction::Down);  // beside it
  Step();
  std::vector<std::string> lines;
  for (const auto& [type, text] : logs) lines.push_back(text);
  std::vector<std::string> want = {"============= Began =============", "============= Ended ============="};
  EXPECT_EQ(lines, want);
}

TEST_F(IngameBtnControllerTest, ProcessHoldsLeftWhileAnyFingerIsDown) {
  IngameBtnController* c = Make();
  // Only x is raised: it gets the shortest time, while y stays at 1 and gets the longest.
  c->x_Sensitivity = 10;
  c->Initialize(nullptr);
  EXPECT_NEAR(c->xFadeTime(), 0.05f, 1e-6);
  EXPECT_NEAR(c->yFadeTime(), 0.5f, 1e-6);
  EXPECT_EQ(c->touches()[0].id, -1);
  EXPECT_EQ(c->touches()[0].phase, TouchPhase::Ended);

  engine::Input::FeedTouch(0, 100, 100, TouchAction::Down);
  engine::Input::FeedTouch(1, 700, 100, TouchAction::Down);
  Step();
  c->Process();
  EXPECT_EQ(c->xDir(), -1);
  // Lifting one finger ends only its own slot; slot 0 still holds the steering at -1.
  engine::Input::FeedTouch(1, 700, 100, TouchAction::Up);
  Step();
  c->Process();
  EXPECT_EQ(c->touches()[1].phase, TouchPhase::Ended);
  EXPECT_EQ(c->xDir(), -1) << "the other finger is still held";
  engine::Input::FeedTouch(0, 100, 100, TouchAction::Up);
  Step();
  c->Process();
  EXPECT_EQ(c->xDir(), 0);
  EXPECT_TRUE(HasLog(engine::LogType::Log, "_fingerId =  1"));

  // Puts the slots back to their defaults, dropping the id and position the touches left there.
  c->Reset();
  EXPECT_EQ(c->touches()[0].id, -1);
  EXPECT_EQ(c->touches()[0].position, (engine::Vector2{0, 0}));
}

}  // namespace
