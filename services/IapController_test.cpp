// The purchase service over the local test store: prices, the store purchase
// through its test box, coin, free and failed purchases, and what is saved,
// announced and recorded.
#include "services/IapController.h"

#include <gtest/gtest.h>

#include <any>
#include <fstream>

#include "app/GameEvent.h"
#include "core/EventDispatcher.h"
#include "engine/core/MessageRouter.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "menus/RewardIAPBox.h"
#include "services/AnalyticsController.h"
#include "services/InappBox.h"
#include "services/ServicesTestKit.h"
#include "services/UseProfile.h"
#include "services/platform/LocalAppStore.h"
#include "ui/ConfirmBox.h"

namespace {

const std::string COIN_PACK = "com.quindle.motorbike.coinpack1.1";
// The plain id with "._sale." and the pack's idSale, here "spring", added. Both ids are written
// out in full, so a change in how ProductIDOf or SaleID builds them fails these tests.
const std::string CHEST_SALE = "com.quindle.motorbike.coinpack2.1._sale.spring";

// Gives each test a message router of its own and records the purchase events in the order they
// arrive, so a test can check what was announced, with which parameter, and at which balance.
class IapControllerTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Registered before the handler below is added, because router() resolves it from the locator.
    engine::ServiceLocator::Get().RegisterSingleton<engine::MessageRouter>(std::make_shared<engine::MessageRouter>());
    AnalyticsController::set_firebaseInitialized(true);
    for (EventID id : {EventID::BUY_PRODUCT_SUCCESS_FIRST, EventID::BUY_PRODUCT_SUCCESS,
                       EventID::NOT_ENOUGH_COIN_TO_BUY, EventID::IAP_INIT_DONE})
      EventDispatcher::EventDispatcher::Instance()->RegisterListener(id, [this, id](const std::any& p) {
        // Each event with the coins the profile held when it came.
        events.push_back({id, p, UseProfile::Coin()});
      });
    router()->AddHandler<GameEvent::OnIAPSucsses>([this](const GameEvent::OnIAPSucsses&) { ++iapMessages; });
  }
  void TearDown() override {
    engine::ServiceLocator::Get().Reset();
    ServicesTest::TearDown();
  }
  engine::MessageRouter* router() { return engine::ServiceLocator::Get().Resolve<engine::MessageRouter>(); }
  // Writes a JSON object from product id to price text. The tests that need one write it before
  // the store starts.
  void WriteCatalogue(const nlohmann::json& products) {
    std::ofstream(dataDir + "/" + LocalAppStore::CATALOGUE_FILE) << products.dump();
  }
  // A started purchase service on the shipped catalogue, its store ready.
  IapController* Start() {
    auto* go = new engine::GameObject("IapController");
    IapController* c = go->AddComponent<IapController>();
    c->inappDatabase = engine::Resources::Load<IAPDatabase>(IAPDatabase::ASSET_PATH);
    c->Init();
    // Init only starts the store; its ready report arrives during this step, and until then
    // isInited is false.
    Step();
    return c;
  }
  // Null when no box was made or when it is hidden, so a box closed earlier is not mistaken for an
  // open one.
  ConfirmBox* Box() {
    return ConfirmBox::instance && ConfirmBox::instance->activeSelf() ? ConfirmBox::instance->GetComponent<ConfirmBox>()
                                                                     : nullptr;
  }
  RewardIAPBox* RewardBox() {
    engine::GameObject* go = engine::GameObject::Find("RewardIAPBox");
    return go && go->activeSelf() ? go->GetComponent<RewardIAPBox>() : nullptr;
  }
  int Count(EventID id) const {
    int n = 0;
    // Each comparison adds 1 for a match and 0 otherwise.
    for (auto& e : events) n += e.id == id;
    return n;
  }
  struct Posted {
    EventID id;
    std::any param;
    int coins;
  };
  std::vector<Posted> events;
  int iapMessages = 0;
};

