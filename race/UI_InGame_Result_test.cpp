// The end of a race: the result screen's settlements, what reaches the
// preferences store and survives a kill, its pages and its buttons.
#include "race/UI_InGame_Result.h"

#include <gtest/gtest.h>
#include <array>
#include <cstdio>
#include <fstream>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/CTime.h"
#include "core/Localization.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "menus/LobbyMonitor.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_PurchaseEngineOil.h"
#include "menus/UI_PurchaseTire.h"
#include "race/GameServiceHelper.h"
#include "race/RaceTestFixture.h"
#include "race/UIRootResult.h"
#include "race/UI_InGame_Main.h"
#include "race/UI_InGame_Pause.h"
#include "race/UI_MotorbikeStatus.h"
#include "race/UI_SetWorldRecordPublicProfileMessage.h"
#include "riding/MotorbikeController.h"
#include "services/ServicesTestKit.h"
#include "services/platform/PlatformServices.h"
#include "ui/UI_ProductPopup.h"

using namespace race_test;

namespace {

// Base fixture for the end-of-race tests. It starts the root on top of the race fixture and gives
// its tests a way to compare saved progress before and after a race, to press the back key, and to
// reach the result screen by really riding.
class ResultTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    StartRoot();
  }
  // Plain numbers copied out of the live data, so a snapshot taken before a race stays as it was
  // while the game goes on changing GameData. star0 and star1 are the first two amateur roads of
  // the first campaign group.
  struct Saved {
    int helmet, coin, experience, level, mileage, star0, star1;
  };
  // The initializer fills Saved by position, so its order must follow the field order above; every
  // field is an int, and a swap would compile unnoticed.
  Saved Snapshot() {
    GameData& d = data();
    return {d.helmet.value(), d.coin.value(), d.experience.value(), d.level.value(), d.mileage.value(),
            d.campaignGroupDatas[0].amateurs[0].star, d.campaignGroupDatas[0].amateurs[1].star};
  }
  // What a new run of the game reads back from the preferences store.
  Saved Reloaded() {
    // Closing comes before loading so that the values are read through a newly opened store. Load
    // works on the live GameData, so after this call the test itself goes on with the stored
    // values too.
    engine::PlayerPrefs::Close();
    data().Load();
    return Snapshot();
  }
  // The key is held down for one step so that a frame sees the press, then released, with two more
  // steps for the screens to react.
  void Back() {
    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    Step();
    engine::Input::FeedKey(engine::KeyCode::Escape, false);
    Step(2);
  }
  // The back of the stack is the topmost screen. The pointer is borrowed, and null when no screen
  // is open.
  static UI* Top() { return UI::stack.empty() ? nullptr : UI::stack.back().get(); }
  // A short campaign race to its pages, and the finish popup's continue.
  UI_InGame_Result* ToTheResultPopup() {
    // Each stage that fails gives null, so the caller's ASSERT_TRUE stops the test instead of
    // pressing buttons on a screen that never came.
    if (!CampaignRace(1, 2)) return nullptr;
    // The predicate is polled from the start of the race, long before the screen exists, hence the
    // instance check ahead of pagesShown.
    if (!StepUntil([] { return UI_InGame_Result::instance() && UI_InGame_Result::instance()->pagesShown; }, 60 * 300))
      return nullptr;
    if (!Click(kContinue)) return nullptr;
    return UI_InGame_Result::instance();
  }
  // kContinue is a whole path, while the two below end in a slash and have a button's name
  // appended to them.
  static inline const std::string kContinue = "UI_InGame_Result/Result Canvas/Finish/Continue";
  static inline const std::string kPages = "UI_InGame_Result/Panel/Pages/";
  static inline const std::string kBottom = "UI_InGame_Result/Panel/Bottom Advertise/";
  // Gives null at the first missing link, so it can be polled while the race still runs and
  // neither the screen nor its popups exist.
  static UIFinish* FinishPopup() {
    UI_InGame_Result* screen = UI_InGame_Result::instance();
    UIRootResult* root = screen ? screen->uiRootResult.get() : nullptr;
    return root ? root->uiFinish.get() : nullptr;
  }
};

