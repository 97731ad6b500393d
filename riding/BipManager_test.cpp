/*
 * Checks frame arithmetic, Euler caching, bone collection, pose mixing and the loading of motions.
 * The mixing tests build a chain of real transforms and synthetic motions whose angle grows evenly
 * with the frame, so the expected pose can be worked out by hand. The last two tests go through
 * content instead: one reads the authored motions, the other writes its own before a rider is
 * created, because the rider's motions are cached in statics that are filled once.
 */
#include "riding/BipManager.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "riding/BipController.h"
#include "riding/BipDatas.h"
#include "riding/RiderController.h"

using namespace engine;

namespace {

class BipTest : public EngineTest {
 protected:
  // A chain of 31 bones, each a child of the one before.
  std::vector<Transform*> Chain(BipController& bip) {
    std::vector<Transform*> bones;
    Transform* parent = nullptr;
    for (int i = 0; i < BipManager::BIP_SIZE; ++i) {
      auto* go = new GameObject("Bip01 " + std::to_string(i));
      // Parenting comes before the local position is set, so the position is relative to the
      // parent from the start.
      if (parent) go->transform()->SetParent(parent, false);
      go->transform()->set_localPosition({0, 0.1f * i, 0});
      bones.push_back(go->transform());
      parent = go->transform();
    }
    // Called once the chain is complete, so that the search from its root can reach all 31 bones;
    // their names all begin with the word.
    bip.Initialize(bones[0], "Bip");
    return bones;
  }
  // A motion whose frame f turns every bone by `step` x f degrees about z.
  static BipManager::BipMotion Motion(const std::string& name, int frames, float step, Vector3 offset = {}) {
    BipManager::BipMotion m(frames);
    m.name = name;
    for (int f = 0; f < frames; ++f)
      for (auto& d : m.bipFrames[static_cast<size_t>(f)].bipDatas) {
        // Frame 5 of a motion with step 2 stands at 10 degrees and 0.05 along z, on top of the
        // offset.
        d.position = offset + Vector3(0, 0, 0.01f * f);
        d.rotation = Quaternion::Euler(0, 0, step * f);
      }
    return m;
  }
};

TEST_F(BipTest, FramesComeFromRatiosAndAreCheckedIntoTheMotion) {
  BipManager::BipMotion m(30);
  struct Ratio {
    float ratio;
    // Half of the last index, 29, is 14.5 and is cut to 14; ratios outside 0 to 1 take the nearest
    // end.
    int frame;
  } ratios[] = {{-1, 0}, {0, 0}, {0.5f, 14}, {1, 29}, {3, 29}};
  for (auto r : ratios) EXPECT_EQ(BipManager::GetFrameByRatio(m, r.ratio), r.frame) << r.ratio;
  struct Check {
    int frame, clamped;
    // A frame past the end is clamped and still reported as last, while a negative one becomes 0
    // and is not.
    bool last;
  } checks[] = {{40, 29, true}, {-3, 0, false}, {29, 29, true}, {10, 10, false}};
  for (auto c : checks) {
    int f = c.frame;
    EXPECT_EQ(BipManager::CheckFrame(m, f), c.last) << c.frame;
    EXPECT_EQ(f, c.clamped) << c.frame;
  }
}

TEST_F(BipTest, TheSameEulerAnglesRebuildTheRotationOnce) {
  BipManager::BipData d;
  d.set_eulerAngles({10, 20, 30});
  EXPECT_LT(Quaternion::Angle(d.rotation, Quaternion::Euler(10, 20, 30)), 1e-3f);
  d.rotation = Quaternion::identity();  // a rebuild would undo this
  d.set_eulerAngles({10, 20, 30});
  // Exactly 1 shows that the second write returned early and left the identity in place.
  EXPECT_EQ(d.rotation.w, 1);
  // Only z changes; x and y have to come from the stored 10 and 20, as the angles themselves
  // differ and force a rebuild.
  d.set_eulerAnglesZ(40);
  EXPECT_LT(Quaternion::Angle(d.rotation, Quaternion::Euler(10, 20, 40)), 1e-3f);
  EXPECT_EQ(BipManager::BipData::_v, Vector3(10, 20, 40));
}

TEST_F(BipTest, BonesAreCollectedByTheirFirstWordInHierarchyOrder) {
  auto* root = new GameObject("Bip01");
  auto* a = new GameObject("Bip01 Pelvis");
  auto* b = new GameObject("Mesh of Bip01");
  auto* c = new GameObject("Bip");
  a->transform()->SetParent(root->transform());
  // This node's name does not begin with the word, yet its child does: the search has to pass
  // through it.
  b->transform()->SetParent(a->transform());
  c->transform()->SetParent(b->transform());
  // Deactivated after parenting, to show that the walk does not look at the active state.
  c->SetActive(false);
  auto bones = BipManager::GetCollectBips(root->transform(), "Bip");
  ASSERT_EQ(bones.size(), 3u);
  EXPECT_EQ(bones[0], root->transform());
  EXPECT_EQ(bones[1], a->transform());
  EXPECT_EQ(bones[2], c->transform()) << "inactive ones too; the word later in a name does not count";
}

TEST_F(BipTest, AMixOfOneLandsOnTheTargetAndAMixOfZeroChangesNothing) {
  BipController bip;
  auto bones = Chain(bip);
  // At frame 5 the two motions stand at 10 and 20 degrees, and at heights 0 and 1.
  BipManager::BipMotion down = Motion("Down", 11, 2), up = Motion("Up", 11, 4, {0, 1, 0});
  bip.base1Motion = &down;
  bip.base2Motion = &up;
  bip.set_baseMotionFrameRatio(0.5f);  // frame 5
  bip.base1ToBase2CrossFadeRatio = 0.5f;
  // Only bone 3 gets an offset, so that is the bone examined below.
  bip.offsetMotion.bipDatas[3].set_eulerAngles({0, 90, 0});
  Vector3 before = bones[3]->localPosition();
  // A mix of zero must leave the bone's own pose, a height of 0.3 from the chain, although motions
  // and offset are set.
  bip.MixMotion(0);
  EXPECT_EQ(bones[3]->localPosition(), before);
  bip.MixMotion(1);
  // Halfway between 10 and 20 degrees about z, then the offset in the bone's own frame.
  Quaternion expect = Quaternion::Euler(0, 0, 15) * Quaternion::Euler(0, 90, 0);
  EXPECT_LT(Quaternion::Angle(bones[3]->localRotation(), expect), 0.05f);
  // The height is halfway between 0 and 1, and both motions share z 0.05 at frame 5.
  EXPECT_NEAR((bones[3]->localPosition() - Vector3(0, 0.5f, 0.05f)).magnitude(), 0, 1e-5f);
  // FixMotion adds the offset onto the pose the bones hold.
  bones[3]->set_localRotation(Quaternion::identity());
  bip.FixMotion();
  EXPECT_LT(Quaternion::Angle(bones[3]->localRotation(), Quaternion::Euler(0, 90, 0)), 0.05f);
}

TEST_F(BipTest, TheReverseFadeStartsFromTheCapturedPose) {
  BipController bip;
  auto bones = Chain(bip);
  BipManager::BipMotion target = Motion("Reverse", 11, 3);
  for (auto* b : bones) b->set_localRotation(Quaternion::Euler(0, 40, 0));
  // Captured while the bones stand at 40 degrees about y; the later turn to 80 about x must not
  // reach this stored frame.
  bip.MotionCapture(0);
  bip.set_baseMotion(&target);
  for (auto* b : bones) b->set_localRotation(Quaternion::Euler(80, 0, 0));  // not where the fade starts
  // At ratio 0 only the start of the fade shows, so a fade that began from the live bones would
  // give 80 degrees about x.
  bip.MixMotion(bip.capturedMotion, 0, 0);
  EXPECT_LT(Quaternion::Angle(bones[7]->localRotation(), Quaternion::Euler(0, 40, 0)), 0.05f);
}

TEST_F(BipTest, AddingAMotionReplacesTheOneOfTheSameName) {
  BipDatas datas;
  datas.AddMotion(Motion("A", 2, 1));
  datas.AddMotion(Motion("B", 2, 1));
  // The old A is taken out and the new one appended, which leaves B at index 0 and the five-frame
  // A at index 1.
  datas.AddMotion(Motion("A", 5, 1));
  ASSERT_EQ(datas.bipMotions.size(), 2u);
  EXPECT_EQ(datas.bipMotions[1].name, "A");
  EXPECT_EQ(datas.GetMotion("A")->frameCount(), 5);
  EXPECT_EQ(datas.GetMotion("C"), nullptr);
}

TEST_F(BipTest, TheAuthoredMotionsMatchFrameForFramePerPair) {
  // Reads the project's own content, so an edit to the motions that breaks a pair fails here.
  BipDatas* datas = BipDatas::LoadAsset(BipDatas::ASSET_PATH);
  ASSERT_NE(datas, nullptr);
  for (auto [a, b] : {std::pair{RiderController::HANG_OFF_LEFT_LEG_DOWN, RiderController::HANG_OFF_LEFT},
                      std::pair{RiderController::HANG_OFF_RIGHT_LEG_DOWN, RiderController::HANG_OFF_RIGHT}}) {
    ASSERT_NE(datas->GetMotion(a), nullptr) << a;
    ASSERT_NE(datas->GetMotion(b), nullptr) << b;
    EXPECT_EQ(datas->GetMotion(a)->frameCount(), datas->GetMotion(b)->frameCount());
  }
  ASSERT_NE(datas->GetMotion(RiderController::REVERSE_MOTION), nullptr);
}

TEST_F(BipTest, UnequalPairsAreRefusedAndMissingMotionsNamed) {
  UseTestContent();
  // Writes n frames of 31 bones, each at the origin with the identity rotation: 217 numbers per
  // frame, the length the codec demands.
  auto frames = [](int n) {
    std::string f = "[";
    for (int k = 0; k < n; ++k) {
      f += k ? ",[" : "[";
      for (int b = 0; b < BipManager::BIP_SIZE; ++b) f += std::string(b ? "," : "") + "0,0,0,0,0,0,1";
      f += "]";
    }
    return f + "]";
  };
  // The left pair has 3 and 5 frames and must be refused, the right pair has 4 and 4 and must be
  // kept, and no reverse motion is written at all.
  WriteContent("Prefab/Tool/BipDatas.json",
               R"({"data": {"type": "BipDatas", "bipMotions": [)"
               R"({"name": "Hang Off Left Leg Down", "frames": )" + frames(3) + "}," +
                   R"({"name": "Hang Off Left", "frames": )" + frames(5) + "}," +
                   R"({"name": "Hang Off Right Leg Down", "frames": )" + frames(4) + "}," +
                   R"({"name": "Hang Off Right", "frames": )" + frames(4) + "}]}}");
  auto* rider = (new GameObject("Rider"))->AddComponent<RiderController>();
  (void)rider;
  // Both halves of an unequal pair stay null, not just the shorter one.
  EXPECT_EQ(RiderController::_hangOffLeftLegDownMotion, nullptr);
  EXPECT_EQ(RiderController::_hangOffLeftMotion, nullptr);
  EXPECT_TRUE(HasLog(LogType::Error, "differ in length"));
  ASSERT_NE(RiderController::_hangOffRightMotion, nullptr);
  EXPECT_EQ(RiderController::_reverseMotion, nullptr);
  EXPECT_EQ(CountLogs("no motion \"Reverse\""), 1);
  (new GameObject("Second rider"))->AddComponent<RiderController>();
  EXPECT_EQ(CountLogs("no motion \"Reverse\""), 1) << "the cache is filled once";
}

}  // namespace
