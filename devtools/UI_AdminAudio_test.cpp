// The administrator screens over the lobby: opened through the screen
// framework (and by a developer run's overlay buttons), their rows, bars and
// what they keep; and the lobby's administrator reward.
#include "devtools/UI_AdminAudio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/GameSetting.h"
#include "core/AudioController.h"
#include "core/SingleTool.h"
#include "devtools/AdminShortcut.h"
#include "devtools/UI_AdminMotorbike.h"
#include "engine/core/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_Shop.h"
#include "race/GamePlaying.h"
#include "race/UI_RewardMessage.h"
#include "riding/MotorbikeController.h"

namespace {

// Fixture that runs the administrator screens over a launched lobby and keeps the current settings
// at hand for the tests.
class AdminScreenTest : public LobbyTest {
 protected:
  void Launch() {
    // Set ahead of the base launch, so the game already starts up as a first installation.
    VariableSystem::set_isFirstInstall(true);
    LobbyTest::Launch();
    Step(30);
    // Read after the launch and its frames. The fatal check below needs a function that returns
    // void, which is why the settings are kept in a member instead of being returned.
    setting = GameSetting::Current();
    ASSERT_TRUE(setting && UI_Lobby::Instance);
  }
  // Shows a screen and steps two frames, so its rows are laid out and its template is gone before
  // a test looks at it. The result can be null, so callers assert it.
  template <class T>
  T* Open() {
    T* screen = UI::Show<T>();
    Step(2);
    return screen;
  }
  // The rows the screen laid out under the row template's parent.
  static std::vector<engine::Transform*> Rows(UI* screen) {
    std::vector<engine::Transform*> rows;
    // The path starts from the screen object's own name, so one helper serves both screens. A
    // missing path gives an empty list, which the callers' size checks then report.
    engine::GameObject* items = engine::GameObject::FindPath(screen->gameObject()->name() + "/Panel/Items");
    if (!items) return rows;
    for (engine::Transform* t : items->transform()->children()) rows.push_back(t);
    return rows;
  }
  void ReachByOverlay(bool developer);
  GameSetting* setting = nullptr;
};

TEST_F(AdminScreenTest, SoundRowsRunFivePerLineAndTheBarsEditTheSelectedItemInMemory) {
  Launch();
  AudioController* audio = AudioController::instance();
  ASSERT_GE(audio->items.size(), 7u);
  UI_AdminAudio* screen = Open<UI_AdminAudio>();
  ASSERT_TRUE(screen);
  auto rows = Rows(screen);
  ASSERT_EQ(rows.size(), audio->items.size()) << "the row template is gone, one row per item";
  const engine::Vector3 first = rows[0]->localPosition();
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(rows[i]->gameObject()->name(), audio->items[i].ID);
    // The steps and the five columns are written out as numbers here, so a changed layout constant
    // in the screen makes the test fail.
    EXPECT_FLOAT_EQ(rows[i]->localPosition().x, first.x + 250.0f * static_cast<float>(i % 5)) << i;
    EXPECT_FLOAT_EQ(rows[i]->localPosition().y, first.y - 43.0f * static_cast<float>(i / 5)) << i;
  }
  // The first row is selected and the bars show its item.
  AudioController::Item& item = audio->items[0];
  ASSERT_EQ(screen->_selectedAudioItem, &item);
  EXPECT_FLOAT_EQ(screen->UI_controllerVolume->value(), item.maxVolume);
  EXPECT_FLOAT_EQ(screen->UI_controllerBasePitch->value(), item.minPitch / 10);

  // Choosing the third row by its button selects its item without changing it.
  AudioController::Item& third = audio->items[2];
  // Kept to show that filling the bars from a selection does not write back into the item.
  const float thirdMax = third.maxPitch;
  // Runs the button's own click event rather than calling UI_OnItemClick, so the callback given to
  // the row is covered too.
  rows[2]->gameObject()->GetComponent<engine::UIButton>()->onClick.Execute();
  ASSERT_EQ(screen->_selectedAudioItem, &third);
  EXPECT_FLOAT_EQ(third.maxPitch, thirdMax);
  EXPECT_TRUE(rows[2]->gameObject()->GetComponent<engine::UIToggle>()->value());

