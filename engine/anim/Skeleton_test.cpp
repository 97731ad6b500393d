/*
 * Checks skeletal animation from loaded data to canvas quads, using one small rig whose poses can
 * be worked out by hand. The tests cover the setup pose, tracks with looping and completions,
 * combined skins, and the widget driven by frame steps. Each one loads the rig through the
 * fixture, so they share the same expected numbers: the arm turned 90 degrees at x = 10 and the
 * hand 20 further along it.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>

#include "engine/anim/SkeletonAnimationState.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// An arm of two bones, a badge slot with two looks and a "wave" animation.
const char* kRig = R"({"data": {"type": "SkeletonData",
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "rotation": 90},
            {"name": "hand", "parent": "arm", "x": 20}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "arm"},
            {"name": "badge", "bone": "hand", "attachment": "star", "color": [1, 1, 1, 0.5]}],
  "skins": [{"name": "default", "attachments": [
               {"slot": "arm", "name": "arm", "width": 20, "height": 4, "x": 10},
               {"slot": "badge", "name": "star", "width": 8, "height": 8}]},
            {"name": "gold", "attachments": [{"slot": "badge", "name": "star", "width": 16, "height": 16}]},
            {"name": "hat", "attachments": [{"slot": "arm", "name": "arm", "width": 30, "height": 6}]}],
  "animations": [
    {"name": "wave", "duration": 1,
     "bones": [{"bone": "arm", "rotate": [{"time": 0, "value": 0}, {"time": 1, "value": -90}]}],
     "slots": [{"slot": "badge", "color": [{"time": 0, "color": [1, 0, 0, 1]}, {"time": 1, "color": [0, 0, 1, 1]}],
                "attachment": [{"time": 0, "name": "star"}, {"time": 0.5, "name": ""}]}]},
    {"name": "blink",
     "slots": [{"slot": "badge", "color": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 0.25, "color": [1, 1, 1, 0]}]}]}]
}})";

class SkeletonTest : public EngineTest {
 protected:
  // The content has to be written before it is loaded; the tests then get the data as a loaded
  // asset, with names resolved and durations filled in.
  SkeletonData* Rig() {
    WriteContent("Anim/Rig.json", kRig);
    UseTestContent();
    return Resources::Load<SkeletonData>("Anim/Rig");
  }
};

TEST_F(SkeletonTest, SetupPosePlacesBonesThroughTheirParents) {
  SkeletonData* data = Rig();
  ASSERT_NE(data, nullptr);
  // Nothing else is called before the checks, so the constructor alone must give a complete setup
  // pose with world positions.
  Skeleton s(data);
  const Bone* hand = s.FindBone("hand");
  ASSERT_NE(hand, nullptr);
  // The arm points up from x = 10, so the hand is 20 above it.
  EXPECT_NEAR(hand->worldX, 10, 1e-4f);
  EXPECT_NEAR(hand->worldY, 20, 1e-4f);
  EXPECT_FLOAT_EQ(s.FindSlot("badge")->color.a, 0.5f);
  ASSERT_NE(s.FindSlot("badge")->attachment, nullptr);
  // The default skin's star is 8 wide and the gold skin's is 16, so the width tells which skin is
  // in use.
  EXPECT_EQ(s.FindSlot("badge")->attachment->width, 8);
  EXPECT_FLOAT_EQ(data->FindAnimation("blink")->duration, 0.25f);  // from its last key
}

TEST_F(SkeletonTest, TracksPoseLoopAndReportCompletions) {
  SkeletonData* data = Rig();
  Skeleton s(data);
  SkeletonAnimationState state(data);
  int completions = 0;
  TrackEntry* e = state.SetAnimation(0, "wave", true);
  ASSERT_NE(e, nullptr);
  e->Complete = [&](TrackEntry&) { ++completions; };
  // Half of the one-second animation, so each pair of keys is blended evenly: the turn is -45 and
  // red falls from 1 to 0.5.
  state.Update(0.5f);
  state.Apply(s);
  s.UpdateWorldTransform();
  EXPECT_NEAR(s.FindBone("arm")->rotation, 45, 1e-4f);  // setup 90, key -45
  EXPECT_NEAR(s.FindBone("hand")->worldX, 10 + 20 * std::cos(45 * 3.14159265f / 180), 1e-3f);
  EXPECT_NEAR(s.FindSlot("badge")->color.r, 0.5f, 1e-4f);
  EXPECT_EQ(s.FindSlot("badge")->attachment, nullptr);  // hidden from 0.5 s on
  // Track time goes from 0.5 to 2.5 and passes the ends at 1 and 2, hence two completions from a
  // single call. The remainder of 0.5 gives the same pose as before.
  state.Update(2.0f);
  EXPECT_EQ(completions, 2);
  state.Apply(s);
  EXPECT_NEAR(s.FindBone("arm")->rotation, 45, 1e-3f);  // looped back to the middle

  // Once, on another track: it completes once and holds its last frame.
  int blinks = 0;
  state.SetAnimation(1, "blink", false)->Complete = [&](TrackEntry&) { ++blinks; };
  // The first step already passes blink's end at 0.25; the second shows that a finished entry does
  // not report again.
  state.Update(1.0f);
  state.Update(1.0f);
  state.Apply(s);
  EXPECT_EQ(blinks, 1);
  // At this point wave gives the badge an alpha of 1 and blink gives it 0, so the result depends
  // on track 1 being applied after track 0.
  EXPECT_EQ(s.FindSlot("badge")->color.a, 0);  // the upper track wins
  EXPECT_EQ(state.SetAnimation(0, "dance", false), nullptr);
  EXPECT_TRUE(HasLog(LogType::Error, "\"dance\" not found"));

  // With the tracks empty, the setup pose has to bring back everything the animations changed: the
  // turn, the colour and the hidden star.
  state.ClearTracks();
  s.SetToSetupPose();
  EXPECT_EQ(s.FindBone("arm")->rotation, 90);
  EXPECT_FLOAT_EQ(s.FindSlot("badge")->color.a, 0.5f);
  EXPECT_NE(s.FindSlot("badge")->attachment, nullptr);
}

TEST_F(SkeletonTest, CombinedSkinsTakeTheLaterSkinsAttachments) {
  SkeletonData* data = Rig();
  Skeleton s(data);
  Skin mix("gold");
  // AddSkin copies attachments, so the rig's own skins stay as they were. Gold only dresses the
  // badge and hat only the arm, so the mix needs both calls to cover both slots.
  mix.AddSkin(*data->FindSkin("gold"));
  mix.AddSkin(*data->FindSkin("hat"));
  s.SetSkin(&mix);
  EXPECT_EQ(s.FindSlot("badge")->attachment->width, 16);
  EXPECT_EQ(s.FindSlot("arm")->attachment->width, 30);
  s.SetSkin(nullptr);  // back to the default skin
  EXPECT_EQ(s.FindSlot("arm")->attachment->width, 20);
  EXPECT_FALSE(s.SetSkin("nope"));
}

TEST_F(SkeletonTest, TheCanvasWidgetAnimatesWithTheFrameAndDrawsItsParts) {
  Rig();
  auto* canvas = new GameObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  auto* go = new GameObject("Icon");
  go->transform()->SetParent(canvas->transform(), false);
  go->AddComponent<RectTransform>();
  auto* g = go->AddComponent<SkeletonGraphic>();
  g->skeletonDataAsset = Resources::Load<SkeletonData>("Anim/Rig");
  // The asset is assigned after the component was added, so the skeleton is built explicitly here,
  // with overwrite replacing any earlier one.
  g->Initialize(true);
  ASSERT_TRUE(g->IsValid());
  std::vector<CanvasQuad> quads;
  g->BuildQuads(quads);
  // One quad for each slot showing an attachment, in slot order: the arm first, then the badge.
  ASSERT_EQ(quads.size(), 2u);
  // The arm picture: 20 x 4 centred 10 along the upward arm from (650, 360).
  EXPECT_NEAR(quads[0].corners[0].x, 652, 1e-3f);
  EXPECT_NEAR(quads[0].corners[0].y, 360, 1e-3f);
  EXPECT_NEAR(quads[0].corners[2].x, 648, 1e-3f);
  EXPECT_NEAR(quads[0].corners[2].y, 380, 1e-3f);
  EXPECT_FLOAT_EQ(quads[1].color.a, 0.5f);

  g->AnimationState()->SetAnimation(0, "wave", false);
  Step(15, 1.0 / 30);  // 0.5 s of scaled time
  // The arm turns 90 degrees a second, or 3 degrees per step, so a tolerance of 0.5 still catches
  // one step too many or too few.
  EXPECT_NEAR(g->skeleton()->FindBone("arm")->rotation, 45, 0.5f);
  // BuildQuads appends to the list, so the earlier two quads must go before counting again.
  quads.clear();
  g->BuildQuads(quads);
  EXPECT_EQ(quads.size(), 1u);  // the badge is hidden from 0.5 s on
}

}  // namespace
}  // namespace engine
