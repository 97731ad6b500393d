// The shop's sliding lists: a panel's slide and snap, the motorbike rows by
// groups of three and their prices that buy the bike, suit and helmet rows by
// price and ownership, the riders tab's note, buying and
// dressing, and a suit bought by an input script that the reloaded game
// data still owns.
#include <gtest/gtest.h>

#include "app/MotorbikeData.h"
#include "app/HelmetData.h"
#include "app/SuitData.h"
#include "app/VariableSystem.h"
#include "core/CTime.h"
#include "core/SingleTool.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "menus/ItemElement.h"
#include "menus/MenusTestKit.h"
#include "core/Localization.h"
#include "menus/UI_Garage.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_Shop.h"
#include "menus/UI_Shop_MotorbikeUILinker.h"
#include "menus/UI_Shop_UILinker.h"
#include "menus/UpgradeElement.h"

using engine::SceneManager;

namespace {

class ShopListsTest : public LobbyTest {
 protected:
  // motorbikes: the catalogue's size when given, by copies of its last entry.
  void OpenShop(size_t motorbikes = 0) {
    VariableSystem::set_isFirstInstall(true);  // no first race
    Launch();
    Step(30);
    while (data->motorbikeDatas.size() < motorbikes) data->motorbikeDatas.push_back(data->motorbikeDatas.back());
    ASSERT_TRUE(UI_Lobby::Instance);
    UI_Lobby::Instance->UI_OnShopClick();
    StepUntil([] { return SceneManager::GetActiveScene().name == "Shop" && UI_Shop::Instance; }, 10);
    Step(5);
    shop = UI_Shop::Instance.get();
    ASSERT_TRUE(shop);
  }
  template <class Row>
  Row* RowOf(int panel, int item) {
    UIScrollViewHelper* list = shop->UI_insides[static_cast<size_t>(panel)].uiScrollViewHelper.get();
    for (const UIScrollViewHelper::ItemBuffer& b : list->rows())
      if (b.uiLinker && b.uiLinker->itemIndex == item && b.uiLinker->gameObject()->activeSelf())
        return dynamic_cast<Row*>(b.uiLinker);
    return nullptr;
  }
  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
  static bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }
  UI_Shop* shop = nullptr;
};

using ShopInsideTest = engine::EngineTest;

TEST_F(ShopInsideTest, APanelSlidesOutAndSwitchesOffOrSnapsWhenItsHiddenPlaceIsNear) {
  struct Case {
    float offset;
    int framesToOff;  // frames of 1/60 s until the panel is off
  } cases[] = {{0.5f, 1}, {600, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    auto* go = new engine::GameObject("Panel");
    ShopInside panel;
    panel.transform = go->transform();
    panel.hidePositionOffset = engine::Vector3(0, -c.offset, 0);
    panel.Initialize(true);
    ASSERT_TRUE(go->activeSelf());
    panel.set_show(false);
    int frames = 0;
    float last = 0;
    while (go->activeSelf() && frames < 200) {
      Step(1);
      panel.Update();
      ++frames;
      if (go->activeSelf()) {
        EXPECT_LT(go->transform()->localPosition().y, last) << "it moves down every frame";
        last = go->transform()->localPosition().y;
      }
    }
    EXPECT_FALSE(go->activeSelf());
    EXPECT_LE(frames, c.framesToOff);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, -c.offset) << "it lands on its hidden place";
    engine::DestroyImmediate(go);
  }
}

TEST_F(ShopListsTest, TenMotorbikesGiveThreeRowsOfTheFirstOfEachThree) {
  OpenShop(10);
  ASSERT_EQ(data->motorbikeDatas.size(), 10u);
  EXPECT_EQ(shop->_motorbikePages, std::vector<int>(3, 0));
  EXPECT_EQ(shop->UI_insides[0].uiScrollViewHelper->itemCount(), 3);
  for (int r = 0; r < 3; ++r) {
    auto* row = RowOf<UI_Shop_MotorbikeUILinker>(0, r);
    ASSERT_TRUE(row) << r;
    const MotorbikeData& bike = *data->motorbikeDatas[static_cast<size_t>(3 * r)];
    EXPECT_EQ(row->title->text(), bike.companyModelName());
    EXPECT_EQ(row->class_->text(), bike.class_);
    EXPECT_EQ(row->class_->color(), UI_Shop::GetMotorbikeClassColor(bike.class_));
    EXPECT_FLOAT_EQ(row->speed->value(), bike.speed / UI_Shop::MAX_SPEED);
    EXPECT_EQ(Shown(row->purchaseProduct.get()), data->ContainsPurchaseMotorbike(bike.ID));
  }
}

