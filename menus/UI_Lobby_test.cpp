// The lobby: the first start of an installation goes straight into the first
// campaign road, a return from a race reopens the race choice, the star total,
// the tip bubble, the free-cash and no-internet popups, and the whole game
// loop of a headless run from an empty data folder.
#include "menus/UI_Lobby.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameController.h"
#include "app/GameEnvironment.h"
#include "app/GameSetting.h"
#include "app/LoadingController.h"
#include "app/VariableSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/ScreenUI.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "menus/LobbyMonitor.h"
#include "menus/MenusTestKit.h"
#include "menus/PopupNotice.h"
#include "menus/PopupRewardBase.h"
#include "menus/UINoInternet.h"
#include "menus/UI_Lobby_TotalInformation.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/RiderController.h"
#include "race/GamePlaying.h"
#include "race/GameServiceHelper.h"
#include "race/LoadingRace.h"
#include "race/SelectMapBox.h"
#include "services/InappBox.h"
#include "services/PopupDelayInter.h"
#include "services/ServicesTestKit.h"
#include "services/platform/LocalAdNetwork.h"
#include "services/platform/LocalAppStore.h"
#include "services/platform/PlatformServices.h"
#include "ui/BoxController.h"
#include "ui/ConfirmBox.h"
#include "ui/UITestKit.h"
#include "ui/UI_Message.h"
#include "ui/UI_Popup.h"

using engine::SceneManager;

namespace {

class LobbyRoadTest : public LobbyTest {
 protected:
  std::vector<GameData::CampaignData>& Roads() { return data->campaignGroupDatas[0].amateurs; }
};

TEST_F(LobbyRoadTest, TheFirstStartOfAnInstallationRacesTheFirstRoadWithoutALobbyInterstitial) {
  Launch();
  GamePlaying* request = GamePlaying::instance();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->realRaceData, &Roads()[0]);
  EXPECT_EQ(request->raceData.title, Roads()[0].title);
  ASSERT_EQ(request->nextRaceDatas.size(), 1u);
  EXPECT_EQ(request->nextRaceDatas[0], &Roads()[1]);
  EXPECT_EQ(request->adbrixRetentionName, "campaign_c_ama_0");
  EXPECT_TRUE(UI_Lobby::ui_RaceLoad);
  EXPECT_TRUE(VariableSystem::isFirstInstall());
  EXPECT_TRUE(VariableSystem::isFirstlLobby()) << "no lobby interstitial now; the next visit may show one";
  int helmets = data->helmet.value();
  EXPECT_EQ(helmets, data->helmet.maxCharge - Roads()[0].helmet);
  engine::PlayerPrefs::Close();
  data->Load();
  EXPECT_EQ(data->helmet.value(), helmets) << "charged in one save";
  EXPECT_TRUE(UI_Lobby::isFirstGamePlay());
  for (const auto& bike : data->motorbikeDatas) EXPECT_EQ(bike->isBuySucces(), bike->ID == 0) << bike->ID;
  StepUntil([] { return SceneManager::GetActiveScene().name == "InGame - Hillside"; }, 30);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "InGame - Hillside");
}

TEST_F(LobbyRoadTest, AReturnFromARaceReopensTheRaceChoiceOnceButTheFirstVisitLeavesTheFlag) {
  VariableSystem::set_isFirstInstall(true);  // no first race
  UI_Lobby::ui_RaceLoad = true;
  Launch();
  EXPECT_TRUE(UI_Lobby::ui_RaceLoad) << "the first visit leaves it";
  EXPECT_FALSE(SelectMapBox::instance());
  ASSERT_TRUE(SceneManager::LoadScene("Lobby"));
  Step(2);
  EXPECT_FALSE(UI_Lobby::ui_RaceLoad);
  EXPECT_EQ(CountLogs("Instance Box"), 1) << "the race choice was set up once";
  ASSERT_TRUE(SceneManager::LoadScene("Lobby"));
  Step(2);
  EXPECT_EQ(CountLogs("Instance Box"), 1) << "and not again without a race";
}

