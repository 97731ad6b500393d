// The events screen: the game's achievements in six categories (all,
// purchase, upgrade, campaign, mileage, level), each with a bar and a
// reached/total counter, listed claimable first, then open, then claimed.
// Claiming a reached event pays its coins (or else its oil) once.
#pragma once
#include <string>
#include <vector>

#include "app/GameData.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "ui/UIScrollViewHelper.h"
#include "ui/UI_BasicMonitor.h"

class UI_Event_UILinker;

class UI_Event : public UI_BasicMonitor {
 public:
  static constexpr int CATEGORY_COUNT = 6;
  static inline const engine::Color PROGRESS_COLOR{146 / 255.0f, 146 / 255.0f, 146 / 255.0f, 1};
  static inline const engine::Color COMPLETE_COLOR{81 / 255.0f, 81 / 255.0f, 81 / 255.0f, 1};

  // Kept for the whole run, so the screen reopens on the category left last.
  static inline engine::Ref<UI_Event> instance;
  static inline bool initialize = false;
  static inline std::vector<std::string> titles;
  static inline GameData::EventCategory category = GameData::EventCategory::All;
  // List 0 holds every event, list c the events of category c (indices into the game data's events).
  static inline std::vector<std::vector<int>> datas;
  static inline std::vector<int> achieveDataCounts;

  // ---- authored
  UI::ToggleController UI_categorys;
  std::vector<engine::Ref<engine::UISlider>> UI_categoryCompleteSliders;
  std::vector<engine::Ref<engine::UILabel>> UI_categoryCompleteValues;
  engine::Ref<engine::UILabel> UI_title;
  engine::Ref<UIScrollViewHelper> UI_scrollViewHelper;
  bool callFromEventPopup = false;

  static UI_Event* Show(bool callFromEventPopup);
  // A category's counter text: "3/8"; an empty category reads "0/0" with an empty bar.
  static std::string CounterText(int reached, int size) { return std::to_string(reached) + "/" + std::to_string(size); }
  static float CounterRatio(int reached, int size) { return size > 0 ? static_cast<float>(reached) / size : 0.0f; }

  void ShowCategory(int c);
  // The category button's name is its number.
  void UI_OnCategoryClick(engine::GameObject* button);
  // Pays a reached event once; any other state does nothing.
  void UI_OnGetRewardClick(UI_Event_UILinker* row);
  void OnBack() override { Close(); }
  void Awake() override;
  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("UI_categorys", &UI_Event::UI_categorys);
    f.field("UI_categoryCompleteSliders", &UI_Event::UI_categoryCompleteSliders);
    f.field("UI_categoryCompleteValues", &UI_Event::UI_categoryCompleteValues);
    f.field("UI_title", &UI_Event::UI_title).field("UI_scrollViewHelper", &UI_Event::UI_scrollViewHelper);
    f.method("UI_OnCategoryClick", &UI_Event::CategoryClick);
  }

 private:
  void CategoryClick();
  void Build(GameData& data);
  void Count(GameData& data);
  void Sort(GameData& data);
  void FillRow(UIScrollViewHelperUILinker* linker);
};