// Rides to the finish without fixing the result: whatever place the race ends in, the expected
// stars and experience are worked out from it.
TEST_F(ResultTest, AWholeCampaignRaceIsSettledOnceAndReadBackFromThePreferencesStore) {
  Saved before = Snapshot();
  int cost = FirstRoad().helmet;
  InGameManager* manager = CampaignRace(1, 3);
  ASSERT_TRUE(manager);
  ASSERT_TRUE(StepUntil([] { UIFinish* f = FinishPopup(); return f && f->gameObject()->activeInHierarchy(); },
                        60 * 240))
      << "the finish popup after the last lap";
  UI_InGame_Result* screen = UI_InGame_Result::instance();
  // Settlement has to be done by the time the popup is visible, so a player who closes the game at
  // the popup has already been paid.
  EXPECT_TRUE(screen->settled && screen->pagesShown);
  int place = manager->lapPosition;
  ASSERT_GE(place, 1);
  // The cast drops the fraction, as the stored mileage is a whole number: 1234.9 ridden counts as
  // 1234.
  int ridden = static_cast<int>(manager->mileage);
  EXPECT_GT(ridden, 1000) << "a lap of the road";
  // First place earns three stars, second two, and any later place one, so finishing at all clears
  // the road.
  int stars = place == 1 ? 3 : place == 2 ? 2 : 1;

  // Read back while the popup is still open and before any button is pressed, which shows that the
  // store does not depend on leaving the screen properly.
  Saved after = Reloaded();
  EXPECT_EQ(after.helmet, before.helmet - cost);
  EXPECT_EQ(after.star0, stars);
  // A locked road holds -1 and becomes 0 when opened; a road that already has stars, say 2, keeps
  // them.
  EXPECT_EQ(after.star1, std::max(before.star1, 0)) << "the next road is open";
  EXPECT_EQ(after.experience, before.experience + UI_InGame_Result::CampaignExperience(place));
  // The settlement itself adds no campaign coins. This amount comes from the finish popup, and it
  // too must be in the store by now.
  EXPECT_EQ(after.coin, before.coin + UIFinish::COINS);
  EXPECT_EQ(after.mileage, before.mileage + ridden);

  // Leaving the race scene books nothing more.
  engine::SceneManager::LoadScene("Lobby");
  // The manager disappears with the race scene, so a null instance marks the end of the race's
  // teardown. Mileage is the value checked next because quitting a race books distance as well,
  // and a finished race must not book it a second time.
  ASSERT_TRUE(StepUntil([] { return InGameManager::instance() == nullptr; }, 120));
  EXPECT_EQ(Reloaded().mileage, before.mileage + ridden);
}

TEST_F(ResultTest, QuittingFromThePauseScreenSpendsTheHelmetsBooksTheRealDistanceAndWinsNothing) {
  Saved before = Snapshot();
  int cost = FirstRoad().helmet;
  InGameManager* manager = CampaignRace(1, 3);
  ASSERT_TRUE(manager);
  // Waits for the HUD's signalOff before counting the 300 steps, so that they are spent riding and
  // the distance is clearly above zero.
  ASSERT_TRUE(StepUntil([] { return UI_InGame_Main::instance() && UI_InGame_Main::instance()->signalOff; }, 900));
  Step(300);
  UI_InGame_Main* hud = UI_InGame_Main::instance();
  hud->Back(true);
  UI_InGame_Pause* pause = nullptr;
  // Searches the whole stack, so the test does not depend on the pause screen being the topmost
  // entry.
  for (auto& ui : UI::stack)
    if (auto* p = dynamic_cast<UI_InGame_Pause*>(ui.get())) pause = p;
  ASSERT_TRUE(pause) << "the pause screen is open";
  // Copied now because the manager and its motorbike are gone once the lobby is back.
  float ridden = manager->userLink->motorbike->mileage;
  EXPECT_GT(ridden, 100);
  pause->OnClickQuit("3");
  ASSERT_TRUE(StepUntil([] { return InGameManager::instance() == nullptr; }, 120)) << "back in the lobby";
  Saved after = Reloaded();
  EXPECT_EQ(after.helmet, before.helmet - cost);
  EXPECT_EQ(after.star0, before.star0);
  EXPECT_EQ(after.star1, before.star1);
  EXPECT_EQ(after.experience, before.experience);
  EXPECT_EQ(after.coin, before.coin);
  // The distance is a float and the store keeps an int, so the two may differ by the lost
  // fraction; a tolerance of 1 covers that and nothing more.
  EXPECT_NEAR(after.mileage, before.mileage + ridden, 1) << "the paused bike rides no further";
}

