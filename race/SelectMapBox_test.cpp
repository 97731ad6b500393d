// The road choice: its cards' stars and locks, the highlight and the scroll
// toward the road to race next, the texts of each opening, a road's start
// (its helmets in one save, the next road queued), the rows it refuses and
// its back button in and out of the lobby.
#include "race/SelectMapBox.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/GameController.h"
#include "app/VariableSystem.h"
#include "engine/io/PlayerPrefs.h"
#include "menus/UI_Lobby.h"
#include "race/RaceTestFixture.h"
#include "services/PopupDelayInter.h"
#include "services/ServicesTestKit.h"
#include "services/platform/PlatformServices.h"

using namespace race_test;

namespace {

// Starts the root objects before each test and adds helpers that open the popup and press its
// buttons by screen position.
class SelectMapBoxTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    StartRoot();
  }
  // Returns the live list of the first map by reference, so a test that edits a row changes what
  // the popup reads next.
  std::vector<GameData::CampaignData>& Roads() { return data().campaignGroupDatas[0].amateurs; }
  SelectMapBox* Open(const std::string& level = "1", const std::string& coins = "300") {
    SelectMapBox* box = SelectMapBox::Setup(level, coins, "0/60", data().campaignGroupDatas);
    Step(20);  // the cards come in and the highlight waits its 0.02 s
    return box;
  }
  // Taps the middle of the button, halfway between two opposite corners, so the press travels
  // through input handling instead of calling the listener directly.
  void Click(engine::Button* b) {
    engine::Vector3 corners[4];
    b->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    EngineTest::Tap((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
  }
};

TEST_F(SelectMapBoxTest, TheCardsShowStarsAndLocksAndTheListGoesToTheRoadToRaceNext) {
  struct Case {
    std::vector<int> stars;
    int highlighted;
    float target;
  } cases[] = {
      {{3, 2, 0, -1, -1}, 2, 1.15f - 2.0f / 4},
      {{3, 3, 2, 1}, 3, 0.15f},  // every road won: the last
      {{0}, 0, 0.0f},            // a map of one road
      // More roads than cards: the highlight stays on the last card; the target counts the map's roads.
      {{3, 3, 3, 3, 3, 3, 0}, 4, 1.15f - 4.0f / 6},
  };
  // A copy is needed because assign rebuilds the live list, and the row it repeats must not come
  // from that same list.
  std::vector<GameData::CampaignData> shipped = Roads();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.stars));
    Roads().assign(c.stars.size(), shipped[0]);
    for (size_t i = 0; i < c.stars.size(); ++i) Roads()[i].star = c.stars[i];
    // From the second case on this reopens the hidden popup, so the cards must lose the stars,
    // locks and highlight of the case before.
    SelectMapBox* box = Open();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentRoadIndex, c.highlighted);
    EXPECT_NEAR(box->scrollTarget, c.target, 1e-5f);
    size_t cards = box->roadElements.size();
    ASSERT_EQ(cards, 5u);
    for (size_t i = 0; i < cards; ++i) {
      RoadElement* card = box->roadElements[i].get();
      // Cards beyond the number of roads must be hidden, as with the four spare ones on a map of
      // one road.
      if (i >= c.stars.size()) {
        EXPECT_FALSE(card->gameObject()->activeSelf()) << "card " << i;
        continue;
      }
      int star = c.stars[i];
      EXPECT_TRUE(card->gameObject()->activeSelf());
      // All rows are copies of one road, so numbered names can only come from the cards
      // themselves.
      EXPECT_EQ(card->nameText->text, "ROAD " + std::to_string(i + 1));
      for (size_t k = 0; k < card->stars.size(); ++k)
        EXPECT_EQ(card->stars[k]->activeSelf(), static_cast<int>(k) < star) << "card " << i << " star " << k;
      // A star value of -1 means locked, while 0 is already playable.
      EXPECT_EQ(card->lockObj->activeSelf(), star < 0) << "card " << i;
      EXPECT_EQ(card->playBtn->gameObject()->activeSelf(), star >= 0) << "card " << i;
      // Checked on each shown card, so a second highlight would fail as well as a missing one.
      EXPECT_EQ(card->imgGreen->activeSelf(), static_cast<int>(i) == c.highlighted) << "card " << i;
      EXPECT_TRUE(card->iconRoad->sprite) << "the road's picture";
    }
    // Leaves the easing time to finish, because the position reaches its exact target only at the
    // end.
    Step(60 * 3);
    EXPECT_NEAR(box->scrollRectRoad->verticalNormalizedPosition(), c.target, 1e-5f) << "the scroll ends on its target";
    box->Hide();
  }
}

