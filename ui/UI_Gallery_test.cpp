// The gallery scene: each of its buttons opens its screen, and a picture of
// the gallery drawn offscreen is written beside the test programs
// (screenshots/UIGallery.png) for a person to look at.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/GLTest.h"
#include "engine/ui/UIRoot.h"
#include "ui/UI_Gallery.h"
#include "ui/UI_Popup.h"

namespace {

class GLGalleryTest : public engine::GLTest {
 protected:
  GLGalleryTest() : GLTest(1280, 720) {}
};

TEST_F(GLGalleryTest, TheGalleryIsDrawnAndItsPictureWritten) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("UIGallery"));
  Step(10);
  auto frame = Frame();
  std::string path = ScreenshotPath("UIGallery.png");
  ASSERT_TRUE(engine::WriteAllBytes(path, frame->EncodeToPNG()));
  // The header's gold title, the blue buttons and the list rows are there.
  int gold = 0, blue = 0;
  for (int y = 0; y < 720; y += 2)
    for (int x = 0; x < 1280; x += 2) {
      engine::Color c = frame->GetPixel(x, y);
      if (c.r > 0.9f && c.g > 0.65f && c.b < 0.45f) ++gold;
      if (c.b > 0.75f && c.r < 0.35f) ++blue;
    }
  EXPECT_GT(gold, 300);
  EXPECT_GT(blue, 3000);
}

TEST_F(GLGalleryTest, APopupDimsTheGalleryAndShowsItsOrangeButton) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("UIGallery"));
  Step(2);
  engine::Color titleBefore = Frame()->GetPixel(640, 720 - 42);
  UI_Popup* p = UI_Popup::ShowOK("NOTICE", "A new motorbike is waiting.", true, 0);
  Step(2);
  auto frame = Frame();
  ASSERT_TRUE(engine::WriteAllBytes(ScreenshotPath("UIPopup.png"), frame->EncodeToPNG()));
  auto* ok = p->UI_buttons[0]->Get<engine::UIButton>(0);
  engine::Vector3 centre = ok->transform()->TransformPoint({p->BUTTON_SIZE.x / 2, -p->BUTTON_SIZE.y / 2, 0});
  engine::Vector3 at = UI::camera()->WorldToScreenPoint(centre);
  // Off the label's letters, on the button's orange face.
  engine::Color face = frame->GetPixel(static_cast<int>(at.x) - 80, static_cast<int>(at.y));
  EXPECT_GT(face.r, 0.85f);
  EXPECT_GT(face.g, 0.4f);
  EXPECT_LT(face.b, 0.3f);
  engine::Color title = frame->GetPixel(640, 720 - 42);
  EXPECT_LT(title.r, titleBefore.r * 0.6f) << "the shadow dims what lies below";
}

// Headless: a touch on each gallery button opens its screen.
class UIGalleryTest : public engine::EngineTest {
 protected:
  // The centre of a gallery button in pixels of the 1280 x 720 screen.
  static engine::Vector2 ButtonPixel(const std::string& name) {
    engine::GameObject* b = engine::GameObject::Find(name);
    EXPECT_NE(b, nullptr) << name;
    engine::Vector3 w = b ? b->transform()->position() : engine::Vector3{};
    engine::Vector3 s = UI::camera()->WorldToScreenPoint(w);
    return {s.x, s.y};
  }
  void Tap(const engine::Vector2& at) {
    engine::Input::FeedTouch(0, at.x, at.y, engine::TouchAction::Down);
    Step();
    engine::Input::FeedTouch(0, at.x, at.y, engine::TouchAction::Up);
    Step();
  }
};

TEST_F(UIGalleryTest, EachButtonOpensItsScreen) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("UIGallery"));
  Step(2);
  UI* gallery = UI::focus.get();
  ASSERT_NE(dynamic_cast<UI_Gallery*>(gallery), nullptr);
  struct Case {
    const char* button;
    const char* opens;  // the object of the screen that opens
  };
  for (Case c : {Case{"Curtain", "UI_Curtain"}, Case{"Message", "UI_Message"}, Case{"Toast", "UI_Toast"},
                 Case{"Wait", "UI_Wait"}, Case{"Reward", "UI_ProductPopup"}, Case{"Popup", "UI_Popup"},
                 Case{"Question", "UI_Popup"}, Case{"LongText", "UI_Popup"}, Case{"Capture", "UI_Capture"}}) {
    Tap(ButtonPixel(c.button));
    engine::GameObject* opened = engine::GameObject::Find(c.opens);
    ASSERT_NE(opened, nullptr) << c.button;
    UI* screen = opened->GetComponent<UI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isClose) << c.button;
    // Back to the gallery for the next button.
    screen->Close();
    for (auto& s : std::vector<engine::Ref<UI>>(UI::stack))
      if (s.get() != gallery) s->Close();
    Step(80);
    EXPECT_EQ(UI::focus.get(), gallery) << c.button;
  }
}

TEST_F(UIGalleryTest, TheListSwitchesBetweenLongAndShort) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("UIGallery"));
  Step(2);
  auto* gallery = dynamic_cast<UI_Gallery*>(UI::focus.get());
  ASSERT_NE(gallery, nullptr);
  EXPECT_EQ(gallery->list->itemCount(), UI_Gallery::LONG_LIST);
  EXPECT_TRUE(gallery->list->uiScrollView->enabled());
  Tap(ButtonPixel("Short"));
  EXPECT_EQ(gallery->list->itemCount(), UI_Gallery::SHORT_LIST);
  EXPECT_FALSE(gallery->list->uiScrollView->enabled()) << "five rows fit the view";
  EXPECT_EQ(gallery->listLength.value(), 1);
  Tap(ButtonPixel("More"));
  EXPECT_EQ(gallery->sections->value(), 4);
}

}  // namespace
