// The settings screen in the running lobby: the sensitivity bars and the
// arrows they size, the controller-guide rule on back, the language buttons'
// rows, the links, and a whole visit by an input script whose choices reach
// the next race.
#include "menus/UI_Setting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <cmath>
#include <map>

#include "app/GameData.h"
#include "app/GameSetting.h"
#include "app/VariableSystem.h"
#include "core/Localization.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/ScreenUI.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIWidget.h"
#include "engine/scene/SceneManager.h"
#include "menus/MenusTestKit.h"
#include "menus/UISetting.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_Lobby_TotalInformation.h"
#include "race/LoadingRace.h"
#include "race/UI_InGame_Main.h"

namespace {

// Drives the real lobby rather than a bare screen. The setting pointer is null until Launch has
// run, so each test calls Launch before it reads or writes a setting or opens the screen.
class SettingsTest : public LobbyTest {
 protected:
  // The first-install flag has to be set before the base Launch, since the lobby reads its
  // start-up state while it comes up. The settings object and the lobby instance are fetched only
  // after the steps have let the scene start.
  void Launch() {
    VariableSystem::set_isFirstInstall(true);  // no first race
    LobbyTest::Launch();
    Step(30);
    setting = GameSetting::Current();
    ASSERT_TRUE(UI_Lobby::Instance && setting);
  }
  // Goes through the lobby's own click handler, so the route from lobby to screen is tested too.
  // The steps give the screen time to start; the result is null if none appeared, which is why
  // callers assert on it before use.
  UI_Setting* Open() {
    UI_Lobby::Instance->UI_OnSettingsClick();
    Step(3);
    return engine::FindObjectOfType<UI_Setting>();
  }
  // Runs an input script of clicks to its end.
  void RunClicks(const std::vector<std::string>& paths) {
    // An EXPECT and not an ASSERT, so a script that stalls is reported and the checks after it
    // still run and show how far the clicks got.
    EXPECT_TRUE(RunClickScript(paths, 200, 2400)) << "the clicks ran to their end";
    Step(1);
  }
  GameSetting* setting = nullptr;
};

// Each pass writes the settings before Open, because the bars take their values from them when the
// screen opens. Back and two steps then close that screen, so the next Open finds a new one and
// not the old.
TEST_F(SettingsTest, SensitivitiesSetTheBarsAndTheArrowsShortenAsTheyRise) {
  Launch();
  struct Case {
    float sensitivity, bar;
    int touchWidth, touchUpDown, tiltHeight;
  };
  // Arrow sizes: ((1 - v) x 0.6 + 0.4) x 79, ((1 - v) x 0.52 + 0.48) x 63, ((1 - v) x 0.6 + 0.4) x 55, truncated.
  for (const Case& c : {Case{1, 0, 79, 63, 55}, Case{20, 1, 31, 30, 22}, Case{6, 5.0f / 19, 66, 54, 46}}) {
    SCOPED_TRACE(c.sensitivity);
    setting->touchHandleSensitivity = setting->touchAcceleratorSensitivity = c.sensitivity;
    setting->accelerometerSensitivity = setting->buttonHandleSensitivity = c.sensitivity;
    UI_Setting* s = Open();
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->UI_touchHandleSensitivity->value(), c.bar, 1e-5f);
    EXPECT_NEAR(s->UI_accelerometerSensitivity->value(), c.bar, 1e-5f);
    EXPECT_NEAR(s->UI_buttonHandleSensitivity->value(), c.bar, 1e-5f);
    EXPECT_EQ(s->UI_controllerTouch1_ArrowLeftRight->width(), c.touchWidth);
    EXPECT_EQ(s->UI_controllerTouch2_ArrowLeftRight->width(), c.touchWidth);
    EXPECT_EQ(s->UI_controllerTouch1_ArrowUpDown->width(), c.touchUpDown);
    EXPECT_EQ(s->UI_controllerAccelerometer2_ArrowDown->height(), c.tiltHeight);
    EXPECT_EQ(s->UI_touchHandleSensitivityLabel->text(), std::to_string(static_cast<int>(c.sensitivity)));
    s->OnBack();
    Step(2);
    // Closes the round trip: the bar's fraction turned back into a sensitivity must give the
    // number it came from, or each visit to the screen would shift the player's choice a little.
    EXPECT_FLOAT_EQ(setting->touchHandleSensitivity, c.sensitivity) << "written back unchanged";
  }
}

