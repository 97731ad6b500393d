/*
 * Runs the events screen over lists that are static and so outlive a single screen. Start builds
 * the lists when needed, sorts and counts them, fills the category bars and then shows a category.
 * The scroll view calls back into FillRow, which turns a row's index into an event of the game
 * data. A claim changes that event, saves, and then either closes the screen or sorts the lists
 * again and refreshes the rows.
 */
#include "menus/UI_Event.h"

#include <algorithm>

#include "app/PlayerPrefsTool.h"
#include "core/Localization.h"
#include "core/SingleTool.h"
#include "core/TextKey.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/Content.h"
#include "menus/UI_Event_UILinker.h"
#include "race/GameServiceHelper.h"
#include "services/IGAWorksHelper.h"
#include "ui/ShowTool.h"

REGISTER_COMPONENT(UI_Event);

namespace {
// A new run (a test, a restart of the engine) builds the lists afresh.
const bool g_resetInstalled = (engine::AddResetHook([] {
                                 UI_Event::instance = nullptr;
                                 UI_Event::initialize = false;
                                 UI_Event::titles.clear();
                                 UI_Event::category = GameData::EventCategory::All;
                                 UI_Event::datas.clear();
                                 UI_Event::achieveDataCounts.clear();
                               }),
                               true);

}  // namespace

// The flag is set on the screen UI::Show returns, and Start reads it to pick the category, so it
// has to be in place before Start runs.
UI_Event* UI_Event::Show(bool callFromEventPopup) {
  UI_Event* screen = UI::Show<UI_Event>(nullptr);
  if (screen) screen->callFromEventPopup = callFromEventPopup;
  return screen;
}

void UI_Event::Awake() {
  UI_BasicMonitor::Awake();
  instance = this;
}

void UI_Event::Build(GameData& data) {
  initialize = true;
  titles = {TextKey("All Event"),      TextKey("Purchase Event"), TextKey("Upgrade Event"),
            TextKey("Campaign Event"), TextKey("Mileage Event"),  TextKey("Level Event")};
  datas.assign(CATEGORY_COUNT, {});
  // The lists store positions, not copies. An event of category 5 at position 7 puts 7 into list 0
  // and list 5, while a category number outside 1 to 5 is listed under 0 alone.
  for (size_t i = 0; i < data.eventDatas.size(); ++i) {
    const int c = static_cast<int>(data.eventDatas[i].category);
    datas[0].push_back(static_cast<int>(i));
    // An event of the "all" category is listed once.
    if (c > 0 && c < CATEGORY_COUNT) datas[static_cast<size_t>(c)].push_back(static_cast<int>(i));
  }
}

// A claimed event still counts as reached, so a claim leaves the counters unchanged and needs no
// recount.
void UI_Event::Count(GameData& data) {
  achieveDataCounts.assign(CATEGORY_COUNT, 0);
  for (const GameData::EventData& e : data.eventDatas) {
    if (e.state == GameData::EventState::None) continue;
    ++achieveDataCounts[0];
    const int c = static_cast<int>(e.category);
    if (c > 0 && c < CATEGORY_COUNT) ++achieveDataCounts[static_cast<size_t>(c)];
  }
}

void UI_Event::Sort(GameData& data) {
  // The sort is stable, so events that compare equal keep the order they already had in the list
  // and rows do not jump about on a refresh.
  for (std::vector<int>& list : datas)
    std::stable_sort(list.begin(), list.end(), [&data](int a, int b) {
      return GameData::SortEventDatas(data.eventDatas[static_cast<size_t>(a)], data.eventDatas[static_cast<size_t>(b)]);
    });
}

void UI_Event::Start() {
  UI_BasicMonitor::Start();
  if (callFromEventPopup) category = GameData::EventCategory::All;
  GameData* data = GameData::instance.get();
  if (!data) return;
  // The lists hold positions in the event table: a table of another size (another game data) builds them again.
  size_t listed = datas.empty() ? 0 : datas[0].size();
  // The order matters: Sort needs the lists from Build, and Count sizes the totals that the loop
  // below reads by category. Sort and Count run at every start because event states may have
  // changed since the last one.
  if (!initialize || listed != data->eventDatas.size()) Build(*data);
  Sort(*data);
  Count(*data);
  for (int i = 0; i < CATEGORY_COUNT; ++i) {
    const int size = static_cast<int>(datas[static_cast<size_t>(i)].size());
    const int reached = achieveDataCounts[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) < UI_categoryCompleteSliders.size() && UI_categoryCompleteSliders[static_cast<size_t>(i)])
      UI_categoryCompleteSliders[static_cast<size_t>(i)]->set_value(CounterRatio(reached, size));
    if (static_cast<size_t>(i) < UI_categoryCompleteValues.size())
      ShowTool::SetText(UI_categoryCompleteValues[static_cast<size_t>(i)].get(), CounterText(reached, size));
  }
  UI_categorys.set_value(static_cast<int>(category));
  ShowCategory(static_cast<int>(category));
}

void UI_Event::ShowCategory(int c) {
  // Also refuses to run while the lists are unbuilt, since titles, counts and lists are indexed
  // below without further checks.
  if (c < 0 || c >= CATEGORY_COUNT || datas.size() != static_cast<size_t>(CATEGORY_COUNT)) return;
  category = static_cast<GameData::EventCategory>(c);
  const size_t i = static_cast<size_t>(c);
  ShowTool::SetText(UI_title.get(), Localization::Get(titles[i]) + " (" + std::to_string(achieveDataCounts[i]) + "/" +
                                        std::to_string(datas[i].size()) + ")");
  if (!UI_scrollViewHelper) return;
  // The row callback holds a Ref and tests it at each call instead of capturing this, because the
  // scroll view calls it again when rows are refilled.
  engine::Ref<UI_Event> self(this);
  UI_scrollViewHelper->Initialize(static_cast<int>(datas[i].size()), [self](UIScrollViewHelperUILinker* row) {
    if (UI_Event* screen = self.get()) screen->FillRow(row);
  }, 0);
}

