#include "riding/RoadData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// A straight track along +z: line k at z = 10 k, from x = -5 to x = 5, with
// two racing lines (x = 0 and x = 2). The last line leads back to the first.
void Straight(RoadData& road, int lines) {
  road.datas.clear();
  for (int k = 0; k < lines; ++k) {
    RoadData::Data d;
    d.lineLeft = {-5, 0, 10.0f * k};
    d.lineRight = {5, 0, 10.0f * k};
    d.lineForwardDirection = {0, 0, 1};
    d.lineRightDirection = {1, 0, 0};
    d.drivings.resize(2);
    for (int r = 0; r < 2; ++r) {
      d.drivings[r].point = {2.0f * r, 0, 10.0f * k};
      d.drivings[r].rightDirection = {1, 0, 0};
      d.drivings[r].distance = 10;
    }
    d.drivingGuide = k % 2 ? RoadData::DrivingGuide::LeftShort : RoadData::DrivingGuide::Forward;
    road.datas.push_back(d);
  }
  road.count = lines;
  road.lastIndex = lines - 1;
  road.drivingsLength = 2;
  road.width = 10;
  road.halfWidth = 5;
}

class RoadDataTest : public EngineTest {
 protected:
  RoadData* Make(int lines) {
    auto* go = new GameObject("Track");
    World::Get().SuspendHooks();
    RoadData* r = go->AddComponent<RoadData>();
    World::Get().ResumeHooks();
    Straight(*r, lines);
    World::Get().WakeHierarchy(go);
    return r;
  }
  // Line and distance of a position, searched from `start`.
  std::pair<int, float> Where(RoadData& road, const Vector3& p, int start) {
    Vector3 forward;
    float distance = -1;
    int index = start;
    road.GetData(p, index, forward, distance);
    return {index, distance};
  }
};

}  // namespace

TEST_F(RoadDataTest, FindsTheLinePassedLastAndTheDistanceBeyondIt) {
  RoadData* road = Make(20);
  EXPECT_FALSE(HasLog(LogType::Error, "RoadData"));
  struct Case {
    Vector3 position;
    int start;
    int line;
    float distance;
  } cases[] = {
      {{0, 0, 34}, 0, 3, 4},       // several lines ahead in one search
      {{3, 7, 34}, 3, 3, 4},       // the height does not count
      {{0, 0, 30}, 0, 2, 10},      // exactly on a line: not passed yet
      {{0, 0, 30.01f}, 2, 3, 0.01f},
      {{0, 0, 47}, 5, 4, 7},       // behind the start line: the way back
      {{-20, 0, 51}, 0, 5, 1},     // beside the road, still measured
  };
  for (const Case& c : cases) {
    auto [line, distance] = Where(*road, c.position, c.start);
    EXPECT_EQ(line, c.line) << c.position.z;
    EXPECT_NEAR(distance, c.distance, 1e-3f) << c.position.z;
  }
  // Riding the wrong way over line 5 gives the line before it.
  auto [back, d] = Where(*road, {0, 0, 49.5f}, 5);
  EXPECT_EQ(back, 4);
  EXPECT_NEAR(d, 9.5f, 1e-3f);
  Vector3 forward;
  float distance;
  int index = 7;
  const RoadData::Data* data = road->GetData({0, 0, 75}, index, forward, distance);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->drivingGuide, RoadData::DrivingGuide::LeftShort);
  EXPECT_EQ(forward.z, 1);
}

TEST_F(RoadDataTest, DistanceIsZeroFarBeyondTheLine) {
  // Two lines 300 m apart: a point 150 m past the first is more than 100 m beyond it.
  RoadData* road = Make(2);
  road->datas[1].lineLeft.z = road->datas[1].lineRight.z = 300;
  auto [line, distance] = Where(*road, {0, 0, 150}, 0);
  EXPECT_EQ(line, 0);
  EXPECT_EQ(distance, 0);
  auto [line2, distance2] = Where(*road, {0, 0, 99}, 0);
  EXPECT_EQ(line2, 0);
  EXPECT_NEAR(distance2, 99, 1e-3f);
}

TEST_F(RoadDataTest, RacingLinePointsGoOnAroundTheTrack) {
  RoadData* road = Make(10);  // a lap of 100 m on each racing line
  struct Case {
    int racingLine;
    float distance, right;
    int start;
    Vector3 expected;
  } cases[] = {
      {0, 15, 0, 0, {0, 0, 15}},
      {1, 15, 0, 0, {2, 0, 15}},
      {0, 15, 1.5f, 2, {1.5f, 0, 35}},
      {0, 10, 0, 0, {0, 0, 10}},
      {0, 0, 0, 4, {0, 0, 40}},
      // Past the last point the walk goes on from the first line.
      {0, 125, 0, 0, {0, 0, 25}},
      {0, 25, 0, 8, {0, 0, 5}},
  };
  for (const Case& c : cases) {
    road->drivingIndex = c.racingLine;
    Vector3 p = road->GetDrivingPoint(c.distance, c.right, c.start);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.distance << " from " << c.start;
    EXPECT_NEAR(p.z, c.expected.z, 1e-3f) << c.distance << " from " << c.start;
  }
  road->drivingIndex = 0;
  // From the last line (z 90) the next point is the first line (z 0).
  EXPECT_NEAR(road->GetDrivingPoint(5, 0, 9).z, 45, 1e-3f);
  EXPECT_EQ(road->GetLineIndex(25, 0), 2);
  EXPECT_EQ(road->GetLineIndex(10, 0), 0);
  EXPECT_EQ(road->GetLineIndex(35, 8), 1);
  EXPECT_EQ(road->GetData(35.0f, 8), &road->datas[1]);
}