TEST_F(SettingsTest, TheSensitivityBarsStopAtTwentySteps) {
  Launch();
  UI_Setting* s = Open();
  ASSERT_TRUE(s);
  // Twenty stops leave 19 gaps. 0.51 x 19 = 9.69, which rounds to stop 10, so the bar settles at
  // 10/19 and the label shows 10 + 1 = 11.
  s->UI_touchHandleSensitivity->set_value(0.51f);  // between the 10th and 11th stop
  EXPECT_NEAR(s->UI_touchHandleSensitivity->value(), 10.0f / 19, 1e-5f);
  EXPECT_EQ(s->UI_touchHandleSensitivityLabel->text(), "11");
  s->OnBack();
  // No step comes between back and this check: OnBack must write the sensitivity itself, not leave
  // it to a later frame.
  EXPECT_FLOAT_EQ(setting->touchHandleSensitivity, 11);
}

// Back compares the rows with the stored settings. A new touch or tilt scheme or a changed reverse
// turns the guide on, a change to the buttons turns it off, and a visit that changes nothing
// leaves it as it was.
TEST_F(SettingsTest, BackSetsTheControllerGuideOnlyForANewTouchOrTiltSchemeOrReverse) {
  Launch();
  using C = GameSetting::Controller;
  struct Case {
    C from, to;
    bool reverse, guideBefore, guideAfter;
  };
  // The two unchanged Touch1 cases differ only in the guide's earlier value, which shows that the
  // flag is kept and not recomputed. The third Touch1 case changes the reverse alone, and that is
  // enough to turn the guide on.
  for (const Case& c : {Case{C::Button, C::Touch1, false, false, true}, Case{C::Touch1, C::Button, false, true, false},
                        Case{C::Touch1, C::Touch1, false, false, false}, Case{C::Touch1, C::Touch1, false, true, true},
                        Case{C::Touch1, C::Touch1, true, false, true},
                        Case{C::Accelerometer1, C::Accelerometer2, false, false, true}}) {
    // Joins both schemes into one number for the failure message: Accelerometer1 to Accelerometer2
    // reads 34. The three cases from Touch1 to Touch1 share a number.
    SCOPED_TRACE(static_cast<int>(c.from) * 10 + static_cast<int>(c.to));
    setting->controller = c.from;
    // Put back on each pass, since an earlier case stores true. Without it a case meant to change
    // the reverse could find it already set and test nothing.
    setting->controllerReverse = false;
    setting->controllerGuide = c.guideBefore;
    UI_Setting* s = Open();
    ASSERT_TRUE(s);
    s->UI_controller.set_value(static_cast<int>(c.to));
    s->UI_controllerReverse.set_value(c.reverse ? 1 : 0);
    s->OnBack();
    Step(2);
    EXPECT_EQ(setting->controller, c.to);
    EXPECT_EQ(setting->controllerReverse, c.reverse);
    EXPECT_EQ(setting->controllerGuide, c.guideAfter);
  }
}

