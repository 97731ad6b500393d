// Widget screens and canvas boxes in one order: what was opened later lies
// above, draws above and takes the taps; nothing below sees them.
#include "engine/render/ScreenUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/ScreenBatch.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/UIBuild.h"

namespace engine {
namespace {

class ScreenUITest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = UIBuild::Root();
  }
  // A widget screen: a panel with a button over the middle of the screen.
  UIPanel* WidgetScreen(const std::string& name, int depth, const Color& colour) {
    UIPanel* panel = UIBuild::Panel(root->gameObject(), name, depth);
    UIButton* b = UIBuild::Button(panel->gameObject(), name + " Button", 200, 100, 0);
    b->GetComponent<UIWidget>()->set_color(colour);
    b->onClick.Add([this, name] { clicks.push_back(name); });
    return panel;
  }
  // A canvas box: a canvas with a button over the middle of the screen.
  Canvas* CanvasBox(const std::string& name, const Color& colour) {
    auto* go = new GameObject(name);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->set_sortingLayerName("Default");
    go->AddComponent<GraphicRaycaster>();
    auto* b = new GameObject(name + " Button");
    b->transform()->SetParent(go->transform(), false);
    auto* rt = b->AddComponent<RectTransform>();
    rt->sizeDelta = {200, 100};
    b->AddComponent<Image>()->color = colour;
    b->AddComponent<Button>()->onClick.AddListener([this, name] { clicks.push_back(name); });
    return canvas;
  }
  // Where the first quad of a colour lies in the frame's screen batch; -1 when none.
  int FirstQuadOf(const Color& colour) {
    ScreenBatch batch;
    ScreenUI::Get().DrawScreen(batch);
    const auto& v = batch.vertices();
    for (size_t i = 0; i < v.size(); i += 4)
      if (v[i].color.r == colour.r && v[i].color.g == colour.g && v[i].color.b == colour.b)
        return static_cast<int>(i / 4);
    return -1;
  }
  UIRoot* root = nullptr;
  std::vector<std::string> clicks;
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(ScreenUITest, ATapOnACanvasBoxOverAWidgetScreenClicksOnlyTheBox) {
  UIPanel* screen = WidgetScreen("Start", 0, kBlue);
  Step();
  Canvas* box = CanvasBox("Confirm", kRed);
  Step();
  ASSERT_GE(FirstQuadOf(kBlue), 0);
  EXPECT_GT(FirstQuadOf(kRed), FirstQuadOf(kBlue)) << "the box draws over the screen";
  Tap(640, 360);
  EXPECT_EQ(clicks, std::vector<std::string>{"Confirm"});
  EXPECT_GT(ScreenUI::Get().PlaceOf(box->gameObject()), ScreenUI::Get().PlaceOf(screen->gameObject()));

  // The box closes: the screen below takes the next tap.
  box->gameObject()->SetActive(false);
  Step();
  clicks.clear();
  Tap(640, 360);
  EXPECT_EQ(clicks, std::vector<std::string>{"Start"});
}

TEST_F(ScreenUITest, AWidgetPopupOpenedAfterACanvasBoxDrawsAboveItAndTakesItsTaps) {
  WidgetScreen("Start", 0, kBlue);
  Step();
  Canvas* box = CanvasBox("Confirm", kRed);
  Step();
  UIPanel* popup = WidgetScreen("Popup", 5, kGreen);
  Step();
  int red = FirstQuadOf(kRed), green = FirstQuadOf(kGreen), blue = FirstQuadOf(kBlue);
  ASSERT_GE(blue, 0);
  EXPECT_GT(green, red) << "the popup draws over the box";
  EXPECT_GT(red, blue) << "and the box over the screen";
  Tap(640, 360);
  EXPECT_EQ(clicks, std::vector<std::string>{"Popup"});
  EXPECT_GT(ScreenUI::Get().PlaceOf(popup->gameObject()), ScreenUI::Get().PlaceOf(box->gameObject()));

  // Shown again later, the box comes back on top.
  box->gameObject()->SetActive(false);
  box->gameObject()->SetActive(true);
  Step();
  clicks.clear();
  Tap(640, 360);
  EXPECT_EQ(clicks, std::vector<std::string>{"Confirm"});
}

// A standing canvas (an effects layer) that fills with a new picture after a
// widget screen opened comes above that screen.
TEST_F(ScreenUITest, AStandingCanvasThatShowsANewPictureComesOnTop) {
  Canvas* effects = CanvasBox("Effects", kRed);
  Step();
  WidgetScreen("Lobby", 0, kBlue);
  Step();
  EXPECT_LT(ScreenUI::Get().PlaceOf(effects->gameObject()), ScreenUI::Get().PlaceOf(GameObject::Find("Lobby")));
  auto* fly = new GameObject("Coin");
  fly->transform()->SetParent(effects->transform(), false);
  fly->AddComponent<RectTransform>()->sizeDelta = {40, 40};
  fly->AddComponent<Image>()->color = kGreen;
  Step();
  EXPECT_GT(ScreenUI::Get().PlaceOf(effects->gameObject()), ScreenUI::Get().PlaceOf(GameObject::Find("Lobby")));
  EXPECT_GT(FirstQuadOf(kGreen), FirstQuadOf(kBlue)) << "the coin flies over the screen";
}

TEST_F(ScreenUITest, AModalBoxStaysAboveWhatIsShownAfterItOrSortsHigher) {
  struct Case {
    const char* name;
    bool widgetScreen;  // what comes up over the box: a widget screen, else a canvas
    int sortingOrder;   // of that canvas
  };
  const std::vector<Case> cases = {
      {"a widget screen shown later", true, 0},
      {"a canvas shown later", false, 0},
      {"a canvas sorting higher", false, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.clear();
    Canvas* box = CanvasBox("Consent", kRed);
    box->modal = true;
    Step();
    GameObject* later = nullptr;
    if (c.widgetScreen) {
      later = WidgetScreen("Loading", 50, kBlue)->gameObject();
    } else {
      Canvas* canvas = CanvasBox("Loading", kBlue);
      canvas->sortingOrder = c.sortingOrder;
      later = canvas->gameObject();
    }
    Step();
    ASSERT_GE(FirstQuadOf(kBlue), 0);
    EXPECT_GT(FirstQuadOf(kRed), FirstQuadOf(kBlue)) << "the box draws over it";
    EXPECT_GT(ScreenUI::Get().PlaceOf(box->gameObject()), ScreenUI::Get().PlaceOf(later));
    Tap(640, 360);
    EXPECT_EQ(clicks, std::vector<std::string>{"Consent"});

    // Not modal, the same box lies under what came later.
    box->modal = false;
    Step();
    EXPECT_LT(FirstQuadOf(kRed), FirstQuadOf(kBlue));
    DestroyImmediate(box->gameObject());
    DestroyImmediate(later);
  }
}

TEST_F(ScreenUITest, APressHeldOnOneSystemIsNotClickedByTheOther) {
  WidgetScreen("Start", 0, kBlue);
  Step();
  CanvasBox("Confirm", kRed);
  Step();
  // A drag that starts on the box and ends off it clicks nothing at all.
  Input::FeedTouch(0, 640, 360, TouchAction::Down);
  Step();
  Input::FeedTouch(0, 900, 360, TouchAction::Move);
  Step();
  Input::FeedTouch(0, 900, 360, TouchAction::Up);
  Step();
  EXPECT_TRUE(clicks.empty());
}


// An input script clicks buttons of both systems by their object path, where
// and when a player could: it waits while a box covers the button or the
// button is off, and the steps after a click wait for it.
TEST_F(ScreenUITest, AScriptClicksButtonsByPathOnceAPlayerCouldReachThem) {
  WidgetScreen("Start", 0, kBlue);
  Canvas* box = CanvasBox("Confirm", kRed);
  Button* confirm = box->transform()->Find("Confirm Button")->GetComponent<Button>();
  confirm->interactable = false;
  ScriptedInput script;
  script.Click(0, "Confirm/Confirm Button").Click(0, "UI Root (2D)/Start/Start Button").Key(1, KeyCode::C, true);
  Input::SetScriptedSource(&script);
  Step(30);
  EXPECT_TRUE(clicks.empty()) << "the box's button takes no clicks, and it covers the screen's";
  EXPECT_FALSE(Input::GetKey(KeyCode::C)) << "a later step waits for the click";
  confirm->interactable = true;
  Step(3);
  EXPECT_EQ(clicks, std::vector<std::string>{"Confirm"});
  Step(10);
  EXPECT_EQ(clicks, std::vector<std::string>{"Confirm"}) << "the box still covers the screen's button";
  box->gameObject()->SetActive(false);
  Step(4);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Confirm", "Start"}));
  EXPECT_TRUE(Input::GetKey(KeyCode::C));
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(script.failed());
  Input::SetScriptedSource(nullptr);
}

// A card that slides in moves from under a finger that pressed it: the script
// presses a button only once it stands still, and lets go without a click when
// it moves before the release, then presses it again where it stands.
TEST_F(ScreenUITest, AScriptPressesAButtonOnlyWhereItStandsStillUntilTheRelease) {
  Canvas* box = CanvasBox("Card", kRed);
  auto* card = box->transform()->Find("Card Button")->GetComponent<RectTransform>();
  ScriptedInput script;
  script.Click(0, "Card/Card Button");
  Input::SetScriptedSource(&script);
  // Further each frame than half its width: a release where it was pressed misses it.
  for (int i = 0; i < 8; ++i) {
    card->set_anchoredPosition({i % 2 ? 150.0f : -150.0f, 0});
    Step(1);
  }
  EXPECT_EQ(Input::touchCount(), 0) << "never pressed while it moves";
  EXPECT_FALSE(script.finished());
  Step(1);  // where it stood in the last frame: the press
  ASSERT_EQ(Input::touchCount(), 1);
  card->set_anchoredPosition({-150, 0});
  Step(1);
  EXPECT_TRUE(clicks.empty()) << "moved under the finger: let go without a click";
  EXPECT_FALSE(script.finished());
  Step(3);
  EXPECT_EQ(clicks, std::vector<std::string>{"Card"}) << "pressed and released where it now stands";
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(script.failed());
  Input::SetScriptedSource(nullptr);
}

TEST_F(ScreenUITest, AClickThatFindsNoButtonInTimeFailsTheScriptAndTheRunSummarySaysSo) {
  WidgetScreen("Start", 0, kBlue);
  ScriptedInput script;
  script.Click(0, "UI Root (2D)/Start/Missing", 20).Click(0, "UI Root (2D)/Start/Start Button");
  Input::SetScriptedSource(&script);
  Step(20);
  EXPECT_FALSE(script.failed()) << "it waits its whole time-out";
  EXPECT_EQ(Engine::Summary({}).find("script=failed"), std::string::npos);
  EXPECT_NE(Engine::Summary({}).find("script=unfinished"), std::string::npos) << "a run ending here did not play it out";
  Step(5);
  EXPECT_TRUE(script.failed());
  EXPECT_TRUE(script.finished()) << "the rest of the script is dropped";
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(HasLog(LogType::Error, "UI Root (2D)/Start/Missing"));
  EXPECT_NE(Engine::Summary({}).find("script=failed"), std::string::npos);
  EXPECT_EQ(Engine::Summary({}).find("script=unfinished"), std::string::npos);
  Input::SetScriptedSource(nullptr);
}

TEST(ScriptedInputClickTest, AScriptFileReadsClicksWithOrWithoutATimeOut) {
  std::string path = ::testing::TempDir() + "/click-script.json";
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_TRUE(f);
  std::fputs(R"({"events": [{"frame": 0, "click": "Lobby/UI_Lobby/RaceButton"},
                           {"frame": 0, "click": "Lobby/UI_Lobby/RaceButton", "timeout": 30000}]})", f);
  std::fclose(f);
  ScriptedInput script;
  ASSERT_TRUE(script.LoadJson(path));
  EXPECT_FALSE(script.finished());
  std::remove(path.c_str());
}

}  // namespace
}  // namespace engine
