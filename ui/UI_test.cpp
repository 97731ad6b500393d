// The screen stack: opening, focus and its hooks, panel depths, closing and
// the delayed destroy, the pool, moving in the stack, the back and camera
// keys, UI roots, and the widget groups screens embed.
#include <gtest/gtest.h>
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Canvas.h"
#include "ui/BaseBox.h"
#include "ui/BoxController.h"

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/File.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/UIBuild.h"
#include "engine/ui/TweenAlpha.h"
#include "ui/UI.h"
#include "ui/UI_BasicMonitor.h"

namespace {

// One list for all the probes, so it also records the order of hooks across screens. Tests clear
// it after their setup to see only what the next action causes.
std::vector<std::string> hooks;

// Full screens that note their hooks as "<name>.<hook>".
template <int N>
struct Probe : UI_BasicMonitor {
  void OnLeave() override { hooks.push_back(name() + ".leave"); }
  void OnReturn() override { hooks.push_back(name() + ".return"); }
  void OnClose() override { hooks.push_back(name() + ".close"); }
  // Notes the key but does not close, so a press shows who heard it while the stack stays as it
  // was.
  void OnBack() override { hooks.push_back(name() + ".back"); }
  void OnChangeCamera() override { hooks.push_back(name() + ".camera"); }
  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
  }
};
using ProbeA = Probe<0>;
using ProbeB = Probe<1>;
using ProbeC = Probe<2>;
using ProbeMissing = Probe<3>;
// Each N makes a separate type, so each probe can be registered under its own name. That name is
// also the component type and the file name in the templates WriteScreen makes.
REGISTER_TYPE(ProbeA, "ProbeA");
REGISTER_TYPE(ProbeB, "ProbeB");
REGISTER_TYPE(ProbeC, "ProbeC");
// Registered as a type, but SetUp writes no template for it, so opening it has to fail.
REGISTER_TYPE(ProbeMissing, "ProbeMissing");

// Closes itself on the back key.
struct ProbeCloser : UI_BasicMonitor {
  void OnBack() override {
    hooks.push_back("ProbeCloser.back");
    // The note comes first, so the list shows the key before the hooks that the close sets off in
    // other screens. This probe does not note its own close.
    Close();
  }
  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
  }
};
REGISTER_TYPE(ProbeCloser, "ProbeCloser");

// A dialog without key handling.
struct ProbeDialog : UI {
  template <class F>
  static void Declare(F& f) {
    UI::Declare(f);
  }
};
REGISTER_TYPE(ProbeDialog, "ProbeDialog");

class UITest : public engine::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hooks.clear();
    // The two real roots are copied beside the small templates written for the tests, since
    // screens opened without a parent need a root to hang under.
    for (const char* root : {"UI Root (2D)", "UI Root (3D)"}) {
      std::string text;
      ASSERT_TRUE(engine::ReadFile(std::string(QUINDLE_CONTENT_DIR) + "/Prefab/UI/" + root + ".json", text));
      WriteContent(std::string("Prefab/UI/") + root + ".json", text);
    }
    for (const char* name : {"ProbeA", "ProbeB", "ProbeC", "ProbeDialog", "ProbeCloser"}) WriteScreen(name);
    UseTestContent();
  }
  // A screen template with two panels.
  void WriteScreen(const std::string& name) {
    // Two panels per screen make the depth numbers easy to follow: a screen takes two depths in a
    // row, Back below Front.
    WriteContent("Prefab/UI/" + name + ".json", R"({"template": {"name": ")" + name + R"(",
      "components": [{"type": ")" + name + R"(", "uiPanels": [{"ref": "Back"}, {"ref": "Front"}]}],
      "children": [{"name": "Back", "components": [{"type": "UIPanel"}]},
                   {"name": "Front", "components": [{"type": "UIPanel"}]}]}})");
  }
  static std::vector<int> Depths(const UI* ui) {
    std::vector<int> d;
    for (auto& p : ui->uiPanels) d.push_back(p->depth());
    return d;
  }
  static std::vector<std::string> StackNames() {
    std::vector<std::string> names;
    for (auto& s : UI::stack) names.push_back(s->name());
    return names;
  }
  // All keys go down before the same step, so the screens see them in one frame. The second step
  // takes the release, which lets the next call count as a new press.
  void PressKeys(std::initializer_list<engine::KeyCode> keys) {
    for (auto k : keys) engine::Input::FeedKey(k, true);
    Step();
    for (auto k : keys) engine::Input::FeedKey(k, false);
    Step();
  }
};