// Covers one scheme of each kind: buttons (0), touch (2) and tilt (4). Exactly one group of
// sensitivity bars may show for each.
TEST_F(SettingsTest, TheSchemeShowsItsSensitivitiesAndMovesTheReverseRow) {
  Launch();
  UI_Setting* s = Open();
  ASSERT_TRUE(s);
  struct Case {
    int scheme;
    bool button, touch, tilt;
    float reverseY;
  };
  // The reverse row stands at -387.8 for buttons and touch and at -284.8 for tilt, 103 units
  // higher.
  for (const Case& c : {Case{0, true, false, false, -387.8f}, Case{2, false, true, false, -387.8f},
                        Case{4, false, false, true, -284.8f}}) {
    s->UI_controller.set_value(c.scheme);
    // Redraws explicitly after the value is set, so the checks do not depend on whether the change
    // alone redraws the page.
    s->ShowControllerType();
    EXPECT_EQ(s->UI_buttonHandleSensitivityRoot->activeSelf(), c.button) << c.scheme;
    EXPECT_EQ(s->UI_touchAcceleratorSensitivityRoot->activeSelf(), c.touch) << c.scheme;
    EXPECT_EQ(s->UI_accelerometerSensitivityRoot->activeSelf(), c.tilt) << c.scheme;
    EXPECT_FLOAT_EQ(s->UI_controllerReverseRoot->localPosition().y, c.reverseY) << c.scheme;
  }
  s->UI_controllerReverse.set_value(1);
  s->ShowControllerReverse();
  // Reverse turns the button picture half a turn about y, which mirrors it, while the tilt picture
  // swings from 345 degrees (-15) to 15 about z.
  EXPECT_NEAR(s->UI_controllerButton_Image->localEulerAngles().y, 180, 0.01f);
  // An angle may come back as -345 or 15 for the same pose. Adding 360 before fmod brings both to
  // 15, so one expected number serves.
  EXPECT_NEAR(std::fmod(s->UI_controllerAccelerometer1_Image->localEulerAngles().z + 360, 360), 15, 0.01f);
  s->UI_controllerReverse.set_value(0);
  s->ShowControllerReverse();
  EXPECT_NEAR(std::fmod(s->UI_controllerButton_Image->localEulerAngles().y + 360, 360), 0, 0.01f);
  EXPECT_NEAR(std::fmod(s->UI_controllerAccelerometer1_Image->localEulerAngles().z + 360, 360), 345, 0.01f);
}

TEST_F(SettingsTest, NineLanguagesMakeRowsOfFourFourAndOneAndTheCurrentIsOn) {
  Launch();
  // A copy and not a reference, because the list it comes from is emptied on the next line.
  GameData::LocalizeData english = data->localizeDatas.at(0);
  // The list is replaced before Open, since the screen makes its language buttons from it while
  // opening.
  data->localizeDatas.clear();
  for (int i = 0; i < 9; ++i) {
    GameData::LocalizeData l = english;
    // Entry 6 keeps the name of the language in use and the rest get made-up ones. The lit button
    // must therefore be found by name: a choice by position, such as always the first, would fail
    // here.
    if (i != 6) l.language = "Language " + std::to_string(i);
    l.showText = "Show " + std::to_string(i);
    data->localizeDatas.push_back(l);
  }
  UI_Setting* s = Open();
  ASSERT_TRUE(s);
  ASSERT_EQ(s->UI_languages.toggles.size(), 9u);
  std::map<float, int> rows;
  for (auto& t : s->UI_languages.toggles) {
    engine::Vector3 p = t->transform()->localPosition();
    // Buttons run downwards at negative y, so negating y makes the sorted map list the rows from
    // top to bottom. Buttons of one row have to share exactly the same y, or they would count as
    // separate rows.
    rows[-p.y]++;
    EXPECT_GE(p.x, -315.0f);
    EXPECT_LE(p.x, 315.0f);
  }
  ASSERT_EQ(rows.size(), 3u);
  std::vector<int> counts;
  for (auto& [y, n] : rows) counts.push_back(n);
  EXPECT_EQ(counts, (std::vector<int>{4, 4, 1}));
  // The first row is 42 units below the container's origin and the second 130, a pitch of 88.
  EXPECT_FLOAT_EQ(rows.begin()->first, 42.0f);
  EXPECT_FLOAT_EQ(std::next(rows.begin())->first, 130.0f);
  EXPECT_EQ(s->UI_languages.value(), 6) << "the entry of the current language";
  EXPECT_EQ(s->UI_languages.toggles[6]->gameObject()->name(), "English");
  // The template button must be destroyed once its copies are made, which leaves the reference to
  // it null. Otherwise it would stay among the languages as a tenth button.
  EXPECT_EQ(engine::FindObjectOfType<UI_Setting>()->UI_baseLanguage.get(), nullptr) << "the template is gone";
}

