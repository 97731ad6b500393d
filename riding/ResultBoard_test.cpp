/*
 * Drives a ResultBoard through simulated finish line hits and checks its counting, times, texts
 * and events. The game clock is set by hand, so no test waits for real time. Pass moves the clock
 * and builds the hit and the probe direction, and the listener added in SetUp records what
 * onFinish reports. As a reset board owes one pass, the lap tests begin with a forward hit that
 * completes no lap.
 */
#include "riding/ResultBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CTime.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "race/InGameManager.h"
#include "riding/MotorbikeController.h"

using namespace engine;

namespace {

class ResultBoardTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    finish = new GameObject("Finish Line");
    finish->transform()->set_rotation(Quaternion::Euler(0, 90, 0));  // the racing way is +x
    board.Reset();
    // Reads board.lap inside the event, so the tests can tell the lap number listeners see from
    // the one left after CheckFinish returns.
    board.onFinish.Add([this](MotorbikeController*, bool best, bool before) {
      passes.push_back({board.lap, best, before});
    });
  }
  void At(float gameTime) { CTime::instance()->realtimeSinceStartup = gameTime; }
  // A probe hit of the line: `forward` along the racing way, else against it; by
  // default the probe reached the line at the end of its step.
  void Pass(float gameTime, bool forward, float hitDistance = 4, float probe = 4, float step = 0.02f) {
    At(gameTime);
    RaycastHit hit;
    hit.transform = finish->transform();
    hit.distance = hitDistance;
    Vector3 way = finish->transform()->forward();
    hit.normal = forward ? -way : way;
    // CheckFinish judges the way by the probe direction; the hit's normal is filled in to match
    // but does not decide.
    board.CheckFinish(hit, probe, step, forward ? way : -way);
  }
  // One onFinish call: the board's lap at that moment, then the event's two flags.
  struct Seen {
    int lap;
    bool best, before;
  };
  GameObject* finish = nullptr;
  ResultBoard board;
  std::vector<Seen> passes;
};

}  // namespace

TEST_F(ResultBoardTest, TheFirstPassFromTheGridDoesNotCountTheNextOnesDo) {
  At(10);
  board.Start();
  EXPECT_TRUE(board.start);
  // Clears the debt of 1 set by Reset, so wrongLap drops to 0 and no event fires.
  Pass(11, true);
  EXPECT_EQ(board.wrongLap, 0);
  EXPECT_TRUE(passes.empty());
  EXPECT_EQ(board.lap, 1);
  // 70.5 - 0.75 x 0.02 - 10: the moment inside the step the probe reached the line.
  Pass(70.5f, true, 1);
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(passes[0].lap, 1) << "the finish event sees the lap just completed";
  EXPECT_FALSE(passes[0].best);
  EXPECT_FALSE(passes[0].before);
  // The lap number moves on after the event, hence 1 in the record and 2 here.
  EXPECT_EQ(board.lap, 2);
  EXPECT_NEAR(board.totalLapTime.time(), 60.485f, 1e-4f);
  EXPECT_EQ(board.totalLapTime.sTime, "01:00.485");
  EXPECT_EQ(board.bestLapTime.sTime, "01:00.485");
  EXPECT_EQ(board.lastLapTime.sTime, "01:00.485");
  ASSERT_EQ(board.lapTimes.size(), 1u);
  EXPECT_TRUE(board.lapTimes[0].record);
}

TEST_F(ResultBoardTest, RepeatedHitsWithinFiveSecondsInTheSameWayAreIgnored) {
  At(0);
  board.Start();
  Pass(1, true);   // from the grid
  Pass(60, true);  // lap 1
  Pass(63, true);  // 3 s later: the same line again, ignored
  EXPECT_EQ(passes.size(), 1u);
  // The window still runs from the hit at 60. Had the ignored hit at 63 restarted it, this one
  // would be only 3 s old and dropped too.
  Pass(66, true);  // 6 s after the counted pass: counts
  EXPECT_EQ(passes.size(), 2u);
  EXPECT_EQ(board.lap, 3);
}

TEST_F(ResultBoardTest, RidingBackOverTheLineOwesAPassBeforeLapsCountAgain) {
  At(0);
  board.Start();
  Pass(1, true);
  Pass(50, true);
  ASSERT_EQ(passes.size(), 1u);
  // Raises wrongLap from 0 to 1 although just 1 s has passed, because the repeat filter compares
  // the direction as well as the time.
  Pass(51, false);  // right after a forward hit: not filtered, another way
  EXPECT_EQ(board.wrongLap, 1);
  Pass(52, true);  // forward again: pays off the debt, counts nothing
  EXPECT_EQ(board.wrongLap, 0);
  EXPECT_EQ(passes.size(), 1u);
  Pass(100, true);
  EXPECT_EQ(passes.size(), 2u);
}

TEST_F(ResultBoardTest, AHitOnTheLinesTopFaceCountsByTheProbesWay) {
  At(0);
  board.Start();
  Pass(1, true);
  // The probe dips onto the top of a thin line while riding the right way.
  At(60);
  RaycastHit hit;
  hit.transform = finish->transform();
  // The normal points up, so it says nothing about the riding direction. The probe direction alone
  // makes this a forward pass.
  hit.normal = Vector3::up();
  hit.distance = 2;
  board.CheckFinish(hit, 4, 0.02f, finish->transform()->forward());
  EXPECT_EQ(passes.size(), 1u) << "a forward pass";
  EXPECT_EQ(board.wrongLap, 0);
}