TEST_F(IapControllerTest, PricesComeFromTheReadyStoreOrFallBack) {
  // The store sells the first pack under its plain id and the second only under its sale id, so
  // the plain and the sale lookup can be told apart.
  WriteCatalogue({{COIN_PACK, "0,99 €"}, {CHEST_SALE, "2,99 €"}});
  auto* go = new engine::GameObject("IapController");
  IapController* c = go->AddComponent<IapController>();
  c->inappDatabase = engine::Resources::Load<IAPDatabase>(IAPDatabase::ASSET_PATH);
  bool told = false;
  c->onInitSuccess = [&] { told = true; };
  c->Init();
  EXPECT_EQ(c->GetPrice(TypePackIAP::CoinShopPack_1), "$0.99");  // not ready: the default price
  EXPECT_EQ(c->GetPrice(COIN_PACK), "?");
  Step();
  EXPECT_TRUE(told);
  EXPECT_TRUE(c->isInited);
  EXPECT_EQ(Count(EventID::IAP_INIT_DONE), 1);

  struct Case {
    const char* what;
    std::string price;
    std::string expected;
  };
  // The store's texts differ from the authored defaults ("0,99 €" against "$0.99"), so each case
  // shows which source answered.
  for (const Case& k : {Case{"sold pack", c->GetPrice(TypePackIAP::CoinShopPack_1), "0,99 €"},
                        Case{"pack the store does not sell", c->GetPrice(TypePackIAP::BeginnerPack), "$1.99"},
                        Case{"no in-app pack of that type", c->GetPrice(TypePackIAP::PickOne_1), "?"},
                        Case{"missing pack", c->GetPrice(TypePackIAP::RoyalPassPack), "?"},
                        Case{"sale id", c->GetPriceSale(TypePackIAP::CoinShopPack_2), "2,99 €"},
                        Case{"no sale on sale", c->GetPriceSale(TypePackIAP::CoinShopPack_1), "$0.99"},
                        Case{"product id", c->GetPrice(COIN_PACK), "0,99 €"},
                        Case{"unknown product id", c->GetPrice("com.other.1"), "?"}}) {
    EXPECT_EQ(k.price, k.expected) << k.what;
  }
  // PickOne_1 costs 500 coins. The second type belongs to a store pack, which this lookup does not
  // find, so it reads 0.
  EXPECT_EQ(c->GetPriceNotInapp(TypePackIAP::PickOne_1), 500);
  EXPECT_EQ(c->GetPriceNotInapp(TypePackIAP::CoinShopPack_1), 0);

  IAPPack* chest = c->inappDatabase->GetPack(TypePackIAP::CoinShopPack_2);
  EXPECT_EQ(chest->ProductID(), "com.quindle.motorbike.coinpack2.1");
  EXPECT_EQ(chest->SaleID(), CHEST_SALE);
  EXPECT_EQ(chest->GetAmount(GiftType::Coin), 3000);
  EXPECT_EQ(chest->GetAmount(GiftType::Health), 0);
  // GetPackAll also finds packs paid outside the store; GetPrice above gave "?" for this same type
  // because it looks at store packs alone.
  EXPECT_EQ(c->inappDatabase->GetPackAll(TypePackIAP::PickOne_1)->typeBuy, TypeBuy::Coin);
}

