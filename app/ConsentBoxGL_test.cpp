// A picture of the advertising-consent box, drawn offscreen at 1280 x 720 and
// written beside the test programs (screenshots/): a player where the form is
// required, who has seen it before, is asked again at once, and the box stays
// above the loading screen that comes up after it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas/RectTransform.h"
#include "services/AdmobAds.h"
#include "services/UseProfile.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/ScreenUI.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/GLTest.h"
#include "services/ServicesTestKit.h"
#include "services/TavroUMP.h"
#include "ui/ConfirmBox.h"

namespace {

class GLConsentBoxTest : public engine::GLTest {
 protected:
  GLConsentBoxTest() : GLTest(1280, 720) {}
};

TEST_F(GLConsentBoxTest, TheConsentBoxIsDrawnWithItsTwoChoices) {
  UseServiceSettings(dataDir, {{"consent", {{"region", "required"}}}});
  engine::PlayerPrefs::SetInt(TavroUMP::IS_CHOOSE_CMP, 1);
  auto* host = new engine::GameObject("Host");
  engine::DontDestroyOnLoad(host);
  TavroUMP::routineHost = host->AddComponent<AdmobAds>();
  std::vector<bool> answers;
  TavroUMP::ShowConsentForm([&](bool ok) { answers.push_back(ok); });
  Step(60);
  engine::GameObject* go = TavroUMP::OpenBox();
  ASSERT_NE(go, nullptr);
  // The loading screen comes up after the box, and sorts high in its own system.
  ASSERT_TRUE(engine::SceneManager::LoadScene("LoadingInit"));
  Step(3);
  engine::GameObject* loading = engine::GameObject::Find("Loading");
  ASSERT_NE(loading, nullptr);
  ASSERT_GE(engine::ScreenUI::Get().PlaceOf(loading), 0) << "the loading screen is drawn";
  EXPECT_GT(engine::ScreenUI::Get().PlaceOf(go), engine::ScreenUI::Get().PlaceOf(loading));
  auto* box = go->GetComponent<ConfirmBox>();
  auto frame = Frame();
  ASSERT_TRUE(engine::WriteAllBytes(ScreenshotPath("ConsentBox.png"), frame->EncodeToPNG()));
  // The green Accept button on the left, the red Decline button on the right, on the dark panel.
  auto centre = [&](engine::Component* c) {
    engine::Vector3 corners[4];
    c->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    return engine::Vector2{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  };
  engine::Vector2 yes = centre(box->yesBtn.get()), no = centre(box->noBtn.get());
  EXPECT_LT(yes.x, no.x);
  engine::Color accept = frame->GetPixel(static_cast<int>(yes.x) - 70, static_cast<int>(yes.y));
  engine::Color decline = frame->GetPixel(static_cast<int>(no.x) - 70, static_cast<int>(no.y));
  EXPECT_GT(accept.g, accept.r + 0.2f);
  EXPECT_GT(decline.r, decline.g + 0.2f);
  EXPECT_TRUE(answers.empty());
  box->noBtn->onClick.Invoke();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(UseProfile::AdvertisingConsentGiven());
}

}  // namespace
