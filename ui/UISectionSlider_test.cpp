// The section bar: how many sections light for a value, and gathering the
// sections from the slider's children.
#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "engine/testing/UIBuild.h"
#include "ui/UISectionSlider.h"

namespace {

class UISectionSliderTest : public engine::EngineTest {};

TEST_F(UISectionSliderTest, TheFirstSectionsLightUpToTheValue) {
  engine::GameObject* go = engine::UIBuild::Child(nullptr, "Slider");
  // Children made out of name order, one of them inactive.
  for (const char* name : {"S3", "S0", "S4", "S1", "S2"})
    engine::UIBuild::Sprite(go, name, "Image - Section", 20, 10, 0);
  go->transform()->Find("S4")->gameObject()->SetActive(false);
  auto* slider = go->AddComponent<UISectionSlider>();
  slider->GatherSections();
  ASSERT_EQ(slider->sections.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(slider->sections[i]->name(), "S" + std::to_string(i));
  struct Case {
    int set, value;
  };
  for (Case c : {Case{3, 3}, Case{-1, 0}, Case{9, 5}, Case{1, 1}}) {
    slider->set_value(c.set);
    EXPECT_EQ(slider->value(), c.value) << c.set;
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(slider->sections[i]->color(), i < c.value ? slider->onColor : slider->offColor) << c.set << " " << i;
  }
}

}  // namespace
