/*
 * Pins the Helper functions, and a few BezierCurves formulas, to worked numbers. Tests that need
 * frames, random draws or a screen use the engine fixture; the rest are plain tests. Timed tests
 * start a routine on a host component and advance the clock with Step(frames, seconds), while
 * timeScale separates engine time from unscaled time.
 */
#include "core/Helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>

#include "core/BezierCurves.h"
#include "core/SelfDefine.h"
#include "engine/scene/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/testing/EngineTest.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& got, const Vector3& want, float eps = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

// Rotation about Z in 0..360, read back from the transform.
float ZAngle(const engine::Transform* t) { return t->eulerAngles().z; }

}  // namespace

// Holds the host whose enabled state and lifetime decide whether a started routine goes on. The
// count action captures the fixture, so copies given to several routines raise the same runs
// counter.
class DelayedActionTest : public engine::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = (new GameObject("Host"))->AddComponent<SelfDefine>();
  }
  SelfDefine* host = nullptr;
  int runs = 0;
  std::function<void()> count = [this] { ++runs; };
};

TEST_F(DelayedActionTest, EngineTimeWaitHoldsWhileThePausedScaleIsZeroButUnscaledDoesNot) {
  int realRuns = 0;
  host->StartCoroutine(Helper::StartAction(count, 0.5f));
  host->StartCoroutine(Helper::StartActionRealTime([&] { ++realRuns; }, 0.5f));
  Step(20, 0.02);  // 0.4 s
  EXPECT_EQ(runs, 0);
  // Scale 0 stops engine time only: the unscaled wait passes 0.5 s while the other stays at 0.4 s.
  Time::set_timeScale(0);
  Step(30, 0.02);  // 0.6 s more of wall time, none of engine time
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(realRuns, 1);
  Time::set_timeScale(1);
  // Four frames reach 0.48 s, still short of 0.5; two more reach 0.52.
  Step(4, 0.02);
  EXPECT_EQ(runs, 0);
  Step(2, 0.02);
  EXPECT_EQ(runs, 1);
  Step(60, 0.02);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(realRuns, 1);
}

TEST_F(DelayedActionTest, ZeroDelayRunsInALaterFrameNotInsideTheStart) {
  host->StartCoroutine(Helper::StartAction(count, 0.0f));
  EXPECT_EQ(runs, 0);
  Step();
  EXPECT_EQ(runs, 1);
}

// Making a routine runs none of its body. Keeping it in r shows that the zero is not due to the
// routine having been dropped.
TEST_F(DelayedActionTest, NothingRunsBeforeTheRoutineIsStarted) {
  engine::Routine r = Helper::StartAction(count, 0.0f);
  Step(3);
  EXPECT_EQ(runs, 0);
}

TEST_F(DelayedActionTest, ConditionIsTestedEachFrameAndTheActionRunsOnce) {
  int tests = 0;
  bool open = false;
  host->StartCoroutine(Helper::StartAction(count, std::function<bool()>([&] {
                                             ++tests;
                                             return open;
                                           })));
  // Five closed frames cost five tests; the sixth finds the condition open, and the two frames
  // after it add none.
  Step(5);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(tests, 5);
  open = true;
  Step(3);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(tests, 6);
}

// One host is disabled, the other has its object destroyed. Both actions raise the same counter,
// so one zero covers both ways of stopping.
TEST_F(DelayedActionTest, StoppedHostNeverRunsTheAction) {
  auto* other = (new GameObject("Other"))->AddComponent<SelfDefine>();
  host->StartCoroutine(Helper::StartAction(count, 0.1f));
  other->StartCoroutine(Helper::StartAction(count, 0.1f));
  host->set_enabled(false);
  engine::World::Get().Destroy(other->gameObject());
  Step(30);
  EXPECT_EQ(runs, 0);
}

// A timeToStop of 3 ends the loop after 2 s, or 100 ticks of 0.02 s: still open at 99 steps,
// closed at 101.
TEST_F(DelayedActionTest, CountedLoopEndsOneSecondEarlyAndHoldsWhilePaused) {
  int stops = 0;
  host->StartCoroutine(Helper::StartThread(count, 3.0f, [&] { ++stops; }));
  Step(50, 0.02);
  int before = runs;
  EXPECT_GE(before, 48);
  Time::set_timeScale(0);
  Step(100, 0.02);
  EXPECT_EQ(runs, before);
  Time::set_timeScale(1);
  Step(49, 0.02);  // 99 steps of engine time so far
  EXPECT_EQ(stops, 0);
  Step(2, 0.02);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(runs, 99);
  Step(50, 0.02);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(runs, 99);
}

