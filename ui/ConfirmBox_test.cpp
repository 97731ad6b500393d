/*
 * Exercises the popup layer on an engine whose time is stepped by hand: first the confirm box's
 * single instance, labels, listeners and closing, then the waiting boxes' time-outs, queue counts
 * and looks. Assertions sit before and after the steps that should change a state, so the number
 * of steps is part of what is tested. The boxes are reached through their static Setup methods and
 * share BoxController, whose stack and escape lock show how showing and hiding registered.
 */
#include "ui/ConfirmBox.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "ui/BoxController.h"
#include "ui/UITestKit.h"
#include "ui/WaitingBox.h"
#include "ui/WaitingSmallBox.h"

using namespace engine;

namespace {

class ConfirmBoxTest : public UITest {};

TEST_F(ConfirmBoxTest, TheCanvasLayersContentLoadsWithoutAFault) {
  for (const char* path : {"UI/Popups/ConfirmBox", "UI/Popups/WaitingBox", "UI/Popups/WaitingBoxSmall",
                           "UI/Effects/MoneyEffect", "UI/Effects/ComboEffect", "Anim/CoinIcon", "Anim/ComboEffect",
                           "Prefab/Manager/GiftDatabase"}) {
    SCOPED_TRACE(path);
    Object* asset = Resources::Load(path);
    ASSERT_NE(asset, nullptr);
    if (dynamic_cast<Prefab*>(asset)) {
      EXPECT_NE(Instantiate(asset), nullptr);
    }
  }
  // A load can succeed and still log an error, so the collected logs are checked as well as the
  // pointers.
  for (auto& [type, line] : logs) EXPECT_NE(type, LogType::Error) << line;
  auto* gifts = Resources::Load<GiftDatabase>("Prefab/Manager/GiftDatabase");
  for (GiftType t : {GiftType::Coin, GiftType::Health, GiftType::RemoveAds, GiftType::Oil, GiftType::Helmet}) {
    Gift g;
    ASSERT_TRUE(gifts->GetGift(t, g));
    // The sprite and its texture are checked separately, because a sprite object can exist while
    // its image failed to load.
    ASSERT_TRUE(g.getGiftSprite());
    EXPECT_NE(g.getGiftSprite()->texture(), nullptr);
  }
}

TEST_F(ConfirmBoxTest, SetupMakesOneBoxFromItsTemplateAndStacksIt) {
  ConfirmBox* box = ConfirmBox::Setup();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->gameObject()->name(), "ConfirmBox");
  EXPECT_EQ(box->GetComponent<Canvas>()->sortingOrder, 20);
  ASSERT_EQ(BoxController::Existing()->boxStack.size(), 1u);
  // A second Setup must return the same pointer and leave the stack at one entry; a box stacked
  // twice would need two closes.
  EXPECT_EQ(ConfirmBox::Setup(), box);
  EXPECT_EQ(BoxController::Existing()->boxStack.size(), 1u);
}

TEST_F(ConfirmBoxTest, QuestionsSetTheirLabelsAndButtons) {
  ConfirmBox* box = ConfirmBox::Setup();
  box->AddMessageYesNo("Quit", "Leave the race?", nullptr, nullptr);
  EXPECT_EQ(box->titleText->text, "Quit");
  EXPECT_EQ(box->messegerText->text, "Leave the race?");
  EXPECT_EQ(box->textYes->text, "Yes");
  EXPECT_EQ(box->textNo->text, "No");
  for (Button* b : {box->yesBtn.get(), box->noBtn.get(), box->closeBtn.get()}) EXPECT_TRUE(b->gameObject()->activeSelf());

  // Custom labels are set here so that the next question can show they do not carry over: "Sure"
  // has to turn back into "Yes".
  box->AddMessageYesNo("Buy", "Buy it?", nullptr, nullptr, "Sure", "Never");
  EXPECT_EQ(box->textYes->text, "Sure");
  EXPECT_EQ(box->textNo->text, "Never");
  // The next question sets its own yes label again.
  box->AddMessageYes("Done", "Bought.");
  EXPECT_EQ(box->textYes->text, "Yes");
  EXPECT_FALSE(box->noBtn->gameObject()->activeSelf());
  EXPECT_FALSE(box->closeBtn->gameObject()->activeSelf());
  box->AddMessageYesHasCloseBtn("Done", "Bought.", nullptr);
  EXPECT_TRUE(box->closeBtn->gameObject()->activeSelf());
  EXPECT_FALSE(box->noBtn->gameObject()->activeSelf());
}

