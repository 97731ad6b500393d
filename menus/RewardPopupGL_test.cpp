// A picture of the purchase reward box drawn offscreen at 1280 x 720 over the
// lobby, written to screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "menus/MenusTestKit.h"
#include "menus/RewardIAPBox.h"

namespace {

using GLRewardPopupTest = GLMenuTest;

TEST_F(GLRewardPopupTest, TheRewardBoxReadsAsAListOfRewardsWithAClaimButton) {
  LaunchToLobby();
  RewardIAPBox* box = RewardIAPBox::Setup2(true);
  ASSERT_NE(box, nullptr);
  int claims = 0;
  box->Show({{GiftType::Coin, 5000}, {GiftType::Oil, 20}, {GiftType::Helmet, 3},
             {GiftType::Health, 3600, nullptr, nullptr, true}},
            [&] { ++claims; });
  Step(60);
  auto picture = Picture("RewardIAPBox.png");
  auto green = [](engine::Color c) { return c.g > 0.55f && c.r < 0.4f && c.b < 0.5f; };
  auto gold = [](engine::Color c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.45f; };
  EXPECT_GT(Share(*picture, 250, 60, 1030, 660, Orange), 0.02f) << "the banner";
  EXPECT_GT(Share(*picture, 250, 60, 1030, 660, green), 0.01f) << "the claim button";
  EXPECT_GT(Share(*picture, 250, 200, 1030, 520, gold), 0.01f) << "the coins and the amounts";
  // The claim is a tap on the button the player sees.
  ASSERT_TRUE(Click("RewardIAPBox/MainPanel/Claim"));
  Step(60);
  EXPECT_EQ(claims, 1);
  EXPECT_FALSE(box->gameObject()->activeSelf());
}

}  // namespace
