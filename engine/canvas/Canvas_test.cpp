/*
 * Exercises canvases headless: layout, sorting, touches, groups, click events and image quads. The
 * fixture builds small object trees, the tests tap or step the engine, and the results are read
 * back as world positions, click counts or quads. Expected numbers assume a 1280 x 720 screen with
 * its origin at the lower left, so a root canvas is centred on (640, 360) and a tap there lands on
 * whatever has centred anchors and no offset.
 */
#include "engine/canvas/Canvas.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/SortingLayer.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/UIEvent.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class CanvasTest : public EngineTest {
 protected:
  // Builds a root canvas that can take touches; the raycaster is part of it because the tap tests
  // depend on it. Creation order matters to callers, since showing a canvas later can put it above
  // a stacked one.
  Canvas* MakeCanvas(const std::string& name, int order = 0, const std::string& layer = "Default") {
    auto* go = new GameObject(name);
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    c->set_sortingLayerName(layer);
    go->AddComponent<GraphicRaycaster>();
    return c;
  }
  // A child rectangle under parent with the given anchors, pivot, size and anchored position.
  RectTransform* MakeRect(Transform* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 size, Vector2 pos, Vector2 pivot = {0.5f, 0.5f}) {
    auto* go = new GameObject(name);
    go->transform()->SetParent(parent, false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->set_anchoredPosition(pos);
    return rt;
  }
  // Makes a 100 x 50 button whose centre lies at pos from the parent's centre. The Image gives
  // touches a graphic to hit. The listener keeps the clicks pointer itself, so the counter must
  // outlive every press of the button.
  Button* MakeButton(Transform* parent, const std::string& name, Vector2 pos, int* clicks) {
    RectTransform* rt = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, pos);
    rt->gameObject()->AddComponent<Image>();
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(CanvasTest, RootCanvasCoversTheScreenAndAnchorsPlaceChildren) {
  Canvas* canvas = MakeCanvas("Canvas");
  Transform* root = canvas->transform();
  EXPECT_EQ(root->position(), Vector3(640, 360, 0));
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, size, pos, pivot;
    Vector3 worldPivot;
    Vector2 rectSize;
  };
  // The pivot lands at the anchor point plus the anchored position: the top right case gives (1280
  // - 40, 720 - 20) = (1240, 700). Where the anchors are apart, size is added to the span between
  // them, so the margins case is 1280 - 20 by 720 - 40. The bottom strip spans the full width but
  // no height, which leaves its size of 100 as the height, and its low pivot sits on y = 0.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, -20}, {0.5f, 0.5f}, {650, 340, 0}, {100, 50}},
      {"top right corner", {1, 1}, {1, 1}, {80, 40}, {-40, -20}, {0.5f, 0.5f}, {1240, 700, 0}, {80, 40}},
      {"stretched with margins", {0, 0}, {1, 1}, {-20, -40}, {0, 0}, {0.5f, 0.5f}, {640, 360, 0}, {1260, 680}},
      {"bottom strip, pivot low", {0, 0}, {1, 0}, {0, 100}, {0, 0}, {0.5f, 0}, {640, 0, 0}, {1280, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = MakeRect(root, c.name, c.anchorMin, c.anchorMax, c.size, c.pos, c.pivot);
    Vector3 p = rt->transform()->position();
    EXPECT_NEAR(p.x, c.worldPivot.x, 1e-3f);
    EXPECT_NEAR(p.y, c.worldPivot.y, 1e-3f);
    EXPECT_NEAR(rt->rect().width, c.rectSize.x, 1e-3f);
    EXPECT_NEAR(rt->rect().height, c.rectSize.y, 1e-3f);
    // Reading the anchored position back after the world position checks that resolving the layout
    // did not alter it.
    EXPECT_NEAR(rt->anchoredPosition().x, c.pos.x, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, c.pos.y, 1e-3f);
  }
}

// A root canvas under a scaled and turned holder (a widget root works in its
// own units) still lays its children out in screen pixels.
TEST_F(CanvasTest, ARootCanvasUnderAScaledHolderStillCoversTheScreenInPixels) {
  auto* holder = new GameObject("Holder");
  holder->transform()->set_localScale({2.0f / 720, 2.0f / 720, 2.0f / 720});
  holder->transform()->set_localRotation(Quaternion::Euler(0, 0, 30));
  Canvas* canvas = MakeCanvas("Canvas");
  // Passing false keeps the local values, so the canvas would take on the holder's tiny scale and
  // 30 degree turn if the layout did not cancel them.
  canvas->transform()->SetParent(holder->transform(), false);
  RectTransform* corner = MakeRect(canvas->transform(), "Corner", {1, 1}, {1, 1}, {80, 40}, {-40, -20});
  Step();
  Vector3 scale = canvas->transform()->lossyScale();
  EXPECT_NEAR(scale.x, 1, 1e-4f);
  EXPECT_NEAR(scale.y, 1, 1e-4f);
  Vector3 c[4];
  corner->GetWorldCorners(c);
  // The pivot is at (1240, 700) and the half size is (40, 20), so the corners are (1200, 680) and
  // (1280, 720), as without a holder.
  EXPECT_NEAR(c[2].x, 1280, 0.05f);
  EXPECT_NEAR(c[2].y, 720, 0.05f);
  EXPECT_NEAR(c[0].x, 1200, 0.05f);
  EXPECT_NEAR(c[0].y, 680, 0.05f);
}

TEST_F(CanvasTest, AScreenResizeKeepsAnchoredPositions) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* corner = MakeRect(canvas->transform(), "Corner", {1, 1}, {1, 1}, {80, 40}, {-40, -20});
  // This step lays everything out at the old size first, so the next one has to move rectangles
  // that were already placed.
  Step();
  Screen::SetResolution(1024, 768, false);
  Step();
  EXPECT_EQ(canvas->transform()->position(), Vector3(512, 384, 0));
  Vector3 p = corner->transform()->position();
  // The corner anchor moves to (1024, 768) while the offset stays (-40, -20), which puts the pivot
  // at (984, 748).
  EXPECT_NEAR(p.x, 1024 - 40, 1e-3f);
  EXPECT_NEAR(p.y, 768 - 20, 1e-3f);
  EXPECT_NEAR(corner->anchoredPosition().x, -40, 1e-3f);
}

