// The purchase lists in the running game: the advert label by the daily
// tries, an advert pack granted through the advert wait screen and the
// rewarded video (also to a player who closed the list meanwhile), priced packs paid from the balance or through the test
// store, the engine-oil list's first
// row and its advert rule, and the lobby panel's buttons that open the lists.
#include "menus/UI_AdvertisePurchase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "app/MotorbikeData.h"
#include "app/PerformanceData.h"
#include "app/VariableSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_PurchaseCoin.h"
#include "menus/UI_PurchaseEngineOil.h"
#include "menus/UI_PurchaseHelmet.h"
#include "menus/UI_PurchaseTire.h"
#include "menus/UI_PurchaseOil.h"
#include "menus/UI_PurchaseUpgradePiece.h"
#include "services/IAPPack.h"
#include "services/platform/LocalAppStore.h"
#include "ui/ConfirmBox.h"
#include "ui/UI_ProductPopup.h"
#include "ui/UI_Toast.h"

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
// closes the list before the product popup; a player who closed the list
// while the advert played is paid all the same.
TEST_F(PurchaseListTest, AnAdvertPackIsGrantedThroughTheAdvertWait) {
  for (bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "the list closed during the advert" : "the list open");
    TimeItemData& counter = data->helmetAdvertise;
    counter.UpdateDayTry();
    const int tries = counter.dayTry();
    ASSERT_GT(tries, 0);
    auto* list = Open<UI_PurchaseHelmet>();
    ASSERT_TRUE(list);
    engine::Ref<UI_PurchaseHelmet> held(list);
    const int helmets = data->helmet.value();
    Row(list, 0)->advertiseButton->onClick.Execute();
    Step(2);
    EXPECT_NE(engine::FindObjectOfType<UI_Advertise>(), nullptr) << "the advert wait screen";
    if (leave) {
      list->Close();
      Step(70);
      ASSERT_TRUE(!held || UI::IsNullOrClose(held.get())) << "the list is closed before the advert ends";
    }
    auto popupOpen = [] { return UI_ProductPopup::instance && !UI::IsNullOrClose(UI_ProductPopup::instance.get()); };
    StepUntil(popupOpen, 12);
    EXPECT_TRUE(popupOpen()) << "the product popup shows the pack";
    EXPECT_EQ(data->helmet.value(), helmets + data->playHelmetDatas[0].takeHelmet);
    EXPECT_EQ(counter.dayTry(), tries - 1);
    EXPECT_EQ(counter.value(), 0) << "the advert recharges";
    EXPECT_TRUE(!held || UI::IsNullOrClose(held.get())) << "the grant closes the list";
    if (popupOpen()) UI_ProductPopup::instance->Close();
    Step(70);
  }
}