TEST_F(UITest, OpeningCoversTheFocusAndClosingReturnsIt) {
  ProbeA* a = UI::Show<ProbeA>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "ProbeA") << "the screen keeps its template's name";
  EXPECT_EQ(a->transform()->parent(), UI::root());
  EXPECT_EQ(UI::root()->gameObject()->name(), "UI Root (2D)");
  ProbeB* b = UI::Show<ProbeB>();
  // Only the covered screen is told; opening the first screen over an empty stack notes nothing.
  EXPECT_EQ(hooks, std::vector<std::string>{"ProbeA.leave"});
  EXPECT_EQ(UI::focus.get(), b);
  EXPECT_EQ(Depths(a), (std::vector<int>{0, 1}));
  EXPECT_EQ(Depths(b), (std::vector<int>{2, 3}));
  hooks.clear();
  b->Close();
  // The closing screen's hook runs before the one below is told that it has the focus again.
  EXPECT_EQ(hooks, (std::vector<std::string>{"ProbeB.close", "ProbeA.return"}));
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_TRUE(UI::IsNullOrClose(b));
  hooks.clear();
  a->Close();
  EXPECT_EQ(hooks, std::vector<std::string>{"ProbeA.close"});
  EXPECT_TRUE(UI::stack.empty());
  // With no screen left below, the focus becomes null, so code that reads it must allow for that.
  EXPECT_EQ(UI::focus.get(), nullptr);
}

TEST_F(UITest, ClosingACoveredScreenLeavesTheFocusAlone) {
  ProbeA* a = UI::Show<ProbeA>();
  ProbeB* b = UI::Show<ProbeB>();
  hooks.clear();
  a->Close();
  EXPECT_EQ(hooks, std::vector<std::string>{"ProbeA.close"});
  EXPECT_EQ(UI::focus.get(), b);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"ProbeB"});
  // B keeps 2 and 3 although 0 and 1 are free now: gaps are harmless to the order of drawing.
  EXPECT_EQ(Depths(b), (std::vector<int>{2, 3})) << "a close runs no depth pass";
}

TEST_F(UITest, MovingInTheStack) {
  struct Case {
    const char* mover;
    int position;
    std::vector<std::string> order;
    std::vector<std::string> hooks;
  };
  // The position counts places in the stack before the move, and the mover goes in front of
  // whatever stands there: A sent to 2 lands before C, giving B, A, C. A position past the end,
  // such as 9, means the top. Hooks are expected only where the top changes, as when C goes to 0
  // and B gets the focus.
  const std::vector<Case> cases = {
      {"ProbeA", 2, {"ProbeB", "ProbeA", "ProbeC"}, {}},
      {"ProbeB", 0, {"ProbeB", "ProbeA", "ProbeC"}, {}},
      {"ProbeC", 0, {"ProbeC", "ProbeA", "ProbeB"}, {"ProbeC.leave", "ProbeB.return"}},
      {"ProbeC", 9, {"ProbeA", "ProbeB", "ProbeC"}, {}},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh stack, as the one before has left its own order behind.
    engine::ResetEngine();
    hooks.clear();
    // A braced list is evaluated from left to right, so the stack starts as A, B, C with C on top.
    UI* screens[3] = {UI::Show<ProbeA>(), UI::Show<ProbeB>(), UI::Show<ProbeC>()};
    hooks.clear();
    UI* mover = nullptr;
    for (UI* s : screens)
      if (s->name() == c.mover) mover = s;
    mover->set_stackIndex(c.position);
    EXPECT_EQ(StackNames(), c.order) << c.mover << " to " << c.position;
    EXPECT_EQ(hooks, c.hooks) << c.mover << " to " << c.position;
    EXPECT_EQ(UI::focus.get(), UI::stack.back().get());
    // Depths follow the new order.
    int expected = 0;
    // The count runs on across screens, so this checks for depths 0 to 5 without gaps, in the
    // order of the stack.
    for (auto& s : UI::stack)
      for (int d : Depths(s.get())) EXPECT_EQ(d, expected++) << s->name();
  }
}

