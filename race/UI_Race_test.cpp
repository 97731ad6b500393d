/*
 * Drives the race menu through a launched lobby: it opens the menu, calls the click handlers, and
 * reads back the widgets, the race request and the player's helmets and tries. The first fixture
 * opens and discards menus and finds the bound rows and cards. The board fixture builds on it with
 * a local sign-in and fills a card's record panel from a hand-made board. The open tab and tier
 * are static and outlive a menu, and lists are built at opening, so the game data is edited before
 * Open.
 */
#include "race/UI_Race.h"

#include <string>
#include <vector>

#include "core/stringTool.h"
#include "menus/MenusTestKit.h"
#include "race/GamePlaying.h"
#include "race/GameServiceHelper.h"
#include "race/UI_Race_CampaignGroupUILinker.h"
#include "race/UI_Race_UILinker.h"
#include "race/UI_Race_WorldRecordRecordUILinker.h"

using namespace engine;

namespace {

class RaceMenuTest : public LobbyTest {
 protected:
  UI_Race* Open() {
    UI_Race* menu = UI::Show<UI_Race>();
    // The lists need a few frames before their rows and cards can be looked up.
    Step(3);
    return menu;
  }
  // Closes the menu and makes sure it is gone, so the next opening builds
  // it anew: a pooled menu stays after closing, a fresh one destroys itself.
  void Discard(UI_Race* menu) {
    // This reference turns empty if the menu destroys itself while closing, which tells a fresh
    // menu from a pooled one.
    engine::Ref<UI_Race> alive(menu);
    menu->Close();
    Step(70);
    if (alive) Destroy(alive->gameObject());
    // The pool must not keep an entry for a menu that has been destroyed, or the next opening
    // would find it.
    UI::pool.erase("UI_Race");
    Step(2);
  }
  // The bound group row of a campaign group.
  static UI_Race_CampaignGroupUILinker* GroupRow(UI_Race* menu, const GameData::CampaignGroupData* group) {
    for (const auto& r : menu->UI_campaignRoot.uiScrollViewHelper->rows())
      if (auto* row = dynamic_cast<UI_Race_CampaignGroupUILinker*>(r.uiLinker); row && row->groupData == group)
        return row;
    // Reached when the group has no row bound at the moment, for example because it is out of
    // view.
    return nullptr;
  }
  // The card of item i of a two-to-a-row list.
  static UI_Race_UILinker* Card(UIScrollViewHelper* list, int i) {
    for (const auto& row : list->rows()) {
      auto* pair = dynamic_cast<UI_Race_UILinker*>(row.uiLinker);
      // Item 4 is the left card of row 2. The item after an odd last one still finds its card, the
      // hidden right one, so tests can check that it is off.
      if (pair && pair->itemIndex == i / 2) return (i % 2 ? pair->_2 : pair->_1).get();
    }
    return nullptr;
  }
};

TEST_F(RaceMenuTest, TheLobbyKeepsTheMenuHiddenInThePoolAndItOpensOnItsCampaignTab) {
  Launch();
  ASSERT_TRUE(UI::pool.count("UI_Race"));
  UI* pooled = UI::pool["UI_Race"].get();
  ASSERT_TRUE(pooled);
  EXPECT_FALSE(pooled->gameObject()->activeSelf());
  logs.clear();  // the launch's own adverts
  UI_Race* menu = Open();
  // Opening reuses the object from the pool and does not build a second menu.
  ASSERT_EQ(menu, pooled);
  EXPECT_EQ(UI_Race::instance.get(), menu);
  EXPECT_TRUE(menu->UI_insides[0]->activeSelf());
  EXPECT_FALSE(menu->UI_insides[1]->activeSelf());
  EXPECT_EQ(menu->UI_campaignRoot.uiScrollViewHelper->itemCount(), static_cast<int>(data->campaignGroupDatas.size()));
  for (auto& [type, line] : logs) EXPECT_NE(type, LogType::Error) << line;
}

// An odd count lists its last race alone, with the right card hidden.
TEST_F(RaceMenuTest, OddWorldRecordAndPracticeCountsListTheirLastRace) {
  Launch();
  // Copies are needed here, because assign below replaces the very elements they come from.
  GameData::WorldRecordData record = data->worldRecordDatas.at(0);
  GameData::PracticeData practice = data->practiceDatas.at(0);
  struct Case {
    int count, rows;
  };
  // Two races share a row and an odd one takes a row alone: 3 races need (3 + 1) / 2 = 2 rows.
  for (Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}}) {
    SCOPED_TRACE(c.count);
    data->worldRecordDatas.assign(static_cast<size_t>(c.count), record);
    data->practiceDatas.assign(static_cast<size_t>(c.count), practice);
    // Different levels tell the copies apart. With three races the levels are 10, 11 and 12, so
    // the last card must read 9 + 3 = 12.
    for (int i = 0; i < c.count; ++i) data->worldRecordDatas[static_cast<size_t>(i)].level = 10 + i;
    UI_Race* menu = Open();
    ASSERT_TRUE(menu);
    for (UIScrollViewHelper* list : {menu->UI_worldRecord.get(), menu->UI_practice.get()}) {
      EXPECT_EQ(list->itemCount(), c.rows);
      UI_Race_UILinker* last = Card(list, c.count - 1);
      ASSERT_TRUE(last);
      EXPECT_TRUE(last->gameObject()->activeSelf());
      EXPECT_EQ(last->itemIndex, c.count - 1);
      // With an odd count, item c.count is the right half of the last row: it has a card but no
      // race.
      if (c.count % 2) {
        EXPECT_FALSE(Card(list, c.count)->gameObject()->activeSelf());
      }
    }
    EXPECT_EQ(Card(menu->UI_worldRecord.get(), c.count - 1)->level->text(), "LV " + std::to_string(9 + c.count));
    Discard(menu);  // the next opening builds its lists for the new counts
  }
}

