/*
 * Checks the scalar, vector, planar and ray helpers against inputs small enough to work out by
 * hand. Many cases sit on an edge: a point on the line, touching segments, a zero vector, the most
 * negative integer. The shared scratch is read straight after the call that fills it, because a
 * later call may overwrite it. Random draws have no fixed answer, so that test checks bounds and
 * finiteness over many rounds.
 */
#include "core/Vector3Tool.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "core/SingleTool.h"
#include "core/Vector3Raycast.h"
#include "engine/testing/EngineTest.h"

using engine::Vector2;
using engine::Vector3;

TEST(SingleToolTest, AnglesLerpsAndSteps) {
  struct Case {
    float in, out;
  };
  // Only values above 180 change, and they lose a single turn: 181 - 360 = -179, while 600 - 360 =
  // 240 is still above 180. -200 is not raised.
  for (const Case& c : std::vector<Case>{{180, 180}, {181, -179}, {-200, -200}, {600, 240}})
    EXPECT_EQ(SingleTool::To180Angle(c.in), c.out) << c.in;
  EXPECT_EQ(SingleTool::Lerp(0, 10, 1.5f), 10);
  EXPECT_EQ(SingleTool::Lerp(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(SingleTool::LerpValue(0, 1, 0.3f), 0.3f);
  // 0.9 + 0.3 would be 1.2, so the step must stop at the target.
  EXPECT_EQ(SingleTool::LerpValue(0.9f, 1, 0.3f), 1);
  EXPECT_EQ(SingleTool::LerpValue(1, 1, 0.3f), 1);
  EXPECT_EQ(SingleTool::LerpValue(1, 0, 0.3f), 0.7f);
  EXPECT_EQ(Vector3Tool::LerpValue({0, 5, 1}, {1, 5, 0}, 0.5f), Vector3(0.5f, 5, 0.5f));
}

TEST(SingleToolTest, CutPointTruncatesTowardZeroWithoutOverflow) {
  EXPECT_FLOAT_EQ(SingleTool::CutPoint(1.27f, 10), 1.2f);
  // -12.7 is cut to -12; rounding down instead would give -1.3.
  EXPECT_FLOAT_EQ(SingleTool::CutPoint(-1.27f, 10), -1.2f);
  EXPECT_FLOAT_EQ(SingleTool::CutPoint(5, 10), 5);
  // The product is far beyond a 32-bit integer.
  EXPECT_FLOAT_EQ(SingleTool::CutPoint(3e9f, 10), 3e9f);
}

TEST(Vector3ToolTest, SignedAngleFollowsTheAxis) {
  // The cross product of x and z points along -y, so the angle is negative about +y and positive
  // about -y.
  EXPECT_NEAR(Vector3Tool::AngleSigned({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90, 1e-4);
  EXPECT_NEAR(Vector3Tool::AngleSigned({1, 0, 0}, {0, 0, 1}, {0, -1, 0}), 90, 1e-4);
  // The length of (1, 2, 3) is the root of 14, which a float can only approximate, yet the angle
  // must be exactly 0.
  EXPECT_EQ(Vector3Tool::AngleSigned({1, 2, 3}, {1, 2, 3}, {0, 1, 0}), 0);
}

TEST(Vector3ToolTest, ZeroVectorNormalisesToZero) {
  EXPECT_EQ(Vector3Tool::normalize(Vector3Tool::zero), Vector3Tool::zero);
  Vector3 n = Vector3Tool::normalize({0, 3, 4});
  EXPECT_FLOAT_EQ(n.y, 0.6f);
  EXPECT_FLOAT_EQ(n.z, 0.8f);
  // 1e-30 squared is too small for a float and becomes 0, so the length can vanish although the
  // vector is not zero. Only the absence of NaN is required here, not unit length.
  Vector3 tiny = Vector3Tool::normalize({1e-30f, 0, 0});
  EXPECT_FALSE(std::isnan(tiny.x));
}

TEST(Vector3ToolTest, DistanceAndLerpLeaveTheirResultInTheScratch) {
  EXPECT_EQ(Vector3Tool::Distance({3, 4, 0}, {0, 0, 0}), 5);
  EXPECT_EQ(Vector3Tool::_v, Vector3(3, 4, 0));
  EXPECT_EQ(Vector3Tool::Lerp({0, 0, 0}, {2, 2, 2}, 2), Vector3(2, 2, 2));
  EXPECT_EQ(Vector3Tool::_v, Vector3(2, 2, 2));
  EXPECT_EQ(Vector3Tool::forward_to_right(Vector3Tool::forward), Vector3Tool::right);
  // Averaging the raw numbers would give 180. The expected 0 comes from taking 350 as -10, halfway
  // from there to 10.
  EXPECT_EQ(Vector3Tool::LerpAngles({350, 0, 0}, {10, 0, 0}, 0.5f), Vector3(0, 0, 0));
}

TEST(Vector3ToolTest, PlanarLeftTestOnTheHorizontalPlane) {
  Vector3 v1{0, 0, 0}, v2{0, 0, 1};
  EXPECT_TRUE(Vector3Tool::IsLeftZ({-1, 0, 0}, v1, v2));
  EXPECT_FALSE(Vector3Tool::IsLeftZ({1, 0, 0}, v1, v2));
  // This point hovers 5 above the line itself, which covers both the ignored height and the
  // on-the-line case.
  EXPECT_FALSE(Vector3Tool::IsLeftZ({0, 5, 0.5f}, v1, v2));
  EXPECT_TRUE(Vector2Tool::IsLeft({-1, 0.5f}, {0, 0}, {0, 1}));
}

TEST(Vector3ToolTest, SegmentIntersectionIncludingDegenerateCases) {
  // y starts at 9 so that the later check can tell whether the call wrote to it.
  Vector3 vr{7, 9, 7};
  EXPECT_TRUE(Vector3Tool::IntersectionZ({0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0}, vr));
  EXPECT_FLOAT_EQ(vr.x, 1);
  EXPECT_FLOAT_EQ(vr.z, 1);
  EXPECT_EQ(vr.y, 9);
  Vector3 touch{};
  // The first segment ends where the second begins, at (1, 0, 0).
  EXPECT_TRUE(Vector3Tool::IntersectionZ({0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 5}, touch));
  Vector3 untouched{7, 7, 7};
  EXPECT_FALSE(Vector3Tool::IntersectionZ({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, untouched));
  // All four points coincide, but a segment without length has no direction, so the answer is
  // still false.
  EXPECT_FALSE(Vector3Tool::IntersectionZ({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, untouched));
  EXPECT_EQ(untouched, Vector3(7, 7, 7));
  Vector2 r2{};
  EXPECT_TRUE(Vector2Tool::Intersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, r2));
  EXPECT_EQ(r2, Vector2(1, 1));
  Vector3 xy{0, 0, 4};
  EXPECT_TRUE(Vector3Tool::Intersection({0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, xy));
  EXPECT_EQ(xy, Vector3(1, 1, 4));
}

TEST(Vector3ToolTest, TrianglesEitherWindingAndQuadrilaterals) {
  Vector2 a{0, 0}, b{4, 0}, c{0, 4};
  EXPECT_TRUE(Vector2Tool::InTriangle({1, 1}, a, b, c));
  // Swapping two corners reverses the winding and with it the sign of every edge test; the answer
  // must not change.
  EXPECT_TRUE(Vector2Tool::InTriangle({1, 1}, a, c, b));
  EXPECT_FALSE(Vector2Tool::InTriangle({5, 5}, a, b, c));
  EXPECT_FALSE(Vector2Tool::InTriangle({5, 5}, a, c, b));
  EXPECT_TRUE(Vector3Tool::InTriangleZ({1, 9, 1}, {0, 0, 0}, {4, 0, 0}, {0, 0, 4}));
  EXPECT_TRUE(Vector2Tool::InRectangle({1, 1}, {0, 0}, {2, 0}, {2, 2}, {0, 2}));
  EXPECT_FALSE(Vector2Tool::InRectangle({3, 1}, {0, 0}, {2, 0}, {2, 2}, {0, 2}));
  EXPECT_TRUE(Vector3Tool::InRectangleZ({1, 0, 1}, {0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}));
  EXPECT_TRUE(Vector3Tool::InRectangle({1, 1, 0}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}));
}

TEST(Vector3ToolTest, AbsoluteValues) {
  EXPECT_EQ(MathTool::Abs(-3), 3);
  // Negating INT_MIN overflows an int, which is undefined behaviour in C++, so this case needs its
  // own guarantee.
  EXPECT_EQ(MathTool::Abs(INT_MIN), INT_MIN);
  EXPECT_EQ(MathTool::Abs(-2.5f), 2.5f);
  EXPECT_EQ(QuaternionTool::identity, engine::Quaternion::identity());
}

class Vector3ToolRandomTest : public engine::EngineTest {};

TEST_F(Vector3ToolRandomTest, RandomDrawsStayWithinTheirBoundsAndFinite) {
  for (int i = 0; i < 200; ++i) {
    Vector3 r = Vector3Tool::Random({0, 10, 20}, {1, 11, 21}, false);
    // The three ranges do not overlap, so a draw that used another component's bounds would fail.
    ASSERT_TRUE(r.x >= 0 && r.x <= 1 && r.y >= 10 && r.y <= 11 && r.z >= 20 && r.z <= 21);
    Vector3 same = Vector3Tool::Random({0, 10, 20}, {1, 11, 21}, true);
    ASSERT_TRUE(same.x == same.y && same.y == same.z);
    // The span from the lowest to the highest float overflows to infinity when computed as a
    // float, hence the finiteness check.
    Vector3 any = Vector3Tool::random();
    ASSERT_TRUE(std::isfinite(any.x) && std::isfinite(any.y) && std::isfinite(any.z));
  }
}

TEST(Vector3RaycastTest, CalculateGivesUnitDirectionAndLengthPlusOffset) {
  Vector3Raycast ray;
  ray.before = {0, 1, 0};
  ray.now = {0, -1, 0};
  ray.Calculate(0.5f);
  EXPECT_EQ(ray.direction, Vector3(0, -1, 0));
  // The way from y = 1 to y = -1 is 2 long, and the offset adds 0.5.
  EXPECT_FLOAT_EQ(ray.distance, 2.5f);
  EXPECT_TRUE(ray.castable());
  Vector3Raycast flat;
  // With both ends left at their defaults there is no direction, so the ray is not castable even
  // though the offset is positive.
  flat.Calculate(0.5f);
  EXPECT_EQ(flat.direction, Vector3::zero());
  EXPECT_FALSE(flat.castable());
}
