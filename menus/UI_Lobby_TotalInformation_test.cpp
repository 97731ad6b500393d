// The lobby's motorbike panel in the running lobby: its condition texts and
// experience bar, the slide and its hide within one frame, the reminder
// bubbles' place, the free-cash button after a hide and show, and the
// upgrades it sells through the shared rule.
#include "menus/UI_Lobby_TotalInformation.h"

#include <gtest/gtest.h>

#include "app/GameData.h"
#include "app/GameSetting.h"
#include "app/LoadingController.h"
#include "app/MotorbikeData.h"
#include "app/PerformanceData.h"
#include "app/VariableSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/TweenColor.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "menus/LobbyMonitor.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_Lobby.h"
#include "services/ServicesTestKit.h"
#include "ui/UITestKit.h"

using engine::SceneManager;

namespace {

// Fixture for the tests that need a live lobby. Both pointers stay null until Launch has run, so
// each test calls it before touching them. They are borrowed: the panel belongs to the lobby and
// the bike to the game data, so the bike is fetched again after the data is reloaded.
class LobbyPanelTest : public LobbyTest {
 protected:
  // Starts the lobby, lets it run 60 steps so the panel has initialised and refreshed, then picks
  // up the panel and the selected motorbike. The asserts cover everything the tests later
  // dereference without checking.
  void Launch() {
    VariableSystem::set_isFirstInstall(true);  // no first race
    LobbyTest::Launch();
    Step(60);
    ASSERT_TRUE(UI_Lobby::Instance && UI_Lobby::Instance->UI_totalInformation);
    panel = UI_Lobby::Instance->UI_totalInformation.get();
    bike = data->selectPurchaseMotorbike();
    ASSERT_TRUE(bike && bike->data && bike->engineOilData && bike->tireData);
  }
  UI_Lobby_TotalInformation* panel = nullptr;
  GameData::PurchaseMotorbike* bike = nullptr;
};

// Wear is written straight into the motorbike, and one step is enough for the panel's per-frame
// refresh to notice it. With a life of 1000, 345 used leaves a ratio of 0.655, shown as "65.5%",
// while whole percentages carry no decimal.
TEST_F(LobbyPanelTest, ConditionTextsAndColoursFollowTheWear) {
  Launch();
  bike->engineOilData->mileage = 1000;
  bike->tireData->mileage = 1000;
  struct Case {
    int oilMileage, tireMileage;
    const char *oilText, *tireText;
  } cases[] = {{500, 0, "50%", "100%"}, {345, 1000, "65.5%", "0%"}};
  for (const Case& c : cases) {
    bike->mileageAfterEngineOilChange = c.oilMileage;
    bike->mileageAfterTireChange = c.tireMileage;
    Step(1);
    EXPECT_EQ(panel->UI_basicMotorbikeEngineOilConditionValue->text(), c.oilText);
    EXPECT_EQ(panel->UI_basicMotorbikeTireConditionValue->text(), c.tireText);
    // The expected ratio comes from the motorbike itself, so the detail slider, the preview slider
    // and the icon colour are all held to one source.
    float oil = bike->engineOilConditionRatio();
    EXPECT_FLOAT_EQ(panel->UI_basicMotorbikeEngineOilConditionSlider->value(), oil);
    EXPECT_FLOAT_EQ(panel->UI_previewMotorbikeEngineOilCondition->value(), oil);
    EXPECT_FLOAT_EQ(panel->UI_previewMotorbikeTireCondition->value(), bike->tireConditionRatio());
    engine::Color want = UI_Lobby_TotalInformation::MOTORBIKE_ENGINE_OIL_CONDITION_COLOR.Lerp(oil);
    // Green is a telling channel here: it runs from 0 to 185/255 between the two oil colours,
    // while blue and alpha are the same at both ends.
    EXPECT_NEAR(panel->UI_basicMotorbikeEngineOilConditionImage->color().g, want.g, 1e-4);
  }
  // A worn tire: the red-tinted icon's tweener starts from the condition colour.
  auto* tween = dynamic_cast<engine::TweenColor*>(panel->UI_basicMotorbikeTireAlertTweeners.tweeners[2].get());
  ASSERT_TRUE(tween);
  // The last case left the tire at 1000 of 1000, so its ratio is 0 and the tween has to start from
  // the colour for that end.
  EXPECT_EQ(tween->from, UI_Lobby_TotalInformation::MOTORBIKE_TIRE_CONDITION_COLOR.Lerp(0));
}

// ExperienceRatio is static and takes its table as an argument, so no lobby is needed. The bar
// covers only the current level, (135 - 70) / (200 - 70) = 0.5, whereas the text gives total
// experience against the next threshold. Level 3 is already past the last index of a three-entry
// table, so the experience stands on both sides of the slash.
TEST(LobbyPanelExperienceTest, TheBarRunsFromThePreviousThresholdAndIsFullBeyondTheTable) {
  const std::vector<int> table = {70, 200, 400};
  struct Case {
    int level, experience;
    float bar;
    const char* text;
  } cases[] = {
      {1, 135, 0.5f, "135/200"},    // between 70 and 200
      {0, 35, 0.5f, "35/70"},       // no level below the first: the threshold before it is 0
      {-2, 0, 0.0f, "0/70"},        // a broken level reads as the first
      {3, 1234, 1.0f, "1,234/1,234"},  // beyond the table
      {7, 5000, 1.0f, "5,000/5,000"},
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_FLOAT_EQ(UI_Lobby_TotalInformation::ExperienceRatio(table, c.level, c.experience, text), c.bar) << c.level;
    EXPECT_EQ(text, c.text) << c.level;
  }
}

TEST_F(LobbyPanelTest, AHideWithoutAnimationEndsInTheSameFrameAndAnAnimatedOneSlides) {
  Launch();
  ASSERT_TRUE(panel->gameObject()->activeSelf()) << "shown on the first visit";
  // No step follows this call: the checks below require the hide, the open button and the
  // description's colour to be settled by the time Show returns.
  panel->Show(false, false);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(panel->visible);
  EXPECT_TRUE(panel->UI_userInformationOpenButton->activeSelf());
  EXPECT_EQ(panel->UI_motorbikeExplain->color(), engine::Color::white());
  EXPECT_FALSE(GameSetting::Current()->showTotalInformation) << "remembered for the next lobby";

  UI_Lobby::Instance->UI_OnTotalInformationOpenClick();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(panel->UI_userInformationOpenButton->activeSelf());
  // Distance left to SHIFT_POSITION, the panel's shown place, taken before any frame has moved it.
  // Comparing it with the distance one step later proves motion without depending on the slide's
  // speed.
  float start = (panel->transform()->localPosition() - engine::Vector3(panel->SHIFT_POSITION.x, panel->SHIFT_POSITION.y, 0)).magnitude();
  Step(1);
  float next = (panel->transform()->localPosition() - engine::Vector3(panel->SHIFT_POSITION.x, panel->SHIFT_POSITION.y, 0)).magnitude();
  EXPECT_LT(next, start) << "sliding in";
  EXPECT_GT(next, 1) << "not there in one frame";
  Step(60);
  EXPECT_EQ(panel->transform()->localPosition(), engine::Vector3(panel->SHIFT_POSITION.x, panel->SHIFT_POSITION.y, 0));
  // The position is compared for equality, but the fade is only held under a small alpha, as it
  // need not have reached exactly zero by now.
  EXPECT_LT(panel->UI_motorbikeExplain->color().a, 0.02f) << "the description faded out";

  // An animated close has to keep the object active while it slides, because the per-frame update
  // moves it; deactivation comes at the end of the slide.
  panel->UI_OnCloseClick();
  Step(1);
  EXPECT_TRUE(panel->gameObject()->activeSelf()) << "still sliding out";
  Step(60);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(panel->UI_userInformationOpenButton->activeSelf());
}

// A usage of 900 out of 1000 leaves a ratio of 0.1, which counts as worn. Only the tire-only case
// uses the lower height; worn oil gives -385 whether or not the tires are worn too. The cases run
// in one lobby, so the bubble must also move when the wear changes.
TEST_F(LobbyPanelTest, TheFirstReminderBubbleSitsLowerWhenOnlyTheTiresAreWorn) {
  Launch();
  LobbyMonitor* monitor = LobbyMonitor::instance();
  bike->engineOilData->mileage = 1000;
  bike->tireData->mileage = 1000;
  struct Case {
    int oil, tire;
    float y;
  } cases[] = {{0, 900, -472.5f}, {900, 900, -385}, {900, 0, -385}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    bike->mileageAfterEngineOilChange = c.oil;
    bike->mileageAfterTireChange = c.tire;
    Step(3);
    UI_Message* first = panel->ui_RepairMessages[0].get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform()->localPosition(), engine::Vector3(198, c.y, 0));
    ASSERT_TRUE(panel->ui_RepairMessages[1]);
    // The second bubble keeps the same place in every case; only the first one's height depends on
    // what is worn.
    EXPECT_EQ(panel->ui_RepairMessages[1]->transform()->localPosition(), engine::Vector3(56, 40, 0));
  }
  monitor->CloseRepairMessages(true);
  Step(3);
  // Passes when the slot is empty and also when it still holds a bubble that is already closing.
  EXPECT_FALSE(panel->ui_RepairMessages[0] && !panel->ui_RepairMessages[0]->isClose)
      << "closed by the player: no new bubbles";
}

