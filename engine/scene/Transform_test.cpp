#include <gtest/gtest.h>
#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
class TransformTest : public EngineTest {};
}  // namespace

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
  // z 90 turns right into up; x 90 then turns up into forward; y 90 turns forward into right.
  Quaternion q = Quaternion::Euler(90, 90, 90);
  ExpectNear(q * Vector3::right(), Vector3::right());
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::up(), Vector3::forward());
  struct Case {
    Vector3 euler;
  } cases[] = {{{10, 20, 30}}, {{350, 45, 0}}, {{0, 270, 120}}, {{60, 0, 300}}};
  for (auto& c : cases) {
    Quaternion back = Quaternion::Euler(Quaternion::Euler(c.euler).eulerAngles());
    EXPECT_LT(Quaternion::Angle(back, Quaternion::Euler(c.euler)), 0.01f);
  }
}

TEST_F(TransformTest, WorldAndLocalSpaceThroughTheHierarchy) {
  auto* parent = new GameObject("Parent");
  parent->transform()->set_position({10, 0, 0});
  parent->transform()->set_eulerAngles({0, 90, 0});
  parent->transform()->set_localScale({2, 2, 2});
  auto* child = new GameObject("Child");
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->set_localPosition({0, 0, 1});
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  ExpectNear(parent->transform()->InverseTransformPoint(parent->transform()->TransformPoint({1, 2, 3})), {1, 2, 3});
  ExpectNear(child->transform()->forward(), Vector3::right());

  // Keeping the world position when the parent changes.
  auto* other = new GameObject("Other");
  other->transform()->set_position({0, 5, 0});
  child->transform()->SetParent(other->transform(), true);
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(child->transform()->localPosition(), {12, -5, 0});
}

TEST_F(TransformTest, RotateAroundSwingsThePositionAndTurnsTheOrientation) {
  auto* parent = new GameObject("Rig");
  parent->transform()->set_position({5, 0, 0});
  auto* go = new GameObject("Camera");
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->set_localPosition({0, 1, -4});
  go->transform()->RotateAround({5, 0, 0}, Vector3::up(), 90);
  // A quarter turn about the vertical through the parent: -z swings to -x, forward +z to +x.
  EXPECT_NEAR((go->transform()->position() - Vector3(1, 1, 0)).magnitude(), 0, 1e-5);
  EXPECT_NEAR((go->transform()->forward() - Vector3(1, 0, 0)).magnitude(), 0, 1e-5);
  go->transform()->RotateAround({5, 0, 0}, Vector3::up(), -90);
  EXPECT_NEAR((go->transform()->localPosition() - Vector3(0, 1, -4)).magnitude(), 0, 1e-5);
}

TEST_F(TransformTest, FindByChildPath) {
  auto* root = new GameObject("Root");
  auto* body = new GameObject("Body");
  auto* wheel = new GameObject("Wheel");
  body->transform()->SetParent(root->transform());
  wheel->transform()->SetParent(body->transform());
  EXPECT_EQ(root->transform()->Find("Body/Wheel"), wheel->transform());
  EXPECT_EQ(root->transform()->Find("Body"), body->transform());
  EXPECT_EQ(root->transform()->Find("Wheel"), nullptr);
  EXPECT_EQ(root->transform()->Find("Body/Nope"), nullptr);
  // A parent cannot move under its own child.
  root->transform()->SetParent(wheel->transform());
  EXPECT_EQ(root->transform()->parent(), nullptr);
}

// The kept world pose and matrix follow every change that moves a transform:
// its own values, an ancestor's, a new parent and leaving the parent. After
// each change, what is read matches the pose worked out from the local values.
TEST_F(TransformTest, KeptWorldPoseFollowsEveryChangeAbove) {
  auto* a = new GameObject("A");
  auto* b = new GameObject("B");
  auto* c = new GameObject("C");
  auto* other = new GameObject("Other");
  b->transform()->SetParent(a->transform(), false);
  c->transform()->SetParent(b->transform(), false);
  c->transform()->set_localPosition({0, 0, 1});
  b->transform()->set_localPosition({1, 0, 0});
  other->transform()->set_position({0, 5, 0});
  Transform* t = c->transform();
  // What the chain of local values gives, worked out without the kept values.
  auto expected = [](const Transform* x) {
    Vector3 p = x->localPosition();
    for (const Transform* up = x->parent(); up; up = up->parent())
      p = up->localRotation() * Vector3::Scale(up->localScale(), p) + up->localPosition();
    return p;
  };
  struct Case {
    const char* change;
    std::function<void()> apply;
  } cases[] = {
      {"the root moves", [&] { a->transform()->set_position({3, 0, 0}); }},
      {"the root turns", [&] { a->transform()->set_eulerAngles({0, 90, 0}); }},
      {"the middle is scaled", [&] { b->transform()->set_localScale({2, 2, 2}); }},
      {"the middle turns", [&] { b->transform()->set_localRotation(Quaternion::Euler(90, 0, 0)); }},
      {"the child moves", [&] { t->set_localPosition({0, 1, 1}); }},
      {"the middle takes a new parent", [&] { b->transform()->SetParent(other->transform(), false); }},
      {"the old root moves after", [&] { a->transform()->set_position({-7, 0, 0}); }},
      {"the middle leaves its parent", [&] { b->transform()->SetParent(nullptr, false); }},
      {"the new parent moves after", [&] { other->transform()->set_position({0, -9, 0}); }},
  };
  for (auto& k : cases) {
    // Read first so the values are kept, then change and read again.
    (void)t->position();
    (void)t->localToWorldMatrix();
    k.apply();
    SCOPED_TRACE(k.change);
    ExpectNear(t->position(), expected(t));
    const glm::mat4& m = t->localToWorldMatrix();
    ExpectNear({m[3][0], m[3][1], m[3][2]}, expected(t));
    Vector3 up = t->rotation() * Vector3::up();
    ExpectNear({m[1][0], m[1][1], m[1][2]}, t->lossyScale().y * up);
  }
}