TEST_F(SettingsTest, LinksOpenTheGameDataAddressesAndVolumesAreLive) {
  Launch();
  std::vector<std::string> opened;
  // Records the addresses in place of starting a browser. Element 1 of the arguments is the
  // address, after the program's name.
  engine::UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.at(1));
    return true;
  });
  UI_Setting* s = Open();
  ASSERT_TRUE(s);
  // Changed while the screen is already open: the handlers must read the addresses at the click
  // and not keep copies from opening.
  data->defaultPrivacyPolicyURL = "https://quindle.example/privacy";
  data->defaultFacebookURL = "file:///etc/passwd";
  s->UI_OnHelpMailClick();
  s->UI_OnPrivacyPolicyClick();
  s->UI_OnFacebookClick();
  // The launcher holds a reference to the local list above, so it is removed before that list goes
  // out of scope.
  engine::UrlOpener::SetLauncher(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{data->helpMailURL(), "https://quindle.example/privacy"}))
      << "an address of another scheme is refused";
  // A language whose own unit is MPH flips the unit toggle at once.
  data->localizeDatas.at(1).speedUnit = GameSetting::SpeedUnit::MPH;
  // Starts from unit 0 so that the switch to 1 by the language click can be seen.
  s->UI_speedUnit.set_value(0);
  // Buttons and language entries share one index. This check lets toggles[1] stand for
  // localizeDatas[1] in the lines below.
  ASSERT_EQ(s->UI_languages.toggles.size(), data->localizeDatas.size());
  s->UI_OnLanguageButtonClick(s->UI_languages.toggles[1]->gameObject());
  EXPECT_EQ(setting->language(), data->localizeDatas.at(1).language);
  EXPECT_EQ(s->UI_speedUnit.value(), 1);
  // A volume is stored as its bar moves, so the player hears it at once. Nothing calls back before
  // the two volume checks.
  s->UI_BGM->set_value(0.25f);
  EXPECT_FLOAT_EQ(setting->BGM(), 0.25f) << "before back";
  s->UI_effect->set_value(0.75f);
  EXPECT_FLOAT_EQ(setting->effect(), 0.75f);
}

TEST_F(SettingsTest, AnInputScriptChangesSchemeUnitAndLanguageAndTheNextRaceFollows) {
  Launch();
  // The starting values differ from what the script picks, so each later check proves a change and
  // not a leftover.
  setting->controller = GameSetting::Controller::Button;
  setting->speedUnit = GameSetting::SpeedUnit::KPH;
  ASSERT_EQ(setting->language(), "English");
  const std::string S = "UI_Setting/Panel/";
  // The order follows the screens: the lobby button opens the popup, whose More button opens the
  // full settings, and each tab is clicked before a choice on its page. Choice numbers start at 0,
  // so Choice 1 is the second entry: Touch1 for the scheme and MPH for the unit.
  RunClicks({"Lobby/TotalInformation/Lobby Canvas/Settings", "Settings Popup/Panel/More",
             S + "Tabs/Controller", S + "Pages/Controller/Scheme/Choice 1", S + "Tabs/User",
             S + "Pages/User/Languages/Vietnamese", S + "Tabs/Display", S + "Pages/Display/Unit/Choice 1",
             "UI_Setting/UI_Top/Panel/Back"});
  EXPECT_EQ(setting->controller, GameSetting::Controller::Touch1);
  EXPECT_EQ(setting->speedUnit, GameSetting::SpeedUnit::MPH);
  EXPECT_EQ(setting->language(), "Vietnamese");
  EXPECT_TRUE(setting->controllerGuide);
  // Reads the preference directly, since the setting in memory would look right even if back had
  // saved nothing.
  EXPECT_EQ(engine::PlayerPrefs::GetString(GameSetting::PLAYER_PREFS_CATEGORY + "language"), "Vietnamese")
      << "saved on back";
  EXPECT_EQ(engine::FindObjectOfType<UI_Setting>(), nullptr) << "closed by back";
  EXPECT_TRUE(UI_Lobby::Instance->visible()) << "the lobby shows itself again";

  ASSERT_TRUE(engine::SceneManager::LoadScene("Ride"));
  // Asks for the HUD afresh on each step, because it does not exist until the race scene has
  // loaded. Waiting for the touch controls as well as the default panel avoids reading a HUD that
  // is only half set up.
  bool open = StepUntil([] {
    UI_InGame_Main* hud = UI_InGame_Main::instance();
    return hud && hud->UI_Default && hud->UI_Default->activeSelf() && hud->UI_controllerTouch1 &&
           hud->UI_controllerTouch1->activeSelf();
  }, 40);
  ASSERT_TRUE(open);
  UI_InGame_Main* hud = UI_InGame_Main::instance();
  EXPECT_EQ(hud->UI_Default_speedUnit->text(), "MPH");
  EXPECT_FALSE(hud->UI_controllerTouch2->activeSelf());
  EXPECT_EQ(Localization::language(), "Vietnamese");
  // Checks a translated text and not only the language's name, so a language stored but never
  // loaded into the text table would fail.
  EXPECT_EQ(Localization::Get("SETTINGS"), "CÀI ĐẶT");
}

