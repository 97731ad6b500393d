// The shop in the running game: reached from the lobby, its carousel of
// every motorbike, buying with coins or by rewarded videos, the arrows at
// the ends, the back key, the drawer kept in step with a buy, the free-cash
// popup, the shop's own campaign start, the upgrade buttons, and a purchase
// made by an input script that the reloaded game data still holds.
#include "menus/UI_Shop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "app/ItemDisplayName.h"
#include "app/MotorbikeData.h"
#include "app/VariableSystem.h"
#include "core/Localization.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/Font.h"
#include "engine/scene/SceneManager.h"
#include "menus/ItemElement.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_Lobby.h"
#include "menus/PopupNotice.h"
#include "menus/UI_Lobby_TotalInformation.h"
#include "menus/UI_Shop_MotorbikeUILinker.h"
#include "menus/UpgradeElement.h"
#include "core/stringTool.h"
#include "race/GamePlaying.h"
#include "services/ServicesTestKit.h"
#include "riding/MotorbikeController.h"

using engine::SceneManager;

namespace {

class ShopTest : public LobbyTest {
 protected:
  void OpenShop() {
    VariableSystem::set_isFirstInstall(true);  // no first race
    LobbyTest::Launch();
    Step(30);
    ASSERT_TRUE(UI_Lobby::Instance);
    UI_Lobby::Instance->UI_OnShopClick();
    StepUntil([] { return SceneManager::GetActiveScene().name == "Shop" && UI_Shop::Instance; }, 10);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Shop");
    Step(5);
    shop = UI_Shop::Instance.get();
    ASSERT_TRUE(shop);
  }
  bool Owns(int id) const {
    for (const GameData::PurchaseMotorbike& bike : data->purchaseMotorbikes)
      if (bike.ID == id) return true;
    return false;
  }
  static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); }
  UI_Shop* shop = nullptr;
};

TEST(ShopRules, VideosNeededForAPrice) {
  struct Case {
    int coin, videos;
  } cases[] = {{0, 0}, {150, 1}, {199, 1}, {200, 1}, {450, 2}, {6000, 30}};
  for (const Case& c : cases) EXPECT_EQ(UI_Shop::VideosNeeded(c.coin), c.videos) << c.coin;
}

TEST(ShopRules, TheRaceButtonsRoadIsTheLastWithoutAStar) {
  struct Case {
    std::vector<int> stars;
    int road;
  } cases[] = {{{3, 2, 0, -1, -1}, 2}, {{0, 0, 3}, 1}, {{3, 3}, 1}, {{}, 0}};
  for (const Case& c : cases) EXPECT_EQ(UI_Shop::CurrentRoad(c.stars), c.road);
}

TEST(ShopRules, ClassColours) {
  EXPECT_EQ(UI_Shop::GetMotorbikeClassColor("SS"), UI_Shop::MOTORBIKE_SS_CLASS_COLOR);
  EXPECT_EQ(UI_Shop::GetMotorbikeClassColor("B"), UI_Shop::MOTORBIKE_B_CLASS_COLOR);
  EXPECT_EQ(UI_Shop::GetMotorbikeClassColor("X"), UI_Shop::MOTORBIKE_C_CLASS_COLOR);
}

TEST_F(ShopTest, TheCarouselHasACardPerMotorbikeAndTheOwnedOneOnShow) {
  OpenShop();
  ASSERT_EQ(shop->loadedElement.size(), data->motorbikeDatas.size());
  for (size_t i = 0; i < shop->loadedElement.size(); ++i)
    EXPECT_EQ(shop->loadedElement[i]->data->ID, static_cast<int>(i));
  EXPECT_EQ(shop->_motorbikeID, data->selectPurchaseMotorbike()->ID);
  EXPECT_TRUE(shop->loadedElement[0]->imgSelect->activeSelf());
  EXPECT_FALSE(shop->loadedElement[1]->imgSelect->activeSelf());
  EXPECT_TRUE(shop->loadedElement[1]->imgLockNoSelect->activeSelf()) << "a bike not owned shows its lock";
  EXPECT_FALSE(data->selectMotorbike->gameObject()->activeSelf()) << "the lobby's bike is hidden";
  EXPECT_TRUE(Shown(shop->FreeCashBtn));
  EXPECT_FALSE(Shown(shop->BuyBtnMoney));
  EXPECT_FALSE(shop->btnChangeLeft->interactable);
  EXPECT_TRUE(shop->btnChangeRight->interactable);
}