TEST_F(RaceMenuTest, AGroupWithoutRacesReadsEmptyAndOpensAnEmptyTier) {
  Launch();
  GameData::CampaignGroupData empty;
  empty.class_ = "X";
  // Where the list opens, so that its row is in view.
  const size_t at = static_cast<size_t>(std::max(0, data->lastOpenCampaignGroupIndex()));
  // Inserting may move the whole list in memory, so the new group's address is taken again
  // afterwards.
  data->campaignGroupDatas.insert(data->campaignGroupDatas.begin() + static_cast<long>(at), empty);
  UI_Race* menu = Open();
  ASSERT_TRUE(menu);
  UI_Race_CampaignGroupUILinker* row = GroupRow(menu, &data->campaignGroupDatas[at]);
  ASSERT_TRUE(row);
  // With no races the share is 0 of 0, which must read as zero and not come out of a division by
  // zero.
  EXPECT_EQ(row->starValue->text(), "0/0");
  EXPECT_EQ(row->completeValue->text(), "0%");
  EXPECT_FLOAT_EQ(row->starSlider->value(), 0);
  EXPECT_FLOAT_EQ(row->completeSlider->value(), 0);
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(row->tier(t).starValue->text(), "0/0");
    EXPECT_FALSE(row->tier(t).button->isEnabled());
  }
  // The disabled button cannot be tapped, so the handler is called directly to show that an empty
  // tier still opens as an empty list.
  menu->UI_OnCampaignTypeClick(row->amateurButton->gameObject(), row->gameObject());
  EXPECT_EQ(menu->UI_campaignSubRoot.uiScrollViewHelper->itemCount(), 0);
  EXPECT_TRUE(menu->UI_campaignSubRoot.show());
}