TEST_F(SettingsTest, AnInputScriptReachesTheCountryPickerAndTheUserScreen) {
  Launch();
  // Seeded with a known country, so a picker that writes its own default on back would show up.
  setting->country = "Japan";
  const std::string U = "UI_Setting/Panel/Pages/User/";
  RunClicks({"Lobby/TotalInformation/Lobby Canvas/Settings", "Settings Popup/Panel/More", "UI_Setting/Panel/Tabs/User",
             U + "Flag", "UI_SelectCountry/Panel/Back", "UI_Setting/UI_Top/Panel/Back",
             "UI_Top/Panel/Information/User", "UI_User/Panel/Back"});
  EXPECT_EQ(engine::FindObjectOfType<UI_Setting>(), nullptr);
  EXPECT_EQ(setting->country, "Japan") << "back from the picker keeps the country";
}

}  // namespace

// The settings screen and the lobby's settings popup show one player's choice.
class SettingsViewsTest : public SettingsTest {
 protected:
  void Launch() {
    // Called by its full name because this Launch hides it. The popup belongs to the lobby's
    // information panel, so both pointers can be found only once the lobby is running.
    SettingsTest::Launch();
    info = UI_Lobby::Instance->UI_totalInformation.get();
    ASSERT_TRUE(info && info->settingObj && info->settingBtn);
    popup = info->settingObj->GetComponent<UISetting>();
    ASSERT_TRUE(popup);
  }
  void OpenPopup() {
    info->settingBtn->Press();
    Step(1);
  }
  void ClosePopup() {
    popup->btnExit->Press();
    Step(1);
  }
  // The popup's lit scheme: 0, 3 or 4, -1 for none; -2 when more than one is lit.
  int PopupScheme() const {
    int lit = -1, count = 0;
    const std::pair<engine::GameObject*, int> markers[] = {{popup->imgSelectedButtonCtr.get(), 0},
                                                           {popup->imgSelectedAcceleration1.get(), 3},
                                                           {popup->imgSelectedAcceleration2.get(), 4}};
    // The comma puts both steps under the if: a lit marker sets the scheme and is counted. With
    // markers 0 and 4 both lit the count is 2 and the result -2, so a doubled highlight is not
    // taken for the last scheme.
    for (auto [marker, scheme] : markers)
      if (marker && marker->activeSelf()) lit = scheme, ++count;
    return count > 1 ? -2 : lit;
  }
  // The toggle of a row that is on, drawn lit, and the others drawn dark; -1 when that does not hold.
  static int Lit(const UI::ToggleController& row) {
    int lit = -1;
    for (size_t i = 0; i < row.toggles.size(); ++i) {
      engine::UIToggle* t = row.toggles[i].get();
      if (!t || !t->activeSprite) return -1;
      // Compares what is drawn with what the toggle holds. An alpha above one half counts as lit,
      // so callers step a few frames after opening a page before they ask.
      bool drawn = t->activeSprite->alpha() > 0.5f;
      if (drawn != t->value()) return -1;
      if (t->value()) {
        if (lit != -1) return -1;
        lit = static_cast<int>(i);
      }
    }
    return lit;
  }
  // A press on the object's middle, a drag by `dx` pixels in steps, and the release.
  void Drag(engine::Vector2 from, float dx) {
    engine::Input::FeedTouch(0, from.x, from.y, engine::TouchAction::Down);
    Step(1);
    // Eight moves with a frame after each, as a finger would make them: a dx of 380 goes in steps
    // of 47.5 pixels. One jump could skip the code that follows a drag from frame to frame.
    for (int i = 1; i <= 8; ++i) {
      engine::Input::FeedTouch(0, from.x + dx * static_cast<float>(i) / 8, from.y, engine::TouchAction::Move);
      Step(1);
    }
    engine::Input::FeedTouch(0, from.x + dx, from.y, engine::TouchAction::Up);
    Step(2);
  }
  UI_Lobby_TotalInformation* info = nullptr;
  UISetting* popup = nullptr;
};

