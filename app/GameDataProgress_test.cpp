/*
 * Checks the arithmetic and bookkeeping of the player's progress: level and mileage counters,
 * wear, best times, random splits, campaign and event summaries and queued rewards. Tests load the
 * data, overwrite the fields they need and call one operation. They then compare memory with the
 * stored keys where saving matters. Event checks depend on the campaign summaries, so those are
 * computed first. Where one flush is promised, the save counter is read after the set-up writes,
 * so that only the tested call is counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/GameDataFixture.h"
#include "engine/math/Random.h"

using engine::PlayerPrefs;
using LapTime = ResultBoard::LapTime;

namespace {

class GameDataProgressTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    Data().Load();
  }
  // One class with the given number of races per tier, stars as given.
  static GameData::CampaignGroupData Group(const std::string& class_, std::vector<int> amateurs,
                                           std::vector<int> pros, std::vector<int> championships) {
    // Only the stars are filled in; flags and counts stay at their defaults until one of the
    // Research methods runs.
    GameData::CampaignGroupData g;
    g.class_ = class_;
    auto fill = [](std::vector<GameData::CampaignData>& tier, const std::vector<int>& stars) {
      for (int s : stars) {
        tier.emplace_back();
        tier.back().star = s;
      }
    };
    fill(g.amateurs, amateurs);
    fill(g.pros, pros);
    fill(g.championships, championships);
    return g;
  }
  // State and progress keep their defaults, so the event starts open and ResearchEvent will look
  // at it.
  static GameData::EventData Event(const std::string& name, GameData::EventCheck check, const std::string& class_,
                                   int value) {
    GameData::EventData e;
    e.name = name;
    e.check = check;
    e.class_ = class_;
    e.value = value;
    return e;
  }
};

}  // namespace

TEST_F(GameDataProgressTest, ExperiencePassesEveryLevelItReachesInOneFlush) {
  GameData& d = Data();
  // A small table of its own keeps the cases independent of the catalogue's numbers.
  d.levelExperienceDatas = {0, 100, 250, 500};
  struct Case {
    int level, experience, add, expectedLevel;
  };
  // 90 + 200 is 290, which passes 100 and 250 and ends at level 3. Reaching a threshold exactly is
  // enough, as 0 + 100 shows. 5400 points stop at level 4, the table's size. At level 0 the
  // threshold is 0, so adding nothing still moves to level 1.
  for (Case c : {Case{1, 90, 200, 3}, Case{1, 0, 50, 1}, Case{1, 0, 100, 2}, Case{2, 400, 5000, 4},
                 Case{0, 0, 0, 1}}) {
    d.level.set_value(c.level);
    d.experience.set_value(c.experience);
    // Read after the two assignments above, which may flush on their own.
    int flushes = PlayerPrefs::saveCount();
    d.AddExperience(c.add);
    EXPECT_EQ(d.experience.value(), c.experience + c.add);
    EXPECT_EQ(d.level.value(), c.expectedLevel) << c.level << " " << c.experience << " + " << c.add;
    EXPECT_EQ(PlayerPrefs::saveCount() - flushes, 1);
  }
  // The last case ends at level 1, and that is what must be stored.
  EXPECT_EQ(StoredInt("level.value"), 1);
}

TEST_F(GameDataProgressTest, MileageStopsAtTheCeilingOnEveryCounter) {
  GameData& d = Data();
  GameData::PurchaseMotorbike& bike = *d.selectPurchaseMotorbike();
  const int top = GameData::MAX_MILEAGE;
  struct Case {
    int total, bikeMileage, sinceOil, sinceTire, add;
    bool penalty;
    int expectTotal, expectBike, expectOil, expectTire;
  };
  // In the third case top - 10 + 5000 would be top + 4990 and is cut to top + 3000, the raised
  // ceiling. The fourth takes those 3000 back and lands exactly on top. In the second the bike's
  // own mileage starts at 0 and reaches 5000 while the other counters stop, so each is capped by
  // itself.
  for (Case c : {Case{0, top - 2000, 0, 0, 5000, false, 5000, top, 5000, 5000},
                 Case{top - 10, 0, top - 10, top - 10, 5000, false, top, 5000, top, top},
                 Case{top - 10, 0, top - 10, top - 10, 5000, true, top + 3000, 5000, top + 3000, top + 3000},
                 Case{top + 3000, top + 3000, 3000, 3000, -3000, false, top, top, 0, 0},
                 Case{100, 100, 100, 100, -50, false, 50, 50, 50, 50}}) {
    d.mileage.set_value(c.total);
    bike.mileage = c.bikeMileage;
    bike.mileageAfterEngineOilChange = c.sinceOil;
    bike.mileageAfterTireChange = c.sinceTire;
    d.AddMileage(c.add, c.penalty);
    EXPECT_EQ(d.mileage.value(), c.expectTotal) << c.total << " + " << c.add;
    EXPECT_EQ(bike.mileage, c.expectBike);
    EXPECT_EQ(bike.mileageAfterEngineOilChange, c.expectOil);
    EXPECT_EQ(bike.mileageAfterTireChange, c.expectTire);
  }
  // The last case leaves 100 - 50 on the tire counter.
  EXPECT_EQ(StoredInt("purchaseMotorbikes.0.mileageAfterTireChange"), 50);
}

TEST_F(GameDataProgressTest, WearFollowsTheDistanceSinceEachChange) {
  GameData::PurchaseMotorbike& bike = *Data().selectPurchaseMotorbike();
  const int life = bike.engineOilData->mileage;
  // A life of 0 would make all the distances below equal and the ratios meaningless.
  ASSERT_GT(life, 0);
  struct Case {
    int since;
    float condition;
  };
  // Condition falls in a straight line from 1 when new to 0 at the end of its life, and stays
  // within that range for a negative distance or one of three lives. life / 4 is an integer
  // division, so 0.75 holds only if the oil's life divides by four.
  for (Case c : {Case{0, 1}, Case{-5, 1}, Case{life / 4, 0.75f}, Case{life, 0}, Case{life * 3, 0}}) {
    bike.mileageAfterEngineOilChange = c.since;
    EXPECT_FLOAT_EQ(bike.engineOilConditionRatio(), c.condition) << c.since;
  }
  bike.mileageAfterTireChange = bike.tireData->mileage / 2;
  EXPECT_FLOAT_EQ(bike.tireConditionRatio(), 0.5f);
  // Takes away the catalogue entry but leaves the distance, so the ratio has to cope without a
  // life to divide by.
  bike.tireData = nullptr;
  EXPECT_FLOAT_EQ(bike.tireConditionRatio(), 1) << "a part the catalogue lost wears nothing";
}

TEST_F(GameDataProgressTest, BestTimesKeepTheTenBestInOrder) {
  GameData::LapTimeData record;
  // Fills the list with 60 to 69 seconds; each is slower than the last and so lands at the end.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(record.PutTotalTime(LapTime(60.0f + static_cast<float>(i))), i);
  ASSERT_EQ(record.totalLapTimes.size(), 10u);
  // The equal time sits at index 4, so the new one goes to 5. The entries behind it move down and
  // 69 falls out, leaving 68 in tenth place.
  EXPECT_EQ(record.PutTotalTime(LapTime(64.0f)), 5) << "after the equal fifth time";
  ASSERT_EQ(record.totalLapTimes.size(), 10u);
  EXPECT_FLOAT_EQ(record.totalLapTimes[9].time(), 68.0f) << "the old tenth dropped";
  EXPECT_EQ(record.PutTotalTime(LapTime(99.0f)), -1);
  EXPECT_EQ(record.PutTotalTime(LapTime(50.0f)), 0) << "a new best";
  EXPECT_TRUE(std::is_sorted(record.totalLapTimes.begin(), record.totalLapTimes.end(),
                             [](const LapTime& a, const LapTime& b) { return a.time() < b.time(); }));
  // Best laps are kept in a list of their own, so the first one leads although the total times are
  // already full.
  EXPECT_EQ(record.PutBestTime(LapTime(30.0f)), 0);
  EXPECT_EQ(record.bestLapTimes.size(), 1u);
}

TEST_F(GameDataProgressTest, RandomPiecesAreAddedToTheKindsAndAddUpToTheCount) {
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    engine::Random::InitState(seed);
    for (int count : {0, 1, 3, 25}) {
      // Starting from 1 in each kind tells adding from overwriting: the sum must be count + 4, and
      // a count of 0 must leave it at 4.
      std::array<int, 4> pieces{1, 1, 1, 1};
      GameData::GetRandomUpgradePieces(count, pieces);
      EXPECT_EQ(std::accumulate(pieces.begin(), pieces.end(), 0), count + 4) << "added to, seed " << seed;
    }
  }
}

TEST_F(GameDataProgressTest, TheOilBagHoldsItsFixedMixInARandomOrder) {
  GameData& d = Data();
  auto& oils = d.campaignETCRewardData.oils;
  for (int value = 1; value <= 5; ++value) {
    // Indexed by the value itself, so the first entry is only filler. The five numbers make up a
    // bag of 100.
    static const int expected[] = {0, 40, 30, 20, 7, 3};
    EXPECT_EQ(std::count(oils.begin(), oils.end(), value), expected[value]) << value;
  }
  // A copy, although oils is a reference; otherwise the refill would change both sides of the
  // comparison.
  auto first = oils;
  // A fixed seed makes the new order the same on each run, so the inequality below does not depend
  // on luck.
  engine::Random::InitState(99);
  d.RefillOilBag();
  EXPECT_NE(oils, first);
  int drawn = d.campaignETCRewardData.randomOil();
  EXPECT_TRUE(drawn >= 1 && drawn <= 5);
}

TEST_F(GameDataProgressTest, CampaignSummariesCountStarsAndClearedRacesPerTier) {
  GameData& d = Data();
  // Class C has 3 + 1 + 0 amateur stars with two races cleared, and one cleared pro race with 2
  // stars; the closed race adds nothing. That makes 6 stars and 3 completed. Class B has only an
  // open race without stars, and class A is closed throughout.
  d.campaignGroupDatas = {Group("C", {3, 1, 0}, {2, -1}, {-1}), Group("B", {-1}, {-1}, {0}),
                          Group("A", {-1}, {}, {-1})};
  d.ResearchCampaign();
  const auto& c = d.campaignGroupDatas[0];
  EXPECT_TRUE(c.isEnable && c.isAmateurEnable && c.isProEnable);
  EXPECT_FALSE(c.isChampionshipEnable);
  EXPECT_EQ(c.starCount, 6);
  EXPECT_EQ(c.completeCount, 3);
  EXPECT_EQ(c.amateurStarCount, 4);
  EXPECT_EQ(c.amateurCompleteCount, 2);
  EXPECT_EQ(c.proCompleteCount, 1);
  const auto& b = d.campaignGroupDatas[1];
  EXPECT_TRUE(b.isEnable && b.isChampionshipEnable && !b.isAmateurEnable);
  EXPECT_EQ(b.completeCount, 0);
  // Class A has no open race, so B at index 1 is the last open group. Within a tier a race with 0
  // stars counts as open too, which gives index 2 for the amateurs of C.
  EXPECT_EQ(d.lastOpenCampaignGroupIndex(), 1);
  EXPECT_EQ(GameData::GetLastOpenCampaignIndex(c.amateurs), 2);
  EXPECT_EQ(GameData::GetLastOpenCampaignIndex(b.amateurs), -1);

  // The tier flags of ResearchEnable add to what was set before.
  auto& a = d.campaignGroupDatas[2];
  // Set by hand although the tier is empty, to see whether the call clears it.
  a.isAmateurEnable = true;
  EXPECT_FALSE(a.ResearchEnable());
  EXPECT_TRUE(a.isAmateurEnable);
  // Opens one race, so both lighter searches now have something to find.
  a.championships[0].star = 0;
  EXPECT_TRUE(a.ResearchOnlyEnable());
  EXPECT_FALSE(a.isChampionshipEnable) << "only isEnable";
  EXPECT_TRUE(a.ResearchEnable());
  EXPECT_TRUE(a.isChampionshipEnable);

  d.UnlockCampaign();
  // This race was closed at -1 before the call.
  EXPECT_EQ(d.campaignGroupDatas[1].amateurs[0].star, 0);
}

TEST_F(GameDataProgressTest, EventsReachTheirRewardByTheirCheck) {
  GameData& d = Data();
  using Check = GameData::EventCheck;
  // Class C gets 3 + 3 + 2 + 1 = 9 stars, with both filled tiers fully cleared and no championship
  // races. The star events therefore stand at 9 of 8, which is reached, and 9 of 16, which is not.
  d.campaignGroupDatas = {Group("C", {3, 3, 2}, {1}, {}), Group("B", {-1}, {-1}, {-1})};
  d.level.set_value(7);
  d.mileage.set_value(5000);
  d.eventDatas = {Event("stars", Check::CampaignStar, "C", 8),      Event("halfStars", Check::CampaignStar, "C", 16),
                  Event("amateur", Check::CampaignAmateurClear, "C", 0),
                  Event("pro", Check::CampaignProClear, "C", 0),
                  Event("noRaces", Check::CampaignChampionshipClear, "C", 0),
                  Event("zero", Check::CampaignStar, "C", 0),        Event("km", Check::Mileage, "", 10000),
                  Event("level", Check::Level, "", 7),               Event("level9", Check::Level, "", 9),
                  Event("shop", Check::None, "", 1)};
  // Progress on an event without a check, to show that the search leaves it alone.
  d.eventDatas.back().complete = 0.4f;
  // The old entries point into the event list that was just replaced and would dangle.
  d.showRewardEventDatas.clear();
  // Must come first: the star and clear checks read the counts made here.
  d.ResearchCampaign();
  d.ResearchEvent();
  using S = GameData::EventState;
  std::vector<S> states;
  for (const auto& e : d.eventDatas) states.push_back(e.state);
  EXPECT_EQ(states, (std::vector<S>{S::Reward, S::None, S::Reward, S::Reward, S::None, S::None, S::None, S::Reward,
                                    S::None, S::None}));
  EXPECT_FLOAT_EQ(d.eventDatas[1].complete, 9.0f / 16);
  EXPECT_FLOAT_EQ(d.eventDatas[4].complete, 0) << "a tier without races is no progress";
  EXPECT_FLOAT_EQ(d.eventDatas[5].complete, 0) << "a target of 0 is no progress";
  EXPECT_FLOAT_EQ(d.eventDatas[6].complete, 0.5f);
  EXPECT_FLOAT_EQ(d.eventDatas[9].complete, 0.4f) << "no check: unchanged";
  EXPECT_EQ(d.rewardEventCount, 4);
  EXPECT_EQ(d.achieveEventCount, 4);
  EXPECT_EQ(d.showRewardEventDatas.size(), 4u);
  // One digit per event in list order: 0 is open and 1 a waiting reward. Further down a claimed
  // event shows as 2.
  EXPECT_EQ(StoredText("eventDatas"), "1011000100");

  // Claimed events count as achieved, not as rewards.
  d.eventDatas[0].state = S::Achieve;
  // No event changes state in this pass, so the claim is not saved yet. It reaches the store with
  // the next SetRewardEvent.
  d.ResearchEvent();
  EXPECT_EQ(d.rewardEventCount, 3);
  EXPECT_EQ(d.achieveEventCount, 4);

  d.SetRewardEvent("shop");
  EXPECT_EQ(d.eventDatas[9].state, S::Reward);
  EXPECT_FLOAT_EQ(d.eventDatas[9].complete, 0);
  EXPECT_EQ(d.rewardEventCount, 4);
  EXPECT_EQ(d.achieveEventCount, 5);
  // A repeated name and an unknown one must both leave the counts as they are.
  d.SetRewardEvent("shop");
  d.SetRewardEvent("unknown");
  EXPECT_EQ(d.rewardEventCount, 4) << "already a reward: nothing changes";
  EXPECT_EQ(d.achieveEventCount, 5);
  EXPECT_EQ(StoredText("eventDatas"), "2011000101");
}

TEST_F(GameDataProgressTest, EventsSortRewardsFirstThenProgressThenIndex) {
  using S = GameData::EventState;
  std::vector<GameData::EventData> events(5);
  auto set = [&](int i, S state, float complete, int index) {
    events[static_cast<size_t>(i)].state = state;
    events[static_cast<size_t>(i)].complete = complete;
    events[static_cast<size_t>(i)].index = index;
    // The name keeps the starting position, so the order after sorting can be read as a string.
    events[static_cast<size_t>(i)].name = std::to_string(i);
  };
  set(0, S::Achieve, 0, 0);
  set(1, S::None, 0.2f, 1);
  set(2, S::Reward, 0, 5);
  set(3, S::None, 0.7f, 3);
  set(4, S::None, 0.2f, 0);
  std::sort(events.begin(), events.end(), GameData::SortEventDatas);
  std::string order;
  for (const auto& e : events) order += e.name;
  // Event 2 waits for its reward and leads. Event 3 follows with 0.7. Events 4 and 1 tie at 0.2
  // and are split by index, 0 before 1. Event 0 is claimed and goes last.
  EXPECT_EQ(order, "23410");
}

TEST_F(GameDataProgressTest, NotificationRewardsArePaidOneAtATimeAndBadOnesDropped) {
  GameData& d = Data();
  struct Case {
    std::string kind;
    int amount;
    bool paid;
    std::string picture;
    int coin, oil, helmet;
  };
  const int coin0 = d.coin.value(), oil0 = d.oil.value(), helmet0 = d.helmet.value();
  // Zero and negative amounts, an unknown kind and an empty kind are dropped unpaid. The helmet
  // case pays 3 yet expects the picture named with 5, since the picture depends on the kind alone.
  for (const Case& c : std::vector<Case>{{"coin", 0, false, "", coin0, oil0, helmet0},
                                         {"coin", 5000, true, "(Coin) 5000", coin0 + 5000, oil0, helmet0},
                                         {"oil", 10, true, "(Oil) 10", coin0, oil0 + 10, helmet0},
                                         {"helmet", 3, true, "(Play Helmet) 5", coin0, oil0, helmet0 + 3},
                                         {"gem", 5, false, "", coin0, oil0, helmet0},
                                         {"", 5, false, "", coin0, oil0, helmet0},
                                         {"oil", -4, false, "", coin0, oil0, helmet0}}) {
    // Each case starts again from the same balances, so the expected values do not build on the
    // cases before.
    d.coin.set_value(coin0);
    d.oil.set_value(oil0);
    d.helmet.set_value(helmet0);
    d.notifyRewardDatas = {{c.kind, c.amount}};
    d.SaveNotifyReward();
    ASSERT_TRUE(d.isHaveNotifyReward());
    // Stale values on purpose: a refused reward has to clear the picture, not leave the old one.
    std::string picture = "old";
    int amount = -1;
    EXPECT_EQ(d.ProcessNotifyReward(picture, amount), c.paid) << c.kind << " " << c.amount;
    EXPECT_EQ(picture, c.picture);
    EXPECT_FALSE(d.isHaveNotifyReward()) << "taken off the list either way";
    EXPECT_EQ(d.coin.value(), c.coin);
    EXPECT_EQ(d.oil.value(), c.oil);
    EXPECT_EQ(d.helmet.value(), c.helmet);
    // The amount is checked for paid entries only, because a refused one may leave its own number
    // there.
    if (c.paid) {
      EXPECT_EQ(amount, c.amount);
      EXPECT_EQ(StoredText("notifyRewardDatas"), "{}") << "the payment and the list saved together";
    }
  }
  std::string picture;
  int amount = 0;
  EXPECT_FALSE(d.ProcessNotifyReward(picture, amount)) << "nothing pending";
}

TEST_F(GameDataProgressTest, ChangeRecordsAndTheWorldRecordReset) {
  GameData& d = Data();
  d.mileage.set_value(10);
  EXPECT_FALSE(d.isDifferent()) << "the mileage is not looked at";
  // A loss counts as a change just as a gain does.
  d.helmet.set_value(d.helmet.value() - 1);
  EXPECT_TRUE(d.isDifferent());
  d.ResetDifferent();
  EXPECT_FALSE(d.isDifferent());
  d.coin.set_value(d.coin.value() + 5);
  EXPECT_TRUE(d.isDifferent());
  d.ResetDifferent();
  // Resetting reaches the mileage too, although isDifferent does not look at it.
  EXPECT_EQ(d.mileage.different, 0);

  // Both are emptied first, so that finding them at their maximum can only be the work of the
  // reset.
  d.worldRecord.set_dayTry(0);
  d.worldRecordAdvertise.set_value(0);
  int flushes = PlayerPrefs::saveCount();
  d.ResetWorldRecord();
  EXPECT_EQ(PlayerPrefs::saveCount() - flushes, 1);
  EXPECT_EQ(d.worldRecord.dayTry(), d.worldRecord.dayMaxTry);
  EXPECT_EQ(d.worldRecordAdvertise.value(), d.worldRecordAdvertise.max);
}
