// The garage in the running game: reached from the lobby, its lists of what
// the player owns opened at the selection, the back rules, choosing a suit,
// owned entries that left the catalogue, the motorbike stat values, and the
// garage reached and a helmet chosen by an input script.
#include "menus/UI_Garage.h"

#include <gtest/gtest.h>

#include "app/GameData.h"
#include "app/MotorbikeData.h"
#include "app/VariableSystem.h"
#include "core/Localization.h"
#include "engine/scene/SceneManager.h"
#include "menus/AutoTouchRotationZoom.h"
#include "menus/LobbyCameraEffect.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_Shop_MotorbikeUILinker.h"
#include "menus/UI_Shop_UILinker.h"
#include "riding/MotorbikeController.h"

using engine::SceneManager;

namespace {

// Levels 0 and -2 both give the base, and level 20 counts as 15, so 100 + 5 x 15 = 175. The half
// step shows that nothing is rounded: 100 + 0.5 x 3 = 101.5.
TEST(GarageRules, AStatShowsItsBasePlusOneStepPerLevelItHasEntriesFor) {
  struct Case {
    float base, step;
    int level, entries;
    float shown;
  } cases[] = {{100, 5, 3, 15, 115}, {100, 0.5f, 3, 15, 101.5f}, {100, 5, 0, 15, 100}, {100, 5, -2, 15, 100},
               {100, 5, 20, 15, 175}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(UI_Garage::UpgradedValue(c.base, c.step, c.level, c.entries), c.shown) << c.level;
}

// Owned items and selections have to be set before OpenGarage, because the garage reads them into
// its lists once, in Start.
class GarageTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // Must come before Launch: with the flag unset, the lobby's start would go on into a campaign
    // race.
    VariableSystem::set_isFirstInstall(true);
    Launch();
    Step(30);
  }
  // Instance is set in Awake but the lists are built in Start, hence the further frames before the
  // garage is used. A failed assertion here ends this helper, not the test that called it.
  void OpenGarage() {
    ASSERT_TRUE(UI_Lobby::Instance);
    UI_Lobby::Instance->UI_OnGarageClick();
    StepUntil([] { return SceneManager::GetActiveScene().name == "Garage" && UI_Garage::Instance; }, 10);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Garage");
    Step(5);
    garage = UI_Garage::Instance.get();
    ASSERT_TRUE(garage);
  }
  // Owns every motorbike, suit and helmet of the catalogue.
  void OwnEverything() {
    for (const auto& bike : data->motorbikeDatas)
      if (bike && !data->ContainsPurchaseMotorbike(bike->ID))
        data->AddPurchaseMotorbike(bike->ID, bike->defaultEngineOilID, bike->defaultTireID);
    for (const auto& suit : data->suitDatas)
      if (suit && !data->ContainsPurchaseSuit(suit->ID)) data->AddPurchaseSuit(suit->ID);
    for (const auto& helmet : data->helmetDatas)
      if (helmet && !data->ContainsPurchaseHelmet(helmet->ID)) data->AddPurchaseHelmet(helmet->ID);
  }
  UIScrollViewHelper* List(int i) { return garage->UI_insides[static_cast<size_t>(i)].uiScrollViewHelper.get(); }
  template <class Row>
  Row* RowAt(int list, int n) {
    // Searched by itemIndex, since the place of a row object in the buffers need not match its
    // item. Null means that no row object holds the item at the moment.
    for (const auto& buffer : List(list)->rows())
      if (auto* row = dynamic_cast<Row*>(buffer.uiLinker); row && row->itemIndex == n) return row;
    return nullptr;
  }
  UI_Garage* garage = nullptr;
};

TEST_F(GarageTest, BackFromAListShowsTheOverviewAndBackAgainLoadsTheLobby) {
  OpenGarage();
  EXPECT_EQ(garage->inside, 0) << "the motorbike list opens with the garage";
  EXPECT_TRUE(garage->UI_bottoms[3].transform->gameObject()->activeSelf());
  LobbyCameraEffect* camera = LobbyCameraEffect::instance.get();
  ASSERT_TRUE(camera && camera->autoTouchRotationZoom);
  // A value other than 0, so that the reset by OnBack can be seen.
  camera->autoTouchRotationZoom->touchZoomRatio = 0.7f;
  garage->OnBack();
  Step(2);
  EXPECT_EQ(garage->inside, -1);
  EXPECT_FLOAT_EQ(camera->autoTouchRotationZoom->touchZoomRatio, 0);
  EXPECT_FALSE(garage->UI_bottoms[3].transform->gameObject()->activeSelf()) << "the list tabs hide";
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Garage");
  garage->OnBack();
  StepUntil([] { return SceneManager::GetActiveScene().name == "Lobby"; }, 10);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Lobby");
}