// The scene's click method is bound to this wrapper, which takes the button from
// UIButton::current. With no current button the click is ignored.
void UI_Event::CategoryClick() {
  engine::UIButton* clicked = engine::UIButton::current;
  UI_OnCategoryClick(clicked ? clicked->gameObject() : nullptr);
}

void UI_Event::UI_OnCategoryClick(engine::GameObject* button) {
  if (!button) return;
  const std::string& name = button->name();
  // std::stoi throws on a name without a number, so other names are dropped first. "5" shows
  // category 5; "7" passes here and is turned away by ShowCategory.
  if (name.empty() || !std::all_of(name.begin(), name.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return;
  ShowCategory(std::stoi(name));
}

void UI_Event::FillRow(UIScrollViewHelperUILinker* linker) {
  auto* row = dynamic_cast<UI_Event_UILinker*>(linker);
  GameData* data = GameData::instance.get();
  const size_t c = static_cast<size_t>(category);
  if (!row || !data || c >= datas.size() || row->itemIndex < 0 ||
      static_cast<size_t>(row->itemIndex) >= datas[c].size())
    return;
  // Two lookups: the row index picks a place in the sorted list, which holds the position in the
  // event table. With list 5 holding {7, 2}, row 0 shows event 7 and is numbered "1.".
  GameData::EventData& event = data->eventDatas[static_cast<size_t>(datas[c][static_cast<size_t>(row->itemIndex)])];
  row->data = &event;
  ShowTool::SetText(row->number.get(), std::to_string(row->itemIndex + 1) + ".");
  ShowTool::SetText(row->title.get(), event.localizeTitle());
  // Coins win over oil, the same choice UI_OnGetRewardClick makes, so the row shows what a claim
  // will pay. Keep the two in step.
  if (event.rewardCoin != 0) {
    ShowTool::Show(row->coinIcon.get(), true);
    ShowTool::Show(row->oilIcon.get(), false);
    ShowTool::SetText(row->value.get(), engine::NumberFormat::N0(event.rewardCoin));
  } else if (event.rewardOil != 0) {
    ShowTool::Show(row->oilIcon.get(), true);
    ShowTool::Show(row->coinIcon.get(), false);
    ShowTool::SetText(row->value.get(), engine::NumberFormat::N0(event.rewardOil));
  }
  const bool reward = event.state == GameData::EventState::Reward;
  const bool achieved = event.state == GameData::EventState::Achieve;
  ShowTool::Show(row->rewardFrame.get(), reward);
  ShowTool::Show(row->completeSlider.get(), !reward && !achieved);
  ShowTool::Show(row->getRewardButton.get(), reward);
  ShowTool::Show(row->achieve.get(), achieved);
  if (row->frame) row->frame->set_color(achieved ? COMPLETE_COLOR : PROGRESS_COLOR);
  // The progress is a fraction: 0.5 fills half the bar and is multiplied to 50 for the text.
  if (!reward && !achieved) {
    if (row->completeSlider) row->completeSlider->set_value(event.complete);
    ShowTool::SetText(row->completeValue.get(), SingleTool::ToStringN_(event.complete * 100) + "%");
  }
  // Rows are filled again on refresh, so the handler is added once. It holds the row, not the
  // event, and thus claims whatever event the row shows when tapped.
  if (row->getRewardButton && row->getRewardButton->onClick.count() == 0) {
    engine::Ref<UI_Event> self(this);
    engine::Ref<UI_Event_UILinker> held(row);
    row->getRewardButton->onClick.Add([self, held] {
      if (UI_Event* screen = self.get()) screen->UI_OnGetRewardClick(held.get());
    });
  }
}

void UI_Event::UI_OnGetRewardClick(UI_Event_UILinker* row) {
  GameData* data = GameData::instance.get();
  GameData::EventData* event = row ? row->data : nullptr;
  // Only a reached event pays: a second tap on the same row finds it claimed.
  if (!data || !event || event->state != GameData::EventState::Reward) return;
  // The new state, the payment and the reward bookkeeping change together inside one save. An
  // event with 500 coins and 30 oil pays the 500 coins and no oil.
  PlayerPrefsTool::Save([&] {
    event->state = GameData::EventState::Achieve;
    IGAWorksHelper* retention = IGAWorksHelper::instance();
    if (event->rewardCoin != 0) {
      if (retention) retention->AdbrixRetention("get_coin_event");
      data->coin.set_value(data->coin.value() + event->rewardCoin);
    } else if (event->rewardOil != 0) {
      if (retention) retention->AdbrixRetention("get_oil_event");
      data->oil.set_value(data->oil.value() + event->rewardOil);
    }
    // The erase compares addresses, so this list must point at the very elements of the event
    // table. The counter is separate and has to be lowered with it.
    std::erase(data->showRewardEventDatas, event);
    --data->rewardEventCount;
    data->SaveEvent();
    return true;
  });
  if (!event->gameServiceID().empty()) GameServiceHelper::SetAchievement(event->gameServiceID(), 1, [](bool) {});
  // Coming from the popup, the screen closes once no reward is left. Skipping the sort is fine
  // here, as Start sorts on the next opening.
  if (callFromEventPopup && data->rewardEventCount <= 0) {
    Close();
    return;
  }
  // Sorting comes before the refresh so that the rows are refilled from the new order.
  Sort(*data);
  if (UI_scrollViewHelper) UI_scrollViewHelper->Refresh();
}
