// Curtain fades: the calls each step makes, both directions, the two-part
// fades, a paused game clock, and opening transparent or opaque.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/CTime.h"
#include "engine/testing/EngineTest.h"
#include "ui/UI_Curtain.h"

namespace {

using Calls = std::vector<std::pair<float, bool>>;

// Drives the fades with a fixed game step and compares the recorded callback calls, in order, with
// the expected ones.
class UI_CurtainTest : public engine::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Game steps of 0.1 s: the clock's own cap would cut them.
    CTime::instance()->maximumAllowedTimestep = 1;
    // A fade makes its first pass as soon as it is started, so the clock must already hold a 0.1 s
    // step by then.
    Step(1, 0.1);
  }
  // The callback keeps a reference to the vector, which therefore has to outlive the fade's last
  // call.
  UI_Curtain::Callback Record(Calls& calls) {
    return [&calls](UI_Curtain*, float p, bool complete) { calls.emplace_back(p, complete); };
  }
  static void ExpectCalls(const Calls& got, const Calls& want) {
    // On a size mismatch this leaves the helper before the loop could index past the shorter list;
    // the calling test itself goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, want[i].first, 1e-4f) << "call " << i;
      EXPECT_EQ(got[i].second, want[i].second) << "call " << i;
    }
  }
};

TEST_F(UI_CurtainTest, FadingInStepsByTheGameClock) {
  UI_Curtain* c = UI_Curtain::Show_0(nullptr);
  ASSERT_NE(c, nullptr);
  Calls calls;
  c->Fade_01(0.5f, 0, Record(calls));
  // Both calls come from Fade_01 itself, before any further step: the starting 0, then 0.1 / 0.5 =
  // 0.2.
  ExpectCalls(calls, {{0, false}, {0.2f, false}});
  EXPECT_NEAR(c->value(), 0.2f, 1e-4f);
  Step(3, 0.1);
  ExpectCalls(calls, {{0, false}, {0.2f, false}, {0.4f, false}, {0.6f, false}, {0.8f, false}});
  Step(1, 0.1);
  // An exact comparison works here because the fade sets its last value to 1 instead of reporting
  // the sum.
  EXPECT_EQ(calls.back(), std::make_pair(1.0f, false));
  EXPECT_EQ(c->value(), 1);
  Step(1, 0.1);  // after the zero-second hold
  ExpectCalls(calls, {{0, false}, {0.2f, false}, {0.4f, false}, {0.6f, false}, {0.8f, false}, {1, false}, {1, true}});
}

TEST_F(UI_CurtainTest, FadingOutReportsProgressWhileTheAlphaFalls) {
  UI_Curtain* c = UI_Curtain::Show_1(nullptr);
  Calls calls;
  std::vector<float> alphas;
  c->Fade_10(0.4f, 0.2f, [&](UI_Curtain* curtain, float p, bool complete) {
    calls.emplace_back(p, complete);
    alphas.push_back(curtain->value());
  });
  // Each pass adds 0.1 / 0.4 = 0.25. The first ran inside Fade_10, so three more steps reach the
  // end.
  Step(3, 0.1);
  EXPECT_NEAR(calls.back().first, 1, 1e-4f);
  EXPECT_FALSE(calls.back().second);
  Step(1, 0.1);
  EXPECT_FALSE(calls.back().second) << "still holding 0.2 s";
  // The step before covered only 0.1 s of the hold; these two take it past 0.2 s, and the
  // completion call follows.
  Step(2, 0.1);
  ExpectCalls(calls, {{0, false}, {0.25f, false}, {0.5f, false}, {0.75f, false}, {1, false}, {1, true}});
  EXPECT_NEAR(alphas[1], 0.75f, 1e-4f) << "the alpha is the other way round";
  EXPECT_EQ(alphas.back(), 0);
}

TEST_F(UI_CurtainTest, APausedGameClockHoldsTheFade) {
  UI_Curtain* c = UI_Curtain::Show_0(nullptr);
  Calls calls;
  c->Fade_01(1, 0, Record(calls));
  CTime::instance()->timeScale = 0;
  // With the time scale at 0 each frame adds 0 to the alpha, so it stays at the 0.1 of the first
  // pass. One step after the scale returns it is 0.2, with no jump for the paused frames.
  Step(5, 0.1);
  EXPECT_NEAR(c->value(), 0.1f, 1e-4f);
  CTime::instance()->timeScale = 1;
  Step(1, 0.1);
  EXPECT_NEAR(c->value(), 0.2f, 1e-4f);
}

