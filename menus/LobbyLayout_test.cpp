// The lobby's and the race HUD's layout on a 16:9 and a 4:3 screen: no two
// lobby buttons cover each other (with the motorbike panel open and closed),
// the showroom ribbon and the open panel cover no button, a tip never covers
// the open panel, and the top banner's and the medium rectangle's places hold
// no lobby button, none of the open panel's rows and no race clock or counter.
// Rectangles are screen pixels, taken the way the two UI systems place them
// (widget colliders through their UI camera, canvas rectangles from their
// corners).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/VariableSystem.h"
#include "core/Localization.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIWidget.h"
#include "menus/LobbyMonitor.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_Lobby_TotalInformation.h"
#include "race/SelectMapBox.h"
#include "race/UI_InGame_Main.h"
#include "services/platform/LocalAdNetwork.h"
#include "ui/UI_Message.h"
#include "ui/UI_Top.h"

namespace {

using engine::Rect;
using engine::Vector3;

struct Item {
  std::string name;
  Rect r;
};

std::string PathOf(const engine::GameObject* go) {
  std::string path = go->name();
  for (engine::Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
  return path;
}

Rect Bounds(const Vector3* corners, int n) {
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, corners[i].x), x1 = std::max(x1, corners[i].x);
    y0 = std::min(y0, corners[i].y), y1 = std::max(y1, corners[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// A local rectangle of a widget object, on the screen through its UI camera.
bool WidgetRect(engine::GameObject* go, float x0, float y0, float x1, float y1, Rect& out) {
  engine::UICamera* ui = engine::UICamera::FindFor(go);
  engine::Camera* cam = ui ? ui->cachedCamera() : nullptr;
  if (!cam) return false;
  Vector3 c[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  for (Vector3& p : c) p = cam->WorldToScreenPoint(go->transform()->TransformPoint(p));
  out = Bounds(c, 4);
  return true;
}

bool WidgetRect(engine::UIWidget* w, Rect& out) {
  engine::Vector4 d = w->drawingDimensions();
  return WidgetRect(w->gameObject(), d.x, d.y, d.z, d.w, out);
}

Rect CanvasRect(engine::RectTransform* rt) {
  engine::Canvas::UpdateLayouts();
  Vector3 c[4];
  rt->GetWorldCorners(c);
  return Bounds(c, 4);
}

// Overlapping by more than a pixel each way (neighbours may touch).
bool Overlap(const Rect& a, const Rect& b) {
  float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
  float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
  return w > 1 && h > 1;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.xMin() >= outer.xMin() - 1 && inner.xMax() <= outer.xMax() + 1 && inner.yMin() >= outer.yMin() - 1 &&
         inner.yMax() <= outer.yMax() + 1;
}

std::string Describe(const Item& i) {
  std::ostringstream s;
  s << i.name << " [" << i.r.x << ", " << i.r.y << " " << i.r.width << "x" << i.r.height << "]";
  return s.str();
}

// Cuts a widget's screen rectangle to the clip regions of the panels above it
// (a touch outside them does not reach it); false when nothing is left.
bool ClipToPanels(engine::GameObject* go, Rect& r) {
  for (engine::Transform* t = go->transform(); t; t = t->parent()) {
    auto* panel = t->gameObject()->GetComponent<engine::UIPanel>();
    if (!panel || panel->clipping != engine::UIClipping::Clip) continue;
    engine::Vector4 c = panel->finalClipRegion();
    Rect clip;
    if (!WidgetRect(panel->gameObject(), c.x - c.z / 2, c.y - c.w / 2, c.x + c.z / 2, c.y + c.w / 2, clip)) continue;
    float x0 = std::max(r.xMin(), clip.xMin()), x1 = std::min(r.xMax(), clip.xMax());
    float y0 = std::max(r.yMin(), clip.yMin()), y1 = std::min(r.yMax(), clip.yMax());
    if (x1 <= x0 || y1 <= y0) return false;
    r = {x0, y0, x1 - x0, y1 - y0};
  }
  return true;
}

// Every button a player can press now: widget buttons and toggles by their
// touch areas, canvas buttons by their rectangles. Full-screen catchers (a
// shade that closes a popup) are no buttons of the layout.
std::vector<Item> Buttons() {
  std::vector<Item> out;
  float screen = static_cast<float>(engine::Screen::width() * engine::Screen::height());
  auto add = [&](engine::GameObject* go, const Rect& r) {
    if (r.width * r.height < screen * 0.5f) out.push_back({PathOf(go), r});
  };
  for (engine::UIBoxCollider* box : engine::FindObjectsOfType<engine::UIBoxCollider>()) {
    engine::GameObject* go = box->gameObject();
    if (!go->GetComponent<engine::UIButtonColor>() && !go->GetComponent<engine::UIToggle>()) continue;
    Rect r;
    if (WidgetRect(go, box->center.x - box->size.x / 2, box->center.y - box->size.y / 2,
                   box->center.x + box->size.x / 2, box->center.y + box->size.y / 2, r) &&
        ClipToPanels(go, r))
      add(go, r);
  }
  for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
    if (auto* rt = b->GetComponent<engine::RectTransform>(); rt && b->IsInteractable()) add(b->gameObject(), CanvasRect(rt));
  return out;
}

// What a player reads on a tab of the open panel: every label with a text,
// bar and icon on screen under it, by its drawn rectangle.
std::vector<Item> ShownWidgetsUnder(engine::GameObject* root) {
  std::vector<Item> out;
  if (!root || !root->activeInHierarchy()) return out;
  std::vector<engine::UIWidget*> widgets;
  root->GetComponentsInChildren(widgets);
  for (engine::UIWidget* w : widgets) {
    if (!w->gameObject()->activeInHierarchy() || w->finalAlpha() <= 0.01f) continue;
    if (auto* label = dynamic_cast<engine::UILabel*>(w); label && label->text().empty()) continue;
    Rect r;
    if (WidgetRect(w, r) && r.width > 1 && r.height > 1) out.push_back({PathOf(w->gameObject()), r});
  }
  return out;
}

struct Aspect {
  int width, height;
};
constexpr Aspect kAspects[] = {{1280, 720}, {800, 600}};

class LobbyLayoutTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    VariableSystem::set_isFirstInstall(true);  // the lobby itself, no first race
    Launch();
    Step(30);
    lobby = UI_Lobby::Instance.get();
    ASSERT_TRUE(lobby && lobby->UI_totalInformation);
  }
  void TearDown() override {
    engine::Screen::SetResolution(1280, 720, false);
    LobbyTest::TearDown();
  }
  void Use(const Aspect& a) {
    engine::Screen::SetResolution(a.width, a.height, false);
    Step(3);
  }
  void ShowPanel(bool show) {
    lobby->UI_totalInformation->Show(show, false);
    Step(3);
  }
  Rect PanelRect() {
    auto* go = engine::GameObject::FindPath("UI Root (2D)/UI_Lobby/TotalInformation/Backdrop");
    auto* w = go ? go->GetComponent<engine::UIWidget>() : nullptr;
    Rect r;
    EXPECT_TRUE(w && WidgetRect(w, r));
    return r;
  }
  static Rect Banner() {
    return LocalAdNetwork::ViewRectOn(AdFormat::Banner, static_cast<float>(engine::Screen::width()),
                                      static_cast<float>(engine::Screen::height()));
  }
  static Rect MRec() {
    return LocalAdNetwork::ViewRectOn(AdFormat::MRec, static_cast<float>(engine::Screen::width()),
                                      static_cast<float>(engine::Screen::height()));
  }
  UI_Lobby* lobby = nullptr;
};

TEST_F(LobbyLayoutTest, NoTwoButtonsCoverEachOtherWithThePanelOpenOrClosed) {
  enum class Panel { Closed, Basic, Upgrade };
  for (const Aspect& a : kAspects)
    for (Panel state : {Panel::Closed, Panel::Basic, Panel::Upgrade}) {
      bool open = state != Panel::Closed;
      Use(a);
      ShowPanel(open);
      if (state == Panel::Upgrade) lobby->UI_totalInformation->UI_OnTabUpgradeClick();
      if (state == Panel::Basic) lobby->UI_totalInformation->UI_OnTabBasicClick();
      Step(2);
      SCOPED_TRACE(std::to_string(a.width) + "x" + std::to_string(a.height) +
                   (state == Panel::Closed ? ", panel closed" : state == Panel::Basic ? ", basic tab" : ", upgrade tab"));
      std::vector<Item> buttons = Buttons();
      ASSERT_GE(buttons.size(), open ? 12u : 6u) << "the lobby's buttons are found";
      for (size_t i = 0; i < buttons.size(); ++i) {
        const Rect& r = buttons[i].r;
        // A touch area may reach a few pixels past the edge (the top bar's back button does).
        EXPECT_TRUE(r.xMin() >= -4 && r.yMin() >= -4 && r.xMax() <= static_cast<float>(a.width) + 4 &&
                    r.yMax() <= static_cast<float>(a.height) + 4)
            << Describe(buttons[i]) << " leaves the screen";
        for (size_t j = i + 1; j < buttons.size(); ++j)
          EXPECT_FALSE(Overlap(r, buttons[j].r)) << Describe(buttons[i]) << " covers " << Describe(buttons[j]);
      }
      // What lies over the buttons without being one: the showroom ribbon, and the open panel
      // (whose own buttons lie inside it).
      // The showroom ribbon, while the lobby shows it.
      auto* ribbon = engine::GameObject::FindPath("PopUpAnim/Ribbon");
      Rect panel = open ? PanelRect() : Rect();
      for (const Item& b : buttons) {
        if (ribbon) {
          EXPECT_FALSE(Overlap(CanvasRect(ribbon->GetComponent<engine::RectTransform>()), b.r))
              << "the showroom ribbon covers " << Describe(b);
        }
        if (open) {
          EXPECT_TRUE(Inside(b.r, panel) || !Overlap(b.r, panel)) << "the panel covers " << Describe(b);
        }
      }
    }
}

// With the panel open, its rows too (what a player reads on either tab).
TEST_F(LobbyLayoutTest, TheAdvertsPlacesHoldNoButtonOrCounter) {
  for (const Aspect& a : kAspects)
    for (bool open : {false, true}) {
      Use(a);
      ShowPanel(open);
      SCOPED_TRACE(std::to_string(a.width) + "x" + std::to_string(a.height) + (open ? ", panel open" : ", panel closed"));
      Rect banner = Banner(), mrec = MRec();
      ASSERT_GT(banner.width, 0);
      ASSERT_GT(mrec.width, 0);
      std::vector<Item> shown = Buttons();
      if (open) {
        // The rows of both of the panel's tabs: the engine oil and tires, the upgrades.
        for (bool basic : {false, true}) {
          if (basic)
            lobby->UI_totalInformation->UI_OnTabBasicClick();
          else
            lobby->UI_totalInformation->UI_OnTabUpgradeClick();
          Step(2);
          std::vector<Item> rows = ShownWidgetsUnder(engine::GameObject::FindPath(
              std::string("UI Root (2D)/UI_Lobby/TotalInformation/") + (basic ? "Basic" : "Upgrade")));
          EXPECT_GE(rows.size(), 10u) << "the rows of the " << (basic ? "basic" : "upgrade") << " tab are found";
          shown.insert(shown.end(), rows.begin(), rows.end());
        }
      }
      for (const Item& b : shown) {
        EXPECT_FALSE(Overlap(b.r, mrec)) << "the medium rectangle covers " << Describe(b);
        EXPECT_FALSE(Overlap(b.r, banner)) << "the banner covers " << Describe(b);
      }
    }
}

// The road choice the race button opens over the lobby: its panel on screen,
// and every card's frame, picture, name, stars, lock and Play button clear of
// the adverts' places.
TEST_F(LobbyLayoutTest, TheRoadChoiceLiesOnScreenAndItsCardsClearOfTheAdverts) {
  for (const Aspect& a : kAspects) {
    Use(a);
    SCOPED_TRACE(std::to_string(a.width) + "x" + std::to_string(a.height));
    lobby->UI_OnRaceClick();
    Step(30);  // the cards grow in
    SelectMapBox* box = SelectMapBox::instance();
    ASSERT_TRUE(box && box->gameObject()->activeInHierarchy());
    Rect screen{0, 0, static_cast<float>(a.width), static_cast<float>(a.height)};
    engine::Transform* panel = box->transform()->Find("Panel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Inside(CanvasRect(panel->GetComponent<engine::RectTransform>()), screen)) << "the panel";
    Rect banner = Banner(), mrec = MRec();
    size_t parts = 0;
    for (const engine::Ref<RoadElement>& card : box->roadElements) {
      ASSERT_TRUE(card);
      std::vector<engine::Graphic*> graphics;
      card->gameObject()->GetComponentsInChildren(graphics);
      for (engine::Graphic* g : graphics) {
        if (!g->gameObject()->activeInHierarchy()) continue;
        Item part{PathOf(g->gameObject()), CanvasRect(g->GetComponent<engine::RectTransform>())};
        ++parts;
        EXPECT_FALSE(Overlap(part.r, mrec)) << "the medium rectangle covers " << Describe(part);
        EXPECT_FALSE(Overlap(part.r, banner)) << "the banner covers " << Describe(part);
        EXPECT_TRUE(Inside(part.r, screen)) << Describe(part) << " is off screen";
      }
    }
    EXPECT_GE(parts, 5u * 6) << "every card's parts are found";
    box->Hide();
    Step(3);
  }
}

// Every tip, in each language (the longest makes the tallest bubble), with the
// panel open: the bubble and its rider keep clear of the panel, the adverts'
// places, the lobby's buttons and the coins chip.
TEST_F(LobbyLayoutTest, ATipOpensClearOfTheOpenPanelTheButtonsAndTheAdverts) {
  for (const char* language : {"English", "Vietnamese"})
    for (const Aspect& a : kAspects) {
      Localization::set_language(language);
      Use(a);
      ShowPanel(true);
      SCOPED_TRACE(std::string(language) + " " + std::to_string(a.width) + "x" + std::to_string(a.height));
      std::vector<Item> fixed = Buttons();
      auto* chip = engine::GameObject::FindPath("UI Root (2D)/UI_Lobby/TotalInformation/Lobby Canvas/Coins");
      ASSERT_TRUE(chip) << "the coins chip";
      fixed.push_back({"the coins chip", CanvasRect(chip->GetComponent<engine::RectTransform>())});
      Rect panel = PanelRect();
      std::set<int> seen;
      // Each opening draws another tip; enough of them to meet every one.
      for (int opening = 0; opening < 80 && seen.size() < UI_Lobby::EXPLAIN_COUNT; ++opening) {
        LobbyMonitor::instance()->set_isExplainMessage(true);
        Step(5);
        UI_Message* tip = nullptr;
        for (UI_Message* m : engine::FindObjectsOfType<UI_Message>())
          if (!m->isClose) tip = m;
        ASSERT_TRUE(tip && tip->UI_frame) << "a tip opens";
        seen.insert(UI_Lobby::explainContentsIndex);
        SCOPED_TRACE("tip " + std::to_string(UI_Lobby::explainContentsIndex));
        Rect bubble;
        ASSERT_TRUE(WidgetRect(tip->UI_frame.get(), bubble));
        Rect rider;
        ASSERT_TRUE(lobby->UI_explainImage && lobby->UI_explainImage->activeInHierarchy());
        ASSERT_TRUE(WidgetRect(lobby->UI_explainImage->GetComponent<engine::UIWidget>(), rider));
        for (const Item& part : {Item{"the tip's bubble", bubble}, Item{"the tip's rider", rider}}) {
          EXPECT_FALSE(Overlap(part.r, panel)) << Describe(part) << " covers the open panel";
          EXPECT_FALSE(Overlap(part.r, Banner())) << Describe(part) << " lies under the banner";
          EXPECT_FALSE(Overlap(part.r, MRec())) << Describe(part) << " lies under the medium rectangle";
          EXPECT_LE(part.r.xMax(), static_cast<float>(a.width) + 1) << Describe(part) << " leaves the screen";
          for (const Item& b : fixed)
            if (b.name.find("UI_Message") == std::string::npos) {
              EXPECT_FALSE(Overlap(part.r, b.r)) << Describe(part) << " covers " << Describe(b);
            }
        }
        tip->Close();
        Step(2);
      }
      EXPECT_EQ(seen.size(), static_cast<size_t>(UI_Lobby::EXPLAIN_COUNT)) << "every tip was shown";
    }
  Localization::set_language("English");
}

// The top bar's counters (the frame that holds them) beside the lobby's buttons.
TEST_F(LobbyLayoutTest, TheTopBarsCountersLieOutsideTheBannerAndCoverNoButton) {
  for (const Aspect& a : kAspects) {
    Use(a);
    SCOPED_TRACE(std::to_string(a.width) + "x" + std::to_string(a.height));
    UI_Top* top = engine::FindObjectOfType<UI_Top>();
    ASSERT_TRUE(top && top->UI_informationFrame) << "the lobby shows the top bar";
    Rect counters;
    ASSERT_TRUE(WidgetRect(top->UI_informationFrame.get(), counters));
    EXPECT_FALSE(Overlap(counters, Banner())) << "the banner covers the counters " << Describe({"", counters});
    for (const Item& b : Buttons()) {
      if (b.name.find("/UI_Top/") == std::string::npos) {
        EXPECT_FALSE(Overlap(counters, b.r)) << "the counters cover " << Describe(b);
      }
    }
  }
}

// The garage (with the top bar) and the shop: no button and none of the top
// bar's counters lies under the banner, and no two buttons cover each other
// (the list drawer's tabs and rows among them).
TEST_F(LobbyLayoutTest, TheGarageAndTheShopKeepClearOfTheBannerAndOfEachOther) {
  for (const char* scene : {"Garage", "Shop"}) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
    Step(90);
    for (const Aspect& a : kAspects) {
      Use(a);
      SCOPED_TRACE(std::string(scene) + " " + std::to_string(a.width) + "x" + std::to_string(a.height));
      std::vector<Item> shown = Buttons();
      ASSERT_GE(shown.size(), 5u) << "the screen's buttons are found";
      if (UI_Top* top = engine::FindObjectOfType<UI_Top>(); top && top->UI_informationFrame) {
        Rect counters;
        ASSERT_TRUE(WidgetRect(top->UI_informationFrame.get(), counters));
        EXPECT_FALSE(Overlap(counters, Banner())) << "the banner covers the counters " << Describe({"", counters});
      }
      for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_FALSE(Overlap(shown[i].r, Banner())) << "the banner covers " << Describe(shown[i]);
        for (size_t j = i + 1; j < shown.size(); ++j)
          EXPECT_FALSE(Overlap(shown[i].r, shown[j].r)) << Describe(shown[i]) << " covers " << Describe(shown[j]);
      }
    }
  }
}

// The race clock, the times, the lap and the place stay out of the banner's band.
TEST_F(LobbyLayoutTest, TheRaceClockAndCountersLieOutsideTheBanner) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Ride"));
  ASSERT_TRUE(StepUntil([] {
    UI_InGame_Main* hud = UI_InGame_Main::instance();
    return hud && hud->UI_Default && hud->UI_Default->activeSelf();
  }, 60));
  UI_InGame_Main* hud = UI_InGame_Main::instance();
  ASSERT_TRUE(hud->txtLapTime && hud->UI_Default_totalLapTime && hud->UI_Default_bestLapTimeText);
  // Texts as long as they get in a race.
  hud->UI_Default_totalLapTime->set_text("TOTAL 01:23:45.678");
  hud->UI_Default_bestLapTimeText->set_text("BEST 01:23:45.678");
  for (const Aspect& a : kAspects) {
    Use(a);
    SCOPED_TRACE(std::to_string(a.width) + "x" + std::to_string(a.height));
    std::vector<Item> shown = {{"the race clock", CanvasRect(hud->txtLapTime->GetComponent<engine::RectTransform>())}};
    for (engine::UIWidget* w : {static_cast<engine::UIWidget*>(hud->UI_Default_totalLapTime.get()),
                                static_cast<engine::UIWidget*>(hud->UI_Default_bestLapTimeText.get()),
                                static_cast<engine::UIWidget*>(hud->UI_Default_lap.get()),
                                static_cast<engine::UIWidget*>(hud->UI_Default_position.get())}) {
      Rect r;
      ASSERT_TRUE(w && WidgetRect(w, r));
      shown.push_back({PathOf(w->gameObject()), r});
    }
    if (hud->btnQuit)
      shown.push_back({"the quit button", CanvasRect(hud->btnQuit->GetComponent<engine::RectTransform>())});
    for (const Item& i : shown) EXPECT_FALSE(Overlap(i.r, Banner())) << "the banner covers " << Describe(i);
  }
}

}  // namespace