// Back from a race the road choice stays up and an input script plays a road
// from it.
TEST_F(LobbyRoadTest, BackFromARaceTheRoadChoiceStaysOnScreenAndTakesAScriptedClick) {
  VariableSystem::set_isFirstInstall(true);  // no first race
  Launch();
  UI_Lobby::ui_RaceLoad = true;  // as a race started from the lobby leaves it
  ASSERT_TRUE(SceneManager::LoadScene("Lobby"));
  Step(2);
  SelectMapBox* box = SelectMapBox::instance();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->gameObject()->activeInHierarchy()) << "not hidden again by the same start";
  engine::ScriptedInput script;
  script.Click(0, "SelectMapBox/Panel/Roads/Viewport/Content/Road 1/Play", 900);
  engine::Input::SetScriptedSource(&script);
  bool raced = StepUntil([] { return SceneManager::GetActiveScene().name == "InGame - Hillside"; }, 1500);
  engine::Input::SetScriptedSource(nullptr);
  EXPECT_FALSE(script.failed());
  EXPECT_TRUE(script.finished());
  EXPECT_TRUE(raced) << "the click on the road choice started the first road";
}

// What a lobby start asks of the adverts, read back from the advert
// stand-in's record: a later visit with the interstitial loaded and its
// clock run out, with the road choice opened on the way back from a race or not.
class LobbyAdvertTest : public LobbyRoadTest {
 protected:
  void SetUp() override {
    LobbyRoadTest::SetUp();
    VariableSystem::set_isFirstInstall(true);  // no first race
    Launch();
    ASSERT_TRUE(VariableSystem::isFirstlLobby()) << "the next start is a later visit";
    Step(1200);  // the adverts load and the interstitial clocks run out
    ASSERT_TRUE(Ads().IsReady(AdFormat::Interstitial));
    ASSERT_FALSE(Ads().IsVisible(AdFormat::MRec));
  }
  static LocalAdNetwork& Ads() { return PlatformServices::Get().localAds(); }
  // The record's lines from now on.
  void Mark() { from = Record().size(); }
  std::vector<nlohmann::json> Record() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dataDir + "/service-log/ads.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  // The placements of the interstitials shown since the mark, and whether
  // one was shown while another was still on its way or on screen.
  std::vector<std::string> InterstitialsShown(bool& overlapped) {
    std::vector<std::string> shown;
    overlapped = false;
    bool open = false;
    std::vector<nlohmann::json> lines = Record();
    for (size_t i = from; i < lines.size(); ++i) {
      if (lines[i].value("format", "") != "interstitial") continue;
      std::string kind = lines[i].value("kind", "");
      if (kind == "show") {
        overlapped = overlapped || open;
        open = true;
        shown.push_back(lines[i].value("placement", ""));
      } else if (kind == "hidden" || kind == "display_failed") {
        open = false;
      }
    }
    return shown;
  }
  // The medium rectangle's last word since the mark ("view_shown", "view_hidden" or none).
  std::string LastRectangleLine() {
    std::string last;
    std::vector<nlohmann::json> lines = Record();
    for (size_t i = from; i < lines.size(); ++i)
      if (lines[i].value("format", "") == "mrec" && lines[i].value("kind", "").rfind("view_", 0) == 0)
        last = lines[i].value("kind", "");
    return last;
  }
  // Whether the medium rectangle was put on screen since the mark before the
  // first interstitial closed: under its ad-break popup and the advert nobody
  // sees it, yet the network counts it.
  bool RectangleShownBeforeTheInterstitialClosed() {
    std::vector<nlohmann::json> lines = Record();
    for (size_t i = from; i < lines.size(); ++i) {
      std::string format = lines[i].value("format", ""), kind = lines[i].value("kind", "");
      if (format == "interstitial" && (kind == "hidden" || kind == "display_failed")) return false;
      if (format == "mrec" && kind == "view_shown") return true;
    }
    return false;
  }
  size_t from = 0;
};

