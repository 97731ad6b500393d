/*
 * Runs clip players on a small Rider/Body/Arm rig and checks the arm's angle after counted frames.
 * The clips are written as JSON and loaded through Resources, so reading, binding and playing are
 * tested together. Most cases step 1/60 s, which makes the expected angles simple products of
 * frame count and turning speed. The last case drives the same clips through an Animator.
 */
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Reads its arm's angle in the late step, and may turn it further there.
class LateReader : public Component {
 public:
  // Must be set before the first frame, since LateUpdate uses it unchecked.
  Transform* arm = nullptr;
  float seen = -1;
  float add = 0;
  void LateUpdate() override {
    // Read before the extra turn is written, so it holds the angle the clip gave.
    seen = arm->localEulerAngles().z;
    if (add != 0) arm->set_localEulerAngles({0, 0, seen + add});
  }
};

// Gives every case three clips with easily computed angles and a rig whose arm matches their
// "Body/Arm" path.
class AnimationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // "Raise" turns the arm from 0 to 90 degrees about z in 1 s and holds;
    // "Wave" loops 0 -> 40 -> 0 over 2 s; "Lower" holds the arm at 10.
    WriteContent("Anim/Raise.json", Clip(1, 1, "[[0, 0,0,0, 0,0,0], [1, 0,1,0, 0,0,90]]"));
    WriteContent("Anim/Wave.json", Clip(2, 2, "[[0, 0,0,0, 0,0,0], [1, 0,0,0, 0,0,40], [2, 0,0,0, 0,0,0]]"));
    WriteContent("Anim/Lower.json", Clip(0.5f, 1, "[[0, 0,0,0, 0,0,10]]"));
    UseTestContent();
  }
  // The keys go in as raw JSON. The wrap number is a WrapMode value: 1 plays once, 2 loops.
  static std::string Clip(float length, int wrap, const std::string& keys) {
    return R"({"data": {"type": "AnimationClip", "length": )" + std::to_string(length) +
           R"(, "wrapMode": )" + std::to_string(wrap) + R"(, "bones": [{"path": "Body/Arm", "keys": )" + keys +
           "}]}}";
  }
  // The children are attached before the clips are added, because adding a clip binds its paths to
  // the bones below the root.
  Animation* Player() {
    auto* root = new GameObject("Rider");
    auto* body = new GameObject("Body");
    body->transform()->SetParent(root->transform());
    arm = new GameObject("Arm");
    arm->transform()->SetParent(body->transform());
    auto* player = root->AddComponent<Animation>();
    for (const char* c : {"Anim/Raise", "Anim/Wave", "Anim/Lower"})
      player->AddClip(Resources::Load<AnimationClip>(c));
    return player;
  }
  float Angle() const { return arm->transform()->localEulerAngles().z; }
  void Frames(int n) { Step(n, kFrame); }
  // Set by Player or by the test itself; Angle needs it.
  GameObject* arm = nullptr;
};

}  // namespace

TEST_F(AnimationTest, PlaySamplesBetweenKeysAndEachWrapModeEndsItsOwnWay) {
  Animation* player = Player();
  ASSERT_TRUE(player->Play("Raise"));
  Frames(30);  // half a second
  EXPECT_NEAR(Angle(), 45, 0.5f);
  EXPECT_NEAR(arm->transform()->localPosition().y, 0.5f, 0.01f);
  EXPECT_TRUE(player->IsPlaying("Raise"));
  // 61 frames in all: one more than a second, in case the summed float steps fall just short of 1.
  Frames(31);
  EXPECT_FALSE(player->IsPlaying("Raise")) << "a clip played once stops at its end";
  EXPECT_FALSE(player->isPlaying());
  EXPECT_NEAR(Angle(), 90, 0.01f) << "and leaves its last pose";

  player->Play("Wave");
  // 2.5 s wraps to 0.5 s, half way from 0 to 40 degrees.
  Frames(150);  // 2.5 s: half a second into its second round
  EXPECT_TRUE(player->IsPlaying("Wave")) << "a looping clip goes on";
  EXPECT_NEAR(Angle(), 20, 0.5f);
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  Frames(10);
  EXPECT_NEAR(Angle(), 20, 0.5f) << "a stopped player leaves the bones alone";
}