// The condition is tested once per turn, before the action. The third run makes runs 3, and the
// turn at about 0.4 s sees that and runs actionStop.
TEST_F(DelayedActionTest, RepeatingLoopCountsUnscaledTimeUntilItsStopCondition) {
  int stops = 0;
  Time::set_timeScale(0);
  host->StartCoroutine(Helper::StartThread(count, [&] { return runs == 3; }, [&] { ++stops; }, 0.1f));
  Step(12, 0.02);  // 0.24 s: two turns
  EXPECT_EQ(runs, 2);
  Step(30, 0.02);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(stops, 1);
}

// The turn may finish anywhere within 8 degrees of the end, so the last check is a bound and
// callers must not count on the exact rotation.
TEST_F(DelayedActionTest, LocalRotationTurnsTowardTheEndAndReportsOnce) {
  auto* target = (new GameObject("Turret"))->transform();
  Quaternion end = Quaternion::Euler(0, 90, 0);
  int done = 0;
  host->StartCoroutine(Helper::DOLocalRotateQuaternion(end, 5, target, [&] { ++done; }));
  Step(3);
  float early = Quaternion::Angle(target->localRotation(), end);
  EXPECT_LT(early, 90.0f);
  EXPECT_GT(early, 8.0f);
  Step(120);
  EXPECT_EQ(done, 1);
  EXPECT_LE(Quaternion::Angle(target->localRotation(), end), 8.0f);
}

// The host stays alive, so the routine itself must notice that its object is gone. It then skips
// actionComplete, which callers therefore cannot treat as a sure end signal.
TEST_F(DelayedActionTest, LocalRotationEndsQuietlyWhenItsObjectGoes) {
  auto* target = (new GameObject("Turret"))->transform();
  int done = 0;
  host->StartCoroutine(Helper::DOLocalRotateQuaternion(Quaternion::Euler(0, 90, 0), 1, target, [&] { ++done; }));
  Step(2);
  engine::World::Get().Destroy(target->gameObject());
  Step(200);
  EXPECT_EQ(done, 0);
}

TEST(HelperGeometryTest, PointsAtADistance) {
  // (3, 4, 0) has length 5, so 2 units along it are (1.2, 1.6, 0), added to (1, 1, 1). A zero
  // direction gives back the starting point.
  ExpectNear(Helper::GetPointDistanceFromObject_new(2, {3, 4, 0}, {1, 1, 1}), {2.2f, 2.6f, 1});
  ExpectNear(Helper::GetPointDistanceFromObject_new(2, {0, 0, 0}, {1, 1, 1}), {1, 1, 1});
  ExpectNear(Helper::GetPointDistanceFromObject(2, {3, 4, 0}, {0, 0, 0}), {3.6f, 4.8f, 0});
  Vector2 turned = Helper::GetDirectionFromAngle(Vector3(1, 0, 5), 90);
  EXPECT_NEAR(turned.x, 0, 1e-6f);
  EXPECT_NEAR(turned.y, 1, 1e-6f);
}

// At 0 and 180 the vector keeps its length; at the other angles listed a vector with XY length
// comes back as a unit vector. At 135 the plain form gives (h, h, 0) and _2 gives (-h, -h, 0),
// while at 45 they agree.
TEST(HelperGeometryTest, DirectionFromAngle) {
  const float h = std::sqrt(0.5f);
  struct Case {
    bool second;
    Vector3 v;
    float angle;
    Vector3 want;
  };
  for (const Case& c : std::vector<Case>{
           {false, {2, 0, 0}, 90, {0, -1, 0}},
           {false, {0, 0, 3}, 90, {0, 0, 0}},  // no XY length: no direction
           {false, {2, 1, 0}, 0, {2, 1, 0}},
           {false, {2, 1, 0}, 180, {-2, -1, 0}},
           {false, {2, 0, 0}, 360, {0, 1, 0}},
           {false, {1, 0, 0}, 45, {h, -h, 0}},
           {false, {1, 0, 0}, -45, {h, -h, 0}},
           {false, {1, 0, 0}, 405, {h, -h, 0}},
           {false, {1, 0, 0}, 135, {h, h, 0}},
           {true, {1, 0, 0}, 45, {h, -h, 0}},
           {true, {1, 0, 0}, 135, {-h, -h, 0}},
           {true, {1, 0, 0}, -135, {-h, -h, 0}},
       }) {
    // A start away from the origin shows that the result is a direction: no expected value
    // contains it.
    Vector3 start(5, -3, 1);
    Vector3 got = c.second ? Helper::GetDirectionFromAngle_2(c.v, c.angle, start)
                           : Helper::GetDirectionFromAngle(c.v, c.angle, start);
    SCOPED_TRACE(testing::Message() << (c.second ? "_2 " : "") << c.angle);
    ExpectNear(got, c.want);
  }
}