TEST_F(SettingsViewsTest, BothViewsShowTheVolumesLastChosenInEither) {
  Launch();
  OpenPopup();
  popup->sliderMusic->set_value(0.5f);
  popup->sliderSfx->set_value(0.7f);
  ClosePopup();
  UI_Setting* s = Open();
  ASSERT_TRUE(s);
  EXPECT_FLOAT_EQ(s->UI_BGM->value(), 0.5f) << "the settings show the popup's music volume";
  EXPECT_FLOAT_EQ(s->UI_effect->value(), 0.7f);
  // Showing a value on a bar can fire its change callback. This makes sure that opening the screen
  // does not store a different volume.
  EXPECT_FLOAT_EQ(VariableSystem::volumeMusic(), 0.5f) << "opening the settings changes no volume";
  s->UI_BGM->set_value(0.25f);
  s->UI_effect->set_value(0.75f);
  s->OnBack();
  Step(3);
  OpenPopup();
  EXPECT_FLOAT_EQ(popup->sliderMusic->value(), 0.25f) << "the popup shows the settings' music volume";
  EXPECT_FLOAT_EQ(popup->sliderSfx->value(), 0.75f);
  // The popup's labels show whole percent, so 0.25 reads 25.
  EXPECT_EQ(popup->txtSliderMusic->text, "25");
  EXPECT_EQ(popup->txtSliderSfx->text, "75");
  EXPECT_FLOAT_EQ(setting->BGM(), 0.25f);
  EXPECT_FLOAT_EQ(setting->effect(), 0.75f);
}

TEST_F(SettingsViewsTest, TheControllerAndLanguagePagesShowTheStoredChoiceAndBackKeepsIt) {
  Launch();
  setting->controller = GameSetting::Controller::Accelerometer1;
  UI_Setting* s = Open();
  ASSERT_TRUE(s);
  s->UI_OnControllerClick();
  Step(2);
  EXPECT_EQ(Lit(s->UI_controller), 3) << "TILT 1 lit once its page shows";
  EXPECT_TRUE(s->UI_accelerometerSensitivityRoot->activeSelf());
  s->UI_OnUserClick();
  Step(2);
  // Looks the index up by name, since the place of the current language in the list is not fixed.
  // The assert below stops the test if it is missing, as -1 is also Lit's answer for failure.
  int current = -1;
  for (size_t i = 0; i < data->localizeDatas.size(); ++i)
    if (data->localizeDatas[i].language == setting->language()) current = static_cast<int>(i);
  ASSERT_GE(current, 0);
  EXPECT_EQ(Lit(s->UI_languages), current) << "the current language lit";
  s->UI_OnDisplayClick();
  Step(2);
  EXPECT_EQ(Lit(s->UI_graphics), static_cast<int>(setting->graphics));
  s->OnBack();
  Step(3);
  EXPECT_EQ(setting->controller, GameSetting::Controller::Accelerometer1) << "a visit and back change no scheme";
}