TEST_F(CanvasTest, OffsetsMoveOneEdgeAndKeepTheOther) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* panel = MakeRect(canvas->transform(), "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Lowering just the top edge of a panel with a centred pivot changes both size and position: the
  // height drops from 720 to 660 and the centre from 360 to 330, which leaves the bottom at 0.
  panel->set_offsetMax({panel->offsetMax().x, -60});
  Vector3 c[4];
  panel->GetWorldCorners(c);
  EXPECT_NEAR(c[0].y, 0, 1e-3f);    // bottom edge stays
  EXPECT_NEAR(c[1].y, 660, 1e-3f);  // top edge 60 below the screen's
  EXPECT_NEAR(c[2].x, 1280, 1e-3f);
  EXPECT_NEAR(panel->offsetMin().y, 0, 1e-3f);
}

TEST_F(CanvasTest, ClonesKeepAnchoredPositionsUnderANewParent) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* panel = MakeRect(canvas->transform(), "Panel", {0, 1}, {0, 1}, {200, 100}, {150, -80});
  // The direct move has to be folded into the anchored position, 150 + 5 = 155, or the clone would
  // be placed back at 150.
  panel->transform()->set_localPosition(panel->transform()->localPosition() + Vector3(5, 0, 0));  // moved directly
  GameObject* copy = Instantiate(panel->gameObject(), canvas->transform());
  auto* rt = copy->GetComponent<RectTransform>();
  EXPECT_NEAR(rt->anchoredPosition().x, 155, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().y, -80, 1e-3f);
  EXPECT_NEAR(copy->transform()->position().y, 720 - 80, 1e-3f);
}

