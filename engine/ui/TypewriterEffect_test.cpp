// The typing effect on a label: characters appear at their rate, whole
// characters of UTF-8 text only, and a reset types a new text from its start.
#include "engine/ui/TypewriterEffect.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "engine/testing/UIBuild.h"
#include "engine/ui/UILabel.h"

namespace engine {
namespace {

using TypewriterEffectTest = EngineTest;

TEST_F(TypewriterEffectTest, TypesWholeCharactersAtItsRateAndARestartTypesTheNewText) {
  UILabel* label = UIBuild::Label(nullptr, "Label", "", 20, 0);
  auto* typing = label->gameObject()->AddComponent<TypewriterEffect>();
  typing->charsPerSecond = 30;  // one character every other frame at 60 frames a second
  label->set_text("Ré V2");
  typing->ResetToBeginning();
  EXPECT_EQ(label->text(), "");
  EXPECT_TRUE(typing->isActive());
  Step(4);
  EXPECT_EQ(label->text(), "Ré") << "the accented letter shows whole, never half of its bytes";
  Step(20);
  EXPECT_EQ(label->text(), "Ré V2");
  EXPECT_FALSE(typing->isActive());

  label->set_text("Engine\nFront Tire");
  typing->ResetToBeginning();
  Step(2);
  EXPECT_EQ(label->text(), "E");
  typing->Finish();
  EXPECT_EQ(label->text(), "Engine\nFront Tire");
  EXPECT_EQ(typing->fullText(), "Engine\nFront Tire");
}

}  // namespace
}  // namespace engine