// What a restart leaves stored: each view opens on it, a touch scheme lighting
// no button of the popup (it offers none).
TEST_F(SettingsViewsTest, ThePopupAndTheControllerPageShowTheSameStoredScheme) {
  Launch();
  struct Case {
    GameSetting::Controller stored;
    int popup;
  };
  for (Case c : {Case{GameSetting::Controller::Accelerometer2, 4}, Case{GameSetting::Controller::Touch1, -1},
                 Case{GameSetting::Controller::Button, 0}, Case{GameSetting::Controller::Touch2, -1}}) {
    setting->controller = c.stored;
    // Saving and loading again replaces the values in memory with the stored ones, as a restart
    // would. The case order mixes schemes the popup offers with touch ones, so a marker left lit
    // from the last pass is caught.
    setting->Save();
    setting->Load();
    SCOPED_TRACE(static_cast<int>(c.stored));
    OpenPopup();
    EXPECT_EQ(PopupScheme(), c.popup);
    ClosePopup();
    UI_Setting* s = Open();
    ASSERT_TRUE(s);
    s->UI_OnControllerClick();
    Step(2);
    EXPECT_EQ(Lit(s->UI_controller), static_cast<int>(c.stored));
    s->OnBack();
    Step(3);
    EXPECT_EQ(setting->controller, c.stored);
  }
}

TEST_F(SettingsViewsTest, DraggingAVolumeMovesOnlyItsSlider) {
  Launch();
  UI_Setting* s = Open();
  ASSERT_TRUE(s);
  s->UI_OnAudioClick();
  Step(2);
  s->UI_BGM->set_value(0.2f);
  engine::Vector2 at;
  // Fails if something covers the bar, and otherwise gives a point where a press reaches it. The
  // drag starts 150 pixels left of that point and ends 230 right of it.
  ASSERT_TRUE(engine::ScreenUI::Get().ClickableAt(s->UI_BGM->gameObject(), at)) << "the music bar lies on top";
  Drag({at.x - 150, at.y}, 380);
  EXPECT_GT(s->UI_BGM->value(), 0.5f) << "the drag moved the bar";
  for (size_t i = 0; i < s->UI_insides.size(); ++i)
    EXPECT_EQ(s->UI_insides[i]->activeSelf(), i == 2) << "page " << i;
  EXPECT_TRUE(engine::FindObjectOfType<UI_Setting>()) << "still open";
  s->OnBack();
  Step(3);

  // Remembered because the popup lies over a panel with tabs of its own. A press that fell through
  // the popup would change this number.
  int tab = setting->showTotalInformationTab;
  OpenPopup();
  popup->sliderMusic->set_value(0.2f);
  Drag(Centre(popup->sliderMusic.get()), 120);
  EXPECT_GT(popup->sliderMusic->value(), 0.5f) << "the drag moved the popup's slider";
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the popup stays open";
  EXPECT_EQ(setting->showTotalInformationTab, tab) << "the panel under it keeps its tab";
  EXPECT_TRUE(info->gameObject()->activeSelf());
}

