// What the UI roots hand the renderer, read headless from the null renderer's
// screen batch: pixel placement, depth order, batching, clipping and alpha.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/UIBuild.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"

namespace engine {
namespace {

// Each test builds its own small hierarchy with UIBuild, runs a frame through Frame and reads
// vertices or draws back from the batch. Expected pixel values are worked out from a 1280 x 720
// screen, where one widget unit is one pixel and the root's centre lies at (640, 360), unless a
// test sets another size.
class UIRootTest : public EngineTest {
 protected:
  // Steps the engine once before reading, so a change made to a widget or panel shows up in the
  // batch. Tests call it again after each change.
  const ScreenBatch& Frame() {
    Step();
    return Renderer::Current().screenBatch();
  }
  // The screen box of quad q.
  static void Box(const ScreenBatch& b, int q, float& x0, float& y0, float& x1, float& y1) {
    // A quad is four consecutive vertices, so quad q starts at q * 4. Taking the minimum and
    // maximum over all four corners keeps the result independent of the order in which they were
    // written.
    const ScreenVertex* v = &b.vertices()[q * 4];
    x0 = std::min({v[0].x, v[1].x, v[2].x, v[3].x});
    x1 = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
    y0 = std::min({v[0].y, v[1].y, v[2].y, v[3].y});
    y1 = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
  }
};

TEST_F(UIRootTest, VirtualUnitsMapToPixelsForTheWindowHeight) {
  // For 960 x 720 the ratios are 960 / 1280 = 0.75 and 720 / 720 = 1, so 0.75 wins; for 800 x 360
  // they are 0.625 and 0.5, so the height decides.
  struct Case {
    int width, height;
    float unit;  // pixels per widget unit
  };
  // A window narrower than 16:9 shows the whole virtual width (1280 units):
  // the smaller of the two ratios scales.
  for (Case c : {Case{1280, 720, 1.0f}, Case{1920, 1080, 1.5f}, Case{800, 360, 0.5f}, Case{960, 720, 0.75f},
                 Case{720, 720, 0.5625f}}) {
    // Clears the root and sprite of the previous case; left in place, they would add quads and
    // break the count of one below.
    ResetEngine();
    Screen::SetSize(c.width, c.height);
    UIRoot* root = UIBuild::Root();
    UIPanel* panel = UIBuild::Panel(root->gameObject(), "Panel", 0);
    UIBuild::Sprite(panel->gameObject(), "Box", "Image - White", 100, 50, 0, {100, -20, 0});
    const ScreenBatch& b = Frame();
    ASSERT_EQ(b.quadCount(), 1) << c.width;
    float x0, y0, x1, y1;
    Box(b, 0, x0, y0, x1, y1);
    float cx = c.width / 2.0f, cy = c.height / 2.0f;
    // The sprite is 100 x 50 around (100, -20), so it spans 50 to 150 across and -45 to 5 upward
    // from the screen centre. At 1920 x 1080 its left edge is 960 + 50 * 1.5 = 1035 and its bottom
    // edge 540 - 45 * 1.5 = 472.5.
    EXPECT_NEAR(x0, cx + 50 * c.unit, 0.01f) << c.width;
    EXPECT_NEAR(x1, cx + 150 * c.unit, 0.01f) << c.width;
    EXPECT_NEAR(y0, cy - 45 * c.unit, 0.01f) << c.width;
    EXPECT_NEAR(y1, cy + 5 * c.unit, 0.01f) << c.width;
    // The visible width in units never drops below 1280: 800 x 360 gives 720 * 800 / 360 = 1600,
    // while the square window would give 720 and is held at 1280.
    EXPECT_NEAR(root->activeWidth(), std::max(1280.0f, 720.0f * c.width / c.height), 0.01f);
    EXPECT_NEAR(root->pixelSizeAdjustment(), 1 / c.unit, 1e-4f) << "virtual units per pixel";
  }
}

TEST_F(UIRootTest, PanelsDrawByDepthAndWidgetsByDepthWithinEach) {
  UIRoot* root = UIBuild::Root();
  // The front panel is created first and widgets are added out of depth order, so creation order
  // alone could not produce the expected sequence.
  UIPanel* front = UIBuild::Panel(root->gameObject(), "Front", 5);
  UIPanel* back = UIBuild::Panel(root->gameObject(), "Back", 1);
  // Colours tell the quads apart: red channel = expected drawing position.
  auto add = [](UIPanel* p, const char* name, int depth, float tag) {
    UIBuild::Sprite(p->gameObject(), name, "Image - White", 10, 10, depth)->set_color({tag, 0, 0, 1});
  };
  add(front, "F-high", 9, 0.5f);
  add(front, "F-low", -3, 0.4f);
  add(back, "B-mid", 4, 0.2f);
  // Depth 100 on the back panel must still land under depth -3 on the front panel, because a
  // widget's depth counts only within its own panel.
  add(back, "B-top", 100, 0.3f);
  add(back, "B-low", 0, 0.1f);
  const ScreenBatch& b = Frame();
  ASSERT_EQ(b.quadCount(), 5);
  // The tags run from 0.1 to 0.5 in drawing order, so quad q must carry 0.1 * (q + 1); the third
  // quad, for example, is B-top with 0.3.
  for (int q = 0; q < 5; ++q) EXPECT_NEAR(b.vertices()[q * 4].color.r, 0.1f * (q + 1), 1e-5f) << "quad " << q;
  // One atlas and the same clip all along: one draw call.
  EXPECT_EQ(b.draws().size(), 1u);
  // Text of another texture on top of the back panel splits the run.
  UIBuild::Label(back->gameObject(), "Text", "Hi", 20, 200);
  const ScreenBatch& split = Frame();
  // The runs are three back sprites, the text, then two front sprites. The front sprites share the
  // first run's texture but can't join it, since that would put them under the text.
  ASSERT_EQ(split.draws().size(), 3u);
  EXPECT_EQ(split.draws()[0].vertexCount, 3u * 4);
  EXPECT_NE(split.draws()[1].texture, split.draws()[0].texture);
  EXPECT_EQ(split.draws()[2].vertexCount, 2u * 4);
}

TEST_F(UIRootTest, AClippingPanelCutsItsWidgetsAndSkipsThoseOutside) {
  UIRoot* root = UIBuild::Root();
  UIPanel* list = UIBuild::Panel(root->gameObject(), "List", 0);
  list->clipping = UIClipping::Clip;
  // The region is given as centre x, centre y, width and height. With the offset below, the window
  // spans -100 to 100 across and 0 to 100 upward.
  list->baseClipRegion = {0, 0, 200, 100};
  list->clipOffset = {0, 50};  // the window looks 50 units higher
  // This sprite covers 35 to 85 vertically, inside the window; the next one covers -85 to -35 and
  // misses it entirely.
  UIBuild::Sprite(list->gameObject(), "Inside", "Image - White", 50, 50, 0, {0, 60, 0});
  UIBuild::Sprite(list->gameObject(), "Outside", "Image - White", 50, 50, 0, {0, -60, 0});
  UIPanel* plain = UIBuild::Panel(root->gameObject(), "Plain", 1);
  // Sits at the same place as the culled sprite but on a panel without clipping, which shows that
  // the window, not the position, removed the other one.
  UIBuild::Sprite(plain->gameObject(), "Free", "Image - White", 50, 50, 0, {0, -60, 0});
  const ScreenBatch& b = Frame();
  ASSERT_EQ(b.quadCount(), 2) << "the sprite below the window is culled";
  ASSERT_EQ(b.draws().size(), 2u);
  const ScreenDraw& clipped = b.draws()[0];
  EXPECT_TRUE(clipped.clipped);
  EXPECT_EQ(clipped.clip.x, 640 - 100);
  // The clip rectangle is measured from its lower-left corner: centre 360, raised by the offset of
  // 50, less half the height of 50, gives 360.
  EXPECT_EQ(clipped.clip.y, 360 + 50 - 50);
  EXPECT_EQ(clipped.clip.width, 200);
  EXPECT_EQ(clipped.clip.height, 100);
  // A panel without clipping is still kept to its camera's viewport.
  EXPECT_EQ(b.draws()[1].clip.width, 1280);
}

TEST_F(UIRootTest, NestedClippingPanelsIntersect) {
  UIRoot* root = UIBuild::Root();
  UIPanel* outer = UIBuild::Panel(root->gameObject(), "Outer", 0);
  outer->clipping = UIClipping::Clip;
  outer->baseClipRegion = {0, 0, 200, 200};
  UIPanel* inner = UIBuild::Panel(outer->gameObject(), "Inner", 1);
  inner->clipping = UIClipping::Clip;
  inner->baseClipRegion = {0, 0, 100, 50};
  UIBuild::Sprite(inner->gameObject(), "Box", "Image - White", 20, 20, 0);
  // Moving the inner panel carries both its window and its sprite along, so the sprite stays in
  // the middle of the inner window.
  inner->transform()->set_localPosition({50, 0, 0});
  const ScreenBatch& b = Frame();
  ASSERT_EQ(b.draws().size(), 1u);
  const ScreenClip& c = b.draws()[0].clip;
  EXPECT_EQ(c.x, 640);  // the inner window spans 0..100 of the outer -100..100
  EXPECT_EQ(c.width, 100);
  EXPECT_EQ(c.y, 360 - 25);
  EXPECT_EQ(c.height, 50);
  // The inner window now spans 100 to 200 and only touches the outer one's right edge at 100,
  // leaving an intersection of zero width.
  inner->transform()->set_localPosition({150, 0, 0});
  EXPECT_EQ(Frame().quadCount(), 0) << "the windows no longer meet";
}

TEST_F(UIRootTest, APanelThatClipsOutsideDrawsAroundItsRegion) {
  UIRoot* root = UIBuild::Root();
  UIPanel* cover = UIBuild::Panel(root->gameObject(), "Cover", 0);
  cover->clipping = UIClipping::ClipOutside;
  cover->baseClipRegion = {0, 0, 200, 100};
  cover->clipOffset = {100, 50};
  // Larger than the whole view, so each band around the hole has something to draw.
  UIBuild::Sprite(cover->gameObject(), "Dark", "Image - White", 4000, 2000, 0);
  const ScreenBatch& b = Frame();
  // Below, above, left of and right of the hole at (640 + 100 +- 100, 360 + 50 +- 50).
  const ScreenClip bands[] = {{0, 0, 1280, 360}, {0, 460, 1280, 260}, {0, 360, 640, 100}, {840, 360, 440, 100}};
  // One sprite becomes four draws, one for each band. The lower and upper bands take the full
  // width and the side bands only the hole's height, so no pixel is covered twice, which would
  // show on a translucent cover.
  ASSERT_EQ(b.draws().size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(b.draws()[i].clip, bands[i]) << i;
  // IsVisible takes a world position, hence the conversion from panel space. The hole spans 0 to
  // 200 across, so x = 100 is inside it and x = -400 is well to its left.
  EXPECT_FALSE(cover->IsVisible(cover->transform()->TransformPoint({100, 50, 0}))) << "in the hole";
  EXPECT_TRUE(cover->IsVisible(cover->transform()->TransformPoint({-400, 0, 0})));
  // The hole moves to 1900 to 2100 units from the centre, past the right edge at 640, so no bands
  // are needed.
  cover->clipOffset = {2000, 0};
  ASSERT_EQ(Frame().draws().size(), 1u) << "a region off the screen leaves the whole view covered";
}

TEST_F(UIRootTest, AlphaMultipliesDownPanelsAndContainerWidgets) {
  UIRoot* root = UIBuild::Root();
  UIPanel* panel = UIBuild::Panel(root->gameObject(), "Panel", 0);
  panel->set_alpha(0.5f);
  // A bare UIWidget adds no quad of its own, so the count of one below is the sprite alone, while
  // its alpha still passes down to the child.
  auto* group = UIBuild::Child(panel->gameObject(), "Group")->AddComponent<UIWidget>();
  group->set_alpha(0.5f);
  UISprite* s = UIBuild::Sprite(group->gameObject(), "Box", "Image - White", 10, 10, 0);
  s->set_color({1, 1, 1, 0.8f});
  const ScreenBatch& b = Frame();
  ASSERT_EQ(b.quadCount(), 1);
  // Panel, group and the sprite's own colour each contribute a factor: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_NEAR(b.vertices()[0].color.a, 0.5f * 0.5f * 0.8f, 1e-5f);
  group->set_alpha(0);
  EXPECT_EQ(Frame().quadCount(), 0) << "a transparent branch is not drawn";
}

TEST_F(UIRootTest, SlicedSpriteKeepsItsBordersAtAnySize) {
  UIRoot* root = UIBuild::Root();
  UIPanel* panel = UIBuild::Panel(root->gameObject(), "Panel", 0);
  UISprite* frame = UIBuild::Sprite(panel->gameObject(), "Frame", "Frame - Round Rectangle (128)", 300, 120, 0);
  frame->set_type(UISpriteType::Sliced);
  const UISpriteData* data = frame->GetAtlasSprite();
  // Stops the test here if the atlas has no such sprite, before the borders are read through the
  // pointer.
  ASSERT_NE(data, nullptr);
  const ScreenBatch& b = Frame();
  // Slicing gives a grid of three by three pieces, counted from the bottom left, so piece 0 is a
  // corner and piece 4 the middle.
  ASSERT_EQ(b.quadCount(), 9);
  float x0, y0, x1, y1;
  Box(b, 0, x0, y0, x1, y1);  // bottom-left corner piece
  EXPECT_NEAR(x1 - x0, data->borderLeft, 0.01f);
  EXPECT_NEAR(y1 - y0, data->borderBottom, 0.01f);
  Box(b, 4, x0, y0, x1, y1);  // the stretched middle
  // The corners keep their authored size, and the middle takes whatever width the two side borders
  // leave of the 300.
  EXPECT_NEAR(x1 - x0, 300 - data->borderLeft - data->borderRight, 0.01f);
  frame->set_fillCenter(false);
  EXPECT_EQ(Frame().quadCount(), 8);
}

// A filled sprite draws its share from the side it fills from, texture
// coordinates cut with it; a slider shows its value on a filled foreground
// as its fill and on any other widget as a share of its authored width.
TEST_F(UIRootTest, FilledSpritesCutThePictureAtTheirShareAndSlidersShowTheirValue) {
  UIRoot* root = UIBuild::Root("UI Root (2D)");
  UIPanel* panel = UIBuild::Panel(root->gameObject(), "P", 0);
  UISprite* bar = UIBuild::Sprite(panel->gameObject(), "Bar", "Image - White", 200, 40, 0);
  bar->set_type(UISpriteType::Filled);
  struct Case {
    UIFillDirection direction;
    bool invert;
    float amount, x0, x1, y0, y1;  // the drawn box, widget units from the centre
  };
  // The bar spans -100 to 100 by -20 to 20. A quarter of its width is 50 units, taken from the
  // left or, inverted, from the right; half of its height is 20 units, taken from the bottom. At a
  // full amount inverting changes nothing.
  for (Case c : {Case{UIFillDirection::Horizontal, false, 0.25f, -100, -50, -20, 20},
                 Case{UIFillDirection::Horizontal, true, 0.25f, 50, 100, -20, 20},
                 Case{UIFillDirection::Vertical, false, 0.5f, -100, 100, -20, 0},
                 Case{UIFillDirection::Vertical, true, 1, -100, 100, -20, 20}}) {
    bar->set_fillDirection(c.direction);
    bar->set_invert(c.invert);
    bar->set_fillAmount(c.amount);
    // The geometry is read without stepping a frame, so each setter has to take effect by the next
    // read.
    const auto& q = bar->geometry();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].x0, c.x0, 0.01f);
    EXPECT_NEAR(q[0].x1, c.x1, 0.01f);
    EXPECT_NEAR(q[0].y0, c.y0, 0.01f);
    EXPECT_NEAR(q[0].y1, c.y1, 0.01f);
  }
  bar->set_fillDirection(UIFillDirection::Horizontal);
  bar->set_invert(false);
  bar->set_fillAmount(1);
  // Records the texture range at full fill. At half fill the right coordinate must fall midway,
  // which shows that the picture is cut off and not squeezed into the smaller box.
  float u0 = bar->geometry()[0].u0, u1 = bar->geometry()[0].u1;
  bar->set_fillAmount(0.5f);
  EXPECT_NEAR(bar->geometry()[0].u1, (u0 + u1) / 2, 1e-5f);
  bar->set_fillAmount(0);
  // A zero fill gives no quad at all instead of one with zero width.
  EXPECT_TRUE(bar->geometry().empty());