// The drawer and the shop's upgrade rows show a bike's stats as one number
// each, on bars that lie between empty and full.
TEST_F(ShopListsTest, TheDrawerAndTheUpgradeRowsShowOneNumberPerStat) {
  OpenShop();
  auto* row = RowOf<UI_Shop_MotorbikeUILinker>(0, 0);
  ASSERT_TRUE(row);
  const MotorbikeData& bike = *data->motorbikeDatas[0];
  ASSERT_EQ(data->selectPurchaseMotorbike()->upgradeCurveLevel, 0);
  shop->ContentsRefresh(data->motorbikeDatas[0].get());
  EXPECT_EQ(row->curveValue->text(), shop->upgradeHanding->value->text());
  EXPECT_EQ(row->torqueValue->text(), shop->upgradeAccele->value->text());
  EXPECT_EQ(row->curveValue->text(), SingleTool::ToStringN_(bike.curve / UI_Shop::SHOW_CURVE_DIV));
  for (const engine::UISlider* bar : {row->speed.get(), row->torque.get(), row->curve.get(), row->brake.get()}) {
    EXPECT_GT(bar->value(), 0.0f);
    EXPECT_LE(bar->value(), 1.0f);
  }
  for (const UpgradeElement* up : {shop->upgradeSpeed.get(), shop->upgradeAccele.get(), shop->upgradeHanding.get()}) {
    EXPECT_GT(up->ValueProcessImage->fillAmount(), 0.0f) << up->gameObject()->name();
    EXPECT_LE(up->BonusProcessImage->fillAmount(), 1.0f) << up->gameObject()->name();
  }
}

TEST_F(ShopListsTest, SuitRowsShowTheirPriceOrOwnershipAndAPanelOpensAtATime) {
  OpenShop();
  EXPECT_EQ(shop->_inside, 0);
  shop->UI_OnSuitClick();
  Step(30);
  EXPECT_FALSE(shop->UI_insides[0].transform->gameObject()->activeSelf());
  EXPECT_TRUE(shop->UI_insides[1].transform->gameObject()->activeSelf());
  data->suitDatas[1]->coin = 2500;  // a price with a thousands separator
  shop->UI_insides[1].uiScrollViewHelper->Refresh();
  auto* owned = RowOf<UI_Shop_UILinker>(1, 0);
  auto* priced = RowOf<UI_Shop_UILinker>(1, 1);
  ASSERT_TRUE(owned && priced);
  EXPECT_TRUE(Shown(owned->purchaseProduct.get()));
  EXPECT_FALSE(Shown(owned->coinButton.get()));
  EXPECT_TRUE(Shown(priced->coinButton.get()));
  EXPECT_EQ(priced->coin->text(), "2,500");
  EXPECT_FALSE(Shown(priced->oilButton.get())) << "no oil price: no blank button";
  // A suit of neither price that is not free offers no button at all.
  SuitData& suit = *data->suitDatas[1];
  suit.coin = 0;
  shop->UI_insides[1].uiScrollViewHelper->Refresh();
  EXPECT_FALSE(Shown(priced->coinButton.get()) || Shown(priced->oilButton.get()));
  EXPECT_FALSE(Shown(priced->freeButton.get()));
}

// A motorbike row's price buys that motorbike as the carousel does (coins or
// videos); it offers no oil price, which the carousel does not take.
TEST_F(ShopListsTest, AMotorbikeRowsPriceBuysItsMotorbike) {
  OpenShop();
  ASSERT_GE(data->motorbikeDatas.size(), 4u);
  const MotorbikeData& bike = *data->motorbikeDatas[3];
  ASSERT_FALSE(data->ContainsPurchaseMotorbike(3));
  auto* row = RowOf<UI_Shop_MotorbikeUILinker>(0, 1);
  ASSERT_TRUE(row);
  ASSERT_TRUE(Shown(row->coinButton.get()));
  EXPECT_FALSE(Shown(row->oilButton.get()));
  data->coin.set_value(bike.coin + 3);
  row->coinButton->onClick.Execute();
  EXPECT_TRUE(data->ContainsPurchaseMotorbike(3));
  EXPECT_EQ(shop->_motorbikeID, 3) << "the row's bike is on show";
  EXPECT_EQ(data->coin.value(), 3);
  EXPECT_TRUE(Shown(row->purchaseProduct.get())) << "its row shows it owned";
  EXPECT_FALSE(Shown(row->coinButton.get()));
}