// Back from a race the road choice stays open: the interstitial it asks for is
// the visit's only one (the lobby's own, asked in the same start, does not come
// on top of it), and the medium rectangle it carries stays on screen beside it
// until it closes.
TEST_F(LobbyAdvertTest, BackFromARaceTheRoadChoicesInterstitialIsTheOnlyOneAndItsRectangleStays) {
  Mark();
  UI_Lobby::ui_RaceLoad = true;
  ASSERT_TRUE(SceneManager::LoadScene("Lobby"));
  Step(2);
  StepUntil([] { return !PopupDelayInter::IsOpen() && !Ads().showing(); }, 5);
  Step(30);
  SelectMapBox* box = SelectMapBox::instance();
  ASSERT_TRUE(box && box->gameObject()->activeInHierarchy());
  bool overlapped = false;
  EXPECT_EQ(InterstitialsShown(overlapped), std::vector<std::string>{"race"});
  EXPECT_FALSE(overlapped);
  EXPECT_FALSE(RectangleShownBeforeTheInterstitialClosed()) << "the rectangle waits for the advert to close";
  EXPECT_TRUE(Ads().IsVisible(AdFormat::MRec)) << "back beside the open road choice after its advert";
  EXPECT_EQ(LastRectangleLine(), "view_shown");
  Mark();
  Tap(Centre(box->backBtn.get()));
  StepUntil([box] { return !box->gameObject()->activeInHierarchy(); }, 5);
  Step(2);
  EXPECT_FALSE(box->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Ads().IsVisible(AdFormat::MRec)) << "gone with the road choice";
  EXPECT_EQ(LastRectangleLine(), "view_hidden");
}

// A later visit without a race: no road choice, so no advert for one; the
// lobby's own interstitial comes, and no rectangle.
TEST_F(LobbyAdvertTest, ALaterVisitWithoutARaceShowsTheLobbysInterstitialAndNoRectangle) {
  Mark();
  ASSERT_TRUE(SceneManager::LoadScene("Lobby"));
  Step(2);
  StepUntil([] { return !PopupDelayInter::IsOpen() && !Ads().showing(); }, 5);
  Step(30);
  EXPECT_FALSE(SelectMapBox::instance());
  bool overlapped = false;
  EXPECT_EQ(InterstitialsShown(overlapped), std::vector<std::string>{"Lobby"});
  EXPECT_FALSE(overlapped);
  EXPECT_FALSE(Ads().IsVisible(AdFormat::MRec));
  EXPECT_EQ(LastRectangleLine(), "");
}

