// Widgets drawn for real through the OpenGL renderer (offscreen): a label's
// pixels, a clipping panel's window, a sprite from the widget atlas.
#include <gtest/gtest.h>

#include "engine/testing/GLTest.h"
#include "engine/testing/UIBuild.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace engine {
namespace {

constexpr int kWidth = 320, kHeight = 180;

class GLUIRootTest : public GLTest {
 protected:
  GLUIRootTest() : GLTest(kWidth, kHeight) {}
  void SetUp() override {
    GLTest::SetUp();
    root = UIBuild::Root();
    root->manualHeight = kHeight;  // one widget unit per pixel
    panel = UIBuild::Panel(root->gameObject(), "Panel", 0);
  }
  // Pixels brighter than half in a screen rectangle.
  static int Bright(const Texture2D& t, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (t.GetPixel(x, y).r > 0.5f) ++n;
    return n;
  }
  UIRoot* root = nullptr;
  UIPanel* panel = nullptr;
};

TEST_F(GLUIRootTest, ALabelLightsPixelsOnlyInsideItsRectangle) {
  UILabel* label = UIBuild::Label(panel->gameObject(), "Title", "QUINDLE", 30, 0, {-60, 40, 0});
  Step();
  auto frame = Frame();
  // The label's rectangle in pixels (pivot centre, screen centre at 160, 90).
  int x0 = 160 - 60 - label->width() / 2, x1 = 160 - 60 + label->width() / 2;
  int y0 = 90 + 40 - label->height() / 2, y1 = 90 + 40 + label->height() / 2;
  int inside = Bright(*frame, x0, y0, x1, y1);
  EXPECT_GT(inside, label->width() * label->height() / 10) << "letters";
  EXPECT_LT(inside, label->width() * label->height() * 2 / 3) << "with gaps between the strokes";
  EXPECT_EQ(Bright(*frame, 0, 0, kWidth, kHeight), inside) << "nothing outside the label";
}

TEST_F(GLUIRootTest, AClippingPanelShowsOnlyItsWindow) {
  panel->clipping = UIClipping::Clip;
  panel->baseClipRegion = {40, -20, 100, 50};  // x 150 .. 250, y 45 .. 95 on screen
  UIBuild::Sprite(panel->gameObject(), "Big", "Image - White", 300, 150, 0)->set_color({0, 1, 0, 1});
  Step();
  auto frame = Frame();
  ExpectColor(*frame, 200, 70, {0, 1, 0}, "inside the window");
  ExpectColor(*frame, 151, 46, {0, 1, 0}, "window's inner corner");
  ExpectColor(*frame, 148, 70, {0, 0, 0}, "left of the window");
  ExpectColor(*frame, 200, 97, {0, 0, 0}, "above the window");
  ExpectColor(*frame, 30, 30, {0, 0, 0}, "far outside, where the sprite reaches too");
}

TEST_F(GLUIRootTest, ASpriteShowsItsPartOfTheAtlas) {
  UISprite* coin = UIBuild::Sprite(panel->gameObject(), "Coin", "Image - Coin (128)", 1, 1, 0, {-100, 0, 0});
  coin->MakePixelPerfect();
  const UISpriteData* data = coin->GetAtlasSprite();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(coin->width(), data->width);
  Step();
  auto frame = Frame();
  // The picture's own pixel at the sprite's centre (atlas rows start at the bottom).
  const Texture2D* atlas = UIBuild::Atlas()->texture();
  Color want = atlas->GetPixel(data->x + data->width / 2, atlas->height() - 1 - (data->y + data->height / 2));
  ASSERT_GT(want.a, 0.9f);
  ExpectColor(*frame, 60, 90, want, "coin centre");
  EXPECT_GT(frame->GetPixel(60, 90).r, 0.5f) << "gold";
  EXPECT_LT(frame->GetPixel(60, 90).b, 0.5f) << "gold";
  ExpectColor(*frame, 60 - data->width / 2 + 2, 90 + data->height / 2 - 2, {0, 0, 0}, "transparent corner");
}

}  // namespace
}  // namespace engine
