/*
 * Drives a set of small screen behaviours through simulated frames and checks what they leave on
 * their objects: positions, visibility, colours and the animation that plays. Step runs a number
 * of frames of a given length, so count times length is the time a behaviour has seen. Many
 * objects are built inactive, filled in and only then activated, so that their components wake
 * with their fields set. Tests that loop over cases call ResetEngine first, so that one case does
 * not reach into the next.
 */
#include <cmath>

#include "core/ScreenTool.h"
#include "core/SimplePool.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "ui/AnimButtonFeatureBox.h"
#include "ui/DisableMe.h"
#include "ui/IconAnimUI.h"
#include "ui/LetterboxController.h"
#include "ui/MatchWidth.h"
#include "ui/MoveTopDown.h"
#include "ui/ObjectMovePathAnimation.h"
#include "ui/SafeAreaTop.h"
#include "ui/SkeletonAnimExtensions.h"
#include "ui/UITestKit.h"

using namespace engine;

namespace {

class SmallBehavioursTest : public UITest {
 protected:
  RectTransform* MakeRect(Transform* parent, const std::string& name) {
    auto* go = new GameObject(name);
    go->transform()->SetParent(parent, false);
    return go->AddComponent<RectTransform>();
  }
  // The object stays inactive until the data asset is set, so the graphic wakes with its data in
  // place. A null name gives a graphic without a skeleton, which the icon test needs.
  SkeletonGraphic* Widget(const char* data) {
    auto* go = new GameObject("Widget");
    go->SetActive(false);
    go->AddComponent<RectTransform>();
    auto* g = go->AddComponent<SkeletonGraphic>();
    g->skeletonDataAsset = data ? Resources::Load<SkeletonData>(data) : nullptr;
    go->SetActive(true);
    return g;
  }
};

TEST_F(SmallBehavioursTest, LetterboxFillsTheBandOfTallScreensAndGoesOtherwise) {
  // The factors are relative: scaleFactor multiplies the logo's starting scale of 2 and
  // positionFactor the camera's half height of 4. Neither is read where enabled is false.
  struct Case {
    int width, height;
    LetterboxController::Platform platform;
    bool enabled;
    float scaleFactor, positionFactor;
  };
  using P = LetterboxController::Platform;
  // The positions are the middle of the band above a 16:9 picture. At 1024x768 that picture is 576
  // high and leaves 96 pixels above it, so the middle lies at 1 - 48/384 = 0.875 of the half
  // height. At 1440x960 the band is 75 high, giving 1 - 37.5/480 = 0.92188. At 16:9 or wider there
  // is no band. The last case repeats the 4:3 screen with an entry for another platform, which
  // does not count.
  const Case cases[] = {
      {1024, 768, P::Android, true, 1, 0.875f},
      {1440, 960, P::Android, true, 0.55556f, 0.92188f},
      {1440, 960, P::All, true, 0.55556f, 0.92188f},  // entries for every platform count too
      {1920, 1080, P::Android, false, 0, 0},
      {2560, 1080, P::Android, false, 0, 0},
      {1024, 768, P::iOS, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " platform " +
                 std::to_string(static_cast<int>(c.platform)));
    ResetEngine();
    Screen::SetResolution(c.width, c.height, false);
    ScreenTool::Refresh();
    auto* camGo = new GameObject("Letterbox Camera");
    camGo->SetActive(false);
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 4;
    auto* bg = new GameObject("Background");
    bg->SetActive(false);
    bg->AddComponent<MeshRenderer>();
    auto* logo = new GameObject("Logo");
    logo->AddComponent<MeshRenderer>();
    logo->transform()->set_localScale({2, 2, 1});
    auto* lb = camGo->AddComponent<LetterboxController>();
    lb->background = bg;
    lb->CI = logo;
    lb->cullingMask = 1 << 5;
    lb->shows.push_back({"Main", "UI/Textures/Panel.png", "UI/Textures/Coin.png", c.platform});
    // These references turn false once their objects are destroyed, which the raw pointers cannot
    // show.
    Ref<GameObject> bgRef(bg), logoRef(logo);
    camGo->SetActive(true);
    Step();
    if (!c.enabled) {
      EXPECT_FALSE(bgRef);
      EXPECT_FALSE(logoRef);
      // Both objects are gone here, so the checks below, which go through the raw pointers, must
      // not run.
      continue;
    }
    ASSERT_TRUE(bgRef && logoRef);
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_EQ(cam->cullingMask, 1 << 5);
    EXPECT_NEAR(logo->transform()->localScale().x, 2 * c.scaleFactor, 1e-4f);
    EXPECT_NEAR(logo->transform()->localPosition().y, 4 * c.positionFactor, 1e-4f);
    EXPECT_NE(bg->GetComponent<MeshRenderer>()->material.mainTexture, nullptr);
    EXPECT_NE(logo->GetComponent<MeshRenderer>()->material.mainTexture, nullptr);
  }
}

TEST_F(SmallBehavioursTest, DisableMeHidesOrPoolsItsObjectAfterScaledTime) {
  auto* go = new GameObject("Flash");
  go->SetActive(false);
  go->AddComponent<DisableMe>()->time = 2;
  go->SetActive(true);
  // 100 frames of 0.019 s make 1.9 s, just short of the limit of 2; ten more of 0.02 s bring it to
  // 2.1 s.
  Step(100, 0.019);
  EXPECT_TRUE(go->activeSelf());
  Step(10, 0.02);
  EXPECT_FALSE(go->activeSelf());
  Time::set_timeScale(0);  // paused: never
  go->SetActive(true);
  Step(300, 0.02);
  EXPECT_TRUE(go->activeSelf());
  // The pooled part below needs scaled time to run again, or its 0.5 s would not elapse.
  Time::set_timeScale(1);

  WriteContent("FX/Puff.json",
               R"({"template": {"name": "Puff", "components": [{"type": "DisableMe", "isPool": true, "time": 0.5}]}})");
  UseTestContent();
  Object* prefab = Resources::Load("FX/Puff");
  GameObject* puff = SimplePool::Spawn(prefab);
  // Counted after the spawn, so the returning puff raises it by exactly one. The 40 frames that
  // follow make 0.8 s, past its 0.5 s.
  int waiting = SimplePool::GetStackCount(prefab);
  Step(40, 0.02);
  EXPECT_FALSE(puff->activeSelf());
  EXPECT_EQ(SimplePool::GetStackCount(prefab), waiting + 1);
}

TEST_F(SmallBehavioursTest, BobbingGoesUpAndDownAndStopsWhereItIsWhenDisabled) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* rt = MakeRect(canvas->transform(), "Badge");
  rt->gameObject()->AddComponent<MoveTopDown>();
  // 25 frames of 0.02 s are half a second, the time of the rise to 10; the next half second brings
  // the badge back to 0.
  Step(25, 0.02);
  EXPECT_NEAR(rt->anchoredPosition().y, 10, 1e-3f);
  Step(25, 0.02);
  EXPECT_NEAR(rt->anchoredPosition().y, 0, 1e-3f);
  // At 0.24 s into the next rise the badge is away from 0, so the check after disabling can tell
  // staying put from jumping back.
  Step(12, 0.02);
  float y = rt->anchoredPosition().y;
  EXPECT_GT(y, 1);
  rt->gameObject()->SetActive(false);
  Step(30, 0.02);
  EXPECT_EQ(rt->anchoredPosition().y, y);