// A box of the popup stack opened in the lobby lies over the lobby's canvas
// buttons: a tap where the settings button shows goes to the box, and only
// the box's own buttons can be clicked until it closes.
TEST_F(LobbyRoadTest, ABoxOpenedInTheLobbyLiesOverTheLobbysButtonsAndTakesTheTaps) {
  VariableSystem::set_isFirstInstall(true);  // no first race
  Launch();
  StepUntil([] { return !PopupDelayInter::IsOpen() && !PlatformServices::Get().localAds().showing(); }, 300);
  Step(30);
  UI_Lobby_TotalInformation* info = UI_Lobby::Instance->UI_totalInformation.get();
  ASSERT_TRUE(info && info->settingBtn && info->settingObj);
  engine::GameObject* settings = info->settingBtn->gameObject();
  engine::Vector2 at;
  ASSERT_TRUE(engine::ScreenUI::Get().ClickableAt(settings, at)) << "the lobby's settings button, before any box";
  struct Case {
    const char* name;
    std::function<engine::GameObject*()> open;  // opens the box, returns one of its buttons
  };
  const Case cases[] = {
      {"the confirm box of a test purchase", [] {
         ConfirmBox* box = ConfirmBox::Setup();
         box->AddMessageYesNo(LocalAppStore::BOX_TITLE, "Buy?", nullptr, nullptr);
         return box->yesBtn->gameObject();
       }},
      {"the reward list", [] {
         PopupRewardBase* box = PopupRewardBase::Setup(false, false, nullptr);
         box->Show({GiftRewardShow{GiftType::Coin, 100}}, nullptr);
         return box->claimBtn->gameObject();
       }},
      {"the shop box", [] {
         InappBox* box = InappBox::Setup();
         box->Show();
         return box->lsPackItem.at(0)->btBuy->gameObject();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(engine::ScreenUI::Get().ClickableAt(settings, at)) << "no box left over the lobby";
    engine::GameObject* own = c.open();
    ASSERT_TRUE(own);
    Step(40);
    engine::Vector2 ownAt;
    EXPECT_TRUE(engine::ScreenUI::Get().ClickableAt(own, ownAt)) << "the box's own button takes clicks";
    EXPECT_FALSE(engine::ScreenUI::Get().ClickableAt(settings, ownAt)) << "the lobby's button lies under the box";
    Tap(at.x, at.y);
    Step(2);
    EXPECT_FALSE(info->settingObj->activeSelf()) << "the tap went to the box, not to the lobby beneath";
    for (int i = 0; i < 4; ++i) {
      BoxController* boxes = BoxController::Existing();
      if (!boxes || boxes->boxStack.empty() || !boxes->boxStack.back()) break;
      boxes->boxStack.back()->Close();
      Step(40);
    }
    StepUntil([] { return !PopupDelayInter::IsOpen() && !PlatformServices::Get().localAds().showing(); }, 600);
    Step(10);
  }
  EXPECT_TRUE(engine::ScreenUI::Get().ClickableAt(settings, at)) << "with the boxes closed the lobby takes taps again";
}

// The start types the bike's description, gives the game-service button the
// service's icon, and the service menu's achievements button shows the local
// profile's achievements.
TEST_F(LobbyRoadTest, TheDescriptionTypesItselfAndTheServiceMenuOpensTheAchievements) {
  UseServiceSettings(dataDir, {{"gameService", {{"localProfile", true}, {"playerId", "me"}}}});
  VariableSystem::set_isFirstInstall(true);  // no first race
  Launch();
  UI_Lobby* lobby = UI_Lobby::Instance.get();
  ASSERT_TRUE(lobby && lobby->UI_contents && lobby->UI_contentsTypewriterEffect && lobby->UI_gameServiceIcon);
  const std::string whole = lobby->UI_contentsTypewriterEffect->fullText();
  EXPECT_NE(whole.find("\nFront Tire "), std::string::npos);
  EXPECT_LT(lobby->UI_contents->text().size(), whole.size()) << "still typing a few frames after the start";
  StepUntil([&] { return lobby->UI_contents->text() == whole; }, 600);
  EXPECT_EQ(lobby->UI_contents->text(), whole);
  EXPECT_EQ(lobby->UI_gameServiceIcon->spriteName(), GameServiceHelper::image_service);
  EXPECT_EQ(lobby->UI_gameServiceIcon->color(), GameServiceHelper::image_color_service);
  StepUntil([] { return !PopupDelayInter::IsOpen() && !PlatformServices::Get().localAds().showing(); }, 300);
  GameServiceHelper::SetAchievement("first-win", 0.5, nullptr);
  auto click = [&](const std::string& path) {
    engine::Vector2 at;
    engine::GameObject* go = nullptr;
    StepUntil([&] {
      go = engine::GameObject::FindPath(path);
      return go && engine::ScreenUI::Get().ClickableAt(go, at);
    }, 300);
    ASSERT_TRUE(go && engine::ScreenUI::Get().ClickableAt(go, at)) << path;
    Tap(at.x, at.y);
    Step(3);
  };
  if (UI_Lobby_TotalInformation* info = lobby->UI_totalInformation.get()) info->Show(false, false);
  Step(2);
  click("UI_Lobby/Panel/GameServiceButton");
  ASSERT_TRUE(lobby->UI_gameService && lobby->UI_gameService->activeSelf()) << "the menu opens for a signed-in player";
  click("UI_Lobby/Panel/GooglePlayGames/Achievements");
  UI_Popup* popup = engine::FindObjectOfType<UI_Popup>();
  ASSERT_TRUE(popup && popup->UI_contents);
  EXPECT_EQ(popup->UI_contents->text(), "first-win  50%");
}

TEST_F(LobbyRoadTest, TheRaceButtonOpensTheRaceChoiceWithTheLevelCoinsAndStarsWon) {
  VariableSystem::set_isFirstInstall(true);
  Launch();
  Step(60 * 3);
  for (size_t i = 0; i < Roads().size(); ++i) Roads()[i].star = std::array<int, 4>{3, 2, 0, -1}[i];
  data->coin.set_value(1234);
  UI_Lobby* lobby = UI_Lobby::Instance.get();
  ASSERT_TRUE(lobby);
  auto* button = engine::GameObject::FindPath("Lobby/UI_Lobby/RaceButton");
  ASSERT_TRUE(button);
  engine::Vector2 at;
  ASSERT_TRUE(engine::ScreenUI::Get().ClickableAt(button, at));
  Tap(at);
  Step(20);
  SelectMapBox* box = SelectMapBox::instance();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->gameObject()->activeInHierarchy());
  EXPECT_EQ(box->levelText->text, "LEVEL " + std::to_string(data->level.value()));
  EXPECT_EQ(box->moneyText->text, "1234");
  EXPECT_EQ(box->totalProcessText->text, UI_Lobby::StarTotalText(data->campaignGroupDatas));
  EXPECT_EQ(box->currentRoadIndex, 2);
}

// A shown motorbike put on a stand: the rear lifted about the front contact by
// the stand's height (and by the rider seat's depth below the ground when the
// bike is shown sunk), the swing arm let down, the shadow level on the stand,
// then both moved to the showroom's place.
TEST_F(LobbyRoadTest, TheStandLiftsTheRearAboutTheFrontContactAndPlacesBikeAndStand) {
  VariableSystem::set_isFirstInstall(true);
  Launch();
  MotorbikeController* bike = data->selectMotorbike.get();
  ASSERT_TRUE(bike);
  MotorbikeModel* model = bike->modelOriginal.get();
  ASSERT_TRUE(model && model->root && model->swingArm && model->shadow && model->riderPosition);
  const float height = 0.03f, centerZ = -0.1f, armHeight = -0.063f, armAngle = 3.347f;
  bike->InitializeShow(engine::Vector3(0, 0, 0), engine::Vector3(0, 0, 0), true);
  const float seat = model->riderPosition->position().y;
  ASSERT_GT(seat, 0.5f) << "the seat is well above the wheels' ground";
  struct Case {
    float showHeight;  // where the bike is shown; its wheels on the ground at 0
    float riderDepth;  // the rider seat's depth below the ground counted in the tilt
  } cases[] = {{0, 0}, {-1.2f, 1.2f - seat}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.showHeight);
    bike->InitializeShow(engine::Vector3(0, c.showHeight, 0), engine::Vector3(0, 0, 0), true);
    engine::Vector3 front = model->position.frontWheelBottom->position();
    engine::Vector3 root = model->root->position();
    engine::Vector3 armPosition = model->swingArm->transform()->localPosition();
    engine::Quaternion armRotation = model->swingArm->transform()->localRotation();
    auto* stand = (new engine::GameObject("Stand"))->transform();

    UI_Lobby::SetMotorbikeStand(bike, stand, centerZ, height, armHeight, armAngle);

    const engine::Vector3 moved(-1.657f - front.x, 0.34f, 0.319f);
    float degrees = 57.29578f / bike->wheelBase * (height + c.riderDepth);
    float lift = bike->wheelBase * std::sin(degrees * 3.14159265f / 180);
    engine::Vector3 nowFront = model->position.frontWheelBottom->position();
    EXPECT_NEAR((nowFront - (front + moved)).magnitude(), 0, 1e-4) << "the front contact is the pivot";
    float rise = model->position.rearWheelBottom->position().y - nowFront.y;
    EXPECT_NEAR(rise, lift, 1e-3) << "the rear lifted about the front contact";
    EXPECT_NEAR(bike->transform()->forward().y, -std::sin(degrees * 3.14159265f / 180), 1e-4) << "nose down";
    EXPECT_NEAR(bike->transform()->position().x, -1.657f, 1e-5);

    engine::Vector3 arm = model->swingArm->transform()->localPosition() - armPosition;
    EXPECT_NEAR((arm - engine::Vector3(0, armHeight, 0)).magnitude(), 0, 1e-5) << "the swing arm let down";
    float turned = engine::Quaternion::Angle(armRotation * engine::Quaternion::Euler(armAngle, 0, 0),
                                             model->swingArm->transform()->localRotation());
    EXPECT_NEAR(turned, 0, 0.01f) << "and turned about X";

    EXPECT_NEAR(model->shadow->up().y, 1, 1e-5) << "the shadow level";
    EXPECT_NEAR(model->shadow->position().y, GameEnvironment::Current()->shadowHeight + 0.34f, 1e-4)
        << "at the shadow height, lifted onto the stand with the bike";

    EXPECT_NEAR(stand->localPosition().x, -1.657f, 1e-5);
    EXPECT_NEAR(stand->localPosition().y, root.y + 0.2749165f, 1e-5);
    EXPECT_NEAR(stand->localPosition().z, root.z + centerZ + 0.319f, 1e-5) << "the stand behind the root";
    engine::DestroyImmediate(stand->gameObject());
  }
}

