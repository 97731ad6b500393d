// Pictures of the end of a race drawn offscreen at 1280 x 720 and written to
// screenshots/ for a person to look at: the pause screen, the finish, result
// and thank-you popups and the result screen's two pages beside the result
// popup. The race itself runs without drawing; each screen is reached as a
// player reaches it, by the back key and taps on its buttons.
#include <gtest/gtest.h>

#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/testing/GLTest.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "race/RaceTestFixture.h"
#include "race/UIRootResult.h"
#include "race/UIThankYou.h"
#include "race/UI_InGame_Main.h"
#include "race/UI_InGame_Pause.h"
#include "race/UI_InGame_Result.h"

namespace {

class GLRaceEndTest : public race_test::RaceTestOn<engine::GLTest> {
 protected:
  GLRaceEndTest() : RaceTestOn(1280, 720) {}
  void Picture(const std::string& name) {
    Step(2);
    auto frame = Frame();
    ASSERT_TRUE(engine::WriteAllBytes(ScreenshotPath(name), frame->EncodeToPNG()));
    last = std::move(frame);
  }
  // A tap on a canvas button, where the player sees it.
  void TapCanvas(engine::Component* c) {
    engine::Vector3 corners[4];
    c->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    Tap((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
  }
  // A tap on a widget button of the race's screens.
  void TapWidget(engine::Transform* t) {
    auto* area = t->GetComponent<engine::UIBoxCollider>();
    engine::Vector3 s = UI::camera()->WorldToScreenPoint(t->TransformPoint(area ? area->center : engine::Vector3()));
    Tap(s.x, s.y);
  }
  template <class F>
  int Count(int x0, int y0, int x1, int y1, F is) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += is(last->GetPixel(x, y)) ? 1 : 0;
    return n;
  }
  static bool Gold(engine::Color c) { return c.r > 0.85f && c.g > 0.6f && c.g < 0.9f && c.b < 0.45f; }
  std::unique_ptr<engine::Texture2D> last;
};

TEST_F(GLRaceEndTest, ThePauseScreenThePopupsAndTheResultPagesReadAtAGlance) {
  StartRoot();
  Drawing(false);
  Step(60);
  ASSERT_TRUE(CampaignRace(1, 8));
  ASSERT_TRUE(StepUntil([] { return UI_InGame_Main::instance() && UI_InGame_Main::instance()->signalOff; }, 1200));
  Step(120);

  // The back key pauses the race.
  engine::Input::FeedKey(engine::KeyCode::Escape, true);
  Step();
  engine::Input::FeedKey(engine::KeyCode::Escape, false);
  Drawing(true);
  Picture("RacePause.png");
  engine::Ref<UI_InGame_Pause> pause(dynamic_cast<UI_InGame_Pause*>(UI::stack.back().get()));
  ASSERT_TRUE(pause);
  EXPECT_GT(Count(520, 520, 760, 600, Gold), 300) << "the PAUSED title";
  TapWidget(pause->transform()->Find("Panel/2"));
  Drawing(false);
  Step(2);
  ASSERT_TRUE(UI::IsNullOrClose(pause.get())) << "continued by a tap";

  ASSERT_TRUE(StepUntil([] { return UI_InGame_Result::instance() && UI_InGame_Result::instance()->pagesShown; },
                        60 * 300));
  UI_InGame_Result* screen = UI_InGame_Result::instance();
  UIFinish* finish = screen->uiRootResult->uiFinish.get();
  Drawing(true);
  Step(90);  // the count-ups
  Picture("RaceFinishPopup.png");
  EXPECT_GT(Count(440, 620, 840, 680, Gold), 300) << "the RACE FINISHED title";
  auto orange = [](engine::Color c) { return c.r > 0.85f && c.g > 0.4f && c.g < 0.7f && c.b < 0.25f; };
  EXPECT_GT(Count(200, 200, 1080, 560, orange), 2000) << "the player's standings row";

  TapCanvas(finish->transform()->Find("Continue"));
  UIResult* result = finish->BG_Result->GetComponentInChildren<UIResult>(true);
  ASSERT_TRUE(result->gameObject()->activeInHierarchy()) << "continue opens the result popup";
  Step(12);
  Picture("RaceResultPopup.png");
  auto red = [](engine::Color c) { return c.r > 0.8f && c.g < 0.35f && c.b < 0.35f; };
  EXPECT_GT(Count(1055, 452, 1112, 478, red), 800) << "the x5 zone in the column at the right";

  // The pages beside the popup.
  EXPECT_GT(Count(290, 560, 480, 610, Gold), 400) << "the won stars of the reward page";
  TapWidget(screen->UI_page->transform()->parent());
  EXPECT_TRUE(screen->UI_record.root->activeSelf()) << "the page button shows the lap times";
  Picture("RaceResultRecord.png");
  EXPECT_GT(Count(300, 625, 630, 665, Gold), 400) << "Lap Time";
  EXPECT_GT(Count(1055, 452, 1112, 478, red), 800) << "the result popup stays";
  TapWidget(screen->UI_page->transform()->parent());
  Picture("RaceResult.png");

  int coin = data().coin.value();
  TapCanvas(result->btnClickReward.get());
  ASSERT_TRUE(StepUntil([&] { return result->isReward; }, 120)) << "the video paid";
  EXPECT_EQ(data().coin.value(), coin + result->indexReward - UIFinish::COINS);
  TapCanvas(result->btnClaim.get());
  ASSERT_TRUE(result->thankYou->gameObject()->activeInHierarchy());
  Picture("RaceThankYou.png");
  EXPECT_GT(Count(440, 470, 840, 530, Gold), 300) << "THANK YOU";
}

}  // namespace