TEST_F(SelectMapBoxTest, EveryOpeningShowsTheBalancesOfItsOwnMoment) {
  SelectMapBox* first = Open("3", "950");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->levelText->text, "LEVEL 3");
  EXPECT_EQ(first->moneyText->text, "950");
  first->Hide();
  // Called without Open and its frames, so the new texts must be there as soon as Setup returns.
  SelectMapBox* second = SelectMapBox::Setup("4", "1200", "7/60", data().campaignGroupDatas);
  EXPECT_EQ(second, first) << "the scene's popup, opened again";
  EXPECT_TRUE(second->gameObject()->activeSelf());
  EXPECT_EQ(second->levelText->text, "LEVEL 4");
  EXPECT_EQ(second->moneyText->text, "1200");
  EXPECT_EQ(second->totalProcessText->text, "7/60");
  // Setup writes this line only when it makes a popup, so a single entry shows that the second
  // opening reused the first.
  EXPECT_EQ(CountLogs("Instance Box"), 1);
}

// Follows a click on a road card through to the race request, the stored helmets and the loading
// overlay.
TEST_F(SelectMapBoxTest, APlayButtonSpendsTheHelmetsInOneSaveAndQueuesTheNextRoad) {
  struct Case {
    int road, helmets;
    int queued;  // the road the win opens
  } cases[] = {{0, 5, 1}, {1, 5, 2}, {3, 5, 3} /* the last road queues itself */, {1, 0, 2} /* none left */};
  for (const Case& c : cases) {
    SCOPED_TRACE("road " + std::to_string(c.road) + ", helmets " + std::to_string(c.helmets));
    // Zero stars open every road, so each case finds a visible play button on its card.
    for (auto& r : Roads()) r.star = 0;
    data().helmet.set_value(c.helmets);
    SelectMapBox* box = Open();
    ASSERT_TRUE(box);
    RoadElement* card = box->roadElements[static_cast<size_t>(c.road)].get();
    // Loading the roads again keeps one click action on the button: one click, one race.
    box->LoadRoadByIdMap(0);
    Step(20);
    EXPECT_EQ(card->playBtn->onClick.listenerCount(), 1);
    Click(card->playBtn.get());
    GameData::CampaignData& road = Roads()[static_cast<size_t>(c.road)];
    // Compares addresses: the request must point at the row in the game data, not at a copy of it.
    EXPECT_EQ(request().realRaceData, &road);
    EXPECT_EQ(request().raceData.title, road.title);
    ASSERT_EQ(request().nextRaceDatas.size(), 1u);
    // Road 0 queues road 1, while road 3, the last of the map, queues itself.
    EXPECT_EQ(request().nextRaceDatas[0], &Roads()[static_cast<size_t>(c.queued)]);
    EXPECT_EQ(request().adbrixRetentionName, "campaign_c_ama_" + std::to_string(c.road));
    EXPECT_EQ(GameController::Instance()->idRoad, c.road);
    EXPECT_TRUE(UI_Lobby::ui_RaceLoad);
    EXPECT_TRUE(overlay().isRunning) << "the race loads";
    // With no helmets left the race still starts, and the balance is expected to stop at zero
    // instead of going negative.
    int left = std::max(c.helmets - road.helmet, 0);
    EXPECT_EQ(data().helmet.value(), left);
    // Closing the store and loading again makes the next check read the saved value, not the one
    // in memory.
    engine::PlayerPrefs::Close();
    data().Load();
    EXPECT_EQ(data().helmet.value(), left) << "saved at once";
    // The next case needs the overlay at rest, or its own check for a running load would prove
    // nothing.
    ASSERT_TRUE(StepUntil([&] { return !overlay().isRunning; }, 900));
    // The flag is static and would carry over, letting the next case pass without setting it.
    UI_Lobby::ui_RaceLoad = false;
  }
}

