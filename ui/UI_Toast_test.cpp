// The toast: its text (the key itself when untranslated), its frame, and its
// own close after three seconds.
#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "ui/UI_Toast.h"

namespace {

class UI_ToastTest : public engine::EngineTest {};

TEST_F(UI_ToastTest, ShowsTheKeyFitsItsFrameAndClosesAfterThreeSeconds) {
  UI_Toast* t = UI_Toast::Show(nullptr, "NO_SUCH_KEY");
  ASSERT_NE(t, nullptr);
  Step();
  EXPECT_EQ(t->UI_contents->text(), "NO_SUCH_KEY");
  EXPECT_EQ(t->UI_frame->width(), static_cast<int>(2 * t->FRAME_WIDTH_SPACE + t->UI_contents->width()));
  EXPECT_EQ(t->UI_frame->height(), static_cast<int>(2 * t->FRAME_HEIGHT_SPACE + t->UI_contents->height()));
  EXPECT_EQ(UI::focus.get(), t) << "a toast on top takes the focus";
  Step(170, 1.0 / 60);
  EXPECT_FALSE(t->isClose);
  Step(20, 1.0 / 60);
  EXPECT_TRUE(t->isClose);
}

}  // namespace