TEST_F(CanvasTest, CanvasesSortByModeLayerOrderAndAge) {
  Canvas* popup = MakeCanvas("Popup20", 20, "Popup");
  MakeCanvas("Overlay", -5);
  Canvas* high = MakeCanvas("Default60", 60);
  Canvas* popup60 = MakeCanvas("Popup60", 60, "Popup");
  Canvas* low = MakeCanvas("Default0", 0);
  // The canvas named Overlay is left out and keeps its default mode, so it comes last in spite of
  // its order of -5.
  for (Canvas* c : {popup, high, popup60, low}) c->renderMode = RenderMode::ScreenSpaceCamera;
  std::vector<Canvas*> order;
  Canvas::SortedCanvases(order);
  std::vector<std::string> names;
  for (Canvas* c : order) names.push_back(c->gameObject()->name());
  // Among the camera canvases the layer outranks the order: Popup20 follows Default60 although 20
  // is less than 60. The order decides inside a layer.
  EXPECT_EQ(names, (std::vector<std::string>{"Default0", "Default60", "Popup20", "Popup60", "Overlay"}));
  EXPECT_EQ(popup->sortingLayerID(), SortingLayer::NameToID("Popup"));
  EXPECT_EQ(SortingLayer::NameToID("NoSuchLayer"), 0);
}

TEST_F(CanvasTest, AStackedBoxShownLaterTakesTheTapOverAScreenCanvasWhateverTheirModes) {
  // All four pairings of the two modes run, because a stacked box must win by when it was shown
  // and not by its mode.
  const struct {
    RenderMode screen, box;
  } cases[] = {{RenderMode::ScreenSpaceOverlay, RenderMode::ScreenSpaceCamera},
               {RenderMode::ScreenSpaceCamera, RenderMode::ScreenSpaceOverlay},
               {RenderMode::ScreenSpaceOverlay, RenderMode::ScreenSpaceOverlay},
               {RenderMode::ScreenSpaceCamera, RenderMode::ScreenSpaceCamera}};
  for (const auto& c : cases) {
    // The trace packs both modes into one number, the screen's in the tens and the box's in the
    // units.
    SCOPED_TRACE(static_cast<int>(c.screen) * 10 + static_cast<int>(c.box));
    // The screen's canvas sorts higher in every rule but age: a higher layer and order.
    Canvas* screen = MakeCanvas("Screen", 300, "Popup");
    screen->renderMode = c.screen;
    int screenClicks = 0, boxClicks = 0, laterClicks = 0;
    MakeButton(screen->transform(), "ScreenButton", {0, 0}, &screenClicks);
    Canvas* box = MakeCanvas("Box", 20, "Default");
    box->renderMode = c.box;
    // Without this flag, the screen's higher layer and order would put it in front when both modes
    // are the same.
    box->stacked = true;
    MakeButton(box->transform(), "BoxButton", {0, 0}, &boxClicks);
    Tap(640, 360);
    EXPECT_EQ(boxClicks, 1) << "the box opened later is on top";
    EXPECT_EQ(screenClicks, 0);
    std::vector<Canvas*> order;
    Canvas::SortedCanvases(order);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.back(), box) << "and it draws last";

    // A canvas shown after the box lies above it in turn; a modal one too, shown before or after.
    Canvas* later = MakeCanvas("Later", 400, "Popup");
    later->renderMode = c.screen;
    MakeButton(later->transform(), "LaterButton", {0, 0}, &laterClicks);
    Tap(640, 360);
    EXPECT_EQ(laterClicks, 1);
    EXPECT_EQ(boxClicks, 1);
    // The later canvas covers the same point, so it has to go before the next tap can tell the
    // other two apart.
    later->gameObject()->SetActive(false);
    screen->modal = true;
    Tap(640, 360);
    EXPECT_EQ(screenClicks, 1) << "the modal band stays above the stacked boxes";
    // Canvases left over from one case would take the next case's taps and break its expected
    // count of two.
    for (Canvas* k : {screen, box, later}) DestroyImmediate(k->gameObject());
  }
}

