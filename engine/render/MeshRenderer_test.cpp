#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {
class MeshRendererTest : public EngineTest {};
}  // namespace

TEST_F(MeshRendererTest, MaterialCopiesLeaveSharersAlone) {
  auto* a = (new GameObject("A"))->AddComponent<MeshRenderer>();
  auto* b = (new GameObject("B"))->AddComponent<MeshRenderer>();
  auto* c = (new GameObject("C"))->AddComponent<MeshRenderer>();
  a->material().color = {1, 0, 0};
  // B and C draw with A's material from now on.
  b->set_sharedMaterial(a->sharedMaterial());
  c->set_sharedMaterial(a->sharedMaterial());
  EXPECT_EQ(b->sharedMaterial()->color.r, 1);
  a->material().color = {0, 1, 0};  // A's own copy already: the sharers see the change
  EXPECT_EQ(c->sharedMaterial()->color.g, 1);

  // C takes a copy of its own; the others keep theirs.
  Material& own = c->material();
  EXPECT_NE(c->sharedMaterial(), a->sharedMaterial());
  own.color = {0, 0, 1};
  EXPECT_EQ(a->sharedMaterial()->color.g, 1);
  EXPECT_EQ(b->sharedMaterial()->color.b, 0);
  EXPECT_EQ(&c->material(), &own) << "the copy is made once";

  b->set_sharedMaterial(nullptr);
  ASSERT_NE(b->sharedMaterial(), nullptr) << "never without a material";
}

TEST_F(MeshRendererTest, AuthoredMaterialIsReadAndClonesGetTheirOwn) {
  UseTestContent();
  WriteContent("Prefab/Lamp.json", R"({"template": {"name": "Lamp",
    "components": [{"type": "MeshRenderer", "material": {"color": [1, 0.5, 0, 0.5], "lit": false}}]}})");
  GameObject* lamp = Instantiate(Resources::Load("Prefab/Lamp"));
  auto* r = lamp->GetComponent<MeshRenderer>();
  EXPECT_EQ(r->sharedMaterial()->color.g, 0.5f);
  EXPECT_EQ(r->sharedMaterial()->color.a, 0.5f);
  EXPECT_FALSE(r->sharedMaterial()->lit);
  GameObject* copy = Instantiate(lamp);
  auto* r2 = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(r2->sharedMaterial()->color.r, 1);
  r2->material().color = {0, 0, 0};
  EXPECT_EQ(r->sharedMaterial()->color.r, 1);
}