  RectTransform* button = MakeRect(canvas->transform(), "Feature");
  RectTransform* moving = MakeRect(button->transform(), "Icon");
  RectTransform* outline = MakeRect(button->transform(), "Outline");
  auto* outlineImage = outline->gameObject()->AddComponent<Image>();
  button->gameObject()->SetActive(false);
  auto* feature = button->gameObject()->AddComponent<AnimButtonFeatureBox>();
  feature->ogMove = moving->gameObject();
  feature->outLine = outline->gameObject();
  feature->outLineBtn = outlineImage;
  button->gameObject()->SetActive(true);
  Step(25, 0.02);
  EXPECT_NEAR(moving->anchoredPosition().y, 10, 1e-3f);
  feature->OffOutLine();
  EXPECT_EQ(outline->transform()->localScale(), Vector3(0.01f, 0.01f, 0.01f));
  EXPECT_EQ(outlineImage->color, Color(1, 1, 1, 0));
  feature->OnOutLine();
  EXPECT_EQ(outline->transform()->localScale(), Vector3::one());
  EXPECT_EQ(outlineImage->color, Color::white());
}

TEST_F(SmallBehavioursTest, SafeAreaTopKeepsThePanelBelowANotch) {
  struct Case {
    Rect safe;
    float top;
  };
  // The safe area's top edge is y plus height. In the last case 36 + 612 = 648, the same edge as
  // in the second, so the top moves by 648 - 720 = -72 in both, and the insets at the bottom and
  // the sides change nothing vertically.
  const Case cases[] = {{{0, 0, 1280, 720}, 0}, {{0, 0, 1280, 648}, -72}, {{40, 36, 1200, 612}, -72}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    ResetEngine();
    Screen::set_safeArea(c.safe);
    Canvas* canvas = MakeCanvas("Canvas");
    auto* go = new GameObject("Panel");
    go->transform()->SetParent(canvas->transform(), false);
    go->SetActive(false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    go->AddComponent<SafeAreaTop>();
    go->SetActive(true);
    EXPECT_NEAR(rt->offsetMax().y, c.top, 1e-3f);
    EXPECT_NEAR(rt->offsetMin().y, 0, 1e-3f);
  }
}

TEST_F(SmallBehavioursTest, IconsReplayEveryFewSecondsOfScaledTime) {
  SkeletonGraphic* body = Widget("Anim/CoinIcon");
  auto* icon = body->gameObject()->AddComponent<IconAnimUI>();
  icon->nameAnim = "flip";
  icon->body = body;
  // 0.125 has an exact binary form, so the 5 s period ends on a definite frame without rounding
  // error.
  Step(1, 0.125);
  TrackEntry* first = body->AnimationState()->GetCurrent(0);
  ASSERT_NE(first, nullptr);  // the first replay comes in the first frame
  EXPECT_EQ(first->animation->name, "flip");
  // 39 frames of 0.125 s are 4.875 s, so the track counts from the frame that started it; the next
  // frame completes 5 s.
  Step(39, 0.125);
  EXPECT_FLOAT_EQ(body->AnimationState()->GetCurrent(0)->trackTime, 4.875f);
  Step(1, 0.125);
  ASSERT_NE(body->AnimationState()->GetCurrent(0), nullptr);
  EXPECT_LT(body->AnimationState()->GetCurrent(0)->trackTime, 0.2f);  // 5 s later, again from its start

  int done = 0;
  icon->PlayAnim("shine", false, [&] { ++done; });
  // Five frames make 0.625 s, enough for shine to end and well before the next replay is due.
  Step(5, 0.125);
  EXPECT_EQ(done, 1);
  // A widget without skeleton data plays nothing.
  SkeletonGraphic* empty = Widget(nullptr);
  auto* idle = empty->gameObject()->AddComponent<IconAnimUI>();
  idle->body = empty;
  // Without a skeleton the completion callback is not called either, so done stays at 1.
  idle->PlayAnim("flip", true, [&] { ++done; });
  Step(10, 0.1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(empty->IsValid());
}

TEST_F(SmallBehavioursTest, PrioritiesDecideWhichAnimationPlays) {
  SkeletonGraphic* g = Widget("Anim/CoinIcon");
  int highDone = 0;
  // The last argument is the priority. While flip holds track 1 with priority 2, a request with
  // priority 1 is refused, and its result describes flip instead of the animation asked for.
  auto high = SkeletonAnimExtensions::SetAnimation(g, "flip", false, [&] { ++highDone; }, 2);
  EXPECT_EQ(high.priority, 2);
  EXPECT_FLOAT_EQ(high.duration, 0.6f);
  auto low = SkeletonAnimExtensions::SetAnimation(g, "shine", false, nullptr, 1);
  EXPECT_EQ(low.animName, "flip");  // the higher one stands
  EXPECT_EQ(g->AnimationState()->GetCurrent(1)->animation->name, "flip");
  // 40 frames of 1/60 s are 0.667 s, past the 0.6 s of flip. Once completed, its priority no
  // longer blocks the lower request.
  Step(40, 1.0 / 60);  // flip completes
  EXPECT_EQ(highDone, 1);
  low = SkeletonAnimExtensions::SetAnimation(g, "shine", false, nullptr, 1);
  EXPECT_EQ(low.animName, "shine");
  EXPECT_EQ(g->AnimationState()->GetCurrent(1)->animation->name, "shine");
}

TEST_F(SmallBehavioursTest, MixedSkinsAndTints) {
  // Each attachment sits in one skin and has its own width, so the width found on a slot tells
  // which skin supplied it: 10 for red, 20 for bald, 5 for default.
  WriteContent("Anim/Rider.json", R"({"data": {"type": "SkeletonData",
    "bones": [{"name": "root"}],
    "slots": [{"name": "skin_face", "bone": "root", "attachment": "face"},
              {"name": "cloth_body", "bone": "root", "attachment": "body"},
              {"name": "wheel", "bone": "root", "attachment": "wheel"}],
    "skins": [{"name": "default", "attachments": [{"slot": "wheel", "name": "wheel", "width": 5}]},
              {"name": "red", "attachments": [{"slot": "cloth_body", "name": "body", "width": 10}]},
              {"name": "bald", "attachments": [{"slot": "skin_face", "name": "face", "width": 20}]}],
    "animations": [{"name": "idle", "duration": 1}]}})");
  UseTestContent();
  SkeletonGraphic* g = Widget("Anim/Rider");
  // The skins are combined: the skeleton's skin carries the first name, yet the face comes from
  // the second and the wheel from the default skin, which is not listed. The tint reaches the face
  // and body slots and leaves the wheel white.
  SkeletonAnimExtensions::SetAnimation(g, "idle", {"red", "bald"}, Color::blue());
  Skeleton* s = g->skeleton();
  EXPECT_EQ(s->skin()->name, "red");
  EXPECT_EQ(s->FindSlot("cloth_body")->attachment->width, 10);
  EXPECT_EQ(s->FindSlot("skin_face")->attachment->width, 20);
  EXPECT_EQ(s->FindSlot("wheel")->attachment->width, 5);
  EXPECT_EQ(s->FindSlot("skin_face")->color, Color::blue());
  EXPECT_EQ(s->FindSlot("cloth_body")->color, Color::blue());
  EXPECT_EQ(s->FindSlot("wheel")->color, Color::white());
  EXPECT_EQ(g->AnimationState()->GetCurrent(1)->animation->name, "idle");
}