TEST_F(SelectMapBoxTest, ARowWithoutARaceSceneCostsNothingAndSaysWhy) {
  // The two names take the two ways to be refused: an empty name, and a name for which no scene
  // exists.
  for (const char* map : {"", "Nowhere"}) {
    SCOPED_TRACE(map);
    Roads()[0].star = 0;
    Roads()[0].mapName = map;
    int helmets = data().helmet.value();
    SelectMapBox* box = Open();
    // Emptied before the click, so an empty list afterwards shows that the queued road was taken
    // back out.
    request().nextRaceDatas.clear();
    Click(box->roadElements[0]->playBtn.get());
    EXPECT_EQ(data().helmet.value(), helmets);
    EXPECT_TRUE(request().nextRaceDatas.empty()) << "the request is left as it was";
    EXPECT_FALSE(overlay().isRunning);
    // The message names the scene that was looked for, which tells the two cases apart.
    EXPECT_TRUE(HasLog(engine::LogType::Error, std::string("no race scene \"InGame - ") + map + "\""));
  }
}

// Calls StartRace directly with no start hook, which also covers a null `onStart`.
TEST_F(SelectMapBoxTest, AWorldRecordStartUsesADailyTryWithTheHelmetsInTheSameSave) {
  GameData::WorldRecordData& record = data().worldRecordDatas[0];
  // A value other than zero is needed to see the reset.
  data().worldRecord.set_value(3);
  int tries = data().worldRecord.dayTry();
  ASSERT_TRUE(SelectMapBox::StartRace(GameData::RaceType::WorldRecord, record, nullptr));
  EXPECT_EQ(data().worldRecord.value(), 0);
  EXPECT_EQ(data().worldRecord.dayTry(), tries - 1);
  EXPECT_EQ(request().raceType, GameData::RaceType::WorldRecord);
  // Reads everything back from the store, so the used try and the reset value must both have been
  // saved.
  engine::PlayerPrefs::Close();
  data().Load();
  EXPECT_EQ(data().worldRecord.value(), 0);
  EXPECT_EQ(data().worldRecord.dayTry(), tries - 1);
}

