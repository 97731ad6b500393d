// The older start screen reached by a restart of the game data: which shows
// it plays (skippable ones left out on a restart, shows of other platforms
// never), the first one fading in from black, the movie played to its end, a
// sign-in that gives up instead of hanging, a back key that quits only at the
// touch prompt's instant, and the lobby with the data loaded at the end.
#include "app/UI_Initialize.h"

#include <gtest/gtest.h>

#include "app/VariableSystem.h"
#include "app/GameData.h"
#include "app/LoadingController.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/GLTest.h"
#include "engine/ui/UIMovie.h"
#include "ui/UITestKit.h"
#include "ui/UI_Wait.h"

using engine::SceneManager;
using ShowPlatform = UI_Initialize::Platform;

namespace {

class UI_InitializeTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    UI_Initialize::skip = false;
    engine::RunBeforeSceneLoadHooks();
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    StepUntil([] { return SceneManager::GetActiveScene().name == "Lobby"; }, 5);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Lobby");
  }
  void TearDown() override {
    UI_Initialize::skip = false;
    UITest::TearDown();
  }
  // The start scene as a restart opens it; its shows may be changed before it starts.
  UI_Initialize* Open() {
    EXPECT_TRUE(SceneManager::LoadScene("Initialize"));
    auto* screen = engine::FindObjectOfType<UI_Initialize>();
    EXPECT_NE(screen, nullptr);
    return screen;
  }
  double StepToLobby(double limit = 20) {
    return StepUntil([] { return SceneManager::GetActiveScene().name == "Lobby"; }, limit);
  }
  static std::vector<std::string> Names(std::initializer_list<const char*> n) { return {n.begin(), n.end()}; }
};

TEST_F(UI_InitializeTest, WhichShowsPlay) {
  struct Case {
    const char* name;
    bool skip;
    std::vector<ShowPlatform> platforms;  // per show; empty: as authored
    std::vector<std::string> played;
  };
  const Case cases[] = {
      {"a first start plays every show", false, {}, Names({"Logo", "Intro", "Title"})},
      {"a restart leaves out the skippable ones", true, {}, Names({"Title"})},
      {"only Android and all-platform shows", false, {ShowPlatform::iOS, ShowPlatform::Android, ShowPlatform::All},
       Names({"Intro", "Title"})},
      {"only iOS shows: nothing plays", false, {ShowPlatform::iOS, ShowPlatform::iOS, ShowPlatform::iOS}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UI_Initialize::skip = c.skip;
    UI_Initialize* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->shows.size(), 3u);
    for (size_t i = 0; i < c.platforms.size(); ++i) screen->shows[i].platform = c.platforms[i];
    engine::Ref<UI_Initialize> keep(screen);
    StepUntil([&] { return !keep || keep->finished(); }, 20);
    ASSERT_TRUE(keep);
    EXPECT_EQ(screen->played(), c.played);
    EXPECT_TRUE(GameData::instance->loaded());
    StepToLobby(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Lobby");
  }
}

TEST_F(UI_InitializeTest, TheFirstPlayedShowFadesInFromBlackAndTheMovieRunsToItsEnd) {
  UI_Initialize::skip = false;
  UI_Initialize* screen = Open();
  ASSERT_NE(screen, nullptr);
  screen->shows[0].platform = ShowPlatform::iOS;  // the movie comes first
  for (auto& show : screen->shows) show.fadeInColor = engine::Color{1, 0, 0, 1};
  auto* movie = screen->shows[1].target->GetComponent<engine::UIMovie>();
  ASSERT_NE(movie, nullptr);
  Step();
  double started = 0;
  StepUntil([&] { return movie->isPlaying(); }, 2);
  EXPECT_EQ(screen->shows[1].fadeInColor, engine::Color::black());
  EXPECT_EQ(screen->shows[2].fadeInColor, (engine::Color{1, 0, 0, 1}));
  started = StepUntil([&] { return !movie->isPlaying(); }, 10);
  EXPECT_NEAR(started, movie->duration(), 0.05) << "the show waits for the whole movie";
  EXPECT_FALSE(screen->shows[2].target->activeSelf()) << "the next show has not begun yet";
}

TEST_F(UI_InitializeTest, ASignInShowGivesUpAfterTheLoginTimeOutInsteadOfWaitingForEver) {
  UI_Initialize* screen = Open();
  ASSERT_NE(screen, nullptr);
  for (auto& show : screen->shows) show.platform = ShowPlatform::iOS;
  screen->shows[2].platform = ShowPlatform::All;
  screen->shows[2].login = true;
  engine::Ref<UI_Initialize> keep(screen);
  StepUntil([&] { return keep->signingIn(); }, 5);
  ASSERT_TRUE(keep->signingIn());
  EXPECT_NE(engine::FindObjectOfType<UI_Wait>(), nullptr) << "the busy screen covers the sign-in";
  double took = StepUntil([&] { return !keep->signingIn(); }, 10);
  EXPECT_NEAR(took, 5.0, 0.1);
  StepUntil([&] { return keep->finished(); }, 5);
  EXPECT_TRUE(keep->finished());
  Step(70);
  EXPECT_TRUE(UI::IsNullOrClose(engine::FindObjectOfType<UI_Wait>())) << "the busy screen goes after the sign-in";
}

TEST_F(UI_InitializeTest, TheBackKeyDuringTheShowsDoesNotQuit) {
  UI_Initialize* screen = Open();
  ASSERT_NE(screen, nullptr);
  engine::Ref<UI_Initialize> keep(screen);
  int presses = 0;
  while (keep && !keep->finished() && presses < 1200) {
    keep->OnBack();
    ++presses;
    Step();
  }
  EXPECT_GT(presses, 100);
  EXPECT_FALSE(engine::Application::quitRequested());
  EXPECT_EQ(CountLogs("touch_screen"), 1) << "the touch prompt came and went once";
}

}  // namespace

