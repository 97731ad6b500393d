/*
 * Tests the reward explanation screen together with the public-profile reminder and the advert
 * label, on a launched lobby. The text helpers are compared with the loaded translations, while
 * the screen is opened, switched between tiers and read back label by label against the game data.
 * The reminder is closed with and without its tick, and the day it stores is read from the
 * settings. Launch comes first in each test, because translations, data and screens are used from
 * then on.
 */
#include "race/UI_RaceRewardExplain.h"

#include <string>
#include <vector>

#include "app/GameSetting.h"
#include "core/Localization.h"
#include "engine/core/DateTime.h"
#include "engine/core/NumberFormat.h"
#include "engine/platform/UrlOpener.h"
#include "menus/MenusTestKit.h"
#include "race/UI_Race_WorldRecordPopup.h"
#include "race/UI_SetWorldRecordPublicProfileMessage.h"

using namespace engine;

namespace {

class RacePlaceTextTest : public LobbyTest {};

TEST_F(RacePlaceTextTest, PlacesAndRankRangesReadAsTheirTranslations) {
  Launch();  // the game's translations
  const std::string th = Localization::Get("Position_th");
  const struct {
    int place;
    std::string text;
  } places[] = {{1, Localization::Get("1st")}, {2, Localization::Get("2nd")}, {3, Localization::Get("3rd")},
                {4, "4" + th}, {11, "11" + th}, {0, "0" + th}, {-2, "-2" + th}};
  // Places 1 to 3 have words of their own. The others are the number plus one shared suffix, so 11
  // does not read like 1, and 0 and -2 still give a text.
  for (const auto& p : places) EXPECT_EQ(UI_RaceRewardExplain::LapPositionToString(p.place), p.text) << p.place;
  EXPECT_NE(th, "Position_th") << "the suffix is translated";
  const std::string up = "[\xE2\x86\x91";
  const struct {
    int min, max;
    std::string title;
  } ranges[] = {{1, 1, up + Localization::Get("1st") + "]"}, {4, 10, up + "4" + th + "~10" + th + "]"},
                {11, -1, up + "11" + th + "~]"}};
  // Equal bounds give a single place, 4 to 10 names both ends, and a maximum of -1 leaves the
  // range open after the tilde.
  for (const auto& r : ranges) EXPECT_EQ(UI_RaceRewardExplain::RankRangeTitle(r.min, r.max), r.title) << r.min;
}

class RaceExplainTest : public LobbyTest {};

TEST_F(RaceExplainTest, TheColumnsListThePaysAndATierChangeRewritesTheCampaignValues) {
  Launch();
  auto* screen = UI::Show<UI_RaceRewardExplain>();
  ASSERT_TRUE(screen);
  Step(3);
  // There are seven value labels, of which the first six are compared with race data below.
  ASSERT_EQ(UI_RaceRewardExplain::_campaignValues.size(), 7u);
  // Reads the labels anew at each call, so it sees the texts left by the latest tier change.
  auto values = [] {
    std::vector<std::string> out;
    for (size_t i = 0; i < 6; ++i) out.push_back(UI_RaceRewardExplain::_campaignValues[i]->text());
    return out;
  };
  auto expected = [](const GameData::CampaignData& r) {
    std::vector<std::string> out;
    // The order here has to match the order of the value labels, since the two lists are compared
    // by position.
    for (int v : {r.rewardExperience, r.reward1PositionCoin, r.reward2PositionCoin, r.reward3PositionCoin,
                  r.rewardElsePositionCoin, r.rewardClearCoin})
      out.push_back(NumberFormat::N0(v));
    return out;
  };
  GameData::CampaignGroupData& group = data->campaignGroupDatas[static_cast<size_t>(screen->UI_campaignClasss.value())];
  // Changed after the screen has opened, so the pro values match when the click reads the data
  // again and not a copy taken at opening.
  group.pros.at(0).rewardClearCoin = 12345;  // "12,345" in the value
  const std::vector<GameData::CampaignData>* tiers[] = {&group.amateurs, &group.pros, &group.championships};
  for (int t : {0, 1, 2}) {
    SCOPED_TRACE(t);
    screen->UI_campaignTypes.set_value(t);
    // The tier value is set before the handler runs, because the handler fills the labels for the
    // tier chosen at that moment.
    screen->UI_OnCampaignTypeClick();
    EXPECT_EQ(values(), expected(tiers[t]->at(0)));
  }
  // The loop ended on the championship tier, so its values must still be showing.
  EXPECT_EQ(values()[5], expected(group.championships[0])[5]);
  // The world-record column holds a title and a value row per rank range.
  Transform* rows = screen->UI_worldRecordItem->root.get();
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->childCount(), static_cast<int>(2 * data->worldRecordRewardDatas.size()));
  auto* first = rows->GetChild(0)->GetComponent<UI_RaceRewardExplain_UILinker>();
  EXPECT_EQ(first->title->text(), UI_RaceRewardExplain::RankRangeTitle(1, 1));
  // The first row is made with y 0, and New adds its offset of 207.
  EXPECT_FLOAT_EQ(first->transform()->localPosition().y, 207);
  // Child 0 is the title of the first range and child 1 its value, here an oil reward.
  auto* oil = rows->GetChild(1)->GetComponent<UI_RaceRewardExplain_UILinker>();
  EXPECT_TRUE(oil->oilIcon->activeSelf());
  EXPECT_FALSE(oil->coinIcon->activeSelf());
  EXPECT_EQ(oil->value->text(), NumberFormat::N0(data->worldRecordRewardDatas[0].oil));
}

