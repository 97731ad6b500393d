// The reward popup: its signed, grouped amount or its text, the picture's
// height, the last popup as the instance, and the back key.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/EngineTest.h"
#include "ui/UI_ProductPopup.h"

namespace {

class UI_ProductPopupTest : public engine::EngineTest {};

// Zero counts as positive and shows "+0". The last case is the smallest int, written as a
// subtraction because 2147483648 doesn't fit an int literal.
TEST_F(UI_ProductPopupTest, AmountsShowOneSignAndDigitGroups) {
  struct Case {
    int amount;
    const char* text;
  };
  for (Case c : {Case{1500, "+1,500"}, Case{-250, "-250"}, Case{0, "+0"}, Case{-1234567, "-1,234,567"},
                 Case{-2147483647 - 1, "-2,147,483,648"}}) {
    UI_ProductPopup* p = UI_ProductPopup::Show("Image - Coin (128)", c.amount);
    // The label is filled in Start, so a step has to pass before its text can be read.
    Step();
    EXPECT_EQ(p->UI_contents->text(), c.text);
    p->Close();
  }
}

TEST_F(UI_ProductPopupTest, ATextKeyAndThePictureAtItsHeight) {
  UI_ProductPopup* p = UI_ProductPopup::Show("Image - Helmet (128)", std::string("HELMET"));
  // Holds before the first step, because Awake sets the instance while Show is still creating the
  // popup.
  EXPECT_EQ(UI_ProductPopup::instance.get(), p);
  Step();
  EXPECT_EQ(p->UI_contents->text(), "HELMET");
  EXPECT_EQ(p->UI_image->spriteName(), "Image - Helmet (128)");
  EXPECT_EQ(p->UI_image->height(), p->IMAGE_HEIGHT);
  EXPECT_EQ(p->UI_image->width(), p->IMAGE_HEIGHT) << "the square picture keeps its aspect";
  // The key reaches OnBack, which closes the popup without clearing the instance.
  engine::Input::FeedKey(engine::KeyCode::Escape, true);
  Step();
  EXPECT_TRUE(p->isClose);
  EXPECT_TRUE(UI::IsNullOrClose(UI_ProductPopup::instance.get())) << "the instance still names the closed popup";
  EXPECT_EQ(UI_ProductPopup::instance.get(), p);
}

}  // namespace