TEST_F(LobbyRoadTest, TheShowroomShowsTheSelectedBikeOnItsStandWithTheRiderSeated) {
  VariableSystem::set_isFirstInstall(true);
  Launch();
  UI_Lobby* lobby = UI_Lobby::Instance.get();
  ASSERT_TRUE(lobby && lobby->motorbikeStand);
  MotorbikeController* bike = data->selectMotorbike.get();
  ASSERT_TRUE(bike);
  MotorbikeModel* model = bike->modelOriginal.get();
  EXPECT_NEAR(bike->transform()->position().x, -1.657f, 1e-5);
  EXPECT_NEAR(model->position.frontWheelBottom->position().y, 0.34f, 1e-3) << "on the stand's top";
  EXPECT_NEAR(lobby->motorbikeStand->position().x, -1.657f, 1e-5);
  ASSERT_TRUE(SceneManager::LoadScene("Lobby"));
  Step(2);
  ASSERT_EQ(data->selectMotorbike.get(), bike) << "the shown bike outlives the lobby scene";
  ASSERT_TRUE(data->selectRider);
  auto* rider = data->selectRider->GetComponent<RiderController>();
  ASSERT_TRUE(rider) << "the selected rider rides";
  EXPECT_EQ(rider->_motorbike.get(), bike);
  EXPECT_TRUE(rider->gameObject()->activeInHierarchy());
  EXPECT_EQ(rider->transform()->lossyScale(), engine::Vector3(1, 1, 1)) << "shown again after the boot loader hid it";
  EXPECT_NEAR((rider->transform()->position() - model->riderPosition->position()).magnitude(), 0, 0.05f)
      << "seated on the bike";
}