  // A minimum above zero makes the difference distinct from the maximum: 0.5 less 0.2 is 0.3.
  third.minVolume = 0.2f;
  screen->UI_controllerVolume->set_value(0.5f);
  EXPECT_FLOAT_EQ(third.maxVolume, 0.5f);
  EXPECT_FLOAT_EQ(third.diffVolume, 0.3f);
  EXPECT_EQ(screen->UI_controllerVolumeLabel->text(), "50");
  // The minimum is moved first, so the maximum's handler works out the difference from the new
  // minimum: 0.25 x 10 = 2.5, less 0.5, is 2.
  screen->UI_controllerBasePitch->set_value(0.05f);
  screen->UI_controllerMaxPitch->set_value(0.25f);
  EXPECT_FLOAT_EQ(third.minPitch, 0.5f);
  EXPECT_FLOAT_EQ(third.maxPitch, 2.5f);
  EXPECT_FLOAT_EQ(third.diffPitch, 2.0f);
  EXPECT_EQ(screen->UI_controllerMaxPitchLabel->text(), "2.5");

  screen->OnBack();
  Step(2);
  // As these tests use it, IsNullOrClose is true for a screen that is open and false once it has
  // closed, whatever its name suggests.
  EXPECT_FALSE(UI::IsNullOrClose("UI_AdminAudio"));
  EXPECT_FLOAT_EQ(third.maxPitch, 2.5f) << "edits stay for the run";
}

TEST_F(AdminScreenTest, MotorbikeTuningAddsAnEntryPerModelAndLeavingSavesTheOffsets) {
  Launch();
  // Emptied so that every entry found below must have been added by the screen's start.
  setting->adminMotorbikes.clear();
  const size_t models = data->motorbikeDatas.size();
  // Two models are needed to measure the step between rows and to check that a reset reaches an
  // unselected entry.
  ASSERT_GE(models, 2u);
  UI_AdminMotorbike* screen = Open<UI_AdminMotorbike>();
  ASSERT_TRUE(screen);
  ASSERT_EQ(setting->adminMotorbikes.size(), models);
  for (size_t i = 0; i < models; ++i) {
    // Entries follow the order of the game data, and a new one starts with no offset.
    EXPECT_EQ(setting->adminMotorbikes[i].companyModelName, data->motorbikeDatas[i]->companyModelName());
    EXPECT_EQ(setting->adminMotorbikes[i].speed, 0);
  }
  auto rows = Rows(screen);
  ASSERT_EQ(rows.size(), models);
  EXPECT_NEAR(rows[1]->localPosition().y, rows[0]->localPosition().y - 57.8f, 1e-3);

  // The first model is selected: its stock values under the bars.
  GameSetting::AdminMotorbike& entry = setting->adminMotorbikes[0];
  // Compared by address: the screen edits the entry in the settings' own list, not a copy.
  ASSERT_EQ(screen->_selectedMotorbike, &entry);
  ASSERT_TRUE(entry.motorbike);
  EXPECT_FLOAT_EQ(screen->UI_baseSpeed, entry.motorbike->speed.totalTop());
  // The stock slider shows the base as a share of the maximum, on the same scale as the bar above
  // it.
  EXPECT_NEAR(screen->UI_defaultSpeed->value(), screen->UI_baseSpeed / UI_Shop::MAX_SPEED, 1e-5);

  // Ten more km/h of top speed; the stock value gives an offset of 0 again.
  screen->UI_speed->set_value((screen->UI_baseSpeed + 10) / UI_Shop::MAX_SPEED);
  // The bar's share times the maximum gives the base plus 10, and taking the base off leaves 10.
  // The tolerance covers the rounding of that division and multiplication.
  EXPECT_NEAR(entry.speed, 10, 1e-3);
  screen->UI_torque->set_value((screen->UI_baseTorque + 4) / UI_Shop::MAX_TORQUE);
  EXPECT_NEAR(entry.torque, 4, 1e-3);
  EXPECT_EQ(screen->UI_torqueLabel->text(), SingleTool::ToStringN_(screen->UI_baseTorque + 4));
  screen->UI_speed->set_value(screen->UI_baseSpeed / UI_Shop::MAX_SPEED);
  EXPECT_NEAR(entry.speed, 0, 1e-3);
  // The speed offset is made nonzero again so that the reset has something to clear on the
  // selected entry.
  screen->UI_speed->set_value((screen->UI_baseSpeed + 10) / UI_Shop::MAX_SPEED);

  // Reset zeroes every entry, not only the selected one.
  setting->adminMotorbikes[1].torque = 3;
  screen->UI_OnResetClick();
  EXPECT_EQ(entry.speed, 0);
  EXPECT_EQ(entry.torque, 0);
  EXPECT_EQ(setting->adminMotorbikes[1].torque, 0);
  // Reset also selects the row again, which brings the bar back to the stock value.
  EXPECT_NEAR(screen->UI_speed->value(), screen->UI_baseSpeed / UI_Shop::MAX_SPEED, 1e-5);

  // Changed after the reset, so a nonzero offset is there for leaving the screen to save.
  screen->UI_curve->set_value((screen->UI_baseCurve + 2) / UI_Shop::MAX_CURVE);
  screen->OnBack();
  Step(2);
  // A stored field's key is the settings prefix, the list name, the entry's index and the field
  // name.
  const std::string key = GameSetting::PLAYER_PREFS_CATEGORY + "adminMotorbikes.0.";
  EXPECT_EQ(engine::PlayerPrefs::GetString(key + "companyModelName"), entry.companyModelName);
  EXPECT_NEAR(engine::PlayerPrefs::GetFloat(key + "curve", 0), 2, 1e-3);
  // The last index is checked as well, to show that saving goes through to the end of the list.
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(GameSetting::PLAYER_PREFS_CATEGORY + "adminMotorbikes." +
                                          std::to_string(models - 1) + ".companyModelName"));
}