TEST_F(AnimationTest, ClipLengthsHoldAtAnyFrameStep) {
  for (double dt : {1.0 / 60.0, 1.0 / 30.0, 0.1}) {
    // Each step size starts with an empty world, so the content is set up again before the clips
    // load.
    ResetEngine();
    UseTestContent();
    Animation* player = Player();
    player->Play("Wave");
    player->Play("Raise");
    int frames = 0;
    // The cap ends the test if the clip never stops.
    while (player->IsPlaying("Raise") && frames < 1000) {
      Step(1, dt);
      ++frames;
    }
    // The end is noticed on the first frame at or past it, so the total may be off by up to one
    // step.
    EXPECT_NEAR(frames * dt, 1.0, dt + 1e-6) << "step " << dt;
    EXPECT_FALSE(player->IsPlaying("Wave")) << "Play stops the others";
  }
}

TEST_F(AnimationTest, ACrossFadeBlendsFromThePoseTheBonesHeld) {
  Animation* player = Player();
  player->Play("Raise");
  Frames(61);  // at 90 and stopped
  player->CrossFade("Lower", 0.5f);
  // The fade speed is 2 per second, so 0.25 s gives weight 0.5: 90 + (10 - 90) * 0.5 = 50.
  Frames(15);  // a quarter second: weight 0.5
  EXPECT_NEAR(Angle(), 50, 1) << "half way from 90 to 10";
  EXPECT_TRUE(player->IsPlaying("Lower"));
  // After 35 frames, 0.58 s, both the fade and the 0.5 s clip are over; the arm keeps the clip's
  // last pose.
  Frames(20);
  EXPECT_NEAR(Angle(), 10, 0.01f) << "fully faded in";

  // From one playing clip to another: the old one fades out and then stops.
  player->Play("Wave");
  Frames(30);
  player->CrossFade("Lower", 0.2f);
  EXPECT_TRUE(player->IsPlaying("Wave")) << "still fading out";
  // 13 frames are 0.217 s, just past the 0.2 s fade, so the old clip has reached weight 0 and is
  // switched off.
  Frames(13);
  EXPECT_FALSE(player->IsPlaying("Wave"));
  EXPECT_NEAR(Angle(), 10, 0.01f);
  player->CrossFade("Lower", 0);  // no fade is a Play
  EXPECT_TRUE(player->IsPlaying("Lower"));
}

TEST_F(AnimationTest, QueuedCrossFadesWaitForTheClipsBeforeThem) {
  Animation* player = Player();
  player->Play("Raise");
  player->CrossFadeQueued("Lower", 0.25f);
  player->CrossFadeQueued("Wave", 0.25f);
  EXPECT_FALSE(player->IsPlaying("Lower")) << "queued is not playing yet";
  EXPECT_EQ(player->queuedCount(), 2u);
  // Raise has 0.33 s left, more than the 0.25 s fade.
  Frames(40);  // 0.67 s: Raise has more than the fade left
  EXPECT_FALSE(player->IsPlaying("Lower"));
  // Raise has 0.17 s left. Lower started when 0.25 s remained, so Raise is still fading out.
  Frames(10);  // 0.83 s: within the fade of its end
  EXPECT_TRUE(player->IsPlaying("Lower"));
  EXPECT_TRUE(player->IsPlaying("Raise")) << "the two overlap for the fade";
  // Lower began at about 0.75 s, so Wave starts at about 1 s, when Lower has 0.25 s left; this is
  // 1.33 s.
  Frames(30);  // Lower (0.5 s, once) ends; Wave follows it
  EXPECT_TRUE(player->IsPlaying("Wave"));
  EXPECT_EQ(player->queuedCount(), 0u);

  // Behind a looping clip a queued one waits for good.
  player->CrossFadeQueued("Raise", 0.25f);
  // 5 s, more than two rounds of the 2 s loop.
  Frames(300);
  EXPECT_FALSE(player->IsPlaying("Raise"));
  player->Stop();
  EXPECT_EQ(player->queuedCount(), 0u) << "Stop forgets the queue";
}