// The silence is kept by the full date: the same day of another month is another day.
TEST_F(RaceExplainTest, TheReminderIsSilencedForTheRestOfTheDayOnlyWhenTicked) {
  Launch();
  GameSetting* setting = GameSetting::Current();
  const DateTime now = DateTime::Now();
  // Each part of the date has its own digits: month 3, day 5 ends in 0305 and cannot be mistaken
  // for month 5, day 3.
  EXPECT_EQ(UI_SetWorldRecordPublicProfileMessage::TodayKey(), now.Year() * 10000 + now.Month() * 100 + now.Day());
  setting->setWorldRecordPublicProfileMessages = {now.Day(), 0};  // a day of the month only: not today's key
  EXPECT_FALSE(UI_SetWorldRecordPublicProfileMessage::IsSilencedToday(0));
  // The unticked pass comes first, while slot 1 still holds the 0 it expects afterwards.
  for (bool tick : {false, true}) {
    SCOPED_TRACE(tick);
    auto* reminder = UI_SetWorldRecordPublicProfileMessage::Show(1);
    ASSERT_TRUE(reminder);
    EXPECT_EQ(reminder->index(), 1);
    Step(2);
    reminder->UI_doNotShowThisMessageAgainForDay->set_value(tick);
    reminder->OnBack();
    Step(70);
    EXPECT_EQ(UI_SetWorldRecordPublicProfileMessage::IsSilencedToday(1), tick);
    EXPECT_EQ(setting->setWorldRecordPublicProfileMessages[1], tick ? UI_SetWorldRecordPublicProfileMessage::TodayKey() : 0);
    EXPECT_EQ(setting->setWorldRecordPublicProfileMessages[0], now.Day()) << "the other reminder keeps its own day";
  }
  // Help opens the help page in the browser.
  std::vector<std::string> opened;
  // The replaced launcher records the command instead of starting a browser.
  UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
    opened = argv;
    return true;
  });
  auto* reminder = UI_SetWorldRecordPublicProfileMessage::Show(0);
  ASSERT_TRUE(reminder);
  reminder->UI_OnHelpClick();
  // The launcher refers to the local list above, so it must be taken out before the test returns.
  UrlOpener::SetLauncher(nullptr);
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), UI_SetWorldRecordPublicProfileMessage::HELP_URL);
}

TEST_F(RaceExplainTest, TheAdvertLabelShowsTheTriesLeft) {
  Launch();
  auto* go = new GameObject("Advert Button");
  // Show returns null even on success, so the popup and its label are built by hand.
  auto* popup = go->AddComponent<UI_Race_WorldRecordPopup>();
  auto* label = new GameObject("Label");
  label->transform()->SetParent(go->transform(), false);
  popup->_UI_advertiseLabel = label->AddComponent<UILabel>();
  EXPECT_EQ(UI_Race_WorldRecordPopup::Show(nullptr), nullptr);
  // True skips the refresh timer, so the label can be read without stepping frames.
  popup->UpdateAdvertiseRefrsh(true);
  EXPECT_EQ(popup->advertiseText(), Localization::Get("ADVERTISE")) << "no advert item: the authored label stays";
  TimeItemData& advert = data->worldRecordAdvertise;
  // The popup keeps the pointer, so the change of tries below reaches it without setting the
  // advert again.
  popup->set_advertise(&advert);
  advert.set_dayTry(2);
  popup->UpdateAdvertiseRefrsh(true);
  EXPECT_EQ(popup->advertiseText(), Localization::Get("ADVERTISE") + " (2)");
  EXPECT_EQ(popup->_UI_advertiseLabel->text(), popup->advertiseText());
}

}  // namespace