TEST_F(LobbyPanelTest, TheFreeCashButtonStillPaysAfterThePanelWasHiddenAndShown) {
  UseServiceSettings(dataDir, {{"online", "on"}});
  Launch();
  // Hiding and showing again disables and re-enables the panel, so the tap below only works if the
  // button's handler is in place after that round trip.
  panel->Show(false, false);
  panel->Show(true, false);
  int coins = data->coin.value();
  Tap(Centre(panel->FreeCashBtn.get()));
  // The payment need not arrive in the frame of the tap, so this waits for the balance to change.
  // The exact sum checked next would also expose a handler that paid twice in that time.
  StepUntil([&] { return data->coin.value() != coins; }, 10);
  EXPECT_EQ(data->coin.value(), coins + UI_Lobby_TotalInformation::FREE_CASH_COINS);
  Step(2);
  // The money text is plain digits, unlike the upgrade prices, which are formatted with
  // NumberFormat::N0.
  EXPECT_EQ(panel->MoneyText->text, std::to_string(coins + UI_Lobby_TotalInformation::FREE_CASH_COINS));
  Tap(Centre(panel->btnPlus.get()));
  EXPECT_TRUE(panel->popupNotice->activeSelf()) << "the plus opens the free-cash offer";
}

TEST_F(LobbyPanelTest, UpgradesPayInOneSaveAndRedrawTheRows) {
  Launch();
  const MotorbikeData& motorbike = *bike->data;
  ASSERT_FALSE(motorbike.upgradeRequireds.empty());
  // Entry i of the table is the price of going from level i to i + 1, so a row at level 0 pays
  // entry 0. Granting exactly that price makes both balances end at 0.
  const MotorbikeData::UpgradeRequired price = motorbike.upgradeRequireds[0];
  bike->upgradeTorqueLevel = 0;
  data->upgradeTorquePiece.set_value(price.piece);
  data->coin.set_value(price.coin);
  Step(1);
  panel->UI_OnUpgradeTorqueClick();
  // Payment and level change are complete when the click handler returns; only the row's widgets
  // wait for the next refresh.
  EXPECT_EQ(data->upgradeTorquePiece.value(), 0);
  EXPECT_EQ(data->coin.value(), 0);
  EXPECT_EQ(bike->upgradeTorqueLevel, 1);
  Step(1);
  // At level 1 the bar is the base torque plus one upgrade step, drawn as a share of the row's
  // maxValue. The price shown has moved on to entry 1.
  float bar = motorbike.torque + motorbike.upgradeTorque;
  EXPECT_NEAR(panel->upgradeAccele->ValueProcessImage->fillAmount(), bar / panel->upgradeAccele->maxValue, 1e-4);
  EXPECT_EQ(panel->upgradeAccele->priceText->text(), engine::NumberFormat::N0(motorbike.upgradeRequireds[1].coin));
  EXPECT_EQ(panel->UI_upgradeTorquePiece->text(), "0");
  // Closing the preferences and loading again makes the values below come from what was stored.
  // The motorbike is looked up afresh because the load may have replaced the object behind the old
  // pointer.
  engine::PlayerPrefs::Close();
  data->Load();
  EXPECT_EQ(data->coin.value(), 0) << "saved";
  EXPECT_EQ(data->upgradeTorquePiece.value(), 0);
  EXPECT_EQ(data->selectPurchaseMotorbike()->upgradeTorqueLevel, 1);
}

