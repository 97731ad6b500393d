/*
 * Drives the reward popups through whole showings: a box is made by its Setup, filled by Show,
 * stepped until its opening tweens end, then claimed or closed. The checks cover how often the
 * claim runs, how the grid changes with the number of rewards, what each entry displays and which
 * entries are reused. The boxes sit in static instances, so a test that needs an untouched box
 * must destroy the old one and clear its instance first.
 */
#include "menus/PopupRewardBase.h"

#include <string>
#include <vector>

#include "menus/RewardIAPBox.h"
#include "ui/BoxController.h"
#include "ui/UITestKit.h"

using namespace engine;

namespace {

class RewardPopupTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    MakeRoot(false);
    logs.clear();  // the bare root's own complaints
  }
  // Gives each reward its own amount, so Coins(3) holds 100, 200 and 300.
  static std::vector<GiftRewardShow> Coins(int n) {
    std::vector<GiftRewardShow> out;
    for (int i = 0; i < n; ++i) out.push_back({GiftType::Coin, 100 * (i + 1)});
    return out;
  }
  // The pool also keeps hidden entries from earlier showings, so only active ones count as shown.
  // They come in pool order, which the tests match to the order of the rewards.
  static std::vector<RewardElement*> Shown(PopupRewardBase* box) {
    std::vector<RewardElement*> out;
    for (const auto& e : box->pool())
      if (e->gameObject()->activeSelf()) out.push_back(e.get());
    return out;
  }
};

TEST_F(RewardPopupTest, BothBoxesComeFromTheirTemplatesOnceAndStartHidden) {
  RewardIAPBox* box = RewardIAPBox::Setup2(true);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->smallReward);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  // A second call returns the same box but still applies its argument, as the next line checks.
  EXPECT_EQ(RewardIAPBox::Setup2(false), box);
  EXPECT_FALSE(box->smallReward);
  EXPECT_TRUE(box->bgButton);
  PopupRewardBase* base = PopupRewardBase::Setup(true, true, nullptr);
  ASSERT_NE(base, nullptr);
  // The cast brings both pointers to one type; the two boxes must be separate objects although one
  // class derives from the other.
  EXPECT_NE(static_cast<PopupRewardBase*>(box), base);
  EXPECT_EQ(PopupRewardBase::Setup(false, false, nullptr), base);
  for (auto& [type, line] : logs) EXPECT_NE(type, LogType::Error) << line;
}

// However the box goes, the opener's claim runs once per showing.
TEST_F(RewardPopupTest, TheClaimActionRunsExactlyOncePerShowing) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
  };
  const std::vector<Case> cases = {
      {"claim button", {"claim"}},
      {"closed without a claim", {"close"}},
      {"claim, then close", {"claim", "close"}},
      {"claim twice", {"claim", "claim"}},
      {"claim, then a delayed claim", {"claim", "delayed"}},
      {"a delayed claim, then close", {"delayed", "close"}},
  };
  RewardIAPBox* box = RewardIAPBox::Setup2(false);
  ASSERT_NE(box, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int claims = 0, more = 0;
    box->Show(Coins(2), [&] { ++claims; });
    // Set for each showing, because closing the box uses it up.
    box->actionMoreClaim = [&] { ++more; };
    Step(40);
    ASSERT_TRUE(box->gameObject()->activeSelf());
    for (const std::string& s : c.steps) {
      if (s == "claim") box->claimBtn->onClick.Invoke();
      if (s == "close") box->Close();
      if (s == "delayed") box->ClaimWithDelay();
      // At 60 frames a second the 0.8 s of a delayed claim is 48 frames, so 80 let it fire before
      // the next step. In the last case the close therefore meets a box that is already claimed.
      Step(80);
    }
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(more, 1);
    EXPECT_TRUE(box->isClickedClaim);
    // The button stays disabled until the next Show enables it, which the next case depends on for
    // its own claim.
    EXPECT_FALSE(box->claimBtn->interactable);
  }
}

TEST_F(RewardPopupTest, MoreThanNineRewardsSwitchTheGridToLargeCells) {
  // Nine is the last count that keeps the authored grid and ten the first that changes it.
  for (int n : {9, 10}) {
    SCOPED_TRACE(n);
    // A fresh box each time: the switch stays once made.
    if (PopupRewardBase::instance) Destroy(PopupRewardBase::instance->gameObject());
    // Cleared by hand so that Setup builds a new box; the step after it gives the destruction a
    // frame to take effect.
    PopupRewardBase::instance = nullptr;
    Step();
    PopupRewardBase* box = PopupRewardBase::Setup(false, false, nullptr);
    ASSERT_NE(box, nullptr);
    auto* grid = box->canvasRewardContent->GetComponent<GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    // Read before Show, which may overwrite both.
    const Vector2 authoredCell = grid->cellSize, authoredSpacing = grid->spacing;
    box->Show(Coins(n), nullptr);
    Step(40);
    ASSERT_EQ(Shown(box).size(), static_cast<size_t>(n));
    if (n > 9) {
      EXPECT_EQ(grid->cellSize.x, 240);
      EXPECT_EQ(grid->cellSize.y, 240);
      EXPECT_EQ(grid->spacing.x, 20);
      EXPECT_EQ(grid->spacing.y, 80);
    } else {
      EXPECT_EQ(grid->cellSize.x, authoredCell.x);
      EXPECT_EQ(grid->spacing.y, authoredSpacing.y);
    }
    // Every entry is laid out in its own cell of the grid's size.
    std::vector<RewardElement*> shown = Shown(box);
    for (size_t i = 0; i < shown.size(); ++i) {
      auto* rt = shown[i]->GetComponent<RectTransform>();
      EXPECT_EQ(rt->sizeDelta.x, grid->cellSize.x);
      // Compares each entry with those before it, 45 pairs for ten entries, so two entries on one
      // spot are caught wherever they are in the list.
      for (size_t k = 0; k < i; ++k) {
        Vector2 a = rt->anchoredPosition(), b = shown[k]->GetComponent<RectTransform>()->anchoredPosition();
        EXPECT_FALSE(a.x == b.x && a.y == b.y) << i << " on " << k;
      }
    }
  }
}