namespace {

// A press on a volume's handle that leaves the bar, sideways or up and down,
// and is let go over another button (a page tab, a scheme, the exit), fed as
// the window feeds a mouse drag: the pointer's hover and the left button's
// touch. Only the volume changes.
TEST_F(SettingsViewsTest, AVolumeDragLetGoOverAnotherButtonPressesNothing) {
  auto dragTo = [&](engine::Vector2 from, engine::Vector2 to) {
    // The pointer moves to the start before the press and goes along with each touch move, so
    // hover and touch agree on where the drag is.
    engine::Input::FeedMouse(from.x, from.y);
    engine::Input::FeedTouch(0, from.x, from.y, engine::TouchAction::Down);
    Step(1);
    for (int i = 1; i <= 12; ++i) {
      float x = from.x + (to.x - from.x) * static_cast<float>(i) / 12, y = from.y + (to.y - from.y) * static_cast<float>(i) / 12;
      engine::Input::FeedMouse(x, y);
      engine::Input::FeedTouch(0, x, y, engine::TouchAction::Move);
      Step(1);
    }
    engine::Input::FeedTouch(0, to.x, to.y, engine::TouchAction::Up);
    Step(3);
  };
  // Where each button a player can click now lies.
  auto clickable = [] {
    std::vector<std::pair<std::string, engine::Vector2>> out;
    engine::Vector2 at;
    // Two button classes are in use, so both are searched. Only buttons that can be reached at
    // this moment are kept, each with a point on it where a release would land.
    for (engine::UIButton* b : engine::FindObjectsOfType<engine::UIButton>())
      if (engine::ScreenUI::Get().ClickableAt(b->gameObject(), at)) out.push_back({b->gameObject()->name(), at});
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
      if (engine::ScreenUI::Get().ClickableAt(b->gameObject(), at)) out.push_back({b->gameObject()->name(), at});
    return out;
  };
  Launch();
  UI_Setting* s = Open();
  ASSERT_TRUE(s);
  s->UI_OnAudioClick();
  Step(2);
  auto targets = clickable();
  // An empty list would let the loop below pass without testing anything.
  ASSERT_GE(targets.size(), 5u) << "the page tabs";
  for (const auto& [name, to] : targets) {
    SCOPED_TRACE("the settings' music bar let go over " + name);
    // Set back to one half on each pass, so the handle is again at the bar's middle and the
    // movement check starts from a known value.
    s->UI_BGM->set_value(0.5f);
    Step(2);
    engine::Vector2 handle;  // the bar's middle, where its handle stands at one half
    ASSERT_TRUE(engine::ScreenUI::Get().ClickableAt(s->UI_BGM->gameObject(), handle));
    dragTo(handle, to);
    // Targets lie on either side of the handle, so the bar may go up or down; only the fact that
    // it moved is checked.
    EXPECT_NE(s->UI_BGM->value(), 0.5f) << "the drag moved the bar";
    ASSERT_TRUE(engine::FindObjectOfType<UI_Setting>()) << "still open";
    for (size_t i = 0; i < s->UI_insides.size(); ++i) EXPECT_EQ(s->UI_insides[i]->activeSelf(), i == 2) << "page " << i;
  }
  s->OnBack();
  Step(3);

  OpenPopup();
  targets = clickable();
  ASSERT_GE(targets.size(), 5u) << "the popup's schemes, graphics and exit";
  // Both are taken before the first drag, so damage done by any later drag shows against the
  // untouched state.
  int scheme = PopupScheme(), tab = setting->showTotalInformationTab;
  for (const auto& [name, to] : targets)
    for (engine::Slider* slider : {popup->sliderMusic.get(), popup->sliderSfx.get()}) {
      SCOPED_TRACE("a popup slider let go over " + name);
      ASSERT_TRUE(slider && slider->handleRect);
      slider->set_value(0.5f);
      Step(2);
      dragTo(Centre(slider->handleRect.get()), to);
      EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the popup stays open";
      EXPECT_EQ(PopupScheme(), scheme);
      EXPECT_EQ(setting->showTotalInformationTab, tab) << "the panel under it keeps its tab";
      EXPECT_FALSE(engine::FindObjectOfType<UI_Setting>()) << "no settings screen opened";
      // The check above does not stop the test, so a popup closed by a drag is opened again and
      // the remaining targets can still be tried.
      if (!popup->gameObject()->activeSelf()) OpenPopup();
    }
}

}  // namespace
