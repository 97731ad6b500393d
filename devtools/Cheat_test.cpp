// The cheat panel: the lobby scene carries it hidden, the settings popup arms
// it, three presses disarm it (and open it in a developer run), and its
// buttons add coins and experience that are saved at once.
#include "devtools/Cheat.h"

#include <gtest/gtest.h>

#include "app/intItemData.h"
#include "devtools/CheatBox.h"
#include "engine/core/Application.h"
#include "engine/scene/SceneManager.h"
#include "menus/MenusTestKit.h"
#include "menus/UISetting.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_Lobby_TotalInformation.h"

namespace {

// The value stored under an item's key, read back as a fresh start reads it.
int Stored(const intItemData& item) {
  intItemData stored;
  stored.key = item.key;
  stored.Load();
  return stored.value();
}

TEST(CheatCountTest, PressesCountWhileArmedAndDisarmBetweenThreeAndSix) {
  struct Case {
    bool armed;
    int count;
    bool armedAfter;
    int countAfter;
  } cases[] = {
      {true, 0, true, 1}, {true, 1, true, 2}, {true, 2, false, 0}, {true, 5, false, 0},
      {true, 6, true, 0},  // 7 wraps to 0 before the disarm test
      {false, 0, false, 0}, {false, 2, false, 2},
  };
  for (const Case& c : cases) {
    Cheat cheat;
    cheat.isCheat = c.armed;
    cheat.countCheat = c.count;
    cheat.CheckCheat();
    cheat.SetCheat();
    EXPECT_EQ(cheat.isCheat, c.armedAfter) << c.count;
    EXPECT_EQ(cheat.countCheat, c.countAfter) << c.count;
  }
}

// The lobby scene carries the panel, hidden.
class CheatTest : public LobbyTest {
 protected:
  void TearDown() override {
    engine::Application::set_developerMode(false);
    LobbyTest::TearDown();
  }
  void Launch() {
    VariableSystem::set_isFirstInstall(true);
    LobbyTest::Launch();
    Step(30);
    info = UI_Lobby::Instance->UI_totalInformation.get();
    ASSERT_TRUE(info && info->settingBtn && info->settingObj);
    cheat = Cheat::Instance();
    ASSERT_TRUE(cheat) << "the lobby scene places the panel";
    ASSERT_TRUE(cheat->imgCheat);
    ASSERT_TRUE(cheat->GetComponent<CheatBox>());
    EXPECT_FALSE(cheat->imgCheat->gameObject()->activeSelf()) << "hidden until revealed";
  }
  // A tap where the player sees the button, once it can be clicked.
  bool Click(const std::string& path) {
    engine::Vector2 at;
    engine::GameObject* go = engine::GameObject::FindPath(path);
    if (!go || !engine::ScreenUI::Get().ClickableAt(go, at)) return false;
    Tap(at.x, at.y);
    return true;
  }
  UI_Lobby_TotalInformation* info = nullptr;
  Cheat* cheat = nullptr;
};

// Every player opens the settings and then presses around; the third press
// opens the panel only in a developer run, and there its buttons work.
TEST_F(CheatTest, AfterTheSettingsPopupOpensTheThirdPressDisarmsAndOpensThePanelOnlyForADeveloper) {
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "developer run" : "plain run");
    engine::Application::set_developerMode(developer);
    Launch();
    info->settingBtn->Press();
    Step(1);
    ASSERT_TRUE(cheat->isCheat);
    info->settingObj->GetComponent<UISetting>()->btnExit->Press();
    Step(1);
    // Presses on an empty strip at the bottom of the lobby.
    const int expected[] = {1, 2, 0, 0};
    for (int i = 0; i < 4; ++i) {
      Tap(600, 20);
      EXPECT_EQ(cheat->countCheat, expected[i]) << "press " << i + 1;
      EXPECT_EQ(cheat->isCheat, i < 2) << "press " << i + 1;
      EXPECT_EQ(cheat->imgCheat->gameObject()->activeSelf(), developer && i >= 2) << "press " << i + 1;
    }
    if (developer) {
      int coins = data->coin.value();
      int experience = data->experience.value();
      ASSERT_TRUE(Click("Cheat/Panel/PlusCoins"));
      EXPECT_EQ(data->coin.value(), coins + Cheat::PLUS_COINS);
      ASSERT_TRUE(Click("Cheat/Panel/PlusExperience"));
      EXPECT_EQ(data->experience.value(), experience + Cheat::PLUS_EXPERIENCE);
      ASSERT_TRUE(Click("Cheat/Panel/Close"));
      EXPECT_FALSE(cheat->imgCheat->gameObject()->activeSelf());
    }
    engine::SceneManager::LoadScene("Boot");  // the next launch
    Step(2);
  }
}

TEST_F(CheatTest, ThePanelsButtonsAddCoinsAndExperienceSavedAndShownInTheLobby) {
  Launch();
  int coins = data->coin.value();
  cheat->OnclickPlusUSD();
  EXPECT_EQ(data->coin.value(), coins + Cheat::PLUS_COINS);
  EXPECT_EQ(Stored(data->coin), coins + Cheat::PLUS_COINS);
  EXPECT_EQ(info->MoneyText->text, std::to_string(coins + Cheat::PLUS_COINS));

  data->coin.max = data->coin.value() + 5;
  cheat->OnclickPlusUSD();
  EXPECT_EQ(data->coin.value(), data->coin.max) << "the coin item stops at its maximum";

  int experience = data->experience.value();
  cheat->OnclickPlusEXP();
  EXPECT_EQ(data->experience.value(), experience + Cheat::PLUS_EXPERIENCE);
  EXPECT_EQ(Stored(data->experience), experience + Cheat::PLUS_EXPERIENCE);
  EXPECT_GT(data->level.value(), 1) << "a thousand experience passes the first level";
  EXPECT_EQ(info->LevelText->text, "LEVEL " + std::to_string(data->level.value()));

  cheat->isCheat = true;
  cheat->countCheat = 2;
  cheat->OnclickClose();
  EXPECT_FALSE(cheat->imgCheat->gameObject()->activeSelf());
  EXPECT_FALSE(cheat->isCheat);
  EXPECT_EQ(cheat->countCheat, 0);

  cheat->OnclickLoadScene();
  Step(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Lobby");
  ASSERT_TRUE(Cheat::Instance()) << "the reloaded lobby's own panel";
  EXPECT_FALSE(Cheat::Instance()->imgCheat->gameObject()->activeSelf());
}

}  // namespace