TEST_F(RaceMenuTest, ATierListsItsRacesTwoToARowAndBackWalksOutOfIt) {
  Launch();
  GameData::CampaignGroupData& group =
      data->campaignGroupDatas[static_cast<size_t>(std::max(0, data->lastOpenCampaignGroupIndex()))];
  // Cut or filled up to five races, which make rows of two, two and one.
  group.amateurs.resize(5, group.amateurs.back());
  UI_Race* menu = Open();
  ASSERT_TRUE(menu);
  UI_Race_CampaignGroupUILinker* row = GroupRow(menu, &group);
  ASSERT_TRUE(row);
  // The handler gets the tapped button and the row it belongs to, which together tell the tier and
  // the group.
  menu->UI_OnCampaignTypeClick(row->amateurButton->gameObject(), row->gameObject());
  UIScrollViewHelper* tiers = menu->UI_campaignSubRoot.uiScrollViewHelper.get();
  EXPECT_EQ(UI_Race::_campaignType, "AMATEUR");
  EXPECT_EQ(tiers->itemCount(), 3);
  UI_Race_UILinker* fifth = Card(tiers, 4);
  ASSERT_TRUE(fifth);
  EXPECT_TRUE(fifth->gameObject()->activeSelf());
  EXPECT_FALSE(Card(tiers, 5)->gameObject()->activeSelf());
  EXPECT_EQ(fifth->contents->text(), group.amateurs[4].mapName);
  // Frames pass between the steps so that the change of lists is over before going back.
  Step(60);
  menu->OnBack();
  EXPECT_TRUE(menu->UI_campaignRoot.show());
  EXPECT_FALSE(menu->UI_campaignSubRoot.show());
  // The first back leaves the tier and forgets the group; the second, from the group list, closes
  // the menu.
  EXPECT_EQ(UI_Race::campaignGroupData(), nullptr);
  Step(60);
  menu->OnBack();
  EXPECT_TRUE(menu->isClose);
}

// The tab and the open tier live on between menus: a menu made anew (as after a race) opens on that tier's races.
TEST_F(RaceMenuTest, ANewMenuOpensOnTheTierLeftOpen) {
  Launch();
  GameData::CampaignGroupData& group =
      data->campaignGroupDatas[static_cast<size_t>(std::max(0, data->lastOpenCampaignGroupIndex()))];
  UI_Race* menu = Open();
  ASSERT_TRUE(menu);
  UI_Race_CampaignGroupUILinker* row = GroupRow(menu, &group);
  ASSERT_TRUE(row);
  menu->UI_OnCampaignTypeClick(row->proButton->gameObject(), row->gameObject());
  // The menu object is gone after this, so what the next one opens on comes from the static state.
  Discard(menu);
  menu = Open();
  ASSERT_TRUE(menu);
  EXPECT_EQ(UI_Race::campaignGroupData(), &group);
  // The addresses are compared, so this must be the game data's own list and not an equal copy.
  EXPECT_EQ(menu->campaignDatas(), &group.pros);
  EXPECT_TRUE(menu->UI_campaignSubRoot.show());
  EXPECT_TRUE(menu->UI_campaignSubRoot.visible());
  EXPECT_FALSE(menu->UI_campaignRoot.show());
  EXPECT_EQ(menu->UI_campaignSubRoot.uiScrollViewHelper->itemCount(), UI_Race::PairRows(static_cast<int>(group.pros.size())));
  // A restart of the game data asks for the group list again.
  Discard(menu);
  // With -1 no tab counts as chosen, and the next menu drops the remembered group as well.
  UI_Race::showInsideIndex = -1;
  menu = Open();
  EXPECT_EQ(UI_Race::campaignGroupData(), nullptr);
  EXPECT_TRUE(menu->UI_campaignRoot.show());
}

