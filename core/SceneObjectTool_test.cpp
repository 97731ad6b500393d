/*
 * Checks the helpers for cloning, indexing, asset paths, clip poses and sibling lookup against
 * small scenes built in each test. The fixture switches to test content and writes a coin template
 * that the cloning test loads by path. Other tests create their objects directly and write any
 * further content they need.
 */
#include <gtest/gtest.h>

#include "core/AnimationTool.h"
#include "core/AssetTool.h"
#include "core/SceneObjectFinder.h"
#include "core/SceneObjectTool.h"
#include "core/TuneUp_Component.h"
#include "engine/render/Camera.h"
#include "engine/scene/Content.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {
// Named like a kind of sibling, as the chase camera is.
class BikeCamera : public TuneUp_Component {};
REGISTER_TYPE(BikeCamera, "BikeCamera");
// Its name contains both "Collider" and "Collider2D", which makes it a probe for matching by name.
class WheelCollider2D : public Component {};
REGISTER_TYPE(WheelCollider2D, "WheelCollider2D");

class SceneObjectToolTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Has to come before WriteContent, so that the template lands in the test content.
    UseTestContent();
    WriteContent("Prefab/Coin.json", R"({"template": {"name": "Coin", "children": [{"name": "Shine"}]}})");
  }
};
}  // namespace

TEST_F(SceneObjectToolTest, ClonesKeepTheSourceNameUnlessAskedOtherwise) {
  GameObject* plain = SceneObjectTool::InstantiateResources("Prefab/Coin", false);
  GameObject* engineNamed = SceneObjectTool::InstantiateResources("Prefab/Coin", true);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->name(), "Coin");
  EXPECT_EQ(engineNamed->name(), "Coin(Clone)");
  // Cloning the clone still gives "Coin", so no suffix builds up over generations.
  EXPECT_EQ(SceneObjectTool::Instantiate(plain, false)->name(), "Coin");
  EXPECT_EQ(SceneObjectTool::InstantiateResources("Prefab/Nothing", false), nullptr);
  EXPECT_EQ(SceneObjectTool::Find("Coin(Clone)"), engineNamed);
  // Two objects are called "Coin" by now, so the test asks only that one is found.
  EXPECT_NE(SceneObjectTool::Find<Transform>("Coin"), nullptr);
}

TEST_F(SceneObjectToolTest, FinderIndexesPathsAsASnapshot) {
  auto* root = new GameObject("Root");
  auto* body = new GameObject("Body");
  body->transform()->SetParent(root->transform());
  auto* wheelA = new GameObject("Wheel");
  auto* wheelB = new GameObject("Wheel");
  wheelA->transform()->SetParent(body->transform());
  wheelB->transform()->SetParent(body->transform());
  wheelB->SetActive(false);  // inactive descendants are indexed too

  SceneObjectFinder finder;
  finder.Update();
  // Both wheels have this path; wheelA was attached first and is listed first.
  EXPECT_EQ(finder.Find("Root/Body/Wheel"), wheelA);
  EXPECT_EQ(SceneObjectFinder::GetPath(root), "Root");
  EXPECT_EQ(SceneObjectFinder::GetPath(wheelB->transform()), "Root/Body/Wheel");
  // Removes both wheel entries, leaving Root and Root/Body, hence the 2 below. The objects
  // themselves stay in the scene.
  finder.Remove("Root/Body/Wheel");
  EXPECT_EQ(finder.Find("Root/Body/Wheel"), nullptr);
  EXPECT_EQ(finder.infos().size(), 2u);
  auto* late = new GameObject("Late");
  EXPECT_EQ(finder.Find("Late"), nullptr);
  EXPECT_EQ(finder.Update().Find("Late"), late);
  // FindAll builds its own index, so the earlier Remove has no effect: Root, Body, two wheels and
  // Late make 5 transforms.
  EXPECT_EQ(SceneObjectFinder::FindAll<Transform>().size(), 5u);
}

TEST_F(SceneObjectToolTest, AssetPathsAreCorrected) {
  // The leading slash goes, the doubled one collapses and a closing one is added; an empty path
  // stays empty.
  EXPECT_EQ(AssetTool::CorrectPath("/UI//Icons"), "UI/Icons/");
  EXPECT_EQ(AssetTool::CorrectPath(""), "");
  EXPECT_EQ(AssetTool::GetPath("UI", "a.png", false), "Assets/UI/a.png");
  EXPECT_EQ(AssetTool::GetPath("UI", "a.png", true), AssetTool::rootFullPath() + "Assets/UI/a.png");
  EXPECT_EQ(AssetTool::Load<GameObject>("x"), nullptr);
}

TEST_F(SceneObjectToolTest, MotionHoldsTheClipAtAFraction) {
  auto* anim = (new GameObject("Rider"))->AddComponent<Animation>();
  WriteContent("Anim/Lean.json", R"({"data": {"type": "AnimationClip", "length": 2, "wrapMode": 1, "bones": []}})");
  anim->AddClip(Resources::Load<AnimationClip>("Anim/Lean"));
  // The position is a fraction of the clip's length: 0.5 of 2 s puts the time at 1 s.
  AnimationTool::Motion(anim, "Lean", 0.5f);
  AnimationState* state = AnimationTool::_animationState;
  ASSERT_NE(state, nullptr);
  EXPECT_FLOAT_EQ(state->time, 1.0f);
  EXPECT_FLOAT_EQ(state->speed, 0.0f);
  EXPECT_TRUE(anim->IsPlaying("Lean"));
  // With speed 0 the time must not move while frames pass, although the clip counts as playing.
  Step(5);
  EXPECT_FLOAT_EQ(state->time, 1.0f);
  AnimationTool::Motion(anim, "Lean", 0.25f);
  // The same clip keeps its state object, and only the time changes: 0.25 of 2 s is 0.5 s.
  EXPECT_EQ(AnimationTool::_animationState, state);
  EXPECT_FLOAT_EQ(state->time, 0.5f);
}

TEST_F(SceneObjectToolTest, TuneUpRefreshFillsSiblingsOnlyWhenAsked) {
  auto* go = new GameObject("Bike");
  auto* anim = go->AddComponent<Animation>();
  auto* tune = go->AddComponent<TuneUp_Component>();
  // The request flag is still false, so this call must leave the fields empty.
  tune->RefreshTuneUpComponent();
  EXPECT_FALSE(tune->_transform);
  tune->updateTuneUpComponent = true;
  tune->RefreshTuneUpComponent();
  EXPECT_EQ(tune->_animation.get(), anim);
  EXPECT_EQ(tune->_transform.get(), go->transform());
  EXPECT_EQ(tune->_gameObject.get(), go);
  // The refresh clears its own request, so each one has to be asked for again.
  EXPECT_FALSE(tune->updateTuneUpComponent);

  // A derived component named like a kind is not taken for that kind.
  auto* rig = new GameObject("Rig");
  // Added before the real Camera, so a lookup going by the name's ending would meet this component
  // first.
  auto* own = rig->AddComponent<BikeCamera>();
  auto* camera = rig->AddComponent<Camera>();
  auto* collider2D = rig->AddComponent<WheelCollider2D>();
  own->updateTuneUpComponent = true;
  own->RefreshTuneUpComponent();
  EXPECT_EQ(own->_camera.get(), camera);
  EXPECT_EQ(own->_collider2D.get(), collider2D);
  EXPECT_FALSE(own->_collider);  // "WheelCollider2D" is a 2D collider only
  // Nothing on this object is a renderer, so the field stays empty.
  EXPECT_FALSE(own->_renderer);
}