// The cards and the title show the name a player reads, in the current
// language, never the catalogue's internal one.
TEST_F(ShopTest, CardsAndTitleShowTheDisplayNames) {
  OpenShop();
  std::set<const engine::Object*> pictures;
  for (ItemElement* card : shop->loadedElement) {
    std::string shown = card->nameText->text;
    std::replace(shown.begin(), shown.end(), '\n', ' ');  // a card breaks a long name in two
    EXPECT_EQ(shown, ItemDisplayName(*card->data));
    EXPECT_NE(shown, card->data->name);
    ASSERT_TRUE(card->data->icon) << card->data->name << " has no card picture of its own";
    EXPECT_EQ(card->icon->sprite.get(), card->data->icon.get());
    pictures.insert(card->data->icon.get());
  }
  EXPECT_EQ(pictures.size(), shop->loadedElement.size()) << "each card shows its own bike";
  EXPECT_EQ(shop->MotoBikeNameText2->text, data->motorbikeDatas[0]->fullName());
  Localization::set_language("Vietnamese");
  shop->OnclickChangeMoto(1);
  EXPECT_EQ(shop->MotoBikeNameText2->text, Localization::Get(data->motorbikeDatas[1]->fullName()));
  EXPECT_NE(shop->MotoBikeNameText2->text, data->motorbikeDatas[1]->fullName()) << "its colour is translated";
  Localization::set_language("English");
}

// Every motorbike's name, in every language, fits its card line by line
// (a name that spills past the card runs into its neighbours).
TEST_F(ShopTest, EveryCardsNameFitsItsCard) {
  OpenShop();
  engine::Font* font = engine::Font::Default();
  ASSERT_TRUE(font) << "the default font measures the names";
  for (const char* language : {"English", "Vietnamese"}) {
    Localization::set_language(language);
    for (ItemElement* card : shop->loadedElement) {
      card->Init(card->data.get());
      SCOPED_TRACE(std::string(language) + ": " + card->nameText->text);
      float room = card->nameText->GetComponent<engine::RectTransform>()->rect().width;
      float cardWidth = card->GetComponent<engine::RectTransform>()->rect().width;
      EXPECT_LE(room, cardWidth);
      std::vector<std::string> lines = stringTool::Split(card->nameText->text, "\n");
      EXPECT_LE(lines.size(), 2u);
      float lineHeight = card->nameText->fontSize * card->nameText->lineSpacing;
      EXPECT_LE(lineHeight * static_cast<float>(lines.size()),
                card->nameText->GetComponent<engine::RectTransform>()->rect().height + 1);
      for (const std::string& line : lines) EXPECT_LE(font->MeasureWidth(line, card->nameText->fontSize), room) << line;
    }
  }
  Localization::set_language("English");
}