TEST_F(ResultTest, ThePagesShowThePlaceTheLapsAndOnlyWhatThePopupsDoNotPayAndTheBackKeyWaitsForThem) {
  ASSERT_TRUE(CampaignRace(2, 3));
  // Stops as soon as the screen exists, not when its pages are shown, so that the back key below
  // falls into the gap between the two.
  ASSERT_TRUE(StepUntil([] { return UI_InGame_Result::instance() != nullptr; }, 60 * 400));
  UI_InGame_Result* screen = UI_InGame_Result::instance();
  screen->OnBack();
  Step(5);
  EXPECT_TRUE(InGameManager::instance()) << "the back key before the pages stays in the race";
  ASSERT_TRUE(StepUntil([screen] { return screen->pagesShown; }, 600));
  int place = InGameManager::instance()->lapPosition;
  UI_InGame_Result::Reward& reward = screen->UI_reward;
  EXPECT_EQ(reward.title->text(), "Complete Campaign");
  EXPECT_EQ(reward.position->text(), UI_InGame_Result::PlaceText(place)) << "a first clear shows its new star";
  // The star count is turned into an index: three new stars light stars[2]. This needs a count of
  // at least one, which the first clear of a road gives.
  EXPECT_TRUE(reward.stars[static_cast<size_t>(screen->_newCampaignStar - 1)]->gameObject()->activeSelf());
  EXPECT_FALSE(reward.board.items[RewardBoard::Coin].root->activeSelf()) << "campaign coins come from the popups";
  EXPECT_FALSE(reward.specialRoot->activeSelf());
  EXPECT_TRUE(reward.board.items[RewardBoard::Experience].root->activeSelf());
  // The experience label counts up, so it holds the full amount only after some frames.
  Step(60);
  EXPECT_EQ(reward.board.items[RewardBoard::Experience].label->text(),
            std::to_string(UI_InGame_Result::CampaignExperience(place)));
  std::string left = screen->UI_record.campaignLeft->text(), right = screen->UI_record.campaignRight->text();
  // Two laps were ridden, so two lap rows follow the total and the best time.
  EXPECT_EQ(left, "TOTAL\n\nBEST\n\nLAP 1\nLAP 2");
  // The left text also has five line breaks. Names and times are two separate labels, and equal
  // counts keep each time beside its name.
  EXPECT_EQ(std::count(right.begin(), right.end(), '\n'), 5);
  // The same handler turns both ways: from the reward page to the record page, then round to the
  // first page again.
  screen->UI_OnPageClick();
  EXPECT_TRUE(screen->UI_record.root->activeSelf());
  EXPECT_EQ(screen->UI_page->text(), "2/2");
  screen->UI_OnPageClick();
  EXPECT_TRUE(reward.root->activeSelf());
  EXPECT_EQ(screen->UI_page->text(), "1/2");
  // The same call that was ignored before the pages were shown now leaves the race.
  screen->OnBack();
  ASSERT_TRUE(StepUntil([] { return InGameManager::instance() == nullptr; }, 120)) << "after them it leaves";
}

TEST_F(ResultTest, TheOilAdvertPaysOnlyAWatchedVideoAndOnlyOnce) {
  ASSERT_TRUE(CampaignRace(1, 2));
  ASSERT_TRUE(StepUntil([] { return UI_InGame_Result::instance() && UI_InGame_Result::instance()->pagesShown; },
                        60 * 300));
  UI_InGame_Result* screen = UI_InGame_Result::instance();
  LocalAdNetwork& ads = PlatformServices::Get().localAds();
  int oil = data().oil.value();
  // One outcome is queued and the first advert uses it up. The second click runs without a queued
  // outcome and is the one that pays.
  ads.QueueOutcome(AdFormat::Rewarded, AdOutcome::CloseEarly);
  screen->UI_OnAdvertiseClick();
  Step(60 * 3);
  EXPECT_EQ(data().oil.value(), oil) << "skipped";
  // The bar with the advert button must stay after a skipped video, so the player can try again.
  EXPECT_TRUE(screen->UI_bottomRCA->activeSelf());
  screen->UI_OnAdvertiseClick();
  Step(60 * 3);
  EXPECT_EQ(data().oil.value(), oil + UI_InGame_Result::ADVERTISE_REWARD_OIL);
  EXPECT_FALSE(screen->UI_bottomRCA->activeSelf());
  EXPECT_TRUE(screen->UI_bottomRC->activeSelf());
  EXPECT_TRUE(UI_Lobby::playSkippableAdvertiseReset);
  // Calls the handler directly although its bar is now hidden, so the guard against a second
  // payment has to sit in the handler and not merely in the button's visibility.
  screen->UI_OnAdvertiseClick();
  Step(60 * 3);
  EXPECT_EQ(data().oil.value(), oil + UI_InGame_Result::ADVERTISE_REWARD_OIL) << "once per screen";
}