TEST_F(AnimationTest, ClipsArePosedBeforeTheLateStepWhichMayPoseOnTop) {
  Animation* player = Player();
  auto* reader = player->gameObject()->AddComponent<LateReader>();
  reader->arm = arm->transform();
  player->Play("Raise");
  Frames(30);
  EXPECT_NEAR(reader->seen, 45, 0.5f) << "the late step sees this frame's clip pose";
  reader->add = 5;
  Frames(1);
  // Raise turns 1.5 degrees a frame: 45 + 1.5 from the clip, plus the 5 added late.
  EXPECT_NEAR(Angle(), 45 + 1.5f + 5, 0.5f) << "its own turn on top of the clip survives the frame";
  Frames(1);
  // Were the late turns to pile up, this would be 58 instead of 53.
  EXPECT_NEAR(Angle(), 48 + 5, 0.5f) << "and never adds up: the next frame starts from the clip again";
}

TEST_F(AnimationTest, UnknownClipsAndMalformedKeysAreReportedNotPlayed) {
  WriteContent("Anim/Bad.json",
               R"({"data": {"type": "AnimationClip", "length": 1, "bones": [{"path": "Body/Arm", "keys": [[0.5, 0,0,0, 0,0,0], [0.2, 0,0,0, 0,0,9], [1, 0,0]]}]}})");
  Animation* player = Player();
  EXPECT_FALSE(player->Play("Jump"));
  // Play and CrossFade share the record of reported names, so two requests give one log entry.
  player->CrossFade("Jump");
  EXPECT_EQ(CountLogs("no clip \"Jump\""), 1) << "logged once";
  auto* bad = Resources::Load<AnimationClip>("Anim/Bad");
  ASSERT_NE(bad, nullptr);
  EXPECT_TRUE(HasLog(LogType::Error, "Bad.json: data.bones[0].keys[1]: key times must rise"));
  EXPECT_TRUE(HasLog(LogType::Error, "Bad.json: data.bones[0].keys[2]:"));
  ASSERT_EQ(bad->bones.size(), 1u);
  // Only the key at 0.5 stays: 0.2 does not rise, and the third entry has too few numbers.
  EXPECT_EQ(bad->bones[0].keys.size(), 1u) << "the keys that fit are kept";
  WriteContent("Anim/Missing.json",
               R"({"data": {"type": "AnimationClip", "bones": [{"path": "Body/Leg", "keys": [[0, 0,0,0, 0,0,0]]}]}})");
  // The rig has no Leg. The warning comes while the clip is added, before anything plays it.
  player->AddClip(Resources::Load<AnimationClip>("Anim/Missing"));
  EXPECT_TRUE(HasLog(LogType::Warning, "moves \"Body/Leg\", which it does not have"));
  EXPECT_TRUE(player->Play("Missing"));
  Frames(2);  // nothing to move, nothing breaks
}

TEST_F(AnimationTest, AnAnimatorPlaysOneStateAtATime) {
  auto* root = new GameObject("Ragdoll");
  // Inactive while it is built, so the states and the default are in place when the animator
  // wakes.
  root->SetActive(false);
  auto* bodyGo = new GameObject("Body");
  bodyGo->transform()->SetParent(root->transform());
  arm = new GameObject("Arm");
  arm->transform()->SetParent(bodyGo->transform());
  auto* animator = root->AddComponent<Animator>();
  animator->states = {{"Still", Resources::Load<AnimationClip>("Anim/Lower"), 1},
                      {"Wave", Resources::Load<AnimationClip>("Anim/Wave"), 1}};
  animator->defaultState = "Still";
  root->SetActive(true);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Still");
  EXPECT_NEAR(Angle(), 10, 0.01f);
  animator->Play("Wave");
  Frames(30);
  EXPECT_NEAR(Angle(), 20, 0.5f);
  animator->Play("Wave");  // the state playing goes on
  // One second into Wave is its peak of 40 degrees; a restart by the second Play would give 20.
  Frames(30);
  EXPECT_NEAR(Angle(), 40, 0.5f);
  // One change into "Still" and one into "Wave"; repeating the current state does not count.
  EXPECT_EQ(animator->stateChanges(), 2);
  animator->Play("Fly");
  animator->Play("Fly");
  // An unknown name leaves the current state playing.
  EXPECT_EQ(animator->currentState(), "Wave");
  EXPECT_EQ(CountLogs("no state \"Fly\""), 1);
}
