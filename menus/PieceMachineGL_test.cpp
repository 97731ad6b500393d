// Pictures of the upgrade-piece boxes drawn offscreen at 1280 x 720 and
// written to screenshots/ for a person to look at: the box list, and the
// slot machine spinning and showing its result, and a motorbike's status.
#include <gtest/gtest.h>

#include "app/GameData.h"
#include "engine/render/Texture2D.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_PurchaseUpgradePiece.h"
#include "menus/UI_UpgradePieceGameMachine.h"
#include "race/UI_MotorbikeStatus.h"

namespace {

using GLPieceMachineTest = GLMenuTest;

TEST_F(GLPieceMachineTest, TheBoxListAndTheSlotMachineReadAsWhatTheyAre) {
  LaunchToLobby();
  GameData* data = GameData::instance.get();
  ASSERT_TRUE(data);
  // The coins are set to exactly the price of box 2, enough for the purchase clicked below.
  data->coin.set_value(data->upgradePieceDatas[2].coin);
  // Both values are 10, which is also the sum expected from the four reels at the end.
  data->upgradePieceDatas[2].upgradePiece = {10, 10};
  ASSERT_TRUE(UI_PurchaseUpgradePiece::Show(true));
  Step(20);
  auto list = Picture("PieceBoxList.png");
  auto card = [](engine::Color c) { return c.b > c.r && c.r < 0.3f && c.g < 0.3f; };
  auto green = [](engine::Color c) { return c.g > 0.6f && c.r < 0.4f && c.b < 0.5f; };
  EXPECT_GT(Share(*list, 330, 170, 950, 520, card), 0.3f) << "the dark cards of the rows";
  // Share samples every fourth pixel each way, here 38 columns by 50 rows, so more than 190 of
  // 1900 samples must be green.
  EXPECT_GT(Share(*list, 800, 300, 950, 500, green), 0.1f) << "the coin buttons of the priced boxes";

  ASSERT_TRUE(Click("UI Root (2D)/UI_PurchaseUpgradePiece/Panel/List/Grid/2/Coin Button"));
  engine::Ref<UI_UpgradePieceGameMachine> machine;
  // The condition assigns as it polls, so machine holds the instance from the first frame it
  // exists.
  ASSERT_TRUE(StepUntil([&] { return (machine = UI_UpgradePieceGameMachine::instance) != nullptr; }, 30));
  ASSERT_TRUE(StepUntil([&] { return machine->_stop; }, 400));
  auto spin = Picture("PieceMachineSpin.png");
  auto red = [](engine::Color c) { return c.r > 0.85f && c.g < 0.15f && c.b < 0.15f; };
  // Dim stops at a red of 0.35 and lit begins above 0.85, so no pixel can count as both an unlit
  // and a lit LED.
  auto dim = [](engine::Color c) { return c.r > 0.2f && c.r < 0.35f && c.g < 0.05f && c.b < 0.05f; };
  EXPECT_GT(Share(*spin, 300, 180, 980, 540, dim), 0.05f) << "the unlit LEDs of the four reels";
  ASSERT_TRUE(StepUntil([&] { return machine->_resultShown; }, 900));
  Step(150);  // the result blinks and stays lit
  auto result = Picture("PieceMachineResult.png");
  const int total = machine->_addPieces[0] + machine->_addPieces[1] + machine->_addPieces[2] + machine->_addPieces[3];
  EXPECT_EQ(total, 10);
  EXPECT_GT(Share(*result, 300, 180, 980, 540, red), 0.02f) << "the lit bars of the result";
  EXPECT_GT(Share(*result, 480, 40, 800, 120, Orange), 0.1f) << "the OK button";
}

TEST_F(GLPieceMachineTest, TheMotorbikeStatusShowsTheBikeAndItsBars) {
  LaunchToLobby();
  GameData* data = GameData::instance.get();
  ASSERT_TRUE(data && data->selectPurchaseMotorbike());
  ASSERT_TRUE(UI_MotorbikeStatus::Show(data->selectPurchaseMotorbike()));
  Step(10);
  auto status = Picture("MotorbikeStatus.png");
  EXPECT_GT(Share(*status, 280, 300, 540, 420, Paint), 0.1f) << "the bike's picture";
  // All three channels must be high, which Paint would reject: (0.8, 0.8, 0.9) has a spread of
  // only 0.1, under the 0.3 that Paint asks for.
  auto pale = [](engine::Color c) { return c.r > 0.75f && c.g > 0.75f && c.b > 0.85f; };
  EXPECT_GT(Share(*status, 660, 200, 1000, 480, pale), 0.02f) << "the base bars";
}

}  // namespace