// From 10 to 300 is 290 degrees up but 70 down, so false; 350 to 20 is 30 up across the wrap.
// Equal yaws count as increasing.
TEST(HelperGeometryTest, RotateDirectionPicksTheShorterWay) {
  struct Case {
    float from, to;
    bool increasing;
  };
  for (const Case& c : std::vector<Case>{{10, 100, true}, {10, 300, false}, {350, 20, true}, {20, 350, false},
                                         {40, 40, true}}) {
    EXPECT_EQ(Helper::GetRotateDirection(Quaternion::Euler(0, c.from, 0), Quaternion::Euler(0, c.to, 0)),
              c.increasing)
        << c.from << " -> " << c.to;
  }
}

// The 0.1 s frame makes the blend factor speed times 0.1: speed 5 covers half of the remaining
// turn, speed 10 all of it.
class HelperLookAtTest : public engine::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    t = (new GameObject("Arrow"))->transform();
    Step(1, 0.1);  // a known frame time for the blends
  }
  engine::Transform* t = nullptr;
};

TEST_F(HelperLookAtTest, TurnsAboutTheForwardAxis) {
  Helper::LookAtToDirection3D({0, 5, 1}, t, 0);  // uses z against x
  EXPECT_NEAR(ZAngle(t), 90, 1e-3f);
  t->set_rotation(Quaternion::identity());
  Helper::LookAtToDirection({0, 1, 0}, t, 0);  // no speed, no turn
  EXPECT_NEAR(Quaternion::Angle(t->rotation(), Quaternion::identity()), 0, 1e-3f);
  Helper::LookAtToDirection({0, 1, 0}, t, 5);  // half of the way
  EXPECT_NEAR(ZAngle(t), 45, 1e-2f);
  Helper::LookAtToDirection({0, 1, 0}, t, 10);
  EXPECT_NEAR(ZAngle(t), 90, 1e-2f);
  t->set_position({1, 1, 0});
  // The target lies along +x, an angle of 0, yet the result is 100: the 10 passed as AngleDetal
  // plus a further 90.
  Helper::LookAtToPositionAngleDetal({2, 1, 0}, t, 10, 10);
  EXPECT_NEAR(ZAngle(t), 100, 1e-2f);
  // Straight down is -90, read back as 270; the forward vector (9, 9, 9) leaves no mark on the
  // result.
  Helper::LookAtToPosition({1, 0, 0}, t, Vector3(9, 9, 9), 10);
  EXPECT_NEAR(ZAngle(t), 270, 1e-2f);
  // The target is straight up at 90 degrees; taking off the facing value of 270 gives -180, read
  // back as 180.
  Helper::LookAt2D({1, 2, 0}, 10, t, Helper::FacingDirection::UP);
  EXPECT_NEAR(ZAngle(t), 180, 1e-2f);
}

TEST_F(HelperLookAtTest, RelativeTurnFacesTheTargetWithItsBack) {
  Helper::LookAt2D(Vector3(0, 1, 0), t);
  EXPECT_NEAR(ZAngle(t), 270, 1e-3f);
  Helper::LookAt2D(Vector3(0, 1, 0), t);  // already turned: no further turn
  EXPECT_NEAR(ZAngle(t), 270, 1e-3f);
  Helper::LookAt2D(Vector3(3, 0, 0), t, 0);  // up is now +x: no cross term
  EXPECT_NEAR(Quaternion::Angle(t->rotation(), Quaternion::identity()), 0, 1e-3f);
  // Perpendicular unit vectors have a cross term of size 1, and the heading becomes 1 degree, not
  // 90, so this overload does not face the target in one call.
  Helper::LookAt2D(Vector3(3, 0, 0), t, 0);  // up +y, target along +x
  EXPECT_NEAR(ZAngle(t), 1, 1e-3f);
}

