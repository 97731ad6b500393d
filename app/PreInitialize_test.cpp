// The load-failure message of the boot component: the device's language or
// English, the style from the screen's size, and the back key quitting.
#include "app/PreInitialize.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/testing/EngineTest.h"

namespace {

class PreInitializeTest : public engine::EngineTest {
 protected:
  void TearDown() override {
    // LC_ALL belongs to the whole process, so the last locale set by a test would otherwise carry
    // over into the tests that run after it.
    unsetenv("LC_ALL");
    EngineTest::TearDown();
  }
};

// Each locale gets a fresh boot object, so the failure flag starts false and the text comes from
// this locale alone. For the translated cases only the game's name and the blank line are checked,
// so their wording can change without breaking the test.
TEST_F(PreInitializeTest, TheLoadFailureMessageSpeaksTheDevicesLanguageOrEnglish) {
  const std::string english =
      "Game will not run if you deny the required permissions.\nIf you selected \"Never ask again\", go to "
      "\"Settings> Apps> Quindle> Permissions\" and change the setting to Allow permissions.\n\nIf the game stops "
      "while playing or there is continuous delay in loading, then download the game from the official App Store or "
      "Google Play and install the game again.\nThank you.";
  struct Case {
    const char* locale;
    bool isEnglish;
  };
  // xx_YY stands for a language that is in no table and must fall back to the English text.
  for (Case c : {Case{"en_GB.UTF-8", true}, Case{"fr_FR.UTF-8", false}, Case{"ko_KR.UTF-8", false},
                 Case{"xx_YY.UTF-8", true}}) {
    SCOPED_TRACE(c.locale);
    setenv("LC_ALL", c.locale, 1);
    auto* boot = (new engine::GameObject("Boot"))->AddComponent<PreInitialize>();
    EXPECT_FALSE(boot->nextLoadLevelFail());
    boot->OnLoadLevelFail();
    EXPECT_TRUE(boot->nextLoadLevelFail());
    if (c.isEnglish) {
      EXPECT_EQ(boot->warning(), english);
    } else {
      EXPECT_NE(boot->warning(), english);
      EXPECT_NE(boot->warning().find("Quindle"), std::string::npos) << "the game's name stays in the text";
      EXPECT_NE(boot->warning().find("\n\n"), std::string::npos);
    }
    EXPECT_FALSE(boot->warningLines().empty());
    float width = static_cast<float>(engine::Screen::width());
    // The cast drops the fraction: a width of 1280 gives 23.04, so the font size is 23.
    EXPECT_EQ(boot->guiStyle().fontSize, static_cast<int>(width * 0.018f));
    EXPECT_FLOAT_EQ(boot->guiLabelRect().width, width - 60);
    EXPECT_FLOAT_EQ(boot->guiLabelRect().height, static_cast<float>(engine::Screen::height()) - 30);
  }
}

TEST_F(PreInitializeTest, TheBackKeyQuitsOnlyOnceTheMessageIsUp) {
  auto* boot = (new engine::GameObject("Boot"))->AddComponent<PreInitialize>();
  // The key goes down in one frame and up in the next, so a second call counts as a new press.
  auto back = [this] {
    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    Step();
    engine::Input::FeedKey(engine::KeyCode::Escape, false);
    Step();
  };
  // The same press is made before and after the failure, which shows that the message is what
  // enables quitting.
  back();
  EXPECT_FALSE(engine::Application::quitRequested());
  boot->OnLoadLevelFail();
  back();
  EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