TEST_F(ShopTest, StepsStopAtTheEndsAndABikeNotOwnedOffersItsPriceAndVideos) {
  OpenShop();
  const int last = static_cast<int>(data->motorbikeDatas.size()) - 1;
  shop->OnclickChangeMoto(1);
  EXPECT_EQ(shop->_motorbikeID, 1);
  EXPECT_TRUE(Shown(shop->BuyBtnMoney));
  EXPECT_TRUE(Shown(shop->BuyBtnAds));
  EXPECT_FALSE(Shown(shop->FreeCashBtn));
  const MotorbikeData& second = *data->motorbikeDatas[1];
  EXPECT_EQ(shop->ItemPriceTxt->text, std::to_string(second.coin));
  EXPECT_EQ(shop->txtItemIndexReward->text, "0 / " + std::to_string(second.coin / 200));
  EXPECT_TRUE(shop->loadedElement[1]->imgLockSelect->activeSelf());
  for (int i = 0; i < last + 3; ++i) shop->OnclickChangeMoto(1);
  EXPECT_EQ(shop->indexMotoChange, last) << "a step past the last card keeps the last";
  EXPECT_EQ(shop->_motorbikeID, last);
  EXPECT_FALSE(shop->btnChangeRight->interactable);
  EXPECT_TRUE(shop->btnChangeLeft->interactable);
  Step(120);
  EXPECT_FLOAT_EQ(shop->scrollRectMotoItemPos->horizontalNormalizedPosition(), 1.0f);
  shop->OnclickChangeMoto(-100);
  EXPECT_EQ(shop->indexMotoChange, 0);
  EXPECT_EQ(shop->scrollTarget, 0.0f);
}

// Coins short: a bike of 150 coins needs one video, and with it the bike is
// free; a free bike is bought for nothing; enough coins pay the price.
TEST_F(ShopTest, BuyingWithCoinsOrVideos) {
  OpenShop();
  MotorbikeData& bike = *data->motorbikeDatas[1];
  shop->OnclickChangeMoto(1);
  bike.coin = 150;
  data->coin.set_value(100);
  shop->UI_OnMotorbikeBuyClick();
  EXPECT_FALSE(Owns(1));
  EXPECT_TRUE(shop->popUpNotice->activeSelf()) << "the free-cash offer opens";
  shop->popUpNotice->SetActive(false);
  bike.set_indexReward(1);
  shop->UI_OnMotorbikeBuyClick();
  EXPECT_TRUE(Owns(1));
  EXPECT_EQ(data->coin.value(), 100) << "the video paid";
  EXPECT_EQ(data->selectPurchaseMotorbike()->ID, 1) << "the bike bought is selected";
  EXPECT_FALSE(Shown(shop->BuyBtnMoney));
  EXPECT_TRUE(Shown(shop->FreeCashBtn));
  EXPECT_FALSE(shop->loadedElement[1]->imgLockSelect->activeSelf());

  MotorbikeData& free = *data->motorbikeDatas[2];
  free.coin = 0;
  shop->OnclickChangeMoto(1);
  data->coin.set_value(0);
  shop->UI_OnMotorbikeBuyClick();
  EXPECT_TRUE(Owns(2));
  EXPECT_EQ(data->coin.value(), 0);

  MotorbikeData& paid = *data->motorbikeDatas[3];
  shop->OnclickChangeMoto(1);
  data->coin.set_value(paid.coin + 42);
  shop->UI_OnMotorbikeBuyClick();
  EXPECT_TRUE(Owns(3));
  EXPECT_EQ(data->coin.value(), 42);
  EXPECT_EQ(shop->MoneyText->text, "42");
  const size_t owned = data->purchaseMotorbikes.size();
  shop->UI_OnMotorbikeBuyClick();
  EXPECT_EQ(data->purchaseMotorbikes.size(), owned) << "an owned bike is not bought twice";
}

// The drawer's row of a bike bought on the carousel shows it owned at once.
TEST_F(ShopTest, ACarouselBuyRefreshesTheDrawersRowOfThatBike) {
  OpenShop();
  ASSERT_GE(data->motorbikeDatas.size(), 4u);
  UI_Shop_MotorbikeUILinker* row = nullptr;
  for (const UIScrollViewHelper::ItemBuffer& b : shop->UI_insides[0].uiScrollViewHelper->rows())
    if (b.uiLinker && b.uiLinker->itemIndex == 1) row = dynamic_cast<UI_Shop_MotorbikeUILinker*>(b.uiLinker);
  ASSERT_TRUE(row) << "the row of bikes 3 to 5";
  ASSERT_TRUE(row->coinButton->gameObject()->activeSelf());
  shop->OnclickChangeMoto(3);
  data->coin.set_value(data->motorbikeDatas[3]->coin);
  shop->UI_OnMotorbikeBuyClick();
  ASSERT_TRUE(Owns(3));
  EXPECT_TRUE(row->purchaseProduct->activeSelf());
  EXPECT_FALSE(row->coinButton->gameObject()->activeSelf()) << "no longer for sale";
}