TEST_F(ResultTest, ThePracticeRecordPageListsNineOfTheTenTimesAndMarksTheNewOnes) {
  UI_InGame_Result* screen = UI::Show<UI_InGame_Result>(nullptr);
  ASSERT_TRUE(screen);
  // Disabled so that the screen's own routine does not run a settlement; the fields it would fill
  // are set by hand below.
  screen->set_enabled(false);
  request().raceType = GameData::RaceType::Practice;
  GameData::LapTimeData& times = data().GetLapTimeData(GameData::RaceType::Practice, "Hillside");
  // Stores 100 to 109 seconds, already in ascending order, which fills the list of ten.
  for (int i = 0; i < 10; ++i) times.PutTotalTime(ResultBoard::LapTime(100 + i));
  screen->_practiceLapTimeData = &times;
  // Ranks count from zero and -1 means no rank. Rank 8 is therefore the row numbered 9, whose time
  // is 108 seconds, shown as 01:48.000 in the highlight colour.
  screen->_practiceTotalTimeRank = 8;
  screen->_practiceBestTimeRank = -1;
  screen->ShowRewardRecord();
  std::string total = screen->UI_record.practiceTotalLapTime->text();
  EXPECT_NE(total.find("[FF1C1C]9. 01:48.000[FFFFFF]"), std::string::npos) << total;
  // Line breaks stand between the rows and not after the last one, so there is one fewer than
  // there are rows.
  EXPECT_EQ(std::count(total.begin(), total.end(), '\n'), UI_InGame_Result::PRACTICE_ROWS - 1);
  EXPECT_EQ(total.find("10."), std::string::npos) << "the tenth stored time is not listed";
  // A new tenth time is stored but its row is not shown.
  screen->_practiceTotalTimeRank = 9;
  // A second call on the same screen must rebuild the text, or the highlight of the earlier rank
  // would still be there.
  screen->ShowRewardRecord();
  total = screen->UI_record.practiceTotalLapTime->text();
  EXPECT_EQ(total.find("[FF1C1C]"), std::string::npos) << total;
  std::string best = screen->UI_record.practiceBestLapTime->text();
  EXPECT_EQ(best.find("[FF1C1C]"), std::string::npos);
  // No best lap was stored in this test, so the rows keep their numbers and show a placeholder for
  // the time.
  EXPECT_NE(best.find("1. __:__.___\n2. __:__.___"), std::string::npos) << best;
  EXPECT_EQ(screen->UI_reward.title->text(), "Complete Practice");
  EXPECT_TRUE(screen->UI_reward.upgradePieceRoot->activeSelf());
}

// A result screen without its routine: the settlements alone.
class SettlementTest : public ResultTest {
 protected:
  // The order matters: the component is added to an inactive object and disabled before the object
  // becomes active, so activation finds it already switched off and its routine does not start.
  // The Settle methods can then be called alone.
  UI_InGame_Result* Screen() {
    auto* go = new engine::GameObject("Result");
    go->SetActive(false);
    auto* screen = go->AddComponent<UI_InGame_Result>();
    screen->set_enabled(false);
    go->SetActive(true);
    return screen;
  }
  // Returns a reference into the live data, so the tests set up a road's stars by writing through
  // it.
  GameData::CampaignData& Road(int i) { return data().campaignGroupDatas[0].amateurs[static_cast<size_t>(i)]; }
};

TEST_F(SettlementTest, ACampaignPlaceStoresOnlyBetterStarsOpensTheLockedNextRoadAndPaysItsExperience) {
  // The first row of fields is what the road and the race look like beforehand, the second what
  // must be found afterwards.
  struct Case {
    int star, place, nextStar;
    int storedStar, shownStar, nextAfter, experience;
  };
  // In the first case a win is worth 3 stars, beats the stored 2, and is both stored and shown;
  // the locked road goes from -1 to 0. In the second, place 2 is worth 2 stars, so the stored 3
  // stays, 0 new stars are shown, and the next road keeps its 2. Places 1 to 3 pay 10 experience,
  // the later places here 5.
  for (const Case& c : {Case{2, 1, -1, 3, 3, 0, 10}, Case{3, 2, 2, 3, 0, 2, 10}, Case{0, 3, -1, 1, 1, 0, 10},
                        Case{0, 4, 0, 1, 1, 0, 5}, Case{1, 12, -1, 1, 0, 0, 5}}) {
    SCOPED_TRACE(testing::Message() << "star " << c.star << " place " << c.place);
    Road(0).star = c.star;
    Road(1).star = c.nextStar;
    request().nextRaceDatas.assign(1, &Road(1));
    int experience = data().experience.value();
    // A new screen for each case, so no star count is left over from the one before.
    UI_InGame_Result* screen = Screen();
    screen->SettleCampaign(Road(0), c.place);
    EXPECT_EQ(screen->_newCampaignStar, c.shownStar);
    EXPECT_EQ(screen->_coinDifferent, 0) << "no campaign coins but the popups'";
    Saved saved = Reloaded();
    EXPECT_EQ(saved.star0, c.storedStar);
    EXPECT_EQ(saved.star1, c.nextAfter);
    EXPECT_EQ(saved.experience, experience + c.experience);
  }
}

TEST_F(SettlementTest, OnlyALockedNextRoadOfAnotherClassNotesTheClassForTheLobby) {
  GameData::CampaignData& other = data().campaignGroupDatas[1].amateurs[0];
  // The test means nothing unless the two roads really differ in class.
  ASSERT_NE(other.class_, Road(0).class_);
  // With star 0 the other road is already open and no class may be noted; with -1 it is opened by
  // this settlement and its class must be.
  for (int star : {0, -1}) {
    // The monitor is shared by both rounds, so an old note has to be cleared before each.
    LobbyMonitor::instance()->classCampaignEnabled.clear();
    other.star = star;
    request().nextRaceDatas.assign({&Road(1), &other});
    Screen()->SettleCampaign(Road(0), 1);
    EXPECT_EQ(LobbyMonitor::instance()->classCampaignEnabled, star < 0 ? other.class_ : "") << star;
  }
}

