// Shows a value as a bar of sections, the first `value` of them lit.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/ui/UISprite.h"

class UISectionSlider : public engine::Component {
 public:
  std::vector<engine::Ref<engine::UISprite>> sections;
  engine::Color onColor = engine::Color::white();
  engine::Color offColor = engine::Color::black();
  // Authoring switch: when set the sections are gathered again on waking.
  bool updateSections = false;

  int value() const { return value_; }
  // Clamped to 0 .. the number of sections.
  void set_value(int v);
  // The sprites directly below the slider, inactive ones too, by object name.
  void GatherSections();

  void Awake() override;

  template <class F>
  static void Declare(F& f) {
    f.field("sections", &UISectionSlider::sections);
    f.field("onColor", &UISectionSlider::onColor);
    f.field("offColor", &UISectionSlider::offColor);
    f.field("updateSections", &UISectionSlider::updateSections);
  }

 private:
  int value_ = 0;
};
