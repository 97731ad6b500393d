// One flag cell of the country picker: its toggle, flag sprite and name.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "ui/UIScrollViewHelperUILinker.h"

class UI_SelectCountry_FlagUILinker : public engine::Component {
 public:
  engine::Ref<UIScrollViewHelperUILinker> uiLinker;  // the row
  engine::Ref<engine::UIToggle> toggle;
  engine::Ref<engine::UISprite> image;
  engine::Ref<engine::UILabel> label;
  // The picker's click handler has been added to the cell's button.
  bool bound = false;

  const std::string& country() const { return _country; }
  // Shows the country's flag and name (hyphens as spaces) and turns the
  // toggle on exactly when it is the player's country.
  void set_country(const std::string& value);

  template <class F>
  static void Declare(F& f) {
    using T = UI_SelectCountry_FlagUILinker;
    f.field("uiLinker", &T::uiLinker).field("toggle", &T::toggle).field("image", &T::image).field("label", &T::label);
  }

 private:
  std::string _country;
};