TEST_F(SettlementTest, APracticeTimeIsRankedAmongTheTenBestAndANewRecordPaysTheRecordReward) {
  GameData::PracticeRewardData& reward = data().practiceRewardData;
  // The plain and the record reward differ in every amount, so a mix-up shows. Each piece pair
  // holds the same number twice, which fixes the expected count at 1 or 4.
  reward.experience = 7, reward.coin = 30, reward.upgradePiece = {1, 1};
  reward.newRecordExperience = 20, reward.newRecordCoin = 100, reward.newRecordUpgradePiece = {4, 4};
  GameData::LapTimeData& stored = data().GetLapTimeData(GameData::RaceType::Practice, "Hillside");
  for (int i = 0; i < 10; ++i) {
    stored.PutTotalTime(ResultBoard::LapTime(100 + i));
    stored.PutBestTime(ResultBoard::LapTime(50 + i));
  }
  struct Case {
    float total, best;
    int totalRank, bestRank, experience, coin, pieces;
  };
  // The cases build on each other. 200 and 70 are slower than everything stored and get no rank.
  // 90 and 45 lead both lists and earn the record reward. By then the totals run 90, 100 to 108,
  // so 104.5 has six faster times ahead of it and gets rank 6; without the second case it would be
  // 5. A rank below the top still pays the plain reward.
  for (const Case& c : {Case{200, 70, -1, -1, 7, 30, 1}, Case{90, 45, 0, 0, 20, 100, 4}, Case{104.5f, 80, 6, -1, 7, 30, 1}}) {
    SCOPED_TRACE(c.total);
    ResultBoard board;
    board.totalLapTime.set_time(c.total);
    board.bestLapTime.set_time(c.best);
    GameData& d = data();
    int experience = d.experience.value(), coin = d.coin.value();
    // Summed over the four kinds, so the check holds whichever kind the piece turns out to be.
    int pieces = d.upgradeSpeedPiece.value() + d.upgradeTorquePiece.value() + d.upgradeCurvePiece.value() +
                 d.upgradeBrakePiece.value();
    UI_InGame_Result* screen = Screen();
    screen->SettlePractice("Hillside", board);
    EXPECT_EQ(screen->_practiceTotalTimeRank, c.totalRank);
    EXPECT_EQ(screen->_practiceBestTimeRank, c.bestRank);
    EXPECT_EQ(screen->_coinDifferent, c.coin);
    Reloaded();
    GameData& r = data();
    EXPECT_EQ(r.experience.value(), experience + c.experience);
    EXPECT_EQ(r.coin.value(), coin + c.coin);
    EXPECT_EQ(r.upgradeSpeedPiece.value() + r.upgradeTorquePiece.value() + r.upgradeCurvePiece.value() +
                  r.upgradeBrakePiece.value(),
              pieces + c.pieces);
    const GameData::LapTimeData& kept = r.GetLapTimeData(GameData::RaceType::Practice, "Hillside");
    // A ranked time pushes out the slowest one, so the list stays at ten however many are put in.
    ASSERT_EQ(kept.totalLapTimes.size(), 10u);
    if (c.totalRank >= 0) {
      EXPECT_FLOAT_EQ(kept.totalLapTimes[static_cast<size_t>(c.totalRank)].time(), c.total);
    }
  }
}

TEST_F(SettlementTest, AWorldRecordWithoutAGameServiceSettlesNothingAndNeverWaits) {
  ASSERT_FALSE(data().worldRecordDatas.empty());
  GameData::WorldRecordData& race = data().worldRecordDatas[0];
  int oil = data().oil.value();
  UI_InGame_Result* screen = Screen();
  // Set to true beforehand, so a settlement that began to wait for the service would be caught by
  // having reset it.
  screen->_rewardComplete = true;
  screen->SettleWorldRecord(race);
  EXPECT_TRUE(screen->_rewardComplete);
  // Both start as the opposite of what is expected, so a callback that is not called cannot pass.
  // No step follows the call, so the answer has to come before it returns.
  bool answered = false, success = true;
  screen->Process_WorldRecordLeaderboardReportScore([&](bool ok) { answered = true, success = ok; });
  EXPECT_TRUE(answered) << "a report always answers";
  EXPECT_FALSE(success);
  EXPECT_EQ(data().oil.value(), oil);
}

