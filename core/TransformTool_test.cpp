/*
 * Checks the setters, signed angles and lookups of TransformTool, and how TransformHelper places a
 * part from its default pose, on objects made in an engine test fixture. Steps within a test build
 * on each other: a setter starts from the pose the previous one left, so moving a line can change
 * later expected values.
 */
#include "core/TransformTool.h"

#include <gtest/gtest.h>

#include "core/TransformHelper.h"
#include "engine/testing/EngineTest.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class TransformToolTest : public engine::EngineTest {};

TEST_F(TransformToolTest, SettersReplaceOneComponentAndKeepTheRest) {
  auto* t = (new GameObject("Part"))->transform();
  t->set_localPosition({1, 2, 3});
  TransformTool::LocalPositionZ(t, 5);
  EXPECT_EQ(t->localPosition(), Vector3(1, 2, 5));
  EXPECT_EQ(TransformTool::_vector3, Vector3(1, 2, 5));
  // The two-value form keeps z, still 5 from the call before.
  TransformTool::LocalPosition(t, 7, 8);
  EXPECT_EQ(t->localPosition(), Vector3(7, 8, 5));
  // A new object has scale (1, 1, 1), so only y becomes 2.
  TransformTool::LocalScaleY(t, 2);
  EXPECT_EQ(t->localScale(), Vector3(1, 2, 1));
  TransformTool::LocalScale(t, 3, 4);
  EXPECT_EQ(t->localScale(), Vector3(3, 4, 1));
  TransformTool::LocalEulerAnglesY(t, 90);
  EXPECT_NEAR(t->localEulerAngles().y, 90, 1e-3);
  TransformTool::TranslateZ(t, 1);  // along its own Z, now world +X
  // x was 7, and the step of 1 along the turned Z adds to it.
  EXPECT_NEAR(t->localPosition().x, 8, 1e-4);
}

TEST_F(TransformToolTest, SignedAngles) {
  EXPECT_EQ(TransformTool::AngleSigned(Vector3(1, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)), 0);
  // Opposite vectors have a zero cross product and a dot product of -1, so atan2(0, -1) gives
  // +180.
  EXPECT_NEAR(TransformTool::AngleSigned(Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1)), 180, 1e-4);
  auto* a = (new GameObject("A"))->transform();
  auto* b = (new GameObject("B"))->transform();
  b->set_position({-1, 0, 0});
  EXPECT_NEAR(TransformTool::AngleSigned(a, b), 90, 1e-4);
}

TEST_F(TransformToolTest, FindReturnsNothingForAMissingChildOrComponent) {
  auto* root = new GameObject("Root");
  auto* child = new GameObject("Body");
  child->transform()->SetParent(root->transform());
  child->AddComponent<TransformHelper>();
  EXPECT_NE(TransformTool::Find<TransformHelper>(root->transform(), "Body"), nullptr);
  // Body exists but has no child Wheel, so the whole path fails.
  EXPECT_EQ(TransformTool::Find<TransformHelper>(root->transform(), "Body/Wheel"), nullptr);
  EXPECT_EQ(TransformTool::FindChild<TransformHelper>(child->transform(), "Nothing"), nullptr);
  EXPECT_EQ(TransformTool::Find("Root"), root);
}

TEST_F(TransformToolTest, HelperPlacesFromTheRestPoseWithoutAccumulating) {
  auto* go = new GameObject("Fork");
  // The pose must be set before the helper is added, because Awake captures it as the default.
  go->transform()->set_localPosition({0, 1, 0});
  go->transform()->set_localRotation(Quaternion::Euler(10, 0, 0));
  auto* h = go->AddComponent<TransformHelper>();
  h->PositionFixed(0, 0.5f, 0);
  // The repeat must start from the default again: 1 + 0.5 is 1.5, not 2.
  h->PositionFixed(0, 0.5f, 0);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 1.5f, 0));
  EXPECT_EQ(h->_v, Vector3(0, 1.5f, 0));
  h->PositionFixed(Vector3::zero());
  EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 1, 0));
  h->RotateFixed(0, 30, 0);
  Quaternion once = go->transform()->localRotation();
  h->RotateFixed(0, 30, 0);
  EXPECT_LT(Quaternion::Angle(once, go->transform()->localRotation()), 1e-3f);
  h->RotateFixed(Vector3::zero());
  EXPECT_LT(Quaternion::Angle(go->transform()->localRotation(), Quaternion::Euler(10, 0, 0)), 1e-3f);
  go->transform()->set_localPosition({4, 4, 4});
  // Memory alone would leave the default at (0, 1, 0). Only after the two copies does the offset
  // start from (4, 4, 4), which puts x at 5.
  h->Memory();
  h->SetMemoryToDefaultPosition();
  h->SetMemoryToDefaultRotation();
  h->PositionFixed(Vector3(1, 0, 0));
  EXPECT_EQ(go->transform()->localPosition(), Vector3(5, 4, 4));
}