// Like the road choice, a campaign start leaves the next race alone in the
// queue; the race is the one of the open tier.
TEST_F(RaceMenuTest, ACampaignStartRefillsTheNextRaceQueueFromTheOpenTier) {
  Launch();
  UI_Race* menu = Open();
  GamePlaying* request = GamePlaying::instance();
  ASSERT_TRUE(menu && request);
  GameData::CampaignGroupData& group = data->campaignGroupDatas[0];
  // The first case expects race 1 to be queued after race 0, so two races are needed; the pro case
  // needs at least one.
  ASSERT_GE(group.amateurs.size(), 2u);
  ASSERT_FALSE(group.pros.empty());
  struct Case {
    std::string tier;
    int road;
    GameData::RaceData* started;
    GameData::RaceData* queued;
    std::string retention;
  };
  // The retention name joins the lower-case class, a short tier name and the race index: race 4 of
  // the pro tier in a class "B" would give campaign_b_pro_4.
  const std::string cls = stringTool::ToLower(group.amateurs[0].class_);
  // The last race of a tier has no next one, so that race itself is expected in the queue.
  const int lastPro = static_cast<int>(group.pros.size()) - 1;
  const std::vector<Case> cases = {
      {"AMATEUR", 0, &group.amateurs[0], &group.amateurs[1], "campaign_" + cls + "_ama_0"},
      {"PRO", lastPro, &group.pros.back(), &group.pros.back(), "campaign_" + cls + "_pro_" + std::to_string(lastPro)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tier);
    // Three leftovers from another tier show that a start replaces the queue and does not add to
    // it.
    request->nextRaceDatas.assign(3, &group.championships.front());
    // Sets the open group and tier directly, in place of a tap on the group row.
    UI_Race::_campaignGroupIndex = 0;
    UI_Race::_campaignType = c.tier;
    const int helmets = data->helmet.value();
    menu->UI_OnCampaignStartClick(0, c.road);
    ASSERT_EQ(request->nextRaceDatas.size(), 1u);
    EXPECT_EQ(request->nextRaceDatas[0], c.queued);
    EXPECT_EQ(request->realRaceData, c.started);
    EXPECT_EQ(request->raceType, GameData::RaceType::Campaign);
    EXPECT_EQ(request->adbrixRetentionName, c.retention);
    // The price is that of the race started, not of the one queued after it.
    EXPECT_EQ(data->helmet.value(), helmets - c.started->helmet);
  }
}

TEST_F(RaceMenuTest, WorldRecordRacesStartOnlyWithATryLeftAndTheLabelCountsThem) {
  Launch();
  UI_Race* menu = Open();
  ASSERT_TRUE(menu);
  menu->ShowInside(1);
  UI_Race_UILinker* card = Card(menu->UI_worldRecord.get(), 0);
  ASSERT_TRUE(card);
  GamePlaying* request = GamePlaying::instance();
  // Cleared first, so that finding null later proves the refused start left the request alone.
  request->realRaceData = nullptr;
  data->worldRecord.set_dayTry(0);
  // Called right after the change, because no frame passes before the label is read.
  menu->UpdateTryRefresh(true);
  EXPECT_EQ(menu->UI_worldRecordBottomLabel->text(), "WORLD RECORD (0)");
  const int helmets = data->helmet.value();
  menu->UI_OnWorldRecordStartClick(card->gameObject());
  EXPECT_EQ(request->realRaceData, nullptr) << "no try left";
  EXPECT_EQ(data->helmet.value(), helmets);
  data->worldRecord.set_dayTry(3);
  menu->UpdateTryRefresh(true);
  EXPECT_EQ(menu->UI_worldRecordBottomLabel->text(), "WORLD RECORD (3)");
  menu->UI_OnWorldRecordStartClick(card->gameObject());
  EXPECT_EQ(request->realRaceData, &data->worldRecordDatas[0]);
  EXPECT_EQ(request->raceType, GameData::RaceType::WorldRecord);
  // A start uses up one try, from 3 to 2.
  EXPECT_EQ(data->worldRecord.dayTry(), 2);
  // A negative count leaves the number and its brackets out.
  EXPECT_EQ(UI_Race::WorldRecordLabel(-1), "WORLD RECORD");
}

