/*
 * Opens the country list scrolled near the player's country, fills its rows as the scroll helper
 * asks for them, and stores a clicked country in GameSetting. Start and a click both end in
 * ShowCountry, which updates the title flag and calls onChange. Rows read GameData's country list
 * on each fill, while the row count is fixed once in Start.
 */
#include "menus/UI_SelectCountry.h"

#include <algorithm>

#include "app/GameData.h"
#include "app/GameSetting.h"
#include "engine/scene/Content.h"

REGISTER_COMPONENT(UI_SelectCountry);

UI_SelectCountry* UI_SelectCountry::Show(std::function<void()> onChange) {
  UI_SelectCountry* picker = UI::Show<UI_SelectCountry>(nullptr);
  // Set right after creation, so that Start, which runs later, can already call it.
  if (picker) picker->onChange = std::move(onChange);
  return picker;
}

int UI_SelectCountry::FirstRow(int countryIndex, int width) {
  // Index 35 at width 5 is row 7 and gives 4; index -1 gives 0.
  int row = width > 0 && countryIndex >= 0 ? countryIndex / width : 0;
  return std::max(row - 3, 0);
}

void UI_SelectCountry::Start() {
  UI_BasicMonitor::Start();
  GameSetting* setting = GameSetting::Current();
  GameData* data = GameData::Current();
  if (!setting) return;
  // Must come before ShowCountry, whose onChange listeners read the stored country.
  if (setting->country.empty() && data) setting->country = data->systemCountry();
  ShowCountry();
  if (!data || !UI_scrollViewHelper) return;
  const std::vector<std::string>& countries = data->countrys;
  auto at = std::find(countries.begin(), countries.end(), setting->country);
  int index = at == countries.end() ? -1 : static_cast<int>(at - countries.begin());
  UI_scrollViewHelper->Initialize(RowCount(static_cast<int>(countries.size()), WIDTH_COUNT),
                                  [this](UIScrollViewHelperUILinker* row) { FillRow(row); },
                                  FirstRow(index, WIDTH_COUNT));
}

void UI_SelectCountry::FillRow(UIScrollViewHelperUILinker* base) {
  auto* row = dynamic_cast<UI_SelectCountry_UILinker*>(base);
  GameData* data = GameData::Current();
  if (!row || !data) return;
  const int count = static_cast<int>(data->countrys.size());
  for (int i = 0; i < WIDTH_COUNT && i < static_cast<int>(row->flagUILinkers.size()); ++i) {
    UI_SelectCountry_FlagUILinker* cell = row->flagUILinkers[static_cast<size_t>(i)].get();
    if (!cell) continue;
    int n = row->itemIndex * WIDTH_COUNT + i;
    engine::GameObject* object = cell->toggle ? cell->toggle->gameObject() : cell->gameObject();
    // Past the last country: with 11 of them, row 2 keeps only its first cell.
    if (n >= count) {
      object->SetActive(false);
      continue;
    }
    object->SetActive(true);
    cell->set_country(data->countrys[static_cast<size_t>(n)]);
    // Rows can be refilled, so the handler is added once and reads the cell's country at click
    // time.
    if (!cell->bound) {
      cell->bound = true;
      if (auto* button = cell->GetComponent<engine::UIButton>())
        button->onClick.Add([this, c = engine::Ref<UI_SelectCountry_FlagUILinker>(cell)] {
          if (c) UI_OnFlagClick(c.get());
        });
    }
  }
}

void UI_SelectCountry::ShowCountry() {
  GameSetting* setting = GameSetting::Current();
  if (UI_titleFlag && setting) UI_titleFlag->set_spriteName(setting->country);
  if (onChange) onChange();
}

void UI_SelectCountry::UI_OnFlagClick(UI_SelectCountry_FlagUILinker* cell) {
  GameSetting* setting = GameSetting::Current();
  if (!cell || !setting) return;
  setting->country = cell->country();
  ShowCountry();
}

void UI_SelectCountry::OnBack() {
  UI_BasicMonitor::OnBack();
  Close();
}
