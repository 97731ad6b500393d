// The purchase lists in the running game: the advert label by the daily
// tries, an advert pack granted through the advert wait screen and the
// rewarded video, priced packs that sell nothing, the engine-oil list's first
// row and its advert rule, and the lobby panel's buttons that open the lists.
#include "menus/UI_AdvertisePurchase.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/MotorbikeData.h"
#include "app/PerformanceData.h"
#include "app/VariableSystem.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_PurchaseEngineOil.h"
#include "menus/UI_PurchaseHelmet.h"
#include "menus/UI_PurchaseTire.h"
#include "menus/UI_PurchaseUpgradePiece.h"
#include "ui/UI_ProductPopup.h"

namespace {

class PurchaseListTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    VariableSystem::set_isFirstInstall(true);  // no first race
    Launch();
    Step(60);  // the first videos load
  }
  template <class T>
  T* Open() {
    T* list = UI::Show<T>(nullptr);
    Step(3);
    return list;
  }
  static UI_Shop_UILinker* Row(UI_AdvertisePurchase* list, int item) {
    for (const UIScrollViewHelper::ItemBuffer& b : list->UI_scrollViewHelper->rows())
      if (b.uiLinker && b.uiLinker->itemIndex == item && b.uiLinker->gameObject()->activeSelf())
        return dynamic_cast<UI_Shop_UILinker*>(b.uiLinker);
    return nullptr;
  }
  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
};

TEST_F(PurchaseListTest, TheAdvertLabelFollowsTheDailyTriesAndTheRecharge) {
  struct Case {
    const char* name;
    int dayMaxTry, dayTry, value;
    std::string label;
    bool recharging;
  } cases[] = {{"no quota", -1, -1, 1, "ADVERTISE", false},
               {"three left", 10, 3, 1, "ADVERTISE (3)", false},
               {"none left", 10, 0, 1, "ADVERTISE (0)", false},
               {"recharging", 10, 2, 0, "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimeItemData& counter = data->helmetAdvertise;
    counter.dayMaxTry = c.dayMaxTry;
    counter.Initialize();
    counter.day = TimeItemData::TodayNumber();
    counter.set_dayTry(c.dayTry);
    counter.set_value(c.value);
    counter.StopCharge();
    auto* list = Open<UI_PurchaseHelmet>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(data->playHelmetDatas[0].advertise);
    UI_Shop_UILinker* row = Row(list, 0);
    ASSERT_TRUE(row);
    EXPECT_TRUE(Shown(row->advertiseButton.get()));
    EXPECT_FALSE(Shown(row->oilButton.get())) << "an advert row shows no price";
    EXPECT_EQ(row->advertiseStatus, c.recharging ? 1 : 0);
    EXPECT_EQ(Shown(row->advertiseTime.get()), c.recharging);
    if (c.recharging)
      EXPECT_FALSE(row->advertiseTime->text().empty()) << "the countdown";
    else
      EXPECT_EQ(row->advertise->text(), c.label);
    list->Close();
    Step(70);
  }
}

// The watched video pays the pack, uses a try, starts the recharge and
// closes the list before the product popup; a priced pack sells nothing.
TEST_F(PurchaseListTest, AnAdvertPackIsGrantedThroughTheAdvertWaitAndAPricedPackSellsNothing) {
  TimeItemData& counter = data->helmetAdvertise;
  counter.UpdateDayTry();
  const int tries = counter.dayTry();
  ASSERT_GT(tries, 0);
  auto* list = Open<UI_PurchaseHelmet>();
  ASSERT_TRUE(list);
  engine::Ref<UI_PurchaseHelmet> held(list);
  const int helmets = data->helmet.value();
  UI_Shop_UILinker* priced = Row(list, 1);
  ASSERT_TRUE(priced);
  EXPECT_TRUE(Shown(priced->oilButton.get()));
  EXPECT_EQ(priced->oil->text(), std::to_string(data->playHelmetDatas[1].oil));
  data->oil.set_value(1000);
  priced->oilButton->onClick.Execute();
  Step(3);
  EXPECT_EQ(data->helmet.value(), helmets);
  EXPECT_EQ(data->oil.value(), 1000) << "real payment does not exist; nothing is taken";
  EXPECT_FALSE(UI::IsNullOrClose(list));

  Row(list, 0)->advertiseButton->onClick.Execute();
  Step(2);
  EXPECT_NE(engine::FindObjectOfType<UI_Advertise>(), nullptr) << "the advert wait screen";
  StepUntil([] { return UI_ProductPopup::instance && !UI::IsNullOrClose(UI_ProductPopup::instance.get()); }, 12);
  EXPECT_EQ(data->helmet.value(), helmets + data->playHelmetDatas[0].takeHelmet);
  EXPECT_EQ(counter.dayTry(), tries - 1);
  EXPECT_EQ(counter.value(), 0) << "the advert recharges";
  EXPECT_TRUE(!held || UI::IsNullOrClose(held.get())) << "the grant closes the list";
}

TEST_F(PurchaseListTest, TheEngineOilListStartsBeforeTheFittedOilAndItsAdvertMustBeatTheWornOil) {
  GameData::PurchaseMotorbike* bike = data->selectPurchaseMotorbike();
  ASSERT_TRUE(bike && bike->data);
  bike->data->usableEngineOilIDs = {0, 1, 2, 3, 4};
  // Five rows fit the list's rows, so it scrolls to the row before the fitted oil.
  for (auto [fitted, scrolled] : {std::pair{0, false}, std::pair{4, true}}) {
    bike->engineOilID = fitted;
    bike->engineOilData = data->GetEngineOilData(fitted);
    auto* list = Open<UI_PurchaseEngineOil>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->UI_scrollViewHelper->scrollBarValue() > 0, scrolled) << "fitted at " << fitted;
    UI_Shop_UILinker* row = Row(list, fitted);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->select->activeSelf()) << "the fitted oil is marked";
    list->Close();
    Step(70);
  }
  // The fitted oil (speed +8) half worn: an advert oil must give more than +4.
  PerformanceData* fitted = data->GetEngineOilData(4);
  bike->mileageAfterEngineOilChange = fitted->mileage / 2;
  struct Case {
    int id;
    bool asks;
  } cases[] = {{1, false}, {2, false}, {3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    PerformanceData* oil = data->GetEngineOilData(c.id);
    oil->advertise = true;
    auto* list = Open<UI_PurchaseEngineOil>();
    ASSERT_TRUE(list);
    UI_Shop_UILinker* row = nullptr;
    for (int i = 0; i < 5 && !row; ++i) row = Row(list, c.id);
    ASSERT_TRUE(row);
    EXPECT_TRUE(Shown(row->advertiseButton.get()));
    row->advertiseButton->onClick.Execute();
    Step(2);
    EXPECT_EQ(engine::FindObjectOfType<UI_Advertise>() != nullptr, c.asks);
    StepUntil([] { return engine::FindObjectOfType<UI_Advertise>() == nullptr; }, 12);
    oil->advertise = false;
    if (!UI::IsNullOrClose(list)) list->Close();
    Step(70);
  }
  EXPECT_EQ(bike->engineOilID, 3) << "the advert fitted the better oil";
  EXPECT_EQ(bike->mileageAfterEngineOilChange, 0);
}