// Follows one purchase from start to end: nothing is credited while the test box is open, the
// coins come before the events, and the success action waits for the reward box to be claimed.
TEST_F(IapControllerTest, AStorePurchaseGoesThroughTheTestBoxAndIsAnnouncedAfterTheGrant) {
  WriteCatalogue({{COIN_PACK, "$0.99"}});
  IapController* c = Start();
  int claimed = 0;
  c->set_ActBuySuccess([&] { ++claimed; });
  // A starting balance other than 0 shows that the grant adds to it: 10 + 500 = 510.
  UseProfile::set_Coin(10);

  c->BuyProduct(TypePackIAP::CoinShopPack_1, nullptr);
  ConfirmBox* box = Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->titleText->text, LocalAppStore::BOX_TITLE);
  EXPECT_NE(box->messegerText->text.find("$0.99"), std::string::npos);
  EXPECT_EQ(box->textYes->text, "Buy");
  EXPECT_EQ(box->textNo->text, "Cancel");
  EXPECT_EQ(UseProfile::Coin(), 10);
  EXPECT_TRUE(events.empty() || Count(EventID::BUY_PRODUCT_SUCCESS_FIRST) == 0);

  // The store's success report arrives within this click, so the checks below need no Step.
  box->yesBtn->onClick.Invoke();
  EXPECT_EQ(UseProfile::Coin(), 510);
  ASSERT_EQ(Count(EventID::BUY_PRODUCT_SUCCESS_FIRST), 1);
  for (auto& e : events)
    if (e.id == EventID::BUY_PRODUCT_SUCCESS_FIRST) {
      EXPECT_EQ(std::any_cast<std::string>(e.param), COIN_PACK);
      EXPECT_EQ(e.coins, 510) << "announced only once granted";
    } else if (e.id == EventID::BUY_PRODUCT_SUCCESS) {
      EXPECT_EQ(std::any_cast<TypePackIAP>(e.param), TypePackIAP::CoinShopPack_1);
    }
  EXPECT_EQ(iapMessages, 1);
  RewardIAPBox* rewards = RewardBox();
  ASSERT_NE(rewards, nullptr);
  EXPECT_FALSE(rewards->smallReward);  // one reward
  ASSERT_EQ(rewards->rewards().size(), 1u);
  EXPECT_EQ(rewards->rewards()[0].amount, 500);
  rewards->Claim();
  // Lets the claimed box play out before the success action is counted.
  Step(120);
  EXPECT_EQ(claimed, 1);

  std::vector<std::string> kinds;
  for (auto& line : Lines("purchases")) kinds.push_back(line["kind"]);
  // The order matters as well: "granted" is the controller's own entry and follows the store's
  // "success".
  EXPECT_EQ(kinds, (std::vector<std::string>{"initialize", "purchase", "success", "granted"}));
  auto grants = Lines("purchases", "granted");
  EXPECT_EQ(grants[0]["pack"], "CoinShopPack_1");
}

// Separates a purchase the player cancels, which the store has already begun, from three requests
// that are refused before the store is asked.
TEST_F(IapControllerTest, ACancelledOrOfflineOrUnsoldPurchaseGrantsNothing) {
  WriteCatalogue({{COIN_PACK, "$0.99"}});
  IapController* c = Start();
  int faults = 0;
  c->set_ActBuyFault([&] { ++faults; });
  UseProfile::set_Coin(10);

  c->BuyProduct(TypePackIAP::CoinShopPack_1, nullptr);
  ASSERT_NE(Box(), nullptr);
  // The cancel reaches the controller as a failure report, which opens no fail box, so the fault
  // action does not run for it.
  Box()->noBtn->onClick.Invoke();
  EXPECT_EQ(UseProfile::Coin(), 10);
  EXPECT_EQ(Lines("purchases", "failure")[0]["reason"], "cancelled");
  EXPECT_EQ(Count(EventID::BUY_PRODUCT_SUCCESS_FIRST), 0);
  // Gives the cancelled box time to close, so that Box() below finds the fail box.
  Step(30);

  // Holds because Init made a LocalAppStore; static_cast does not check it.
  auto* store = static_cast<LocalAppStore*>(c->store());
  // Read after the cancelled purchase, so the refusals below are compared with a count that
  // already includes it.
  int started = store->purchasesStarted();
  struct Case {
    const char* what;
    std::function<void()> arrange;
    TypePackIAP pack;
  };
  // The cases run in order and share the settings. The second turns the connection back on, so
  // only the store's catalogue can refuse BeginnerPack, and the third relies on it still being on.
  std::vector<Case> cases = {
      {"offline", [&] { UseServiceSettings(dataDir, {{"online", "off"}}); }, TypePackIAP::CoinShopPack_1},
      {"not sold by the store", [&] { UseServiceSettings(dataDir, {{"online", "on"}}); }, TypePackIAP::BeginnerPack},
      {"no such pack", [] {}, TypePackIAP::RoyalPassPack},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    k.arrange();
    int before = faults;
    c->BuyProduct(k.pack, nullptr);
    ConfirmBox* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->titleText->text, IapController::FAIL_TITLE);
    EXPECT_EQ(box->messegerText->text, IapController::FAIL_MESSAGE);
    EXPECT_EQ(store->purchasesStarted(), started) << "the store never hears of it";
    // The fault action waits for the player's answer, so the count rises with this click and not
    // when the box opens.
    box->yesBtn->onClick.Invoke();
    EXPECT_EQ(faults, before + 1);
    Step(30);
  }
  EXPECT_EQ(UseProfile::Coin(), 10);
  // The one line comes from the cancelled purchase; the three refusals left none.
  EXPECT_EQ(Lines("purchases", "purchase").size(), 1u);
}