TEST_F(UITest, APooledScreenOutlivesItsCloseAndIsReopened) {
  // Parking builds the screen ahead of use but leaves it closed, inactive and off the stack, so it
  // neither takes the focus nor sets off hooks in others.
  UI* parked = UI::PutPool("ProbeA", nullptr);
  ASSERT_NE(parked, nullptr);
  EXPECT_TRUE(parked->isPool);
  EXPECT_TRUE(parked->isClose);
  EXPECT_FALSE(parked->gameObject()->activeSelf());
  EXPECT_TRUE(UI::stack.empty());
  // Parking the same name again returns the screen already in the pool rather than a second one.
  EXPECT_EQ(UI::PutPool("ProbeA", nullptr), parked);
  ProbeA* a = UI::Show<ProbeA>();
  EXPECT_EQ(a, parked);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(UI::focus.get(), a);
  a->Close();
  // 90 frames of 1/60 make 1.5 seconds, well past the one second after which an ordinary closed
  // screen is destroyed.
  Step(90, 1.0 / 60);
  engine::Ref<UI> alive(parked);
  ASSERT_TRUE(alive) << "pooled screens are never destroyed";
  EXPECT_FALSE(parked->gameObject()->activeSelf());
  EXPECT_EQ(UI::Show<ProbeA>(), parked);
  EXPECT_EQ(UI::stack.size(), 1u);
}

TEST_F(UITest, AClosedScreenIsDestroyedOneSecondLater) {
  ProbeA* a = UI::Show<ProbeA>();
  engine::Ref<ProbeA> alive(a);
  a->Close();
  // Cleared between the two closes, so a hook run twice would show up.
  hooks.clear();
  a->Close();
  EXPECT_TRUE(hooks.empty()) << "a second close changes nothing";
  // 55 frames are about 0.92 seconds, just short of the delay; the ten after them bring it to
  // about 1.08.
  Step(55, 1.0 / 60);
  EXPECT_TRUE(alive);
  Step(10, 1.0 / 60);
  EXPECT_FALSE(alive);
}

TEST_F(UITest, AScreenThatIsNotPooledOpensTwice) {
  // Nothing was put in the pool, so each call builds a new object, unlike the reopening of a
  // pooled screen.
  ProbeA* first = UI::Show<ProbeA>();
  ProbeA* second = UI::Show<ProbeA>();
  EXPECT_NE(first, second);
  EXPECT_EQ(UI::stack.size(), 2u);
  EXPECT_EQ(UI::focus.get(), second);
}

TEST_F(UITest, OnlyTheFocusHearsTheBackKey) {
  UI::Show<ProbeA>();
  UI* dialog = UI::Show<ProbeDialog>();
  Step();
  hooks.clear();
  PressKeys({engine::KeyCode::Escape});
  EXPECT_TRUE(hooks.empty()) << "a dialog on top takes the key and does nothing with it";
  dialog->Close();
  hooks.clear();
  PressKeys({engine::KeyCode::Escape});
  EXPECT_EQ(hooks, std::vector<std::string>{"ProbeA.back"});
}

