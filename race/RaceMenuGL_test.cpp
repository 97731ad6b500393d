// Pictures of the race menu drawn offscreen at 1280 x 720 over the lobby and
// written to screenshots/ for a person to look at: its three tabs, a tier's
// races, the reward explanation its help button opens and the public-profile
// reminder, each reached as a developer reaches these screens.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameSetting.h"
#include "engine/render/Texture2D.h"
#include "menus/MenusTestKit.h"
#include "race/UI_Race.h"
#include "race/UI_RaceRewardExplain.h"
#include "race/UI_SetWorldRecordPublicProfileMessage.h"

namespace {

using GLRaceMenuTest = GLMenuTest;

TEST_F(GLRaceMenuTest, TheTabsATierTheRewardsAndTheReminderReadAsARaceMenu) {
  LaunchToLobby();
  GameSetting::Current()->country = "US";  // no country picker over the world-record tab
  ASSERT_TRUE(UI::Show<UI_Race>());
  Step(40);
  // The cards are lit panels on the menu's dark frame (a locked or out-of-level one dimmer).
  auto lit = [](engine::Color c) { return std::max({c.r, c.g, c.b}) > 0.18f; };
  auto groups = Picture("RaceMenuCampaign.png");
  EXPECT_GT(Share(*groups, 80, 100, 1200, 600, Orange), 0.02f) << "the open tier and the tab";
  // A tap on the amateur tier of the first group in view.
  UI_Race* menu = UI_Race::instance.get();
  ASSERT_TRUE(menu);
  const auto& rows = menu->UI_campaignRoot.uiScrollViewHelper->rows();
  ASSERT_FALSE(rows.empty());
  engine::Transform* amateur = rows.front().t->Find("AMATEUR");
  ASSERT_TRUE(amateur);
  engine::Vector2 at;
  ASSERT_TRUE(engine::ScreenUI::Get().ClickableAt(amateur->gameObject(), at));
  Tap(at.x, at.y);
  Step(60);
  EXPECT_TRUE(menu->UI_campaignSubRoot.show());
  auto tier = Picture("RaceMenuTier.png");
  EXPECT_GT(Share(*tier, 140, 310, 1140, 410, lit), 0.6f) << "the first row's two race cards";
  const struct {
    const char* tab;
    const char* file;
  } tabs[] = {{"World Record", "RaceMenuWorldRecord.png"}, {"Practice", "RaceMenuPractice.png"}};
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.tab);
    ASSERT_TRUE(Click(std::string("UI_Race/Panel/Tabs/") + t.tab));
    Step(30);
    auto picture = Picture(t.file);
    EXPECT_GT(Share(*picture, 110, 160, 610, 560, lit), 0.25f) << "the one card";
    EXPECT_LT(Share(*picture, 660, 160, 1180, 560, lit), 0.1f) << "no right card for an odd count";
  }
  ASSERT_TRUE(Click("UI_Race/Panel/Help"));
  ASSERT_TRUE(StepUntil([] { return engine::FindObjectOfType<UI_RaceRewardExplain>() != nullptr; }, 60));
  Step(30);
  auto rewards = Picture("RaceRewardExplain.png");
  auto gold = [](engine::Color c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.4f; };
  EXPECT_GT(Share(*rewards, 80, 100, 1200, 600, gold), 0.01f) << "the column titles and icons";
  ASSERT_TRUE(Click("UI_RaceRewardExplain/Panel/Back"));
  Step(30);
  ASSERT_TRUE(UI_SetWorldRecordPublicProfileMessage::Show(0));
  Step(30);
  auto reminder = Picture("RacePublicProfile.png");
  EXPECT_GT(Share(*reminder, 320, 160, 960, 560, Orange), 0.03f) << "the reminder's header";
}

}  // namespace