TEST_F(ResultBoardTest, TheBestLapIsTheShortestSingleLap) {
  At(0);
  board.Start();
  Pass(1, true);
  // With no earlier counted pass to subtract, the first single lap is the whole 61 s since Start.
  Pass(61, true);   // lap of 61 s (from the start signal)
  Pass(116, true);  // lap of 55 s: a new best
  Pass(177, true);  // lap of 61 s
  ASSERT_EQ(passes.size(), 3u);
  EXPECT_FALSE(passes[0].best);
  EXPECT_FALSE(passes[0].before);
  EXPECT_TRUE(passes[1].best);
  EXPECT_TRUE(passes[1].before);
  EXPECT_FALSE(passes[2].best);
  EXPECT_NEAR(board.bestLapTime.time(), 55, 1e-3f);
  // The third lap took 177 - 116 = 61 s against the best of 55 s.
  EXPECT_EQ(board.nowToBestLapDiffTime.sTime, "+06.000") << "this lap against the best before it";
  // The race times stay the totals.
  ASSERT_EQ(board.lapTimes.size(), 3u);
  EXPECT_NEAR(board.lapTimes[2].time(), 177, 1e-3f);
  EXPECT_NEAR(board.totalLapTime.time(), 177, 1e-3f);
}

TEST_F(ResultBoardTest, TheClockRunsFromTheStartSignal) {
  At(5);
  EXPECT_EQ(board.CalculateNowLapTime().time(), 0) << "not started";
  board.Start();
  At(17.25f);
  EXPECT_NEAR(board.CalculateNowLapTime().time(), 12.25f, 1e-4f);
  EXPECT_EQ(board.nowLapTime.sTime, "00:12.250");
  // The overload takes the given moment in place of the clock: 20 - 5 = 15.
  EXPECT_NEAR(board.CalculateNowLapTime(20).time(), 15, 1e-4f);
  board.Reset();
  EXPECT_FALSE(board.start);
  EXPECT_EQ(board.lap, 1);
  EXPECT_EQ(board.wrongLap, 1);
  EXPECT_EQ(board.nowLapTime.sTime, "00:00.000");
  EXPECT_FALSE(board.bestLapTime.record);
}

// Checks the three clock formats side by side, then the signed difference text. For 59.999 the
// hundredths must read 99, which shows that they are cut from the milliseconds and not rounded up
// to a full minute.
TEST_F(ResultBoardTest, TimeTexts) {
  struct Case {
    float time;
    const char* format;
    const char* text;
    const char* hundredths;
  } cases[] = {
      {3725.5f, "62:05.500", "01:02:05.500", "01:02:05.50"},
      {65.0004f, "01:05.000", "01:05.000", "01:05.00"},
      {0, "00:00.000", "00:00.000", "00:00.00"},
      {59.999f, "00:59.999", "00:59.999", "00:59.99"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResultBoard::LapTime::FormatTime(c.time), c.format) << c.time;
    EXPECT_EQ(ResultBoard::LapTime::ToString(c.time), c.text) << c.time;
    EXPECT_EQ(ResultBoard::LapTime::ToHHMMSSmmString(c.time), c.hundredths) << c.time;
  }
  struct Diff {
    float value;
    const char* text;
  } diffs[] = {{-2.5f, "-02.500"}, {75, "+01:15.000"}, {0, "+00.000"}, {3600.25f, "+01:00:00.250"}};
  for (const Diff& d : diffs) {
    ResultBoard::LapDiffTime t(d.value);
    EXPECT_EQ(t.sTime, d.text) << d.value;
    EXPECT_TRUE(t.record);
  }
  EXPECT_EQ(ResultBoard::LapDiffTime(-2.5f).ToString(), "-2.5\n-02.500");
  // A difference that was not set has a text without a sign, unlike a set zero, which reads
  // "+00.000".
  ResultBoard::LapDiffTime empty;
  EXPECT_EQ(empty.sTime, "00.000");
  ResultBoard::LapTime a(12.5f), b;
  b.Copy(a);
  EXPECT_EQ(b.sTime, "00:12.500");
  EXPECT_TRUE(b.record);
  b.Reset();
  EXPECT_EQ(b.sTime, "00:00.000");
  EXPECT_FALSE(b.record);
}

TEST_F(ResultBoardTest, TheBoosterStopClearsTheBikesAndForThePlayerTheManagersFlag) {
  auto* go = new GameObject("Bike");
  World::Get().SuspendHooks();
  auto* bike = go->AddComponent<MotorbikeController>();
  World::Get().ResumeHooks();
  auto* manager = (new GameObject("InGameManager"))->AddComponent<InGameManager>();
  // Both kinds of rider start with both flags on. The bike's flag must go off each time, the
  // manager's only when the bike is the user's.
  for (bool user : {false, true}) {
    bike->isUser = user;
    bike->speed.isBooster = true;
    manager->isBoosterManager = true;
    board.motorbike = bike;
    // An empty hit is enough, as CheckStopBooster works on the board's motorbike alone.
    board.CheckStopBooster(RaycastHit(), 1, 0.02f);
    EXPECT_FALSE(bike->speed.isBooster);
    EXPECT_EQ(manager->isBoosterManager, !user);
  }
}
