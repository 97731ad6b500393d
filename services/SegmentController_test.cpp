// The segment settings: the authored segment of the first scene, remote
// blocks that replace an editor block whole, the built-in segment for an
// empty list, the weighted reward pick, the product and placement lookups.
#include "services/SegmentController.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "services/ServicesTestKit.h"

namespace {

class SegmentTest : public ServicesTest {
 protected:
  // The segment component of the first scene's application root, not yet started.
  SegmentController* Authored() {
    return engine::SceneManager::LoadScene("Boot") ? engine::FindObjectOfType<SegmentController>() : nullptr;
  }
  // Builds no application root, so code that goes through GameController::Instance() finds none
  // here.
  SegmentController* Make(std::vector<SegmentData> segments) {
    auto* c = (new engine::GameObject("Segments"))->AddComponent<SegmentController>();
    c->segments = std::move(segments);
    return c;
  }
  // Values other than 0 and false, so a test can see whether a block was replaced whole or merged.
  static SegmentData Editor(const std::string& name) {
    SegmentData s;
    s.nameSegment = name;
    auto& inter = s.adsData.config.interstitials;
    inter.minimumLevel = 2;
    inter.minimumInterval = 90;
    inter.showAfterQuit = true;
    inter.isShowInterOnCloseAllPopup = true;
    s.adsData.config.banner.minimumLevel = 3;
    // Filled in declaration order: isActive, then comeBackSeconds, here 24 * 60 * 60. Swapping the
    // two fields in NotificationConfig would change what this line means.
    s.notificationData.config = {true, 86400};
    return s;
  }
};

TEST_F(SegmentTest, ARemoteBlockReplacesTheEditorBlockWholeInEverySegmentAndTheFirstIsUsed) {
  // One remote text serves both segments, as the key carries no segment number. current_segment
  // names the second segment, so finding the first in use below shows that the number is not
  // followed.
  PublishRemoteConfig({{"ads_config", {{"interstitials", {{"showBeforeLevel", true}}}}}, {"current_segment", 1}});
  SegmentController* c = Make({Editor("first"), Editor("second")});
  c->Init();
  EXPECT_EQ(&c->GetCurrentSegment(), &c->segments[0]);
  for (const SegmentData& s : c->segments) {
    SCOPED_TRACE(s.nameSegment);
    const auto& inter = s.adsData.config.interstitials;
    EXPECT_TRUE(inter.showBeforeLevel);
    EXPECT_FALSE(inter.isShowInterOnCloseAllPopup) << "not merged: every other field reads 0 or false";
    EXPECT_FALSE(inter.showAfterQuit);
    EXPECT_EQ(inter.minimumInterval, 0);
    EXPECT_EQ(s.adsData.config.banner.minimumLevel, 0);
    EXPECT_TRUE(s.notificationData.config.isActive) << "the other blocks keep the editor's values";
    EXPECT_EQ(s.notificationData.config.comeBackSeconds, 86400);
  }
  EXPECT_EQ(SegmentController::CurrentSegment(), 1) << "the remote value is kept, and chooses nothing";
}

TEST_F(SegmentTest, AnUnreadableRemoteBlockLeavesTheEditorBlockWithTheReadersLine) {
  // The notifications text stops in the middle of an object, so it cannot be parsed, and
  // ads_config is not published at all; both blocks have to end with the editor's values.
  PublishRemoteConfig({{"notifications_config", "{\"isActive\": "}, {"story_config", ""}});
  SegmentController* c = Make({Editor("only")});
  c->Init();
  EXPECT_TRUE(c->GetCurrentSegment().notificationData.config.isActive);
  EXPECT_EQ(c->GetCurrentSegment().adsData.config.interstitials.minimumInterval, 90);
  EXPECT_EQ(CountLogs("GetJsonConfig"), 1);
}

TEST_F(SegmentTest, TheFirstScenesSegmentHoldsEveryBlockAndItsJsonReadsBack) {
  SegmentController* c = Authored();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->segments.size(), 1u);
  c->Init();
  const SegmentData& s = c->GetCurrentSegment();
  EXPECT_EQ(s.nameSegment, "Default");
  EXPECT_TRUE(s.adsData.config.interstitials.showBeforeLevel);
  EXPECT_TRUE(s.adsData.config.interstitials.showAfterQuit);
  EXPECT_FALSE(s.adsData.config.interstitials.isShowInterOnCloseAllPopup);
  EXPECT_EQ(s.notificationData.config.comeBackSeconds, 86400);
  EXPECT_EQ(s.coreGameData.config.starChestConfig.rewards.at(0).rewardData.size(), 3u);
  // Drops the lines logged by loading and Init, so the count below covers ConfigToJson alone.
  logs.clear();
  c->ConfigToJson();
  ASSERT_EQ(logs.size(), 8u) << "one line a block";
  // rfind with position 0 can match at the very start only, which makes it a starts-with test.
  EXPECT_EQ(logs[0].second.rfind("core_game_config_segment {", 0), 0u);
  // Index 2 is the advert block's place in the order that BlockKey and Blocks share; reordering
  // the blocks moves it.
  const std::string& ads = logs[2].second;
  ASSERT_EQ(ads.rfind("ads_config ", 0), 0u);
  // The key ads_config and the space after it are 10 + 1 = 11 characters, so the rest is the bare
  // JSON.
  PublishRemoteConfig({{"ads_config", nlohmann::json::parse(ads.substr(11))}});
  // A fresh object starts at 0 and empty, so non-zero values that match below must have come from
  // the published text.
  AdsSegmentData::AdsDataConfig again;
  ASSERT_TRUE(RemoteConfigController::GetJsonConfig("ads_config", again));
  EXPECT_EQ(again.interstitials.minimumInterval, s.adsData.config.interstitials.minimumInterval);
  EXPECT_EQ(again.interstitials.percentConditionShowInterMiddle,
            s.adsData.config.interstitials.percentConditionShowInterMiddle);
}