TEST_F(GarageTest, EachListOpensAtTheRowBeforeItsSelection) {
  OwnEverything();
  ASSERT_GE(data->purchaseMotorbikes.size(), 5u);
  ASSERT_GE(data->purchaseSuits.size(), 2u);
  // Position 4 must open at row 3 and position 1 at row 0, while position 0 has no row before it
  // and stays at 0.
  data->set_selectPurchaseMotorbikeIndex(4);
  data->set_selectPurchaseSuitIndex(1);
  data->set_selectPurchaseHelmetIndex(0);
  OpenGarage();
  struct Case {
    int list, row;
  } cases[] = {{0, 3}, {1, 0}, {2, 0}};
  for (const Case& c : cases) EXPECT_EQ(garage->openRow(c.list), c.row) << c.list;
  // The motorbike list is scrolled down to it; the helmet list stays at its top.
  EXPECT_GT(List(0)->scrollBarValue(), 0);
  EXPECT_EQ(List(2)->scrollBarValue(), 0);
  // What is owned here is in the catalogue too, so no entry is dropped and both counts agree.
  EXPECT_EQ(List(0)->itemCount(), static_cast<int>(data->purchaseMotorbikes.size()));
  EXPECT_EQ(garage->UI_bottoms[2].label->text(),
            Localization::Get("MOTORBIKE") + " (" + std::to_string(data->purchaseMotorbikes.size()) + ")");
  auto* selected = RowAt<UI_Shop_MotorbikeUILinker>(0, 4);
  ASSERT_TRUE(selected);
  EXPECT_TRUE(selected->select->activeSelf());
  EXPECT_FALSE(selected->selectButton->isEnabled());
  EXPECT_EQ(selected->title->text(), data->purchaseMotorbikes[4].data->fullName());
}

TEST_F(GarageTest, ChoosingAMotorbikePutsItOnTheStandAndIsSaved) {
  OwnEverything();
  OpenGarage();
  auto* row = RowAt<UI_Shop_MotorbikeUILinker>(0, 1);
  ASSERT_TRUE(row);
  // Pressing the button itself also covers the handler that filling the row attached.
  row->selectButton->onClick.Execute();
  Step(3);
  EXPECT_EQ(data->selectPurchaseMotorbikeIndex(), 1);
  ASSERT_TRUE(data->selectMotorbike);
  ASSERT_TRUE(data->selectMotorbike->data);
  EXPECT_EQ(data->selectMotorbike->data->ID, data->purchaseMotorbikes[1].ID);
  EXPECT_TRUE(row->select->activeSelf());
  // Choosing it again shows it again and keeps the choice.
  garage->UI_OnMotorbikeSelectClick(row);
  Step(2);
  EXPECT_EQ(data->selectPurchaseMotorbikeIndex(), 1);
  EXPECT_TRUE(data->selectMotorbike);
  // The restart makes the test depend on the saved index. garage and row belong to the run before
  // it and aren't used from here on.
  engine::ResetEngine();
  Launch();
  EXPECT_EQ(data->selectPurchaseMotorbikeIndex(), 1);
}

TEST_F(GarageTest, OwnedEntriesThatLeftTheCatalogueAreNotListed) {
  OwnEverything();
  const size_t suits = data->purchaseSuits.size();
  GameData::PurchaseSuit gone;
  // One unknown suit goes to the front with an index below the range and one to the end with an
  // index past it, so both bounds are tested. The front one moves the real suits up by one
  // position.
  gone.ID = 990;
  gone.dataIndex = -1;
  data->purchaseSuits.insert(data->purchaseSuits.begin(), gone);
  gone.dataIndex = 99;
  data->purchaseSuits.push_back(gone);
  data->set_selectPurchaseSuitIndex(1);
  OpenGarage();
  ASSERT_EQ(garage->suitRows().size(), suits);
  EXPECT_EQ(garage->suitRows().front(), 1);
  EXPECT_EQ(List(1)->itemCount(), static_cast<int>(suits));
  garage->UI_OnSuitClick();
  Step(30);
  // Row 1 stands for position 2. Were the row number itself stored, the result would be 1, the
  // same as the selection set before the garage opened.
  auto* row = RowAt<UI_Shop_UILinker>(1, 1);
  ASSERT_TRUE(row);
  garage->UI_OnSuitSelectClick(row);
  EXPECT_EQ(data->selectPurchaseSuitIndex(), 2) << "a row selects the owned entry it shows";
}

TEST_F(GarageTest, AnInputScriptReachesTheGarageAndChoosesAHelmet) {
  OwnEverything();
  ASSERT_GE(data->purchaseHelmets.size(), 2u);
  // Starts from helmet 0, so that the 1 expected at the end has to come from the script's last
  // click.
  data->set_selectPurchaseHelmetIndex(0);
  data->SaveSelectPurchaseHelmetIndex();
  // The steps name objects by their path, so renaming one of them in its scene breaks this test.
  ASSERT_TRUE(RunInputScript(R"([
    {"frame": 0, "click": "Lobby/TotalInformation/Close", "timeout": 120},
    {"frame": 0, "click": "Lobby/UI_Lobby/Panel/GarageButton", "timeout": 300},
    {"frame": 0, "click": "Garage/Lists/Tabs/Helmets", "timeout": 600},
    {"frame": 30, "click": "Garage/Lists/Helmets/List/Grid/1/Choose", "timeout": 300}])", 1500));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Garage");
  EXPECT_EQ(data->selectPurchaseHelmetIndex(), 1);
}

}  // namespace