// The test opens the popup outside the lobby, where the back button takes the branch that loads
// the scene at once.
TEST_F(SelectMapBoxTest, BackOutsideTheLobbyLoadsTheLobbyWithoutAnAdvert) {
  VariableSystem::set_isFirstInstall(true);
  PublishRemoteConfig({{"delay_show_inter_back", 0}});
  SelectMapBox* box = Open();
  ASSERT_TRUE(box);
  Step(60);
  LocalAdNetwork& network = PlatformServices::Get().localAds();
  Click(box->backBtn.get());
  EXPECT_FALSE(PopupDelayInter::IsOpen());
  Step(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Lobby");
  // An advert could still appear some frames after the click, so the network is watched for 120
  // frames and not just once.
  for (int i = 0; i < 120; ++i) {
    EXPECT_FALSE(network.showing()) << "frame " << i;
    if (network.showing()) break;
    Step(1);
  }
}

TEST_F(SelectMapBoxTest, BackInTheLobbyHidesThePopupOnlyOnceBothInterstitialsHaveClosed) {
  VariableSystem::set_isFirstInstall(true);
  VariableSystem::set_isFirstlLobby(false);  // no lobby interstitial of its own
  // The lobby has to be the active scene before the click, since the back button chooses its
  // branch by that name.
  ASSERT_TRUE(engine::SceneManager::LoadScene("Lobby"));
  Step(30);
  PublishRemoteConfig({{"delay_show_inter_back", 0}, {"enable_inter_ads_new", true}});
  SelectMapBox* box = Open();
  ASSERT_TRUE(box);
  // The opening's own interstitials first.
  LocalAdNetwork& network = PlatformServices::Get().localAds();
  // Opening the popup asks for interstitials of its own; they must be over, or they would be
  // mistaken for those of the back button.
  StepUntil([&] { return !PopupDelayInter::IsOpen() && !network.showing(); }, 60 * 20);
  Step(60 * 20);
  // The popup may be destroyed while the test waits, so it is watched through a Ref that can be
  // checked.
  engine::Ref<SelectMapBox> keep(box);
  Click(box->backBtn.get());
  // Records whether an advert was seen at all; without it a popup that hides at once would pass.
  bool advert = false;
  // Steps one frame at a time until the popup hides, with a limit of 1200 frames so that a popup
  // that never closes fails instead of hanging.
  for (int i = 0; i < 60 * 20 && keep && keep->gameObject()->activeSelf(); ++i) {
    advert = advert || PopupDelayInter::IsOpen() || network.showing().has_value();
    if (PopupDelayInter::IsOpen() || network.showing()) {
      EXPECT_TRUE(keep->gameObject()->activeSelf());
    }
    Step(1);
  }
  EXPECT_TRUE(advert) << "the back button asked for an interstitial";
  ASSERT_TRUE(keep);
  EXPECT_FALSE(keep->gameObject()->activeSelf()) << "hidden once both have closed";
  // The loop ends on the frame the popup hides, so an advert still showing here would mean it hid
  // too early.
  EXPECT_FALSE(network.showing());
}

}  // namespace

namespace {

// The road choice shows the medium rectangle while it is open; closed by its
// back button (after the interstitials it asks for), the lobby is left with none.
TEST_F(SelectMapBoxTest, TheMediumRectangleLeavesWithTheRoadChoice) {
  VariableSystem::set_isFirstInstall(true);
  VariableSystem::set_isFirstlLobby(false);
  ASSERT_TRUE(engine::SceneManager::LoadScene("Lobby"));
  Step(30);
  PublishRemoteConfig({{"delay_show_inter_back", 0}});
  LocalAdNetwork& network = PlatformServices::Get().localAds();
  // The rectangle has to be loaded first, or its absence later would say nothing about the popup.
  StepUntil([] { return GameController::Ads() && GameController::Ads()->isLoadMrec; }, 60 * 10);
  SelectMapBox* box = Open();
  ASSERT_TRUE(box);
  StepUntil([&] { return !PopupDelayInter::IsOpen() && !network.showing(); }, 60 * 20);
  Step(30);
  // Confirms that the rectangle is there while the popup is open, which gives the final check its
  // meaning.
  EXPECT_TRUE(network.IsVisible(AdFormat::MRec)) << "the open road choice shows the medium rectangle";
  engine::Ref<SelectMapBox> keep(box);
  Click(box->backBtn.get());
  StepUntil([&] { return !keep || !keep->gameObject()->activeSelf(); }, 60 * 20);
  ASSERT_TRUE(keep && !keep->gameObject()->activeSelf()) << "the road choice closes";
  // The closing interstitials must be over as well before the lobby is judged.
  StepUntil([&] { return !PopupDelayInter::IsOpen() && !network.showing(); }, 60 * 20);
  Step(60);
  EXPECT_FALSE(network.IsVisible(AdFormat::MRec)) << "the lobby shows a medium rectangle";
  // Checks the request flag too, as a rectangle that is merely not visible yet could still come
  // back.
  EXPECT_FALSE(AdmobAds::isMustShowMrec);
}

}  // namespace
