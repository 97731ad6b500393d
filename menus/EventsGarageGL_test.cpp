// Pictures of the events screen, the garage and a world-record board drawn
// offscreen at 1280 x 720 and written to screenshots/ for a person to look
// at, reached by the clicks a player makes: the events with a reward to
// claim, the garage's motorbike and suit lists beside the bike on its stand,
// and the board of the game service's local profile.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameData.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_Event.h"
#include "menus/UI_Garage.h"
#include "race/UI_Leaderboard.h"

namespace {

using GLEventsGarageTest = GLMenuTest;

TEST_F(GLEventsGarageTest, TheEventsListCategoriesBarsAndAClaimableReward) {
  LaunchToLobby();
  GameData* data = GameData::instance.get();
  ASSERT_TRUE(data && data->eventDatas.size() > 3);
  data->SetRewardEvent(data->eventDatas[0].name);
  data->eventDatas[1].complete = 0.4f;
  ASSERT_TRUE(Click("Lobby/TotalInformation/Close"));
  ASSERT_TRUE(Click("Lobby/UI_Lobby/Panel/EventButton"));
  ASSERT_TRUE(StepUntil([] { return UI_Event::instance && !UI::IsNullOrClose(UI_Event::instance.get()); }, 120));
  Step(30);
  auto events = Picture("Events.png");
  // Pixel rows count from the bottom. The orange tab of the open category at the left, the rows at the right.
  EXPECT_GT(Share(*events, 100, 480, 340, 560, Orange), 0.3f) << "the selected category";
  auto card = [](engine::Color c) { return c.b > c.r && c.r < 0.25f && c.g < 0.28f; };
  EXPECT_GT(Share(*events, 480, 120, 1100, 460, card), 0.3f) << "the dark event rows";
  auto green = [](engine::Color c) { return c.g > 0.5f && c.r < 0.4f && c.b < 0.5f; };
  EXPECT_GT(Share(*events, 950, 380, 1120, 460, green), 0.05f) << "the claim button of the first row";
  ASSERT_TRUE(Click("UI_Event/Panel/Categories/4"));
  Step(10);
  EXPECT_EQ(UI_Event::category, GameData::EventCategory::Mileage);
  Picture("EventsMileage.png");
}

TEST_F(GLEventsGarageTest, TheGarageListsWhatIsOwnedBesideTheBike) {
  LaunchToLobby();
  ASSERT_TRUE(OpenSceneFromLobby("Lobby/UI_Lobby/Panel/GarageButton", "Garage"));
  ASSERT_TRUE(UI_Garage::Instance);
  auto bikes = Picture("GarageMotorbikes.png");
  EXPECT_GT(Share(*bikes, 500, 200, 940, 560, DrawerRow), 0.4f) << "the dark rows of the drawer";
  ASSERT_TRUE(Click("Garage/Lists/Tabs/Suits"));
  Step(30);
  auto suits = Picture("GarageSuits.png");
  EXPECT_EQ(UI_Garage::Instance->inside, 1);
  EXPECT_GT(Share(*suits, 500, 200, 940, 560, DrawerRow), 0.4f);
  UI_Garage::Instance->OnBack();
  Step(40);
  auto stand = Picture("GarageStand.png");
  EXPECT_EQ(UI_Garage::Instance->inside, -1);
  EXPECT_GT(Share(*stand, 300, 200, 1000, 520, Paint), 0.03f) << "the bike on the stand";
}

// Fourteen riders on the board and the local player twelfth: the top five,
// the gap and the rows around the player, the player's row marked.
TEST_F(GLEventsGarageTest, TheLocalProfilesBoardShowsTheTopAndTheRowsAroundThePlayer) {
  nlohmann::json rows = nlohmann::json::array();
  const char* names[] = {"Mika", "Jun", "Lena", "Tariq", "Sofia", "Bram", "Ines", "Kofi", "Yuna", "Omar", "Ada",
                         "Pavel", "Rosa", "Theo"};
  const char* nations[] = {"KR", "JP", "DE", "US", "IT", "FR"};
  const char* classes[] = {"SS", "S", "A", "B", "C"};
  for (int i = 0; i < 14; ++i)
    rows.push_back({{"playerId", "rider-" + std::to_string(i)}, {"playerName", names[i]}, {"value", 92.5 + 1.75 * i},
                    {"metadata", std::string("v1_") + nations[i % 6] + "_" + classes[i % 5]}});
  rows[11]["playerId"] = "local-player";
  std::filesystem::create_directories(dataDir);
  std::ofstream(dataDir + "/leaderboards.json") << nlohmann::json{{"boards", {{"leaderboard_hillside", rows}}}}.dump();
  LaunchToLobby({{"gameService", {{"localProfile", true}, {"playerName", "Pavel"}}}});
  ASSERT_TRUE(Click("Lobby/TotalInformation/Close"));
  ASSERT_TRUE(Click("Lobby/UI_Lobby/Panel/GameServiceButton"));
  ASSERT_TRUE(Click("Lobby/UI_Lobby/Panel/GooglePlayGames/Leaderboards"));
  ASSERT_TRUE(StepUntil([] { return engine::FindObjectOfType<UI_Leaderboard>() != nullptr; }, 60));
  Step(20);
  auto board = Picture("WorldRecordBoard.png");
  UI_Leaderboard* screen = engine::FindObjectOfType<UI_Leaderboard>();
  ASSERT_TRUE(screen && screen->UI_rows.size() == 10u);
  EXPECT_EQ(screen->UI_rows[0].userName->text(), "1. Mika");
  EXPECT_EQ(screen->UI_rows[5].totalLapTime->text(), "\xC2\xB7\xC2\xB7\xC2\xB7");
  EXPECT_EQ(screen->UI_rows[6].userName->text(), "10. Omar");
  EXPECT_EQ(screen->UI_rows[8].userName->text(), "12. Pavel");
  EXPECT_TRUE(screen->UI_rows[8].mine->activeSelf());
  EXPECT_EQ(screen->UI_rows[0].totalLapTime->text(), "01:32.500");
  // Pixel rows count from the bottom: the amber mark of the player's row (the ninth), on the dark sheet.
  auto amber = [](engine::Color c) { return c.r > 0.45f && c.g > 0.25f && c.r > 2 * c.b; };
  EXPECT_GT(Share(*board, 240, 178, 1040, 202, amber), 0.6f) << "the player's row";
  EXPECT_LT(Share(*board, 240, 218, 1040, 242, amber), 0.1f) << "the row above it";
}

}  // namespace