TEST_F(ConfirmBoxTest, PressingYesClosesTheBoxFirstAndRunsOnlyTheLatestAction) {
  ConfirmBox* box = ConfirmBox::Setup();
  Step(40);  // appeared
  std::vector<std::string> runs;
  box->AddMessageYes("A", "first", [&] { runs.push_back("first"); });
  box->AddMessageYes("A", "second", [&] {
    // The action looks at the stack itself, so the recorded text tells whether the close had
    // already happened when the action ran.
    runs.push_back(BoxController::Existing()->IsEmptyStackBox() ? "second after close" : "second before close");
  });
  // Two questions were wired to the same button, yet one listener remains; without the removal in
  // Wire the tap would also record "first".
  EXPECT_EQ(box->yesBtn->onClick.listenerCount(), 1);
  Tap(Centre(box->yesBtn.get()));
  EXPECT_EQ(runs, (std::vector<std::string>{"second after close"}));
  Step(40);
  EXPECT_FALSE(box->gameObject()->activeSelf());

  // Shown again it re-enters the stack; its close button closes it through its template.
  box = ConfirmBox::Setup();
  box->AddMessageYesNo("Q", "?", nullptr, nullptr);
  Step(40);
  int hidden = 0, more = 0;
  // The two callbacks run at different moments: moreActionOff during the close itself, so it is
  // counted right after the tap, and actionHide after the shrink, so it is counted after further
  // steps.
  box->actionHide = [&] { ++hidden; };
  box->moreActionOff = [&] { ++more; };
  Tap(Centre(box->closeBtn.get()));
  EXPECT_TRUE(BoxController::Existing()->IsEmptyStackBox());
  EXPECT_EQ(more, 1);
  Step(40);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_EQ(hidden, 1);
  // The box empties actionHide when it runs it, so the callback cannot fire again on a later
  // close.
  EXPECT_FALSE(box->actionHide);
}

class WaitingBoxTest : public UITest {
 protected:
  WaitingBox* Box() { return WaitingBox::Setup(); }
  bool Shown() { return WaitingBox::instance && WaitingBox::instance->gameObject()->activeSelf(); }
  bool Locked() { return BoxController::Instance()->isLockEscape; }
};

TEST_F(WaitingBoxTest, TimesOutOnRealTimeAfter40sOrTheGivenTime) {
  struct Case {
    const char* name;
    float time;  // 0: the default
    double hidesAfter;
  };
  const Case cases[] = {{"default", 0, 40}, {"three seconds", 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh engine, so the lock, the box and the log count of the previous
    // case do not leak into this one.
    ResetEngine();
    logs.clear();
    Time::set_timeScale(0);  // an advert holds the game: the time-out still runs
    if (c.time > 0)
      Box()->ShowWaiting(c.time);
    else
      Box()->ShowWaiting();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Locked());
    double t = StepUntil([&] { return !Shown(); }, 60, 0.1);
    // Time advances in steps of 0.1 s, so the hide may be seen up to one step late; 0.11 allows
    // for that step plus rounding.
    EXPECT_NEAR(t, c.hidesAfter, 0.11);
    EXPECT_EQ(CountLogs("TimeOut"), 1);
    EXPECT_FALSE(Locked());
  }
}

TEST_F(WaitingBoxTest, AnEarlyHideCancelsTheTimeOutAndItsAction) {
  int acts = 0;
  Box()->ShowWaiting(5, [&] { ++acts; });
  // 60 steps of 0.05 s make 3 s, short of the 5 s time-out. The 200 steps after the hide add 10 s,
  // well past it, so an uncancelled time-out would have raised acts.
  Step(60, 0.05);
  WaitingBox::instance->HideWaiting();
  EXPECT_FALSE(Shown());
  Step(200, 0.05);
  EXPECT_EQ(acts, 0);

  Box()->ShowWaiting(2, [&] { ++acts; });
  // 50 steps of 0.05 s make 2.5 s, enough for the 2 s time-out to run its action once.
  Step(50, 0.05);
  EXPECT_EQ(acts, 1);
  EXPECT_FALSE(Shown());
  // A time-out that fires on a hidden box does nothing.
  WaitingBox* box = Box();
  box->ShowWaiting(1, [&] { ++acts; });
  box->gameObject()->SetActive(false);
  Step(40, 0.05);
  EXPECT_EQ(acts, 1);
}