// A priced row of each list: one short of its price it is refused with the
// notice and nothing changes; with the price the balance pays it, the list
// grants it (coins, helmets, a fitted part as new), closes, and the saved
// game data holds both the payment and the grant.
TEST_F(PurchaseListTest, APricedRowPaysItsPriceAndGrantsOrIsRefusedWhenShort) {
  GameData::PurchaseMotorbike* bike = data->selectPurchaseMotorbike();
  ASSERT_TRUE(bike && bike->data);
  struct Case {
    const char* name;
    std::function<UI_AdvertisePurchase*()> open;
    int item;                                      // the row of the priced pack
    std::function<engine::UIButton*(UI_Shop_UILinker*)> button;
    intItemData* balance;
    int price;
    std::function<int()> granted;                  // what the grant raises
    int gain;
    std::function<void()> wear;                    // before each try
  };
  auto oilButton = [](UI_Shop_UILinker* r) { return r->oilButton.get(); };
  auto coinButton = [](UI_Shop_UILinker* r) { return r->coinButton.get(); };
  data->BuildShowCoinDatas();
  ASSERT_FALSE(data->showCoinDatas.empty());
  const GameData::CoinData& coins = *data->showCoinDatas[0];
  const GameData::PlayHelmetData& helmets = data->playHelmetDatas[1];
  ASSERT_FALSE(coins.advertise || helmets.advertise);
  PerformanceData* oil = data->GetEngineOilData(bike->engineOilID);
  PerformanceData* tire = data->GetTireData(bike->tireID);
  ASSERT_TRUE(oil && tire && oil->oil > 0 && tire->coin > 0 && !oil->advertise && !tire->advertise);
  auto at = [](const std::vector<int>& ids, int id) {
    return static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin());
  };
  const int oilRow = at(bike->data->usableEngineOilIDs, bike->engineOilID);
  const int tireRow = at(bike->data->usableTireIDs, bike->tireID);
  // The fitted part worn out: buying it again is its repair.
  Case cases[] = {
      {"coins for oil", [this] { return Open<UI_PurchaseCoin>(); }, 0, oilButton, &data->oil, coins.oil,
       [this] { return data->coin.value(); }, coins.takeCoin, nullptr},
      {"helmets for oil", [this] { return Open<UI_PurchaseHelmet>(); }, 1, oilButton, &data->oil, helmets.oil,
       [this] { return data->helmet.value(); }, helmets.takeHelmet, nullptr},
      {"engine oil for oil", [this] { return Open<UI_PurchaseEngineOil>(); }, oilRow, oilButton, &data->oil, oil->oil,
       [bike] { return bike->mileageAfterEngineOilChange == 0 ? 1 : 0; }, 1,
       [bike, oil] { bike->mileageAfterEngineOilChange = oil->mileage * 9 / 10; }},
      {"tire for coins", [this] { return Open<UI_PurchaseTire>(); }, tireRow, coinButton, &data->coin, tire->coin,
       [bike] { return bike->mileageAfterTireChange == 0 ? 1 : 0; }, 1,
       [bike, tire] { bike->mileageAfterTireChange = tire->mileage * 9 / 10; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.price, 0);
    for (bool enough : {false, true}) {
      SCOPED_TRACE(enough ? "enough" : "short");
      if (c.wear) c.wear();
      c.balance->set_value(c.price - (enough ? 0 : 1));
      const int before = c.granted();
      UI_AdvertisePurchase* list = c.open();
      ASSERT_TRUE(list);
      engine::Ref<UI_AdvertisePurchase> held(list);
      UI_Shop_UILinker* row = Row(list, c.item);
      ASSERT_TRUE(row);
      engine::UIButton* button = c.button(row);
      ASSERT_TRUE(Shown(button)) << "the row shows its price";
      button->onClick.Execute();
      Step(3);
      if (!enough) {
        EXPECT_EQ(c.balance->value(), c.price - 1) << "nothing is paid";
        EXPECT_EQ(c.granted(), before) << "nothing is granted";
        EXPECT_NE(engine::FindObjectOfType<UI_Toast>(), nullptr) << "the notice of the missing balance";
        EXPECT_FALSE(UI::IsNullOrClose(list));
        list->Close();
      } else {
        EXPECT_EQ(c.balance->value(), 0) << "the price is paid";
        EXPECT_EQ(c.granted(), before + c.gain);
        EXPECT_TRUE(!held || UI::IsNullOrClose(held.get())) << "the grant closes the list";
      }
      Step(200);
    }
  }
  // Paid and granted in one save: the stored game data has both.
  const int coinsNow = data->coin.value(), oilNow = data->oil.value(), helmetsNow = data->helmet.value();
  engine::ResetEngine();
  Launch();
  EXPECT_EQ(data->coin.value(), coinsNow);
  EXPECT_EQ(data->oil.value(), oilNow);
  EXPECT_EQ(data->helmet.value(), helmetsNow);
  EXPECT_EQ(data->selectPurchaseMotorbike()->mileageAfterTireChange, 0);
  EXPECT_EQ(data->selectPurchaseMotorbike()->mileageAfterEngineOilChange, 0);
}

