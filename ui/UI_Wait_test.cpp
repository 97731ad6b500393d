// The busy screen: kept until its opener closes it, or closed by itself.
#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "ui/UI_Wait.h"

namespace {

class UI_WaitTest : public engine::EngineTest {};

TEST_F(UI_WaitTest, StaysWithoutATimeAndClosesItselfWithOne) {
  UI_Wait* kept = UI_Wait::Show(nullptr, 0);
  UI_Wait* timed = UI_Wait::Show(nullptr, 2);
  ASSERT_NE(kept, nullptr);
  Step();
  EXPECT_TRUE(kept->UI_androidProgressbar->activeSelf()) << "the indicator shows once it starts";
  Step(115, 1.0 / 60);
  EXPECT_FALSE(timed->isClose);
  Step(10, 1.0 / 60);
  EXPECT_TRUE(timed->isClose);
  Step(300, 1.0 / 60);
  EXPECT_FALSE(kept->isClose);
  kept->OnBack();
  EXPECT_TRUE(kept->isClose);
}

}  // namespace
