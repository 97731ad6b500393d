/*
 * Colours the first v sections with onColor and the rest with offColor. Awake gathers the sections
 * from the children only when the switch is set; otherwise the stored list is used as it is.
 */
#include "ui/UISectionSlider.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(UISectionSlider);

void UISectionSlider::Awake() {
  if (!updateSections) return;
  updateSections = false;
  GatherSections();
}

void UISectionSlider::GatherSections() {
  sections.clear();
  for (engine::Transform* child : transform()->children())
    if (auto* sprite = child->gameObject()->GetComponent<engine::UISprite>()) sections.emplace_back(sprite);
  // Names compare as text, so S10 would come before S2.
  std::sort(sections.begin(), sections.end(),
            [](const engine::Ref<engine::UISprite>& a, const engine::Ref<engine::UISprite>& b) {
              return a->gameObject()->name() < b->gameObject()->name();
            });
}

void UISectionSlider::set_value(int v) {
  v = std::clamp(v, 0, static_cast<int>(sections.size()));
  if (v == value_) return;
  for (size_t i = 0; i < sections.size(); ++i)
    if (sections[i]) sections[i]->set_color(static_cast<int>(i) < v ? onColor : offColor);
  value_ = v;
}
