/*
 * Runs real boxes through the controller and checks the stack, the sorting orders, the tweens, the
 * close event and advert, the back key and loading on demand. The fixture builds boxes in code,
 * inactive, and each test shows and closes them, then steps frames by hand. Stack changes are
 * checked straight after a call, while animations and loads need stepped frames. Many checks rely
 * on no frame having run yet, so an added Step can change what they see.
 */
#include "ui/BoxController.h"

#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "engine/canvas/Image.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/io/File.h"
#include "engine/tween/TweenAnimation.h"
#include "services/platform/PlatformServices.h"
#include "ui/UITestKit.h"
#include "ui/WaitingBox.h"

using namespace engine;

namespace {

// Counts OnStart calls so a test can tell how often the box was started.
class TestBox : public BaseBox {
 public:
  int starts = 0;
  void OnStart() override { ++starts; }
};
// Registered by name so the JSON template in the loading test can list it as a component type.
REGISTER_TYPE(TestBox, "TestBox");

// Stands in for the game's scene and counts the back presses that get past the stack and the saved
// boxes.
class TestScene : public BaseScene {
 public:
  int escapes = 0;
  void OnEscapeWhenStackBoxEmpty() override { ++escapes; }
};

class BoxControllerTest : public UITest {
 protected:
  // A box object, inactive until shown; popup boxes carry their own canvas.
  TestBox* MakeBox(const std::string& name, bool popup, Transform* parent = nullptr, bool authoredAnim = false) {
    auto* go = new GameObject(name);
    // Switched off before any component is added, so the box's activation hook waits for Show,
    // when isPopup and mainPanel are already set.
    go->SetActive(false);
    if (parent) go->transform()->SetParent(parent, false);
    go->AddComponent<RectTransform>();
    if (popup) {
      go->AddComponent<Canvas>();
      go->AddComponent<GraphicRaycaster>();
    }
    go->AddComponent<CanvasGroup>();
    auto* box = go->AddComponent<TestBox>();
    box->isPopup = popup;
    auto* panel = new GameObject("MainPanel");
    panel->transform()->SetParent(go->transform(), false);
    box->mainPanel = panel->AddComponent<RectTransform>();
    panel->AddComponent<Image>();
    // The authored variant scales the panel to 1.2 over half a second, in place of the box's
    // built-in appear animation.
    if (authoredAnim) {
      auto* anim = panel->AddComponent<TweenAnimation>();
      anim->animationType = TweenAnimationType::Scale;
      anim->endValueV3 = {1.2f, 1.2f, 1};
      anim->duration = 0.5f;
    }
    return box;
  }
  // For popup boxes only: a plain box has no canvas of its own to read.
  static int Order(BaseBox* b) { return b->GetComponent<Canvas>()->sortingOrder; }
  // Uses Existing, since Instance would make a controller and hide whether the box had made one.
  BoxController* Controller() { return BoxController::Existing(); }
  // Frames in which the background loads read their files and deliver.
  void LoadFrames() {
    for (int i = 0; i < 3; ++i) {
      ResourceRequest::WaitForPendingFiles();
      Step();
    }
  }
  // Raw pointers, bottom first, so a whole stack can be compared in one expectation.
  std::vector<BaseBox*> Stack() {
    std::vector<BaseBox*> out;
    for (auto& b : Controller()->boxStack) out.push_back(b.get());
    return out;
  }
};

TEST_F(BoxControllerTest, PopupBoxesTakeOrders20And60AndAGapGoesBack) {
  Canvas* screen = MakeCanvas("Screen");
  TestBox* a = MakeBox("A", true);
  TestBox* b = MakeBox("B", true);
  TestBox* plain = MakeBox("Plain", false, screen->transform());
  plain->contentPanel = plain->mainPanel;
  // Added after the plain box, so it is the last child until showing the plain box moves that one
  // behind it.
  auto* sibling = new GameObject("Sibling");
  sibling->transform()->SetParent(screen->transform(), false);

  EXPECT_EQ(FindObjectOfType<BoxController>(), nullptr);
  a->Show();
  // A scene with no controller gets one made by the first box shown.
  ASSERT_NE(Controller(), nullptr);
  EXPECT_EQ(Controller()->gameObject()->name(), "BoxController");
  // No frame has been stepped, so Start has not yet lifted the block on the back key.
  EXPECT_TRUE(Controller()->isLoadingShow);
  plain->Show();
  b->Show();
  EXPECT_EQ(Stack(), (std::vector<BaseBox*>{a, plain, b}));
  EXPECT_EQ(Order(a), 20);
  EXPECT_EQ(Order(b), 60);  // the plain box in between does not move the counter
  EXPECT_EQ(screen->transform()->children().back(), plain->transform());  // brought to the front instead
  EXPECT_EQ(a->GetComponent<Canvas>()->sortingLayerName(), "Popup");
  EXPECT_EQ(a->GetComponent<Canvas>()->renderMode, RenderMode::ScreenSpaceCamera);
  EXPECT_FLOAT_EQ(a->GetComponent<Canvas>()->planeDistance, 5);
  EXPECT_TRUE(Controller()->IsShowingPopup());
  EXPECT_EQ(a->GetIDPopup(), "TestBox");
  EXPECT_EQ(a->starts, 1);

  int emptied = 0;
  Controller()->actionStackEmty = [&] { ++emptied; };
  // Boxes leave the stack inside Close, not at the end of the animation, so no step is needed
  // before the checks. The first two closes leave A stacked, and only A's own close empties the
  // stack.
  plain->Close();
  b->Close();
  EXPECT_EQ(Stack(), (std::vector<BaseBox*>{a}));
  EXPECT_EQ(Order(a), 20);
  a->Close();
  EXPECT_TRUE(Controller()->IsEmptyStackBox());
  EXPECT_FALSE(Controller()->IsShowingPopup());
  EXPECT_EQ(emptied, 1);
  Controller()->Remove();  // an empty stack: nothing, and no second call
  EXPECT_EQ(emptied, 1);
}

TEST_F(BoxControllerTest, ClosingTheLowerBoxTakesThatBoxOffTheStack) {
  TestBox* a = MakeBox("A", true);
  TestBox* b = MakeBox("B", true);
  a->Show();
  b->Show();
  a->Close();
  EXPECT_EQ(Stack(), (std::vector<BaseBox*>{b}));
  // B drops from 60 to 20 because removing A re-layers what is left.
  EXPECT_EQ(Order(b), 20);
  // 40 frames are about 0.67 s, longer than the half-second close.
  Step(40);  // A's close tween ends
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_TRUE(b->gameObject()->activeSelf());

  // Hidden for a moment and shown again, a box is stacked once.
  b->CloseTemp();
  b->Show();
  EXPECT_EQ(Stack(), (std::vector<BaseBox*>{b}));
  Step(40);
  EXPECT_FALSE(b->gameObject()->activeSelf());  // the temporary close still ran its tween
  // B is inactive by now but CloseTemp never unstacked it, so this Show pushes it again and the
  // duplicate check must hold.
  b->Show();
  EXPECT_EQ(Stack(), (std::vector<BaseBox*>{b}));
}

TEST_F(BoxControllerTest, BoxesAppearAndCloseOnUnscaledTimeWhileTheGameIsHeld) {
  TestBox* box = MakeBox("Box", true);
  int appeared = 0, closed = 0;
  box->OnAppearDone = [&] { ++appeared; };
  box->OnCloseBox = [&] { ++closed; };
  // With scaled time at zero, anything that moves below must be running on unscaled time.
  Time::set_timeScale(0);
  box->Show();
  Transform* panel = box->mainPanel->transform();
  auto* group = box->GetComponent<CanvasGroup>();
  EXPECT_EQ(panel->localScale().x, 0);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_TRUE(group->interactable);  // touchable from the first frame
  float peak = 0;
  for (int i = 0; i < 15; ++i) {  // 0.25 s
    Step();
    peak = std::max(peak, panel->localScale().x);
  }
  EXPECT_NEAR(group->alpha, 1, 1e-5f);  // the fade runs while time is held too
  // 35 frames in all, about 0.58 s, after which the scale must rest at exactly 1 and the appear
  // callback must have run once.
  Step(20);
  EXPECT_GT(peak, 1.0f);  // OutBack passes its end
  EXPECT_EQ(panel->localScale().x, 1);
  EXPECT_EQ(appeared, 1);

  box->Close();
  EXPECT_FALSE(group->interactable);
  EXPECT_TRUE(box->gameObject()->activeSelf());  // still closing
  // Returns the time stepped until the box goes inactive, giving up after 2 s; the close should
  // take about half a second.
  double t = StepUntil([&] { return !box->gameObject()->activeSelf(); }, 2);
  EXPECT_NEAR(t, 0.5, 0.05);
  EXPECT_EQ(closed, 1);
  // The callback is dropped once it has run, which is why the second close below leaves the count
  // at 1.
  EXPECT_FALSE(box->OnCloseBox);

  // Set once and shown and hidden twice: only the first hide calls it.
  box->Show();
  box->CloseToPoint(nullptr);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_EQ(closed, 1);
}

TEST_F(BoxControllerTest, AnAuthoredPanelAnimationGivesTheLook) {
  TestBox* box = MakeBox("Box", true, nullptr, true);
  int appeared = 0;
  box->OnAppearDone = [&] { ++appeared; };
  box->Show();
  // Showing a box with an authored animation turns isAnim off, and OnAppearDone runs within Show
  // instead of waiting for a tween.
  EXPECT_FALSE(box->isAnim);
  EXPECT_EQ(appeared, 1);
  auto* anim = box->mainPanel->GetComponent<TweenAnimation>();
  EXPECT_TRUE(anim->isIndependentUpdate);
  ASSERT_TRUE(anim->tween());
  EXPECT_TRUE(anim->tween()->isIndependentUpdate());
  box->Close();
  // With isAnim off, Close hides the box in the same call.
  EXPECT_FALSE(box->gameObject()->activeSelf());
}

TEST_F(BoxControllerTest, ClosingPostsTheEventOrAsksForTheCloseAdvert) {
  // One row per outcome. The first row has all three switches on and expects the event but no
  // advert, so posting takes precedence; the last two show that either the segment rule or the box
  // alone can stop the advert.
  struct Case {
    const char* name;
    bool postEvent, interOnClose, segmentRule;
    int events, adverts;
  };
  const Case cases[] = {
      {"posting box", true, true, true, 1, 0},
      {"advert box", false, true, true, 0, 1},
      {"segment says no", false, true, false, 0, 0},
      {"box says no", false, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a reset engine, so the display count of one row does not carry into
    // the next.
    ResetEngine();
    GameController* root = MakeRoot(c.segmentRule);
    ASSERT_NE(root, nullptr);
    Step(48, 1.0);  // 16 s (a frame counts a third of a second at most): past the back interstitial's cool-down
    int events = 0;
    EventDispatcher::EventDispatcher::Instance()->RegisterListener(EventID::CLOSE_POPUP,
                                                                   [&](const std::any&) { ++events; });
    TestBox* box = MakeBox("Box", true);
    box->isPostEventPopupClose = c.postEvent;
    box->isShowInterOnClose = c.interOnClose;
    box->Show();
    box->Close();
    // Checked before any step: the event is posted within Close itself.
    EXPECT_EQ(events, c.events);
    // The advert comes through the ad-break popup, half a second later.
    LocalAdNetwork& network = PlatformServices::Get().localAds();
    std::string placement;
    // Keeps the first placement seen and stops there; when no advert is due it runs all 60 frames,
    // about a second, to show that none comes.
    for (int i = 0; i < 60 && placement.empty(); ++i) {
      Step();
      if (network.showing()) placement = network.showingPlacement();
    }
    EXPECT_EQ(network.displays(AdFormat::Interstitial), c.adverts);
    EXPECT_EQ(placement, c.adverts ? "close_box" : "");
  }
}

TEST_F(BoxControllerTest, TheBackKeyClosesTheTopBoxThenReopensSavedBoxesThenAsksTheScene) {
  TestBox* a = MakeBox("A", true);
  TestBox* b = MakeBox("B", true);
  a->Show();
  b->Show();
  BoxController* c = Controller();
  c->ProcessBackBtn();  // blocked from the controller's wake-up on
  EXPECT_EQ(Stack().size(), 2u);
  // Does by hand what Start would do on the first frame, leaving the escape lock as the only block
  // to test next.
  c->isLoadingShow = false;
  c->isLockEscape = true;
  c->ProcessBackBtn();
  EXPECT_EQ(Stack().size(), 2u);
  c->isLockEscape = false;
  c->ProcessBackBtn();
  EXPECT_EQ(Stack(), (std::vector<BaseBox*>{a}));

  int first = 0, second = 0;
  // InitBoxSave supplies the reopen callback and SaveBox files it under the box's id, "TestBox".
  // The callback only counts, so the stack stays empty after it runs.
  a->InitBoxSave(true, [&] { ++first; });
  a->SaveBox();
  c->AddBoxSave("TestBox", [&] { ++second; });  // the id is taken: the first callback stays
  c->ProcessBackBtn();  // closes A
  c->ProcessBackBtn();  // empty: the saved box reopens
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // With no saved callback left, OpenBoxSave returns false and the next press reaches the scene.
  a->RemoveSaveBox();
  // Created only now and never assigned to the controller, which has to find it by itself.
  auto* scene = (new GameObject("Scene"))->AddComponent<TestScene>();
  c->ProcessBackBtn();
  EXPECT_EQ(scene->escapes, 1);
  EXPECT_EQ(c->currentScene.get(), scene);

  c->DebugStack();  // nothing stacked: nothing written
  // Lets A's close finish, so that Show activates it again.
  Step(40);
  a->Show();
  c->DebugStack();
  EXPECT_EQ(CountLogs(" =============== A ==============="), 1);
}

TEST_F(BoxControllerTest, BoxesLoadOnDemandFromTheirTemplates) {
  WriteContent("UI/TestBox.json", R"({"template": {"name": "TestBox", "active": false, "components": [
      {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "TestBox", "isPopup": true}]}})");
  WriteContent("UI/NotABox.json", R"({"template": {"name": "Plain", "components": []}})");
  // The real root is read before UseTestContent switches content, because the waiting box template
  // is copied from it.
  std::string real = Resources::contentRoot();
  // The waiting box template comes from the game's content.
  WriteContent("UI/Popups/WaitingBox.json", [&] {
    std::string text;
    ReadFile(real + "/UI/Popups/WaitingBox.json", text);
    return text;
  }());
  UseTestContent();
  BoxController* c = BoxController::Instance();
  std::vector<std::string> calls;
  BaseBox* got = nullptr;
  c->GetBoxAsync(nullptr, [&](BaseBox* b) { calls.push_back("first " + b->gameObject()->name()); },
                 [&](BaseBox* b) {
                   calls.push_back("loaded");
                   got = b;
                 },
                 "UI/TestBox");
  LoadFrames();
  EXPECT_EQ(calls, (std::vector<std::string>{"first TestBox(Clone)", "loaded"}));
  ASSERT_NE(got, nullptr);
  calls.clear();
  // Given an instance, the routine skips the load and OnLoadedFirst.
  c->GetBoxAsync(got, [&](BaseBox*) { calls.push_back("first"); }, [&](BaseBox*) { calls.push_back("loaded"); },
                 "UI/TestBox");
  Step(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"loaded"}));
  calls.clear();
  c->GetBoxAsync(nullptr, [&](BaseBox*) { calls.push_back("first"); }, [&](BaseBox*) { calls.push_back("loaded"); },
                 "UI/NotABox");
  LoadFrames();
  // The template loads but its clone has no box, so neither callback runs and only the error is
  // logged.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(HasLog(LogType::Error, "holds no box template"));

  // The typed form shows the waiting box while it loads.
  TestBox* typed = nullptr;
  int firsts = 0;
  // The explicit type argument selects the typed overload; the lambdas alone cannot deduce it, so
  // the calls above use the routine form. The waiting box is up before any frame is stepped.
  c->GetBoxAsync<TestBox>(nullptr, [&](TestBox*) { ++firsts; }, [&](TestBox* b) { typed = b; }, "UI/TestBox");
  ASSERT_TRUE(WaitingBox::instance);
  EXPECT_TRUE(WaitingBox::instance->gameObject()->activeSelf());
  EXPECT_TRUE(c->isLockEscape);
  LoadFrames();
  EXPECT_EQ(firsts, 1);
  ASSERT_NE(typed, nullptr);
  EXPECT_FALSE(WaitingBox::instance->gameObject()->activeSelf());
  EXPECT_FALSE(c->isLockEscape);
}

}  // namespace
