// The canvas UI drawn for real through the OpenGL renderer (offscreen): plain
// images in their sorting order, a sprite's picture, a filled bar and a label.
#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Resources.h"
#include "engine/testing/GLTest.h"

namespace engine {
namespace {

constexpr int kWidth = 320, kHeight = 180;

class GLCanvasTest : public GLTest {
 protected:
  GLCanvasTest() : GLTest(kWidth, kHeight) {}
  template <class G>
  G* Add(Canvas* canvas, const std::string& name, Vector2 size, Vector2 pos) {
    auto* go = new GameObject(name);
    // Passing false keeps the local values instead of the world position, so the new object takes
    // on the canvas's space.
    go->transform()->SetParent(canvas->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->set_anchoredPosition(pos);
    return go->AddComponent<G>();
  }
  // No CanvasScaler is added, so the scale is 1 and one canvas unit is one screen pixel, which the
  // pixel checks depend on.
  Canvas* MakeCanvas(int order) {
    auto* go = new GameObject("Canvas" + std::to_string(order));
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
  }
};

TEST_F(GLCanvasTest, ImagesSpritesFillsAndLabelsReachThePixels) {
  Canvas* back = MakeCanvas(0);
  Canvas* front = MakeCanvas(5);
  Add<Image>(back, "Backdrop", {320, 180}, {0, 0})->color = {0, 0, 1, 1};
  Add<Image>(front, "Red", {40, 40}, {-100, 40})->color = {1, 0, 0, 1};
  Add<Image>(back, "Hidden", {40, 40}, {-100, 40})->color = {0, 1, 0, 1};  // behind the red one
  Image* coin = Add<Image>(front, "Coin", {64, 64}, {0, 30});
  coin->sprite = Resources::Load<Sprite>("UI/Sprites/Coin");
  Image* bar = Add<Image>(front, "Bar", {100, 10}, {60, -60});
  bar->color = {0, 1, 0, 1};
  bar->type = ImageType::Filled;
  bar->set_fillAmount(0.5f);
  Text* label = Add<Text>(front, "Label", {200, 40}, {-40, -30});
  label->text = "QUINDLE";
  label->fontSize = 28;
  // The frame must run before the read, since layout and drawing happen in it.
  Step();
  auto frame = Frame();
  ExpectColor(*frame, 5, 5, {0, 0, 1}, "the backdrop");
  // Positions count from the screen center (160, 90) with y upward, so the red image at (-100, 40)
  // is centered on pixel (60, 130).
  ExpectColor(*frame, 60, 130, {1, 0, 0}, "the front canvas over the back one");
  Color face = frame->GetPixel(178, 120);  // beside the star in the middle
  EXPECT_GT(face.r, 0.8f) << "the coin's gold face";
  EXPECT_GT(face.g, 0.5f);
  EXPECT_LT(face.b, 0.4f);
  // The bar is centered at x = 220 and spans 170 to 270. Half filled from the left it ends at 220,
  // so 180 is green and 240 shows the backdrop.
  ExpectColor(*frame, 180, 30, {0, 1, 0}, "the filled half of the bar");
  ExpectColor(*frame, 240, 30, {0, 0, 1}, "the empty half");
  int bright = 0;
  // The label's rectangle covers x 20 to 220 and y 40 to 80. The blue backdrop has no red or
  // green, so only letter pixels pass both limits.
  for (int y = 40; y < 80; ++y)
    for (int x = 20; x < 220; ++x) {
      Color p = frame->GetPixel(x, y);
      bright += p.r > 0.6f && p.g > 0.6f;
    }
  EXPECT_GT(bright, 100) << "the label's letters";
}

}  // namespace
}  // namespace engine
