// The boot loader from launch: the settings loaded and applied, the loading
// screen with its percentage for at least its wait time, the lobby behind it,
// the start interstitial chain, and the age prompt with its count-down, its
// buttons and its return at the next launch until it is answered.
#include "app/LoadingController.h"

#include <gtest/gtest.h>

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/GameSetting.h"
#include "app/VariableSystem.h"
#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "race/LoadingRace.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "services/AdmobAds.h"
#include "services/PopupDelayInter.h"
#include "services/TavroUMP.h"
#include "services/platform/LocalAdNetwork.h"
#include "services/platform/PlatformServices.h"
#include "engine/io/PlayerPrefs.h"
#include "services/ServicesTestKit.h"
#include "ui/UITestKit.h"

using engine::SceneManager;

namespace {

class LoadingControllerTest : public UITest {
 protected:
  // A launch from the first scene; the data folder stays between launches.
  void Launch(bool interStart = true, nlohmann::json remote = nlohmann::json::object()) {
    engine::ResetEngine();
    // A returning player who has answered the consent form: the adverts start at once.
    engine::PlayerPrefs::SetInt(TavroUMP::IS_CHOOSE_CMP, 1);
    remote["enable_inter_start"] = interStart;
    PublishRemoteConfig(remote);
    engine::RunBeforeSceneLoadHooks();
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    StepUntil([] { return engine::FindObjectOfType<LoadingController>() != nullptr; }, 1);
    loader = engine::FindObjectOfType<LoadingController>();
    ASSERT_NE(loader, nullptr);
    Step();  // its first frame
  }
  // Steps until the lobby is the active scene; the seconds it took.
  double StepToLobby() {
    return StepUntil([] { return SceneManager::GetActiveScene().name == "Lobby"; }, 10);
  }
  bool PopupShown() const { return loader->objPopup->activeInHierarchy(); }
  bool GateOpen() const { return LoadingRace::instance && LoadingRace::instance->isStartLoad; }
  AdmobAds* Ads() const { return GameController::Instance()->admobAds.get(); }
  LoadingController* loader = nullptr;
};

TEST_F(LoadingControllerTest, AnInstantLoadStillShowsTheLoadingScreenForItsWaitTime) {
  Launch();
  ASSERT_EQ(SceneManager::GetActiveScene().name, "LoadingInit");
  EXPECT_TRUE(GameController::Instance()->dataContains->gameSetting->loaded());
  ASSERT_NE(GameData::instance.get(), nullptr);
  EXPECT_TRUE(GameData::instance->loaded());
  ASSERT_TRUE(GameData::instance->selectRider);
  EXPECT_EQ(GameData::instance->selectRider->transform()->localScale(), engine::Vector3(0, 0, 0))
      << "the selected rider waits hidden for the lobby";
  EXPECT_TRUE(loader->loadingShown());
  EXPECT_FALSE(GateOpen()) << "the race loads wait while the loading screen is up";
  // The 0.2 s pause, then half the wait time: the lobby is read already, the percentage follows the time.
  StepUntil([&] { return loader->process->gameObject()->activeSelf(); }, 1);
  Step(45);
  EXPECT_TRUE(Ads()->isShowingMRec) << "shown once it has loaded";
  EXPECT_EQ(SceneManager::GetActiveScene().name, "LoadingInit");
  int percent = std::stoi(loader->process->text);
  EXPECT_GE(percent, 48);
  EXPECT_LE(percent, 52);
  double took = StepToLobby();
  EXPECT_NEAR(took, 0.75, 0.05) << "the rest of the 1.5 s wait";
  EXPECT_EQ(loader->process->text, "100%");
  EXPECT_EQ(engine::FindObjectOfType<LoadingController>(), loader) << "the loader lives on in the lobby";
  // The lobby puts the selected motorbike on its stand.
  Step(60);
  engine::GameObject* stand = engine::GameObject::Find("Motorbike Stand");
  ASSERT_NE(stand, nullptr);
  ASSERT_TRUE(GameData::instance->selectMotorbike);
  auto* body = GameData::instance->selectMotorbike->GetComponentInChildren<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_LT(body->transform()->localPosition().magnitude(), 1e-4f) << "the body held at its rest pose";
  MotorbikeController* bike = GameData::instance->selectMotorbike.get();
  EXPECT_NEAR(bike->transform()->position().x, stand->transform()->position().x, 1e-4);
  engine::Vector3 front = bike->modelOriginal->position.frontWheelBottom->position();
  EXPECT_NEAR(front.y - stand->transform()->position().y, 0.34f - 0.2749165f, 1e-3) << "the front wheel on the stand";
  EXPECT_TRUE(GameData::instance->selectMotorbike->gameObject()->activeInHierarchy());
}

TEST_F(LoadingControllerTest, TheAgePromptCountsDownShowsItsButtonAndComesBackAfterATimeOut) {
  for (bool interStart : {true, false}) {
    SCOPED_TRACE(interStart ? "start interstitial on" : "start interstitial off");
    Launch(interStart);
    StepToLobby();
    StepUntil([&] { return PopupShown(); }, 2);  // after the start interstitial, when there is one
    ASSERT_TRUE(PopupShown());
    EXPECT_TRUE(loader->loadingShown());
    EXPECT_FALSE(GateOpen());
    EXPECT_EQ(loader->txtNote->text, "Auto close after 14s in show on the next time.");
    EXPECT_FALSE(loader->btnConfirm->activeSelf());
    StepUntil([&] { return loader->btnConfirm->activeSelf(); }, 5);
    EXPECT_NEAR(loader->popupTimer, 13, 0.02) << "the confirm button comes 2 s after the prompt";
    StepUntil([&] { return !PopupShown(); }, 20);
    EXPECT_NEAR(loader->popupTimer, 0, 0.02);
    EXPECT_TRUE(loader->isAutoNextTriggered);
    EXPECT_FALSE(loader->loadingShown());
    EXPECT_TRUE(GateOpen());
    EXPECT_FALSE(VariableSystem::isPopupOld());
  }
  Launch();
  StepToLobby();
  StepUntil([&] { return PopupShown(); }, 2);
  EXPECT_TRUE(PopupShown()) << "a prompt that timed out comes back at the next launch";
}

TEST_F(LoadingControllerTest, ConfirmingThePromptEndsItForGood) {
  Launch();
  StepToLobby();
  StepUntil([&] { return loader->btnConfirm->activeSelf(); }, 5);
  Tap(Centre(loader->btnConfirm->GetComponent<engine::Button>()));
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(loader->loadingShown());
  EXPECT_TRUE(GateOpen());
  // Flushed when written: a kill right after the tap keeps it.
  engine::PlayerPrefs::Close();
  EXPECT_TRUE(VariableSystem::isPopupOld());

  Launch();
  StepToLobby();
  Step();
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(loader->loadingShown()) << "the interstitial chain closed and took the loading screen with it";
  EXPECT_FALSE(Ads()->isShowingMRec);
  EXPECT_TRUE(GateOpen());
}

// The prompt carries the medium rectangle: it is not up under the start
// interstitial that comes first, it is up while the prompt is, and it leaves
// with the prompt, whether answered or timed out. On a fresh data folder the
// lobby then starts the first race at once, whose loading screen shows its own.
TEST_F(LoadingControllerTest, TheMediumRectangleShowsWithThePromptAndLeavesWithIt) {
  struct Case {
    const char* name;
    bool confirm;
    bool raced;  // the first race was run in an earlier launch
  };
  for (const Case& c : {Case{"confirmed", true, false}, Case{"timed out", false, false},
                        Case{"confirmed after the first race", true, true},
                        Case{"timed out after the first race", false, true}}) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::DeleteAll();  // a fresh data folder
    if (c.raced) VariableSystem::set_isFirstInstall(true);
    engine::PlayerPrefs::Save();
    Launch(true, {{"time_count_ads_new", 0}, {"enable_inter_ads_new", true}});  // the start interstitial shows
    LocalAdNetwork& network = PlatformServices::Get().localAds();
    StepToLobby();
    bool underAdvert = false;
    StepUntil([&] {
      if ((PopupDelayInter::IsOpen() || network.showing()) && network.IsVisible(AdFormat::MRec)) underAdvert = true;
      return PopupShown();
    }, 5);
    ASSERT_TRUE(PopupShown());
    EXPECT_TRUE(network.displays(AdFormat::SecondInterstitial) > 0) << "the start interstitial came first";
    EXPECT_FALSE(underAdvert) << "the medium rectangle stays up with the start interstitial";
    Step();
    EXPECT_TRUE(network.IsVisible(AdFormat::MRec)) << "the prompt shows the medium rectangle";
    if (c.confirm) {
      StepUntil([&] { return loader->btnConfirm->activeSelf(); }, 5);
      Tap(Centre(loader->btnConfirm->GetComponent<engine::Button>()));
    } else {
      StepUntil([&] { return !PopupShown(); }, 20);
    }
    ASSERT_FALSE(PopupShown());
    bool raceLoading = false, strayRectangle = false;
    for (int frame = 0; frame < 60 * 5 && SceneManager::GetActiveScene().name == "Lobby"; ++frame) {
      bool overlay = LoadingRace::instance && LoadingRace::instance->shown();
      raceLoading = raceLoading || overlay;
      if (network.IsVisible(AdFormat::MRec) && !overlay) strayRectangle = true;
      Step();
    }
    EXPECT_FALSE(strayRectangle) << "the lobby shows the medium rectangle after the prompt";
    EXPECT_FALSE(Ads()->isShowingMRec && SceneManager::GetActiveScene().name == "Lobby");
    EXPECT_EQ(raceLoading, !c.raced) << "a fresh installation starts its first race";
  }
}