namespace {

class GLInitializeTest : public engine::GLTest {
 protected:
  GLInitializeTest() : GLTest(1280, 720) {}
  void Shot(const std::string& name) {
    auto frame = Frame();
    ASSERT_TRUE(engine::WriteAllBytes(ScreenshotPath(name), frame->EncodeToPNG()));
  }
  // Pixels of the emblem's orange name in the frame.
  int Orange() {
    auto frame = Frame();
    int n = 0;
    for (int y = 0; y < 720; y += 2)
      for (int x = 0; x < 1280; x += 2) {
        engine::Color c = frame->GetPixel(x, y);
        n += c.r > 0.85f && c.g > 0.45f && c.g < 0.75f && c.b < 0.3f;
      }
    return n;
  }
};

TEST_F(GLInitializeTest, TheShowsAreDrawnBehindTheCurtain) {
  VariableSystem::set_isFirstInstall(true);  // past the first race of the installation: the lobby stays
  engine::RunBeforeSceneLoadHooks();
  ASSERT_TRUE(SceneManager::LoadScene("Boot"));
  StepUntil([] { return SceneManager::GetActiveScene().name == "Lobby"; }, 600);
  Step(2);
  auto* loader = engine::FindObjectOfType<LoadingController>();
  ASSERT_NE(loader, nullptr);
  loader->OnPopupButtonClicked();  // a first launch: the age prompt is answered
  ASSERT_TRUE(SceneManager::LoadScene("Initialize"));
  auto* screen = engine::FindObjectOfType<UI_Initialize>();
  ASSERT_NE(screen, nullptr);
  Step(1);
  EXPECT_LT(Orange(), 50) << "the first show fades in from black";
  Step(50);  // the logo, its fade-in done
  Shot("Initialize-Logo.png");
  EXPECT_GT(Orange(), 500);
  StepUntil([&] { return screen->shows[1].target->activeSelf() && !screen->shows[0].target->activeSelf(); }, 600);
  Step(60);  // into the movie
  Shot("Initialize-Intro.png");
  EXPECT_LT(Orange(), 500) << "the movie replaced the logo";
}

}  // namespace