TEST_F(LobbyPanelTest, AMaxedRowShowsTheMaxLookAndItsButtonChangesNothing) {
  Launch();
  // The table's size is also the last level: at that level there is no entry left to pay for.
  const int entries = static_cast<int>(bike->data->upgradeRequireds.size());
  bike->upgradeSpeedLevel = entries;
  // Pieces and coins are plentiful, so the level alone can be the reason the click changes
  // nothing.
  data->upgradeSpeedPiece.set_value(50);
  data->coin.set_value(1000000);
  // The level was set directly rather than through Upgrade, so the flag asks the next refresh to
  // redraw the rows.
  panel->upgradeUpdate = true;
  Step(1);
  EXPECT_FALSE(panel->upgradeSpeed->BonusProcessImage->gameObject()->activeSelf());
  EXPECT_EQ(panel->upgradeSpeed->valueBarChild->spriteName(), panel->upgradeSpeed->maxBarSpt);
  panel->UI_OnUpgradeSpeedClick();
  EXPECT_EQ(bike->upgradeSpeedLevel, entries);
  EXPECT_EQ(data->coin.value(), 1000000);
  EXPECT_EQ(data->upgradeSpeedPiece.value(), 50);
  EXPECT_FALSE(panel->CheckUpgradeMax()) << "torque and curve are not maxed";
  // The brake level is left alone, since CheckUpgradeMax looks only at speed, torque and curve.
  bike->upgradeTorqueLevel = bike->upgradeCurveLevel = entries;
  EXPECT_TRUE(panel->CheckUpgradeMax());
}