TEST_F(RaceMenuTest, PracticeColumnsFillNineLinesStoredTimesFirst) {
  std::vector<ResultBoard::LapTime> times(4);
  for (int i = 0; i < 4; ++i) times[static_cast<size_t>(i)].sTime = "01:0" + std::to_string(i) + ".500";
  const std::string column = UI_Race::PracticeColumn(times);
  EXPECT_EQ(column,
            "1. 01:00.500\n2. 01:01.500\n3. 01:02.500\n4. 01:03.500\n5. __:__.___\n6. __:__.___\n7. __:__.___\n"
            "8. __:__.___\n9. __:__.___");
  // The first line is 12 characters long: three for the number, dot and space, and nine for the
  // blank time.
  EXPECT_EQ(UI_Race::PracticeColumn({}).substr(0, 12), "1. __:__.___");
  EXPECT_EQ(UI_Race::PairRows(0), 0);
}

// ------------------------------------------------------------- board panel

class RaceBoardPanelTest : public RaceMenuTest {
 protected:
  void SignIn() {
    // A local profile lets the login succeed without an online service.
    UseServiceSettings(dataDir, {{"gameService", {{"localProfile", true}, {"playerId", "me"}, {"playerName", "Ada"}}}});
    bool answer = false;
    // The answer comes through a callback, so frames are stepped before it is checked.
    GameServiceHelper::Login([&](bool ok) { answer = ok; });
    Step(2);
    ASSERT_TRUE(answer);
  }
  // Passes the card's own widgets straight to the panel code, so a test can fill the same card
  // repeatedly from a board it controls.
  void Fill(UI_Race_UILinker* card, LeaderboardHelper::Leaderboard& board, float maxWidth = 400) {
    UI_Race::SetWorldRecord(&board, true, card->updateButton.get(), card->progressBar.get(), card->title.get(),
                            "Hillside", card->contents.get(), card->highlightContents.get(),
                            card->worldRecordRecords.get(), card->worldRecordRecordUILinkers, maxWidth,
                            card->selectUser.get(), UI_Race::WORLD_RECORD_SELECT_USER_STEP_Y);
  }
  UI_Race_UILinker* OpenCard() {
    UI_Race* menu = Open();
    // Gives null when the menu does not open, which the tests catch with their own assert.
    if (!menu) return nullptr;
    menu->ShowInside(1);
    Step(2);
    return Card(menu->UI_worldRecord.get(), 0);
  }
};

TEST_F(RaceBoardPanelTest, SignedOutTheCardShowsTheLoginTextAndNoRows) {
  Launch();
  UI_Race_UILinker* card = OpenCard();
  ASSERT_TRUE(card);
  LeaderboardHelper::Leaderboard board("test-board");
  board.playerCount = 12;
  // One row is filled in, so that hidden rows are due to the missing sign-in and not to an empty
  // board.
  board.showDatas[0].userName = "1. Ada";
  Fill(card, board);
  EXPECT_TRUE(card->contents->gameObject()->activeSelf());
  EXPECT_FALSE(card->highlightContents->gameObject()->activeSelf());
  EXPECT_FALSE(card->worldRecordRecords->activeSelf());
  // The title carries the player count even while signed out.
  EXPECT_EQ(card->title->text(), "Hillside [FFAE00](12)");
  EXPECT_TRUE(card->updateButton->activeSelf());
  EXPECT_FALSE(card->progressBar->activeSelf());
}