TEST(HelperGeometryTest, SineWaveAndCurves) {
  auto points = Helper::GenerateSinWavePoints({0, 0}, {4, 8}, 4, 2);
  ASSERT_EQ(points.size(), 5u);
  // The straight line gives 0, 2, 4, 6, 8 and one full sine period adds 0, 2, 0, -2, 0.
  const float ys[] = {0, 4, 4, 4, 8};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(points[i].x, static_cast<float>(i), 1e-5f);
    EXPECT_NEAR(points[i].y, ys[i], 1e-5f) << i;
  }
  ASSERT_EQ(Helper::GenerateSinWavePoints({1, 2}, {4, 8}, 0, 2).size(), 1u);
  EXPECT_EQ(Helper::GenerateSinWavePoints({1, 2}, {4, 8}, 0, 2)[0], Vector2(1, 2));
  EXPECT_TRUE(Helper::GenerateSinWavePoints({1, 2}, {4, 8}, -1, 2).empty());

  // The amount is not clamped: (1, 0) + 2 * (1, 2) = (3, 4).
  ExpectNear(BezierCurves::GetPoint_LinearIntrepolation({1, 0, 0}, {2, 2, 0}, 2), {3, 4, 0});
  EXPECT_FLOAT_EQ(BezierCurves::GetAmount_LinearIntrepolation(2, 4, -0.5f), 1);
  // The control point comes third, after both ends: half of (1, 2) plus a quarter of (2, 0) is (1,
  // 1).
  ExpectNear(BezierCurves::GetPoint_QuadraticBezier({0, 0, 0}, {2, 0, 0}, {1, 2, 0}, 0.5f), {1, 1, 0});
  ExpectNear(BezierCurves::GetPoint_QuadraticBezier({0, 0, 0}, {2, 0, 0}, {1, 2, 0}, 1), {2, 0, 0});
}

TEST(HelperNumberTest, DecimalRoundingCutsTowardZeroWithoutOverflow) {
  struct Case {
    float num;
    int round;
    float want;
  };
  // 1.239 becomes 123.9, is cut to 123 and gives 1.23; for the negative value rounding down would
  // give -1.24 instead. A Round of -1 works on tens. Powers beyond the number range must still
  // give a finite result.
  for (const Case& c : std::vector<Case>{{1.239f, 2, 1.23f},
                                         {-1.239f, 2, -1.23f},
                                         {1.5f, 0, 1},
                                         {-1.5f, 0, -1},
                                         {127.9f, -1, 120},
                                         {3.0e7f, 2, 3.0e7f},  // the product is past 32-bit range
                                         {-5.0e9f, 0, -5.0e9f},
                                         {1.5f, -400, 0},
                                         {2.5f, 400, 2.5f}}) {
    EXPECT_FLOAT_EQ(Helper::DecimalRounding(c.num, c.round), c.want) << c.num << " " << c.round;
  }
}

class HelperRandomTest : public engine::EngineTest {};

TEST_F(HelperRandomTest, ShufflesKeepTheElementsAndReturnTheSameCollection) {
  std::vector<int> v(10);
  std::iota(v.begin(), v.end(), 0);
  const std::vector<int> sorted = v;
  std::set<std::vector<int>> orders;
  // Each pass shuffles the previous order further. Comparing a sorted copy catches a lost or
  // doubled element; more than 10 distinct orders in 20 is a loose bound.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(&Helper::DisruptiveList(v), &v);
    orders.insert(v);
    std::vector<int> check = v;
    std::sort(check.begin(), check.end());
    EXPECT_EQ(check, sorted);
  }
  EXPECT_GT(orders.size(), 10u);
  int raw[4] = {1, 2, 3, 4};
  std::span<int> s = Helper::DisruptiveArrayObject(std::span<int>(raw));
  EXPECT_EQ(s.data(), raw);
  std::sort(raw, raw + 4);
  EXPECT_EQ(raw[0] + raw[1] * 10 + raw[2] * 100 + raw[3] * 1000, 4321);
  std::vector<std::string> none;
  EXPECT_TRUE(Helper::DisruptiveListSelf(none).empty());
}

