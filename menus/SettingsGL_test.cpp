// Pictures of the settings drawn offscreen at 1280 x 720 and written to
// screenshots/ for a person to look at: the lobby's settings popup, each of
// the five pages of the settings screen, reached by the clicks a player
// makes, and the country picker opened from the user page.
#include <gtest/gtest.h>

#include "app/GameSetting.h"
#include "engine/render/Texture2D.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_SelectCountry.h"
#include "menus/UI_Setting.h"

namespace {

using GLSettingsTest = GLMenuTest;

TEST_F(GLSettingsTest, ThePopupTheFivePagesAndTheCountryPickerReadAsSettings) {
  LaunchToLobby();
  ASSERT_TRUE(Click("Lobby/TotalInformation/Lobby Canvas/Settings"));
  Step(20);
  auto popup = Picture("SettingsPopup.png");
  auto dark = [](engine::Color c) { return c.b >= c.r && c.r < 0.3f && c.g < 0.3f; };
  EXPECT_GT(Share(*popup, 400, 200, 880, 520, dark), 0.3f) << "the popup's panel";
  ASSERT_TRUE(Click("Settings Popup/Panel/More"));
  ASSERT_TRUE(StepUntil([] { return engine::FindObjectOfType<UI_Setting>() != nullptr; }, 60));
  Step(30);
  auto red = [](engine::Color c) { return c.r > 0.5f && c.g < 0.35f && c.b < 0.35f; };
  const struct {
    const char* tab;
    const char* file;
  } pages[] = {{"Display", "SettingsDisplay.png"}, {"Controller", "SettingsController.png"},
               {"Audio", "SettingsAudio.png"}, {"User", "SettingsUser.png"}, {"Credits", "SettingsCredits.png"}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.tab);
    ASSERT_TRUE(Click(std::string("UI_Setting/Panel/Tabs/") + p.tab));
    Step(10);
    auto picture = Picture(p.file);
    EXPECT_GT(Share(*picture, 30, 100, 200, 620, red), 0.02f) << "the lit tab";
    EXPECT_GT(Share(*picture, 300, 100, 1180, 600, dark), 0.3f) << "the page's frame";
    EXPECT_TRUE(engine::GameObject::FindPath(std::string("UI_Setting/Panel/Pages/") + p.tab)) << "the page shows";
  }
  ASSERT_TRUE(Click("UI_Setting/Panel/Tabs/User"));
  ASSERT_TRUE(Click("UI_Setting/Panel/Pages/User/Flag"));
  ASSERT_TRUE(StepUntil([] { return engine::FindObjectOfType<UI_SelectCountry>() != nullptr; }, 60));
  Step(30);
  auto picker = Picture("SettingsCountryPicker.png");
  auto flagRed = [](engine::Color c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f; };
  EXPECT_GT(Share(*picker, 200, 150, 1080, 560, flagRed), 0.01f) << "red in the flags";
  // A tap on the third flag of the first row picks its country.
  auto* first = dynamic_cast<UI_SelectCountry_UILinker*>(
      engine::FindObjectOfType<UI_SelectCountry>()->UI_scrollViewHelper->rows().at(0).uiLinker);
  ASSERT_TRUE(first);
  UI_SelectCountry_FlagUILinker* cell = first->flagUILinkers.at(2).get();
  engine::Vector2 at;
  ASSERT_TRUE(engine::ScreenUI::Get().ClickableAt(cell->gameObject(), at));
  Tap(at.x, at.y);
  Step(5);
  EXPECT_EQ(GameSetting::Current()->country, cell->country());
}

}  // namespace
