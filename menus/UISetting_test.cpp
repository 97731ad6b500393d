// The lobby's settings popup: what it shows when it opens, each choice saved
// at once, the volume texts, and the cheat panel armed only where one exists.
#include "menus/UISetting.h"

#include <gtest/gtest.h>

#include "app/GameSetting.h"
#include "app/VariableSystem.h"
#include "devtools/Cheat.h"
#include "engine/io/PlayerPrefs.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_Lobby_TotalInformation.h"

namespace {

// Launch brings up the lobby and fills the three pointers, so every test calls it before OpenPopup
// or any use of them. The pointers are plain observers; the scene owns the objects.
class SettingsPopupTest : public LobbyTest {
 protected:
  void Launch() {
    // Set before the base launch, so the game already starts with it.
    VariableSystem::set_isFirstInstall(true);
    // The qualifier is needed: this Launch hides the base one, and a bare call would recurse
    // without end.
    LobbyTest::Launch();
    Step(30);
    setting = GameSetting::Current();
    // A gtest ASSERT returns without a value, so Launch has to stay void and hand over what it
    // finds through members.
    ASSERT_TRUE(setting && UI_Lobby::Instance && UI_Lobby::Instance->UI_totalInformation);
    info = UI_Lobby::Instance->UI_totalInformation.get();
    ASSERT_TRUE(info->settingObj && info->settingBtn);
    popup = info->settingObj->GetComponent<UISetting>();
    ASSERT_TRUE(popup);
  }
  // Presses the lobby's real button instead of activating the popup, so the tests cover the path a
  // player takes. The step lets the opening run before anything is checked.
  void OpenPopup() {
    info->settingBtn->Press();
    Step(1);
  }
  // Adds three booleans, giving 0 to 3; a result of 1 proves that the old marker went off as well
  // as the new one on.
  int Markers() const {
    return popup->imgSelectedButtonCtr->activeSelf() + popup->imgSelectedAcceleration1->activeSelf() +
           popup->imgSelectedAcceleration2->activeSelf();
  }
  GameSetting* setting = nullptr;
  UI_Lobby_TotalInformation* info = nullptr;
  UISetting* popup = nullptr;
};

TEST_F(SettingsPopupTest, TheLobbyButtonOpensItAndASceneWithoutTheCheatPanelDoesNotCrash) {
  Launch();
  // Without a panel to remove, the rest of the test would prove nothing about its absence.
  ASSERT_TRUE(Cheat::Instance()) << "the lobby carries the panel";
  // A scene without it: the lobby less its panel.
  engine::DestroyImmediate(Cheat::Instance()->gameObject());
  // The panel is destroyed at once; the step then runs a frame of the lobby without it before the
  // popup opens.
  Step(1);
  ASSERT_EQ(Cheat::Instance(), nullptr);
  OpenPopup();
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  popup->btnExit->Press();
  Step(1);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// Opens the popup twice, because arming only the first time would pass a single round.
TEST_F(SettingsPopupTest, EachOpeningArmsTheCheatPanelOfTheScene) {
  Launch();
  Cheat* cheat = Cheat::Instance();
  ASSERT_TRUE(cheat) << "the lobby's own panel";
  ASSERT_FALSE(cheat->isCheat);
  for (int i = 0; i < 2; ++i) {
    OpenPopup();
    EXPECT_TRUE(cheat->isCheat);
    popup->btnExit->Press();
    // Lowered by hand after closing, so the next true can only come from the next opening.
    cheat->isCheat = false;
  }
}

TEST_F(SettingsPopupTest, SchemesAndLevelsAreSavedAtOnceWithOneMarker) {
  Launch();
  // Neither value has a button in this popup. They are set before it opens, since opening is what
  // reads them.
  setting->controller = GameSetting::Controller::Touch1;
  setting->graphics = GameSetting::Graphics::VeryLow;
  OpenPopup();
  EXPECT_EQ(Markers(), 0) << "a touch scheme leaves the template's markers";
  EXPECT_EQ(popup->txtLow->color, popup->txtHight->color) << "VeryLow leaves the buttons as authored";
  struct Case {
    engine::Button* button;
    GameSetting::Controller scheme;
    engine::GameObject* marker;
  };
  // The Button scheme comes twice in a row: the second press chooses what is already stored and
  // must still clear the guide flag.
  for (const Case& c : {Case{popup->btnACceleration1.get(), GameSetting::Controller::Accelerometer1,
                             popup->imgSelectedAcceleration1.get()},
                        Case{popup->btnACceleration2.get(), GameSetting::Controller::Accelerometer2,
                             popup->imgSelectedAcceleration2.get()},
                        Case{popup->btnInputButton.get(), GameSetting::Controller::Button,
                             popup->imgSelectedButtonCtr.get()},
                        Case{popup->btnInputButton.get(), GameSetting::Controller::Button,
                             popup->imgSelectedButtonCtr.get()}}) {
    // Raised again before every press, so the false below shows that this press cleared it.
    setting->controllerGuide = true;
    c.button->Press();
    EXPECT_EQ(setting->controller, c.scheme);
    EXPECT_FALSE(setting->controllerGuide) << "also when the same scheme is chosen again";
    EXPECT_EQ(Markers(), 1);
    EXPECT_TRUE(c.marker->activeSelf());
    // Reads the stored preference, not the setting in memory; a key never written would give -1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameSetting::PLAYER_PREFS_CATEGORY + "controller", -1),
              static_cast<int>(c.scheme))
        << "saved at once";
  }
  // The chosen level is checked for both text colour and sprite; of the other two, Low is checked
  // by colour and Hight by sprite.
  popup->btnMedium->Press();
  EXPECT_EQ(setting->graphics, GameSetting::Graphics::Medium);
  EXPECT_EQ(popup->txtMedium->color, popup->corlorClickButtonGraphics);
  EXPECT_EQ(popup->txtLow->color, popup->corlorNotClickButtonGraphics);
  EXPECT_EQ(popup->btnMedium->GetComponent<engine::Image>()->sprite.get(), popup->sprClickButtonGraphics.get());
  EXPECT_EQ(popup->btnHight->GetComponent<engine::Image>()->sprite.get(), popup->sprNotClickButtonGraphics.get());
}

TEST_F(SettingsPopupTest, VolumeTextsAreTheValueTimesAHundredTruncated) {
  Launch();
  // Stored before opening, so the slider must take its position from the saved volume.
  VariableSystem::set_volumeMusic(0.3f);
  OpenPopup();
  EXPECT_FLOAT_EQ(popup->sliderMusic->value(), 0.3f);
  // 0.3f is slightly above 0.3, so times 100 it truncates to 30 and not to 29.
  EXPECT_EQ(popup->txtSliderMusic->text, "30");
  struct Case {
    float value;
    const char* shown;
  };
  // The first two separate truncating from rounding: 55.5 and 99.9 would round to 56 and 100. The
  // last two are the ends of the range.
  for (const Case& c : {Case{0.555f, "55"}, Case{0.999f, "99"}, Case{0, "0"}, Case{1, "100"}}) {
    // No step follows, so text and stored volume must both change within the set_value call
    // itself.
    popup->sliderMusic->set_value(c.value);
    popup->sliderSfx->set_value(c.value);
    EXPECT_EQ(popup->txtSliderMusic->text, c.shown) << c.value;
    EXPECT_EQ(popup->txtSliderSfx->text, c.shown) << c.value;
    EXPECT_FLOAT_EQ(VariableSystem::volumeMusic(), c.value);
    EXPECT_FLOAT_EQ(VariableSystem::volumeSFX(), c.value);
  }
}

}  // namespace