TEST_F(SegmentTest, AnEmptyListFallsBackToABuiltInSegmentOfCodeDefaultsAndSaysSo) {
  SegmentController* c = Make({});
  c->Init();
  ASSERT_EQ(c->segments.size(), 1u);
  EXPECT_FALSE(c->GetCurrentSegment().adsData.config.interstitials.showBeforeLevel);
  EXPECT_EQ(CountLogs("no segment is authored"), 1);
  // The list now has one segment, so EnsureSegment returns early and the count of warnings stays
  // at 1.
  c->GetCurrentSegment();
  EXPECT_EQ(CountLogs("no segment is authored"), 1);
  EXPECT_EQ(AdsSegmentData::InterstitialsAds::_minimumLevel(), 2) << "no root: the fallback";
  EXPECT_EQ(AdsSegmentData::InterstitialsAds::_miniumInterval(), 90);
}

TEST_F(SegmentTest, TheWeightedPickFollowsTheRunningSumOfTheWeights) {
  CoreGameData::StartChestData::ChestReward chest;
  // Weights 1, 0 and 3 make running sums 1, 1 and 4. IceItem does not raise the sum, so an r below
  // 1 has already stopped at Coin and a larger one goes on to FanItem; r = 4 is the upper end of a
  // draw and falls back to Coin.
  chest.rewardData = {{GiftType::Coin, 10, 1}, {GiftType::IceItem, 1, 0}, {GiftType::FanItem, 2, 3}};
  struct Case {
    float r;
    GiftType picked;
  };
  for (const Case& c : {Case{0, GiftType::Coin}, Case{0.99f, GiftType::Coin}, Case{1, GiftType::FanItem},
                        Case{3.99f, GiftType::FanItem}, Case{4, GiftType::Coin}}) {
    SCOPED_TRACE(c.r);
    ASSERT_NE(chest.PickReward(c.r), nullptr);
    EXPECT_EQ(chest.PickReward(c.r)->typeItem, c.picked);
  }
  // The draw is random, but the check holds for any r from 0 to 4, so it does not depend on luck.
  for (int i = 0; i < 50; ++i) EXPECT_NE(chest.GetReward()->typeItem, GiftType::IceItem) << "a weight of 0 never wins";
  EXPECT_EQ(CoreGameData::StartChestData::ChestReward{}.GetReward(), nullptr);
}

TEST_F(SegmentTest, ProductsPlacesAndItemKindsFindTheirSettings) {
  SaleSegemntData sale;
  struct Case {
    TypePackIAP type;
    const SaleSegemntData::SaleDataConfig* config;
  };
  const auto& c = sale.config;
  // Addresses are compared, because untouched sales hold equal values and could not be told apart
  // by content. The coin group is tried at both ends, 1 and 6, while ExtralBundle and
  // RoyalPassPack show the fallback to the beginner pack.
  for (const Case& k : {Case{TypePackIAP::ExtralBundle, &c.beginerPack}, Case{TypePackIAP::RemoveAds, &c.removeAdsPack},
                        Case{TypePackIAP::BigRemoveAdsPack, &c.bigRemoveAdsPack},
                        Case{TypePackIAP::CoinShopPack_1, &c.saleCoinPack}, Case{TypePackIAP::CoinShopPack_6, &c.saleCoinPack},
                        Case{TypePackIAP::WeeklySale, &c.weekendSalePack}, Case{TypePackIAP::PickOne_7, &c.pickOneChoicePack},
                        Case{TypePackIAP::RoyalPassPack, &c.beginerPack}})
    EXPECT_EQ(&sale.GetSaleConfig(k.type), k.config) << static_cast<int>(k.type);

  SuggetBuyerInGameSegmentData::SuggetBuyerInGameConfig places;
  EXPECT_EQ(&places.GetConfigType(TypePlaceSugget::OnPopup), &places.suggetOnPopup);
  EXPECT_EQ(&places.GetConfigType(TypePlaceSugget::EndLevel), &places.suggetEndLevel);
  EXPECT_EQ(&places.GetConfigType(TypePlaceSugget::StartLevel), &places.suggetStartLevel);

  CoreGameData::BootsConfig boots;
  EXPECT_EQ(boots.GetBoot(GiftType::ReturnItem), &boots.undo);
  EXPECT_EQ(boots.GetBoot(GiftType::AddTimeItem), &boots.addTime);
  EXPECT_EQ(boots.GetBoot(GiftType::Coin), nullptr);
}

}  // namespace