// The panel as an input script reaches it headless: closed, opened again by
// its button, the upgrade tab, and a torque upgrade bought.
TEST_F(LobbyPanelTest, AnInputScriptReachesThePanelAndBuysAnUpgrade) {
  Launch();
  const MotorbikeData::UpgradeRequired price = bike->data->upgradeRequireds[bike->upgradeTorqueLevel];
  data->upgradeTorquePiece.set_value(price.piece);
  // The 7 spare coins must survive the purchase, which shows that the exact price was taken and
  // not the whole balance.
  data->coin.set_value(price.coin + 7);
  const int level = bike->upgradeTorqueLevel;
  // The clicks depend on their order: the panel must be open again before its tab can be reached,
  // and the upgrade tab must be showing before the torque button can.
  ASSERT_TRUE(RunInputScript(R"([
    {"frame": 0, "click": "Lobby/TotalInformation/Close", "timeout": 120},
    {"frame": 0, "click": "Lobby/UI_Lobby/Panel/Information", "timeout": 120},
    {"frame": 0, "click": "Lobby/TotalInformation/Upgrade Tab", "timeout": 120},
    {"frame": 0, "click": "Lobby/TotalInformation/Upgrade/Torque/Upgrade", "timeout": 120}])", 600));
  EXPECT_EQ(bike->upgradeTorqueLevel, level + 1);
  EXPECT_EQ(data->coin.value(), 7);
  EXPECT_EQ(GameSetting::Current()->showTotalInformationTab, 1) << "the tab is remembered";
}