TEST_F(CanvasTest, TouchesClickTheFrontButtonOnly) {
  Canvas* back = MakeCanvas("Back", 0);
  Canvas* front = MakeCanvas("Front", 10);
  int backClicks = 0, frontClicks = 0, laterClicks = 0;
  MakeButton(back->transform(), "BackButton", {0, 0}, &backClicks);
  // This button spans x 620 to 720 and the back one 590 to 690, so 640 lies on both and 600 on the
  // back one alone.
  Button* fb = MakeButton(front->transform(), "FrontButton", {30, 0}, &frontClicks);
  Tap(640, 360);  // over both
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
  Tap(600, 360);  // only the back one lies there
  EXPECT_EQ(backClicks, 1);

  // Inside one canvas the later sibling is in front.
  MakeButton(front->transform(), "Later", {30, 0}, &laterClicks);
  Tap(660, 360);
  EXPECT_EQ(laterClicks, 1);
  EXPECT_EQ(frontClicks, 1);
  // Sibling order is also front-to-back order, so moving the first button to the end puts it over
  // the one that just took the tap.
  fb->transform()->SetAsLastSibling();
  Tap(660, 360);
  EXPECT_EQ(frontClicks, 2);

  // A press that ends elsewhere is no click.
  Input::FeedTouch(0, 660, 360, TouchAction::Down);
  Step();
  Input::FeedTouch(0, 100, 100, TouchAction::Up);
  Step();
  EXPECT_EQ(frontClicks, 2);
}

TEST_F(CanvasTest, CanvasGroupsGateTouchesAndFade) {
  Canvas* back = MakeCanvas("Back", 0);
  Canvas* front = MakeCanvas("Front", 10);
  int backClicks = 0, frontClicks = 0;
  MakeButton(back->transform(), "BackButton", {0, 0}, &backClicks);
  Button* fb = MakeButton(front->transform(), "FrontButton", {0, 0}, &frontClicks);
  auto* group = front->gameObject()->AddComponent<CanvasGroup>();

  group->interactable = false;  // still in front: eats the touch
  Tap(640, 360);
  EXPECT_EQ(frontClicks + backClicks, 0);
  EXPECT_FALSE(fb->IsInteractable());

  group->blocksRaycasts = false;  // lets touches through to the back
  Tap(640, 360);
  EXPECT_EQ(backClicks, 1);

  group->blocksRaycasts = true;
  group->interactable = true;
  // The group lets touches in again, but the button itself is now off. Its image still takes the
  // hit, so the tap neither clicks it nor falls through to the back button, and the sum stays at
  // 1.
  fb->interactable = false;
  Tap(640, 360);
  EXPECT_EQ(frontClicks + backClicks, 1);

  auto* inner = fb->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  inner->alpha = 0.5f;
  // Nested groups multiply, 0.5 x 0.5 = 0.25; once the inner one ignores its parents, its own 0.5
  // is all that counts.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(fb->transform()), 0.25f);
  inner->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(fb->transform()), 0.5f);
  // The drawn alpha also includes the tint a button gives its graphic, so the button is turned on
  // and stepped before the colour is read.
  fb->interactable = true;
  Step();
  EXPECT_FLOAT_EQ(fb->GetComponent<Image>()->DrawColor().a, 0.5f);
}

TEST_F(CanvasTest, ClickEventsAddRemoveAndKeepAuthoredCalls) {
  struct Counter : Component {
    int hits = 0;
    void Hit() { ++hits; }
  };
  auto* owner = (new GameObject("Owner"))->AddComponent<Counter>();
  UIEvent e;
  int plain = 0;
  // A lambda cannot be compared with another, so it is removed by the id returned here, while a
  // member listener is found again by its owner and method.
  int id = e.AddListener([&] { ++plain; });
  e.AddListener(owner, &Counter::Hit);
  // Adding the same pair twice is not merged: one Invoke then hits it twice.
  e.AddListener(owner, &Counter::Hit);
  e.Invoke();
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(owner->hits, 2);
  e.RemoveListener(owner, &Counter::Hit);  // both registrations of the pair
  e.Invoke();
  EXPECT_EQ(owner->hits, 2);
  EXPECT_EQ(plain, 2);
  e.RemoveListener(id);
  EXPECT_EQ(e.listenerCount(), 0);

  // Authored calls go by declared operation names and survive RemoveAllListeners.
  WriteContent("UI/Clicker.json", R"({"template": {"name": "Clicker", "components": [
      {"type": "RectTransform"}, {"type": "Image"},
      {"type": "Button", "onClick": {"calls": [{"target": {"ref": "."}, "method": "DOPlay"}]}},
      {"type": "TweenAnimation", "animationType": 5, "endValueV3": [2, 2, 2], "duration": 1, "autoPlay": false}]}})");
  UseTestContent();
  GameObject* go = Instantiate(Resources::Load("UI/Clicker"));
  auto* b = go->GetComponent<Button>();
  b->onClick.RemoveAllListeners();
  // With autoPlay off, the scale can reach 2 only if this press still runs the authored DOPlay
  // call; the 90 steps leave the one-second tween time to finish.
  b->Press();
  Step(90);
  EXPECT_NEAR(go->transform()->localScale().x, 2, 1e-4f);
}