TEST_F(UI_CurtainTest, TheTwoPartFadeRunsBothHalvesOnTheCurtainForItsOpener) {
  auto* opener = (new engine::GameObject("Opener"))->AddComponent<engine::UIWidget>();
  UI_Curtain* c = UI_Curtain::Show_0(nullptr);
  Calls visible, removed;
  bool closedAtEnd = false;
  // The opener runs only the outer routine; RunHere starts each half on the curtain. A 0.2 s half
  // moves by 0.5 a step, which gives the calls 0, 0.5, 1 and the completion.
  opener->StartCoroutine(c->Fade_010_Process(0.2f, 0, Record(visible), 0.2f, 0,
                                             [&](UI_Curtain* curtain, float p, bool complete) {
                                               removed.emplace_back(p, complete);
                                               if (complete) {
                                                 // The fade is still running when it makes this call,
                                                 // so the curtain closes before the shared flag is
                                                 // set. The opener's wait accepts either the flag or
                                                 // an inactive or destroyed curtain.
                                                 curtain->Close();
                                                 closedAtEnd = true;
                                               }
                                             }));
  Step(12, 0.1);
  ExpectCalls(visible, {{0, false}, {0.5f, false}, {1, false}, {1, true}});
  ASSERT_FALSE(removed.empty());
  EXPECT_EQ(removed.front(), std::make_pair(0.0f, false));
  EXPECT_EQ(removed.back(), std::make_pair(1.0f, true));
  EXPECT_TRUE(closedAtEnd);
  EXPECT_TRUE(c->isClose);
}

TEST_F(UI_CurtainTest, ClosingTheCurtainMidFadeEndsTheOpenersRoutine) {
  auto* opener = (new engine::GameObject("Opener"))->AddComponent<engine::UIWidget>();
  UI_Curtain* c = UI_Curtain::Show_0(nullptr);
  Calls visible, removed;
  opener->StartCoroutine(c->Fade_010_Process(1, 0, Record(visible), 1, 0, Record(removed)));
  Step(2, 0.1);
  c->Close();
  Step(30, 0.1);  // the curtain is gone after a second
  // At most four calls are possible: 0 and 0.1 at the start, then 0.2 and 0.3 from the two steps.
  EXPECT_LT(visible.size(), 5u);
  // The second half must not begin once the curtain has closed during the first.
  EXPECT_TRUE(removed.empty());
  EXPECT_EQ(engine::World::Get().routineCount(), 0u) << "nothing keeps waiting on the destroyed curtain";
}

TEST_F(UI_CurtainTest, OpeningTakesTheColourButItsOwnAlpha) {
  struct Case {
    UI_Curtain* (*open)(engine::Component*);
    float alpha;
  };
  for (Case k : {Case{&UI_Curtain::Show_0, 0}, Case{&UI_Curtain::Show_1, 1}}) {
    UI_Curtain* c = k.open(nullptr);
    EXPECT_EQ(c->value(), k.alpha);
    EXPECT_EQ(c->color().r, 0);
  }
  // The two alphas differ, 0.25 and 0.9, so a mix-up would show.
  UI_Curtain* tinted = UI_Curtain::Show(nullptr, 0.25f, {1, 0.5f, 0, 0.9f});
  EXPECT_EQ(tinted->color().g, 0.5f);
  EXPECT_EQ(tinted->value(), 0.25f) << "the begin colour's own alpha is not used";
  tinted->set_color({0, 0, 1, 1});
  EXPECT_EQ(tinted->value(), 0.25f) << "a new colour keeps the alpha";
  // Blue was 0 at opening and became 1 through set_color, so this also shows that set_value starts
  // from the sprite's present colour and not from the opening one.
  tinted->set_value(0.6f);
  EXPECT_EQ(tinted->color().b, 1) << "a new alpha keeps the colour";
}

}  // namespace
