// Pictures of the shop drawn offscreen at 1280 x 720 and written to
// screenshots/ for a person to look at: the motorbike and suit lists of the
// drawer, then the carousel under the bike on its stand, first with the owned
// bike and then with a bike still to buy.
#include <gtest/gtest.h>

#include "app/GameData.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_PurchaseEngineOil.h"
#include "menus/UI_PurchaseHelmet.h"
#include "menus/UI_Shop.h"

namespace {

using GLShopTest = GLMenuTest;

TEST_F(GLShopTest, TheCarouselRunsUnderTheBikeOnItsStand) {
  LaunchToLobby();
  ASSERT_TRUE(OpenSceneFromLobby("Lobby/UI_Lobby/Panel/ShopButton", "Shop"));
  ASSERT_TRUE(UI_Shop::Instance);
  // The motorbike list opens with the shop; the showroom tab slides it away.
  auto list = Picture("ShopMotorbikeList.png");
  EXPECT_GT(Share(*list, 500, 200, 940, 560, DrawerRow), 0.4f) << "the dark rows of the drawer";
  ASSERT_TRUE(Click("Shop/Lists/Tabs/Suits"));
  Step(30);
  auto suits = Picture("ShopSuitList.png");
  EXPECT_EQ(UI_Shop::Instance->_inside, 1);
  EXPECT_GT(Share(*suits, 500, 200, 940, 560, DrawerRow), 0.4f);
  // The riders tab lists nothing and says so.
  ASSERT_TRUE(Click("Shop/Lists/Tabs/Riders"));
  Step(30);
  Picture("ShopRidersTab.png");
  EXPECT_TRUE(UI_Shop::Instance->ridersNote->activeInHierarchy());
  ASSERT_TRUE(Click("Shop/Lists/Tabs/Showroom"));
  Step(30);
  auto owned = Picture("ShopCarousel.png");
  EXPECT_GT(Share(*owned, 300, 280, 1000, 520, Paint), 0.03f) << "the bike on the stand";
  // Pixel rows count from the bottom. The cards: dark panels along the bottom, the one on show framed in orange.
  auto dark = [](engine::Color c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.35f; };
  EXPECT_GT(Share(*owned, 200, 30, 1040, 160, dark), 0.4f);
  EXPECT_GT(Share(*owned, 150, 20, 1150, 175, Orange), 0.005f);
  ASSERT_TRUE(Click("Shop/Shop Canvas/Right"));
  Step(90);
  auto locked = Picture("ShopCarouselLocked.png");
  EXPECT_TRUE(UI_Shop::Instance->BuyBtnMoney->gameObject()->activeInHierarchy());
  auto green = [](engine::Color c) { return c.g > 0.5f && c.r < 0.4f && c.b < 0.5f; };
  EXPECT_GT(Share(*locked, 990, 470, 1240, 530, green), 0.3f) << "the buy button";
}

// The lobby panel's change button opens the engine-oil list; the helmet list
// shows an advert pack beside priced ones.
TEST_F(GLShopTest, ThePurchaseListsReadAsListsOfPacks) {
  LaunchToLobby();
  ASSERT_TRUE(Click("Lobby/TotalInformation/Basic/Engine Oil/Change"));
  ASSERT_TRUE(StepUntil([] { return engine::FindObjectOfType<UI_PurchaseEngineOil>() != nullptr; }, 60));
  Step(30);
  auto oil = Picture("PurchaseEngineOil.png");
  auto card = [](engine::Color c) { return c.b > c.r && c.r < 0.3f && c.g < 0.3f; };
  EXPECT_GT(Share(*oil, 340, 150, 940, 560, card), 0.3f) << "the dark cards of the rows";
  ASSERT_TRUE(Click("UI_PurchaseEngineOil/Panel/Back"));
  Step(70);
  UI::Show<UI_PurchaseHelmet>(nullptr);
  Step(30);
  auto helmets = Picture("PurchaseHelmet.png");
  auto violet = [](engine::Color c) { return c.r > 0.4f && c.b > 0.6f && c.g < 0.4f; };
  EXPECT_GT(Share(*helmets, 800, 150, 1000, 600, violet), 0.01f) << "the advert button";
}

}  // namespace