TEST_F(WaitingBoxTest, TheQueueKeepsTheBoxUpUntilEveryUserHidesIt) {
  WaitingBox* box = Box();
  box->ShowQueue();
  box->ShowQueue();
  // Two shows and one hide leave a count of 1, which keeps the box up even against a plain
  // HideWaiting; the second HideQueue brings it to 0.
  box->HideQueue();
  EXPECT_TRUE(Shown());
  box->HideWaiting();  // still pinned by the queue
  EXPECT_TRUE(Shown());
  box->HideQueue();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Locked());

  // A hide with no show leaves the count at 0: the next user hides it normally.
  box->HideQueue();
  // If the count went to -1 here, the next ShowQueue would only bring it back to 0 and the pairing
  // of shows and hides would be off by one.
  EXPECT_EQ(box->_showQueue, 0);
  box = Box();
  box->ShowQueue();
  box->HideQueue();
  EXPECT_FALSE(Shown());

  // A time-out while queued keeps the box up but runs the action.
  int acts = 0;
  box = Box();
  box->ShowQueue();
  box->action = [&] { ++acts; };
  box->TimeOut(1);
  // 30 steps of 0.05 s make 1.5 s, past the 1 s time-out, while the count of 1 still holds the box
  // up.
  Step(30, 0.05);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(acts, 1);
  box->ForceHideWaiting(true);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(box->_showQueue, 0);
  EXPECT_TRUE(Locked());  // released only when asked
}

TEST_F(WaitingBoxTest, LooksStatusAndCancelButton) {
  WaitingBox* box = Box();
  int cancels = 0;
  box->SetCancelButton([&] { ++cancels; });
  box->ShowWaiting(false, "Loading", true, false);
  EXPECT_EQ(box->msgText->text, "Loading");
  EXPECT_TRUE(box->main->activeSelf());
  EXPECT_FALSE(box->minimise->activeSelf());
  Step(30);
  // The scale is read after 30 steps, once the button has reached its full size and can be tapped.
  EXPECT_EQ(box->cancelButton->transform()->localScale().x, 1);
  Tap(Centre(box->cancelButton.get()));
  EXPECT_EQ(cancels, 1);
  WaitingBox::UpdateTextStatus("Almost");
  EXPECT_EQ(box->msgText->text, "Almost");

  // The second call reverses the looks of the first: the minimised part replaces the main one, and
  // the cancel button is both hidden and made non-interactable.
  box->ShowWaiting(false, "", false, true);
  EXPECT_FALSE(box->main->activeSelf());
  EXPECT_TRUE(box->minimise->activeSelf());
  EXPECT_FALSE(box->cancelButton->gameObject()->activeSelf());
  EXPECT_FALSE(box->cancelButton->interactable);
  EXPECT_EQ(box->msgText->text, "");
}

TEST_F(WaitingBoxTest, TheSmallBoxShowsOnlyForItsFirstQueuedUser) {
  WaitingSmallBox* box = WaitingSmallBox::Setup();
  ASSERT_NE(box, nullptr);
  box->ShowWaiting(false, "Syncing", true);
  Step(30);
  box->ShowQueue();
  EXPECT_EQ(box->msgText->text, "");
  EXPECT_FALSE(box->cancelButton->gameObject()->activeSelf());
  // This text is a marker. The first ShowQueue cleared "Syncing", so a second one that set the box
  // up again would clear "mine" too.
  box->msgText->text = "mine";
  box->ShowQueue();
  EXPECT_EQ(box->msgText->text, "mine");
  EXPECT_EQ(box->_showQueue, 2);
  box->HideQueue();
  EXPECT_TRUE(box->gameObject()->activeSelf());
  box->HideQueue();
  EXPECT_FALSE(box->gameObject()->activeSelf());
}

}  // namespace
