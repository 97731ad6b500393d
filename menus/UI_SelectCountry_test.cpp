// The country picker and the user screen in the running lobby: rows of
// flags, the first row shown, the first opening without a country, a click,
// and the profile with its game-service button.
#include "menus/UI_SelectCountry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameData.h"
#include "app/GameSetting.h"
#include "app/VariableSystem.h"
#include "engine/core/NumberFormat.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_Setting.h"
#include "menus/UI_User.h"
#include "ui/UI_Top.h"

namespace {

// Tests call Launch themselves, since the pure row arithmetic needs no lobby. The setting pointer
// is null until then.
class CountryTest : public LobbyTest {
 protected:
  // Returns void because ASSERT_TRUE can only be used in such functions. The pointer is fetched
  // after the steps, once the lobby is up.
  void Launch() {
    VariableSystem::set_isFirstInstall(true);
    LobbyTest::Launch();
    Step(30);
    setting = GameSetting::Current();
    ASSERT_TRUE(setting);
  }
  // The counter starts from zero for each opening. The frames stepped afterwards let Start run,
  // which already makes the first onChange call.
  UI_SelectCountry* Open() {
    changes = 0;
    UI_SelectCountry* p = UI_SelectCountry::Show([this] { ++changes; });
    Step(3);
    return p;
  }
  // The cells shown, row by row, of the rows the list has bound.
  std::vector<std::vector<std::string>> Shown(UI_SelectCountry* p) {
    std::vector<std::vector<std::string>> out;
    for (const auto& r : p->UI_scrollViewHelper->rows()) {
      auto* row = dynamic_cast<UI_SelectCountry_UILinker*>(r.uiLinker);
      // Inactive rows are left out, as are inactive cells below, so only what the player can see
      // is compared.
      if (!row || !row->gameObject()->activeSelf()) continue;
      std::vector<std::string> cells;
      for (auto& cell : row->flagUILinkers)
        if (cell->gameObject()->activeSelf()) cells.push_back(cell->country());
      out.push_back(cells);
    }
    return out;
  }
  GameSetting* setting = nullptr;
  int changes = 0;
};

TEST_F(CountryTest, RowCountAndFirstRowFollowTheWidth) {
  struct Case {
    int countries, width, rows;
  };
  // 11 / 5 + 1 = 3. Ten also gives 3, as the extra row is added for exact multiples too.
  for (const Case& c : {Case{11, 5, 3}, Case{10, 5, 3}, Case{21, 5, 5}, Case{4, 5, 1}})
    EXPECT_EQ(UI_SelectCountry::RowCount(c.countries, c.width), c.rows) << c.countries;
  struct First {
    int index, row;
  };
  // 35 / 5 = 7, less 3 is 4. Index 10 is row 2, which would give -1 and is held at 0; index -1
  // stands for a country not in the list.
  for (const First& f : {First{35, 4}, First{10, 0}, First{-1, 0}, First{0, 0}, First{20, 1}})
    EXPECT_EQ(UI_SelectCountry::FirstRow(f.index, 5), f.row) << f.index;
}

TEST_F(CountryTest, ElevenCountriesFillThreeRowsWithOneFlagInTheLast) {
  Launch();
  // Index 10, Portugal, is alone in row 2; South-Korea is index 4, the last cell of row 0.
  data->countrys = {"World", "United-States", "Vietnam", "Japan", "South-Korea", "China",
                    "Germany", "France", "Italy", "Spain", "Portugal"};
  setting->country = "South-Korea";
  UI_SelectCountry* p = Open();
  ASSERT_TRUE(p);
  ASSERT_EQ(p->WIDTH_COUNT, 5);
  EXPECT_EQ(p->UI_scrollViewHelper->itemCount(), 3);
  auto shown = Shown(p);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0].size(), 5u);
  EXPECT_EQ(shown[2], (std::vector<std::string>{"Portugal"}));
  auto* first = dynamic_cast<UI_SelectCountry_UILinker*>(p->UI_scrollViewHelper->rows()[0].uiLinker);
  ASSERT_TRUE(first);
  UI_SelectCountry_FlagUILinker* korea = first->flagUILinkers[4].get();
  EXPECT_EQ(korea->country(), "South-Korea");
  EXPECT_EQ(korea->label->text(), "South Korea") << "hyphens read as spaces";
  EXPECT_EQ(korea->image->spriteName(), "South-Korea");
  EXPECT_TRUE(korea->toggle->value()) << "the player's country is on";
  EXPECT_FALSE(first->flagUILinkers[0]->toggle->value());
  EXPECT_EQ(changes, 1) << "the start shows the country";

  // Goes through the button's own click list, which exercises the handler FillRow added.
  first->flagUILinkers[2]->GetComponent<engine::UIButton>()->OnClick();
  EXPECT_EQ(setting->country, "Vietnam");
  EXPECT_EQ(p->UI_titleFlag->spriteName(), "Vietnam");
  EXPECT_EQ(changes, 2);
}