TEST_F(PurchaseListTest, TheStatLinesOfAPart) {
  PerformanceData part;
  part.speed = 4;
  part.curve = -20;
  part.mileage = 150000;
  EXPECT_EQ(UI_PurchasePerformance::ContentsText(part), "Speed +4\nCurve -2\nMileage 150km");
}

// The lobby panel's change buttons open the engine-oil and tire lists and its
// piece button the box list, by an input script.
TEST_F(PurchaseListTest, TheLobbyPanelsChangeButtonsOpenTheListsByScript) {
  std::string script = scratchDir + "/lists.json";
  std::ofstream(script) << R"({"events": [
    {"frame": 0, "click": "Lobby/TotalInformation/Basic/Engine Oil/Change", "timeout": 300},
    {"frame": 0, "click": "UI_PurchaseEngineOil/Panel/Back", "timeout": 300},
    {"frame": 0, "click": "Lobby/TotalInformation/Basic/Tire/Change", "timeout": 300},
    {"frame": 0, "click": "UI_PurchaseTire/Panel/Back", "timeout": 300},
    {"frame": 0, "click": "Lobby/TotalInformation/Upgrade Tab", "timeout": 300},
    {"frame": 0, "click": "Lobby/TotalInformation/Upgrade/Add Pieces", "timeout": 300}]})";
  engine::ScriptedInput input;
  ASSERT_TRUE(input.LoadJson(script));
  engine::Input::SetScriptedSource(&input);
  bool sawOil = false, sawTire = false;
  for (int i = 0; i < 1800 && !input.finished(); ++i) {
    Step(1);
    sawOil = sawOil || engine::FindObjectOfType<UI_PurchaseEngineOil>() != nullptr;
    sawTire = sawTire || engine::FindObjectOfType<UI_PurchaseTire>() != nullptr;
  }
  Step(3);
  engine::Input::SetScriptedSource(nullptr);
  EXPECT_FALSE(input.failed());
  EXPECT_TRUE(sawOil);
  EXPECT_TRUE(sawTire);
  auto* boxes = engine::FindObjectOfType<UI_PurchaseUpgradePiece>();
  ASSERT_NE(boxes, nullptr);
  EXPECT_TRUE(boxes->buyPopup) << "the lobby opens the box list to buy";
}

}  // namespace