// The free-cash popup in the shop: a paid video shows the new coins and
// lights the upgrade-all glow they now cover; offline, the shop's own
// no-internet notice opens and nothing is paid.
TEST_F(ShopTest, FreeCashFromThePopupRefreshesTheShopOrShowsItsNoInternetNotice) {
  for (bool online : {false, true}) {
    SCOPED_TRACE(online ? "online" : "offline");
    UseServiceSettings(dataDir, {{"online", online ? "on" : "off"}});
    OpenShop();
    Step(120);  // the first videos load
    MotorbikeData* entry = data->motorbikeDatas[static_cast<size_t>(shop->_motorbikeID)].get();
    shop->ContentsRefresh(entry);
    const int cost = static_cast<int>(shop->valueAllCoinUp);
    ASSERT_GT(cost, PopupNotice::REWARD_COINS);
    data->coin.set_value(cost - PopupNotice::REWARD_COINS / 2);
    shop->ContentsRefresh(entry);
    ASSERT_FALSE(shop->skeletonEffect->activeSelf());
    shop->OnclickPlus();
    Step(10);
    auto* offer = shop->popUpNotice->GetComponent<PopupNotice>();
    ASSERT_TRUE(offer && offer->gameObject()->activeSelf());
    const int coins = data->coin.value();
    offer->btnReward->onClick.Invoke();
    if (!online) {
      EXPECT_TRUE(shop->noInternet->activeSelf()) << "the shop's notice";
      EXPECT_EQ(data->coin.value(), coins);
    } else {
      StepUntil([&] { return !offer->gameObject()->activeSelf(); }, 30);
      EXPECT_EQ(data->coin.value(), coins + PopupNotice::REWARD_COINS);
      EXPECT_EQ(shop->MoneyText->text, std::to_string(coins + PopupNotice::REWARD_COINS));
      EXPECT_TRUE(shop->skeletonEffect->activeSelf()) << "the coins now cover upgrade all";
    }
    SceneManager::LoadScene("Boot");  // the next launch
    Step(2);
  }
}

// The shop's own campaign start: the road's helmets spent, the next road
// queued, the race on its way; a road out of range starts nothing.
TEST_F(ShopTest, TheShopsCampaignStartSpendsTheHelmetsAndQueuesTheNextRoad) {
  OpenShop();
  ASSERT_FALSE(data->campaignGroupDatas.empty());
  std::vector<GameData::CampaignData>& roads = data->campaignGroupDatas[0].amateurs;
  ASSERT_GE(roads.size(), 2u);
  GamePlaying* request = GamePlaying::instance();
  ASSERT_TRUE(request);
  const int helmets = data->helmet.value();
  shop->UI_OnCampaignStartClick(0, static_cast<int>(roads.size()));
  EXPECT_EQ(data->helmet.value(), helmets) << "no such road";
  shop->UI_OnCampaignStartClick(0, 0);
  EXPECT_EQ(data->helmet.value(), helmets - roads[0].helmet);
  ASSERT_EQ(request->nextRaceDatas.size(), 1u);
  EXPECT_EQ(request->nextRaceDatas[0], &roads[1]);
  EXPECT_EQ(request->adbrixRetentionName, "campaign_" + stringTool::ToLower(roads[0].class_) + "_ama_0");
  EXPECT_TRUE(UI_Lobby::ui_RaceLoad) << "the race is started";
}

