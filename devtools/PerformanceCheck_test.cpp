/*
 * Tests the stress check with real frames and simulated taps, and the button layout it relies on.
 * The fixture builds a template and a check object, and stepping the engine then makes the clones.
 * The overlay test presses both buttons by screen position, so it depends on the layout that the
 * last test works out in numbers.
 */
#include "devtools/PerformanceCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "devtools/EasyGUI.h"
#include "devtools/FPS.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"

namespace {

class PerformanceCheckTest : public engine::EngineTest {
 protected:
  // The fields are filled in after the component is added but before the first step, which is when
  // Start reads them. The object stands at x = 5, away from the origin, while the clones are
  // measured in its local space.
  PerformanceCheck* Check(const engine::Vector3& range, int count = 100) {
    auto* templ = new engine::GameObject("Cube");
    templ->AddComponent<engine::MeshFilter>();
    templ->AddComponent<engine::MeshRenderer>();
    auto* go = new engine::GameObject("Stress");
    go->transform()->set_localPosition({5, 0, 0});
    auto* check = go->AddComponent<PerformanceCheck>();
    check->target = templ;
    check->count = count;
    check->positionRange = range;
    check->material = NewMaterial();
    return check;
  }
  // A material owned by the test (loose data objects are nobody's otherwise).
  engine::MaterialAsset* NewMaterial() {
    // The vector owns the materials through pointers, so those handed out earlier stay valid when
    // it grows.
    return materials_.emplace_back(std::make_unique<engine::MaterialAsset>()).get();
  }

 private:
  std::vector<std::unique_ptr<engine::MaterialAsset>> materials_;
};

TEST_F(PerformanceCheckTest, ClonesLieInsideTheRangeAroundTheObject) {
  struct Case {
    engine::Vector3 range;
  } cases[] = {{{0, 0, 0}}, {{1, 2, 3}}};
  // The zero range is the edge case: each clone must lie exactly on the object.
  for (const Case& c : cases) {
    engine::ResetEngine();
    PerformanceCheck* check = Check(c.range);
    Step();
    ASSERT_EQ(check->renderers().size(), 100u);
    for (const auto& r : check->renderers()) {
      engine::Transform* t = r->transform();
      EXPECT_EQ(t->parent(), check->transform());
      engine::Vector3 p = t->localPosition();
      EXPECT_LE(std::abs(p.x), c.range.x);
      EXPECT_LE(std::abs(p.y), c.range.y);
      EXPECT_LE(std::abs(p.z), c.range.z);
      EXPECT_EQ(r->sharedMaterial.get(), check->material.get());
      EXPECT_NE(r->gameObject()->name(), "Cube") << "clones are named as clones";
    }
  }
}

TEST_F(PerformanceCheckTest, TheOverlayButtonsRestartTheAverageAndGiveTheMaterialAgain) {
  engine::Screen::SetSize(800, 600);
  PerformanceCheck* check = Check({1, 1, 1}, 3);
  FPS* fps = FPS::instance();
  // A short sampling interval makes sure that the 30 steps put samples into the average, otherwise
  // the reset would have nothing to clear.
  fps->frequency = 0.05f;
  Step(30);
  ASSERT_GT(fps->averageBuffer.count(), 0);
  engine::Time::set_timeScale(0);  // no sample comes between the press and the check

  // The rate button at the top-left corner, 100 x 50 pixels.
  Tap(50, 600 - 25);
  EXPECT_EQ(fps->averageBuffer.count(), 0);
  const auto& items = engine::DebugOverlay::Get().items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].text, "Change Material");
  // The second button starts below the first one's 50 pixels and a gap of 3, hence 53.
  EXPECT_EQ(items[1].rect, (engine::Rect{0, 53, 100, 50}));
  EXPECT_FLOAT_EQ(items[0].style.fontSize, 10);

  engine::MaterialAsset* other = NewMaterial();
  check->material = other;
  // Taps count y from the bottom and the overlay from the top; 60 below the top falls inside the
  // second button, which spans 53 to 103.
  Tap(50, 600 - 60);
  for (const auto& r : check->renderers()) EXPECT_EQ(r->sharedMaterial.get(), other);
}

TEST(EasyGUITest, ButtonsStackDownAColumnAndShiftStartsTheNext) {
  EasyGUI gui = EasyGUI::NewInstance();
  EXPECT_EQ(gui.rect(), (engine::Rect{0, 0, 200, 100}));
  // Each button moves the next one down by its height plus 3: 20 + 50 + 3 = 73, then 73 + 30 + 3 =
  // 106. The shift goes right by the last width plus 3, 10 + 80 + 3 = 93, and back up to 20.
  gui.Set(10, 20, 100, 50);
  gui.Button("a");
  EXPECT_EQ(gui.rect(), (engine::Rect{10, 73, 100, 50}));
  gui.Button("b", nullptr, 80, 30);
  EXPECT_EQ(gui.rect(), (engine::Rect{10, 106, 80, 30}));
  gui.ShiftPosition();
  EXPECT_EQ(gui.rect(), (engine::Rect{93, 20, 80, 30}));
  // Reset brings back the position and also the size given to Set, not the 80 x 30 of the last
  // button.
  gui.Reset();
  EXPECT_EQ(gui.rect(), (engine::Rect{10, 20, 100, 50}));
}

}  // namespace
