// What the canvas UI hands the renderer, read headless from the null
// renderer's screen batch: order across and inside canvases, colours, the
// sprite's texture, and the scaling of a canvas with the screen.
#include "engine/canvas/CanvasLayer.h"

#include <algorithm>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenBatch.h"
#include "engine/render/Screen.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class CanvasLayerTest : public EngineTest {
 protected:
  Canvas* MakeCanvas(const std::string& name, int order, Transform* parent = nullptr) {
    auto* go = new GameObject(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
  }
  Image* MakeImage(Transform* parent, const std::string& name, Vector2 size, Color color) {
    auto* go = new GameObject(name);
    go->transform()->SetParent(parent, false);
    go->AddComponent<RectTransform>()->sizeDelta = size;
    auto* image = go->AddComponent<Image>();
    image->color = color;
    return image;
  }
  const ScreenBatch& Frame() {
    Step();
    return Renderer::Current().screenBatch();
  }
  // The colours of the drawn quads, in drawing order.
  static std::vector<Color> Colours(const ScreenBatch& b) {
    std::vector<Color> out;
    for (int q = 0; q < b.quadCount(); ++q) out.push_back(b.vertices()[q * 4].color);
    return out;
  }
};

TEST_F(CanvasLayerTest, CanvasesDrawBackToFrontAndGraphicsInHierarchyOrder) {
  Canvas* back = MakeCanvas("Back", 0);
  Canvas* front = MakeCanvas("Front", 10);
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
  MakeImage(front->transform(), "FrontPanel", {100, 100}, green);
  MakeImage(back->transform(), "Backdrop", {1280, 720}, red);
  Image* hidden = MakeImage(back->transform(), "Hidden", {10, 10}, white);
  hidden->gameObject()->SetActive(false);
  MakeImage(back->transform(), "OverBackdrop", {50, 50}, blue);
  // A nested canvas that overrides the sorting draws in its own slot, above both.
  Canvas* nested = MakeCanvas("Nested", 20, back->transform());
  nested->overrideSorting = true;
  MakeImage(nested->transform(), "Badge", {20, 20}, grey);
  EXPECT_EQ(Colours(Frame()), (std::vector<Color>{red, blue, green, grey}));

  nested->overrideSorting = false;  // now part of its parent canvas
  EXPECT_EQ(Colours(Frame()), (std::vector<Color>{red, blue, grey, green}));

  // Canvas groups fade what they hold.
  front->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  std::vector<Color> c = Colours(Frame());
  ASSERT_EQ(c.size(), 4u);
  EXPECT_FLOAT_EQ(c[3].a, 0.5f);
  // Camera canvases come before the overlay ones, whatever their orders.
  front->renderMode = RenderMode::ScreenSpaceCamera;
  front->sortingOrder = 500;
  c = Colours(Frame());
  EXPECT_EQ(c.front().g, 1);
  front->gameObject()->SetActive(false);
  back->gameObject()->SetActive(false);
  EXPECT_EQ(Frame().quadCount(), 0);
}

TEST_F(CanvasLayerTest, ImagesDrawWithTheirSpritesTexture) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  MakeImage(canvas->transform(), "Plain", {10, 10}, Color::white());
  Image* pictured = MakeImage(canvas->transform(), "Pictured", {64, 64}, Color::white());
  auto sprite = std::make_unique<Sprite>();
  sprite->set_texture(std::make_shared<Texture2D>(8, 8));
  pictured->sprite = sprite.get();
  const ScreenBatch& b = Frame();
  ASSERT_EQ(b.draws().size(), 2u);  // one draw per texture change
  EXPECT_EQ(b.draws()[0].texture, nullptr);
  EXPECT_EQ(b.draws()[1].texture, sprite->texture().get());
}

TEST_F(CanvasLayerTest, AScaledCanvasDrawsAndTakesTouchesInScreenPixels) {
  Screen::SetResolution(1920, 1080, false);
  Canvas* canvas = MakeCanvas("Canvas", 0);
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->matchWidthOrHeight = 1;
  canvas->gameObject()->AddComponent<GraphicRaycaster>();
  Image* image = MakeImage(canvas->transform(), "Button", {100, 50}, Color::white());
  image->GetComponent<RectTransform>()->set_anchoredPosition({100, 0});
  int clicks = 0;
  image->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  const ScreenBatch& b = Frame();
  ASSERT_EQ(b.quadCount(), 1);
  const ScreenVertex* v = &b.vertices()[0];
  EXPECT_NEAR(v[0].x, 960 + 150 - 75, 1e-3f);  // 1.5 pixels per unit
  EXPECT_NEAR(v[2].x, 960 + 150 + 75, 1e-3f);
  EXPECT_NEAR(v[2].y, 540 + 37.5f, 1e-3f);
  EXPECT_NEAR(canvas->GetComponent<RectTransform>()->rect().width, 1280, 1e-3f);

  struct Case {
    float x;
    int clicks;
  };
  for (Case c : {Case{960 + 150 + 70, 1}, Case{960 + 150 + 80, 1}}) {
    Input::FeedTouch(0, c.x, 540, TouchAction::Down);
    Step();
    Input::FeedTouch(0, c.x, 540, TouchAction::Up);
    Step();
    EXPECT_EQ(clicks, c.clicks) << c.x;
  }
  EXPECT_FLOAT_EQ(scaler->ScaleFor(2560, 720), 1);  // matching the height
  scaler->matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(scaler->ScaleFor(2560, 720), std::sqrt(2.0f), 1e-5f);
}

// Expanding keeps the whole reference area on screen, as a widget root does:
// the smaller of the two ratios, whatever the blend says.
TEST_F(CanvasLayerTest, AnExpandingScalerShowsTheWholeReferenceArea) {
  auto* scaler = MakeCanvas("Canvas", 0)->gameObject()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->screenMatchMode = ScreenMatchMode::Expand;
  scaler->matchWidthOrHeight = 1;
  struct Case {
    int width, height;
    float scale;
  };
  for (Case c : {Case{1280, 720, 1}, Case{800, 600, 0.625f}, Case{2560, 720, 1}, Case{1920, 1080, 1.5f}})
    EXPECT_FLOAT_EQ(scaler->ScaleFor(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

}  // namespace
}  // namespace engine