TEST_F(SmallBehavioursTest, MatchWidthAndPathAnimationsSetThemselvesUpWhenTheyStart) {
  auto* camGo = new GameObject("Camera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographic = true;
  camGo->AddComponent<MatchWidth>();
  Step();
  EXPECT_NEAR(cam->orthographicSize, 10.833333f, 1e-4f);
  EXPECT_TRUE(HasLog(LogType::Log, "desiredHalfHeight 10.83333"));

  auto* a = new GameObject("P1");
  a->transform()->set_position({10, 0, 0});
  auto* b = new GameObject("P2");
  b->transform()->set_position({10, 10, 0});
  auto* mover = new GameObject("Mover");
  mover->SetActive(false);
  auto* path = mover->AddComponent<ObjectMovePathAnimation>();
  // The path begins where the mover stands, at the origin, so it has two legs of 10 units with the
  // first point as its midpoint.
  path->pointTransforms = {a->transform(), b->transform()};
  path->pathType = PathType::Linear;
  path->duration = 1;
  path->delay = 0.5f;
  mover->SetActive(true);
  Step(1, 0.1);
  EXPECT_EQ(path->wayPoints, (std::vector<Vector3>{{10, 0, 0}, {10, 10, 0}}));
  Step(4, 0.1);
  EXPECT_EQ(mover->transform()->position(), Vector3(0, 0, 0));  // still in its delay
  // The first frame only starts the move, so eleven frames hold 1.0 s of it: 0.5 s of delay and
  // half of the 1 s duration, which covers 10 of the 20 units.
  Step(6, 0.1);
  EXPECT_NEAR(mover->transform()->position().x, 10, 1e-3f);  // halfway: the corner
  EXPECT_NEAR(mover->transform()->position().y, 0, 1e-3f);
  Step(5, 0.1);
  EXPECT_EQ(mover->transform()->position(), Vector3(10, 10, 0));
}

}  // namespace