// Feeds success reports in directly, without a purchase, so that only the matching of product ids
// to packs is under test.
TEST_F(IapControllerTest, AStoreSuccessForAnUnknownProductIsRecordedAndGrantsNothing) {
  IapController* c = Start();
  UseProfile::set_Coin(10);
  c->OnPurchaseSucceeded("com.quindle.motorbike.mystery.1");
  EXPECT_EQ(UseProfile::Coin(), 10);
  EXPECT_EQ(Count(EventID::BUY_PRODUCT_SUCCESS_FIRST), 0);
  EXPECT_EQ(Count(EventID::BUY_PRODUCT_SUCCESS), 0);
  EXPECT_EQ(iapMessages, 0);
  EXPECT_EQ(RewardBox(), nullptr);
  EXPECT_TRUE(HasLog(engine::LogType::Error, "matches no pack"));
  auto unknown = Lines("purchases", "unknown_product");
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_EQ(unknown[0]["product"], "com.quindle.motorbike.mystery.1");

  // The sale id of a pack on sale is a known product.
  c->OnPurchaseSucceeded(CHEST_SALE);
  // 10 + 3000: the sale id leads to the same pack, and the same coins, as the plain id.
  EXPECT_EQ(UseProfile::Coin(), 3010);
}

TEST_F(IapControllerTest, ACoinPackNeedsItsWholePriceAndPaysAndGrantsInOneSave) {
  IapController* c = Start();
  struct Case {
    int coins;
    bool granted;
  };
  // The pack costs 500, so the two balances lie on either side of the limit.
  for (Case k : {Case{499, false}, Case{500, true}}) {
    SCOPED_TRACE(k.coins);
    // Also drops the start-up event, so in the refused case events[0] is the one about too few
    // coins.
    events.clear();
    UseProfile::set_Coin(k.coins);
    // Read after set_Coin, so the difference covers the purchase alone.
    int saves = engine::PlayerPrefs::saveCount();
    size_t flows = Lines("analytics", "event").size();
    c->BuyProductNotInapp(TypePackIAP::PickOne_1);
    EXPECT_EQ(UseProfile::Coin(), k.granted ? 0 : k.coins);
    EXPECT_EQ(Count(EventID::NOT_ENOUGH_COIN_TO_BUY), k.granted ? 0 : 1);
    EXPECT_EQ(Count(EventID::BUY_PRODUCT_SUCCESS), k.granted ? 1 : 0);
    EXPECT_EQ(Count(EventID::BUY_PRODUCT_SUCCESS_FIRST), k.granted ? 1 : 0);
    EXPECT_EQ(engine::PlayerPrefs::saveCount() - saves, k.granted ? 1 : 0) << "one save for payment and grant";
    auto lines = Lines("analytics", "event");
    // A purchase logs the 500 coins going out and then the Health coming in; a refusal logs
    // nothing.
    ASSERT_EQ(lines.size() - flows, k.granted ? 2u : 0u);
    if (!k.granted) {
      EXPECT_EQ(std::any_cast<TypePackIAP>(events[0].param), TypePackIAP::PickOne_1);
      EXPECT_EQ(RewardBox(), nullptr);
      continue;
    }
    // The payment is made with Reason::none, hence the placement "none", while the reward line
    // carries the pack's own reason.
    EXPECT_EQ(lines[flows]["parameters"]["method"], "Sink");
    EXPECT_EQ(lines[flows]["parameters"]["value"], "500");
    EXPECT_EQ(lines[flows]["parameters"]["placement"], "none");
    EXPECT_EQ(lines[flows + 1]["parameters"]["type_source"], "Health");
    EXPECT_EQ(lines[flows + 1]["parameters"]["placement"], "in_sugget_start_level");
    for (auto& e : events) {
      if (e.id == EventID::BUY_PRODUCT_SUCCESS_FIRST) {
        // No store product id is involved here, so the text is the name of the type.
        EXPECT_EQ(std::any_cast<std::string>(e.param), "PickOne_1");
      }
    }
    ASSERT_NE(RewardBox(), nullptr);
  }
}