TEST_F(UITest, ABoxOverTheFocusTakesTheBackKeyOnceAndThenTheScreenHearsIt) {
  UI::Show<ProbeA>();
  Step();
  auto* go = new engine::GameObject("Box");
  // Switched off while it is put together, so isPopup is already set when Show brings the box up.
  go->SetActive(false);
  go->AddComponent<engine::RectTransform>();
  go->AddComponent<engine::Canvas>();
  go->AddComponent<engine::GraphicRaycaster>();
  auto* box = go->AddComponent<BaseBox>();
  box->isPopup = true;
  box->Show();
  Step(2);
  ASSERT_EQ(BoxController::Existing()->boxStack.size(), 1u);
  hooks.clear();
  // This single press must close the box without also reaching the screen, although the box is
  // gone from its stack by the end of it.
  PressKeys({engine::KeyCode::Escape});
  EXPECT_TRUE(BoxController::Existing()->boxStack.empty()) << "the box on top closes";
  EXPECT_TRUE(hooks.empty()) << "the screen below does not hear the same key";
  Step(40);
  PressKeys({engine::KeyCode::Escape});
  EXPECT_EQ(hooks, std::vector<std::string>{"ProbeA.back"});
}

TEST_F(UITest, CameraChangeWinsOverBackInTheSameFrame) {
  UI::Show<ProbeA>();
  Step();
  hooks.clear();
  // Both keys are down in one frame; a "ProbeA.back" in the list would mean that the two were
  // handled separately.
  PressKeys({engine::KeyCode::Escape, engine::KeyCode::C});
  EXPECT_EQ(hooks, std::vector<std::string>{"ProbeA.camera"});
}

TEST_F(UITest, ABackThatClosesTheTopIsNotHeardAgainBelowInTheSameFrame) {
  // The closer's step runs before A's in the frame, so A becomes the focus
  // before its own step looks at the keys.
  UI* closer = UI::Show<ProbeCloser>();
  // A opens last, which puts it on top, and is then moved to the bottom. The closer so regains the
  // focus while still being the older of the two.
  UI* a = UI::Show<ProbeA>();
  a->set_stackIndex(0);
  ASSERT_EQ(UI::focus.get(), closer);
  Step();
  hooks.clear();
  PressKeys({engine::KeyCode::Escape});
  // "ProbeA.return" shows that A got the focus during the press; no "ProbeA.back" may follow, or
  // one press would go through two screens.
  EXPECT_EQ(hooks, (std::vector<std::string>{"ProbeCloser.back", "ProbeA.return"}));
  EXPECT_EQ(UI::focus.get(), a);
}

TEST_F(UITest, ScreensWithoutParentGoUnderTheRootOfTheChannel) {
  UI::rootChannel = UI::RootChannel::_3D;
  // The 3D root is not there beforehand, so finding A under it below shows that opening a screen
  // brings in the root it needs.
  ASSERT_EQ(engine::GameObject::Find("UI Root (3D)"), nullptr);
  ProbeA* a = UI::Show<ProbeA>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->transform()->parent(), nullptr);
  EXPECT_EQ(a->transform()->parent()->gameObject()->name(), "UI Root (3D)");
  ASSERT_NE(UI::camera(), nullptr);
  EXPECT_EQ(UI::camera()->transform()->parent(), a->transform()->parent());
  // root() follows the channel at the time of the call and does not stay with the root used last.
  UI::rootChannel = UI::RootChannel::_2D;
  EXPECT_EQ(UI::root()->gameObject()->name(), "UI Root (2D)");
}

TEST_F(UITest, AMissingTemplateOpensNothingAndLeavesNoParametersBehind) {
  engine::GameObject* host = new engine::GameObject("Host");
  // The parent matters here: had it been left behind by the failed opening, the next screen would
  // wake as embedded under this host.
  EXPECT_EQ(UI::Show<ProbeMissing>(host->transform()), nullptr);
  EXPECT_TRUE(HasLog(engine::LogType::Error, "Prefab/UI/ProbeMissing"));
  EXPECT_TRUE(UI::stack.empty());
  // A screen placed by code afterwards wakes as placed, not as the failed opening.
  ProbeA* a = UI::Show<ProbeA>();
  EXPECT_FALSE(a->isEmbedded);
  EXPECT_EQ(a->transform()->parent(), UI::root());
}

