#include "engine/core/Timer.h"

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class TimerTest : public EngineTest {};

TEST_F(TimerTest, FiresOnceOnRealTimeWhileTheTimeScaleHoldsTheGame) {
  std::vector<std::string> fired;
  Time::set_timeScale(0);
  Timer::Once(0.5, [&] { fired.push_back("half"); });
  Timer::Once(0.2, [&] { fired.push_back("short"); });
  Step(1, 0.1);
  EXPECT_TRUE(fired.empty());
  Step(1, 0.1);  // 0.2 s
  EXPECT_EQ(fired, (std::vector<std::string>{"short"}));
  Step(2, 0.1);
  EXPECT_EQ(fired.size(), 1u);
  Step(1, 0.1);  // 0.5 s
  EXPECT_EQ(fired, (std::vector<std::string>{"short", "half"}));
  Step(10, 0.1);
  EXPECT_EQ(fired.size(), 2u);
  EXPECT_EQ(Timer::pendingCount(), 0);
}

TEST_F(TimerTest, DisposedTimersNeverFireAndDueOnesRunInTimeOrder) {
  std::vector<int> fired;
  Disposable a = Timer::Once(0.3, [&] { fired.push_back(1); });
  Disposable b = Timer::Once(0.1, [&] { fired.push_back(2); });
  Disposable c;  // empty: disposing it does nothing
  c.Dispose();
  EXPECT_TRUE(c.disposed());
  a.Dispose();
  a.Dispose();
  EXPECT_TRUE(a.disposed());
  EXPECT_FALSE(b.disposed());
  // Both of these are due in the same frame: the earlier one runs first, and
  // one that disposes the other stops it.
  Disposable late;
  Timer::Once(0.25, [&] {
    fired.push_back(3);
    late.Dispose();
  });
  late = Timer::Once(0.28, [&] { fired.push_back(4); });
  Step(1, 0.5);
  EXPECT_EQ(fired, (std::vector<int>{2, 3}));
  EXPECT_TRUE(b.disposed());  // a fired timer counts as ended
}

}  // namespace
}  // namespace engine