TEST(LobbyStarTotalTest, LockedRoadsCountNothingAndEveryRoadCountsThreeToTheMost) {
  struct Case {
    std::vector<std::vector<int>> groups;
    const char* text;
  } cases[] = {
      {{{-1, 0, 2, 3}}, "5/12"},
      {{{3, 3}, {1, -1, -1}}, "7/15"},
      {{}, "0/0"},
  };
  for (const Case& c : cases) {
    std::vector<GameData::CampaignGroupData> groups(c.groups.size());
    for (size_t g = 0; g < c.groups.size(); ++g) {
      for (int star : c.groups[g]) {
        groups[g].amateurs.emplace_back();
        groups[g].amateurs.back().star = star;
      }
      groups[g].pros.emplace_back();
      groups[g].pros.back().star = 3;  // only the amateur roads count
    }
    EXPECT_EQ(UI_Lobby::StarTotalText(groups), c.text);
  }
}

TEST_F(LobbyRoadTest, TheTipBubbleNeverShowsTheSameTipTwiceInARow) {
  VariableSystem::set_isFirstInstall(true);
  Launch();
  Step(60 * 3);
  LobbyMonitor* monitor = LobbyMonitor::instance();
  ASSERT_TRUE(monitor);
  UI_Lobby* lobby = UI_Lobby::Instance.get();
  ASSERT_TRUE(lobby);
  int last = -1;
  for (int round = 0; round < 12; ++round) {
    monitor->set_isExplainMessage(true);
    Step(2);
    EXPECT_FALSE(monitor->isExplainMessage()) << "the lobby took it";
    ASSERT_GE(UI_Lobby::explainContentsIndex, 0);
    ASSERT_LT(UI_Lobby::explainContentsIndex, UI_Lobby::EXPLAIN_COUNT);
    EXPECT_NE(UI_Lobby::explainContentsIndex, last) << "round " << round;
    last = UI_Lobby::explainContentsIndex;
    EXPECT_TRUE(lobby->UI_explainImage->activeSelf());
    auto* bubble = engine::FindObjectOfType<UI_Message>();
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->transform()->localPosition(), engine::Vector3(60, 80, 0));
    bubble->OnBack();  // its button: the rider picture goes and the bubble closes
    Step(70);
    EXPECT_FALSE(lobby->UI_explainImage->activeSelf());
  }
  EXPECT_EQ(UI_Lobby::GetExplainMessage(3), "Explain3");
  EXPECT_EQ(UI_Lobby::GetExplainMessage(8), "Explain8 Google");
}