TEST_F(RaceBoardPanelTest, SignedInTheBoardShowsItsRowsTheMarkerAndTheRestartNotice) {
  Launch();
  SignIn();
  UI_Race_UILinker* card = OpenCard();
  ASSERT_TRUE(card);
  LeaderboardHelper::Leaderboard board("test-board");
  board.state.Set(LeaderboardHelper::Leaderboard::STATE_CONNECT);
  // This flag puts the restart notice in place of the rows.
  board.isEmptyShow = true;
  Fill(card, board);
  EXPECT_TRUE(card->highlightContents->gameObject()->activeSelf());
  EXPECT_EQ(card->highlightContents->text(), "The world record was restarted.\nChallenge the best record!");
  EXPECT_FALSE(card->worldRecordRecords->activeSelf());

  // The same card is filled again, so the panel has to take the notice away and bring the rows
  // back.
  board.isEmptyShow = false;
  for (int i = 0; i < 10; ++i) {
    auto& row = board.showDatas[static_cast<size_t>(i)];
    // The values are country, class, numbered name and time, in the order of the display row's
    // fields.
    row = {"US", "A", std::to_string(i + 1) + ". Rider", "01:0" + std::to_string(i % 10) + ".000"};
  }
  board.showDatas[1].userName = "2. A much longer rider name";  // the widest row
  // The empty name and the separator text are both needed for Set to treat the row as a separator.
  board.showDatas[5] = {"", "", "", UI_Race_WorldRecordRecordUILinker::MORE_TEXT};
  board.showSelectUserIndex = 3;
  Fill(card, board);
  EXPECT_FALSE(card->contents->gameObject()->activeSelf());
  EXPECT_TRUE(card->worldRecordRecords->activeSelf());
  EXPECT_TRUE(card->selectUser->gameObject()->activeSelf());
  EXPECT_NEAR(card->selectUser->localPosition().y, -67.2f, 1e-4f);
  const auto& rows = card->worldRecordRecordUILinkers;
  // Every row but the separator takes the widest row's places.
  for (int i : {0, 2, 9}) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(rows[static_cast<size_t>(i)]->userName->transform()->localPosition().x,
                    rows[1]->userName->transform()->localPosition().x);
    EXPECT_FLOAT_EQ(rows[static_cast<size_t>(i)]->totalLapTime->transform()->localPosition().x,
                    rows[1]->totalLapTime->transform()->localPosition().x);
  }
  EXPECT_TRUE(rows[5]->more());
  // The separator stays at the centre, because AlignBy leaves such a row as it is.
  EXPECT_FLOAT_EQ(rows[5]->totalLapTime->transform()->localPosition().x, 0);
  EXPECT_FALSE(rows[5]->userName->gameObject()->activeSelf());
  // With -1 no row belongs to the player, and a marker shown by an earlier fill must go.
  board.showSelectUserIndex = -1;
  Fill(card, board);
  EXPECT_FALSE(card->selectUser->gameObject()->activeSelf());
}

TEST_F(RaceBoardPanelTest, ARowOverTheWidthLosesNameWidthUpToTheWholeNameAndEndsWithAnEllipsis) {
  Launch();
  UI_Race_UILinker* card = OpenCard();
  ASSERT_TRUE(card);
  UI_Race_WorldRecordRecordUILinker* row = card->worldRecordRecordUILinkers.at(0).get();
  const LeaderboardHelper::Leaderboard::ShowData data{"US", "S", "1. Somebody Long", "01:02.345"};
  // The limit is far beyond any row here, so this gives the uncut width to measure the cases
  // against.
  const float natural = row->Set(data, 10000);
  const int nameWidth = row->userName->width();
  // The name must be wider than 40, so that the first case, which takes 30 off, leaves part of it.
  ASSERT_GT(nameWidth, 40);
  struct Case {
    float over;
    float width;
  };
  // 30 over: 30 less; more over than the name is wide: the whole name goes.
  for (Case c : {Case{30, natural - 30}, Case{nameWidth + 50.0f, natural - nameWidth}}) {
    SCOPED_TRACE(c.over);
    // With a row of 300 and a name of 100, a limit of 270 gives 270. A limit of 150 gives 200,
    // since no more than the name's 100 can come off.
    EXPECT_FLOAT_EQ(row->Set(data, natural - c.over), c.width);
    EXPECT_LE(row->userName->width(), nameWidth - std::min(30, nameWidth));
    const std::string& text = row->userName->text();
    // The ellipsis stays as the label's text even when the name's whole width is gone.
    EXPECT_EQ(text.substr(text.size() - 3), "...");
  }
  // The row was clamped just before, so this also shows that Set restores the full text and free
  // sizing. A width equal to the limit does not count as over.
  EXPECT_FLOAT_EQ(row->Set(data, natural), natural) << "a row that fits keeps its whole name";
  EXPECT_EQ(row->userName->text(), "1. Somebody Long");
}

}  // namespace