TEST_F(UITest, AnEmbeddedScreenJoinsItsHostsPanels) {
  ProbeA* host = UI::Show<ProbeA>();
  // A screen given as parent makes the new one part of it: it stays off the stack, never takes the
  // focus, and adds its panels to the host's list, 2 + 2 = 4.
  ProbeB* inside = UI::Show<ProbeB>(host);
  ASSERT_NE(inside, nullptr);
  EXPECT_TRUE(inside->isEmbedded);
  EXPECT_EQ(inside->transform()->parent(), host->transform());
  EXPECT_EQ(StackNames(), std::vector<std::string>{"ProbeA"});
  EXPECT_EQ(UI::focus.get(), host);
  EXPECT_EQ(host->uiPanels.size(), 4u);
  // The embedded panels follow the host's own 0 and 1 and are numbered as part of the host.
  EXPECT_EQ(Depths(inside), (std::vector<int>{2, 3}));
  ProbeC* top = UI::Show<ProbeC>();
  EXPECT_EQ(Depths(top), (std::vector<int>{4, 5})) << "above the host and what it embeds";
  // Closing an embedded screen must not move the focus, which it never held.
  inside->Close();
  EXPECT_EQ(UI::focus.get(), top);
}

TEST_F(UITest, AScreenPlacedInASceneRegistersWhenItWakes) {
  // Nothing calls Show for these screens; they come with the scene. The one marked as building
  // must neither join the stack nor stay in the scene.
  WriteContent("Scenes/Placed.json", R"json({"objects": [{"name": "UI Root (2D)", "components": [{"type": "UIRoot"}],
    "children": [{"name": "Camera", "components": [{"type": "Camera"}]},
                 {"name": "ProbeA", "components": [{"type": "ProbeA"}]},
                 {"name": "Gone", "components": [{"type": "ProbeB", "building": true}]}]}]})json");
  ASSERT_TRUE(engine::SceneManager::LoadScene("Placed"));
  Step();
  EXPECT_EQ(StackNames(), std::vector<std::string>{"ProbeA"});
  EXPECT_FALSE(UI::focus->isEmbedded);
  EXPECT_EQ(engine::GameObject::Find("Gone"), nullptr) << "a screen marked as building removes itself";
}

TEST_F(UITest, IsNullOrCloseByName) {
  UI::Show<ProbeA>();
  EXPECT_TRUE(UI::IsNullOrClose(std::string("ProbeA")));
  EXPECT_FALSE(UI::IsNullOrClose(std::string("ProbeB")));
  EXPECT_TRUE(UI::IsNullOrClose(static_cast<UI*>(nullptr)));
}

TEST_F(UITest, ToggleControllerReadsTheFirstToggleThatIsOn) {
  UI::ToggleController group;
  for (int i = 0; i < 3; ++i) {
    auto* t = engine::UIBuild::Child(nullptr, "T")->AddComponent<engine::UIToggle>();
    t->group = 4;
    group.toggles.emplace_back(t);
  }
  // 0 stands both for no toggle on and for the first one on, so a caller that must tell them apart
  // has to look at the toggles.
  EXPECT_EQ(group.value(), 0) << "none on";
  group.set_value(2);
  EXPECT_EQ(group.value(), 2);
  EXPECT_FALSE(group.toggles[0]->value());
  group.set_value(0);
  EXPECT_EQ(group.value(), 0) << "the first on";
  // value() would give 0 even if nothing had been switched on, so the toggle itself is checked as
  // well.
  EXPECT_TRUE(group.toggles[0]->value());
  EXPECT_FALSE(group.toggles[0]->optionCanBeNone) << "the allowance is withdrawn";
  enum class Tab { Bikes, Suits, Helmets };
  group.set_value(1);
  // The index is turned straight into the enum, so the enumerators must stand in the same order as
  // the toggles: 1 is Suits.
  EXPECT_EQ(group.ToEnum<Tab>(), Tab::Suits);
}