// The riders tab has nothing to list: it shows the note that says so, in the
// shop and in the garage, and the back key closes it.
TEST_F(ShopListsTest, TheRidersTabSaysThereIsNothingToChooseYet) {
  OpenShop();
  ASSERT_TRUE(shop->ridersNote);
  ASSERT_TRUE(RunInputScript(R"([{"frame": 0, "click": "Shop/UI Root (2D)/UI_Shop/Lists/Tabs/Riders", "timeout": 300}])",
                             600));
  Step(30);
  EXPECT_TRUE(shop->ridersNote->activeInHierarchy());
  for (const UI_Shop::Inside& panel : shop->UI_insides) EXPECT_FALSE(panel.transform->gameObject()->activeSelf());
  auto* note = engine::GameObject::FindPath("Shop/UI Root (2D)/UI_Shop/Lists/Riders/Note");
  ASSERT_TRUE(note);
  EXPECT_EQ(note->GetComponent<engine::UILabel>()->text(), Localization::Get("No riders to choose yet"));
  shop->OnBack();
  EXPECT_FALSE(shop->ridersNote->activeSelf());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Shop") << "the first back closes the note";

  SceneManager::LoadScene("Garage");
  Step(30);
  auto* garage = engine::FindObjectOfType<UI_Garage>();
  ASSERT_TRUE(garage && garage->ridersNote);
  ASSERT_TRUE(RunInputScript(
      R"([{"frame": 0, "click": "Garage/UI Root (2D)/UI_Garage/Lists/Tabs/Riders", "timeout": 300}])", 600));
  Step(30);
  EXPECT_TRUE(garage->ridersNote->activeInHierarchy());
  for (const ShopInside& panel : garage->UI_insides) EXPECT_FALSE(panel.transform->gameObject()->activeSelf());
  garage->OnBack();
  EXPECT_FALSE(garage->ridersNote->activeSelf());
}

// The carousel card on show has all its videos: they unlock that motorbike
// only, and a suit bought with coins is still charged.
TEST_F(ShopListsTest, BuyingASuitWithCoinsAlwaysChargesAndDressesTheRider) {
  OpenShop();
  shop->OnclickChangeMoto(1);
  MotorbikeData* card = shop->loadedElement[static_cast<size_t>(shop->indexMotoChange)]->data.get();
  card->set_indexReward(1000);
  shop->UI_OnSuitClick();
  Step(30);
  auto* row = RowOf<UI_Shop_UILinker>(1, 1);
  ASSERT_TRUE(row);
  const SuitData& suit = *data->suitDatas[1];
  data->coin.set_value(suit.coin - 1);
  row->coinButton->onClick.Execute();
  EXPECT_FALSE(data->ContainsPurchaseSuit(suit.ID)) << "coins short: nothing bought";
  EXPECT_TRUE(shop->popUpNotice->activeSelf()) << "the free-cash offer";
  shop->popUpNotice->SetActive(false);
  data->coin.set_value(suit.coin + 100);
  row->coinButton->onClick.Execute();
  EXPECT_TRUE(data->ContainsPurchaseSuit(suit.ID));
  EXPECT_EQ(data->coin.value(), 100) << "charged whatever the card's videos";
  ASSERT_TRUE(data->selectPurchaseSuit());
  EXPECT_EQ(data->selectPurchaseSuit()->ID, suit.ID);
  EXPECT_TRUE(Shown(row->purchaseProduct.get())) << "the row shows it owned";
  Step(2);

  shop->UI_OnHelmetClick();
  Step(30);
  auto* helmetRow = RowOf<UI_Shop_UILinker>(2, 1);
  ASSERT_TRUE(helmetRow);
  HelmetData& helmet = *data->platformHelmetDatas[1];
  helmet.oil = 30;
  data->oil.set_value(29);
  helmetRow->oilButton->gameObject()->SetActive(true);
  helmetRow->oilButton->onClick.Execute();
  EXPECT_FALSE(data->ContainsPurchaseHelmet(helmet.ID)) << "oil short: nothing happens";
  data->oil.set_value(31);
  helmetRow->oilButton->onClick.Execute();
  EXPECT_TRUE(data->ContainsPurchaseHelmet(helmet.ID));
  EXPECT_EQ(data->oil.value(), 1);
  EXPECT_EQ(data->selectPurchaseHelmet()->ID, helmet.ID);
}

// The suits tab and, once the drawer has slid in, a suit's coin button, by
// an input script; the game data read again from the store owns the suit.
TEST_F(ShopListsTest, AnInputScriptBuysASuitThatTheReloadedGameDataOwns) {
  VariableSystem::set_isFirstInstall(true);
  Launch();
  Step(30);
  // Read before the reload, which replaces the game data.
  const int suit = data->suitDatas[1]->ID;
  data->coin.set_value(data->suitDatas[1]->coin + 7);
  data->coin.Save();
  ASSERT_TRUE(RunInputScript(R"([
    {"frame": 0, "click": "Lobby/TotalInformation/Close", "timeout": 120},
    {"frame": 0, "click": "Lobby/UI_Lobby/Panel/ShopButton", "timeout": 300},
    {"frame": 0, "click": "Shop/Lists/Tabs/Suits", "timeout": 600},
    {"frame": 30, "click": "Shop/Lists/Suits/List/Grid/1/Coin Button", "timeout": 300}])", 1500));
  engine::ResetEngine();
  Launch();
  EXPECT_TRUE(data->ContainsPurchaseSuit(suit)) << "the purchase was saved";
  EXPECT_EQ(data->coin.value(), 7);
}

}  // namespace