TEST_F(CanvasTest, ImagesBuildWholeFilledAndSlicedQuads) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* rt = MakeRect(canvas->transform(), "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 20}, {0, 0});
  auto* image = rt->gameObject()->AddComponent<Image>();
  std::vector<CanvasQuad> quads;
  image->BuildQuads(quads);
  ASSERT_EQ(quads.size(), 1u);
  // The bar is centred on (640, 360), so 200 x 20 runs from (540, 350) to (740, 370).
  EXPECT_EQ(quads[0].corners[0], Vector2(540, 350));
  EXPECT_EQ(quads[0].corners[2], Vector2(740, 370));

  image->type = ImageType::Filled;
  struct Fill {
    FillMethod method;
    int origin;
    float amount;
    Vector2 lowerLeft, upperRight;
  };
  // The amount scales one side and the origin picks the edge it grows from. A quarter of 200 is
  // 50, giving x 540 to 590 from origin 0 and 690 to 740 from origin 1; half of 20 is 10, giving y
  // 350 to 360 or 360 to 370.
  const Fill fills[] = {
      {FillMethod::Horizontal, 0, 0.25f, {540, 350}, {590, 370}},
      {FillMethod::Horizontal, 1, 0.25f, {690, 350}, {740, 370}},
      {FillMethod::Vertical, 0, 0.5f, {540, 350}, {740, 360}},
      {FillMethod::Vertical, 1, 0.5f, {540, 360}, {740, 370}},
  };
  for (const Fill& f : fills) {
    image->fillMethod = f.method;
    image->fillOrigin = f.origin;
    image->set_fillAmount(f.amount);
    quads.clear();
    image->BuildQuads(quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].corners[0], f.lowerLeft);
    EXPECT_EQ(quads[0].corners[2], f.upperRight);
  }
  // A negative amount is clamped to 0, and an empty fill adds no quad at all instead of one
  // without width.
  image->set_fillAmount(-3);
  EXPECT_EQ(image->fillAmount(), 0);
  quads.clear();
  image->BuildQuads(quads);
  EXPECT_TRUE(quads.empty());

  // A sliced 64 px sprite with 16 px borders keeps its corners at 16 px.
  auto* sprite = new Sprite();
  sprite->set_texture(std::make_shared<Texture2D>(64, 64));
  sprite->border = {16, 16, 16, 16};
  image->sprite = sprite;
  image->type = ImageType::Sliced;
  rt->sizeDelta = {200, 40};
  quads.clear();
  image->BuildQuads(quads);
  // Three columns by three rows, starting at the lower left. The rectangle is now (540, 340) to
  // (740, 380), so the first quad ends at (556, 356) and the last begins 16 px inside the upper
  // right corner, at (724, 364).
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_EQ(quads[0].corners[0], Vector2(540, 340));
  EXPECT_EQ(quads[0].corners[2], Vector2(556, 356));
  EXPECT_EQ(quads[8].corners[0], Vector2(724, 364));
  // Too low for both borders: they shrink together and the middle row goes.
  rt->sizeDelta = {200, 16};
  quads.clear();
  image->BuildQuads(quads);
  // Two 16 px borders need 32 px but the height is 16, so each shrinks to 8 and they meet at y =
  // 360. Two rows of three remain. The width has room, so the columns keep their 16 px.
  ASSERT_EQ(quads.size(), 6u);
  EXPECT_EQ(quads[0].corners[2], Vector2(556, 360));
  // Quad 4 is the middle of the upper row. Its texture range still follows the sprite's own
  // borders, 16 / 64 = 0.25 to 48 / 64 = 0.75, whatever the drawn height.
  EXPECT_FLOAT_EQ(quads[4].uvs[0].x, 0.25f);
  EXPECT_FLOAT_EQ(quads[4].uvs[2].x, 0.75f);
  delete sprite;
}

}  // namespace
}  // namespace engine