// Taps the overlay's two buttons (52 and 90 pixels from the top) by input
// script; both screens open in a developer run only.
void AdminScreenTest::ReachByOverlay(bool developer) {
  // Set before the launch, so the lobby comes up in the mode being tested.
  engine::Application::set_developerMode(developer);
  Launch();
  const int h = engine::Screen::height();
  // Builds a script that presses on frame 2 and lifts on frame 3 at the same point. Script y
  // counts from the bottom, so a distance from the top is taken from the screen height.
  auto tap = [h](int fromTop) {
    const std::string at = ", \"x\": 60, \"y\": " + std::to_string(h - fromTop) + "}";
    return "[{\"frame\": 2, \"touch\": \"down\"" + at + ", {\"frame\": 3, \"touch\": \"up\"" + at + "]";
  };
  // 68 is 16 pixels below the first button's 52, and 106 further down is 16 below the second's 90,
  // so both taps land inside the buttons.
  ASSERT_TRUE(RunInputScript(tap(68), 10));
  Step(2);
  // One expectation serves both modes: the tap opens the screen in a developer run, and the same
  // tap opens nothing in a plain one.
  EXPECT_EQ(UI::IsNullOrClose("UI_AdminAudio"), developer);
  if (developer) {
    EXPECT_EQ(engine::DebugOverlay::Get().items().size(), 1u) << "over an open screen only the monitor is drawn";
    // The first screen must close before the next tap, because the overlay's buttons are not drawn
    // over an open screen.
    if (auto* audio = engine::FindObjectOfType<UI_AdminAudio>()) audio->OnBack();
    Step(3);
  }
  ASSERT_TRUE(RunInputScript(tap(106), 10));
  Step(2);
  EXPECT_EQ(UI::IsNullOrClose("UI_AdminMotorbike"), developer);
}

TEST_F(AdminScreenTest, ADeveloperRunReachesBothScreensByItsOverlayButtons) { ReachByOverlay(true); }

TEST_F(AdminScreenTest, APlainRunHasNoWayToThem) { ReachByOverlay(false); }

TEST_F(AdminScreenTest, TheAdministratorRewardReportsOnlyWhatItsCallbackChanged) {
  Launch();
  // A leftover map name, so the check below proves that the reward clears it.
  GamePlaying::instance()->raceData.mapName = "Hillside";
  struct Case {
    bool message;
    int coins;
    bool shown;
  } cases[] = {{false, 500, false}, {true, 0, false}, {true, 500, true}};
  // The message appears only when it is switched on and the callback changed the coins; the first
  // two cases each lack one of these.
  for (const Case& c : cases) {
    setting->set_adminRewardMessage(c.message);
    data->coin.set_value(data->coin.value() + 7);  // an earlier change the reward must not report
    // Taken after the extra 7 coins, so the total checked later differs from it by the callback's
    // share alone.
    int before = data->coin.value();
    bool ran = false;
    UI_Lobby::Instance->ShowAdminReward([&] {
      ran = true;
      if (c.coins) data->coin.set_value(data->coin.value() + c.coins);
    });
    Step(2);
    EXPECT_TRUE(ran);
    EXPECT_EQ(data->coin.value(), before + c.coins);
    EXPECT_TRUE(GamePlaying::instance()->raceData.mapName.empty()) << "no race is pending";
    EXPECT_EQ(UI::IsNullOrClose("UI_RewardMessage"), c.shown) << c.message << " " << c.coins;
    if (auto* message = engine::FindObjectOfType<UI_RewardMessage>(); message && c.shown) {
      EXPECT_EQ(message->UI_title->text(), "Administrator");
      EXPECT_EQ(message->UI_contents->text(), "Reward received from manager.");
      message->Close();
      Step(3);
    }
  }
}

}  // namespace