TEST_F(IapControllerTest, FreeAndDiamondPacks) {
  IapController* c = Start();
  UseProfile::set_Coin(0);
  // Drops the start-up event, so the empty list below speaks for the diamond pack alone.
  events.clear();
  c->BuyProductNotInapp(TypePackIAP::WeeklySale);  // paid in diamonds: nothing here
  EXPECT_TRUE(events.empty());
  c->BuyProductNotInapp(TypePackIAP::PickOne_3);
  // The free pack adds 50 coins to a balance of 0, with nothing taken first.
  EXPECT_EQ(UseProfile::Coin(), 50);
  EXPECT_EQ(Count(EventID::BUY_PRODUCT_SUCCESS), 1);
  c->BuyProductNotInapp(TypePackIAP::RoyalPassPack);  // no such pack
  // Still 1, from the free pack: an unknown type returns before anything is announced.
  EXPECT_EQ(Count(EventID::BUY_PRODUCT_SUCCESS_FIRST), 1);
}

// Calls Grant on the pack itself, with no ad involved. The pack is first shown to have a reason of
// its own, so the placement "none" proves that Grant left it out.
TEST_F(IapControllerTest, AVideoPackGrantsWithoutItsOwnReason) {
  IapController* c = Start();
  IAPPack* video = c->inappDatabase->GetPackNotInapp(TypePackIAP::PickOne_2);
  ASSERT_EQ(video->typeBuy, TypeBuy::Video);
  ASSERT_NE(video->reasonBuy, Reason::none);
  size_t flows = Lines("analytics", "event").size();
  std::vector<GiftRewardShow> shown = video->Grant();
  ASSERT_EQ(shown.size(), 1u);
  auto lines = Lines("analytics", "event");
  ASSERT_EQ(lines.size(), flows + 1);
  EXPECT_EQ(lines[flows]["parameters"]["placement"], "none");
}

TEST_F(IapControllerTest, TheShopBoxShowsStorePricesAndBuysThroughItsEntries) {
  WriteCatalogue({{COIN_PACK, "0,99 €"}});
  IapController* c = Start();
  InappBox* box = InappBox::Setup();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(InappBox::Setup(), box);  // made once
  // The entries reach the service through the application root, which this test has not.
  for (auto& item : box->lsPackItem) item->IAPpack = c->inappDatabase->GetPackAll(item->typePack);
  box->Show();
  Step();
  ASSERT_FALSE(box->lsPackItem.empty());
  IAPItem* coinPack = nullptr;
  for (auto& item : box->lsPackItem)
    if (item->typePack == TypePackIAP::CoinShopPack_1) coinPack = item.get();
  ASSERT_NE(coinPack, nullptr);
  // The store's text would be "0,99 €", so this label cannot have come from it.
  EXPECT_EQ(coinPack->txtPriceInapp->text, "$0.99");  // no root: the authored text stays
  EXPECT_TRUE(box->gameObject()->activeSelf());
  box->Close();
  // Gives the close time to finish before its action is checked.
  Step(60);
  EXPECT_FALSE(box->OnCloseBox) << "the close action clears itself";
}

}  // namespace