TEST_F(RewardPopupTest, EntriesShowTheirPictureValueAndMarks) {
  Sprite* heart = Resources::Load<Sprite>("UI/Sprites/Heart");
  Sprite* coin = Resources::Load<Sprite>("UI/Sprites/Coin");
  ASSERT_TRUE(heart && coin);
  struct Case {
    GiftRewardShow reward;
    const char* text;
    Sprite* picture;
    bool unlimited;
  };
  // An amount of 0 leaves the text empty, and a reward's own picture wins over the one of its
  // type. An unlimited amount is read as seconds: 7200 / 3600 gives "2h".
  const std::vector<Case> cases = {
      {{GiftType::Coin, 250}, "250", coin, false},
      {{GiftType::Coin, 0}, "", coin, false},
      {{GiftType::Coin, 40, heart}, "40", heart, false},
      {{GiftType::Health, 7200, nullptr, nullptr, true}, "2h", heart, true},
  };
  std::vector<GiftRewardShow> rewards;
  for (const Case& c : cases) rewards.push_back(c.reward);
  PopupRewardBase* box = PopupRewardBase::Setup(false, false, nullptr);
  box->Show(rewards, nullptr);
  Step(40);
  std::vector<RewardElement*> shown = Shown(box);
  ASSERT_EQ(shown.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    RewardElement* e = shown[i];
    EXPECT_EQ(e->valueTxt->text, cases[i].text);
    EXPECT_EQ(e->iconImg->sprite.get(), cases[i].picture);
    EXPECT_TRUE(e->iconImg->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(e->iconImg->transform()->localScale().x, 1.5f);
    EXPECT_EQ(e->unlimitedObj->activeSelf(), cases[i].unlimited);
    EXPECT_FLOAT_EQ(e->transform()->localScale().x, 1);  // the appear tween has ended
    EXPECT_TRUE(e->rotateObj->activeSelf());
    EXPECT_EQ(e->currentValue, cases[i].reward.amount);
  }
  // A value change counts up to the new value.
  shown[0]->XValueElement(1000, false);
  EXPECT_TRUE(shown[0]->fxXValueObj->activeSelf());
  Step(10);
  // Ten frames in, the count must lie strictly between the old 250 and the new 1000, which a jump
  // straight to the end would fail.
  const int midway = std::stoi(shown[0]->valueTxt->text);
  EXPECT_GT(midway, 250);
  EXPECT_LT(midway, 1000);
  Step(60);
  EXPECT_EQ(shown[0]->valueTxt->text, "1000");
}

TEST_F(RewardPopupTest, ASecondShowingReusesTheEntriesAndTheAnimationStaysOnItsEntry) {
  auto* anim = Resources::Load<Prefab>("UI/Effects/ComboEffect");
  ASSERT_NE(anim, nullptr);
  PopupRewardBase* box = PopupRewardBase::Setup(false, false, nullptr);
  std::vector<GiftRewardShow> first = Coins(3);
  // Only the middle entry gets an animation, so the second showing can prove that this entry, now
  // a plain one, has lost it.
  first[1].rewardAnim = anim;
  box->Show(first, nullptr);
  Step(40);
  std::vector<RewardElement*> before = Shown(box);
  ASSERT_EQ(before.size(), 3u);
  GameObject* placed = before[1]->animInstance();
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(placed->transform()->IsChildOf(before[1]->transform()));
  // The animation takes the place of the picture, which is hidden while it plays.
  EXPECT_FALSE(before[1]->iconImg->gameObject()->activeSelf());
  box->Close();
  Step(60);

  // Five rewards after three: the first three entries return in the same order and two are made,
  // so the pool ends at five and not eight.
  box->Show(Coins(5), nullptr);
  Step(40);
  std::vector<RewardElement*> after = Shown(box);
  ASSERT_EQ(after.size(), 5u);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
  EXPECT_EQ(box->pool().size(), 5u);
  // The earlier animation went back to its pool with the entry's reuse.
  EXPECT_EQ(after[1]->animInstance(), nullptr);
  // The animation object is switched off rather than destroyed, so the pointer taken in the first
  // showing can still be read.
  EXPECT_FALSE(placed->activeSelf());
  EXPECT_TRUE(after[1]->iconImg->gameObject()->activeSelf());
}

}  // namespace