TEST_F(ShopTest, BackClosesTheOpenPanelThenLeavesForTheLobby) {
  OpenShop();
  ASSERT_EQ(shop->UI_insides.size(), 3u);
  engine::GameObject* panel = shop->UI_insides[0].transform->gameObject();
  EXPECT_EQ(shop->_inside, 0) << "the motorbike panel opens with the shop";
  EXPECT_TRUE(panel->activeSelf());
  shop->OnBack();
  Step(30);
  EXPECT_FALSE(panel->activeSelf()) << "slid out and switched off";
  EXPECT_EQ(shop->_inside, -1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Shop");
  shop->OnBack();
  StepUntil([] { return SceneManager::GetActiveScene().name == "Lobby"; }, 10);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Lobby");
  EXPECT_TRUE(data->selectMotorbike->gameObject()->activeSelf()) << "the lobby's bike is back";
}

// From the lobby's shop button, one step right and the buy button, all by
// an input script; the game data read again from the store owns the bike.
TEST_F(ShopTest, AnInputScriptBuysAMotorbikeThatTheReloadedGameDataOwns) {
  VariableSystem::set_isFirstInstall(true);
  LobbyTest::Launch();
  Step(30);
  const int price = data->motorbikeDatas[1]->coin;
  data->coin.set_value(price + 5);
  data->coin.Save();
  ASSERT_TRUE(RunInputScript(R"([
    {"frame": 0, "click": "Lobby/TotalInformation/Close", "timeout": 120},
    {"frame": 0, "click": "Lobby/UI_Lobby/Panel/ShopButton", "timeout": 300},
    {"frame": 0, "click": "Shop/Shop Canvas/Right", "timeout": 600},
    {"frame": 0, "click": "Shop/Shop Canvas/Actions/Buy", "timeout": 300}])", 1500));
  EXPECT_TRUE(Owns(1));
  engine::ResetEngine();
  LobbyTest::Launch();
  EXPECT_TRUE(Owns(1)) << "the purchase was saved";
  EXPECT_EQ(data->coin.value(), 5);
  EXPECT_EQ(data->selectPurchaseMotorbike()->ID, 1);
}

}  // namespace

namespace {

class ShopUpgradeTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    OpenShop();
    bike = data->selectPurchaseMotorbike();
    ASSERT_TRUE(bike && bike->data);
    entries = static_cast<int>(bike->data->upgradeRequireds.size());
    data->coin.set_value(100000000);
    for (intItemData* p : {&data->upgradeSpeedPiece, &data->upgradeTorquePiece, &data->upgradeCurvePiece})
      p->set_value(100000);
  }
  GameData::PurchaseMotorbike* bike = nullptr;
  int entries = 0;
};

// The last entry paid: the max bar, the maxed-out button in place of upgrade
// all, the full-upgrade event once, and with all three maxed the next bike.
TEST_F(ShopUpgradeTest, PayingTheLastEntryMaxesTheRowAndMovesToTheNextBike) {
  bike->upgradeSpeedLevel = bike->upgradeTorqueLevel = entries;
  bike->upgradeCurveLevel = entries - 1;
  shop->ContentsRefresh(bike->data.get());
  EXPECT_TRUE(Shown(shop->btnUpgradeAll));
  data->eventDatas.emplace_back();
  data->eventDatas.back().name = bike->data->class_ + " class motorbike curve full upgrade";
  const size_t event = data->eventDatas.size() - 1;
  shop->UI_OnUpgradeCurveClick();
  EXPECT_EQ(bike->upgradeCurveLevel, entries);
  EXPECT_EQ(data->eventDatas[event].state, GameData::EventState::Reward);
  EXPECT_EQ(shop->_motorbikeID, 1) << "all three maxed: the carousel moves on";
  shop->OnclickChangeMoto(-1);
  EXPECT_FALSE(shop->upgradeHanding->BonusProcessImage->gameObject()->activeSelf());
  EXPECT_EQ(shop->upgradeHanding->valueBarChild->spriteName(), shop->upgradeHanding->maxBarSpt);
  EXPECT_FALSE(Shown(shop->btnUpgradeAll));
  EXPECT_TRUE(Shown(shop->btnUpgradeMaxAll));
  const int coins = data->coin.value();
  const int rewards = data->rewardEventCount;
  shop->UI_OnUpgradeCurveClick();
  EXPECT_EQ(data->coin.value(), coins) << "a maxed stat sells nothing";
  EXPECT_EQ(data->rewardEventCount, rewards) << "the full-upgrade event fires once";
}