TEST(HelperSortTest, SelectionSortIsInPlaceAndNotStable) {
  using Item = std::pair<int, char>;
  Helper::Compare<Item> byKey = [](const Item& a, const Item& b) { return a.first - b.first; };
  std::vector<Item> v{{3, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
  EXPECT_EQ(&Helper::SelectionSortList(v, byKey), &v);
  EXPECT_EQ(v, (std::vector<Item>{{1, 'b'}, {1, 'd'}, {2, 'c'}, {3, 'a'}}));
  std::vector<Item> equal{{1, 'a'}, {1, 'b'}, {1, 'c'}};
  EXPECT_EQ(Helper::SelectionSortListSelf(equal, byKey), (std::vector<Item>{{1, 'a'}, {1, 'b'}, {1, 'c'}}));
  // Swapping (1, c) to the front throws (2, a) behind (2, b), which is where stability is lost.
  std::vector<Item> mixed{{2, 'a'}, {2, 'b'}, {1, 'c'}};
  EXPECT_EQ(Helper::SelectionSortList(mixed, byKey), (std::vector<Item>{{1, 'c'}, {2, 'b'}, {2, 'a'}}));
}

class HelperMonoSortTest : public engine::EngineTest {};

TEST_F(HelperMonoSortTest, SortsComponentsByTheirComparison) {
  std::vector<SelfDefine*> list;
  for (const char* n : {"c", "a", "b"}) list.push_back((new GameObject(n))->AddComponent<SelfDefine>());
  Helper::SelectionSortListMono(list, [](const engine::Component* a, const engine::Component* b) {
    return a->name().compare(b->name());
  });
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->name() + list[1]->name() + list[2]->name(), "abc");
}

TEST_F(HelperRandomTest, RandomCustomDrawsOnlyAllowedValuesAndAllOfThem) {
  std::map<int, int> seen;
  // Only 0, 2, 3 and 5 remain: negatives are left out, and the repeated 4, the 9 past the end and
  // the -2 must not skew the count of candidates. An even draw gives 2000 / 4 = 500 each.
  for (int i = 0; i < 2000; ++i) ++seen[Helper::RandomCustom(-3, 6, {1, 4, 4, 9, -2})];
  std::vector<int> keys;
  for (auto& [k, n] : seen) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<int>{0, 2, 3, 5}));
  for (auto& [k, n] : seen) EXPECT_GT(n, 350) << k;  // about 500 each
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Helper::RandomCustom(0, 3, {0, 2}), 1);
  int big = Helper::RandomCustom(0, INT_MAX, {0, 1, 2});
  EXPECT_GE(big, 3);
}

// No candidate is left when all are excluded, when the range holds only negatives, or when it is
// empty. Drawing again until a value fits would never end.
TEST_F(HelperRandomTest, RandomCustomWithNothingLeftFailsInsteadOfLooping) {
  EXPECT_THROW(Helper::RandomCustom(0, 3, {0, 1, 2}), std::invalid_argument);
  EXPECT_THROW(Helper::RandomCustom(-5, 0, {}), std::invalid_argument);
  EXPECT_THROW(Helper::RandomCustom(4, 4, {}), std::invalid_argument);
}

TEST_F(HelperRandomTest, RandomUnduplicatedAvoidsTheOldValues) {
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Helper::RandomUnduplicated(5, {5, 6, 5}), 6);
    EXPECT_EQ(Helper::RandomUnduplicated(std::vector<int>{1, 2, 3}, std::vector<int>{1, 3}), 2);
  }
  // With no other value the overloads differ: one hands back oldValue, the other 0, which a caller
  // cannot tell from a 0 listed in diff.
  EXPECT_EQ(Helper::RandomUnduplicated(5, {5, 5}), 5);
  EXPECT_EQ(Helper::RandomUnduplicated(7, {}), 7);
  EXPECT_EQ(Helper::RandomUnduplicated(std::vector<int>{1, 3}, std::vector<int>{3, 1}), 0);
  std::set<int> picks;
  for (int i = 0; i < 50; ++i) picks.insert(Helper::RandomUnduplicated(0, {1, 2, 3}));
  EXPECT_EQ(picks, (std::set<int>{1, 2, 3}));
}