TEST_F(LoadingControllerTest, TheAgeArrowsAnswerThePromptButTheAgeStaysAboveZeroAndUnstored) {
  Launch(false);
  StepToLobby();
  Step();
  ASSERT_TRUE(PopupShown());
  engine::Vector2 back = Centre(loader->btnBack.get()), next = Centre(loader->btnNext.get());
  Tap(next);
  EXPECT_EQ(loader->txtOld->text, "19");
  for (int i = 0; i < 25; ++i) Tap(back);
  EXPECT_EQ(loader->currentOld, 1);
  EXPECT_EQ(loader->txtOld->text, "1");
  EXPECT_TRUE(VariableSystem::isPopupOld());
  StepUntil([&] { return !PopupShown(); }, 20);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("currentOld"));

  Launch(false);
  StepToLobby();
  Step();
  EXPECT_FALSE(PopupShown()) << "touching the arrows answered it";
}

TEST_F(LoadingControllerTest, WithoutTheApplicationRootTheLoaderStillReachesTheLobby) {
  engine::RunBeforeSceneLoadHooks();
  ASSERT_TRUE(SceneManager::LoadScene("LoadingInit"));
  Step();
  loader = engine::FindObjectOfType<LoadingController>();
  ASSERT_NE(loader, nullptr);
  StepToLobby();
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Lobby");
  EXPECT_TRUE(PopupShown()) << "no ad wrapper: the prompt comes at once";
  loader->OnPopupButtonClicked();
  EXPECT_FALSE(loader->loadingShown());
}

}  // namespace

