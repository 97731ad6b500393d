// The events screen in the running game: the categories' counters and bars,
// the title of a category, a claim paid once however often it is tapped, the
// claimed row moving to the end, the popup's way in, and the screen reached
// and a reward claimed by an input script.
#include "menus/UI_Event.h"

#include <gtest/gtest.h>

#include "app/GameData.h"
#include "app/VariableSystem.h"
#include "core/Localization.h"
#include "core/SingleTool.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_EventPopup.h"
#include "menus/UI_Event_UILinker.h"
#include "menus/UI_Lobby.h"

namespace {

using State = GameData::EventState;
using Category = GameData::EventCategory;

class EventScreenTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    VariableSystem::set_isFirstInstall(true);
    Launch();
    Step(30);
  }
  // Replaces the catalogue's events with `n` events of one category, the
  // first `reached` of them reached (claimable), each paying `coin` and `oil`.
  void Events(Category category, int n, int reached, int coin, int oil) {
    data->eventDatas.clear();
    data->showRewardEventDatas.clear();
    for (int i = 0; i < n; ++i) {
      GameData::EventData e;
      e.name = "E" + std::to_string(i);
      e.index = i;
      e.category = category;
      e.title = "Reach level {0}";
      e.titleFormat = GameData::EventTitleFormat::ValueClass;
      e.value = i + 1;
      e.rewardCoin = coin;
      e.rewardOil = oil;
      e.googlePlayGamesID = "achievement_e" + std::to_string(i);
      e.complete = i < reached ? 1.0f : 0.1f * static_cast<float>(i);
      e.state = i < reached ? State::Reward : State::None;
      data->eventDatas.push_back(e);
    }
    for (GameData::EventData& e : data->eventDatas)
      if (e.state == State::Reward) data->showRewardEventDatas.push_back(&e);
    data->rewardEventCount = reached;
  }
  UI_Event* Open(bool fromPopup = false) {
    UI_Event* screen = fromPopup ? UI_Event::Show(true) : (UI_Lobby::Instance->UI_OnEventClick(), UI_Event::instance.get());
    Step(3);
    return screen;
  }
  // The bound row showing list position `n`.
  static UI_Event_UILinker* RowAt(UI_Event* screen, int n) {
    for (const auto& buffer : screen->UI_scrollViewHelper->rows())
      if (auto* row = dynamic_cast<UI_Event_UILinker*>(buffer.uiLinker); row && row->itemIndex == n) return row;
    return nullptr;
  }
};