TEST_F(LobbyRoadTest, TheFreeCashOfferPaysAWatchedVideoOrShowsTheNoInternetNotice) {
  for (bool online : {false, true}) {
    SCOPED_TRACE(online ? "online" : "offline");
    UseServiceSettings(dataDir, {{"online", online ? "on" : "off"}});
    VariableSystem::set_isFirstInstall(true);
    Launch();
    Step(60 * 3);
    UI_Lobby* lobby = UI_Lobby::Instance.get();
    ASSERT_TRUE(lobby);
    auto* offer = engine::FindObjectOfType<PopupNotice>(true);
    ASSERT_TRUE(offer);
    offer->gameObject()->SetActive(true);
    Step(10);
    int coins = data->coin.value();
    Tap(Centre(offer->btnReward.get()));
    if (!online) {
      EXPECT_TRUE(offer->gameObject()->activeSelf()) << "the offer stays";
      ASSERT_TRUE(lobby->noInternet->activeSelf());
      auto* notice = lobby->noInternet->GetComponent<UINoInternet>();
      Tap(Centre(notice->btnClickTryAgain.get()));
      EXPECT_FALSE(lobby->noInternet->activeSelf()) << "try again closes the notice, whatever the connection";
      EXPECT_EQ(data->coin.value(), coins);
      // The quit button hides the offer; its object goes 0.3 s later.
      Tap(Centre(offer->btnQuit.get()));
      Step(10);
      EXPECT_TRUE(offer->gameObject()->activeSelf());
      Step(20);
      EXPECT_FALSE(offer->gameObject()->activeSelf());
    } else {
      StepUntil([&] { return !offer->gameObject()->activeSelf(); }, 10);
      EXPECT_FALSE(offer->gameObject()->activeSelf()) << "a paid video closes the offer at once";
      EXPECT_EQ(data->coin.value(), coins + PopupNotice::REWARD_COINS);
      engine::PlayerPrefs::Close();
      data->Load();
      EXPECT_EQ(data->coin.value(), coins + PopupNotice::REWARD_COINS);
    }
    SceneManager::LoadScene("Boot");  // the next launch
    Step(2);
  }
}

// The game as a player lives in it, headless from an empty data folder: the
// first road straight from the start, settled; then, with an input script
// through the real buttons, home, where the road choice is open again, and the
// second road's card.
class GameLoopTest : public engine::EngineTest {
 protected:
  // A headless run of `frames` frames (the seed's races settle well within
  // them), with an input script or none.
  std::string Run(int frames, const std::string& script = "") {
    std::string command = std::string(QUINDLE_BINARY) + " --headless --frames " + std::to_string(frames) +
                          " --seed 7 --data-dir " + dataDir + " 2>/dev/null";
    if (!script.empty()) command = "QUINDLE_INPUT_SCRIPT=" + script + " " + command;
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    pclose(p);
    return out;
  }
  // The game data as the next start reads it.
  GameData* Saved() {
    engine::PlayerPrefs::Close();
    auto* d = engine::Resources::Load<GameData>("Prefab/Manager/GameData");
    EXPECT_TRUE(d);
    if (!d) return nullptr;
    d->Load();
    return d;
  }
};

TEST_F(GameLoopTest, AFirstStartRacesAndSettlesTheFirstRoad) {
  std::string out = Run(16000);  // the first road settles by frame 11000
  EXPECT_NE(out.find("scene=InGame - Hillside"), std::string::npos) << out;
  GameData* d = Saved();
  ASSERT_TRUE(d);
  auto& roads = d->campaignGroupDatas[0].amateurs;
  EXPECT_GE(roads[0].star, 1) << "the first road's star";
  EXPECT_EQ(roads[1].star, 0) << "the second road opened";
  EXPECT_EQ(roads[2].star, -1);
  EXPECT_GT(d->coin.value(), d->coin.default_) << "the race's coins";
  EXPECT_GT(d->experience.value(), 0);
}