// An oil pack priced in store money buys through the test store's purchase
// box: Buy grants its oil and uses one of its tries, Cancel changes nothing.
TEST_F(PurchaseListTest, AStorePricedOilPackBuysThroughTheTestStoresBox) {
  data->BuildShowOilDatas();
  GameData::OilData* pack = nullptr;
  int item = 0;
  for (size_t i = 0; i < data->showOilDatas.size() && !pack; ++i)
    if (!data->showOilDatas[i]->advertise && data->showOilDatas[i]->maxTry != -1) {
      pack = data->showOilDatas[i];
      item = static_cast<int>(i);
    }
  ASSERT_TRUE(pack);
  const std::string product = IAPPack::ProductIDOf(pack->googleInappBillingItem);
  std::ofstream(dataDir + "/" + LocalAppStore::CATALOGUE_FILE) << nlohmann::json{{product, "$0.99"}}.dump();
  for (bool buy : {false, true}) {
    SCOPED_TRACE(buy ? "buy" : "cancel");
    const int oil = data->oil.value(), tries = pack->try_;
    auto* list = Open<UI_PurchaseOil>();
    ASSERT_TRUE(list);
    engine::Ref<UI_PurchaseOil> held(list);
    UI_Shop_UILinker* row = Row(list, item);
    ASSERT_TRUE(row && Shown(row->cashButton.get()));
    row->cashButton->onClick.Execute();
    Step(3);
    ConfirmBox* box = ConfirmBox::instance ? ConfirmBox::instance->GetComponent<ConfirmBox>() : nullptr;
    ASSERT_TRUE(box && box->gameObject()->activeInHierarchy()) << "the store's purchase box";
    EXPECT_EQ(box->titleText->text, LocalAppStore::BOX_TITLE);
    (buy ? box->yesBtn : box->noBtn)->onClick.Invoke();
    Step(3);
    EXPECT_EQ(data->oil.value(), buy ? oil + pack->takeOil : oil);
    EXPECT_EQ(pack->try_, buy ? tries - 1 : tries);
    EXPECT_EQ(!held || UI::IsNullOrClose(held.get()), buy) << "a purchase closes the list";
    if (!buy) list->Close();
    Step(200);
  }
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

// The lobby panel's CHANGE button opens the engine-oil list, and the price
// of the worn fitted oil buys it again, fitted as new: all by an input script.
TEST_F(PurchaseListTest, AnInputScriptBuysAndFitsAnEngineOilFromTheLobbysChangeButton) {
  GameData::PurchaseMotorbike* bike = data->selectPurchaseMotorbike();
  ASSERT_TRUE(bike && bike->data);
  PerformanceData* oil = data->GetEngineOilData(bike->engineOilID);
  ASSERT_TRUE(oil && oil->oil > 0);
  bike->mileageAfterEngineOilChange = oil->mileage * 9 / 10;
  data->oil.set_value(oil->oil + 7);
  const std::vector<int>& ids = bike->data->usableEngineOilIDs;
  // The list opens at the row before the fitted one.
  const bool first = !ids.empty() && ids.front() == bike->engineOilID;
  const std::string row = std::string("UI_PurchaseEngineOil/Panel/List/Grid/") + (first ? "0" : "1");
  // The worn oil's repair bubble comes up over the button; a tap puts it away.
  ASSERT_TRUE(RunInputScript(R"([
    {"frame": 0, "click": "UI_Message/Panel/Action/Frame", "timeout": 300},
    {"frame": 0, "click": "Lobby/TotalInformation/Basic/Engine Oil/Change", "timeout": 300},
    {"frame": 0, "click": ")" + row + R"(/Oil Button", "timeout": 300}])", 900));
  EXPECT_EQ(bike->mileageAfterEngineOilChange, 0) << "the oil is fitted as new";
  EXPECT_EQ(data->oil.value(), 7) << "and paid";
  EXPECT_FLOAT_EQ(bike->engineOilConditionRatio(), 1.0f);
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