TEST_F(RoadDataTest, LinesByIndexClampOrGoAround) {
  RoadData* road = Make(5);
  struct Case {
    int index;
    int clamped, around;
  } cases[] = {{0, 0, 0}, {4, 4, 4}, {5, 4, 0}, {7, 4, 2}, {-1, 0, 4}, {-6, 0, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(road->GetData(c.index), &road->datas[c.clamped]) << c.index;
    EXPECT_EQ(road->GetDataAround(c.index), &road->datas[c.around]) << c.index;
  }
}

TEST_F(RoadDataTest, ATrackThatCannotBeWalkedIsMendedWhenItLoads) {
  auto* go = new GameObject("Broken");
  World::Get().SuspendHooks();
  RoadData* road = go->AddComponent<RoadData>();
  World::Get().ResumeHooks();
  Straight(*road, 4);
  road->datas[2].drivings[0].distance = 0;
  road->datas[3].drivings[1].distance = -5;
  road->count = 7;
  World::Get().WakeHierarchy(go);
  EXPECT_TRUE(HasLog(LogType::Error, "line 2, racing line 0: distance 0"));
  EXPECT_TRUE(HasLog(LogType::Error, "line 3, racing line 1: distance -5"));
  EXPECT_TRUE(HasLog(LogType::Error, "do not match its 4 lines"));
  EXPECT_EQ(road->count, 4);
  EXPECT_EQ(road->lastIndex, 3);
  EXPECT_NEAR(road->datas[2].drivings[0].distance, 10, 1e-3f);
  EXPECT_NEAR(road->datas[3].drivings[1].distance, 30, 1e-3f) << "back to the first line";
  // The walk ends: a distance past the mended point lands on the right line.
  road->drivingIndex = 0;
  EXPECT_NEAR(road->GetDrivingPoint(25, 0, 0).z, 25, 1e-3f);

  // An empty track answers nothing, without a crash.
  Straight(*road, 0);
  Vector3 forward;
  float distance;
  int index = 3;
  EXPECT_EQ(road->GetData({0, 0, 0}, index, forward, distance), nullptr);
  EXPECT_EQ(road->GetData(2), nullptr);
  EXPECT_EQ(road->GetDataAround(2), nullptr);
}

// Numbers that would hang a walk or allocate without limit are refused with
// a log line, and the walks end whatever distance they are asked for.
TEST_F(RoadDataTest, NumbersThatWouldHangOrExhaustTheGameAreRefused) {
  auto* go = new GameObject("Edited");
  World::Get().SuspendHooks();
  RoadData* road = go->AddComponent<RoadData>();
  World::Get().ResumeHooks();
  Straight(*road, 5);
  size_t most = road->datas[0].drivings.size();
  road->drivingsLength = 2000000000;
  road->datas[1].drivings[0].distance = std::numeric_limits<float>::quiet_NaN();
  road->datas[2].drivings[0].distance = std::numeric_limits<float>::infinity();
  road->datas[3].drivings[0].distance = 1e-30f;
  road->datas[4].lineLeft.x = std::numeric_limits<float>::infinity();
  road->halfWidth = std::numeric_limits<float>::quiet_NaN();
  World::Get().WakeHierarchy(go);
  EXPECT_EQ(road->drivingsLength, static_cast<int>(most)) << "no more racing lines than the points present";
  EXPECT_EQ(road->datas[0].drivings.size(), most) << "nothing was allocated for the refused count";
  EXPECT_TRUE(HasLog(LogType::Error, "drivingsLength 2000000000 is outside"));
  for (int line : {1, 2, 3}) {
    float d = road->datas[static_cast<size_t>(line)].drivings[0].distance;
    EXPECT_TRUE(std::isfinite(d) && d >= RoadData::MIN_DRIVING_DISTANCE) << "line " << line;
  }
  EXPECT_TRUE(std::isfinite(road->datas[4].lineLeft.x));
  EXPECT_EQ(road->halfWidth, 0);
  road->drivingIndex = 0;
  for (float far : {1e30f, 3.4e38f, std::numeric_limits<float>::infinity(), -5.0f,
                    std::numeric_limits<float>::quiet_NaN()}) {
    Vector3 p = road->GetDrivingPoint(far, 0, 2);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << far;
    int line = road->GetLineIndex(far, 2);
    EXPECT_TRUE(line >= 0 && line < road->count) << far;
  }
}
