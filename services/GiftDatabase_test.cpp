// Crediting rewards: what each kind changes in the profile, and the lookups
// of the authored table.
#include "services/GiftDatabase.h"
#include "services/AnalyticsController.h"

#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "services/ServicesTestKit.h"
#include "services/UseProfile.h"

namespace {

using engine::DateTime;

class GiftDatabaseTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // A fixed time gives the ends of unlimited periods a known moment to be compared with.
    engine::Clock::SetUtcNow(DateTime(2025, 6, 1, 10, 0, 0, 0, engine::DateTimeKind::Utc));
  }
};

TEST_F(GiftDatabaseTest, ClaimCreditsEachKindAsItsRuleSays) {
  // Marks analytics as ready so that the event is written out at once instead of staying in the
  // queue.
  AnalyticsController::set_firebaseInitialized(true);
  UseProfile::set_Coin(50);
  GiftDatabase::Claim(GiftType::Coin, -120, Reason::none, false, true);
  EXPECT_EQ(UseProfile::Coin(), -70) << "a spend has no lower bound";
  auto flows = Lines("analytics", "event");
  ASSERT_EQ(flows.size(), 1u);
  EXPECT_EQ(flows[0]["name"], AnalyticsController::RESOUCE_LOG);
  EXPECT_EQ(flows[0]["parameters"]["type_source"], "Coin");
  EXPECT_EQ(flows[0]["parameters"]["method"], "Sink") << "a spend";
  EXPECT_EQ(flows[0]["parameters"]["value"], "120");
  EXPECT_EQ(flows[0]["parameters"]["placement"], "none");

  // The count is read first because the profile may start with default items; the check is on the
  // difference.
  int fans = UseProfile::GetNumItem(GiftType::FanItem, 0);
  GiftDatabase::Claim(GiftType::FanItem, 3, Reason::daily_login);
  EXPECT_EQ(UseProfile::GetNumItem(GiftType::FanItem, 0), fans + 3);

  GiftDatabase::Claim(GiftType::IceItem, 3600, Reason::video_gird, true);
  // Compared in local time, the form in which the profile gives these end times. The period is
  // stored even for the ice item, although the next check shows that it has no effect there.
  EXPECT_GT(UseProfile::GetTimeEndUnlimitedItem(GiftType::IceItem), engine::Clock::UtcNow().ToLocalTime());
  EXPECT_FALSE(UseProfile::IsUnlimitedItem(GiftType::IceItem)) << "the ice item is never unlimited";

  // Passes isUnlimited as false on purpose, to show that this kind adds a period regardless.
  GiftDatabase::Claim(GiftType::X2WeeklyChallgeneItem, 600, Reason::weekly_challenge, false);
  EXPECT_GT(UseProfile::GetTimeEndUnlimitedItem(GiftType::X2WeeklyChallgeneItem),
            engine::Clock::UtcNow().ToLocalTime())
      << "always an unlimited period";

  int coins = UseProfile::Coin();
  // StarCampain falls into Claim's default branch, so the coin balance must stay as it was.
  GiftDatabase::Claim(GiftType::StarCampain, 5, Reason::complete_story);
  EXPECT_EQ(UseProfile::Coin(), coins);

  GiftDatabase::Claim(GiftType::RemoveAds, 1, Reason::none);  // no application root: only the switch
  EXPECT_TRUE(UseProfile::IsRemoveAds());
}

TEST_F(GiftDatabaseTest, TheAuthoredTableGivesIconsAndNullForAbsentKinds) {
  auto* table = engine::Resources::Load<GiftDatabase>("Prefab/Manager/GiftDatabase");
  ASSERT_NE(table, nullptr);
  EXPECT_NE(table->GetIconItem(GiftType::Coin), nullptr);
  // HammerStory is a valid kind without a record in the authored table, so both lookups must give
  // null.
  EXPECT_EQ(table->GetIconItem(GiftType::HammerStory), nullptr);
  EXPECT_EQ(table->GetAnimItem(GiftType::HammerStory), nullptr);
  // The last reason, number 15, would come out wrong if an entry were missing from the name array
  // or out of place.
  EXPECT_EQ(ReasonName(Reason::in_sugget_start_level), "in_sugget_start_level");
  EXPECT_EQ(RewardRandom(GiftType::Coin, 30, 2).GetReward().amount, 30);
}

}  // namespace
