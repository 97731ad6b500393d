#include "engine/render/LensFlare.h"

#include "engine/render/Camera.h"
#include "engine/render/ScreenBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class LensFlareTest : public EngineTest {
 protected:
  LensFlare* flare = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    auto* cam = new GameObject("Cam");
    cam->set_tag("MainCamera");
    cam->AddComponent<Camera>();
    flare = (new GameObject("Lens Flare"))->AddComponent<LensFlare>();
  }
};

TEST_F(LensFlareTest, DrawsAdditiveDiscsOnTheLineThroughTheMiddleOnlyWhileInView) {
  struct Case {
    Vector3 at;
    bool drawn;
  };
  // The camera sits at the origin looking along +z.
  for (Case c : {Case{{5, 3, 30}, true}, Case{{0, 0, -30}, false}, Case{{200, 0, 30}, false}}) {
    flare->transform()->set_position(c.at);
    ScreenBatch batch;
    flare->DrawScreen(batch);
    ASSERT_EQ(batch.quadCount(), c.drawn ? static_cast<int>(flare->elements.size()) : 0) << c.at.x << " " << c.at.z;
    if (!c.drawn) {
      EXPECT_EQ(flare->Visibility(), 0);
      continue;
    }
    ASSERT_EQ(batch.draws().size(), 1u);
    EXPECT_TRUE(batch.draws()[0].additive);
    // The first disc is centred on the flare, the one at 1 on the middle of the view.
    Vector3 p = Camera::main()->WorldToScreenPoint(c.at);
    const auto& v = batch.vertices();
    EXPECT_NEAR((v[0].x + v[2].x) / 2, p.x, 0.5f);
    EXPECT_NEAR((v[0].y + v[2].y) / 2, p.y, 0.5f);
    int middle = -1;  // the default elements put one in the middle
    for (size_t i = 0; i < flare->elements.size(); ++i)
      if (flare->elements[i].position == 1) middle = static_cast<int>(i);
    ASSERT_GE(middle, 0);
    EXPECT_NEAR((v[middle * 4].x + v[middle * 4 + 2].x) / 2, 640, 0.5f);
  }
}

TEST_F(LensFlareTest, FadesTowardTheEdgeOfTheView) {
  flare->transform()->set_position({0, 0, 30});
  float middle = flare->Visibility();
  // Nearly at the right edge of the view.
  Vector3 right = Camera::main()->WorldToViewportPoint({1, 0, 30});
  float perUnit = right.x - 0.5f;
  flare->transform()->set_position({(0.49f / perUnit), 0, 30});
  float nearEdge = flare->Visibility();
  EXPECT_FLOAT_EQ(middle, 1);
  EXPECT_GT(nearEdge, 0);
  EXPECT_LT(nearEdge, 0.2f);
  ScreenBatch batch;
  flare->DrawScreen(batch);
  ASSERT_GT(batch.quadCount(), 0);
  EXPECT_LT(batch.vertices()[0].color.a, flare->elements[0].color.a * flare->color.a * 0.2f);
}

}  // namespace
}  // namespace engine