TEST_F(HelperRandomTest, CountryCodesAndBotNames) {
  const auto& codes = Helper::CountryCodes();
  // ISO 3166-1 assigns 249 two-letter codes. The order matters too, because the binary search
  // below needs a sorted list.
  ASSERT_EQ(codes.size(), 249u);
  EXPECT_EQ(codes.front(), "AD");
  EXPECT_EQ(codes.back(), "ZW");
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), 249u);
  for (const auto& c : codes) EXPECT_TRUE(c.size() == 2 && std::isupper(c[0]) && std::isupper(c[1])) << c;
  const auto& names = Helper::BotNames();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 62u);
  std::set<std::string> drawnCodes, drawnNames;
  for (int i = 0; i < 400; ++i) {
    drawnCodes.insert(Helper::RandomCountryCode());
    drawnNames.insert(Helper::RandomNamePlayer());
  }
  for (const auto& c : drawnCodes) EXPECT_TRUE(std::binary_search(codes.begin(), codes.end(), c)) << c;
  for (const auto& n : drawnNames) EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  EXPECT_GT(drawnCodes.size(), 100u);
  EXPECT_GT(drawnNames.size(), 50u);
}

// The screen size is shared state, so it is put back after each test; otherwise later tests would
// see the last size set here.
class HelperScreenTest : public engine::EngineTest {
 protected:
  void TearDown() override {
    engine::Screen::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(HelperScreenTest, AspectChecksUseTheScreenSize) {
  struct Case {
    int w, h;
    bool fourThree, sixteenNine;
  };
  // The checks hold only in portrait: 768x1024 is 3:4 and 1080x1920 is 9:16, while the landscape
  // sizes fail both.
  for (const Case& c : std::vector<Case>{{1280, 720, false, false},
                                         {720, 1280, false, true},
                                         {768, 1024, true, false},
                                         {1024, 768, false, false},
                                         {1080, 1920, false, true}}) {
    engine::Screen::SetSize(c.w, c.h);
    EXPECT_EQ(Helper::IsFourThreeAspect(), c.fourThree) << c.w << "x" << c.h;
    EXPECT_EQ(Helper::IsSixteenNineAspect(), c.sixteenNine) << c.w << "x" << c.h;
  }
}

TEST(HelperNumberTest, GcdByRemainders) {
  EXPECT_EQ(Helper::gcd(1280, 720), 80);
  EXPECT_EQ(Helper::gcd(720, 1280), 80);
  EXPECT_EQ(Helper::gcd(7, 0), 7);
  EXPECT_EQ(Helper::gcd(0, 0), 0);
  // INT_MIN % -1 overflows in C++, so this pair needs an answer without that remainder; the result
  // keeps the sign.
  EXPECT_EQ(Helper::gcd(INT_MIN, -1), -1);
}

TEST(HelperLayoutTest, RowSizes) {
  struct Case {
    int count, maxRow;
    std::vector<int> rows;
  };
  // Six items give the same rows for limits 3 and 99. For 34 items limits 8 and 6 agree too, since
  // 5 + 6 + 6 + 6 + 6 + 5 is already 34.
  for (const Case& c : std::vector<Case>{
           {1, 5, {1}},
           {2, 5, {2}},
           {3, 5, {1, 2}},
           {4, 5, {2, 2}},
           {5, 5, {1, 2, 2}},
           {6, 3, {1, 2, 2, 1}},
           {6, 99, {1, 2, 2, 1}},
           {7, 5, {1, 2, 2, 2}},
           {8, 5, {1, 2, 3, 2}},
           {9, 5, {1, 2, 3, 3}},
           {10, 5, {2, 3, 3, 2}},
           {0, 5, {}},
           {11, 6, {5, 5, 1}},            // halves 5 and 6: a short row goes first
           {22, 8, {5, 6, 6, 5}},
           {34, 8, {5, 6, 6, 6, 6, 5}},   // a remainder at least the last row goes last
           {34, 6, {5, 6, 6, 6, 6, 5}},   // rows capped at 6: each row counted once
           {48, 8, {5, 6, 6, 7, 7, 6, 6, 5}},  // a remainder spread over the rows
       }) {
    EXPECT_EQ(Helper::SetPos(c.count, c.maxRow), c.rows) << c.count << " " << c.maxRow;
  }
}

TEST(HelperLayoutTest, RowsHoldEveryItemOnceWhenTheLargestRowIsReached) {
  // Counts start at 11 because the table above covers 1 to 10. The sum catches a row counted twice
  // or a remainder left out, which row lengths alone would not show.
  for (int maxRow = 5; maxRow <= 7; ++maxRow)
    for (int count = 11; count <= 60; ++count) {
      std::vector<int> rows = Helper::SetPos(count, maxRow);
      for (int r : rows) EXPECT_LE(r, std::max(maxRow, 5)) << count;
      EXPECT_EQ(std::accumulate(rows.begin(), rows.end(), 0), count) << count << " " << maxRow;
    }
}
