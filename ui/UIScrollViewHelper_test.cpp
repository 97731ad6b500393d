// The recycling list: how many rows it makes, binding items from a first
// index, the scroll bar it sets, recycling rows while scrolling (in the
// panel's units under a scaled UI root), and refreshing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/EngineTest.h"
#include "engine/testing/UIBuild.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIScrollBar.h"
#include "ui/UIScrollViewHelper.h"

namespace {

// A window 500 units high with rows of 100.
class UIScrollViewHelperTest : public engine::EngineTest {
 protected:
  // The clip region is centred on zero, so the window runs from 250 down to -250. The template at
  // y = 200 therefore has the top of its 100-unit slot on the window's top edge, and slot n has
  // its centre at 200 - 100 x n, which the position checks below rely on.
  void SetUp() override {
    EngineTest::SetUp();
    engine::UIRoot* root = engine::UIBuild::Root();
    panel = engine::UIBuild::Panel(root->gameObject(), "List", 0);
    panel->clipping = engine::UIClipping::Clip;
    panel->baseClipRegion = {0, 0, 300, 500};
    view = panel->gameObject()->AddComponent<engine::UIScrollView>();
    engine::GameObject* barObject = engine::UIBuild::Child(root->gameObject(), "Bar", {170, 0, 0});
    bar = barObject->AddComponent<engine::UIScrollBar>();
    bar->backgroundWidget = engine::UIBuild::Sprite(barObject, "Back", "Frame - Scroll Bar", 10, 500, 0);
    bar->foregroundWidget = engine::UIBuild::Sprite(barObject, "Thumb", "Frame - Scroll Bar", 10, 500, 1);
    view->verticalScrollBar = bar;
    engine::GameObject* grid = engine::UIBuild::Child(panel->gameObject(), "Grid");
    engine::GameObject* row = engine::UIBuild::Child(grid, "Row", {0, 200, 0});
    row->AddComponent<UIScrollViewHelperUILinker>();
    engine::UIBuild::Sprite(row, "Background", "Image - White", 300, 90, 0);
    row->AddComponent<engine::UIBoxCollider>()->size = {300, 90, 0};
    row->AddComponent<engine::UIDragScrollView>();
    list = panel->gameObject()->AddComponent<UIScrollViewHelper>();
    list->uiPanel = panel;
    list->uiScrollView = view;
    list->itemBase = row;
    list->itemHeight = 100;
    Step();
  }
  // Records the index at the moment of the call, so the tests see which rows were filled, in what
  // order, and that itemIndex is already set when the callback runs.
  UIScrollViewHelper::SetItem Fill() {
    return [this](UIScrollViewHelperUILinker* row) { filled.push_back(row->itemIndex); };
  }
  // Inactive rows are spares without an item and are left out; the result keeps the order of
  // rows(), from the top slot down.
  std::vector<int> Bound() const {
    std::vector<int> items;
    for (auto& r : list->rows())
      if (r.t->gameObject()->activeSelf()) items.push_back(r.uiLinker->itemIndex);
    return items;
  }
  engine::UIPanel* panel = nullptr;
  engine::UIScrollView* view = nullptr;
  engine::UIScrollBar* bar = nullptr;
  UIScrollViewHelper* list = nullptr;
  std::vector<int> filled;
};

TEST_F(UIScrollViewHelperTest, AShortListShowsItsItemsAndDoesNotScroll) {
  list->Initialize(5, Fill(), 0);
  // Five full rows fit in 500 units and a sixth can show when rows are cut at both edges; the list
  // keeps two more, 6 + 2 = 8 rows.
  EXPECT_EQ(list->canVisibleItemCount, 6);
  EXPECT_EQ(list->rowCount(), 8);
  EXPECT_EQ(Bound(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(view->enabled());
  EXPECT_FALSE(bar->visible());
  Step();
  EXPECT_EQ(engine::GameObject::Find("Row"), nullptr) << "the template is used up";
  engine::Transform* last = panel->transform()->Find("Grid/7");
  ASSERT_NE(last, nullptr) << "rows are named by their place";
  EXPECT_FALSE(last->gameObject()->activeSelf());
}

TEST_F(UIScrollViewHelperTest, ALongListStartsAtTheLastPossibleFirstItem) {
  struct Case {
    int viewItem, first;
    float bar;
  };
  // 100 x (95 - 92) / (100 x 8 - 500) = 1; beyond the end the bar stays at 1.
  for (Case c : {Case{95, 92, 1}, Case{99, 92, 1}, Case{10, 10, 0}, Case{-3, 0, 0}}) {
    filled.clear();
    list->Initialize(100, Fill(), c.viewItem);
    // With 8 rows the first index can be at most 100 - 8 = 92. Item 99 would give 100 x 7 / 300 =
    // 2.33, which is cut to 1; item 10 can itself be first, so the bar stays at 0, and -3 is
    // raised to 0.
    EXPECT_EQ(list->firstItemIndex(), c.first) << c.viewItem;
    EXPECT_NEAR(list->scrollBarValue(), c.bar, 1e-5f) << c.viewItem;
    EXPECT_NEAR(bar->value(), c.bar, 1e-5f) << c.viewItem;
    EXPECT_EQ(filled.size(), 8u);
    EXPECT_EQ(filled.front(), c.first);
    EXPECT_TRUE(view->enabled());
    EXPECT_TRUE(bar->visible());
  }
  Step();
  // At the bar's end the view shows the last rows: the eighth row's bottom sits on the window's bottom.
  list->Initialize(100, Fill(), 95);
  Step(2);
  // 45 is half the 90-unit background, not half the 100-unit slot, and the clip region's y is its
  // centre, so 250 below it is the window's bottom.
  float bottomOfLast = panel->transform()->InverseTransformPoint(list->rows().back().t->position()).y - 45;
  EXPECT_NEAR(bottomOfLast, panel->finalClipRegion().y - 250, 0.01f);
}

TEST_F(UIScrollViewHelperTest, ScrollingPastARowMovesItToTheOtherEnd) {
  list->Initialize(100, Fill(), 0);
  Step();
  filled.clear();
  view->MoveRelative({0, 200, 0});  // not yet past the threshold
  Step();
  EXPECT_EQ(list->firstItemIndex(), 0);
  // The top row starts at 200, so it stood at 400 in the window after the first move and stands at
  // 460 now, past the limit; the row below it, at 360, stays.
  view->MoveRelative({0, 60, 0});
  Step();
  EXPECT_EQ(list->firstItemIndex(), 1);
  EXPECT_EQ(filled, std::vector<int>{8}) << "the top row came down showing the next item";
  EXPECT_EQ(list->rows().back().uiLinker->itemIndex, 8);
  EXPECT_NEAR(list->rows().back().t->localPosition().y, 200 - 8 * 100, 1e-3f);
  filled.clear();
  view->MoveRelative({0, -260, 0});
  Step();
  EXPECT_EQ(list->firstItemIndex(), 0);
  EXPECT_EQ(filled, std::vector<int>{0}) << "scrolling back restores the item";
  EXPECT_EQ(list->rows().front().uiLinker->itemIndex, 0);
  EXPECT_NEAR(list->rows().front().t->localPosition().y, 200, 1e-3f);
}

TEST_F(UIScrollViewHelperTest, AFarScrollRecyclesOneRowPerFrame) {
  view->restrictWithinPanel = false;  // no spring back, so the content stays where it was put
  list->Initialize(100, Fill(), 0);
  Step();
  filled.clear();
  view->MoveRelative({0, 1000, 0});
  Step();
  EXPECT_EQ(filled.size(), 1u);
  // One move is done and seven are left, so twenty frames are more than enough. The row of item 7
  // reaches 200 - 700 + 1000 = 500 and moves, while that of item 8 stays at 400.
  Step(20);
  EXPECT_EQ(list->firstItemIndex(), 8) << "ten rows scrolled past, less the two kept above";
  std::vector<int> bound = Bound();
  for (size_t i = 0; i < bound.size(); ++i) EXPECT_EQ(bound[i], 8 + static_cast<int>(i));
}

TEST_F(UIScrollViewHelperTest, RefreshFillsTheBoundRowsAndLaterCallsReuseThem) {
  list->Refresh();
  EXPECT_TRUE(filled.empty()) << "nothing before the first Initialize";
  list->Initialize(3, Fill(), 0);
  filled.clear();
  list->Refresh();
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2}));
  engine::Transform* grid = panel->transform()->Find("Grid");
  // The count is taken a frame after the first build, when the used-up template is gone, so that
  // it covers the rows alone.
  Step();
  int rows = grid->childCount();
  // This binds items 20 to 27; in the next frame the bottom row moves above the window and takes
  // item 19, so the rows then hold 19 to 26.
  list->Initialize(50, Fill(), 20);
  Step();
  EXPECT_EQ(grid->childCount(), rows) << "no rows made or destroyed";
  // The top of the window shows item 20 (one spare row moves above it).
  for (auto& r : list->rows()) {
    if (std::abs(r.t->localPosition().y - 200) < 1e-3f) {
      EXPECT_EQ(r.uiLinker->itemIndex, 20);
    }
  }
  EXPECT_EQ(list->firstItemIndex(), 19);
}

}  // namespace