// The lobby panel's check of a fully upgraded bike moves the open shop's carousel on, and only then.
TEST_F(ShopUpgradeTest, ThePanelsMaxCheckMovesTheShopsCarouselOnlyForAFullyUpgradedBike) {
  auto* holder = new engine::GameObject("Panel Check");
  holder->SetActive(false);  // the check alone, without the panel's widgets
  auto* panel = holder->AddComponent<UI_Lobby_TotalInformation>();
  const int shown = shop->_motorbikeID;
  bike->upgradeSpeedLevel = bike->upgradeTorqueLevel = entries;
  bike->upgradeCurveLevel = entries - 1;
  EXPECT_FALSE(panel->CheckUpgradeMax());
  EXPECT_EQ(shop->_motorbikeID, shown);
  bike->upgradeCurveLevel = entries;
  EXPECT_TRUE(panel->CheckUpgradeMax());
  EXPECT_EQ(shop->_motorbikeID, shown + 1) << "the carousel shows the next motorbike";
}

TEST_F(ShopUpgradeTest, UpgradeAllSkipsAStatWithoutPiecesAndABikeNotOwnedSellsNothing) {
  data->upgradeTorquePiece.set_value(0);
  const int speed = bike->upgradeSpeedLevel, torque = bike->upgradeTorqueLevel, curve = bike->upgradeCurveLevel;
  shop->UI_OnUpgradeClickAll();
  EXPECT_EQ(bike->upgradeSpeedLevel, speed + 1);
  EXPECT_EQ(bike->upgradeTorqueLevel, torque);
  EXPECT_EQ(bike->upgradeCurveLevel, curve + 1);

  shop->OnclickChangeMoto(1);
  ASSERT_FALSE(Owns(1));
  const int coins = data->coin.value();
  shop->UI_OnUpgradeSpeedClick();
  shop->UI_OnUpgradeClickAll();
  EXPECT_EQ(bike->upgradeSpeedLevel, speed + 1) << "the selected owned bike is not charged";
  EXPECT_EQ(data->coin.value(), coins);
  EXPECT_FALSE(Shown(shop->btnUpgradeAll));
  EXPECT_FALSE(Shown(shop->btnUpgradeMaxAll));
}

// An upgrade row's button shows while it has a level to sell: not on a bike
// the player does not own, not on a stat at its maximum.
TEST_F(ShopUpgradeTest, TheUpgradeButtonsShowOnlyWhileTheyHaveALevelToSell) {
  UpgradeElement* rows[] = {shop->upgradeSpeed.get(), shop->upgradeAccele.get(), shop->upgradeHanding.get()};
  auto shown = [](UpgradeElement* row) { return row->upgradeBtn->gameObject()->activeSelf(); };
  bike->upgradeSpeedLevel = entries;
  bike->upgradeTorqueLevel = bike->upgradeCurveLevel = 0;
  shop->ContentsRefresh(bike->data.get());
  EXPECT_FALSE(shown(rows[0])) << "speed maxed";
  EXPECT_TRUE(shown(rows[1]));
  EXPECT_TRUE(shown(rows[2]));
  shop->OnclickChangeMoto(1);
  ASSERT_FALSE(Owns(shop->_motorbikeID));
  for (UpgradeElement* row : rows) EXPECT_FALSE(shown(row)) << "a bike not owned";
  shop->OnclickChangeMoto(-1);
  EXPECT_TRUE(shown(rows[1]));
}

}  // namespace
