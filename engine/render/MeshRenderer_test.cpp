/*
 * Checks which material a renderer chooses, who sees a change of a run-time copy, and how the
 * world-space box follows the transform. The first test works from an authored material loaded
 * from test content, the second from objects built in code alone.
 */
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {
class MeshRendererTest : public EngineTest {};
}  // namespace

TEST_F(MeshRendererTest, AMaterialCopyIsSharedOnlyWhereItIsGiven) {
  UseTestContent();
  WriteContent("Materials/Mud.json", R"({"data": {"type": "MaterialAsset", "color": [0.5, 0.4, 0.3, 1]}})");
  auto* mud = Resources::Load<MaterialAsset>("Materials/Mud");
  ASSERT_NE(mud, nullptr);
  auto* front = (new GameObject("Front"))->AddComponent<MeshRenderer>();
  auto* rear = (new GameObject("Rear"))->AddComponent<MeshRenderer>();
  auto* other = (new GameObject("Other"))->AddComponent<MeshRenderer>();
  front->sharedMaterial = mud;
  rear->sharedMaterial = mud;
  other->sharedMaterial = mud;

  // The front wheel takes a copy of the shared material, the rear one shares that copy.
  Material& copy = front->CopyMaterial();
  EXPECT_EQ(copy.color.g, 0.4f) << "copied from what it drew";
  // Only the pointer is handed over, so both wheels hold one Material and the write through `copy`
  // below shows on the rear one too.
  rear->runtimeMaterial = front->runtimeMaterial;
  copy.color = {0, 0, 0, 0.7f};
  EXPECT_EQ(rear->drawnMaterial().color.a, 0.7f);
  EXPECT_EQ(other->drawnMaterial().color.a, 1) << "the authored material is untouched";
  EXPECT_EQ(mud->color.g, 0.4f);

  // A renderer's own material is copied when nothing is shared.
  auto* plain = (new GameObject("Plain"))->AddComponent<MeshRenderer>();
  plain->material.color = {1, 0, 0};
  // The returned reference is the copy itself: green lands there, the renderer's own material
  // stays red, and drawnMaterial() picks the copy first.
  plain->CopyMaterial().color = {0, 1, 0};
  EXPECT_EQ(plain->material.color.r, 1);
  EXPECT_EQ(plain->drawnMaterial().color.g, 1);

  // Clones draw the authored material, not the run-time copy.
  GameObject* clone = Instantiate(front->gameObject());
  // The copy's green was set to 0 above, so 0.4 can come only from the authored material the clone
  // still refers to.
  EXPECT_EQ(clone->GetComponent<MeshRenderer>()->drawnMaterial().color.g, 0.4f);
}

TEST_F(MeshRendererTest, ASharedMaterialFollowsItsOwnerAndBoundsFollowTheTransform) {
  auto* suit = (new GameObject("Suit"))->AddComponent<MeshRenderer>();
  auto* worn = (new GameObject("Worn"))->AddComponent<MeshRenderer>();
  suit->material.color = {0.2f, 0.3f, 0.9f};
  suit->CopyMaterial();
  worn->ShareMaterialOf(*suit);
  // Changed after the sharing, and through the suit alone: blue drops from 0.9 to 0 on the worn
  // one only if both point at the same material.
  suit->runtimeMaterial->color = {1, 1, 0};
  EXPECT_EQ(worn->drawnMaterial().color.b, 0) << "one material object for both";
  worn->set_enabled(false);
  EXPECT_EQ(std::count(MeshRenderer::allRenderers().begin(), MeshRenderer::allRenderers().end(), worn), 0)
      << "a disabled renderer is not drawn";

  auto* go = new GameObject("Box");
  go->AddComponent<MeshFilter>()->mesh = Mesh::CreateCube();
  auto* box = go->AddComponent<MeshRenderer>();
  go->transform()->set_position({1, 2, 3});
  // The cube is one unit wide, so its sizes become the scale itself, 2 by 4 by 6 around (1, 2, 3).
  go->transform()->set_localScale({2, 4, 6});
  Bounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 1, 1e-5f);
  EXPECT_NEAR(b.center.z, 3, 1e-5f);
  EXPECT_NEAR(b.size().y, 4, 1e-5f);
  // A quarter turn about y swaps the extents along x and z, 2 and 6, and leaves the height at 4.
  go->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  b = box->bounds();
  EXPECT_NEAR(b.size().x, 6, 1e-4f) << "turned a quarter, its depth lies along x";
  EXPECT_NEAR(b.size().z, 2, 1e-4f);
  // The suit has no MeshFilter, so bounds() returns early with a zero size at the object's
  // position.
  Bounds none = suit->bounds();
  EXPECT_EQ(none.size().x, 0) << "no mesh, no extent";
}