// A kill at every row the settlement writes, each in a child process over
// the same data folder, leaves none of it; the run that is not killed leaves all of it.
TEST_F(SettlementTest, AKillDuringTheSettlementLeavesAllOfItOrNone) {
  Saved before = Snapshot();
  // The checks after a kill compare with the starting values, so these must differ from the
  // settled ones: 0 stars against 3, and a locked road against an open one.
  ASSERT_EQ(before.star0, 0);
  ASSERT_EQ(before.star1, -1);
  bool whole = false;
  int k = 1;
  // The kill moves one row further each round until a child gets through the settlement unharmed.
  // The upper bound ends the loop if that never happens.
  for (; k < 5000 && !whole; ++k) {
    pid_t child = fork();
    if (child == 0) {
      // Installed in the child after the fork, so the parent's own store is not affected. SIGKILL
      // cannot be caught, so no cleanup code gets to run, just as when the system kills the game.
      engine::PlayerPrefs::SetRowWrittenHook([k](int written) {
        if (written == k) kill(getpid(), SIGKILL);
      });
      request().nextRaceDatas.assign(1, &Road(1));
      Screen()->SettleCampaign(Road(0), 1);
      // Leaves without destructors or exit handlers; returning instead would let the child carry
      // on with the remaining tests beside its parent.
      _exit(0);
    }
    int status = 0;
    // The parent must not open the store before the child is gone, or it could read it halfway
    // through a write.
    waitpid(child, &status, 0);
    Saved after = Reloaded();
    if (WIFSIGNALED(status)) {
      ASSERT_EQ(WTERMSIG(status), SIGKILL);
      ASSERT_EQ(after.star0, before.star0) << "killed at row " << k;
      ASSERT_EQ(after.star1, before.star1) << "killed at row " << k;
      ASSERT_EQ(after.experience, before.experience) << "killed at row " << k;
      continue;
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // This child ended by itself: k had passed the last row written, so the whole settlement must
    // now be in the store.
    whole = true;
    EXPECT_EQ(after.star0, 3);
    EXPECT_EQ(after.star1, 0);
    EXPECT_EQ(after.experience, before.experience + 10);
  }
  EXPECT_TRUE(whole);
  // With n rows, the unharmed run is round n + 1 and the loop adds one more before it stops,
  // leaving k at n + 2. Above 3 therefore means at least two rows; with a single row the test
  // would prove nothing about all or none.
  EXPECT_GT(k, 3) << "the settlement writes several rows";
}


// ------------------------------------------------------------ the world record

class WorldRecordResultTest : public SettlementTest {
 protected:
  // Signs in through a local profile, so no network is needed. The settings must be in place
  // before Login reads them, the answer may take a step or two, and the game's own ID is set to
  // the same player.
  void SignIn() {
    UseServiceSettings(dataDir, {{"gameService", {{"localProfile", true}, {"playerId", "me"}, {"playerName", "Ada"}}}});
    bool answer = false;
    GameServiceHelper::Login([&](bool ok) { answer = ok; });
    Step(2);
    ASSERT_TRUE(answer);
    GameData::set_ID("me");
  }
  // A closed message can remain on the stack for a while, so those marked isClose are passed over.
  // Index 1 is the same slot the silence setting uses in the test below.
  static bool ProfileMessageOpen() {
    for (auto& screen : UI::stack)
      if (auto* m = dynamic_cast<UI_SetWorldRecordPublicProfileMessage*>(screen.get()); m && !m->isClose)
        return m->index() == 1;
    return false;
  }
};

TEST_F(WorldRecordResultTest, SignedInTheRecordIsSentUnderTheServicesWaitingText) {
  SignIn();
  GameData::WorldRecordData& race = data().worldRecordDatas.at(0);
  UI_InGame_Result* screen = Screen();
  screen->SettleWorldRecord(race);
  // Checked before any step, since the waiting text has to be up from the moment the report is
  // sent. The answer arrives during the steps that follow.
  EXPECT_TRUE(screen->_hasWaitingMessage);
  EXPECT_EQ(screen->_waitingMessage, Localization::Get(GameServiceHelper::text_leaderboard3));
  ASSERT_TRUE(StepUntil([screen] { return screen->_rewardComplete; }, 120));
  EXPECT_TRUE(screen->_worldRecordLeaderboardReportScore) << "the local service took the score";
}

// The completion step asks an unranked player, once a day, to make the
// profile public; a ranked player, a failed report or a message silenced
// today asks nothing. The reward counts as complete in every case.
TEST_F(WorldRecordResultTest, AnUnrankedPlayerIsAskedForThePublicProfileUnderItsDayRule) {
  SignIn();
  struct Case {
    const char* what;
    bool success;
    int rank;
    bool silencedToday, asked;
  };
  for (const Case& c : {Case{"unranked", true, 0, false, true}, Case{"silenced today", true, 0, true, false},
                        Case{"ranked", true, 4, false, false}, Case{"failed", false, 0, false, false}}) {
    SCOPED_TRACE(c.what);
    // Silence is stored as the key of a day and holds while it equals today's; 0 matches no day
    // and stands for not silenced.
    GameSetting::Current()->setWorldRecordPublicProfileMessages[1] =
        c.silencedToday ? UI_SetWorldRecordPublicProfileMessage::TodayKey() : 0;
    auto board = std::make_shared<LeaderboardHelper::Leaderboard>("test-board");
    // Both copies of the user data get the rank, so they cannot disagree about whether the player
    // is ranked. Rank 0 means unranked.
    board->userData.rank = c.rank;
    board->keepUserData.rank = c.rank;
    UI_InGame_Result* screen = Screen();
    screen->_worldRecordLeaderboard = board;
    screen->_rewardComplete = false;
    screen->OnWorldRecordReport(c.success);
    EXPECT_TRUE(screen->_rewardComplete);
    EXPECT_EQ(ProfileMessageOpen(), c.asked);
    // Walks over a copy, because closing a screen may change the stack during the loop; the copied
    // references also keep the screens alive meanwhile. Without this an open message would be
    // counted in the next case.
    for (auto& open : std::vector<engine::Ref<UI>>(UI::stack.begin(), UI::stack.end()))
      if (dynamic_cast<UI_SetWorldRecordPublicProfileMessage*>(open.get())) open->Close();
    Step(2);
  }
}

// The record page's board is the race menu's panel: the login text signed
// out; signed in, ten rows 40.7 apart with the marker on the player's row.
TEST_F(WorldRecordResultTest, TheRecordPageFillsTheWorldRecordBoardAsTheRaceMenuDoes) {
  UI_InGame_Result* screen = UI::Show<UI_InGame_Result>(nullptr);
  ASSERT_TRUE(screen);
  screen->set_enabled(false);
  request().raceType = GameData::RaceType::WorldRecord;
  auto board = std::make_shared<LeaderboardHelper::Leaderboard>("test-board");
  board->playerCount = 12;
  for (int i = 0; i < 10; ++i)
    board->showDatas[static_cast<size_t>(i)] = {"US", "A", std::to_string(i + 1) + ". Rider", "01:00.000"};
  // Counted from zero, so this is the fourth row, and the marker belongs at 3 times -40.7, which
  // is -122.1.
  board->showSelectUserIndex = 3;
  screen->_worldRecordLeaderboard = board;
  UI_InGame_Result::Record& record = screen->UI_record;
  ASSERT_EQ(record.worldRecordRecordUILinkers.size(), 10u);

  // The first call is made signed out on purpose: the rows are already filled, and still the login
  // text has to win.
  screen->ShowRewardRecord();
  EXPECT_TRUE(record.worldRecordRoot->activeSelf());
  EXPECT_EQ(record.title->text(), Localization::Get("Lap Time") + " [FFAE00](12)");
  EXPECT_TRUE(record.worldRecordContents->gameObject()->activeSelf()) << "signed out: the login text";
  EXPECT_FALSE(record.worldRecordRecords->activeSelf());

  SignIn();
  // The board also has to be marked connected and not empty before its rows replace the text.
  board->state.Set(LeaderboardHelper::Leaderboard::STATE_CONNECT);
  board->isEmptyShow = false;
  screen->ShowRewardRecord();
  EXPECT_FALSE(record.worldRecordContents->gameObject()->activeSelf());
  EXPECT_FALSE(record.worldRecordHighlightContents->gameObject()->activeSelf());
  EXPECT_TRUE(record.worldRecordRecords->activeSelf());
  EXPECT_EQ(record.worldRecordRecordUILinkers[9]->userName->text(), "10. Rider");
  EXPECT_TRUE(record.worldRecordSelectUser->gameObject()->activeSelf());
  EXPECT_NEAR(record.worldRecordSelectUser->localPosition().y, 3 * -40.7f, 1e-3f);
}

// ------------------------------------------------------------ the buttons, pressed as a player presses them

// After the finish popup's continue, the result popup stands beside the
// pages: the page toggle, the status screen and its close, both repair
// buttons, the advert for oil and the restart each lie topmost and do
// what they say.
TEST_F(ResultTest, AfterTheFinishPopupEveryButtonOfTheResultScreenCanBePressed) {
  UI_InGame_Result* screen = ToTheResultPopup();
  ASSERT_TRUE(screen) << "the finish popup's continue";
  UIFinish* finish = FinishPopup();
  ASSERT_TRUE(finish->BG_Result->activeInHierarchy()) << "the result popup is up";
  // The finish popup's own object is off while BG_Result is active in the hierarchy, so the result
  // popup cannot be a child of it.
  EXPECT_FALSE(finish->gameObject()->activeSelf());

  ASSERT_TRUE(Click(kPages + "Page"));
  Step(2);
  EXPECT_TRUE(screen->UI_record.root->activeSelf());
  // Turning back to the reward page is needed for what follows, as the status and repair buttons
  // lie on it.
  ASSERT_TRUE(Click(kPages + "Page"));
  Step(2);
  EXPECT_TRUE(screen->UI_reward.root->activeSelf());

  ASSERT_TRUE(Click(kPages + "Reward/Status/Button")) << "enabled once the count-up ends";
  Step(2);
  ASSERT_TRUE(dynamic_cast<UI_MotorbikeStatus*>(Top()));
  ASSERT_TRUE(Click("UI Root (3D)/UI_MotorbikeStatus/Panel/Close"));
  Step(2);
  EXPECT_EQ(Top(), screen);

  ASSERT_TRUE(Click(kPages + "Reward/Engine Oil/Repair"));
  Step(2);
  EXPECT_TRUE(dynamic_cast<UI_PurchaseEngineOil*>(Top())) << "the lobby's engine-oil list";
  // The back key must close the purchase list alone; were it to reach the result screen as well,
  // the race would be left here.
  Back();
  EXPECT_EQ(Top(), screen);
  ASSERT_TRUE(Click(kPages + "Reward/Tire/Repair"));
  Step(2);
  EXPECT_TRUE(dynamic_cast<UI_PurchaseTire*>(Top())) << "the lobby's tire list";
  Back();
  EXPECT_EQ(Top(), screen);

  int oil = data().oil.value();
  ASSERT_TRUE(Click(kBottom + "Advertise"));
  // Waits for any change of the oil, and the line after it checks the exact amount.
  ASSERT_TRUE(StepUntil([&] { return data().oil.value() != oil; }, 60 * 10)) << "a watched advert";
  EXPECT_EQ(data().oil.value(), oil + UI_InGame_Result::ADVERTISE_REWARD_OIL);
  EXPECT_FALSE(screen->UI_bottomRCA->activeSelf());
  // The advert and the product popup, if one opened, would lie over the restart button, so both
  // have to be gone before it can be pressed.
  StepUntil([] { return !PlatformServices::Get().localAds().showing(); }, 600);
  if (UI_ProductPopup* popup = UI_ProductPopup::instance.get()) popup->Close();
  Step(5);

  int helmets = data().helmet.value();
  // Holding a reference keeps the old manager's memory from being reused, so a different pointer
  // below really is a new race.
  engine::Ref<InGameManager> raced(InGameManager::instance());
  // The paid advert swapped the bottom bar, hence a path without the Advertise part.
  ASSERT_TRUE(Click("UI_InGame_Result/Panel/Bottom/Restart", 600)) << "the bar without the advert";
  ASSERT_TRUE(StepUntil([&raced] { InGameManager* m = InGameManager::instance(); return m && m != raced.get(); },
                        60 * 60))
      << "the same road again";
  // Compares addresses: the restart must point at the same road entry, not at one that merely
  // looks alike.
  EXPECT_EQ(request().realRaceData, &FirstRoad());
  EXPECT_EQ(data().helmet.value(), helmets) << "a restart spends no helmets";
}

TEST_F(ResultTest, TheLobbyButtonBesideTheResultPopupLeavesForTheLobby) {
  ASSERT_TRUE(ToTheResultPopup());
  // No advert was watched here, so the bar with the advert is still the one in place.
  ASSERT_TRUE(Click(kBottom + "Lobby"));
  ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Lobby"; }, 60 * 30));
}


// ------------------------------------------------------------ a first start, by an input script

// The game from an empty data folder, headless: the first road straight
// from the start, then the result screen's buttons pressed by an input
// script as a player presses them, each waiting until it lies topmost.
class ResultScriptTest : public engine::EngineTest {
 protected:
  // The run's summary line and everything it logged.
  std::string Run(int frames, const std::string& script) {
    // Runs the real program through the shell. The variable in front applies to this one command,
    // the fixed seed makes runs comparable, and the error stream is joined to the output so that
    // the searches see everything logged.
    std::string command = "QUINDLE_INPUT_SCRIPT=" + script + " " + std::string(QUINDLE_BINARY) +
                          " --headless --frames " + std::to_string(frames) + " --seed 7 --data-dir " + dataDir +
                          " 2>&1";
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    // An empty result is enough to report the failure, since the test then does not find the lobby
    // scene.
    if (!p) return out;
    // Lines longer than the buffer arrive in pieces and are simply joined again.
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    pclose(p);
    return out;
  }
};

TEST_F(ResultScriptTest, AFirstStartReachesThePagesTheStatusScreenAndTheLobbyThroughTheResultScreen) {
  std::string script = scratchDir + "/result.json";
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the game reads it. Every event has frame 0 and waits for its button in turn; the first
  // has a whole race to wait for, hence its long timeout.
  std::ofstream(script) << R"({"events": [
    {"frame": 0, "click": "UI_InGame_Result/Result Canvas/Finish/Continue", "timeout": 30000},
    {"frame": 0, "click": "UI_InGame_Result/Panel/Pages/Page"},
    {"frame": 0, "click": "UI_InGame_Result/Panel/Pages/Page"},
    {"frame": 0, "click": "UI_InGame_Result/Panel/Pages/Reward/Status/Button"},
    {"frame": 0, "click": "UI Root (3D)/UI_MotorbikeStatus/Panel/Close"},
    {"frame": 0, "click": "UI_InGame_Result/Panel/Bottom Advertise/Lobby"}]})";
  std::string out = Run(16000, script);  // the first road settles by frame 11000
  // A missing failure mark alone would also hold for empty output, so the lobby scene is asked for
  // as well.
  EXPECT_EQ(out.find("script=failed"), std::string::npos) << out;
  EXPECT_NE(out.find("scene=Lobby"), std::string::npos) << "every step ran, the last back to the lobby\n" << out;
  EXPECT_EQ(out.find("no sound item"), std::string::npos) << out;
}

}  // namespace
