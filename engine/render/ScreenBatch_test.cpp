/*
 * Checks that a fully transparent quad leaves no trace in the batch: no vertices, no draw and no
 * break between its neighbours.
 */
#include "engine/render/ScreenBatch.h"

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// The left corners share one alpha and the right corners the other, so a case can leave just one
// side visible.
void Rect(ScreenBatch& b, float alphaAtLeft, float alphaAtRight) {
  b.AddQuad({0, 0, 0, 0, {1, 1, 1, alphaAtLeft}}, {0, 10, 0, 1, {1, 1, 1, alphaAtLeft}},
            {10, 10, 1, 1, {1, 1, 1, alphaAtRight}}, {10, 0, 1, 0, {1, 1, 1, alphaAtRight}});
}

TEST(ScreenBatchTest, QuadsTransparentAtEveryCornerAreLeftOut) {
  struct Case {
    float left, right;
    bool additive;
    int quads;
  };
  const Case cases[] = {
      {0, 0, false, 0},      // a faded-out curtain
      {0, 0, true, 0},       // a glow switched off
      {-0.5f, 0, false, 0},  // below zero blends as zero
      {0, 0.2f, false, 1},   // a gradient fading in from one side
      {0.01f, 0.01f, true, 1},
  };
  for (const Case& c : cases) {
    ScreenBatch b;
    b.SetAdditive(c.additive);
    Rect(b, c.left, c.right);
    EXPECT_EQ(b.quadCount(), c.quads) << c.left << " " << c.right << " additive " << c.additive;
    EXPECT_EQ(b.draws().size(), static_cast<size_t>(c.quads)) << "no empty draw is opened";
  }
}

TEST(ScreenBatchTest, ALeftOutQuadDoesNotSplitTheDrawAroundIt) {
  Texture2D atlasTexture(4, 4), otherTexture(4, 4);
  const Texture2D* atlas = &atlasTexture;
  ScreenBatch b;
  b.SetTexture(atlas);
  Rect(b, 1, 1);
  b.SetTexture(&otherTexture);
  // The pending texture changes but no draw is opened, so once the atlas is set again the last
  // draw still matches and the next quad joins it: 4 + 4 = 8 vertices.
  Rect(b, 0, 0);
  b.SetTexture(atlas);
  Rect(b, 1, 1);
  ASSERT_EQ(b.draws().size(), 1u);
  EXPECT_EQ(b.draws()[0].texture, atlas);
  EXPECT_EQ(b.draws()[0].vertexCount, 8u);
}

}  // namespace
}  // namespace engine