TEST_F(EventScreenTest, CountersReadReachedOverTotalAndAnEmptyCategoryReadsZero) {
  Events(Category::Level, 8, 3, 100, 0);
  UI_Event* screen = Open();
  ASSERT_TRUE(screen);
  struct Case {
    int category;
    const char* text;
    float bar;
  } cases[] = {{0, "3/8", 3 / 8.0f}, {5, "3/8", 3 / 8.0f}, {1, "0/0", 0}, {4, "0/0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    EXPECT_EQ(screen->UI_categoryCompleteValues[static_cast<size_t>(c.category)]->text(), c.text);
    EXPECT_FLOAT_EQ(screen->UI_categoryCompleteSliders[static_cast<size_t>(c.category)]->value(), c.bar);
  }
  engine::GameObject* level = screen->transform()->Find("Panel/Categories/5")->gameObject();
  screen->UI_OnCategoryClick(level);
  EXPECT_EQ(screen->UI_title->text(), Localization::Get("Level Event") + " (3/8)");
  EXPECT_EQ(screen->UI_scrollViewHelper->itemCount(), 8);
  screen->UI_OnCategoryClick(screen->transform()->Find("Panel/Categories/1")->gameObject());
  EXPECT_EQ(screen->UI_title->text(), Localization::Get("Purchase Event") + " (0/0)");
  EXPECT_EQ(screen->UI_scrollViewHelper->itemCount(), 0);
  // The category left last is where the screen opens again.
  screen->UI_OnCategoryClick(level);
  screen->OnBack();
  Step(3);
  EXPECT_EQ(Open()->UI_title->text(), Localization::Get("Level Event") + " (3/8)");
}

TEST_F(EventScreenTest, TwoQuickTapsOnAClaimPayOnceAndTheRowMovesToTheEnd) {
  // Coins and oil: only the coins are paid.
  Events(Category::Purchase, 4, 1, 500, 30);
  const int coin = data->coin.value(), oil = data->oil.value();
  UI_Event* screen = Open();
  UI_Event_UILinker* row = RowAt(screen, 0);
  ASSERT_TRUE(row && row->data);
  GameData::EventData* claimed = row->data;
  EXPECT_TRUE(row->getRewardButton->gameObject()->activeSelf());
  EXPECT_TRUE(row->coinIcon->activeSelf());
  EXPECT_FALSE(row->oilIcon->activeSelf());
  EXPECT_EQ(row->value->text(), "500");
  row->getRewardButton->onClick.Execute();
  row->getRewardButton->onClick.Execute();
  Step(2);
  // The claimed row itself, wherever the list has put it, pays nothing more either.
  for (const auto& buffer : screen->UI_scrollViewHelper->rows())
    if (auto* r = dynamic_cast<UI_Event_UILinker*>(buffer.uiLinker); r && r->data == claimed) screen->UI_OnGetRewardClick(r);
  EXPECT_EQ(data->coin.value(), coin + 500);
  EXPECT_EQ(data->oil.value(), oil);
  EXPECT_EQ(claimed->state, State::Achieve);
  EXPECT_EQ(data->rewardEventCount, 0);
  EXPECT_TRUE(data->showRewardEventDatas.empty());
  EXPECT_EQ(UI_Event::datas[0].back(), claimed->index) << "claimed events go last";
  UI_Event_UILinker* last = RowAt(screen, 3);
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->achieve->activeSelf());
  EXPECT_FALSE(last->getRewardButton->gameObject()->activeSelf());
  EXPECT_FALSE(UI::IsNullOrClose(screen)) << "opened from the lobby it stays open";
  // An open event's row shows its progress and cannot be claimed.
  UI_Event_UILinker* open = RowAt(screen, 2);
  ASSERT_TRUE(open && open->data && open->data->state == State::None);
  EXPECT_EQ(open->completeValue->text(), SingleTool::ToStringN_(open->data->complete * 100) + "%");
  screen->UI_OnGetRewardClick(open);
  EXPECT_EQ(data->coin.value(), coin + 500);
  // The claim is in the store: the reloaded game data has it.
  engine::ResetEngine();
  Launch();
  EXPECT_EQ(data->coin.value(), coin + 500);
}

TEST_F(EventScreenTest, FromThePopupTheLastClaimClosesTheScreen) {
  Events(Category::Mileage, 3, 1, 0, 40);
  const int oil = data->oil.value();
  UI_EventPopup* popup = UI_EventPopup::Show(&data->eventDatas[0]);
  Step(3);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->UI_contents->text(), data->eventDatas[0].localizeTitle());
  popup->UI_OnGetRewardClick();
  Step(3);
  UI_Event* screen = UI_Event::instance.get();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->callFromEventPopup);
  EXPECT_EQ(UI_Event::category, Category::All) << "the popup opens on every event";
  UI_Event_UILinker* row = RowAt(screen, 0);
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->oilIcon->activeSelf());
  row->getRewardButton->onClick.Execute();
  Step(3);
  EXPECT_EQ(data->oil.value(), oil + 40);
  EXPECT_TRUE(UI::IsNullOrClose(screen));
}

TEST_F(EventScreenTest, AnInputScriptOpensTheEventsAndClaimsAReward) {
  Events(Category::Level, 5, 1, 700, 0);
  const int coin = data->coin.value();
  ASSERT_TRUE(RunInputScript(R"([
    {"frame": 0, "click": "Lobby/TotalInformation/Close", "timeout": 120},
    {"frame": 0, "click": "Lobby/UI_Lobby/Panel/EventButton", "timeout": 300},
    {"frame": 10, "click": "UI_Event/Panel/Categories/5", "timeout": 300},
    {"frame": 10, "click": "UI_Event/Panel/List/Grid/0/Claim", "timeout": 300}])", 1500));
  EXPECT_EQ(UI_Event::category, Category::Level);
  EXPECT_EQ(data->coin.value(), coin + 700);
}

}  // namespace