// Offline, FREE CASH lights the no-internet notice however late in the run
// it is pressed; try again closes it each time.
TEST_F(LobbyPanelTest, OfflineTheFreeCashButtonShowsTheNoticeLateInTheRunToo) {
  UseServiceSettings(dataDir, {{"online", "off"}});
  Launch();
  UI_Lobby* lobby = UI_Lobby::Instance.get();
  ASSERT_TRUE(lobby && lobby->noInternet);
  const int coins = data->coin.value();
  int frame = 0;
  // The marks count only the steps made by the loop below, not the frames the scripts use. The
  // lobby keeps running between rounds, so each press meets the state left by the one before.
  for (int at : {120, 1300, 2600, 4000}) {
    SCOPED_TRACE(at);
    for (; frame < at; ++frame) Step(1);
    ASSERT_TRUE(RunInputScript(R"([
      {"frame": 0, "click": "Lobby/TotalInformation/Lobby Canvas/Free Cash", "timeout": 120},
      {"frame": 0, "click": "Lobby/NoInternet/Panel/TryAgain", "timeout": 60}])", 400))
        << "the notice opens over the lobby and takes its try-again click";
    EXPECT_FALSE(lobby->noInternet->activeSelf());
  }
  EXPECT_EQ(data->coin.value(), coins);
}

// Until a launch's age prompt closes, the loading screen lies over the lobby:
// a scripted click on FREE CASH waits and a player's tap at the button's
// centre reaches the prompt, not the button. Once the prompt has timed out,
// the same click lights the no-internet notice.
TEST_F(LobbyPanelTest, TheAgePromptHoldsFreeCashUntilItCloses) {
  // Boots through the Boot scene instead of calling Launch, because the loading screen and its age
  // prompt are what is being tested. The panel and bike members therefore stay null here.
  UseServiceSettings(dataDir, {{"online", "off"}});
  VariableSystem::set_isFirstInstall(true);  // no first race
  engine::RunBeforeSceneLoadHooks();
  ASSERT_TRUE(SceneManager::LoadScene("Boot"));
  StepUntil([] { return SceneManager::GetActiveScene().name == "Lobby"; }, 30);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "Lobby");
  auto* loader = engine::FindObjectOfType<LoadingController>();
  ASSERT_TRUE(loader && loader->objPopup);
  StepUntil([&] { return loader->objPopup->activeInHierarchy(); }, 30);
  ASSERT_TRUE(loader->objPopup->activeInHierarchy()) << "a first launch asks for the age";
  Step(60);
  UI_Lobby* lobby = UI_Lobby::Instance.get();
  ASSERT_TRUE(lobby && lobby->noInternet && lobby->UI_totalInformation);
  engine::Button* freeCash = lobby->UI_totalInformation->FreeCashBtn.get();
  // The button has to be active in the hierarchy, otherwise the failed click test below would not
  // prove that the prompt is what covers it.
  ASSERT_TRUE(freeCash && freeCash->gameObject()->activeInHierarchy());
  engine::Vector2 at;
  EXPECT_FALSE(engine::ScreenUI::Get().ClickableAt(freeCash->gameObject(), at)) << "the prompt covers the button";
  // A tap goes to a screen position, not to an object, so whatever lies on top at the button's
  // centre receives it.
  Tap(Centre(freeCash));
  Step(2);
  EXPECT_FALSE(lobby->noInternet->activeSelf()) << "the tap reached the prompt";
  ASSERT_TRUE(loader->objPopup->activeInHierarchy());

  // Waits slightly beyond the prompt's own time limit, leaving room for the loading screen to go
  // away after it.
  StepUntil([&] { return !loader->loadingShown(); }, LoadingController::POPUP_TIME + 2);
  ASSERT_FALSE(loader->loadingShown()) << "the prompt times out";
  ASSERT_TRUE(RunInputScript(R"([
    {"frame": 0, "click": "Lobby/TotalInformation/Lobby Canvas/Free Cash", "timeout": 60}])", 120));
  EXPECT_TRUE(lobby->noInternet->activeSelf());
}

}  // namespace