TEST_F(UITest, TweenerGroupsPlayOnceAndStopAtTheStart) {
  UI::TweenersController group;
  auto* w = engine::UIBuild::Child(nullptr, "W")->AddComponent<engine::UIWidget>();
  auto* t = w->gameObject()->AddComponent<engine::TweenAlpha>();
  t->from = 0;
  t->to = 1;
  // Off at first, so that only PlayForward sets the tween going.
  t->set_enabled(false);
  group.tweeners.emplace_back(t);
  group.PlayForward();
  Step(1, 0.5);
  EXPECT_NEAR(w->alpha(), 0.5f, 0.01f);
  group.PlayForward();  // running: nothing restarts
  Step(1, 0.25);
  // 0.5 and 0.25 seconds add up to 0.75 of the way; a restart by the second call would have left
  // 0.25.
  EXPECT_NEAR(w->alpha(), 0.75f, 0.01f);
  group.Stop();
  EXPECT_FALSE(t->enabled());
  // Stopping puts the widget back to the tween's from value instead of leaving it at 0.75.
  EXPECT_NEAR(w->alpha(), 0, 1e-4f);
}

TEST_F(UITest, TabsShowOneContentEach) {
  UI::TabController tabs;
  for (int i = 0; i < 3; ++i) {
    auto* t = engine::UIBuild::Child(nullptr, "Tab")->AddComponent<engine::UIToggle>();
    t->group = 9;
    // Tabs and contents are paired by index, so both lists must be filled in the same order.
    tabs.tabs.toggles.emplace_back(t);
    tabs.contents.emplace_back(engine::UIBuild::Child(nullptr, "Content"));
  }
  // Counts the tabs, switches the chosen toggle on and leaves only the content with the same index
  // active.
  tabs.Initialize(1);
  EXPECT_EQ(tabs.tabCount, 3);
  EXPECT_EQ(tabs.tabs.value(), 1);
  EXPECT_FALSE(tabs.contents[0]->activeSelf());
  EXPECT_TRUE(tabs.contents[1]->activeSelf());
  EXPECT_FALSE(tabs.contents[2]->activeSelf());
}

}  // namespace

namespace {

TEST_F(UITest, SetButtonColorGivesEveryStateTheNewAlphaAtOnce) {
  engine::UIButton* b = engine::UIBuild::Button(nullptr, "Buy", 100, 40, 0);
  auto* sprite = b->GetComponent<engine::UISprite>();
  sprite->set_color({0.2f, 0.4f, 0.6f, 1});
  b->set_defaultColor(sprite->color());
  // A transition time above zero would make a plain colour change fade in; the checks below need
  // the new alpha at once and this time unchanged afterwards.
  b->duration = 0.3f;
  Step();
  // The alpha is given as 0 to 255: 128 becomes about 0.502, while the colour's other parts stay,
  // as the blue of 0.6 shows.
  UI::SetButtonColor(b, 128);
  EXPECT_NEAR(sprite->color().a, 128 / 255.0f, 1e-5f) << "at once, without a tween";
  EXPECT_NEAR(sprite->color().b, 0.6f, 1e-5f);
  EXPECT_NEAR(b->hover.a, 128 / 255.0f, 1e-5f);
  EXPECT_NEAR(b->pressed.a, 128 / 255.0f, 1e-5f);
  EXPECT_NEAR(b->defaultColor().a, 128 / 255.0f, 1e-5f);
  EXPECT_EQ(b->duration, 0.3f) << "the transition time comes back";
  // Looks again after more frames, since a transition still running, or a state with the old
  // alpha, would change the sprite later.
  Step(30);
  EXPECT_NEAR(sprite->color().a, 128 / 255.0f, 1e-5f);
  EXPECT_EQ(UI::debugStepString(), "(0) ");
}

}  // namespace