  auto* slider = bar->gameObject()->AddComponent<UISlider>();
  slider->foregroundWidget = bar;
  int changes = 0;
  slider->onChange.Add([&changes] { ++changes; });
  slider->set_value(0.75f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f);
  slider->set_value(0.75f);
  // 7 is clamped to 1. Of the three calls only the first and this one change the value, hence two
  // handler runs.
  slider->set_value(7);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_EQ(changes, 2) << "an unchanged value runs no handler";
  // This sprite is not of the filled type, so its slider has to work through the width.
  UISprite* plain = UIBuild::Sprite(panel->gameObject(), "Plain", "Image - White", 120, 20, 0);
  auto* widthSlider = plain->gameObject()->AddComponent<UISlider>();
  widthSlider->foregroundWidget = plain;
  widthSlider->set_value(0.5f);
  EXPECT_EQ(plain->width(), 60);
  // Going back to 120 shows that the share is taken of the authored width; taken of the current 60
  // it would stay at 60.
  widthSlider->set_value(1);
  EXPECT_EQ(plain->width(), 120);
}

TEST_F(UIRootTest, InactiveRootsDrawNothingAndRootsKeepToTheirOwnPanels) {
  UIRoot* a = UIBuild::Root("UI Root (2D)");
  UIRoot* b = UIBuild::Root("UI Root (3D)");
  UIBuild::Sprite(UIBuild::Panel(a->gameObject(), "P", 0)->gameObject(), "S", "Image - White", 10, 10, 0);
  UIBuild::Sprite(UIBuild::Panel(b->gameObject(), "P", 0)->gameObject(), "S", "Image - White", 10, 10, 0);
  // Two quads in total: each root draws its own panel once, although panels and sprites carry the
  // same names under both.
  EXPECT_EQ(Frame().quadCount(), 2);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Frame().quadCount(), 1);
}

}  // namespace
}  // namespace engine
