// The purchase packs' shop box drawn offscreen at 1280 x 720 over the lobby,
// written to screenshots/ for a person to look at, and a pack bought through
// the test store by the buttons a player presses.
#include <gtest/gtest.h>

#include <fstream>

#include "app/GameController.h"
#include "core/EventDispatcher.h"
#include "engine/render/Texture2D.h"
#include "menus/MenusTestKit.h"
#include "menus/RewardIAPBox.h"
#include "services/InappBox.h"
#include "services/IapController.h"
#include "services/UseProfile.h"
#include "services/platform/LocalAppStore.h"
#include "ui/ConfirmBox.h"

namespace {

using GLShopBoxTest = GLMenuTest;

TEST_F(GLShopBoxTest, TheShopBoxListsPacksWithStorePricesAndBuysThroughTheTestStore) {
  std::filesystem::create_directories(dataDir);
  std::ofstream(dataDir + "/" + LocalAppStore::CATALOGUE_FILE)
      << R"({"com.quindle.motorbike.coinpack1.1": "0,99 €", "com.quindle.motorbike.beginnerpack.1": "1,99 €"})";
  LaunchToLobby();
  IapController* service = GameController::Instance()->iapController.get();
  ASSERT_NE(service, nullptr);
  ASSERT_TRUE(service->inappDatabase);
  service->Init();
  Step(2);
  ASSERT_TRUE(service->isInited);

  InappBox* box = InappBox::Setup();
  ASSERT_NE(box, nullptr);
  box->Show();
  Step(60);
  auto picture = Picture("ShopBox.png");
  auto green = [](engine::Color c) { return c.g > 0.55f && c.r < 0.4f && c.b < 0.5f; };
  EXPECT_GT(Share(*picture, 200, 60, 1080, 660, Orange), 0.01f) << "the banner";
  EXPECT_GT(Share(*picture, 200, 60, 1080, 660, green), 0.03f) << "the buy buttons";
  engine::GameObject* price = engine::GameObject::FindPath("ShopBox/MainPanel/Packs/Pack 3/Buy/Label");
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->GetComponent<engine::Text>()->text, "0,99 €");
  // A change of language writes the store's price again.
  price->GetComponent<engine::Text>()->text = "-";
  EventDispatcher::EventDispatcher::Instance()->PostEvent(EventID::CHANGE_LANGUAGE);
  EXPECT_EQ(price->GetComponent<engine::Text>()->text, "0,99 €");
  // A pack the store does not sell keeps the price shown until it does.
  EXPECT_EQ(engine::GameObject::FindPath("ShopBox/MainPanel/Packs/Pack 4/Buy/Label")->GetComponent<engine::Text>()->text,
            "$4.99");

  UseProfile::set_Coin(20);
  ASSERT_TRUE(Click("ShopBox/MainPanel/Packs/Pack 1/Buy"));
  Step(30);
  ConfirmBox* store = ConfirmBox::instance ? ConfirmBox::instance->GetComponent<ConfirmBox>() : nullptr;
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->titleText->text, LocalAppStore::BOX_TITLE);
  Picture("ShopBoxTestPurchase.png");
  ASSERT_TRUE(Click("ConfirmBox/MainPanel/YesButton"));
  Step(30);
  EXPECT_EQ(UseProfile::Coin(), 1020);  // the beginner pack's 1000 coins
  engine::GameObject* reward = engine::GameObject::Find("RewardIAPBox");
  ASSERT_NE(reward, nullptr);
  EXPECT_TRUE(reward->activeSelf());
  EXPECT_TRUE(reward->GetComponent<RewardIAPBox>()->smallReward);  // coins and health

  // A pack paid with coins buys from its entry too, once the rewards are claimed.
  ASSERT_TRUE(Click("RewardIAPBox/MainPanel/Claim"));
  Step(60);
  ASSERT_TRUE(Click("ShopBox/MainPanel/Packs/Pack 5/Buy"));
  Step(10);
  EXPECT_EQ(UseProfile::Coin(), 520);
}

}  // namespace
