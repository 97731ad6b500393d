/*
 * Checks the panel organiser on small hierarchies built in code, then the UI_Design list presets
 * on a popup built the same way. The fixture's helpers create child objects and sprites and keep
 * the atlases alive for the length of a test. Expected numbers mostly follow from inputs set in
 * the same test, so a changed input means working them out again.
 */
#include "devtools/UIToolkitController.h"

#include <gtest/gtest.h>

#include <memory>

#include "devtools/UI_Design.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "ui/UIScrollViewHelper.h"

using engine::GameObject;
using engine::UIWidget;

namespace {

class UIToolkitControllerTest : public engine::EngineTest {
 protected:
  GameObject* Child(GameObject* parent, const char* name) {
    auto* go = new GameObject(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // Each call makes a new atlas, even for a name used before. The organiser compares names, so two
  // atlases called A still count as one.
  engine::UIAtlas* Atlas(const char* name) {
    auto& a = atlases_.emplace_back(std::make_unique<engine::UIAtlas>());
    a->set_name(name);
    return a.get();
  }
  engine::UISprite* Sprite(GameObject* parent, const char* name, engine::UIAtlas* atlas, int depth) {
    auto* s = Child(parent, name)->AddComponent<engine::UISprite>();
    s->set_atlas(atlas);
    s->set_depth(depth);
    return s;
  }
  // Held by pointer so that the atlases already given to sprites stay in place when the vector
  // grows.
  std::vector<std::unique_ptr<engine::UIAtlas>> atlases_;
};

std::vector<int> Depths(const UIToolkitController::Widgets& ws) {
  std::vector<int> d;
  for (auto* w : ws) d.push_back(w->depth());
  return d;
}

}  // namespace

TEST_F(UIToolkitControllerTest, RenumbersDepthsWithLabelsOnTop) {
  auto* panel = new GameObject("Panel");
  panel->AddComponent<engine::UIPanel>();
  // The depths 5, 6 and 9 have gaps and put the label in the middle, so both the renumbering and
  // the move to the top show.
  auto* a = Sprite(panel, "a", nullptr, 5);
  auto* label = Child(panel, "label")->AddComponent<engine::UILabel>();
  label->set_depth(6);
  auto* group = Child(panel, "group");
  // The group is inactive, yet its sprite must still be numbered.
  group->SetActive(false);
  auto* b = Sprite(group, "b", nullptr, 9);

  auto ordered = UIToolkitController::SortWidgetDepth(panel, 10, true);
  EXPECT_EQ(ordered, (UIToolkitController::Widgets{a, b, label}));
  EXPECT_EQ(Depths(ordered), (std::vector<int>{10, 11, 12}));
  // This run starts from the depths 10, 11, 12 left by the first, so the label stays last although
  // labels are no longer raised.
  ordered = UIToolkitController::SortWidgetDepth(panel, 0, false);
  EXPECT_EQ(ordered, (UIToolkitController::Widgets{a, b, label}));
  EXPECT_EQ(Depths(ordered), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(UIToolkitController::SortWidgetDepth(Child(panel, "empty"), 0, true).empty());

  // The search passes the plain group on its way up; from the panel itself it finds nothing, as
  // the start does not count.
  EXPECT_EQ(UIToolkitController::FindMyPanel(b->transform()), panel->transform());
  EXPECT_EQ(UIToolkitController::FindMyPanel(panel->transform()), nullptr);
  EXPECT_TRUE(UIToolkitController::IsLabel(label));
  EXPECT_FALSE(UIToolkitController::IsLabel(a));
  EXPECT_TRUE(UIToolkitController::IsPanel(panel));
}

TEST_F(UIToolkitControllerTest, InterleavedAtlasesSplitIntoANewPanel) {
  struct Case {
    std::vector<const char*> atlases;  // in depth order
    std::vector<float> z;              // each widget's local z afterwards
    size_t splitAt;                    // first widget moved to a new panel; size for none
  };
  // In the first row z goes 0, 0, -1, then A returns behind B and opens a new panel, where z
  // restarts at 0. In the third row both the third and fourth widgets move, since a split takes
  // everything after it. Rows without a split give their own size as splitAt, so every widget is
  // expected to stay.
  const Case cases[] = {
      {{"A", "A", "B", "A"}, {0, 0, -1, 0}, 3},
      {{"A", "B", "B"}, {0, -1, -1}, 3},
      {{"A", "B", "A", "B"}, {0, -1, 0, -1}, 2},
      {{"A", "B", "C"}, {0, -1, -2}, 3},
  };
  for (auto& c : cases) {
    auto* panel = new GameObject("Root Panel");
    // A layer is set so that the check below can tell whether the new panel took it over.
    panel->set_layer(5);
    panel->AddComponent<engine::UIPanel>();
    std::vector<engine::UISprite*> sprites;
    // Depths 0, 2, 4 and so on leave gaps, which the pass must close to 0, 1, 2.
    for (size_t i = 0; i < c.atlases.size(); ++i)
      sprites.push_back(Sprite(panel, "w", Atlas(c.atlases[i]), static_cast<int>(i * 2)));
    auto result = UIToolkitController::ConstructWidget(panel, 0, 1, 0, false);
    EXPECT_EQ(result.size(), sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
      EXPECT_EQ(sprites[i]->transform()->localPosition().z, c.z[i]) << c.atlases.size() << " widget " << i;
      // Depths run on across the split rather than restarting in the new panel.
      EXPECT_EQ(sprites[i]->depth(), static_cast<int>(i));
      GameObject* owner = sprites[i]->transform()->parent()->gameObject();
      // Widgets before splitAt stay directly under the root panel; the others must have another
      // parent.
      EXPECT_EQ(owner == panel, i < c.splitAt) << "widget " << i;
    }
    if (c.splitAt < sprites.size()) {
      GameObject* split = sprites[c.splitAt]->transform()->parent()->gameObject();
      EXPECT_EQ(split->name(), "Panel");
      EXPECT_NE(split->GetComponent<engine::UIPanel>(), nullptr);
      EXPECT_EQ(split->layer(), 5);
      EXPECT_EQ(split->transform()->parent(), panel->transform());
      // The new panel lies one step past the last widget that stayed: in A, B, A, B that widget is
      // at -1, so the panel is at -2.
      EXPECT_EQ(split->transform()->localPosition().z, c.z[c.splitAt - 1] - 1);
    }
    // Removed before the next row builds its own root panel.
    engine::DestroyImmediate(panel);
  }
  EXPECT_TRUE(UIToolkitController::ConstructWidget(new GameObject("No panel"), 0, 1, 0, false).empty());
}

TEST_F(UIToolkitControllerTest, LineupFlattensAndDropsEmptyContainers) {
  auto* panel = new GameObject("Panel");
  panel->AddComponent<engine::UIPanel>();
  auto* box = Child(panel, "Box");
  auto* inner = Child(box, "Inner");
  auto* deep = Sprite(inner, "deep", nullptr, 0);
  // Hung on another sprite, unlike deep, whose parent is a plain object; the two take different
  // branches of the flattening.
  auto* onWidget = Sprite(deep->gameObject(), "onWidget", nullptr, 1);
  // Two empty levels: Empty still has a child when the walk reaches it, and goes only when the
  // loop climbs up from Emptier.
  Child(Child(panel, "Empty"), "Emptier");
  UIToolkitController::LineupWidget(panel);
  EXPECT_EQ(inner->transform()->parent(), panel->transform()) << "a plain container moves up whole";
  EXPECT_EQ(onWidget->transform()->parent(), panel->transform()) << "a widget on a widget moves itself";
  EXPECT_EQ(panel->transform()->Find("Empty"), nullptr);
  EXPECT_EQ(panel->transform()->Find("Box"), nullptr) << "left empty, so destroyed";
  // Inner and onWidget are the two that remain.
  EXPECT_EQ(panel->transform()->childCount(), 2);
}

TEST_F(UIToolkitControllerTest, PopupPresetSizesFramesAroundItsList) {
  auto* root = new GameObject("Popup");
  auto* action = Child(root, "Action");
  auto* helper = action->AddComponent<UIScrollViewHelper>();
  auto* panel = action->AddComponent<engine::UIPanel>();
  panel->baseClipRegion = engine::Vector4{0, 0, 600, 100};
  helper->uiPanel = panel;
  helper->itemHeight = 80;
  auto* view = action->AddComponent<engine::UIScrollView>();
  helper->uiScrollView = view;
  auto* barObject = Child(root, "Bar");
  auto* bar = barObject->AddComponent<engine::UIScrollBar>();
  auto* back = Sprite(barObject, "Back", nullptr, 0);
  back->set_width(30);
  auto* fore = Sprite(barObject, "Fore", nullptr, 1);
  bar->backgroundWidget = back;
  bar->foregroundWidget = fore;
  view->verticalScrollBar = bar;
  auto* inner = Sprite(action, "Inner Frame", nullptr, 0);
  auto* frame = Sprite(action, "Frame", nullptr, 0);
  auto* itemBase = Sprite(Child(action, "Items"), "Item Base", nullptr, 0);
  itemBase->set_width(500);
  auto* select = Sprite(itemBase->gameObject(), "Select", nullptr, 0);
  auto* title = Child(action, "Title");
  auto* quit = Child(action, "Quit Button");

  UI_Design::PopupList preset;
  preset.viewItemCount = 5;
  preset.innerFrameHeightOffset = 20;
  preset.titleHeight = 60;
  preset.frameWidthSpace = 40;
  preset.frameHeightSpace = 10;
  preset.quitButtonXOffset = -5;
  preset.Update(root);

  // Five rows of 80 plus the offset of 20 make 420; the width of 600 set above is kept.
  EXPECT_EQ(panel->baseClipRegion.w, 420);
  EXPECT_EQ(panel->baseClipRegion.z, 600);
  // The panel sits lower by half of the title height of 60.
  EXPECT_EQ(panel->transform()->localPosition(), (engine::Vector3{0, -30, 0}));
  EXPECT_EQ(inner->height(), 420);
  EXPECT_EQ(inner->width(), 600);
  EXPECT_EQ(back->height(), 420);
  EXPECT_EQ(fore->height(), 420);
  EXPECT_EQ(fore->width(), 30);
  // Half of the clip width of 600 puts the bar at the right edge, at the panel's height.
  EXPECT_EQ(barObject->transform()->localPosition(), (engine::Vector3{300, -30, 0}));
  // The item width of 500 less the bar's 30; the shift of -15 below is half of that loss, which
  // keeps the left edge in place.
  EXPECT_EQ(select->width(), 470);
  EXPECT_EQ(select->transform()->localPosition(), (engine::Vector3{-15, 0, 0}));
  // 600 plus the width space of 40. The height comes to 490, and its half, 245, recurs in the
  // title and button positions.
  EXPECT_EQ(frame->width(), 640);
  EXPECT_EQ(frame->height(), 420 + 60 + 10);
  EXPECT_EQ(title->transform()->localPosition(), (engine::Vector3{0, 245 - 30, 0}));
  // Half of the frame width, 320, plus the button offset of -5.
  EXPECT_EQ(quit->transform()->localPosition(), (engine::Vector3{315, 245 - 30, 0}));
  EXPECT_TRUE(HasLog(engine::LogType::Log, "[UI_Design] popup list update Popup"));

  // Applied to the same popup, so its sizes must replace those of the first preset.
  UI_Design::FixList fix;
  fix.width = 800;
  fix.height = 300;
  fix.YOffset = 12;
  fix.scrollBarHeightOffset = 8;
  fix.Update(root);
  // Scrolling to the top may move the panel against its clip; the view stays put.
  EXPECT_EQ(panel->transform()->localPosition().x, -240);
  EXPECT_FLOAT_EQ(panel->transform()->localPosition().y + panel->clipOffset.y, 12);
  EXPECT_EQ(panel->baseClipRegion.z, 800);
  EXPECT_EQ(panel->baseClipRegion.w, 300);
  // The panel's x of -240 plus half of the new width, 400, gives 160.
  EXPECT_EQ(barObject->transform()->localPosition(), (engine::Vector3{160, 12, 0}));
  // The list height of 300 plus the bar's offset of 8.
  EXPECT_EQ(back->height(), 308);
  EXPECT_TRUE(HasLog(engine::LogType::Log, "[UI_Design] fix list update Popup"));
}