TEST_F(CountryTest, TheFirstOpeningStoresTheSystemCountryAndTheSettingsFlagFollows) {
  Launch();
  // Makes the picker's Start fall back to the system country.
  setting->country.clear();
  UI_Lobby::Instance->UI_OnSettingsClick();
  Step(3);
  UI_Setting* s = engine::FindObjectOfType<UI_Setting>();
  ASSERT_TRUE(s);
  // Opened from the settings screen, so the callback under test is the one that screen passes.
  s->UI_OnFlagClick();
  Step(3);
  auto* p = engine::FindObjectOfType<UI_SelectCountry>();
  ASSERT_TRUE(p);
  EXPECT_EQ(setting->country, data->systemCountry());
  EXPECT_FALSE(setting->country.empty());
  EXPECT_EQ(s->UI_flag->spriteName(), setting->country) << "onChange ran before any click";
  p->OnBack();
  // Frames are stepped before the search so that the close can take effect.
  Step(2);
  EXPECT_EQ(engine::FindObjectOfType<UI_SelectCountry>(), nullptr);
}

TEST_F(CountryTest, TheCurrentCountryFarDownOpensTheListThreeRowsAbove) {
  Launch();
  data->countrys.clear();
  // A hundred countries make 21 rows, enough to need scrolling.
  for (int i = 0; i < 100; ++i) data->countrys.push_back("Country-" + std::to_string(i));
  setting->country = "Country-37";  // row 7
  UI_SelectCountry* p = Open();
  ASSERT_TRUE(p);
  std::vector<int> bound;
  for (const auto& r : p->UI_scrollViewHelper->rows()) bound.push_back(r.uiLinker->itemIndex);
  // FirstRow gives 7 - 3 = 4, so rows 4 and 7 must be bound while row 0 is not.
  EXPECT_NE(std::find(bound.begin(), bound.end(), 4), bound.end());
  EXPECT_NE(std::find(bound.begin(), bound.end(), 7), bound.end()) << "the country's own row";
  EXPECT_EQ(std::find(bound.begin(), bound.end(), 0), bound.end()) << "opened down the list";
  p->OnBack();
  Step(2);
  // Row 2 less 3 is below zero, so the list opens at the top.
  setting->country = "Country-12";  // row 2
  p = Open();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->UI_scrollViewHelper->firstItemIndex(), 0);
}

TEST_F(CountryTest, TheUserScreenShowsTheProfileAndTheLoginButtonWhenSignedOut) {
  Launch();
  data->userName = "Rider";
  data->level.set_value(12);
  data->experience.set_value(56789);
  data->mileage.set_value(12000);
  // The unit is fixed before the screen opens, so the first mileage text can be compared with the
  // one after the switch.
  setting->speedUnit = GameSetting::SpeedUnit::KPH;
  UI_Top* top = UI_Lobby::Instance->top();
  ASSERT_TRUE(top);
  top->UI_OnUserClick();
  Step(3);
  auto* user = engine::FindObjectOfType<UI_User>();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->UI_userName->text(), "Rider");
  EXPECT_EQ(user->UI_ID->text(), data->deviceUniqueID());
  EXPECT_EQ(user->UI_level->text(), engine::NumberFormat::N0(12));
  EXPECT_EQ(user->UI_experience->text(), engine::NumberFormat::N0(56789));
  // Only kept for comparison; the exact text is not checked.
  std::string kph = user->UI_mileage->text();
  EXPECT_FALSE(kph.empty());
  EXPECT_TRUE(user->UI_loginButton->activeSelf());
  EXPECT_FALSE(user->UI_logoutButton->activeSelf());
  // Changed while the screen is open: the new values must appear without opening it again.
  setting->speedUnit = GameSetting::SpeedUnit::MPH;
  data->level.set_value(13);
  Step(2);
  EXPECT_NE(user->UI_mileage->text(), kph) << "the unit change rewrites the mileage";
  EXPECT_EQ(user->UI_level->text(), engine::NumberFormat::N0(13)) << "refreshed every frame";
  user->OnBack();
  Step(2);
  EXPECT_EQ(engine::FindObjectOfType<UI_User>(), nullptr);
}

}  // namespace