TEST_F(GameLoopTest, AScriptThroughTheRealButtonsPlaysAndSettlesTheNextRoad) {
  std::string script = scratchDir + "/loop.json";
  std::ofstream(script) << R"({"events": [
    {"frame": 0, "click": "UI_InGame_Result/Result Canvas/Finish/Continue", "timeout": 30000},
    {"frame": 0, "click": "UI_InGame_Result/Result Canvas/BG_Result/Result/Frame/Home", "timeout": 1200},
    {"frame": 0, "click": "SelectMapBox/Panel/Roads/Viewport/Content/Road 2/Play", "timeout": 1200},
    {"frame": 0, "click": "UI_InGame_Result/Result Canvas/Finish/Continue", "timeout": 30000}]})";
  std::string out = Run(28000, script);  // the second by frame 20000
  EXPECT_EQ(out.find("script=failed"), std::string::npos) << out;
  EXPECT_EQ(out.find("script=unfinished"), std::string::npos) << "every click landed\n" << out;
  EXPECT_NE(out.find("scene=InGame - Harbour"), std::string::npos) << out;
  GameData* d = Saved();
  ASSERT_TRUE(d);
  auto& roads = d->campaignGroupDatas[0].amateurs;
  EXPECT_GE(roads[0].star, 1);
  EXPECT_GE(roads[1].star, 1) << "the second road raced and settled";
  EXPECT_EQ(roads[2].star, 0) << "the third opened";
}

// Two races from the lobby and home again, each return opening the road choice
// while the lobby asks for its own interstitial in the same start; the
// interstitials load at once here, so every return finds one ready, and each
// stays a second on screen, so one asked on top of it would show. Never
// two full-screen adverts at once, and the road choice left open at the end
// carries its rectangle.
TEST_F(GameLoopTest, TwoRacesAndHomeAgainNeverShowTwoFullScreenAdvertsAtOnce) {
  UseServiceSettings(dataDir, {{"ads", {{"interstitial", {{"loadDelay", 0}, {"displayTime", 1}}}}}});
  std::string script = scratchDir + "/two-races.json";
  std::ofstream(script) << R"({"events": [
    {"frame": 0, "click": "UI_InGame_Result/Result Canvas/Finish/Continue", "timeout": 30000},
    {"frame": 0, "click": "UI_InGame_Result/Result Canvas/BG_Result/Result/Frame/Home", "timeout": 1200},
    {"frame": 0, "click": "SelectMapBox/Panel/Roads/Viewport/Content/Road 2/Play", "timeout": 1200},
    {"frame": 0, "click": "UI_InGame_Result/Result Canvas/Finish/Continue", "timeout": 30000},
    {"frame": 0, "click": "UI_InGame_Result/Result Canvas/BG_Result/Result/Frame/Home", "timeout": 1200}]})";
  std::string out = Run(30000, script);  // home from the second by frame 21000
  EXPECT_EQ(out.find("script=failed"), std::string::npos) << out;
  EXPECT_EQ(out.find("script=unfinished"), std::string::npos) << out;
  EXPECT_NE(out.find("scene=Lobby"), std::string::npos) << out;
  int open = 0, shown = 0, returnShown = 0;
  std::string lastRectangle;
  std::ifstream in(dataDir + "/service-log/ads.jsonl");
  for (std::string text; std::getline(in, text);) {
    nlohmann::json line = nlohmann::json::parse(text);
    const std::string kind = line.value("kind", ""), format = line.value("format", "");
    if (format == "mrec" && kind.rfind("view_", 0) == 0) lastRectangle = kind;
    if (format == "banner" || format == "mrec" || format == "secondBanner") continue;
    if (kind == "show") {
      EXPECT_EQ(open, 0) << "asked while another is open: " << text;
    } else if (kind == "displayed") {
      ++open;
      ++shown;
      const std::string placement = line.value("placement", "");
      if (placement == "race" || placement == "Lobby") ++returnShown;
    } else if (kind == "hidden") {
      --open;
    }
    EXPECT_NE(line.value("error", ""), "another advert is on screen") << text;
  }
  EXPECT_EQ(open, 0);
  EXPECT_GE(shown, 4) << "each race's home and each return found an advert ready";
  // The road choice's or, when that one found none ready, the lobby's.
  EXPECT_EQ(returnShown, 2) << "one advert at each return to the lobby";
  EXPECT_EQ(lastRectangle, "view_shown") << "beside the road choice open at the end";
  GameData* d = Saved();
  ASSERT_TRUE(d);
  EXPECT_GE(d->campaignGroupDatas[0].amateurs[1].star, 1) << "the second road raced and settled";
}

}  // namespace
