/*
 * Puts a country into one flag cell: sprite, readable name and toggle, skipping parts that are not
 * set.
 */
#include "menus/UI_SelectCountry_FlagUILinker.h"

#include <algorithm>

#include "app/GameSetting.h"

REGISTER_COMPONENT(UI_SelectCountry_FlagUILinker);

void UI_SelectCountry_FlagUILinker::set_country(const std::string& value) {
  _country = value;
  if (image) image->set_spriteName(value);
  if (label) {
    std::string shown = value;
    std::replace(shown.begin(), shown.end(), '-', ' ');
    label->set_text(shown);
  }
  if (engine::UIToggle* t = toggle.get()) {
    GameSetting* setting = GameSetting::Current();
    bool was = t->optionCanBeNone;
    // Lets the toggle go off even if no other in its group is on.
    t->optionCanBeNone = true;
    t->set_value(setting && value == setting->country);
    t->optionCanBeNone = was;
  }
}
